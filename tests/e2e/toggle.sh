#!/usr/bin/env bash
# The command line for any desktop's own shortcut settings: "horalog --toggle" starts and
# stops the running copy's measurement with its balloon, "horalog --show" shows its window;
# with no copy running, "horalog --toggle" starts the program and then measures.
source "$(dirname "$0")/lib.sh"

app=$TMPDIR/app
install_app "$app"
write_data "$app" 3600 false
start_app "$app"
require "the tray icon is embedded" wait_until 20 tray_icon_embedded
sleep 2.5  # the start-up is done

check "horalog --toggle ends at once with 0" timeout 10 "$app/horalog" --toggle
check "... and the running copy measures" wait_until 5 tray_is measuring
check "... telling so in a balloon" wait_until 5 balloon_shown
sleep 1.2
"$app/horalog" --toggle
check "horalog --toggle again stops" wait_until 5 tray_is stopped
check "horalog --show shows the main window" eval '"$app/horalog" --show && wait_until 5 main_window_shown'
check "SIGTERM ends the program with 0" end_app "$APP_PID" TERM
check "one interval is stored" test "$(counts_of "$app/Horalog.xml" Report | wc -l)" -eq 1

"$app/horalog" --toggle >>"$LOG" 2>&1 &
APP_PID=$!
started_pids+=("$APP_PID")
check "with no copy running, horalog --toggle starts the program and measures" wait_until 20 tray_is measuring
check "SIGTERM ends it with 0" end_app "$APP_PID" TERM
check "the second interval is stored" test "$(counts_of "$app/Horalog.xml" Report | wc -l)" -eq 2
check "an unknown option is refused" eval '! timeout 10 "$app/horalog" --no-such-option 2>/dev/null'

# Qt's own options are not the program's: "-platform offscreen" would start a copy with
# neither a tray icon nor a window that holds the data file all the same.
errors=$SHOTS/qt-option.stderr
for words in "-platform offscreen" "--platform offscreen" "-platform=offscreen" "-display :99" "-style fusion" \
  "-reverse" "-session 1234" "-qwindowgeometry 10x10"; do
  read -r option _ <<<"$words"
  name=${option##*-}
  name=${name%%=*}
  # shellcheck disable=SC2086 # the option and its value as two words
  timeout 10 "$app/horalog" $words >>"$LOG" 2>"$errors"
  status=$?
  check "$words is refused with 1 (not $status)" test "$status" -eq 1
  check "... naming the option" grep -qF "'$name'" "$errors"
done
check "no copy was started by them" test "$(copies_running)" -eq 0
check "... nor took the data file's lock" test ! -s "$app/Horalog.xml.lock"
finish
