# Sourced by the tests that store the program's settings before a run or compare what a run
# stored with what it should: the settings a run saves, by default the values a first run
# saves at the design's bounds, with a test's changes. Each change is one argument:
#   NAME=VALUE        that value (of the type its default has)
#   NAME:TYPE=VALUE   of a type of the test's choice: text, integer, or line (the file's line
#                     holds VALUE after '=' as it is, however wrong); a new name needs one
#   -NAME             left out
# On Linux they live in a registry export file at $XDG_CONFIG_HOME; under Wine in the
# registry. The program's identity comes from the environment (TIMER_VENDOR, TIMER_PRODUCT).

# The values a run saves, in their order: a new one is one more row.
saved_settings_defaults=(
    resetTime:text=0
    itemIndex:integer=0
    formHeight:integer=160
    formWidth:integer=233
    formTop:integer=109
    formLeft:integer=192
    alwaysOnTop:integer=0
)

settings_key() { printf 'SOFTWARE\\%s\\%s' "$TIMER_VENDOR" "$TIMER_PRODUCT"; }
settings_file_path() { printf '%s/%s/%s.reg' "$XDG_CONFIG_HOME" "$TIMER_VENDOR" "$TIMER_PRODUCT"; }

# "name type value", a line for each value, once the changes are made.
saved_settings() { # change...
    local rows=("${saved_settings_defaults[@]}") change name type value i kept
    for change in "$@"; do
        if [[ $change == -* ]]; then
            kept=()
            for i in "${rows[@]}"; do
                [ "${i%%:*}" = "${change#-}" ] || kept+=("$i")
            done
            rows=("${kept[@]}")
            continue
        fi
        name=${change%%=*}
        value=${change#*=}
        type=
        if [[ $name == *:* ]]; then
            type=${name#*:}
            name=${name%%:*}
        fi
        for i in "${!rows[@]}"; do
            if [ "${rows[i]%%:*}" = "$name" ]; then
                [ -n "$type" ] || type=$(_settings_type_of "${rows[i]}")
                rows[i]=$name:$type=$value
                continue 2
            fi
        done
        if [ -z "$type" ]; then
            echo "saved_settings: the new value $name needs a type" >&2
            return 1
        fi
        rows+=("$name:$type=$value")
    done
    for i in "${rows[@]}"; do
        echo "${i%%:*} $(_settings_type_of "$i") ${i#*=}"
    done
}
_settings_type_of() { # name:type=value
    local type=${1#*:}
    echo "${type%%=*}"
}

# One value's line in the file: "name"=data.
settings_line() { # NAME[:TYPE]=VALUE, a change as above; or name type value
    local name type value
    if [ $# -eq 1 ]; then
        read -r name type value < <(saved_settings "$1" | grep "^${1%%[:=]*} ")
    else
        name=$1 type=$2 value=$3
    fi
    case $type in
    text)
        value=${value//\\/\\\\}
        printf '"%s"="%s"\n' "$name" "${value//\"/\\\"}"
        ;;
    integer) printf '"%s"=dword:%08x\n' "$name" $((value & 0xffffffff)) ;;
    line) printf '"%s"=%s\n' "$name" "$value" ;;
    esac
}

# The settings file's text: a registry export holding the program's key with the values.
settings_file_text() { # change...
    local rows name type value
    rows=$(saved_settings "$@") || return 1
    printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\%s]\n' "$(settings_key)"
    while read -r name type value; do
        settings_line "$name" "$type" "$value"
    done <<<"$rows"
}

# The settings file, where the program reads it.
store_settings_file() { # change...
    local path text
    path=$(settings_file_path)
    text=$(settings_file_text "$@") || return 1
    mkdir -p "$(dirname "$path")"
    printf '%s\n' "$text" >"$path"
}

# The registry type of a value of the saved settings.
registry_type() { # type
    case $1 in
    text) echo REG_SZ ;;
    integer) echo REG_DWORD ;;
    esac
}

# The program's key in the registry of the Wine prefix (WINEPREFIX), holding the values and
# no others.
store_wine_settings() { # change...
    local rows name type value key
    rows=$(saved_settings "$@") || return 1
    key="HKCU\\$(settings_key)"
    wine reg delete "$key" /f >/dev/null 2>&1 || true
    while read -r name type value; do
        [ "$type" = integer ] && value=$((value & 0xffffffff))
        if [ "$type" = line ]; then
            echo "store_wine_settings: the registry holds no lines, as $name's" >&2
            return 1
        fi
        wine reg add "$key" /v "$name" /t "$(registry_type "$type")" /d "$value" /f >/dev/null
    done <<<"$rows"
}
