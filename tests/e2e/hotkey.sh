#!/usr/bin/env bash
# The tray icon in a real tray host, the global hot key Super+T with its balloons (its
# one-second guard is tested in fake time), the screen saver pausing the measurement, and SIGTERM ending the
# program like Exit: the running interval is stopped, booked and saved.
source "$(dirname "$0")/lib.sh"

app=$TMPDIR/app
install_app "$app"
write_data "$app" 60 true
start_app "$app"

require "the tray icon is embedded in the tray host" wait_until 20 tray_icon_embedded
require "the main window appears at start-up (ShowAtStartup)" wait_until 20 main_window_shown
check "the main window has no taskbar button" main_window_off_taskbar
check "the tray icon shows stopped" wait_until 5 tray_is stopped
screenshot tray-stopped
sleep 1.2  # a press within the first second after start-up is ignored

xdotool key super+t
check "Super+T starts measuring" wait_until 5 tray_is measuring
check "the balloon appears" wait_until 5 balloon_shown
screenshot balloon-started
sleep 2.2  # the seconds are booked at the state timer's ticks: at least one lies between the presses even when the timer runs late on a busy machine

xdotool key super+t
check "Super+T stops measuring" wait_until 5 tray_is stopped
screenshot balloon-stopped
sleep 1.2

# Measured again, then paused by the screen saver (the idle limit of 60 s is far away).
xdotool key super+t
check "Super+T starts again" wait_until 5 tray_is measuring
sleep 1.2
xset s activate
sleep 3
xset s reset
xdotool mousemove 5 5
check "the end of the screen saver resumes" wait_until 5 tray_is measuring
sleep 1

check "SIGTERM ends the program with 0" end_app "$APP_PID" TERM
data=$app/Horalog.xml
mapfile -t counts < <(counts_of "$data" Report)
check "two intervals are stored" test "${#counts[@]}" -eq 2
read -r time1 work1 <<<"${counts[0]:-0 0}"
read -r time2 work2 <<<"${counts[1]:-0 0}"
check "the first interval is all work ($time1 s, work $work1 s)" test "$time1" -ge 1 -a "$work1" -eq "$time1"
check "the interval cut by SIGTERM holds the screen saver's pause" \
  test "$work2" -ge 1 -a $((time2 - work2)) -ge 2
check "the task's total is the stored time plus both intervals' work" \
  test "$(task_work_time "$data" Report)" -eq $((3600 + work1 + work2))
check "no interval for the other task" test -z "$(counts_of "$data" Mail)"
finish
