#!/usr/bin/env bash
# The program in a GNOME Wayland session: mutter runs headless with a virtual monitor on a
# private session bus, the program's windows go through mutter's XWayland, and its idle
# time comes from GNOME's idle monitor, whose ResetIdletime (allowed by
# MUTTER_DEBUG_RESET_IDLETIME) plays the user's input. GNOME has no tray, so the main
# window shows at start. Skipped (77) without mutter or XWayland.
for tool in mutter Xwayland dbus-run-session gdbus xdotool xwininfo; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is missing (scripts/setup installs it)"
    exit 77
  fi
done
if [[ -z ${HORALOG_GNOME_SESSION_BUS:-} ]]; then  # first a session bus of its own
  exec env HORALOG_GNOME_SESSION_BUS=1 DBUS_SYSTEM_BUS_ADDRESS=disabled: \
    dbus-run-session -- bash "$0" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/horalog-gnome.XXXXXX") || exit 1
export HOME=$work/home TMPDIR=$work/tmp XDG_RUNTIME_DIR=$work/runtime
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_STATE_HOME=$work/state
export XDG_CACHE_HOME=$work/cache
mkdir -p "$HOME" "$TMPDIR" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" \
  "$XDG_STATE_HOME" "$XDG_CACHE_HOME" && chmod 700 "$XDG_RUNTIME_DIR" || exit 1
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY

source "$(dirname "$0")/lib.sh"
cleanup() {  # mutter, ended gently, takes down its XWayland and the display's lock files
  kill -TERM "${MUTTER_PID:-}" 2>/dev/null && wait_until 10 ended "$MUTTER_PID"
  stop_started
  cp "$work/tmp/app/Horalog.xml" "$SHOTS/" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
screenshot() { :; }  # XWayland's root window here is not what the monitor shows

MUTTER_LOG=$SHOTS/mutter.log
MUTTER_DEBUG_RESET_IDLETIME=1 mutter --headless --wayland --virtual-monitor 1280x800 \
  >"$MUTTER_LOG" 2>&1 &
MUTTER_PID=$!
started_pids+=("$MUTTER_PID")

idle_monitor() {  # idle_monitor METHOD: a call to GNOME's idle monitor
  gdbus call --session --dest org.gnome.Mutter.IdleMonitor \
    --object-path /org/gnome/Mutter/IdleMonitor/Core \
    --method "org.gnome.Mutter.IdleMonitor.$1" >/dev/null 2>&1
}
x_display() { sed -nE 's/.*Using public X11 display (:[0-9]+).*/\1/p' "$MUTTER_LOG" | head -n1; }
session_ready() {
  [[ -S $XDG_RUNTIME_DIR/wayland-0 && -n $(x_display) ]] && idle_monitor GetIdletime &&
    compgen -G "$XDG_RUNTIME_DIR/.mutter-Xwaylandauth.*" >/dev/null
}
if ! wait_until 30 session_ready; then
  failed=$((failed + 1))
  echo "FAILED: mutter starts its Wayland session, XWayland's display and the idle monitor" >&2
  cat "$MUTTER_LOG" >&2
  finish
fi
export WAYLAND_DISPLAY=wayland-0 XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME
DISPLAY=$(x_display)
XAUTHORITY=$(compgen -G "$XDG_RUNTIME_DIR/.mutter-Xwaylandauth.*" | head -n1)
export DISPLAY XAUTHORITY
echo "mutter: Wayland display $WAYLAND_DISPLAY, XWayland on $DISPLAY"

app=$TMPDIR/app
data=$app/Horalog.xml
install_app "$app"
write_data "$app" 5 false
idle_monitor ResetIdletime
start_app "$app"
require "the main window shows on mutter's XWayland display" wait_until 40 main_window_shown
echo "main window: $(main_window)"
sleep 2  # the start-up is done and the message about the missing tray is up

# The running interval is in the file from its start; stopped, its work is on the task.
count_lines() { counts_of "$data" Report | wc -l; }
booked() {  # booked: the task's total holds the work of all its stored intervals
  local sum
  sum=$(counts_of "$data" Report | awk '{s += $2} END {print s + 0}')
  [[ $(task_work_time "$data" Report) -eq $((3600 + sum)) && $sum -gt 0 ]]
}
idle_monitor ResetIdletime
started=$SECONDS
check "horalog --toggle ends at once with 0" timeout 10 "$app/horalog" --toggle
check "... and the running copy measures, saved at once" wait_until 15 eval 'test "$(count_lines)" -eq 1'
for _ in 1 2 3 4 5 6; do  # 3 s of work
  sleep 0.5
  idle_monitor ResetIdletime
done
check "horalog --toggle again stops" timeout 10 "$app/horalog" --toggle
stopped=$SECONDS
check "... with the interval's work booked in the file" wait_until 5 booked
read -r time worked <<<"$(counts_of "$data" Report | head -n1)"
first_work=${worked:-0}
echo "first interval: $time s, work $worked s"
# At least the 3 s of work, at most the time between the two commands (longer on a busy machine).
check "the interval is the seconds between the commands, all of it work" \
  test "${time:-0}" -ge 2 -a "${time:-0}" -le $((stopped - started + 1)) -a "$first_work" -eq "${time:-0}"

# No input for longer than MaxIdleSeconds pauses; GNOME's reset of the idle time resumes.
sleep 1.5  # the program takes a second request within a second for a repeated key
idle_monitor ResetIdletime
check "horalog --toggle measures again" timeout 10 "$app/horalog" --toggle
check "... saved at once" wait_until 5 eval 'test "$(count_lines)" -eq 2'
sleep 9
check "the idle monitor takes ResetIdletime" idle_monitor ResetIdletime
sleep 4
check "SIGTERM ends the program with 0" end_app "$APP_PID" TERM
check "the file holds both intervals" test "$(count_lines)" -eq 2
check "... and their work on the task" booked
read -r time worked <<<"$(counts_of "$data" Report | sed -n 2p)"
pause=$((${time:-0} - ${worked:-0}))
echo "second interval: $time s, work $worked s, pause $pause s"
# About 5 s of work up to the idle limit, a pause of about 4 s, then 4 s after the input.
check "the idle time was left out as a pause" test "$pause" -ge 2 -a "$pause" -le 7
check "the work after ResetIdletime was booked" test "${worked:-0}" -ge 7
finish
