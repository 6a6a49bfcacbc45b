#!/usr/bin/env bash
# What lies under the data file's name. A FIFO: the start does not hang, it says what it
# found, runs on from the tray and never replaces it. A symbolic link to a data file in
# another folder: the program reads the target and saves into it, the link stays.
source "$(dirname "$0")/lib.sh"

app=$TMPDIR/app
install_app "$app"
error_box() { program_windows | awk '$2 > 100 && !($2 == 558 && $3 == 287) {print $1; exit}'; }
error_box_shown() { [[ -n $(error_box) ]]; }

mkfifo "$app/Horalog.xml"
start_app "$app"
require "a message tells about the FIFO at once" wait_until 20 error_box_shown
screenshot fifo-message
check "the tray icon is there" tray_icon_embedded
xdotool windowfocus --sync "$(error_box)" key Return
check "Return closes the message" wait_until 5 eval '! error_box_shown'
check "SIGTERM ends the program with 0" end_app "$APP_PID" TERM
check "the FIFO is still there, never replaced" test -p "$app/Horalog.xml"
check "nothing was kept aside or left beside it" test -z "$(ls -A "$app" | grep -vxE 'horalog|Horalog\.xml|Horalog\.xml\.journal|Horalog\.xml\.lock|Archive')"

rm "$app/Horalog.xml"
mkdir -p "$TMPDIR/elsewhere"
write_data "$TMPDIR/elsewhere" 60 true
ln -s "$TMPDIR/elsewhere/Horalog.xml" "$app/Horalog.xml"
start_app "$app"
require "the main window shows the linked file's tasks" wait_until 20 main_window_shown
check "no message" eval '! error_box_shown'
check "SIGTERM ends the program with 0" end_app "$APP_PID" TERM
check "the link is still a link" test -L "$app/Horalog.xml"
check "the target was saved (with the day's record)" grep -q '<Efficiency ' "$TMPDIR/elsewhere/Horalog.xml"
check "... keeping its tasks" grep -q 'Name="Report"' "$TMPDIR/elsewhere/Horalog.xml"
finish
