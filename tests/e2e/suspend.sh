#!/usr/bin/env bash
# The computer going to sleep (logind's PrepareForSleep on the system bus) stops the
# measurement and books it; waking up does not start it again. A private message bus
# stands in for the system bus, and the platform tests' probe plays logind.
source "$(dirname "$0")/lib.sh"
if [[ ! -x ${PLATFORM_PROBE:-} ]]; then
  echo "PLATFORM_PROBE missing: nothing can play logind"
  exit 77
fi

bus_address=unix:path=$TMPDIR/system_bus
dbus-daemon --session --nofork --nopidfile --address="$bus_address" --print-address >"$SHOTS/bus.txt" 2>"$SHOTS/bus.log" &
started_pids+=("$!")
require "the stand-in system bus runs" wait_until 10 test -s "$SHOTS/bus.txt"
export DBUS_SYSTEM_BUS_ADDRESS=$bus_address

app=$TMPDIR/app
install_app "$app"
write_data "$app" 60 true
start_app "$app"
require "the main window appears" wait_until 20 main_window_shown
sleep 1.2  # a press within the first second after start-up is ignored

pressed_at=$SECONDS
xdotool key super+t
require "Super+T starts measuring" wait_until 5 tray_is measuring
sleep 2
check "logind's notice is sent" test "$("$PLATFORM_PROBE" emit-sleep true)" = sent
suspended_at=$SECONDS
check "going to sleep stops the measurement" wait_until 5 tray_is stopped
check "waking up is told" test "$("$PLATFORM_PROBE" emit-sleep false)" = sent
sleep 6  # an interval closed only at the exit would be that much longer
check "waking up starts nothing" tray_is stopped

check "SIGTERM ends the program with 0" end_app "$APP_PID" TERM
data=$app/Horalog.xml
mapfile -t counts < <(counts_of "$data" Report)
check "one interval is stored" test "${#counts[@]}" -eq 1
read -r time work <<<"${counts[0]:-0 0}"
check "it ends at the suspend, not at the exit ($time s, suspended after about $((suspended_at - pressed_at)) s)" \
  test "$time" -ge 1 -a "$time" -le $((suspended_at - pressed_at + 3)) -a "$work" -eq "$time"
check "the task's total holds it" test "$(task_work_time "$data" Report)" -eq $((3600 + work))
finish
