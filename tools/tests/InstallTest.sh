#!/usr/bin/env bash
# The build installed into a temporary prefix and used from there as a user would, in a fresh home: the prefix holds
# the programs, modules, data folder, help and desktop files; velmorc translates the demo, velmorrun runs a controller
# project, the README's debugging recipe runs from the prefix (the demo in the local debugger against the SCADA server's
# stand-in, a controller-database folder loaded into the controller's stand-in), and velmorstudio opens a copy of the demo and translates it from its menu, each registering nothing but
# the installation's modules; each side program starts in a home of its own and closes when asked.
# Usage: InstallTest.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$(cd "$1" && pwd)
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" --strip >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }

while read -r file; do
    [ -e "$prefix/$file" ] || fail "the installation has no $file"
done <<'FILES'
bin/velmorc
bin/velmorrun
bin/velmorstudio
bin/velmorreg
bin/velmorload
bin/scada-peer
bin/velmor_controller_peer
lib/velmor/velmorc
lib/velmor/modules.list
lib/velmor/VLCompiler.so
lib/velmor/VLShelf.so
lib/velmor/VLTagMeta.so
lib/velmor/VelmorMessages.so
lib/velmor/libvelmorcom.so
share/velmor/Tamoplex/librarian.dat
share/velmor/Tamoplex/atrs.mdb
share/velmor/help/index.html
share/velmor/help/style.css
share/applications/velmorstudio.desktop
share/icons/hicolor/scalable/apps/velmorstudio.svg
bin/shelfdesk
bin/stationbase
bin/curvesheet
lib/velmor/tamo_db.dtd
share/velmor/help/shelfdesk.html
share/velmor/help/stationbase.html
share/velmor/help/curvesheet.html
share/applications/shelfdesk.desktop
share/applications/stationbase.desktop
share/applications/curvesheet.desktop
share/icons/hicolor/scalable/apps/shelfdesk.svg
share/icons/hicolor/scalable/apps/stationbase.svg
share/icons/hicolor/scalable/apps/curvesheet.svg
share/mime/packages/velmor.xml
FILES
# The programs and modules find their libraries beside themselves, not in the build folder.
for file in "$prefix"/lib/velmor/*; do
    [ "$(head -c 4 "$file" | tail -c 3)" = ELF ] || continue
    ! readelf -d "$file" | grep -qF "$build" || fail "$(basename "$file") looks for libraries in the build folder"
done

export HOME=$work/home VELMOR_HOME=$work/home/velmor XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
cp -r "$source/examples/demo" "$work/demo"
cp -r "$source/examples/demo" "$work/studio-demo"

output=$("$prefix/bin/velmorc" "$work/demo/demo.fbp" 2>&1)
status=$?
[ $status -eq 0 ] || fail "velmorc exited with $status: $output"
[[ "$output" == *"ОК. Трансляция прошла успешно."* ]] || fail "velmorc did not translate: $output"
[ -f "$VELMOR_HOME/SPC TAMO/Tamoplex/librarian.dat" ] || fail "the first start gave the home no data folder"
hive=$VELMOR_HOME/registry/HKEY_LOCAL_MACHINE.reg
grep -qF "$prefix/lib/velmor/VLCompiler.so" "$hive" || fail "the translator is not registered from the installation"
! grep -qF "$build" "$hive" || fail "the registry names the build folder"

# A controller project runs without a SCADA server.
cp -r "$source/examples/controller" "$work/controller"
output=$("$prefix/bin/velmorc" "$work/controller/controller.fbp" 2>&1) || fail "velmorc on the controller: $output"
output=$(cd "$work/controller" && "$prefix/bin/velmorrun" --cycles 2 controller.fbp Котельная Горелка 2>&1)
status=$?
[ $status -eq 0 ] || fail "velmorrun exited with $status: $output"
[[ "$output" == *"Горелка = "* ]] || fail "velmorrun printed no value: $output"

# The README's debugging recipe. A peer started in the background is stopped when the test ends; its first line says
# it serves.
peers=()
stop_peers() { for pid in "${peers[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done; }
trap 'stop_peers; rm -rf "$work"' EXIT
# Usage: start_peer LOG PROGRAM ARGUMENT...; waits for the peer's first line.
start_peer() {
    local log=$1
    shift
    "$@" >"$log" 2>&1 &
    peers+=($!)
    for _ in $(seq 300); do
        [ -s "$log" ] && return 0
        kill -0 "${peers[-1]}" 2>/dev/null || break
        sleep 0.1
    done
    fail "$(basename "$1") did not start: $(cat "$log")"
    return 1
}
if start_peer "$work/scada-peer.log" "$prefix/bin/scada-peer" "$work/demo/zoz.txt"; then
    output=$(cd "$work/demo" && "$prefix/bin/velmorrun" --cycles 3 demo.fbp Насосная Уровень НасосВключен ЧислоПусков \
        'Замеры[1]' ДВ1 2>&1)
    status=$?
    expected=$'Уровень = 0.5\nНасосВключен = 1\nЧислоПусков = 1\nЗамеры[1] = 0.5\nДВ1 = 1'
    [ $status -eq 0 ] && [ "$output" = "$expected" ] ||
        fail "velmorrun on the demo against scada-peer exited with $status: $output"
fi
# The trend file goes to the controller's archive directory, which velmorload lists after the load.
echo '<?xml version="1.0"?><trends/>' >"$work/controller/Котельная/trendcfg.xml"
if start_peer "$work/controller-peer.log" "$prefix/bin/velmor_controller_peer" --port 0; then
    port=$(sed -n 's/^listening on \([0-9]*\).*/\1/p' "$work/controller-peer.log")
    output=$("$prefix/bin/velmorload" --port "$port" "$work/controller/Котельная" 2>&1)
    status=$?
    [ $status -eq 0 ] && [ "$output" = "trendcfg.xml 31" ] ||
        fail "velmorload into velmor_controller_peer exited with $status: $output"
fi
stop_peers
peers=()

# 33045 is "Транслировать проект".
output=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/velmorstudio" --command 33045 --screenshot "$work/studio.png" \
    "$work/studio-demo/demo.fbp" 2>&1)
status=$?
[ $status -eq 0 ] || fail "velmorstudio exited with $status: $output"
[ -f "$work/studio.png" ] || fail "velmorstudio showed no window"
[ -n "$(find "$work/studio-demo" -name '*.out')" ] ||
    fail "velmorstudio did not translate the project from its menu: $output"
# A side program in a fresh home of its own, offscreen: once it takes close requests (it catches SIGTERM when its
# window is up; a message box at its start would keep it from getting there) it is asked to close, and must end as
# it ends when its user closes it, having given the home the data folder.
# Usage: start_and_close PROGRAM EXPECTED_STATUS ARGUMENT...
start_and_close() {
    local program=$1 expected=$2 home=$work/home-$1
    shift 2
    mkdir -p "$home"
    HOME=$home VELMOR_HOME=$home/velmor QT_QPA_PLATFORM=offscreen "$prefix/bin/$program" "$@" >"$work/$program.log" 2>&1 &
    local pid=$! mask=0
    for _ in $(seq 300); do
        mask=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null) || break
        (((0x${mask:-0} >> 14) & 1)) && break
        sleep 0.1
    done
    kill -TERM "$pid" 2>/dev/null
    wait "$pid"
    local status=$?
    [ $status -eq "$expected" ] || fail "$program ended with $status, not $expected: $(cat "$work/$program.log")"
    [ -f "$home/velmor/SPC TAMO/Tamoplex/librarian.dat" ] || fail "the first start of $program gave the home no data folder"
    grep -qF "$prefix/lib/velmor/" "$home/velmor/registry/HKEY_LOCAL_MACHINE.reg" ||
        fail "the first start of $program registered no module of the installation"
}
# The librarian has always ended with 1.
start_and_close shelfdesk 1
start_and_close stationbase 0
start_and_close curvesheet 0 -xml_path "$work/trendcfg.xml"
exit $failed
