#!/usr/bin/env bash
# A click on the tray icon shows the main window; Exit chosen in the tray icon's menu with
# the pointer and the keyboard ends the program with 0, writes the data file twice (first
# with the running interval open, then closed) and stores the measurement that ran.
source "$(dirname "$0")/lib.sh"

app=$TMPDIR/app
install_app "$app"
write_data "$app" 60 false
start_app "$app"
require "the tray icon is embedded" wait_until 20 tray_icon_embedded
read -r _ w h x y < <(tray_icon)
sleep 1.2  # a press within the first second after start-up is ignored
require "Super+T starts measuring" press_hotkey_until measuring
check "the main window is hidden (ShowAtStartup false)" main_window_hidden
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
check "a click on the tray icon shows the main window" wait_until 5 main_window_shown
sleep 2.5  # measured seconds for the interval

# Every completed write of the data file: written in place or renamed into place.
inotifywait -m -q -e close_write,moved_to --format '%e %f' "$app" >"$SHOTS/writes.txt" 2>/dev/null &
watcher=$!
started_pids+=("$watcher")
sleep 0.5  # inotifywait has set its watches

xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 3
require "a right click opens the tray menu" wait_until 5 tray_menu_shown
screenshot tray-menu
xdotool key Up Return  # from no item, Up selects the last one: Exit

check "Exit ends the program with 0" app_ends "$APP_PID"
sleep 0.5
kill "$watcher"
saves=$(grep -cE '^(CLOSE_WRITE,CLOSE|MOVED_TO) Horalog\.xml$' "$SHOTS/writes.txt")
check "the data file was written twice on the way out (written: $saves)" test "$saves" -eq 2
data=$app/Horalog.xml
mapfile -t counts < <(counts_of "$data" Report)
check "one closed interval is stored" test "${#counts[@]}" -eq 1
read -r time work <<<"${counts[0]:-0 0}"
check "it is all work ($time s, work $work s)" test "$time" -ge 1 -a "$work" -eq "$time"
check "the task's total holds it" test "$(task_work_time "$data" Report)" -eq $((3600 + work))
check "no temporary file is left" test -z "$(ls -A "$app" | grep -vxE 'horalog|Horalog\.xml|Horalog\.xml\.lock|Archive')"
check "the data folder's lock file is left empty" test ! -s "$app/Horalog.xml.lock"
finish
