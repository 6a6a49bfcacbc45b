#!/usr/bin/env bash
# Installed where the user cannot write (as by the install target in /usr/bin), the program
# reads and keeps its data file and archive folder in the user's data folder instead, and
# measures and saves there as usual. A data file found beside such a program is copied
# there first, with the archive, and the start says so in a message, once; the originals
# stay as they were. Root may write anywhere, so the program runs as nobody.
source "$(dirname "$0")/lib.sh"

root=$(mktemp -d /tmp/horalog-read-only.XXXXXX)
trap 'stop_started; chmod -R u+w "$root"; rm -rf "$root"' EXIT
chmod 755 "$root"
run_as=()
((EUID == 0)) && run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups)

new_home() {  # new_home FOLDER: an empty home of the user's, with its XDG folders
  mkdir -p "$1/config" "$1/runtime"
  chmod 700 "$1/runtime"
}

start_as_user() {  # start_as_user PROGRAM_FOLDER HOME: the program as that user; APP_PID
  ((EUID == 0)) && chown -R 65534:65534 "$2"
  "${run_as[@]}" env HOME="$2" TMPDIR="$2" XDG_DATA_HOME="$2/data" XDG_CONFIG_HOME="$2/config" \
    XDG_RUNTIME_DIR="$2/runtime" "$1/horalog" >>"$LOG" 2>&1 &
  APP_PID=$!
  started_pids+=("$APP_PID")
}

# --- The data in the user's data folder already ---
bin=$root/bin home=$root/home
install_app "$bin"
chmod 555 "$bin"
data=$home/data/Horalog
new_home "$home"
mkdir -p "$data"
write_data "$data" 60 false

start_as_user "$bin" "$home"
require "the tray icon is embedded" wait_until 20 tray_icon_embedded
sleep 1.2  # a press within the first second after start-up is ignored
check "Super+T starts measuring" press_hotkey_until measuring
sleep 1.5
check "SIGTERM ends the program with 0" end_app "$APP_PID" TERM

check "the data file in the user's data folder holds the interval" test "$(counts_of "$data/Horalog.xml" Report | wc -l)" -eq 1
check "the archive folder is made beside it" test -d "$data/Archive"
check "nothing was written beside the executable" test "$(ls -A "$bin")" = horalog

# --- The data beside the program ---
moved=$root/moved home=$root/home2
install_app "$moved"
write_data "$moved" 60 false
mkdir "$moved/Archive"
printf '<?xml version="1.0" encoding="UTF-8"?>\n<Horalog ArchiveTasks="True"><TaskList/><EfficiencyList/></Horalog>\n' \
  >"$moved/Archive/HoralogArchive.xml"
cp -a "$moved" "$root/moved-before"
chmod 555 "$moved" "$moved/Archive"
data=$home/data/Horalog
new_home "$home"

notices() { grep -cF "Horalog cannot write in its program folder" "$LOG"; }
log_holds() { [[ $(<"$LOG") == *"$1"* ]]; }
notice_box() { xdotool search --onlyvisible --name '^Horalog$' 2>/dev/null | head -n1; }
notice_box_shown() { [[ -n $(notice_box) ]]; }

start_as_user "$moved" "$home"
require "a message tells of the copy" wait_until 20 notice_box_shown
screenshot moved-notice
check "... naming the file, where it went from where and why" log_holds "Horalog cannot write in its program \
folder (Permission denied):
$moved

From now on it keeps its data in your data folder:
$data

It copied its data file Horalog.xml there, with the archive."
check "the data file is copied unchanged" cmp -s "$data/Horalog.xml" "$root/moved-before/Horalog.xml"
check "... with the archive" cmp -s "$data/Archive/HoralogArchive.xml" "$root/moved-before/Archive/HoralogArchive.xml"
xdotool windowfocus --sync "$(notice_box)" key Return
check "Return closes the message" wait_until 5 eval '! notice_box_shown'
require "the tray icon is embedded" wait_until 20 tray_icon_embedded
sleep 1.2
# Super+T measures the active task only when the list holds it: the copy was read.
check "Super+T measures the task from the program folder's file" press_hotkey_until measuring
sleep 1.5
check "SIGTERM ends the program with 0" end_app "$APP_PID" TERM
check "the copy in the user's data folder holds the interval" test "$(counts_of "$data/Horalog.xml" Report | wc -l)" -eq 1
check "the program folder is unchanged" diff -r "$moved" "$root/moved-before"

start_as_user "$moved" "$home"
require "a second start embeds the tray icon" wait_until 20 tray_icon_embedded
sleep 1.5
check "... and tells nothing again" eval '! notice_box_shown && test "$(notices)" -eq 1'
screenshot second-start
check "... measuring in the copy" press_hotkey_until measuring
sleep 1.5
check "SIGTERM ends the program with 0" end_app "$APP_PID" TERM
check "the copy holds both intervals" test "$(counts_of "$data/Horalog.xml" Report | wc -l)" -eq 2
finish
