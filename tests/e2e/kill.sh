#!/usr/bin/env bash
# The real program killed with SIGKILL (no save on the way out).
#   kill.sh rounds    50 kills at random moments while it measures and right after the hot
#                     key stopped it: every stopped and every running interval is in the
#                     data file after each kill.
#   kill.sh journal   a measurement of more than a minute, killed: the next start books it
#                     up to at most a minute before the kill.
source "$(dirname "$0")/lib.sh"

app=$TMPDIR/app
data=$app/Horalog.xml
install_app "$app"
write_data "$app" 3600 true  # no idle pause; the window shown tells that the start-up is done

intervals() { grep -c '<Count ' "$data"; }
sleep_ms() { sleep "$(printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)))"; }

# Starts the program and the measurement.
start_measuring() {  # start_measuring WHAT
  start_app "$app"
  require "$1: the program is up" wait_until 20 main_window_shown
  sleep 1.05  # a press within the first second after the start-up does nothing
  xdotool key super+t
  require "$1: Super+T starts measuring" wait_until 5 tray_is measuring
}

kill_app() {
  kill -KILL "$APP_PID"
  wait "$APP_PID" 2>/dev/null
}

case ${1:-rounds} in
rounds)
  for round in $(seq 1 50); do
    start_measuring "round $round"
    if ((RANDOM % 2)); then
      sleep_ms $((RANDOM % 1000))
    else
      sleep_ms $((1050 + RANDOM % 500))  # the stop, too, waits for the guard
      xdotool key super+t
      require "round $round: Super+T stops" wait_until 5 tray_is stopped
      sleep_ms $((RANDOM % 200))
    fi
    kill_app
    check "round $round: every interval so far is in the data file" test "$(intervals)" -eq "$round"
  done
  check "no journal was needed" test ! -e "$data.journal"
  expected=50
  ;;
journal)
  start_measuring "the long measurement"
  began=$EPOCHSECONDS
  sleep 75
  kill_app
  measured=$((EPOCHSECONDS - began))
  check "the killed program left its journal" test -e "$data.journal"
  expected=1
  ;;
esac

start_app "$app"
require "the next start is up" wait_until 20 main_window_shown
check "the next start dropped the journal" test ! -e "$data.journal"
check "SIGTERM ends the program with 0" end_app "$APP_PID" TERM
check "no interval was lost or doubled" test "$(intervals)" -eq "$expected"
if [[ ${1:-rounds} == journal ]]; then
  read -r time work <<<"$(counts_of "$data" Report | tail -n1)"
  check "the long interval holds all but the last minute ($time s of $measured s)" \
    test "$time" -ge $((measured - 61)) -a "$time" -le $((measured + 1))
fi
check "the task's total is the stored time plus every interval's work" \
  test "$(task_work_time "$data" Report)" -eq $((3600 + $(counts_of "$data" Report | awk '{s += $2} END {print s + 0}')))
finish
