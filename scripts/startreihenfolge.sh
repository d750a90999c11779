#!/usr/bin/env bash
# Writes duzo/shell/startreihenfolge.txt: the game program's own functions that its start runs up
# to the first paint of its window, in the order callgrind first meets them. The linker lays them
# side by side at the front of the program's code, so that a start reads a few hundred KiB of it
# rather than pages spread over all of it. Run it again after larger changes to the start: a name
# that no longer exists is passed over, a function not in the list lies where the linker puts it.
# The start timed is a repeat start (the data folder the first start left), as the user sees it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
if ! command -v valgrind >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq valgrind
fi
export CCACHE_BASEDIR="$PWD"
build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDUZO_TESTS=OFF -DDUZO_BENCH=ON
cmake --build "$build" -j "$(nproc)" --target duzo erstemalung

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/run"
export HOME="$tmp" XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/run" QT_QPA_PLATFORM=offscreen
# The bench's first-paint marker ends the program right after its first paint.
export QT_PLUGIN_PATH="$PWD/$build/bench-bin/plugins" QT_QPA_GENERIC_PLUGINS="erstemalung:ende:$tmp/malung.txt"
"$build/duzo/duzo" >/dev/null 2>&1
rm -f "$tmp/malung.txt"
valgrind --tool=callgrind --demangle=no --callgrind-out-file="$tmp/start.cg" "$build/duzo/duzo" >/dev/null 2>&1
[ -s "$tmp/malung.txt" ] || { echo "The start did not reach its first paint." >&2; exit 1; }

# Callgrind names each object and function once, "(n) name", and by "(n)" after that.
awk '
  function idvon(s) { sub(/^[a-z]+=\(/, "", s); sub(/\).*/, "", s); return s }
  function namevon(s) { sub(/^[a-z]+=\([0-9]+\) ?/, "", s); return s }
  /^c?ob=\(/ { i = idvon($0); n = namevon($0); if (n != "") ob[i] = n; if ($0 ~ /^ob=/) jetzt = ob[i]; next }
  /^c?fn=\(/ { i = idvon($0); n = namevon($0); if (n != "") fn[i] = n
               if ($0 ~ /^fn=/ && jetzt ~ /\/duzo\/duzo$/ && fn[i] !~ /^0x|^\(/ && !(fn[i] in gesehen)) {
                 gesehen[fn[i]] = 1; print fn[i]
               }
               next }
' "$tmp/start.cg" > duzo/shell/startreihenfolge.txt
echo "$(wc -l < duzo/shell/startreihenfolge.txt) functions in duzo/shell/startreihenfolge.txt"
