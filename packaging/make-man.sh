#!/bin/bash
# Writes a program's manual page from its own --help (help2man), with the
# help of each subcommand named after the output file as a section of its
# own, compressed as Debian keeps manual pages.
#
#   make-man.sh PROGRAM DESCRIPTION VERSION OUT.1.gz [SUBCOMMAND...]
set -eu
prog=$1 desc=$2 version=$3 out=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
name=$(basename "$out" .1.gz)
# Help text as roff: backslashes escaped, no line taken for a request.
roff() { sed -e 's/\\/\\e/g' -e "s/^\\([.']\\)/\\\\\\&\\1/"; }
{
    if [ $# -gt 0 ]; then
        echo "[COMMANDS]"
        for sub in "$@"; do
            echo ".SS $sub"
            echo ".nf"
            "$prog" "$sub" --help | roff
            echo ".fi"
        done
    fi
    echo "[SEE ALSO]"
    for other in dravik dravik-cli dravik-fluidb; do
        [ "$other" = "$name" ] || echo ".BR $other (1)"
    done
} >"$work/include.h2m"
help2man --no-info --no-discard-stderr --name="$desc" --version-string="$version" \
    --include="$work/include.h2m" --output="$work/$name.1" "$prog"
gzip -9n -c "$work/$name.1" >"$out"
