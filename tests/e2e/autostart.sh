#!/usr/bin/env bash
# Every start writes the autostart entry with the full path of the executable started
# last, also after the user deleted the entry, and the entry starts that executable. The
# interrupt and hang-up signals end the program like Exit, with the data saved.
source "$(dirname "$0")/lib.sh"

entry=$XDG_CONFIG_HOME/autostart/horalog.desktop
exec_path() {  # the executable that the entry's Exec line starts, quotes and escapes undone
  local value
  value=$(sed -n 's/^Exec=//p' "$entry")
  value=${value//\\\\/\\}  # the desktop entry's own escaping of backslashes
  eval "printf '%s' $value"  # the command line's quoting, as a launcher splits it
}

first="$TMPDIR/my apps/Horalog 1"
second=$TMPDIR/second
install_app "$first"
install_app "$second"
write_data "$first" 60 false
write_data "$second" 60 false

start_app "$first"
check "the first start writes the entry" wait_until 20 test -s "$entry"
check "it is an application entry" grep -qx 'Type=Application' "$entry"
check "it starts the first executable, blanks and all" test "$(exec_path)" = "$first/horalog"
check "SIGINT ends the program like Exit" end_app "$APP_PID" INT
check "... saving the data file" grep -q "<Efficiency " "$first/Horalog.xml"

rm -f "$entry"
start_app "$second"
check "the next start writes the entry again" wait_until 20 test -s "$entry"
check "it now starts the executable started last" test "$(exec_path)" = "$second/horalog"
check "SIGHUP ends the program like Exit" end_app "$APP_PID" HUP
check "... saving the data file" grep -q "<Efficiency " "$second/Horalog.xml"
finish
