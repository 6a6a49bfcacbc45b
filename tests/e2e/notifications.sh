#!/usr/bin/env bash
# A desktop without a tray but with a notification service (as GNOME is), played on a
# session bus of the test's own: the balloons become notifications, one per kind, a newer
# one in place of the older; "Count as work" chosen on the one back from idle books the
# pause as work, and the offer goes when the program ends; the message about the missing
# tray is a box at the first start and a notification at the next.
if [[ -z ${HORALOG_NOTIFY_SESSION_BUS:-} ]]; then  # first a session bus of its own
  exec env HORALOG_NOTIFY_SESSION_BUS=1 dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"

served=$SHOTS/notifications.txt
mkfifo "$TMPDIR/service-commands" || exit 1
"$(dirname "$0")/notification-service.py" <"$TMPDIR/service-commands" >"$served" 2>>"$LOG" &
started_pids+=("$!")
exec 3>"$TMPDIR/service-commands"
require "the played service owns its name" wait_until 10 grep -qx ready "$served"

# notified SUMMARY: the lines of the notifications with that summary
notified() { awk -F'\t' -v s="$1" '$1 == "notify" && $5 == s' "$served"; }
notified_count() { notified "$1" | wc -l; }
# A message box: a window of the program besides the main window (which has the same name).
box() { program_windows | awk '!($2 == 558 && $3 == 287) && $2 > 200 && $3 > 80 {print $1}' | head -n1; }
no_box() { [[ -z $(box) ]]; }
box_shown() { ! no_box; }
# told SUMMARY FIELD VALUE: a notification with that summary has the value in that field
told() { [[ $(notified "$1" | cut -f"$2" | head -n1) == "$3" ]]; }
away_summary() { awk -F'\t' '$1 == "notify" && $5 ~ /^Away 1 min/' "$served"; }
away_offered() { [[ -n $(away_summary) ]]; }
changed() { [[ $(md5sum <"$1") != "$2" ]]; }  # changed FILE CHECKSUM_BEFORE

app=$TMPDIR/app
data=$app/Horalog.xml
install_app "$app"
write_data "$app" 5 false
sed -i 's/<Horalog /<Horalog ReturnFromIdleMinutes="1" /' "$data"
start_app "$app"
require "the main window shows without a tray" wait_until 20 main_window_shown
check "the first start tells of the missing tray in a message" wait_until 10 box_shown
screenshot no-tray-message
# The box waits for no answer (a key would go to the main window, whose Enter measures).
check "... not in a notification" test "$(notified_count "No tray icon")" -eq 0

check "horalog --toggle starts measuring" timeout 10 "$app/horalog" --toggle
check "... telling so in a notification from Horalog" \
  wait_until 5 told "Task started" 4 Horalog
started_id=$(notified "Task started" | cut -f2 | head -n1)

require "no input for 5 s and then a minute" sleep 68
xdotool mousemove 300 300
require "the input after the pause brings the offer" wait_until 5 away_offered
IFS=$'\t' read -r _ away_id away_replaces _ _ away_actions <<<"$(away_summary | head -n1)"
check "... as a new notification with Count as work" \
  test "$away_replaces" = 0 -a "$away_actions" = "default|Count as work|count|Count as work"
saved_before=$(md5sum <"$data")
echo "invoke $away_id count" >&3
check "choosing Count as work saves" wait_until 5 changed "$data" "$saved_before"

sleep 1.2
check "horalog --toggle stops" timeout 10 "$app/horalog" --toggle
check "... in place of the notification that told of the start" \
  wait_until 5 told "Task stopped" 3 "$started_id"
sleep 0.5
read -r time work <<<"$(counts_of "$data" Report | head -n1)"
echo "interval: $time s, work $work s"
check "the interval holds the pause ($time s)" test "${time:-0}" -ge 65
check "... booked as work (work $work s)" test "${work:-0}" -eq "${time:-1}"
check "SIGTERM ends the program with 0" end_app "$APP_PID" TERM
check "... taking down the offer, which nothing would act on" \
  test "$(awk -F'\t' '$1 == "close" {print $2}' "$served")" = "$away_id"

start_app "$app"
require "the next start shows the main window" wait_until 20 main_window_shown
check "... and tells of the missing tray in a notification" \
  wait_until 10 told "No tray icon" 4 Horalog
check "... once" test "$(notified_count "No tray icon")" -eq 1
check "... not in a message" no_box
check "SIGTERM ends it with 0" end_app "$APP_PID" TERM
echo "Notify calls: $(grep -c '^notify' "$served")"
finish
