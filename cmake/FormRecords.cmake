# add_form_records_header(UI HEADER): HEADER is written at build time from the form
# description UI by the host tool form_records (tools/form_records). A native build makes
# the tool as one of its targets; a cross build makes it first, as a project of its own
# built with the host's compiler.
include_guard(GLOBAL)

function(add_form_records_header ui header)
    if(CMAKE_CROSSCOMPILING)
        set(host_build ${CMAKE_BINARY_DIR}/host/form_records)
        set(tool ${host_build}/form_records)
        if(NOT TARGET form_records_host)
            include(ExternalProject)
            # Built every time: the build of its own knows best whether its sources changed.
            ExternalProject_Add(form_records_host
                SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools/form_records
                BINARY_DIR ${host_build}
                CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
                           -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
                BUILD_ALWAYS TRUE
                INSTALL_COMMAND ""
                BUILD_BYPRODUCTS ${tool})
        endif()
        set(tool_depends form_records_host ${tool})
    else()
        set(tool $<TARGET_FILE:form_records>)
        set(tool_depends form_records)
    endif()
    add_custom_command(OUTPUT ${header}
        COMMAND ${tool} ${ui} ${header}
        DEPENDS ${ui} ${tool_depends}
        COMMENT "Form records from ${ui}")
endfunction()
