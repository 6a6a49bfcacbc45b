#!/usr/bin/env bash
# An X server without MIT-SCREEN-SAVER cannot tell when the user last gave input: the
# program says once that idle pausing is off, and a measurement goes on past the idle limit.
source "$(dirname "$0")/lib.sh"

app=$TMPDIR/app
install_app "$app"
write_data "$app" 5 false  # idle after 5 s, were it known
start_app "$app"
require "the tray icon is embedded" wait_until 20 tray_icon_embedded
check "a balloon says that idle pausing is off" wait_until 10 balloon_shown
sleep 0.5
screenshot idle-unknown
sleep 1.2
require "Super+T starts measuring" press_hotkey_until measuring
sleep 8  # beyond the idle limit, without input
check "the measurement goes on" tray_is measuring
check "SIGTERM ends the program with 0" end_app "$APP_PID" TERM
read -r time work <<<"$(counts_of "$app/Horalog.xml" Report | tail -n1)"
check "the interval is all work, past the idle limit ($time s, work $work s)" test "${work:-0}" -ge 6 -a "$work" -eq "$time"
finish
