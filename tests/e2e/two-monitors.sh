#!/usr/bin/env bash
# Two monitors side by side (run under with-xvfb --two-monitors): the main window opens in
# the bottom right corner of the work area of the monitor that holds the tray icon, or,
# without a tray, of the monitor under the pointer; never on the other one.
#
#   two-monitors.sh MONITOR [pointer]
#
#   MONITOR   0 (left) or 1 (right): where the tray host is, or with "pointer" (no tray
#             host) where the pointer is when the program starts
source "$(dirname "$0")/lib.sh"

monitor=$1 anchor=${2:-tray}
monitor_left=$((monitor * 1024)) other_left=$(((1 - monitor) * 1024))

app=$TMPDIR/app
install_app "$app"
if [[ $anchor == pointer ]]; then
  # The pointer rests in the middle of the chosen monitor before the program starts; with
  # no tray host the program shows its window at once.
  xdotool mousemove $((monitor_left + 512)) 384
  write_data "$app" 3600 false
  start_app "$app"
  require "the main window shows without a tray" wait_until 20 main_window_shown
  xdotool search --onlyvisible --name '^Horalog$' 2>/dev/null | head -n1 |
    xargs -r -I{} xdotool windowfocus --sync {} key Return  # the message about the tray
  top=0
else
  # The pointer stays on the other monitor, so that only the tray icon can tell the way.
  xdotool mousemove $((other_left + 512)) 384
  write_data "$app" 3600 false
  start_app "$app"
  require "the tray icon is embedded" wait_until 20 tray_icon_embedded
  read -r _ w h x y < <(tray_icon)
  check "the tray icon is on monitor $monitor" test $((x / 1024)) -eq "$monitor"
  sleep 1  # the start-up is done
  # Asked from the command line, so that the pointer stays on the other monitor.
  "$app/horalog" --show
  require "horalog --show shows the main window" wait_until 5 main_window_shown
  top=24  # the tray's panel along the top of its monitor
fi

read -r _ w h x y < <(main_window)
screenshot main-window
# The bottom right corner of the monitor's work area, 10 pixels in from both edges.
check "the main window opens in the corner of monitor $monitor (at $x,$y)" \
  test "$x,$y" == "$((monitor_left + 1024 - 558 - 10)),$((768 - 287 - 10))"
check "... wholly on that monitor, below its panel" \
  test $((x >= monitor_left && x + w <= monitor_left + 1024 && y >= top)) -eq 1
check "SIGTERM ends the program with 0" end_app "$APP_PID" TERM
finish
