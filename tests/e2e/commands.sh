#!/usr/bin/env bash
# The commands for scripts and status bars against the running program on a session bus of
# the test's own: start by name (starting the program when none runs), stop, toggle, status
# in plain text and as Waybar's JSON, list --json, a refused start with the reason on
# stderr, usage errors, and status --follow printing a line at every change and ending
# with the program.
if [[ -z ${HORALOG_COMMANDS_SESSION_BUS:-} ]]; then  # first a session bus of its own
  exec env HORALOG_COMMANDS_SESSION_BUS=1 dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"

app=$TMPDIR/app
install_app "$app"
write_data "$app" 3600 false
horalog() { timeout 30 "$app/horalog" "$@"; }
out=$SHOTS/out.txt err=$SHOTS/err.txt

status_is() {  # status_is STATUS COMMAND...: the command's exit status, its output in $out and $err
  local want=$1 status
  shift
  "$@" >"$out" 2>"$err"
  status=$?
  ((status == want)) || echo "exit status $status, not $want: $*" >&2
  ((status == want))
}
said() { grep -qF -- "$1" "$2"; }
json_holds() {  # json_holds PYTHON_EXPRESSION: true of j, the JSON in $out
  python3 -c "import json, sys; j = json.load(open(sys.argv[1])); sys.exit(0 if ($1) else 1)" "$out"
}

check "with no copy running, status ends with 1" status_is 1 horalog status
check "... saying why on stderr" said "no running Horalog" "$err"
check "... and stop and list too" eval 'status_is 1 horalog stop && status_is 1 horalog list --json'
check "status starts no copy" test "$(copies_running)" -eq 0
check "an unknown option is a usage error (2)" status_is 2 horalog status --jsn
check "... named on stderr" said "--jsn" "$err"
check "start without a task is a usage error" status_is 2 horalog start
check "an unknown field in a format is one" status_is 2 horalog status --format "{project}"

# Read through a pipe, as $(horalog start ...) does: the program it starts must not hold it.
check "with no copy running, start by name starts the program, its output read to the end" \
  timeout 20 bash -c 'set -o pipefail; "$0" start mail 2>&1 | cat' "$app/horalog"
APP_PID=$(app_pids | head -n 1)
started_pids+=("$APP_PID")
require "... which runs" test -n "$APP_PID"
check "... and measures the task" wait_until 20 tray_is measuring
check "status tells the task, its run and today's work" status_is 0 horalog status
check "... in one line" eval '[[ $(wc -l <"$out") -eq 1 ]] && grep -qE "^Mail [0-9]+:[0-9]{2} · [0-9]+:[0-9]{2} today$" "$out"'
check "status --json has Waybar's fields" status_is 0 horalog status --json
check "... measuring, with the task in text and tooltip" json_holds \
  'j["class"] == "measuring" and j["alt"] == "measuring" and j["text"].startswith("Mail ") and "Work" in j["tooltip"]'
check "status --format fills the fields" status_is 0 horalog status --format "{state}|{task}|{category}"
check "... as asked" grep -qx "measuring|Mail|Work" "$out"
check "list --json gives every task" status_is 0 horalog list --json
check "... Mail active and measured, Report not" json_holds \
  '[(t["name"], t["active"], t["measuring"]) for t in j] == [("Report", False, False), ("Mail", True, True)] and j[0]["total_seconds"] == 3600'

check "a start of an unknown task is refused with 1" status_is 1 horalog start "No such task"
check "... with the service's reason on stderr" said "No such task" "$err"
check "... and the measurement goes on" eval 'status_is 0 horalog status --json && json_holds "j[\"class\"] == \"measuring\""'

ticking=$SHOTS/ticking.txt
timeout 3.5 "$app/horalog" status --follow --interval 1 --format "{task}" >"$ticking" 2>>"$LOG"
check "--follow --interval 1 prints a line every second while measuring" test "$(grep -cx Mail "$ticking")" -ge 3

follow=$SHOTS/follow.txt
timeout 60 "$app/horalog" status --follow --json >"$follow" 2>>"$LOG" &
follower=$!
started_pids+=("$follower")
lines() { [[ $(wc -l <"$follow") -ge $1 ]]; }
check "status --follow prints a line at once" wait_until 10 lines 1
sleep 1.2
check "stop ends with 0" status_is 0 horalog stop
check "... and the program stops" wait_until 5 tray_is stopped
check "... and --follow prints the stop" wait_until 5 lines 2
check "... as stopped" eval 'sed -n 2p "$follow" | python3 -c "import json, sys; sys.exit(json.load(sys.stdin)[\"class\"] != \"stopped\")"'
check "stop again changes nothing and ends with 0" status_is 0 horalog stop
check "toggle starts the active task again" status_is 0 horalog toggle
check "... and --follow prints the start" wait_until 5 lines 3
check "... as measuring Mail" eval 'sed -n 3p "$follow" | python3 -c "import json, sys; j = json.load(sys.stdin); sys.exit(not (j[\"class\"] == \"measuring\" and j[\"text\"].startswith(\"Mail \")))"'
check "the program ends on SIGTERM" eval 'kill -TERM "$APP_PID" && wait_until 20 ended "$APP_PID"'
check "--follow ends with the program, with 0" eval 'wait_until 10 ended "$follower" && wait "$follower"'
check "Mail's two runs are booked" test "$(counts_of "$app/Horalog.xml" Mail | wc -l)" -eq 2

"$app/horalog" toggle >>"$LOG" 2>&1 &
APP_PID=$!
started_pids+=("$APP_PID")
check "with no copy running, toggle starts the program and measures" wait_until 20 tray_is measuring
check "... which ends on SIGTERM with 0" end_app "$APP_PID" TERM
check "... and books Mail's third run" test "$(counts_of "$app/Horalog.xml" Mail | wc -l)" -eq 3
finish
