# Writes the C++ records of a Qt Designer form (.ui) that a native front end builds its
# window from: the form's caption, client size and font, each control's kind, place, size,
# text, font, colours and items in tab order, and the actions with their shortcuts. The .ui
# stays the one description of the window; properties this script does not know are left
# alone. Fonts are given as character heights in pixels at 96 pixels per inch.
# Usage: cmake -DUI=form.ui -DOUT=records.h -P FormRecordsFromUi.cmake
cmake_minimum_required(VERSION 3.25)

file(READ "${UI}" ui)
string(REGEX REPLACE "[\r\n\t ]+" " " ui "${ui}")
string(REPLACE "> <" "><" ui "${ui}")
# A semicolon would split CMake's lists; it comes back in xml_text.
string(REPLACE ";" "@SEMICOLON@" ui "${ui}")

function(xml_text out raw)
    string(REPLACE "@SEMICOLON@" ";" raw "${raw}")
    string(REPLACE "&lt;" "<" raw "${raw}")
    string(REPLACE "&gt;" ">" raw "${raw}")
    string(REPLACE "&quot;" "\"" raw "${raw}")
    string(REPLACE "&apos;" "'" raw "${raw}")
    string(REPLACE "&amp;" "&" raw "${raw}")
    string(REPLACE "\\" "\\\\" raw "${raw}")
    string(REPLACE "\"" "\\\"" raw "${raw}")
    set(${out} "\"${raw}\"" PARENT_SCOPE)
endfunction()

# The text of the first <property name="NAME"><TAG>...</TAG> in a piece of the form.
function(property out piece name tag)
    if(piece MATCHES "<property name=\"${name}\"[^>]*><${tag}[^>]*>([^<]*)</${tag}>")
        set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

function(property_found out piece name)
    if(piece MATCHES "<property name=\"${name}\"")
        set(${out} TRUE PARENT_SCOPE)
    else()
        set(${out} FALSE PARENT_SCOPE)
    endif()
endfunction()

# {"Family", pixel height, bold}, or a record with no family when the piece sets no font.
function(font_record out piece)
    if(NOT piece MATCHES "<property name=\"font\"><font>(.*)</font></property>")
        set(${out} "{nullptr, 0, false}" PARENT_SCOPE)
        return()
    endif()
    set(font "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "</font>.*" "" font "${font}")
    set(family "nullptr")
    if(font MATCHES "<family>([^<]*)</family>")
        xml_text(family "${CMAKE_MATCH_1}")
    endif()
    set(pixels 0)
    if(font MATCHES "<pixelsize>([0-9]+)</pixelsize>")
        set(pixels ${CMAKE_MATCH_1})
    elseif(font MATCHES "<pointsize>([0-9]+)</pointsize>")
        math(EXPR pixels "(${CMAKE_MATCH_1} * 96 + 36) / 72")
    endif()
    set(bold false)
    if(font MATCHES "<bold>true</bold>" OR font MATCHES "<weight>([7-9][0-9]+)</weight>")
        set(bold true)
    endif()
    set(${out} "{${family}, ${pixels}, ${bold}}" PARENT_SCOPE)
endfunction()

function(color_of out palette role)
    if(palette MATCHES "<colorrole role=\"${role}\"><brush[^>]*><color[^>]*><red>([0-9]+)</red><green>([0-9]+)</green><blue>([0-9]+)</blue>")
        set(${out} "{${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}, ${CMAKE_MATCH_3}}" PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

function(geometry out piece)
    if(piece MATCHES "<property name=\"geometry\"><rect><x>(-?[0-9]+)</x><y>(-?[0-9]+)</y><width>([0-9]+)</width><height>([0-9]+)</height></rect>")
        set(${out} "{${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}, ${CMAKE_MATCH_3}, ${CMAKE_MATCH_4}}" PARENT_SCOPE)
    else()
        message(FATAL_ERROR "${UI}: a widget without a geometry")
    endif()
endfunction()

# The form itself: everything before its first child widget.
string(FIND "${ui}" "<widget " form_start)
string(SUBSTRING "${ui}" ${form_start} -1 rest)
string(SUBSTRING "${rest}" 8 -1 rest)
string(FIND "${rest}" "<widget " first_child)
string(SUBSTRING "${rest}" 0 ${first_child} form_piece)
property(form_caption "${form_piece}" windowTitle string)
xml_text(form_caption "${form_caption}")
if(NOT form_piece MATCHES "<property name=\"geometry\"><rect><x>[^<]*</x><y>[^<]*</y><width>([0-9]+)</width><height>([0-9]+)</height>")
    message(FATAL_ERROR "${UI}: the form has no geometry")
endif()
set(client_width ${CMAKE_MATCH_1})
set(client_height ${CMAKE_MATCH_2})
font_record(form_font "${form_piece}")

# The child widgets, each up to its closing tag.
string(SUBSTRING "${rest}" ${first_child} -1 children)
set(names)
set(item_arrays "")
while(TRUE)
    string(FIND "${children}" "<widget class=\"" at)
    if(at EQUAL -1)
        break()
    endif()
    string(SUBSTRING "${children}" ${at} -1 children)
    string(FIND "${children}" "</widget>" end)
    string(SUBSTRING "${children}" 0 ${end} piece)
    string(SUBSTRING "${children}" ${end} -1 children)
    if(NOT piece MATCHES "^<widget class=\"([A-Za-z]+)\" name=\"([A-Za-z0-9_]+)\">")
        message(FATAL_ERROR "${UI}: unreadable widget: ${piece}")
    endif()
    set(class ${CMAKE_MATCH_1})
    set(name ${CMAKE_MATCH_2})
    list(APPEND names ${name})

    set(items "")
    set(item_count 0)
    while(piece MATCHES "<item><property name=\"text\"><string[^>]*>([^<]*)</string></property></item>")
        xml_text(item "${CMAKE_MATCH_1}")
        list(APPEND items "${item}")
        math(EXPR item_count "${item_count} + 1")
        string(REPLACE "${CMAKE_MATCH_0}" "" piece "${piece}")
    endwhile()
    set(items_ref "nullptr")
    if(item_count GREATER 0)
        list(JOIN items ", " items)
        string(APPEND item_arrays "inline constexpr const char* k${name}Items[] = {${items}};\n")
        set(items_ref "k${name}Items")
    endif()

    if(class STREQUAL "QLabel")
        set(kind Label)
    elseif(class STREQUAL "QPushButton")
        set(kind Button)
    elseif(class STREQUAL "QComboBox")
        set(kind ComboBox)
    elseif(class STREQUAL "QLineEdit")
        set(kind Edit)
    else()
        message(FATAL_ERROR "${UI}: no native control for ${class} ${name}")
    endif()
    geometry(bounds "${piece}")
    property(text "${piece}" text string)
    xml_text(text "${text}")
    property(visible "${piece}" visible bool)
    if(NOT visible STREQUAL "false")
        set(visible true)
    endif()
    font_record(font "${piece}")
    set(colors "false, {}, {}")
    if(piece MATCHES "<property name=\"palette\"><palette><active>(.*)</active>")
        color_of(text_color "${CMAKE_MATCH_1}" WindowText)
        color_of(back_color "${CMAKE_MATCH_1}" Window)
        if(text_color AND back_color)
            set(colors "true, ${text_color}, ${back_color}")
        endif()
    endif()
    property(alignment "${piece}" alignment set)
    set(centred false)
    if(alignment MATCHES "AlignHCenter|AlignCenter")
        set(centred true)
    endif()
    set(record_${name} "{\"${name}\", ControlKind::${kind}, ${bounds}, ${text}, ${visible}, ${font}, ${colors}, ${centred}, ${items_ref}, ${item_count}")
endwhile()

# Tab order first, then the controls outside it: the order in which they are made.
set(tab_order)
string(REGEX MATCHALL "<tabstop>[A-Za-z0-9_]+</tabstop>" tabstops "${ui}")
foreach(tabstop IN LISTS tabstops)
    string(REGEX REPLACE "</?tabstop>" "" tabstop "${tabstop}")
    list(APPEND tab_order ${tabstop})
endforeach()
set(controls "")
foreach(name IN LISTS tab_order)
    string(APPEND controls "    ${record_${name}}, true},\n")
endforeach()
foreach(name IN LISTS names)
    if(NOT name IN_LIST tab_order)
        string(APPEND controls "    ${record_${name}}, false},\n")
    endif()
endforeach()

set(actions "")
string(REGEX MATCHALL "<action name=\"[A-Za-z0-9_]+\">(<property[^>]*>(<[a-z]+[^>]*>[^<]*</[a-z]+>)</property>)*</action>" action_pieces "${ui}")
foreach(piece IN LISTS action_pieces)
    string(REGEX MATCH "<action name=\"([A-Za-z0-9_]+)\">" _ "${piece}")
    set(name ${CMAKE_MATCH_1})
    property(caption "${piece}" text string)
    property(shortcut "${piece}" shortcut string)
    xml_text(caption "${caption}")
    xml_text(shortcut "${shortcut}")
    string(APPEND actions "    {\"${name}\", ${caption}, ${shortcut}},\n")
endforeach()

file(WRITE "${OUT}.new" "// Made from ${UI} by FormRecordsFromUi.cmake at build time: edit the .ui.
#pragma once

#include \"FormRecords.h\"

namespace timer::form {

${item_arrays}
inline constexpr FormRecord kForm{${form_caption}, {${client_width}, ${client_height}}, ${form_font}};

inline constexpr ControlRecord kControls[] = {
${controls}};

inline constexpr ActionRecord kActions[] = {
${actions}};

} // namespace timer::form
")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
