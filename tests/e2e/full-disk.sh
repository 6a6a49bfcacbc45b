#!/usr/bin/env bash
# The disk full (a file size limit below the data file's size) while the real program runs:
# the saves fail and the data file stays whole; Exit from the tray menu says why and offers
# to retry; once there is room, Retry saves the run's interval and the program ends with 0.
source "$(dirname "$0")/lib.sh"

app=$TMPDIR/app
data=$app/Horalog.xml
install_app "$app"
write_data "$app" 3600 false
cp "$data" "$TMPDIR/original.xml"

prlimit --fsize=200: -- "$app/horalog" >>"$LOG" 2>&1 &
APP_PID=$!
started_pids+=("$APP_PID")
require "the tray icon is embedded" wait_until 20 tray_icon_embedded
read -r _ w h x y < <(tray_icon)
sleep 1.2  # a press within the first second after start-up is ignored
require "Super+T starts measuring" press_hotkey_until measuring
check "a balloon tells that the data was not saved" wait_until 5 balloon_shown
screenshot balloon-not-saved
sleep 2
check "the data file is whole and unchanged" cmp -s "$data" "$TMPDIR/original.xml"

menu_shown() { program_windows | awk '$2 >= 40 && $2 < 400 && $3 >= 30 && $3 < 200 {found = 1} END {exit !found}'; }
question() { xdotool search --onlyvisible --name '^Horalog$' 2>/dev/null | head -n1; }
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 3
require "a right click opens the tray menu" wait_until 5 menu_shown
xdotool key Up Return  # Exit
require "Exit asks what to do about the failed save" wait_until 10 test -n "$(question)"
screenshot exit-question
check "the program waits for the answer" running "$APP_PID"
check "the data file is still whole and unchanged" cmp -s "$data" "$TMPDIR/original.xml"

prlimit --pid "$APP_PID" --fsize=unlimited:  # the user made room
xdotool windowfocus --sync "$(question)"
xdotool key Return  # Retry
check "Retry saves and the program ends with 0" app_ends "$APP_PID"
mapfile -t counts < <(counts_of "$data" Report)
check "the run's interval is stored" test "${#counts[@]}" -eq 1
read -r time work <<<"${counts[0]:-0 0}"
check "it holds the measured seconds ($time s)" test "$time" -ge 2
finish
