#!/usr/bin/env bash
# A desktop without a tray host: the main window shows at start even with ShowAtStartup
# off, a message says how to get the icon back, and the command line reaches the program.
source "$(dirname "$0")/lib.sh"

app=$TMPDIR/app
install_app "$app"
write_data "$app" 3600 false
start_app "$app"
require "the main window shows without a tray" wait_until 20 main_window_shown
notice() { xdotool search --onlyvisible --name '^Horalog$' 2>/dev/null | head -n1; }
check "a message tells how to get the icon back" wait_until 5 test -n "$(notice)"
screenshot no-tray
xdotool windowfocus --sync "$(notice)" key Return

check "horalog --toggle starts measuring" timeout 10 "$app/horalog" --toggle
sleep 1.2
check "SIGTERM ends the program with 0" end_app "$APP_PID" TERM
check "the interval is stored" test "$(counts_of "$app/Horalog.xml" Report | wc -l)" -eq 1
finish
