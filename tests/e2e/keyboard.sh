#!/usr/bin/env bash
# The program from the keyboard alone, without a window manager (nothing but the program's
# own key handling closes a window here): the main window's keys open the task editor and
# the options window, Enter commits, Tab reaches OK, Escape closes the windows and hides the
# main window.
source "$(dirname "$0")/lib.sh"

# A skinned window of the program (538 x 192: the editor, the options, the reminders, the
# history) is shown.
dialog_shown() { program_windows | awk '$2 == 538 && $3 == 192 {found = 1} END {exit !found}'; }
dialog_hidden() { ! dialog_shown; }

app=$TMPDIR/app
install_app "$app"
write_data "$app" 3600 true
start_app "$app"
require "the main window shows at start" wait_until 20 main_window_shown
require "the tray icon is embedded" wait_until 20 tray_icon_embedded
sleep 1
# Shown by itself at start-up, it takes the keyboard from no one.
main_id=$(main_window | awk 'NR == 1 {print $1}')
check "the window shown at start-up leaves the keyboard's focus" test "$(xdotool getwindowfocus 2>/dev/null)" != "$main_id"

# The reminders from the tray icon's menu (its key R); the pointer then leaves them, so that
# only the keyboard's focus decides where keys go.
read -r _ w h x y < <(tray_icon)
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 3
require "a right click opens the tray menu" wait_until 5 tray_menu_shown
xdotool key r
check "R in the menu opens the reminders" wait_until 5 dialog_shown
xdotool mousemove 10 400
sleep 0.5
xdotool key Escape
check "Escape closes the reminders" wait_until 5 dialog_hidden
check "... and leaves the main window" main_window_shown
xdotool key Escape
check "Escape then hides the main window" wait_until 5 main_window_hidden

# A click on the tray icon shows the window again, with the keyboard.
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
check "a click on the tray icon shows the main window" wait_until 5 main_window_shown
main_window_focused() {
  test "$(xdotool getwindowfocus 2>/dev/null)" = "$(main_window | awk 'NR == 1 {print $1}')"
}
check "... with the keyboard's focus" wait_until 5 main_window_focused
sleep 0.5
xdotool mousemove 10 400

xdotool key ctrl+o
check "Ctrl+O opens the options window" wait_until 5 dialog_shown
screenshot options
xdotool key Escape
check "Escape closes it" wait_until 5 dialog_hidden
xdotool key Insert
check "Insert opens the task editor" wait_until 5 dialog_shown
xdotool type --delay 50 "Keys"
xdotool key Return
check "Enter in the name adds the task and closes the editor" wait_until 5 dialog_hidden
check "... which is saved" wait_until 5 grep -qF 'Name="Keys"' "$app/Horalog.xml"
xdotool key ctrl+o
check "the options open again" wait_until 5 dialog_shown
# Back from the letter past the close button, OK, the two boxes and the order to the idle
# seconds, typed anew; then on to OK (past the order and the boxes), pressed with Space.
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab ctrl+a
xdotool type --delay 50 "120"
xdotool key Tab Tab Tab Tab space
check "Space on OK applies the options and closes the window" wait_until 5 dialog_hidden
check "... the idle seconds are saved" wait_until 5 grep -qF 'MaxIdleSeconds="120"' "$app/Horalog.xml"
xdotool key Escape
check "Escape hides the main window" wait_until 5 main_window_hidden
check "SIGTERM ends the program with 0" end_app "$APP_PID" TERM
finish
