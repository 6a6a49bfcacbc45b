#!/usr/bin/env bash
# The running program with no file descriptor left: it may open 32 files, and idle
# connections to its single-instance socket take what it has free. Measuring and saving
# then fail, and the balloon that says so shows without hanging the program; once the
# clients' time is up it listens again, "horalog --toggle" works and saves, and SIGTERM
# ends it with its final save.
source "$(dirname "$0")/lib.sh"

app=$TMPDIR/app
data=$app/Horalog.xml
socket=$XDG_RUNTIME_DIR/horalog-$(id -u).socket
install_app "$app"
write_data "$app" 3600 false
cp "$data" "$TMPDIR/original.xml"
intervals() { counts_of "$data" Report | wc -l; }
limit=32

prlimit --nofile=$limit -- "$app/horalog" >>"$LOG" 2>&1 &
APP_PID=$!
started_pids+=("$APP_PID")
require "the tray icon is embedded" wait_until 20 tray_icon_embedded
sleep 2.5  # the start-up is done
require "it has descriptors to spare ($(ls "/proc/$APP_PID/fd" | wc -l) of $limit)" \
  test "$(ls "/proc/$APP_PID/fd" | wc -l)" -lt $((limit - 3))

# Qt's drawing threads end after 30 s idle: past that, a drawing that needs one must not
# have to make it while no descriptor is left.
sleep 31

# For 8 seconds the holder connects again whenever the program has a descriptor free.
coproc holder { exec python3 "$(dirname "$0")/hold-connections.py" "$socket" 100000 8; }
started_pids+=("$holder_PID")
used_up() { (($(ls "/proc/$APP_PID/fd" | wc -l) >= limit - 1)); }
check "the clients take every free descriptor" wait_until 5 used_up
xdotool key super+t
check "Super+T starts measuring, shown in the tray" wait_until 5 tray_is measuring
check "a balloon shows" wait_until 5 balloon_shown
screenshot balloon-without-descriptors
check "the data file is unchanged: the save failed" cmp -s "$data" "$TMPDIR/original.xml"

read -r -t 30 said <&"${holder[0]}"
check "the holder stopped connecting (${said:-nothing})" test "${said#held }" -gt 0
sleep 5  # the idle clients' time is up
check "it listens again" test -S "$socket"
check "horalog --toggle stops the measurement" eval 'timeout 10 "$app/horalog" --toggle && wait_until 5 tray_is stopped'
check "... and it is saved" wait_until 5 eval 'test "$(intervals)" -eq 1'
sleep 1.2
check "horalog --toggle measures again" eval 'timeout 10 "$app/horalog" --toggle && wait_until 5 tray_is measuring'
sleep 2
check "SIGTERM ends the program with 0" end_app "$APP_PID" TERM
check "the final save holds both intervals" test "$(intervals)" -eq 2
echo >&"${holder[1]}"
finish
