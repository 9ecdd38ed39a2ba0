# Sourced by the Wine tests: values set in the prefix's registry for one run, and put back as
# they were when the run ends (call put_back_wine_values from the EXIT trap). WINEPREFIX and
# the other Wine variables come from the caller.
wine_values_before=()

set_wine_value() { # key name type data
    local before
    before=$(wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$2 *\(REG_[A-Z_]*\) *\(.*\)\$/\1 \2/p" || true)
    wine_values_before+=("$1" "$2" "$before")
    wine reg add "$1" /v "$2" /t "$3" /d "$4" /f >/dev/null
}

put_back_wine_values() {
    local i key name type data
    for ((i = ${#wine_values_before[@]} - 3; i >= 0; i -= 3)); do
        key=${wine_values_before[i]}
        name=${wine_values_before[i + 1]}
        if [ -z "${wine_values_before[i + 2]}" ]; then
            wine reg delete "$key" /v "$name" /f >/dev/null 2>&1 || true
            continue
        fi
        read -r type data <<<"${wine_values_before[i + 2]}"
        if [ "$type" = REG_DWORD ]; then
            data=$((data))
        fi
        wine reg add "$key" /v "$name" /t "$type" /d "$data" /f >/dev/null
    done
    wine_values_before=()
}
