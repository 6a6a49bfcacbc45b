#!/usr/bin/env bash
# Under a real X session manager (xsm, over XSMP): a checkpoint saves the data and the
# program goes on measuring; the end of the session (shutdown) ends it like Exit, with
# the interval booked and saved; and when the session manager dies, the program saves
# and ends instead of being cut off by libICE.
source "$(dirname "$0")/lib.sh"
command -v xsm >/dev/null || { echo "xsm missing (x11-session-utils): nothing to test with"; exit 77; }

app=$TMPDIR/app
install_app "$app"
data=$app/Horalog.xml
echo "$app/horalog" >"$HOME/.xsmstartup"  # the session's only program

program_pid() { app_pids | tail -n1; }
program_gone() { [[ -z $(program_pid) ]]; }

start_session() {  # start_session NAME: a fresh session with the program measuring Report
  export SM_SAVE_DIR=$TMPDIR/$1
  mkdir -p "$SM_SAVE_DIR"
  write_data "$app" 60 true
  xsm >>"$SHOTS/xsm.log" 2>&1 &
  XSM_PID=$!
  started_pids+=("$XSM_PID")
  require "$1: the session starts the program" wait_until 20 main_window_shown
  started_pids+=("$(program_pid)")
  sleep 1.2  # a press within the first second after start-up is ignored
  xdotool key super+t
  require "$1: Super+T starts measuring" wait_until 5 tray_is measuring
}

# xsm's buttons are its window's four subwindows: Client List, Session Log, Checkpoint,
# Shutdown. Prints the centre of the given one (1 to 4).
xsm_button() {
  xwininfo -id "$(xdotool search --name '^xsm: ')" -tree |
    awk '$1 ~ /^0x/ && $(NF-1) ~ /^74x17/ {n++; split($(NF-1), s, /[x+]/); split($NF, a, /\+/)
         if (n == '"$1"') print int(a[2] + s[1] / 2), int(a[3] + s[2] / 2)}'
}
# xsm asks for the session's name; Return in the field confirms.
name_session() {
  local dialog
  wait_until 5 xdotool search --name "^$1\$" >/dev/null || return 1
  dialog=$(xdotool search --name "^$1\$")
  read -r x y < <(xwininfo -id "$dialog" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}')
  xdotool mousemove $((x + 150)) $((y + 14)) sleep 0.2 type "$2"
  xdotool key Return
}

start_session checkpoint
sleep 2
read -r bx by < <(xsm_button 3)
xdotool mousemove "$bx" "$by" click 1
name_session Checkpoint first
check "a checkpoint saves the running interval" wait_until 10 grep -q '<Count ' "$data"
check "... and the program goes on measuring" tray_is measuring
sleep 1.5

# Shutdown, with a checkpoint: xsm pops a menu under its button; the first entry.
read -r bx by < <(xsm_button 4)
xdotool mousemove "$bx" "$by" mousedown 1 mousemove "$bx" $((by + 20)) sleep 0.3 mouseup 1
name_session Shutdown second
check "the end of the session ends the program" wait_until 15 program_gone
screenshot session-ended
mapfile -t counts < <(counts_of "$data" Report)
check "one closed interval is stored" test "${#counts[@]}" -eq 1
read -r time work <<<"${counts[0]:-0 0}"
check "it holds the measured time ($time s, work $work s)" test "$time" -ge 1 -a "$work" -eq "$time"
check "the task's total holds it" test "$(task_work_time "$data" Report)" -eq $((3600 + work))
wait_until 10 ended "$XSM_PID"

start_session crash
sleep 2
kill -KILL "$XSM_PID"
wait "$XSM_PID" 2>/dev/null
check "the loss of the session manager ends the program" wait_until 10 program_gone
mapfile -t counts < <(counts_of "$data" Report)
read -r time work <<<"${counts[0]:-0 0}"
check "... with the interval stored (${#counts[@]} stored, ${time:-?} s, work ${work:-?} s)" test "${#counts[@]}" -eq 1 -a "$time" -ge 1 -a "$work" -eq "$time"
finish
