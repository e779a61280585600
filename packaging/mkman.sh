#!/bin/sh
# Makes a man page from a program's own --help, so the page cannot drift from it.
#   mkman.sh PROGRAM PAGE.in OUT
# PAGE.in is the page's roff with what help cannot say (NAME, EXIT STATUS, ENVIRONMENT, FILES, SEE
# ALSO). Its line '.\" @HELP@' becomes SYNOPSIS (the usage lines), DESCRIPTION (the rest of the help)
# and, when the help lists "Commands:", one COMMANDS subsection per command from PROGRAM COMMAND
# --help. @VERSION@ is the second word of PROGRAM --version; @DATE@ the month of SOURCE_DATE_EPOCH
# (else today), so that two builds make the same page.
set -eu
program=$1 template=$2 out=$3
name=$(basename "$program")
version=$("$program" --version | sed -n '1s/^[^ ]* //p')
date=$(LC_ALL=C date -u ${SOURCE_DATE_EPOCH:+-d "@$SOURCE_DATE_EPOCH"} '+%B %Y')
help=$("$program" --help)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Help text on stdin to roff on stdout. `title` is the words printed bold in a usage line (the
# program and the command); `synopsis` 1 takes the leading usage lines (and those under them) as
# the SYNOPSIS and the rest as the DESCRIPTION.
to_roff() {
    awk -v title="$1" -v synopsis="$2" '
    function esc(s) {
        gsub(/\\/, "\\e", s)
        gsub(/-/, "\\-", s)
        if (s ~ /^[.'"'"']/) s = "\\&" s
        return s
    }
    # A list tag: option words bold, upper-case placeholders italic.
    function tag(s,    n, w, i, r) {
        n = split(s, w, " ")
        r = ""
        for (i = 1; i <= n; i++)
            r = r (i > 1 ? " " : "") (w[i] ~ /^[A-Z][A-Z0-9._]*$/ ? "\\fI" esc(w[i]) "\\fR" : "\\fB" esc(w[i]) "\\fR")
        return r
    }
    function usage(s) {
        sub(/^ *(usage: *)?/, "", s)
        if (index(s, title) == 1) return "\\fB" esc(title) "\\fR" esc(substr(s, length(title) + 1))
        return esc(s)
    }
    function close_block() { if (mode == "rs") print ".RE"; mode = "" }
    BEGIN { mode = ""; pp = 1; head = synopsis }
    head && /^usage: / { print ".SH SYNOPSIS"; print usage($0); first = 1; next }
    head && first && /^   +[^ ]/ { print ".br"; print usage($0); next }
    head && first { print ".SH DESCRIPTION"; head = 0; pp = 0 }
    !synopsis && NR == 1 && /^usage: / { print ".PP"; print usage($0); pp = 1; next }
    /^[ \t]*$/ { close_block(); pp = 1; next }
    /^ +[^ ]/ {
        line = $0
        indent = match(line, /[^ ]/) - 1
        sub(/^ +/, "", line)
        if (match(line, /   *[^ ]/) && substr(line, 1, 1) != "(") {
            close_block()
            print ".TP"
            print tag(substr(line, 1, RSTART - 1))
            print esc(substr(line, RSTART + RLENGTH - 1))
            mode = "tp"; tpindent = indent; pp = 0
        } else if (mode == "tp" && indent > tpindent) {
            print esc(line)
        } else {
            if (mode != "rs") { close_block(); if (pp) print ".PP"; print ".RS 4"; mode = "rs" }
            print esc(line)
            pp = 0
        }
        next
    }
    {
        if (mode != "") { close_block(); pp = 1 }
        if (pp) print ".PP"
        print esc($0)
        pp = 0
    }'
}

printf '%s\n' "$help" | to_roff "$name" 1 > "$tmp/help"
# The commands of the help's "Commands:" list: the words before a gap of two spaces or more.
commands=$(printf '%s\n' "$help" | awk '
    /^Commands:$/ { list = 1; next }
    list && /^[ \t]*$/ { exit }
    list && /^  [^ ]/ { sub(/^  /, ""); sub(/   *[^ ].*$/, ""); print }')
if [ -n "$commands" ]; then
    echo '.SH COMMANDS' >> "$tmp/help"
    printf '%s\n' "$commands" | while IFS= read -r command; do
        printf '.SS "%s %s"\n' "$name" "$command" >> "$tmp/help"
        # shellcheck disable=SC2086  # a command of several words is several arguments
        "$program" $command --help | to_roff "$name $command" 0 >> "$tmp/help"
    done
fi

awk -v help="$tmp/help" -v version="$version" -v date="$date" '
    /^\.\\" @HELP@$/ { while ((getline line < help) > 0) print line; next }
    { gsub(/@VERSION@/, version); gsub(/@DATE@/, date); print }' "$template" > "$tmp/page"
mv "$tmp/page" "$out"
