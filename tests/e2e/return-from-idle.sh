#!/usr/bin/env bash
# Back after an idle pause of at least ReturnFromIdleMinutes (1, the least the settings
# allow), a balloon offers the time away as work; a click on it books the pause as work and
# saves. Then Stop, chosen in the tray icon's menu, ends the measurement: the stored
# interval is all work.
source "$(dirname "$0")/lib.sh"

no_balloon() { ! balloon_shown; }
file_state() { stat -c %Y.%N "$1" 2>/dev/null; md5sum <"$1"; }
file_changed() { [[ $(file_state "$1") != "$2" ]]; }  # file_changed FILE STATE_BEFORE

app=$TMPDIR/app
install_app "$app"
write_data "$app" 5 false
sed -i 's/<Horalog /<Horalog ReturnFromIdleMinutes="1" /' "$app/Horalog.xml"
start_app "$app"
require "the tray icon is embedded" wait_until 20 tray_icon_embedded
read -r _ w h x y < <(tray_icon)
sleep 1.2  # a press within the first second after start-up is ignored
require "Super+T starts measuring" press_hotkey_until measuring
require "no input for 5 s pauses the measurement" wait_until 15 tray_is paused
sleep 62  # the pause passes the minute
check "no balloon offers the pause while it lasts" no_balloon
xdotool mousemove 300 300
require "the next input resumes the measurement" wait_until 5 tray_is measuring
require "a balloon offers the time away" wait_until 5 balloon_shown
screenshot return-balloon
read -r _ bw bh bx by < <(program_windows | awk '!($2 == 558 && $3 == 287) && $2 > 100 && $5 < 200 && $4 + $2 > 900' | head -n1)
data=$app/Horalog.xml
before=$(file_state "$data")
xdotool mousemove $((bx + bw / 3)) $((by + bh / 2)) click 1
check "the click closes the balloon" wait_until 5 no_balloon
check "the click saves the data file" wait_until 5 file_changed "$data" "$before"

xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 3
require "a right click opens the tray menu" wait_until 5 tray_menu_shown
sleep 0.3
screenshot tray-menu
xdotool key s  # the menu's key for Stop
check "Stop in the menu stops the measurement" wait_until 5 tray_is stopped
check "the program still runs" running "$APP_PID"
sleep 0.5  # the save after the stop

mapfile -t counts < <(counts_of "$data" Report)
check "one interval is stored" test "${#counts[@]}" -eq 1
read -r time work <<<"${counts[0]:-0 0}"
echo "interval: $time s, work $work s"
check "it is longer than the pause ($time s)" test "$time" -ge 65
check "the pause is booked as work ($time s, work $work s)" test "$work" -eq "$time"
check "the task's total holds it" test "$(task_work_time "$data" Report)" -eq $((3600 + work))
check "SIGTERM ends the program with 0" end_app "$APP_PID" TERM
finish
