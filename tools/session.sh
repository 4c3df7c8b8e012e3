# Sourced by tools/run and the end-to-end tests: a Wine session around a fresh
# TYPLO program folder, Wine's notepad, xdotool as the user, and the probe
# (tests/e2e/probe.cpp) that reads what the Windows side shows.
# The caller sets probe_exe and work; every process started here is ended by
# its PID in session_end.

TYPLO_PID=""
NOTEPAD_PID=""
TYPLO_EXIT=""

fail() {
  echo "FAIL: $*" >&2
  [ -n "${work:-}" ] && [ -d "$work" ] && import -window root "$work/failure.png" 2>/dev/null
  exit 1
}

expect_equal() {
  [ "$1" = "$2" ] || fail "$3: expected '$1', got '$2'"
}

# session_begin STATE_DIR WORK_DIR: the Wine prefix of STATE_DIR, and its
# private display when none is set.
session_begin() {
  local state=$1
  export WINEPREFIX="$state/prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  if [ -z "${DISPLAY:-}" ] && [ -s "$state/display" ]; then
    DISPLAY=$(cat "$state/display")
    export DISPLAY
  fi
  [ -n "${DISPLAY:-}" ] || fail "no display"
  rm -rf "$2"
  mkdir -p "$2"
}

stop_pid() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null
}

session_end() {
  stop_pid "$TYPLO_PID"
  stop_pid "$NOTEPAD_PID"
  TYPLO_PID="" NOTEPAD_PID=""
}

# lay_out_folder FOLDER TYPLO.exe KeyWatch.dll DICTIONARY [keep]: what an
# installation holds; the language files sit next to the built TYPLO.exe.
# With "keep", a dictionary already in the folder (what the user learned) stays.
lay_out_folder() {
  local folder=$1 exe=$2 dll=$3 dictionary=$4 keep=${5:-}
  mkdir -p "$folder/Dictionnaires"
  cp "$exe" "$dll" "$folder/"
  cp "$(dirname "$exe")/XMLSTRFR.xml" "$(dirname "$exe")/XMLSTREN.xml" "$folder/"
  cp "$(dirname "${BASH_SOURCE[0]}")/../resources/NOTICE.txt" "$folder/"
  if [ "$keep" != keep ] || [ ! -f "$folder/Dictionnaires/TYPLO_DEFAULT.dic" ]; then
    cp "$dictionary" "$folder/Dictionnaires/TYPLO_DEFAULT.dic"
  fi
}

probe() {
  wine "$probe_exe" "$@" 2>/dev/null | tr -d '\r'
  return "${PIPESTATUS[0]}"
}

# wait_for EXPECTED COMMAND...: true once COMMAND prints EXPECTED, within 20 s.
wait_for() {
  local expected=$1
  shift
  for _ in $(seq 1 40); do
    [ "$("$@")" = "$expected" ] && return 0
    sleep 0.5
  done
  return 1
}

# wait_until COMMAND...: true once COMMAND succeeds, within 20 s.
wait_until() {
  for _ in $(seq 1 40); do
    "$@" >/dev/null && return 0
    sleep 0.5
  done
  return 1
}

wait_for_window() {
  wait_until probe window-text "$1"
}

start_notepad() {
  (cd "$work" && exec wine notepad >/dev/null 2>&1) &
  NOTEPAD_PID=$!
  for _ in $(seq 1 40); do
    probe notepad-text >/dev/null && return 0
    sleep 0.5
  done
  return 1
}

focus_notepad() {
  probe focus-notepad
  local window
  window=$(xdotool search --onlyvisible --name "Notepad" 2>/dev/null | head -1)
  [ -n "$window" ] && xdotool windowfocus --sync "$window" 2>/dev/null
  sleep 0.5
}

# True when the X keyboard focus is in one of notepad's windows: the window
# manager gave it to no other window.
x_focus_in_notepad() {
  local focused window
  focused=$(xdotool getwindowfocus 2>/dev/null) || return 1
  for window in $(xdotool search --name "Notepad" 2>/dev/null); do
    [ "$window" = "$focused" ] && return 0
  done
  return 1
}

start_typlo_in_background() {
  (cd "$1" && exec wine ./TYPLO.exe >/dev/null 2>&1) &
  TYPLO_PID=$!
}

# The bar window exists hidden from start-up on; the hook follows a moment later.
start_typlo() {
  start_typlo_in_background "$1"
  for _ in $(seq 1 60); do
    if probe bar-visible >/dev/null; then
      sleep 1.5
      return 0
    fi
    kill -0 "$TYPLO_PID" 2>/dev/null || return 1
    sleep 0.5
  done
  return 1
}

typlo_running() {
  [ -n "$TYPLO_PID" ] && kill -0 "$TYPLO_PID" 2>/dev/null
}

wait_for_typlo_exit() {
  for _ in $(seq 1 60); do
    if ! typlo_running; then
      wait "$TYPLO_PID"
      TYPLO_EXIT=$?
      TYPLO_PID=""
      return 0
    fi
    sleep 0.5
  done
  return 1
}

run_typlo_once() {
  (cd "$1" && exec timeout 30 wine ./TYPLO.exe >/dev/null 2>&1)
  TYPLO_EXIT=$?
}

# A right click on TYPLO's icon in Wine's tray window, then a click on item
# ITEM of the menu (1 is "Configurer...", "last" is "Quitter"). The keyboard
# would not do: while the bar shows, Up and Down belong to the suggestions.
click_tray_menu() {
  local item=$1 tray="" x y
  # The tray window shows once the icon is added, which may come after the bar on a loaded machine.
  for _ in $(seq 1 20); do
    tray=$(xdotool search --onlyvisible --name "Wine System Tray" 2>/dev/null | head -1)
    [ -n "$tray" ] && break
    sleep 0.5
  done
  [ -n "$tray" ] || return 1
  # The bar stays above every other window, and its default place (0, 0) is
  # where the tray window opens: the tray window goes right of notepad, with
  # room below for the menu.
  local width
  read -r width _ < <(xdotool getdisplaygeometry)
  xdotool windowmove --sync "$tray" $((width - 250)) 100 2>/dev/null
  xdotool windowraise "$tray"
  sleep 0.3
  # xwininfo, not xdotool, tells where a window that a window manager framed is.
  x=$(xwininfo -id "$tray" | awk '/Absolute upper-left X/ { print $NF }')
  y=$(xwininfo -id "$tray" | awk '/Absolute upper-left Y/ { print $NF }')
  x=$((x + 10)) y=$((y + 10))
  xdotool mousemove "$x" "$y" click 3
  sleep 1
  # The menu opens at the pointer.
  local menu found=""
  for _ in $(seq 1 10); do
    for menu in $(xdotool search --onlyvisible --name "" 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$menu")"
      if [ $((X - x)) -ge -3 ] && [ $((X - x)) -le 3 ] && [ $((Y - y)) -ge -3 ] && [ $((Y - y)) -le 3 ] \
        && [ "$WIDTH" -lt 400 ] && [ "$HEIGHT" -lt 400 ]; then
        found="$X $Y $HEIGHT"
      fi
    done
    [ -n "$found" ] && break
    sleep 0.5
  done
  [ -n "$found" ] || return 1
  set -- $found
  if [ "$item" = last ]; then
    xdotool mousemove $(($1 + 30)) $(($2 + $3 - 10))
  else
    xdotool mousemove $(($1 + 30)) $(($2 + 12 + (item - 1) * 18))
  fi
  sleep 0.3
  xdotool click 1
}

quit_through_tray() {
  click_tray_menu last || return 1
  wait_for_typlo_exit
}

# A text of the French language file, the one start-up errors use, with its
# no-break spaces as the program shows them.
ui_text() {
  grep -a -o "name=\"$1\">[^<]*" "$work/folder/XMLSTRFR.xml" | head -1 | sed 's/^[^>]*>//; s/&#160;/\xc2\xa0/g'
}

snapshot_folder() {
  rm -rf "$2"
  cp -a "$1" "$2"
}

expect_same_folder() {
  diff -r "$1" "$2" >/dev/null || fail "the program folder changed: $(diff -rq "$1" "$2")"
}

# write_config FOLDER defaults|autoinsert: a TYPLO.cfg of a few lines, as a
# user might write it; every key it leaves out keeps its built-in default.
write_config() {
  local autoinsert=0
  [ "$2" = autoinsert ] && autoinsert=1
  printf '%s\r\n' "[unsigned]" \
    "config.dialog.pos.x = 400" \
    "config.dialog.pos.y = 300" \
    "" "[bool]" \
    "config.splash.autoinsert = $autoinsert" >"$1/TYPLO.cfg"
}
