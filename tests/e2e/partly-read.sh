#!/usr/bin/env bash
# A data file that loads only partly (a task without its Priority, an interval on a day that
# does not exist, a later version's attribute that the program keeps): the start shows one
# message, keeps the file aside unchanged, and runs on with what it read, the hot key
# working. The save keeps what the program did not know; the next start has nothing to tell.
source "$(dirname "$0")/lib.sh"

app=$TMPDIR/app
install_app "$app"
write_data "$app" 60 false
sed -i -e 's|<Horalog |<Horalog Later="kept" |' \
  -e 's|Priority="64" ||' \
  -e 's|Active="True"/>|Active="True"><Count Start="2026-02-30 08:00:00" Time="60" WorkTime="60"/></Task>|' \
  "$app/Horalog.xml"
cp "$app/Horalog.xml" "$SHOTS/partly.xml"
start_app "$app"

# The message: a window of the program that is neither the main window nor the icon.
message_box() { program_windows | awk '$2 > 100 && !($2 == 558 && $3 == 287) {print $1; exit}'; }
message_shown() { [[ -n $(message_box) ]]; }
require "the message appears" wait_until 20 message_shown
screenshot partly-read-message
kept=("$app"/Horalog.xml.damaged-*)
check "the file is kept aside" test -f "${kept[0]}"
check "... unchanged" cmp -s "${kept[0]}" "$SHOTS/partly.xml"
xdotool windowfocus --sync "$(message_box)" key Return
check "Return closes the message" wait_until 5 eval '! message_shown'
sleep 1.5
check "no second message follows" eval '! message_shown'
check "the main window is not shown at start-up" main_window_hidden

xdotool key super+t
check "the hot key starts the task that was read" wait_until 5 tray_is measuring
check "SIGTERM ends the program with 0" end_app "$APP_PID" TERM
check "the saved file keeps the unknown attribute" grep -q 'Later="kept"' "$app/Horalog.xml"
check "... and the task that was read" grep -q 'Name="Report"' "$app/Horalog.xml"
check "the kept file is still unchanged" cmp -s "${kept[0]}" "$SHOTS/partly.xml"

# Saved once, the file is read whole: no message, no second copy.
start_app "$app"
sleep 4
check "the next start shows no message" eval '! message_shown'
kept=("$app"/Horalog.xml.damaged-*)
check "... and keeps no second copy" test "${#kept[@]}" -eq 1
check "SIGTERM ends it with 0" end_app "$APP_PID" TERM
finish
