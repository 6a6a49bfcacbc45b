#!/usr/bin/env bash
# The program in a Sway session: Sway runs headless (wlroots' headless backend, drawn with
# pixman) on a private session bus, the program's windows go through Sway's XWayland, and
# its idle time comes from the compositor's idle protocol (Sway 1.7 offers KDE's
# org_kde_kwin_idle, Sway 1.8+ ext-idle-notify-v1; no other source answers here). Key
# presses through Sway's virtual keyboard (wtype) play the user's input; swaylock locks the
# screen, which Sway 1.7 tells no client, so the idle time has to pause the measurement
# there too. There is no bar and so no tray: the main window shows at start. Sway ignores
# the X shape of XWayland windows: a picture of Sway's output (wayland/OutputShot.cpp) shows
# whether the window's see-through parts let the desktop through. Sway refuses to run as root: as root it runs as
# nobody, who lets root's clients onto its XWayland display. Skipped (77) without sway,
# Xwayland, wtype or swaylock.
for tool in sway swaymsg swaylock Xwayland wtype xhost dbus-run-session xdotool xwininfo; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is missing (scripts/setup installs it)"
    exit 77
  fi
done
if [[ -z ${HORALOG_SWAY_SESSION_BUS:-} ]]; then  # first a session bus of its own
  exec env HORALOG_SWAY_SESSION_BUS=1 DBUS_SYSTEM_BUS_ADDRESS=disabled: \
    dbus-run-session -- bash "$0" "$@"
fi

# The test's folder (the checks below read an interval's seconds into time and work).
scratch=$(mktemp -d "${TMPDIR:-/tmp}/horalog-sway.XXXXXX") || exit 1
export HOME=$scratch/home TMPDIR=$scratch/tmp XDG_RUNTIME_DIR=$scratch/runtime
export XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data XDG_STATE_HOME=$scratch/state
export XDG_CACHE_HOME=$scratch/cache
mkdir -p "$HOME" "$TMPDIR" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" \
  "$XDG_STATE_HOME" "$XDG_CACHE_HOME" && chmod 700 "$XDG_RUNTIME_DIR" || exit 1
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY SWAYSOCK

source "$(dirname "$0")/lib.sh"

# Sway's own folder, home and runtime folder, of the user it runs as.
sway_dir=$scratch/sway
mkdir -p "$sway_dir/runtime" && chmod 700 "$sway_dir/runtime" || exit 1
as_sway_user=()
if [[ $(id -u) -eq 0 ]]; then
  chmod 711 "$scratch" && chown -R nobody "$sway_dir" || exit 1
  as_sway_user=(runuser -u nobody --)
  if ! "${as_sway_user[@]}" test -w "$sway_dir"; then
    echo "SKIP: nobody cannot reach $sway_dir (a folder above it is closed)"
    rm -rf "$scratch"
    exit 77
  fi
fi
cat >"$sway_dir/config" <<EOF
output HEADLESS-1 resolution 1280x800 scale 1 bg #336699 solid_color
default_floating_border none
xwayland enable
exec sh -c 'echo "\$WAYLAND_DISPLAY \$DISPLAY" >$sway_dir/session.tmp && mv $sway_dir/session.tmp $sway_dir/session'
EOF
chmod 644 "$sway_dir/config"

cleanup() {  # Sway, ended through its IPC, takes down its XWayland
  [[ -n ${SWAYSOCK:-} ]] && swaymsg exit >/dev/null 2>&1
  [[ -n ${SWAY_PID:-} ]] && wait_until 10 ended "$SWAY_PID"
  stop_started
  cp "$scratch/tmp/app/Horalog.xml" "$SHOTS/" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
# The output as Sway shows it (XWayland's root window is not what the output shows),
# through the screen copy protocol; nothing without the tool.
screenshot() {
  [[ -n ${OUTPUT_SHOT:-} ]] || return 0
  "$OUTPUT_SHOT" "$scratch/shot.ppm" && convert "$scratch/shot.ppm" "$SHOTS/$1.png"
}
# True when the band of the main window above its header shows the desktop's colour in at
# least 99 % of its pixels that no other window of the program (the message about the
# missing tray) covers: a compositor that ignores the window's shape shows an opaque block
# there unless the see-through parts are drawn transparent. Prints the share.
shows_desktop_above_rows() {  # shows_desktop_above_rows HEIGHT
  local id width height x y
  read -r id width height x y <<<"$(main_window)"
  [[ -n ${y:-} ]] && "$OUTPUT_SHOT" "$scratch/shot.ppm" || return 1
  python3 - "$scratch/shot.ppm" "$x" "$y" "$width" "$1" \
    "$(program_windows | awk -v id="$id" '$1 != id')" <<'PY'
import sys
path, left, top, width, height = sys.argv[1], *map(int, sys.argv[2:6])
others = [tuple(map(int, line.split()[1:])) for line in sys.argv[6].splitlines() if line.strip()]
data = open(path, "rb").read()
fields = data.split(maxsplit=4)  # P6, width, height, 255, pixels
full_width, pixels = int(fields[1]), fields[4]
desktop = bytes((0x33, 0x66, 0x99))
same = seen = 0
for y in range(top, top + height):
    for x in range(left, left + width):
        if any(ox <= x < ox + ow and oy <= y < oy + oh for ow, oh, ox, oy in others):
            continue
        seen += 1
        at = 3 * (y * full_width + x)
        same += pixels[at:at + 3] == desktop
share = same / seen if seen else 0
print(f"desktop colour in {share:.1%} of {seen} pixels of the band above the rows")
sys.exit(0 if share >= 0.99 else 1)
PY
}

SWAY_LOG=$SHOTS/sway.log
"${as_sway_user[@]}" env -i PATH="$PATH" HOME="$sway_dir" XDG_RUNTIME_DIR="$sway_dir/runtime" \
  WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  sway -c "$sway_dir/config" >"$SWAY_LOG" 2>&1 &
SWAY_PID=$!
started_pids+=("$SWAY_PID")

session_ready() {
  [[ -s $sway_dir/session ]] || return 1
  read -r wayland x_display <"$sway_dir/session"
  [[ -S $sway_dir/runtime/$wayland && -n $x_display ]]
}
if ! wait_until 30 session_ready; then
  failed=$((failed + 1))
  echo "FAILED: sway starts its Wayland session and names XWayland's display" >&2
  cat "$SWAY_LOG" >&2
  finish
fi
# The program reaches Sway's socket by its full path, with a runtime folder of its own.
export WAYLAND_DISPLAY=$sway_dir/runtime/$wayland DISPLAY=$x_display
export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=sway
SWAYSOCK=$(compgen -G "$sway_dir/runtime/sway-ipc.*.sock" | head -n1)
export SWAYSOCK
# XWayland takes only its own user's clients.
if ((${#as_sway_user[@]})); then
  require "XWayland lets root's clients in" \
    "${as_sway_user[@]}" env DISPLAY="$DISPLAY" xhost +si:localuser:root >/dev/null
fi
echo "sway: Wayland display $WAYLAND_DISPLAY, XWayland on $DISPLAY"

input() { wtype -k Shift_L 2>/dev/null; }  # a key that changes nothing in the program

app=$TMPDIR/app
data=$app/Horalog.xml
install_app "$app"
write_data "$app" 5 false
start_app "$app"
require "the main window shows on Sway's XWayland display" wait_until 40 main_window_shown
echo "main window: $(main_window)"
sleep 2  # the start-up is done and the message about the missing tray is up
if [[ -n ${OUTPUT_SHOT:-} ]]; then
  screenshot main-window
  # Two tasks: the header and two rows at the bottom, 164 pixels see-through above them.
  check "the see-through band above the rows shows the desktop" shows_desktop_above_rows 160
else
  echo "NOTE: no screenshot tool built (libwayland-client): the see-through band is not checked"
fi

count_lines() { counts_of "$data" Report | wc -l; }
require "the virtual keyboard types" input
check "horalog --toggle ends at once with 0" timeout 10 "$app/horalog" --toggle
check "... and the running copy measures, saved at once" wait_until 15 eval 'test "$(count_lines)" -eq 1'
for _ in 1 2 3 4 5 6; do  # 3 s of input
  sleep 0.5
  input
done
# No input for longer than MaxIdleSeconds pauses; the next key press resumes.
sleep 9
check "a key press after the idle time" input
sleep 2
check "SIGTERM ends the program with 0" end_app "$APP_PID" TERM
read -r time work <<<"$(counts_of "$data" Report | head -n1)"
pause=$((${time:-0} - ${work:-0}))
echo "interval: $time s, work $work s, pause $pause s"
# About 3 s of input and 5 s up to the idle limit, a pause of about 4 s, then 2 s after
# the key press.
check "the idle time was left out as a pause" test "$pause" -ge 2 -a "$pause" -le 7
check "the work around it was booked" test "${work:-0}" -ge 8
check "the task's total grew by the work only" \
  test "$(task_work_time "$data" Report)" -eq $((3600 + ${work:-0}))

# The screen locked and left: after the idle limit the time is a pause, until the user is
# back at the lock screen (the key press goes to swaylock).
start_app "$app"
require "the main window shows again" wait_until 40 main_window_shown
sleep 2
input
check "horalog --toggle measures again" timeout 10 "$app/horalog" --toggle
check "... saved at once" wait_until 15 eval 'test "$(count_lines)" -eq 2'
swaylock -c 000000 >"$SHOTS/swaylock.log" 2>&1 &
LOCK_PID=$!
started_pids+=("$LOCK_PID")
sleep 1
check "swaylock locks the screen" running "$LOCK_PID"
sleep 8
check "a key press at the lock screen" input
sleep 2
kill -TERM "$LOCK_PID" 2>/dev/null
check "SIGTERM ends the program with 0" end_app "$APP_PID" TERM
read -r time work <<<"$(counts_of "$data" Report | sed -n 2p)"
pause=$((${time:-0} - ${work:-0}))
echo "locked interval: $time s, work $work s, pause $pause s"
# 1 s before the lock and 5 s up to the idle limit, a pause of about 4 s, 2 s after the key.
check "the time away from the locked screen was a pause" test "$pause" -ge 2 -a "$pause" -le 7
all_work=$(counts_of "$data" Report | awk '{s += $2} END {print s + 0}')
check "the task's total grew by both intervals' work only" \
  test "$(task_work_time "$data" Report)" -eq $((3600 + all_work))
finish
