#!/usr/bin/env bash
# A session played through real input events (xdotool) in a window, recorded
# and traced, then replayed headless to the identical trace:
#   recorded_session_test.sh GAME FOLDER
# It starts its own virtual X server on a display the server picks itself
# (xvfb-run -a can hand two tests started at once the same display).
# The window has no manager, so it sits at the screen's corner and its
# reference canvas (1280x720) is the screen's pixels. The places clicked are
# the widgets' authored layouts: the gift's Open button, the menu's Shop and
# Start buttons, the shop's Close button, the lose panel's Give up and the
# end-of-round panel's Menu button.
set -uo pipefail
game=$1
folder=$2
recording=$folder/session.zwr
say() { echo "recorded_session: $*"; }
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || {
  say "Xvfb or xdotool is not installed; scripts/setup installs xvfb and xdotool"; exit 1; }
rm -rf "$folder" && mkdir -p "$folder"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$folder/display" 2>/dev/null &
server=$!
trap 'kill ${pid:-} "$server" 2>/dev/null' EXIT
for _ in $(seq 100); do [ -s "$folder/display" ] && break; sleep 0.1; done
[ -s "$folder/display" ] || { say "the virtual X server did not start"; exit 1; }
export DISPLAY=":$(head -n 1 "$folder/display")" LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0
click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.8}"; }

"$game" play --data-dir "$folder/save" --record "$recording" --trace "$folder/played.jsonl" >"$folder/play.log" 2>&1 &
pid=$!
timeout 60 xdotool search --sync --onlyvisible --name zombie-waves >/dev/null || { say "no window"; exit 1; }
sleep 2

# Everything the replayed recording holds so far, as a killed program would leave it.
played_so_far() {
  cp "$recording" "$folder/so-far.zwr"
  "$game" sim --replay "$folder/so-far.zwr" --trace "$folder/so-far.jsonl" --quiet >/dev/null 2>&1
  cat "$folder/so-far.jsonl"
}
wait_for() {  # an event's name, seconds
  for _ in $(seq "$2"); do
    played_so_far | grep -q "\"event\":\"$1\"" && return 0
    sleep 1
  done
  say "no $1 in time"; return 1
}

click 640 642 1.2          # the gift: open it...
click 640 642 1.2          # ...and take it
click 184 181 2.5          # the shop (its panel slides in)
click 1219 46 2.5           # closed again
click 640 630 3            # start the round
wait_for wave_started 20 || exit 1
xdotool keydown w; sleep 0.8; xdotool keyup w          # moves
xdotool keydown d; sleep 0.5; xdotool keyup d
xdotool mousemove 900 300 mousedown 3; sleep 0.2       # aims with the right button held
xdotool mousemove_relative 80 20; sleep 0.3; xdotool mouseup 3
xdotool mousemove 700 250 mousedown 1; sleep 1.0; xdotool mouseup 1   # shoots
xdotool key Escape; sleep 1; xdotool key Escape; sleep 0.5           # a pause and back
wait_for player_died 90 || exit 1
sleep 2
click 640 438 2            # give up
click 640 548 3            # back to the menu
wait_for money_banked 10 || exit 1
kill -TERM "$pid"          # SDL makes it the window's closing
wait "$pid" || { say "play exited with $?"; cat "$folder/play.log"; exit 1; }

"$game" sim --replay "$recording" --trace "$folder/replayed.jsonl" --quiet >"$folder/report.txt" 2>&1 || {
  say "the replay failed"; cat "$folder/report.txt"; exit 1; }
for event in scene_loaded wave_started player_died money_banked; do
  grep -q "\"event\":\"$event\"" "$folder/played.jsonl" || { say "the played trace has no $event"; exit 1; }
done
cmp "$folder/played.jsonl" "$folder/replayed.jsonl" || { say "the replayed trace differs from the played one"; exit 1; }
say "the window's trace ($(wc -l <"$folder/played.jsonl") events) and its replay's are the same"
