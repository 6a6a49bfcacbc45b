#!/usr/bin/env bash
# Installed where the user cannot write (as by the install target in /usr/bin), the program
# reads and keeps its data file and archive folder in the user's data folder instead, and
# measures and saves there as usual. Root may write anywhere, so the program runs as nobody.
source "$(dirname "$0")/lib.sh"

root=$(mktemp -d /tmp/horalog-read-only.XXXXXX)
trap 'stop_started; rm -rf "$root"' EXIT
chmod 755 "$root"
bin=$root/bin home=$root/home
install_app "$bin"
chmod 555 "$bin"
data=$home/data/Horalog
mkdir -p "$data" "$home/config" "$home/runtime"
write_data "$data" 60 false
chmod 700 "$home/runtime"
run_as=()
if ((EUID == 0)); then
  chown -R 65534:65534 "$home"
  run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

"${run_as[@]}" env HOME="$home" TMPDIR="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
  XDG_RUNTIME_DIR="$home/runtime" "$bin/horalog" >>"$LOG" 2>&1 &
APP_PID=$!
started_pids+=("$APP_PID")
require "the tray icon is embedded" wait_until 20 tray_icon_embedded
sleep 1.2  # a press within the first second after start-up is ignored
check "Super+T starts measuring" press_hotkey_until measuring
sleep 1.5
check "SIGTERM ends the program with 0" end_app "$APP_PID" TERM

check "the data file in the user's data folder holds the interval" test "$(counts_of "$data/Horalog.xml" Report | wc -l)" -eq 1
check "the archive folder is made beside it" test -d "$data/Archive"
check "nothing was written beside the executable" test "$(ls -A "$bin")" = horalog
finish
