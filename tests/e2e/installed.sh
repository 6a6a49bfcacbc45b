#!/usr/bin/env bash
# The installed program: `cmake --install` into a temporary DESTDIR, the tree then copied to
# another prefix (as a package or a user's own prefix puts it) and started from there, with a
# working folder outside the build tree. The program, its statistics viewer and its page must
# come from that prefix; the data goes to the user's data folder although the copy's bin
# folder could be written; the autostart entry names the installed command.
#
# The test gets from CTest:
#   BUILD_DIR  the build folder to install from
#   SHOTS      a folder for the screenshots the test takes
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
: "${BUILD_DIR:?the build folder to install from}"
build=$(realpath "$BUILD_DIR")
source_tree=$(realpath "$here/../..")

stage=$TMPDIR/stage
if ! DESTDIR=$stage cmake --install "$build" --prefix /usr >"$TMPDIR/install.log" 2>&1; then
  cat "$TMPDIR/install.log" >&2
  echo "FAILED: cmake --install" >&2
  exit 1
fi
prefix=$TMPDIR/elsewhere/usr
mkdir -p "$TMPDIR/elsewhere" && cp -a "$stage/usr" "$prefix" && rm -rf "$stage"

HORALOG=$prefix/bin/horalog
source "$here/lib.sh"

# --- What is installed ---
app_id=io.github.horalog.Horalog
for file in bin/horalog bin/horalog-export libexec/horalog/horalog-stats; do
  check "$file is installed, executable" test -x "$prefix/$file"
done
for file in share/horalog/stats.html share/horalog/stats/chart.umd.min.js \
  share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
  share/icons/hicolor/scalable/apps/horalog.svg share/man/man1/horalog.1.gz \
  share/man/man1/horalog-export.1.gz share/doc/horalog/manual.html share/doc/horalog/README.md \
  share/doc/horalog/copyright; do
  check "$file is installed" test -s "$prefix/$file"
done
manual=$prefix/share/doc/horalog/manual.html
anchors_missing() {  # the guide's links within itself that lead to no id of it
  local target
  for target in $(sed -nE 's/.*href="#([^"]+)".*/\1/p' "$manual"); do
    grep -q "id=\"$target\"" "$manual" || echo "$target"
  done
}
check "the guide's links within itself lead somewhere" test -z "$(anchors_missing)"
page_files() { sed -nE 's/.*(src|href)="(stats\/[^"]+)".*/\2/p' "$prefix/share/horalog/stats.html"; }
check "the page names its scripts and style sheet" test "$(page_files | wc -l)" -gt 10
for file in $(page_files); do
  check "the page's $file is installed beside it" test -s "$prefix/share/horalog/$file"
done
man_warnings() { LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l -Tutf8 "$1" 2>&1 >/dev/null; }
for page in horalog horalog-export; do
  check "man $page reads without warnings" test -z "$(man_warnings "$prefix/share/man/man1/$page.1.gz")"
done
check "horalog-export runs from the prefix" bash -c "'$prefix/bin/horalog-export' --help 2>/dev/null | grep -q '^usage: horalog-export'"

# --- The installed program running ---
data=$XDG_DATA_HOME/Horalog
mkdir -p "$data"
write_data "$data" 60 True
touch -d '2001-01-01 00:00' "$data/Horalog.xml"
elsewhere=$TMPDIR/cwd
mkdir -p "$elsewhere"
# The build's own variables are left out of the program's environment.
(cd "$elsewhere" && exec env -u HORALOG -u BUILD_DIR "$prefix/bin/horalog") >>"$LOG" 2>&1 &
APP_PID=$!
started_pids+=("$APP_PID")
require "the installed program shows its tray icon" wait_until 30 tray_icon_embedded
require "its main window shows at start-up" wait_until 20 main_window_shown

check "it runs the installed executable" test "$(readlink "/proc/$APP_PID/exe")" = "$prefix/bin/horalog"
check "nothing is kept beside the installed executable" test ! -e "$prefix/bin/Horalog.xml"
entry=$XDG_CONFIG_HOME/autostart/horalog.desktop
check "the autostart entry names the installed command" grep -qFx "Exec=$prefix/bin/horalog" "$entry"

# The Charts button: the second from the right in the header row above the two task rows.
read -r _ _ _ wx wy < <(main_window)
xdotool mousemove $((wx + 538 - 8 - 2 * 68 + 33)) $((wy + 246 - 41 * 2 + 20)) click 1
viewer_pid() { pgrep -P "$APP_PID" -x horalog-stats; }
viewer_running() { viewer_pid >/dev/null; }
require "the Charts button starts a viewer" wait_until 30 viewer_running
viewer=$(viewer_pid)
check "the viewer is the installed one" test "$(readlink "/proc/$viewer/exe")" = "$prefix/libexec/horalog/horalog-stats"
arguments=$(tr '\0' '\n' <"/proc/$viewer/cmdline")
check "it shows the installed page" grep -qFx "$prefix/share/horalog/stats.html" <<<"$arguments"
check "... with the data file from the user's data folder" grep -qFx "$data/Horalog.xml" <<<"$arguments"
check "the data file was saved there first" test "$(stat -c %Y "$data/Horalog.xml")" -gt "$(date -d 2001-01-02 +%s)"
statistics_shown() {
  xwininfo -name Statistics 2>/dev/null | awk '/Map State: IsViewable/ {v = 1} /^ *Width:/ {w = $NF} END {exit !(v && w > 800)}'
}
check "the statistics window shows" wait_until 60 statistics_shown
screenshot statistics

# Nothing of the build tree or the sources is loaded or used, by the program, the viewer or
# the web engine's helpers.
for pid in "$APP_PID" "$viewer" $(pgrep -P "$viewer"); do
  name=$(cat "/proc/$pid/comm" 2>/dev/null)
  check "$name ($pid) maps nothing from the build tree" bash -c "! grep -qF -e '$build' -e '$source_tree/' /proc/$pid/maps"
  cwd=$(readlink "/proc/$pid/cwd")
  check "$name ($pid) works outside the build tree (in $cwd)" test "${cwd#"$source_tree"/}" = "$cwd"
done

check "the program ends on SIGTERM" end_app "$APP_PID" TERM
check "... and its viewer with it" wait_until 15 bash -c "! kill -0 $viewer 2>/dev/null"

# The installed page is whole: the installed viewer reports it read the data and drew.
report=$TMPDIR/viewer.out
"$prefix/libexec/horalog/horalog-stats" --report-state -- "$prefix/share/horalog/stats.html" "$data/Horalog.xml" \
  0 0 1280 800 >"$report" 2>>"$LOG" &
started_pids+=("$!")
check "the installed page shows the data file" wait_until 60 grep -qx 'page ready Horalog statistics' "$report"
screenshot page
kill -TERM "$!"

check "nothing was written beside the installed executable" test -z "$(ls "$prefix/bin" | grep -vx -e horalog -e horalog-export)"
finish
