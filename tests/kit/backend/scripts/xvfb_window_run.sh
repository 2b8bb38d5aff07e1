#!/usr/bin/env bash
# xvfb_window_run.sh <expect_run.sh> <vorla>: the game on a display of its own, as on a player's desktop: a
# private X server (Xvfb), no video driver named, the window opened both ways and closed after 60 frames.
# Exits 77 (skipped) when Xvfb is not installed.
set -u
expect_run=$1
vorla=$2
if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is not installed"
  exit 77
fi

work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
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

status=0
for mode in --windowed --fullscreen; do
  echo "$mode"
  env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=":$(head -n 1 "$work/display")" SDL_AUDIODRIVER=dummy \
    "$expect_run" 0 log -- "$vorla" "$mode" --frames 60 || status=1
done
exit $status
