#!/usr/bin/env bash
# One running copy per user: a second start shows the running copy's window where it was
# and ends at once, without a window, an autostart entry or a look at its data file; a
# start while another copy is still starting just ends.
source "$(dirname "$0")/lib.sh"

first=$TMPDIR/first second=$TMPDIR/second
install_app "$first"
install_app "$second"
write_data "$first" 60 false
write_data "$second" 60 false
entry=$XDG_CONFIG_HOME/autostart/horalog.desktop

start_app "$first"
primary=$APP_PID
require "the tray icon is embedded" wait_until 20 tray_icon_embedded
require "the autostart entry is written" wait_until 10 test -s "$entry"
sleep 1  # the window is made once the tray icon is there
check "the main window stays hidden at start-up (ShowAtStartup false)" main_window_hidden
entry_before=$(stat -c '%i %Y' "$entry")
second_before=$(ls -A "$second" | sort | tr '\n' ' ')

start_app "$second"
check "the second start ends at once" wait_until 10 ended "$APP_PID"
wait "$APP_PID"
check "the second start ends with 0" test $? -eq 0
check "the first copy runs on" running "$primary"
check "the running copy shows its main window" wait_until 5 main_window_shown
screenshot shown-by-second-start
read -r _ _ _ x y < <(main_window)
check "the second copy wrote no autostart entry" test "$(stat -c '%i %Y' "$entry")" = "$entry_before"
check "the second copy made no file in its folder" test "$(ls -A "$second" | sort | tr '\n' ' ')" = "$second_before"
check "only one copy of the program runs" test "$(copies_running)" -eq 1

# Starting again while the window is visible leaves it where it is.
start_app "$second"
check "the third start ends at once" wait_until 10 ended "$APP_PID"
sleep 0.5
read -r _ _ _ x2 y2 < <(main_window)
check "the window stays visible and in place" test "${x2:-none},${y2:-none}" = "$x,$y"

# Moved by the user and hidden, the window comes back where it was, not in the corner.
read -r id _ _ _ _ < <(main_window)
window_at() { main_window | grep -q " $1 $2\$"; }
xdotool windowmove "$id" 100 120
check "the window is moved" wait_until 5 window_at 100 120
# The Hide button, the rightmost in the header row above the two task rows.
xdotool mousemove $((100 + 538 - 8 - 68 + 33)) $((120 + 246 - 41 * 2 + 20)) click 1
check "the Hide button hides the window" wait_until 5 main_window_hidden
start_app "$second"
check "a start with the window hidden ends at once" wait_until 10 ended "$APP_PID"
check "the running copy shows its main window again" wait_until 5 main_window_shown
read -r _ _ _ x3 y3 < <(main_window)
check "... where the user moved it (at ${x3:-none},${y3:-none})" test "${x3:-none},${y3:-none}" = "100,120"
check "SIGTERM ends the first copy with 0" end_app "$primary" TERM

# A copy that holds the lock but does not answer yet counts as one still starting.
if [[ -x ${PLATFORM_PROBE:-} ]]; then
  coproc holder { exec "$PLATFORM_PROBE" hold-lock; }
  started_pids+=("$holder_PID")
  read -r -t 10 said <&"${holder[0]}"
  require "the probe holds the lock" test "${said:-}" = locked
  rm -f "$entry"
  start_app "$second"
  check "a start while another copy is starting ends at once" wait_until 10 ended "$APP_PID"
  wait "$APP_PID"
  check "... with 0" test $? -eq 0
  check "... writing no autostart entry" test ! -e "$entry"
  check "... and touching no data folder" test "$(ls -A "$second" | sort | tr '\n' ' ')" = "$second_before"
  kill "$holder_PID"
else
  echo "PLATFORM_PROBE missing: the start during another copy's start-up is not checked"
fi
finish
