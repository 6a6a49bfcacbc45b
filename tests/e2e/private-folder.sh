#!/usr/bin/env bash
# Without XDG_RUNTIME_DIR the lock and the socket go to a folder of the user's own in the
# temporary folder, which the first start makes private; a second start finds the first
# copy there. When someone else has put a folder of theirs in that place, a start does not
# end quietly as if another copy ran: it names the problem on stderr and in a message,
# starts nothing, and ends with a non-zero status once the message is closed.
source "$(dirname "$0")/lib.sh"

uid=$(id -u)
app=$TMPDIR/app
install_app "$app"
write_data "$app" 60 false
entry=$XDG_CONFIG_HOME/autostart/horalog.desktop

start_without_runtime() {  # start_without_runtime TEMP_FOLDER STDERR_FILE: its process id in APP_PID
  env -u XDG_RUNTIME_DIR TMPDIR="$1" "$app/horalog" >>"$LOG" 2>"$2" &
  APP_PID=$!
  started_pids+=("$APP_PID")
}

# Nothing in the way: the folder is made for us, with mode 700, and holds the socket.
own=$TMPDIR/own
mkdir -p "$own"
start_without_runtime "$own" "$SHOTS/first.stderr"
first=$APP_PID
require "the tray icon is embedded" wait_until 20 tray_icon_embedded
check "the private folder is made with mode 700" test "$(stat -c %a "$own/horalog-$uid")" = 700
check "... and holds the socket" test -S "$own/horalog-$uid/horalog-$uid.socket"
start_without_runtime "$own" "$SHOTS/second.stderr"
check "a second start ends at once" wait_until 10 ended "$APP_PID"
wait "$APP_PID"
check "... with 0" test $? -eq 0
check "... and the first copy shows its main window" wait_until 5 main_window_shown
check "SIGTERM ends the first copy with 0" end_app "$first" TERM

# Someone else's folder, open to all, where ours would be.
planted_in=$TMPDIR/planted
planted=$planted_in/horalog-$uid
mkdir -p "$planted" && chmod 777 "$planted"
reason="open to others: mode 0777"
if ((EUID == 0)); then
  chown 65534:65534 "$planted"
  reason="owned by another user"
fi
rm -f "$entry"
errors=$SHOTS/planted.stderr
start_without_runtime "$planted_in" "$errors"
expected="Horalog cannot start: the folder $planted is not private ($reason)."
check "the start names the problem on stderr" wait_until 10 grep -qxF "$expected" "$errors"

# The message: a window of the program that is neither the main window nor the icon.
message_box() { program_windows | awk '$2 > 100 && !($2 == 558 && $3 == 287) {print $1; exit}'; }
message_shown() { [[ -n $(message_box) ]]; }
require "the message appears" wait_until 20 message_shown
screenshot not-private
check "the program is not started: no tray icon" eval '! tray_icon_embedded'
xdotool windowfocus --sync "$(message_box)" key Return
check "closing the message ends the start" wait_until 10 ended "$APP_PID"
wait "$APP_PID"
check "... with a status other than 0" test $? -ne 0
check "no autostart entry is written" test ! -e "$entry"
check "nothing is put in the planted folder" test -z "$(ls -A "$planted")"
finish
