#!/usr/bin/env bash
# QT_QPA_PLATFORM=wayland, as Sway and Hyprland users set it for every Qt program: where an
# X server (XWayland) is there, the program's windows run on it all the same (with or without
# Qt's Wayland plugin installed), and the statistics viewer is started on the user's platform.
# HORALOG_QPA chooses the program's platform above both.
source "$(dirname "$0")/lib.sh"

# A stand-in for the statistics viewer beside the program: it writes down the environment it
# was started with and stays until the program ends it.
install_viewer_stand_in() {  # install_viewer_stand_in FOLDER
  : >"$1/stats.html"
  cat >"$1/horalog-stats" <<'VIEWER'
#!/bin/sh
env >"$(dirname "$0")/viewer.env.part" && mv "$(dirname "$0")/viewer.env.part" "$(dirname "$0")/viewer.env"
exec sleep 120
VIEWER
  chmod +x "$1/horalog-stats"
}

# start_in FOLDER VARIABLE=VALUE...: the copy there in this environment (plus the test's);
# its process id in APP_PID.
start_in() {
  local folder=$1
  shift
  env "$@" "$folder/horalog" >>"$LOG" 2>&1 &
  APP_PID=$!
  started_pids+=("$APP_PID")
}

# A click on the tray icon shows the main window with the keyboard.
show_main_window() {
  local w h x y
  read -r _ w h x y < <(tray_icon) || return 1
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
  wait_until 5 main_window_shown &&
    wait_until 5 test "$(xdotool getwindowfocus 2>/dev/null)" = "$(main_window | awk 'NR == 1 {print $1}')"
}

viewer_env_has() { grep -qxF "$2" "$1/viewer.env"; }  # viewer_env_has FOLDER LINE
viewer_env_lacks() { ! grep -q "^$2=" "$1/viewer.env"; }  # viewer_env_lacks FOLDER NAME

# One copy at a time, each in its own folder: the case's platform settings, the viewer's
# QT_QPA_PLATFORM expected.
run_case() {  # run_case NAME VIEWER-PLATFORM VARIABLE=VALUE...
  local name=$1 viewer_platform=$2
  shift 2
  local app=$TMPDIR/$name
  install_app "$app"
  write_data "$app" 3600 false
  install_viewer_stand_in "$app"
  start_in "$app" "$@"
  require "$name: the program runs and its tray icon is embedded" wait_until 20 tray_icon_embedded
  check "$name: the main window shows on the X server" show_main_window
  screenshot "$name"
  xdotool mousemove 10 400 key ctrl+t  # the statistics
  if check "$name: the viewer started" wait_until 10 test -f "$app/viewer.env"; then
    check "$name: the viewer runs on QT_QPA_PLATFORM=$viewer_platform" \
      viewer_env_has "$app" "QT_QPA_PLATFORM=$viewer_platform"
    check "$name: the kept platform is not handed on" \
      viewer_env_lacks "$app" HORALOG_USER_QPA_PLATFORM
  fi
  check "$name: the program ends on SIGTERM" end_app "$APP_PID" TERM
}

# No compositor listens on this Wayland display: nothing of the program may need one.
wayland=(WAYLAND_DISPLAY=horalog-test-no-such-display XDG_SESSION_TYPE=wayland)
run_case wayland wayland QT_QPA_PLATFORM=wayland "${wayland[@]}"
run_case wayland-list "wayland;xcb" "QT_QPA_PLATFORM=wayland;xcb" "${wayland[@]}"
run_case wayland-egl wayland-egl QT_QPA_PLATFORM=wayland-egl "${wayland[@]}"
# Forced onto xcb above the user's Wayland; the viewer still gets the user's.
run_case forced wayland HORALOG_QPA=xcb QT_QPA_PLATFORM=wayland "${wayland[@]}"
# No platform asked for: the program and its viewer run on xcb, as in any Wayland session.
run_case session xcb -u QT_QPA_PLATFORM "${wayland[@]}"
# A kept platform inherited from elsewhere (a program started from the viewer) is not the
# user's: on X11 with the test's QT_QPA_PLATFORM=xcb, the viewer gets that.
run_case inherited xcb HORALOG_USER_QPA_PLATFORM=wayland
finish
