#!/usr/bin/env bash
# xvfb_window_run.sh <expect_run.sh> <vorla>: the game on a display of its own, as on a player's desktop: a
# private 1280x720 X server (Xvfb) with no window manager, no video driver named, the window opened both
# ways. Windowed it closes after a number of frames. In full screen the window must cover the screen and the
# screen, read back while the title is up, must show the title scaled to 960x720 between black bars 160
# pixels wide; the game runs until that has been seen (or a generous bound has passed) and is then closed as
# a player closes it. Exits 77 (skipped) when Xvfb is not installed.
set -u
expect_run=$1
vorla=$2
if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is not installed"
  exit 77
fi
for tool in xwd xwininfo; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed (Debian packages x11-apps and x11-utils; scripts/setup.sh installs them)" >&2
    exit 1
  fi
done

work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY

# pixel <dump.xwd> <x> <y>: the colour at (x, y) of a screen dump as rrggbb (a dump of the root window of
# a 24-bit TrueColor screen, pixels least significant byte first).
pixel() {
  local h
  read -r -a h < <(od -An -tu4 --endian=big -N100 -w100 "$1")
  local bytes=$((h[11] / 8))
  local offset=$((h[0] + h[19] * 12 + $3 * h[12] + $2 * bytes))
  local b
  read -r -a b < <(od -An -tx1 -j "$offset" -N 3 "$1")
  echo "${b[2]}${b[1]}${b[0]}"
}

# What the title must look like on the screen: (x y kind), kind "black" (a bar), "lit" (the picture: its
# background is nowhere black) or "white" (inside a letter of the logo, at back-screen (248, 34) and
# (458, 34) scaled by 1.5).
checks=(
  "0 0 black" "159 0 black" "80 360 black" "159 719 black" "1120 0 black" "1200 360 black" "1279 719 black"
  "160 0 lit" "160 719 lit" "1119 0 lit" "1119 719 lit" "640 360 lit"
  "532 51 white" "847 51 white"
)

# title_shown: true when the game's window covers the screen and the screen shows the title as it must;
# what was seen goes to $work/seen.
title_shown() {
  local window
  window=$(xwininfo -root -tree | grep '"vorla ostrevane"' | awk '{print $(NF-1)}')
  if [ -z "$window" ]; then
    echo "no window of the game" >"$work/seen"
    return 1
  fi
  echo "window $window" >"$work/seen"
  [ "$window" = 1280x720+0+0 ] || return 1
  xwd -root -silent -out "$work/screen.xwd" || return 1
  local ok=0 check x y kind colour
  for check in "${checks[@]}"; do
    read -r x y kind <<<"$check"
    colour=$(pixel "$work/screen.xwd" "$x" "$y")
    echo "($x, $y) $kind: $colour" >>"$work/seen"
    case $kind in
      black) [ "$colour" = 000000 ] || ok=1 ;;
      lit) [ "$colour" != 000000 ] || ok=1 ;;
      white) [ "$colour" = ffffff ] || ok=1 ;;
    esac
  done
  return $ok
}

status=0
echo "--windowed"
env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy \
  "$expect_run" 0 log -- "$vorla" --windowed --frames 60 || status=1

# The game runs until the title has been caught whole (the logo fully lit), however slowly a loaded machine
# shows it and reads the screen back: the title comes back after each attract demo. Then it is closed as a
# player closes its window: SDL turns SIGTERM into the same quit event.
echo "--fullscreen"
env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy \
  "$expect_run" 0 log -- "$vorla" --fullscreen &
game=$!
shown=1
giveUp=$((SECONDS + 120))
while kill -0 "$game" 2>/dev/null && [ "$SECONDS" -lt "$giveUp" ]; do
  if title_shown; then
    shown=0
    break
  fi
  sleep 0.2
done
# The game is the one child of expect_run.sh, which waits for it and checks its exit code.
for pid in $(ps -o pid= --ppid "$game"); do kill -TERM "$pid"; done
wait "$game" || status=1
if [ "$shown" -ne 0 ]; then
  echo "the full screen never showed the title scaled between bars; window geometry and pixels last seen:" >&2
  cat "$work/seen" >&2
  status=1
fi
exit $status
