# Shared by the end-to-end tests, which run inside tests/support/with-xvfb --tray: a real X
# server, a real tray host (trayer), key presses and pointer moves through XTEST (xdotool),
# and a copy of the program in a temporary folder with its own data file.
#
# The test gets from CTest:
#   HORALOG         the built executable
#   SHOTS           a folder for the screenshots the test takes
#   PLATFORM_PROBE  the platform tests' probe program (logind, a copy still starting); may be empty
set -uo pipefail
: "${HORALOG:?the built horalog executable}" "${SHOTS:?a folder for screenshots}"
rm -rf "$SHOTS" && mkdir -p "$SHOTS"
LOG=$SHOTS/program.log
: >"$LOG"
passed=0 failed=0
started_pids=()

stop_started() {
  local pid
  for pid in "${started_pids[@]}"; do kill -KILL "$pid" 2>/dev/null; done
}
trap stop_started EXIT

screenshot() {  # screenshot NAME: the framebuffer (or, with no framebuffer file, the root window) as $SHOTS/NAME.png
  if [[ -n ${HORALOG_TEST_FBDIR:-} ]]; then
    convert "xwd:$HORALOG_TEST_FBDIR/Xvfb_screen0" "$SHOTS/$1.png" 2>/dev/null
  else
    import -window root "$SHOTS/$1.png" 2>/dev/null
  fi
}

check() {  # check DESCRIPTION COMMAND...
  local description=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $description" >&2
    screenshot "failed-$failed"
    return 1
  fi
}

require() {  # require DESCRIPTION COMMAND...: as check, but the test cannot go on without it
  check "$@" || finish
}

finish() {
  echo "$(basename "$0"): $passed passed, $failed failed"
  if ((failed)); then
    echo "--- program output" >&2
    cat "$LOG" >&2
  fi
  exit $((failed > 0))
}

wait_until() {  # wait_until SECONDS COMMAND...: polls until the command succeeds
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.2
  done
}

# --- The program ---

install_app() {  # install_app FOLDER: a copy of the program in a folder of its own
  mkdir -p "$1" && cp "$HORALOG" "$1/horalog"
}

write_data() {  # write_data FOLDER MAX_IDLE_SECONDS SHOW_AT_STARTUP: two tasks, Report active
  cat >"$1/Horalog.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<Horalog MaxIdleSeconds="$2" HotKey="84" ShowAtStartup="$3" SortBy="Priority">
  <TaskList>
    <Task Name="Report" Description="" Category="Work" Priority="128" WorkTime="3600" Created="2025-01-02 09:00:00" Active="True"/>
    <Task Name="Mail" Description="" Category="Work" Priority="64" WorkTime="60" Created="2025-01-02 09:00:00"/>
  </TaskList>
  <EfficiencyList/>
</Horalog>
EOF
}

start_app() {  # start_app FOLDER: starts the copy there; its process id in APP_PID
  "$1/horalog" >>"$LOG" 2>&1 &
  APP_PID=$!
  started_pids+=("$APP_PID")
}

running() { kill -0 "$1" 2>/dev/null; }

ended() { ! running "$1"; }

app_ends() {  # app_ends PID: waits for the end; true when the program ended with 0
  wait_until 20 ended "$1" || return 1
  wait "$1"
}

end_app() {  # end_app PID SIGNAL: sends the signal; true when the program then ended with 0
  kill -s "$2" "$1" 2>/dev/null
  app_ends "$1"
}

# --- Windows ---

# The tray icon: the program's window inside trayer's panel. Prints "ID WIDTH HEIGHT X Y".
tray_icon() {
  local panel line
  panel=$(xwininfo -root -tree 2>/dev/null | awk '/\("panel" "trayer"\)/ {print $1; exit}')
  [[ -n $panel ]] || return 1
  line=$(xwininfo -id "$panel" -tree 2>/dev/null | grep -F '("horalog" "horalog")' | head -n1)
  [[ -n $line ]] || return 1
  # e.g.  0x400006 "horalog": ("horalog" "horalog")  22x22+0+0  +1257+1
  awk '{split($(NF-1), size, /[x+]/); split($NF, at, /\+/); print $1, size[1], size[2], at[2], at[3]}' <<<"$line"
}

tray_icon_embedded() { tray_icon >/dev/null; }

# The tray icon's state from its pixels: the stopped icon is blue, the paused one amber
# and the measuring one red.
tray_state() {
  local id w h x y r g b
  read -r id w h x y < <(tray_icon) || return 1
  read -r r g b <<<"$(convert "xwd:$HORALOG_TEST_FBDIR/Xvfb_screen0" -crop "${w}x${h}+${x}+${y}" +repage \
    -scale '1x1!' -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info: 2>/dev/null)"
  [[ -n $b ]] || return 1
  if ((b > r)); then
    echo stopped
  elif ((g * 4 > r * 3)); then
    echo paused
  else
    echo measuring
  fi
}

tray_is() { [[ $(tray_state) == "$1" ]]; }

# Visible top-level windows of the program: "ID WIDTH HEIGHT X Y" per line.
program_windows() {
  local id
  for id in $(xdotool search --onlyvisible --classname '^horalog$' 2>/dev/null); do
    xwininfo -id "$id" 2>/dev/null | awk -v id="$id" '
      /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
      /Width:/ {w = $NF} /Height:/ {h = $NF} END {print id, w, h, x, y}'
  done
}

main_window() { program_windows | awk '$2 == 558 && $3 == 287'; }
main_window_shown() { [[ -n $(main_window) ]]; }
main_window_hidden() { [[ -z $(main_window) ]]; }
# The shown main window carries the states that keep it out of the taskbar and the pager.
main_window_off_taskbar() {
  local id states
  id=$(main_window | awk 'NR == 1 {print $1}')
  [[ -n $id ]] || return 1
  states=$(xprop -id "$id" _NET_WM_STATE 2>/dev/null)
  [[ $states == *_NET_WM_STATE_SKIP_TASKBAR* && $states == *_NET_WM_STATE_SKIP_PAGER* ]]
}

# A balloon: a visible window of the program that is neither the main window nor the tray
# icon, near the tray at the top right of the screen (one shown before the tray host placed
# the icon points at the top left corner instead).
balloon_shown() { program_windows | awk '!($2 == 558 && $3 == 287) && $2 > 100 && $5 < 200 && $4 + $2 > 900 {found = 1} END {exit !found}'; }

# The tray icon's menu: a window of the program narrower than the main window, taller than
# a balloon's title.
tray_menu_shown() { program_windows | awk '$2 >= 40 && $2 < 400 && $3 >= 30 && $3 < 600 {found = 1} END {exit !found}'; }

# --- The data file ---

# The measured intervals of a task: "Time WorkTime" per line.
counts_of() {  # counts_of FILE TASK
  awk -v task="$2" '
    /<Task / {inside = index($0, "Name=\"" task "\"") > 0}
    inside && /<Count / {
      match($0, / Time="[0-9]+"/); time = substr($0, RSTART + 7, RLENGTH - 8)
      match($0, / WorkTime="[0-9]+"/); work = substr($0, RSTART + 11, RLENGTH - 12)
      print time, work
    }
    /<\/Task>/ {inside = 0}' "$1"
}

task_work_time() {  # task_work_time FILE TASK: the WorkTime stored on the task
  grep -F "<Task Name=\"$2\"" "$1" | sed -E 's/.* WorkTime="([0-9]+)".*/\1/'
}

app_pids() {  # the running copies of the program from this test's folders (tests run in parallel)
  local pid
  for pid in $(pgrep -x horalog); do
    [[ $(readlink "/proc/$pid/exe" 2>/dev/null) == "$TMPDIR"/* ]] && echo "$pid"
  done
}

copies_running() { app_pids | wc -l; }

# With the main window hidden at start-up nothing on the screen tells when the start-up is
# done and the hot key taken; a press before that is lost. Presses Super+T until the tray
# icon shows the state, a few times, waiting long enough that a slow press is not doubled.
press_hotkey_until() {  # press_hotkey_until STATE
  local attempt
  for attempt in 1 2 3; do
    xdotool key super+t
    wait_until 5 tray_is "$1" && return 0
  done
  return 1
}
