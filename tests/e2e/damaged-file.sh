#!/usr/bin/env bash
# A data file that is not well-formed XML: the start shows one error message, keeps the
# damaged file aside unchanged, and runs on from the tray with an empty list; the window
# is not shown at start-up and the hot key does nothing. The next save does not touch the
# kept file. A termination signal while the message is up ends the program like Exit. A
# file too large to load is refused the same way, at once.
source "$(dirname "$0")/lib.sh"

app=$TMPDIR/app
install_app "$app"
write_data "$app" 60 true
sed -i 's|</TaskList>|</TaskLis>|' "$app/Horalog.xml"
cp "$app/Horalog.xml" "$SHOTS/damaged.xml"
start_app "$app"

# The error message: a window of the program that is neither the main window nor the icon.
error_box() { program_windows | awk '$2 > 100 && !($2 == 558 && $3 == 287) {print $1; exit}'; }
error_box_shown() { [[ -n $(error_box) ]]; }
require "the error message appears" wait_until 20 error_box_shown
screenshot error-message
check "the tray icon is there while the message is up" tray_icon_embedded
box=$(error_box)
xdotool windowfocus --sync "$box" key Return
check "Return closes the message" wait_until 5 eval '! error_box_shown'
sleep 1.5
check "no second message follows" eval '! error_box_shown'
check "the main window is not shown at start-up" main_window_hidden
check "the tray icon shows stopped" tray_is stopped

kept=("$app"/Horalog.xml.damaged-*)
check "the damaged file is kept aside" test -f "${kept[0]}"
check "... unchanged" cmp -s "${kept[0]}" "$SHOTS/damaged.xml"

xdotool key super+t
sleep 1.5
check "the hot key does nothing: no balloon" eval '! balloon_shown'
check "... and no measurement" tray_is stopped

read -r _ w h x y < <(tray_icon)
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
check "the tray icon still shows the main window" wait_until 5 main_window_shown
screenshot window-after-error
check "SIGTERM ends the program with 0" end_app "$APP_PID" TERM
check "the data file is written anew" grep -q '<Horalog ' "$app/Horalog.xml"
check "the kept file is still unchanged" cmp -s "${kept[0]}" "$SHOTS/damaged.xml"

# Ended while the message is still up: the program ends like Exit without waiting for it.
cp "$SHOTS/damaged.xml" "$app/Horalog.xml"
start_app "$app"
require "the error message appears again" wait_until 20 error_box_shown
check "SIGTERM during the message ends the program with 0" end_app "$APP_PID" TERM
check "... saving the data file anew" grep -q "<Efficiency " "$app/Horalog.xml"
kept=("$app"/Horalog.xml.damaged-*)
check "... with both damaged files kept" test "${#kept[@]}" -eq 2

# A data file too large to load (1 GB, sparse): refused at once with a message of the same
# kind, kept aside as it is (a second name of the same file: neither read nor copied), and a
# termination signal while the message is up ends the program at once.
rm -f "$app"/Horalog.xml.damaged-*
truncate -s 1G "$app/Horalog.xml"
start_app "$app"
require "a file too large brings the error message" wait_until 10 error_box_shown
screenshot error-too-large
kept=("$app"/Horalog.xml.damaged-*)
check "... the file is kept aside whole" test "$(stat -c %s "${kept[0]}")" -eq $((1 << 30))
check "... as a second name, not a copy" test "$(stat -c %h "$app/Horalog.xml")" -eq 2
ended_at=$SECONDS
check "SIGTERM during the message ends the program with 0" end_app "$APP_PID" TERM
check "... within 5 s" test $((SECONDS - ended_at)) -le 5
check "... saving a small data file anew" test "$(stat -c %s "$app/Horalog.xml")" -lt 10000
check "... the kept file still whole" test "$(stat -c %s "${kept[0]}")" -eq $((1 << 30))
finish
