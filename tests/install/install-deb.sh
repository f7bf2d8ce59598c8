#!/bin/bash
# Builds the .deb from the build tree, unpacks it into a throw-away root with
# dpkg -x and runs the unpacked dravik from an empty folder on the offscreen
# platform, with a probe (InstallProbe.cpp) that looks through the menu at
# what the user would see: the shipped pipe catalogue, the shipped fluids
# and the help file. Then it runs it once more in a folder it may not write.
#
#   install-deb.sh BUILD_DIR PROBE_LIBRARY
set -u
build=$(cd "$1" && pwd)
probe=$2
src=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/dravik-install.XXXXXX")
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
# Its own copy of the probe, where another user can read it too.
cp "$2" "$work/probe.so" && probe=$work/probe.so
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The package, built as `make deb` does, into a folder of this run's own.
if ! (cd "$build" && cpack -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1); then
    cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1
fi
deb=$(ls "$work"/pkg/dravik_*.deb 2>/dev/null | head -n 1)
[ -f "$deb" ] || { cat "$work/cpack.log"; echo "FAIL: no .deb"; exit 1; }
echo "package: $(basename "$deb")"
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for lib in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 libqt6printsupport6; do
    [[ "$depends" == *"$lib"* ]] || fail "Depends does not name $lib"
done
[ "$(dpkg-deb --field "$deb" Package)" = dravik ] || fail "package name"
[ "$(dpkg-deb --field "$deb" Version)" = "$(sed -n 's/^project(Dravik VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")" ] ||
    fail "package version is not the project's"

root=$work/root
dpkg -x "$deb" "$root" || { echo "FAIL: dpkg -x"; exit 1; }
for f in usr/bin/dravik usr/bin/dravik-fluidb usr/share/dravik/DRAVIK.INI \
         usr/share/dravik/DVFLUDB0.DAT usr/share/dravik/dravik.HLP \
         usr/share/applications/dravik.desktop usr/share/icons/hicolor/scalable/apps/dravik.svg \
         usr/share/doc/dravik/README.md; do
    [ -f "$root/$f" ] || fail "the package has no $f"
done
for f in usr/bin/dravik usr/bin/dravik-fluidb; do
    [ -x "$root/$f" ] || fail "$f is not executable"
done
if [ -n "$(find "$build" -path "$build/_CPack_Packages" -prune -o -type f -name dravik-cli -perm -u+x -print -quit)" ]; then
    [ -x "$root/usr/bin/dravik-cli" ] || fail "dravik-cli was built but is not in the package"
fi
# The Python module, when the build made one: in the package, and working
# from the unpacked tree in an empty folder with the shipped data.
module=$(find "$build/python" -maxdepth 1 -name 'dravik*.so' -print -quit 2>/dev/null)
if [ -n "$module" ]; then
    site=$root/usr/lib/python3/dist-packages
    [ -f "$site/$(basename "$module")" ] || fail "the Python module was built but is not in the package"
    [ -f "$site/dravik.pyi" ] || fail "the package has no dravik.pyi"
    if ldd "$module" | grep -q libasan; then
        echo "Python module of a sanitizer build: not imported here"
    else
        mkdir "$work/python" && out=$(cd "$work/python" && PYTHONPATH="$site" /usr/bin/python3 -c \
            "import dravik; r = dravik.solve(length='100 m', pipe='2 in Sch 40', material='CS', fluid='Water', temperature='20 degC', volume_flow='5 L/s', k=0); print(r.status, r.regime)" 2>&1)
        echo "python: $out"
        [ "$out" = "0 Turbulent" ] || fail "the installed Python module does not solve the README's case"
    fi
fi
grep -q '^Exec=dravik$' "$root/usr/share/applications/dravik.desktop" || fail "desktop entry Exec"
cmp -s "$root/usr/share/dravik/DVFLUDB0.DAT" "$build/data/DVFLUDB0.DAT" || fail "shipped database differs from the build's"

# One run of the unpacked program in folder $1 as user $2 (empty: this one).
# A sanitizer build lets the probe come before its runtime, and has no leak
# check at exit, which does not finish with a preloaded library (the test
# programs check leaks).
run_dravik() {
    local dir=$1 user=$2 runtime
    runtime=$(mktemp -d "$work/runtime.XXXXXX")
    local -a as=()
    if [ -n "$user" ]; then
        chown "$user" "$runtime"
        as=(setpriv --reuid="$user" --regid="$(id -g "$user" 2>/dev/null || echo "$user")" --clear-groups)
    fi
    chmod 700 "$runtime"
    : >"$work/report"
    (cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
        XDG_RUNTIME_DIR="$runtime" HOME="$dir" DRAVIK_PROBE_REPORT="$work/report" \
        LD_PRELOAD="$probe" ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0:detect_leaks=0" \
        timeout 60 "${as[@]}" "$root/usr/bin/dravik")
    status=$?
    touch "$work/report"
}
field() { grep -m 1 "^$1=" "$work/report" | cut -d= -f2-; }

# First start in an empty folder: settings and fluids are seeded from the package.
pipes=$(grep -c '^Pipe[0-9]*=' "$root/usr/share/dravik/DRAVIK.INI")
mkdir "$work/empty"
run_dravik "$work/empty" ""
echo "--- probe, empty folder"; cat "$work/report"
[ "$status" = 0 ] || fail "dravik ended with status $status"
[ "$(field done)" = yes ] || fail "the probe did not finish"
[ "$(field title)" = "Dravik - Incompressible Pipe Flow" ] || fail "window title"
[ "$(field pipes.count)" = $((pipes + 1)) ] || fail "pipes view lists $(field pipes.count), want the $pipes catalogue pipes and the user's"
[[ "$(field pipes.items)" == *"|1/8 in Sch 40|"* ]] || fail "the shipped catalogue is not listed"
[[ "$(field fluids.items)" == *"|Water"* ]] || fail "the shipped fluids are not listed"
[ "$(field fluids.count)" -gt 10 ] 2>/dev/null || fail "fluids view lists $(field fluids.count)"
[[ "$(field help.title)" == *"Help - "* ]] || fail "help file not found: $(field help.start)"
grep -q '^box=' "$work/report" && fail "unexpected message box"
# Seeded from the template, then written back at exit.
grep -q '^VALUES=' "$work/empty/DRAVIK.INI" || fail "settings not written at exit"
diff <(sed -n '/^\[PIPES\]/,$p' "$root/usr/share/dravik/DRAVIK.INI") \
     <(sed -n '/^\[PIPES\]/,$p' "$work/empty/DRAVIK.INI") >/dev/null || fail "seeded catalogue"
cmp -s "$work/empty/DVFLUDB0.DAT" "$root/usr/share/dravik/DVFLUDB0.DAT" || fail "seeded database"

# A second start keeps the user's own settings.
printf '[OPTIONS]\nUNITS=0,0,0,0,0,0,0,0,0,1,3\n' >"$work/empty/DRAVIK.INI"
run_dravik "$work/empty" ""
[ "$(field pipes.count)" = 1 ] || fail "an existing DRAVIK.INI was replaced"

# A folder the user may not write: the program starts all the same, without
# a catalogue, and the fluids view says that it has no database.
if [ "$(id -u)" = 0 ]; then
    user=$(id -u nobody 2>/dev/null || echo 65534)
    command -v setpriv >/dev/null || user=skip
else
    user=""
fi
if [ "$user" != skip ]; then
    chmod 755 "$work" "$work/pkg"
    mkdir "$work/locked" && chmod 555 "$work/locked"
    chmod 644 "$probe"
    touch "$work/report" && chmod 666 "$work/report"
    run_dravik "$work/locked" "$user"
    echo "--- probe, read-only folder"; cat "$work/report"
    [ "$status" = 0 ] || fail "dravik in a read-only folder ended with status $status"
    [ "$(field title)" = "Dravik - Incompressible Pipe Flow" ] || fail "no window in a read-only folder"
    [ "$(field pipes.count)" = 1 ] || fail "read-only folder: pipes $(field pipes.count)"
    [[ "$(field box)" == *"DVFLUDB0.DAT"* ]] || fail "read-only folder: no database message"
    [ -z "$(ls -A "$work/locked")" ] || fail "something was written into the read-only folder"
else
    echo "setpriv missing: read-only folder not tried"
fi

[ "$failures" = 0 ] && echo "install test passed"
exit $((failures > 0))
