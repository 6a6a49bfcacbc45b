#!/usr/bin/env bash
# A process of the same user floods the running program's single-instance socket with 1,100
# idle connections while the program may open only 1,024 files: the program closes them,
# keeps few descriptors, saves on, answers "horalog --toggle" once they are gone, and ends
# on SIGTERM with its final save.
source "$(dirname "$0")/lib.sh"

app=$TMPDIR/app
data=$app/Horalog.xml
socket=$XDG_RUNTIME_DIR/horalog-$(id -u).socket
install_app "$app"
write_data "$app" 3600 false
intervals() { counts_of "$data" Report | wc -l; }
descriptors() { ls "/proc/$APP_PID/fd" | wc -l; }

prlimit --nofile=1024 -- "$app/horalog" >>"$LOG" 2>&1 &
APP_PID=$!
started_pids+=("$APP_PID")
require "the tray icon is embedded" wait_until 20 tray_icon_embedded
sleep 2.5  # the start-up is done
require "horalog --toggle starts measuring" eval 'timeout 10 "$app/horalog" --toggle && wait_until 5 tray_is measuring'
before=$(descriptors)

coproc holder { exec python3 "$(dirname "$0")/hold-connections.py" "$socket" 1100; }
started_pids+=("$holder_PID")
read -r -t 90 said <&"${holder[0]}"
check "the holder connected 1100 times (${said:-nothing})" test "${said:-}" = "held 1100"
check "the program keeps few descriptors ($(descriptors), $before before)" test "$(descriptors)" -lt $((before + 40))
check "it still listens" test -S "$socket"
echo "descriptors: $before before the flood, $(descriptors) after it"

sleep 1.2  # a press within a second of the previous one does nothing
xdotool key super+t
check "Super+T stops the measurement" wait_until 5 tray_is stopped
check "... and it is saved" wait_until 5 eval 'test "$(intervals)" -eq 1'
sleep 1.2
xdotool key super+t
check "Super+T measures again" wait_until 5 tray_is measuring
sleep 4  # the idle clients' time is up
check "the idle clients are closed ($(descriptors) descriptors)" test "$(descriptors)" -le $((before + 2))

echo >&"${holder[1]}"
read -r -t 30 said <&"${holder[0]}"
check "the holder let its connections go" test "${said:-}" = closed
sleep 1.2
check "horalog --toggle stops the measurement" eval 'timeout 10 "$app/horalog" --toggle && wait_until 5 tray_is stopped'
check "... and it is saved" wait_until 5 eval 'test "$(intervals)" -eq 2'
sleep 1.2
check "horalog --toggle measures again" eval 'timeout 10 "$app/horalog" --toggle && wait_until 5 tray_is measuring'
sleep 3
check "SIGTERM ends the program with 0" end_app "$APP_PID" TERM
check "the final save holds all three intervals" test "$(intervals)" -eq 3
read -r time work <<<"$(counts_of "$data" Report | tail -n1)"
check "the last one holds its seconds ($time s)" test "${time:-0}" -ge 2
finish
