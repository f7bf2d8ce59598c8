#!/bin/bash
# Builds the .deb from the build tree as `make deb` does and runs lintian on
# it: any error fails the test. Where lintian is not installed the test is
# skipped (exit 77) with a message.
#
#   lintian-deb.sh BUILD_DIR
set -u
build=$(cd "$1" && pwd)
if ! command -v lintian >/dev/null 2>&1; then
    echo "SKIP: lintian is not installed (Debian package lintian)"
    exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/dravik-lintian.XXXXXX")
trap 'rm -rf "$work"' EXIT
if ! (cd "$build" && cpack -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1); then
    cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1
fi
deb=$(ls "$work"/pkg/dravik_*.deb 2>/dev/null | head -n 1)
[ -f "$deb" ] || { cat "$work/cpack.log"; echo "FAIL: no .deb"; exit 1; }
echo "package: $(basename "$deb")"
# Every tag is shown; only errors fail.
lintian --fail-on error --tag-display-limit 0 "$deb" 2>&1 | grep -v "running with root privileges"
status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] || { echo "FAIL: lintian reports errors"; exit 1; }
echo "lintian: no errors"
