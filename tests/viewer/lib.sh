# Helpers of the viewer's tests; sourced by the test scripts, which run under with-xvfb.

fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "-- $*"; }

# wait_for SECONDS COMMAND...: true once the command succeeds, false after the time is up.
wait_for() {
  local tenths=$(($1 * 10)); shift
  for ((i = 0; i < tenths; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# The screen as raw RGB bytes in $SHOT (1280 pixels a row).
take_shot() {
  SHOT=$TMPDIR/shot.rgb
  convert "xwd:$HORALOG_TEST_FBDIR/Xvfb_screen0" "rgb:$SHOT" || fail "no screenshot"
}
save_shot_png() { convert "xwd:$HORALOG_TEST_FBDIR/Xvfb_screen0" "$1"; }

# pixel X Y: the colour at a screen point of the last shot, as rrggbb.
pixel() {
  od -An -tx1 -j $((($2 * 1280 + $1) * 3)) -N3 "$SHOT" | tr -d ' \n'
}

# window_geometry NAME: "x y width height" of the mapped window with that name.
window_geometry() {
  xwininfo -name "$1" 2>/dev/null | awk '
    /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} /Map State: IsViewable/ {v=1}
    END {if (v) print x, y, w, h}'
}
window_shown() { [[ -n $(window_geometry "$1") ]]; }

# The free area beside the tray host's panel, which keeps its edge of the screen (there is
# no window manager to leave it out): "x y width height".
free_area() {
  local panel px py pw ph sw sh
  read -r sw sh < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')
  panel=$(xwininfo -root -tree | awk '/\("panel" "trayer"\)/ {print $1; exit}')
  read -r px py pw ph <<<"$(xwininfo -id "$panel" | awk '
    /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}')"
  if ((py == 0)); then echo "0 $ph $sw $((sh - ph))"; else echo "0 0 $sw $py"; fi
}

# The process ids of the web engine's helpers below a process.
engine_helpers() { pgrep -P "$1" -f QtWebEngineProcess; }

# ends_within SECONDS PID: true when the process has ended within the time.
ends_within() { wait_for "$1" bash -c "! kill -0 $2 2>/dev/null"; }
