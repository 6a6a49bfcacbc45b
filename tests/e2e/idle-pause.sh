#!/usr/bin/env bash
# With MaxIdleSeconds 5 and no input the measurement pauses by itself, the next input
# resumes it, and the booked work leaves the pause out.
source "$(dirname "$0")/lib.sh"

app=$TMPDIR/app
install_app "$app"
write_data "$app" 5 true
start_app "$app"

require "the main window appears" wait_until 20 main_window_shown
require "the tray icon is embedded" wait_until 10 tray_icon_embedded
sleep 1.2  # a press within the first second after start-up is ignored

xdotool key super+t
require "Super+T starts measuring" wait_until 5 tray_is measuring
check "no input for 5 s pauses the measurement" wait_until 15 tray_is paused
paused_at=$SECONDS
screenshot tray-paused
sleep 4
check "it stays paused while nothing happens" tray_is paused
xdotool mousemove 300 300
check "the next input resumes it" wait_until 5 tray_is measuring
resumed_at=$SECONDS
sleep 1

check "SIGTERM ends the program with 0" end_app "$APP_PID" TERM
data=$app/Horalog.xml
mapfile -t counts < <(counts_of "$data" Report)
check "one interval is stored" test "${#counts[@]}" -eq 1
read -r time work <<<"${counts[0]:-0 0}"
pause=$((time - work))
seen=$((resumed_at - paused_at))
echo "interval: $time s, work $work s, pause $pause s; pause seen for about $seen s"
# The user counts as working until the idle limit is reached: about 5 s of work before
# the pause, then the pause itself, then the time after the input.
check "the work before the pause is booked" test "$work" -ge 4
check "the pause is not booked as work" test "$pause" -ge 4 -a "$pause" -le $((seen + 3))
check "the task's total grew by the work only" test "$(task_work_time "$data" Report)" -eq $((3600 + work))
check "the day's record holds the pause" \
  grep -qE "<Efficiency [^>]*PauseTime=\"$pause\" WorkTime=\"$work\"" "$data"
finish
