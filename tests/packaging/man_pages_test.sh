#!/bin/bash
# The man pages made at build time: man renders them without a warning, and every command of
# kyntool --help and every option of each help (the tool's, each command's, the viewer's) is in
# the page, a command's options in its own section.
#   man_pages_test.sh BUILD_DIR
set -u
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=1; }

# The page as text, wide and unhyphenated so that no option is broken across lines.
render() {
    MANWIDTH=200 MANROFFOPT=-rHY=0 man --warnings -E UTF-8 -l "$1" 2> "$work/warnings" | col -b > "$work/$2.txt"
    [[ -s $work/warnings ]] && fail "$1: man warns: $(cat "$work/warnings")"
    [[ -s $work/$2.txt ]] || fail "$1: renders empty"
}
# The options a help text names: -x and --long-name words.
options_of() { grep -oE '(^|[^A-Za-z0-9-])--?[A-Za-z][A-Za-z0-9-]*' | sed -E 's/^[^-]*//' | sort -u; }

for program in kynvw kyntool; do
    page=$build_dir/man/$program.1
    [[ -f $page && -f $page.gz ]] || { fail "$page or $page.gz missing"; continue; }
    cmp -s <(gzip -dc "$page.gz") "$page" || fail "$page.gz is not $page"
    render "$page" "$program"
    while read -r option; do
        grep -qF -- "$option" "$work/$program.txt" || fail "$program.1 lacks $option of $program --help"
    done < <("$build_dir/$program" --help | options_of)
done

# One section per command, holding the options of its help.
commands=$("$build_dir/kyntool" --help | awk '
    /^Commands:$/ { list = 1; next }
    list && /^[ \t]*$/ { exit }
    list && /^  [^ ]/ { sub(/^  /, ""); sub(/   *[^ ].*$/, ""); print }')
[[ -n $commands ]] || fail "kyntool --help lists no commands"
while IFS= read -r command; do
    awk -v heading="   kyntool $command" '
        $0 == heading { inside = 1; next }
        inside && /^ {0,3}[^ ]/ { exit }
        inside' "$work/kyntool.txt" > "$work/section"
    if [[ ! -s $work/section ]]; then
        fail "kyntool.1 has no section for kyntool $command"
        continue
    fi
    # shellcheck disable=SC2086  # a command of several words is several arguments
    while read -r option; do
        grep -qF -- "$option" "$work/section" || fail "kyntool.1, section $command, lacks $option"
    done < <("$build_dir/kyntool" $command --help | options_of)
done <<< "$commands"
exit $failures
