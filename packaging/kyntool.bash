# bash completion for kyntool. The commands, their options and what each operand is are read from
# kyntool's own --help (the usage line of each command), so a new command completes without a
# change here. Operands complete by their name in the usage line: DBDIR and DIR as folders,
# FILE.ged and OUT.ged as GEDCOM files, PATH as any file; an option's choices (letter|a4|legal) as
# themselves, --off's keys from the list in the command's help.

# The command names of `kyntool --help`, one a line ("print pedigree").
_kyntool_commands() {
    "$1" --help 2>/dev/null | awk '
        /^Commands:$/ { list = 1; next }
        list && /^[ \t]*$/ { exit }
        list && /^  [^ ]/ { sub(/^  /, ""); sub(/   *[^ ].*$/, ""); print }'
}

# The usage line of a command, split: "operand NAME" and "option NAME VALUE" lines ("-" for an
# option without value), in the order of the line.
_kyntool_usage() {
    local tool=$1
    shift
    "$tool" "$@" --help 2>/dev/null | awk -v skip=$(($# + 2)) '
        NR == 1 {
            pending = ""
            for (i = skip + 1; i <= NF; i++) {
                t = $i; closed = (t ~ /\]$/); gsub(/^\[+|\]+$/, "", t)
                if (t ~ /^-/) {
                    if (pending != "") print "option " pending " -"
                    pending = t
                    if (closed) { print "option " t " -"; pending = "" }
                } else if (pending != "") {
                    print "option " pending " " t; pending = ""
                } else {
                    print "operand " t
                }
            }
            if (pending != "") print "option " pending " -"
            exit
        }'
}

# The keys listed after "--off:" in a command's help.
_kyntool_off_keys() {
    local tool=$1
    shift
    "$tool" "$@" --help 2>/dev/null | awk '
        /--off:$/ { keys = 1; next }
        keys && /^  / { gsub(/[ ,]+/, " "); print; next }
        keys { exit }'
}

# Completes one value named NAME in a usage line.
_kyntool_value() {
    local name=$1 tool=$2
    shift 2
    case $name in
    *'|'*) COMPREPLY=($(compgen -W "${name//|/ }" -- "$cur")) ;;
    DBDIR | DIR) _filedir -d ;;
    *.ged) _filedir '@(ged|GED|gedcom|GEDCOM)' ;;
    PATH | FILE) _filedir ;;
    KEY*)
        local keys prefix=
        keys=$(_kyntool_off_keys "$tool" "$@")
        [[ $cur == *,* ]] && prefix=${cur%,*},
        COMPREPLY=($(compgen -P "$prefix" -W "$keys" -- "${cur##*,}"))
        compopt -o nospace 2>/dev/null
        ;;
    esac
}

_kyntool() {
    local cur prev words cword split
    _init_completion -s || return
    local tool=${words[0]} i w

    # The words before the cursor, --codepage and its value left out.
    local -a args=()
    for ((i = 1; i < cword; i++)); do
        w=${words[i]}
        if [[ $w == --codepage ]]; then
            ((i++))
            continue
        fi
        [[ $w == --codepage=* ]] || args+=("$w")
    done
    if [[ $prev == --codepage ]]; then
        COMPREPLY=($(compgen -W "1252 437 850" -- "$cur"))
        return
    fi

    # The command: the longest name whose words begin args.
    local command= name
    local -a nameWords
    while IFS= read -r name; do
        read -ra nameWords <<< "$name"
        ((${#nameWords[@]} <= ${#args[@]})) || continue
        [[ " ${args[*]:0:${#nameWords[@]}} " == " $name " ]] || continue
        [[ ${#name} -gt ${#command} ]] && command=$name
    done < <(_kyntool_commands "$tool")

    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "--codepage --help --version" -- "$cur"))
            return
        fi
        # The next word of a command name that begins with the words typed so far.
        local typed=" ${args[*]} "
        [[ $typed == "  " ]] && typed=" "
        local -a next=()
        while IFS= read -r name; do
            read -ra nameWords <<< "$name"
            [[ " $name " == "$typed"* ]] && ((${#nameWords[@]} > ${#args[@]})) || continue
            [[ " ${next[*]} " == *" ${nameWords[${#args[@]}]} "* ]] || next+=("${nameWords[${#args[@]}]}")
        done < <(_kyntool_commands "$tool")
        COMPREPLY=($(compgen -W "${next[*]}" -- "$cur"))
        return
    fi

    read -ra nameWords <<< "$command"
    local -a operands=() options=() values=()
    local kind n v
    while read -r kind n v; do
        if [[ $kind == operand ]]; then
            operands+=("$n")
        else
            options+=("$n")
            values+=("$v")
        fi
    done < <(_kyntool_usage "$tool" "${nameWords[@]}")

    # The value of an option before the cursor ("--paper " or "--paper=").
    local k alias
    for ((k = 0; k < ${#options[@]}; k++)); do
        for alias in ${options[k]//|/ }; do
            if [[ $prev == "$alias" && ${values[k]} != - ]]; then
                _kyntool_value "${values[k]}" "$tool" "${nameWords[@]}"
                return
            fi
        done
    done
    $split && return

    if [[ $cur == -* ]]; then
        local all="--codepage --help"
        for k in "${options[@]}"; do all+=" ${k//|/ }"; done
        COMPREPLY=($(compgen -W "$all" -- "$cur"))
        [[ ${COMPREPLY[0]-} == *= ]] && compopt -o nospace 2>/dev/null
        return
    fi

    # Which operand the cursor is at: the words after the command that are no option nor the
    # value of one.
    local count=0 takes
    for ((i = ${#nameWords[@]}; i < ${#args[@]}; i++)); do
        w=${args[i]}
        if [[ $w == -* ]]; then
            takes=
            for ((k = 0; k < ${#options[@]}; k++)); do
                for alias in ${options[k]//|/ }; do
                    [[ $w == "$alias" && ${values[k]} != - ]] && takes=1
                done
            done
            [[ -n $takes ]] && ((i++))
            continue
        fi
        ((count++))
    done
    ((${#operands[@]})) || return
    if ((count >= ${#operands[@]})); then
        [[ ${operands[-1]} == *... ]] || return
        count=$((${#operands[@]} - 1))
    fi
    _kyntool_value "${operands[count]}" "$tool" "${nameWords[@]}"
} &&
    complete -F _kyntool kyntool
