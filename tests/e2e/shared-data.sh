#!/usr/bin/env bash
# One copy per data file, also for starts that the runtime folder's socket does not bring
# together (another XDG_RUNTIME_DIR or none: su, cron, env -i, a shortcut daemon): such a
# start hands its request to the copy that holds the data file's lock, or, when it cannot
# reach it, says which process holds the data and ends without touching it. Nothing
# measured is lost, and the lock file of a killed copy does not block the next start.
source "$(dirname "$0")/lib.sh"

uid=$(id -u)
app=$TMPDIR/app
install_app "$app"
write_data "$app" 3600 false
chmod 640 "$app/Horalog.xml"
data=$app/Horalog.xml
lock_file=$app/Horalog.xml.lock
mkdir -m 700 "$TMPDIR/run-a" "$TMPDIR/run-b" "$TMPDIR/tmp-c"

start_in() {  # start_in RUNTIME_FOLDER|none STDERR_FILE ARGUMENT...: its process id in APP_PID
  local runtime=$1 errors=$2
  shift 2
  if [[ $runtime == none ]]; then
    env -u XDG_RUNTIME_DIR TMPDIR="$TMPDIR/tmp-c" "$app/horalog" "$@" >>"$LOG" 2>"$errors" &
  else
    XDG_RUNTIME_DIR=$runtime "$app/horalog" "$@" >>"$LOG" 2>"$errors" &
  fi
  APP_PID=$!
  started_pids+=("$APP_PID")
}

# The program's icons in the tray host's panel.
tray_icons() {
  local panel
  panel=$(xwininfo -root -tree 2>/dev/null | awk '/\("panel" "trayer"\)/ {print $1; exit}')
  xwininfo -id "$panel" -tree 2>/dev/null | grep -cF '("horalog" "horalog")'
}

start_in "$TMPDIR/run-a" "$SHOTS/first.stderr"
first=$APP_PID
require "the tray icon is embedded" wait_until 20 tray_icon_embedded
sleep 2.5  # the start-up is done
check "the first copy names itself in the data folder's lock file" grep -qx "pid=$first" "$lock_file"
check "... with its host" grep -qxF "host=$(hostname)" "$lock_file"
check "... and its socket" grep -qxF "contact=$TMPDIR/run-a/horalog-$uid.socket" "$lock_file"
check "the lock file has the data file's permissions" test "$(stat -c %a "$lock_file")" = 640

start_in "$TMPDIR/run-b" "$SHOTS/toggle.stderr" --toggle
check "--toggle with another XDG_RUNTIME_DIR ends with 0" app_ends "$APP_PID"
check "... and the first copy measures" wait_until 5 tray_is measuring
check "... with one icon in the tray" test "$(tray_icons)" -eq 1
check "... leaving nothing in the other runtime folder" test -z "$(ls -A "$TMPDIR/run-b")"
start_in none "$SHOTS/show.stderr" --show
check "--show without XDG_RUNTIME_DIR ends with 0" app_ends "$APP_PID"
check "... and the first copy shows its main window" wait_until 5 main_window_shown
check "only one copy runs" test "$(copies_running)" -eq 1
screenshot handed-over

# The first copy cannot be reached any more: its socket is gone.
rm "$TMPDIR/run-a/horalog-$uid.socket"
sleep 1.5  # at least one save of the running measurement
cp "$data" "$TMPDIR/data-before"
errors=$SHOTS/refused.stderr
start_in "$TMPDIR/run-b" "$errors"
refused=$APP_PID
expected="Horalog cannot start: the data file $data is used by Horalog, process $first on host $(hostname)."
check "a start that cannot reach the holder says who holds the data" wait_until 10 grep -qxF "$expected" "$errors"
message_box() { program_windows | awk '$2 > 100 && !($2 == 558 && $3 == 287) && !($5 < 200 && $4 + $2 > 900) {print $1; exit}'; }
message_shown() { [[ -n $(message_box) ]]; }
require "the message appears" wait_until 20 message_shown
screenshot data-held
check "... starting no second tray icon" test "$(tray_icons)" -eq 1
xdotool windowfocus --sync "$(message_box)" key Return
check "closing the message ends the start" wait_until 10 ended "$refused"
wait "$refused"
check "... with a status other than 0" test $? -ne 0
check "... leaving the data file as the first copy saved it" cmp -s "$data" "$TMPDIR/data-before"
check "the first copy measures on" eval 'running "$first" && tray_is measuring'

sleep 1.2
check "the hot key stops the measurement" press_hotkey_until stopped
check "SIGTERM ends the first copy with 0" end_app "$first" TERM
check "the interval is stored once" test "$(counts_of "$data" Report | wc -l)" -eq 1
check "the lock file stays, emptied" test -f "$lock_file" -a ! -s "$lock_file"

# A copy killed while it measures leaves its lock file; the next start takes it over.
start_in "$TMPDIR/run-a" "$SHOTS/killed.stderr" --toggle
killed=$APP_PID
require "a new copy measures" wait_until 20 tray_is measuring
sleep 1.5
kill -KILL "$killed"
wait "$killed" 2>/dev/null
check "the killed copy's lock file stays with its text" grep -qx "pid=$killed" "$lock_file"
start_in none "$SHOTS/after-kill.stderr"
next=$APP_PID
check "a start without XDG_RUNTIME_DIR after the kill runs" wait_until 20 tray_icon_embedded
check "... and holds the lock" wait_until 5 grep -qx "pid=$next" "$lock_file"
check "SIGTERM ends it with 0" end_app "$next" TERM
check "both intervals are stored" test "$(counts_of "$data" Report | wc -l)" -eq 2

# A copy on another computer with the same network home: the probe holds the lock under
# another host name (a UTS namespace of its own). It is named, never asked.
if [[ -x ${PLATFORM_PROBE:-} ]] && unshare -u true 2>/dev/null; then
  coproc remote { exec unshare -u sh -c 'hostname far-desk && exec "$0" hold-data-lock "$1" "$2"' \
    "$PLATFORM_PROBE" "$app" "$TMPDIR/run-a/horalog-$uid.socket"; }
  started_pids+=("$remote_PID")
  read -r -t 10 said remote_pid <&"${remote[0]}"
  require "the probe holds the lock as far-desk" test "${said:-}" = locked
  cp "$data" "$TMPDIR/data-before"
  errors=$SHOTS/remote.stderr
  start_in "$TMPDIR/run-a" "$errors" --toggle
  refused=$APP_PID
  expected="Horalog cannot start: the data file $data is used by Horalog, process $remote_pid on host far-desk."
  check "a start names the copy on the other computer" wait_until 10 grep -qxF "$expected" "$errors"
  require "... in a message" wait_until 20 message_shown
  check "... and starts no tray icon" test "$(tray_icons)" -eq 0
  xdotool windowfocus --sync "$(message_box)" key Return
  check "closing the message ends the start" wait_until 10 ended "$refused"
  wait "$refused"
  check "... with a status other than 0" test $? -ne 0
  check "... and the data file untouched" cmp -s "$data" "$TMPDIR/data-before"
  kill "$remote_PID"
else
  echo "no probe or no unshare -u (needs root): a holder on another host is not checked"
fi
finish
