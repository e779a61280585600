#!/bin/bash
# kyntool's bash completion, installed as bash-completion looks for it (share/bash-completion/
# completions/kyntool under a folder of XDG_DATA_DIRS), loaded by bash-completion's own loader and
# run on command lines as bash would, with the build's kyntool on PATH.
#   completion_test.sh SOURCE_DIR BUILD_DIR
set -u
source_dir=$1 build_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/share/bash-completion/completions" "$work/files/db" "$work/files/more"
cp "$source_dir/packaging/kyntool.bash" "$work/share/bash-completion/completions/kyntool"
touch "$work/files/family.ged" "$work/files/OLD.GED" "$work/files/notes.txt" "$work/files/chart.pdf"

export PATH="$build_dir:$PATH" XDG_DATA_DIRS="$work/share" BASH_COMPLETION_USER_DIR="$work/none"
# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion
__load_completion kyntool
failures=0
registered=$(complete -p kyntool 2>&1)
if [[ $registered != "complete -F _kyntool kyntool" ]]; then
    echo "FAIL: complete -p kyntool: $registered"
    failures=1
fi

cd "$work/files" || exit 1
# Each case: the line up to the cursor, and the completions expected (sorted, one space apart).
check() {
    local line=$1 expected=$2
    COMP_LINE=$line
    COMP_POINT=${#line}
    read -ra COMP_WORDS <<< "$line"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _kyntool kyntool "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | LC_ALL=C sort | tr '\n' ' ')
    got=${got% }
    if [[ $got != "$expected" ]]; then
        echo "FAIL: '$line': got '$got', expected '$expected'"
        failures=1
    fi
}
# Every command of kyntool --help by its first word, and the print commands by their second.
listed=$(kyntool --help | awk '/^Commands:$/ { l = 1; next } l && /^$/ { exit } l { print $1, $2 }')
first_words=$(awk '{ print $1 }' <<< "$listed" | LC_ALL=C sort -u | tr '\n' ' ')
print_words=$(awk '$1 == "print" { print $2 }' <<< "$listed" | LC_ALL=C sort -u | tr '\n' ' ')
[[ $first_words == *print* && $print_words == *pedigree* ]] || { echo "FAIL: kyntool --help lists: $listed"; exit 1; }
check "kyntool " "${first_words% }"
check "kyntool pr" "print"
check "kyntool print " "${print_words% }"
check "kyntool --codepage 437 print p" "pedigree"
check "kyntool --" "--codepage --help --version"
check "kyntool --codepage " "1252 437 850"
check "kyntool pedigree db 1 --codepage " "1252 437 850"
check "kyntool pedigree " "db more"
check "kyntool pedigree db 1 --g" "--generations"
check "kyntool print pedigree --pa" "--paper"
check "kyntool print pedigree db 1 --paper " "a4 legal letter"
check "kyntool print pedigree db 1 --off Bap" "Baptism"
check "kyntool print fgs db 1 --off Baptism,End" "Baptism,Endowment"
check "kyntool import " "OLD.GED db family.ged more"
check "kyntool import family.ged " "db more"
check "kyntool gedcom db " "OLD.GED db family.ged more"
check "kyntool print fgs db 1 -o ch" "chart.pdf"
check "kyntool print fgs db 1 --spouse " ""
check "kyntool print pedigree db --spouse 2 " ""
check "kyntool print pedigree -o x.pdf " "db more"
exit $failures
