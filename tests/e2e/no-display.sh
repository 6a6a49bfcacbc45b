#!/usr/bin/env bash
# The program started without a graphical session (a console, ssh, cron): one sentence on
# standard error in the desktop's language and status 1, nothing written. The same for
# Wayland without an X server (XWayland), which the program's windows need, also where
# QT_QPA_PLATFORM asks for Wayland; any other platform chosen with QT_QPA_PLATFORM is left to
# Qt, and HORALOG_QPA chooses the program's own.
#
# The test gets from CTest:
#   HORALOG  the built executable
set -uo pipefail
: "${HORALOG:?the built horalog executable}"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"

english="Horalog cannot start: it needs a graphical session (X11, or Wayland with XWayland), and neither DISPLAY nor WAYLAND_DISPLAY is set."
german="Horalog kann nicht starten: Es braucht eine grafische Sitzung (X11 oder Wayland mit XWayland), und weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt."
no_x11="Horalog cannot start: its windows need an X server (XWayland), and this Wayland session has none. Install XWayland (Debian: the xwayland package) or turn it on in the desktop's settings."
no_x11_german="Horalog kann nicht starten: Seine Fenster brauchen einen X-Server (XWayland), und diese Wayland-Sitzung hat keinen. Installieren Sie XWayland (Debian: das Paket xwayland) oder schalten Sie es in den Einstellungen des Desktops ein."
# No compositor listens there: the program must not need one to say what it lacks.
wayland=WAYLAND_DISPLAY=horalog-test-no-such-display

failed=0
# case DESCRIPTION STATUS EXPECTED-STDERR ENVIRONMENT... -- ARGUMENTS...
case_() {
  local description=$1 status=$2 expected=$3
  shift 3
  local environment=()
  while [ "$1" != -- ]; do environment+=("$1"); shift; done
  shift
  local err got
  err=$(env -i PATH="$PATH" HOME="$home" XDG_CONFIG_HOME="$home/config" \
    XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run" DBUS_SESSION_BUS_ADDRESS=disabled: \
    "${environment[@]}" "$HORALOG" "$@" 2>&1 >/dev/null)
  got=$?
  if [ "$got" != "$status" ] || { [ -n "$expected" ] && [ "$err" != "$expected" ]; }; then
    echo "FAILED: $description: status $got (expected $status), said: $err" >&2
    failed=$((failed + 1))
  fi
}

case_ "no display at all" 1 "$english" --
case_ "a Wayland session type, no display" 1 "$english" XDG_SESSION_TYPE=wayland --
case_ "an X11 session type, no display" 1 "$english" XDG_SESSION_TYPE=x11 --
case_ "a toggle from a key daemon without the session" 1 "$english" -- --toggle
case_ "in German" 1 "$german" LANG=de_DE.UTF-8 --
case_ "a platform chosen: Qt's own, no display needed" 0 "" QT_QPA_PLATFORM=offscreen -- --help
case_ "Wayland asked for, no display at all" 1 "$english" QT_QPA_PLATFORM=wayland --
case_ "a Wayland session without an X server" 1 "$no_x11" "$wayland" XDG_SESSION_TYPE=wayland --
case_ "Wayland asked for, no X server" 1 "$no_x11" QT_QPA_PLATFORM=wayland "$wayland" --
case_ "Wayland first in a list, no X server" 1 "$no_x11" "QT_QPA_PLATFORM=wayland;xcb" "$wayland" --
case_ "Wayland's EGL platform, no X server" 1 "$no_x11" QT_QPA_PLATFORM=wayland-egl "$wayland" --
case_ "no X server, in German" 1 "$no_x11_german" QT_QPA_PLATFORM=wayland "$wayland" LANG=de_DE.UTF-8 --
case_ "the program's platform forced: no display needed" 0 "" HORALOG_QPA=offscreen -- --help
case_ "forced above the user's Wayland" 0 "" HORALOG_QPA=offscreen QT_QPA_PLATFORM=wayland "$wayland" -- --help

left=$(find "$home" -mindepth 1 ! -path "$home/run" | head -5)
if [ -n "$left" ]; then
  echo "FAILED: the program wrote $left" >&2
  failed=$((failed + 1))
fi
echo "no-display: $failed failed"
exit $((failed > 0))
