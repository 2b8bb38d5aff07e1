#!/usr/bin/env bash
# take_screenshots.sh [build folder]
# Takes the screenshots in this folder from the game binary itself: headless runs in a scratch folder over
# the build's run folder data, the committed demos and, in the replay folder, copies of them. The title and
# the four modes come from the attract loop left alone (the act demo in modes 0 and 1, the pas demo in mode
# 2, the gr demo in mode 3); the ranking and the replay list from a second run steered by a key script.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

mkdir file replay
for entry in "$build"/run/file/*; do
  [ "$(basename "$entry")" = data ] || ln -s "$entry" "file/$(basename "$entry")"
done
mkdir file/data
cp "$source_dir"/data/demo/*.rep file/data/
cp "$source_dir"/data/demo/*.rep replay/

# Each round of the attract loop is 3002 frames: the title's 901 updates from frame 2, then the demo's
# update k in frame 902 + k (the act demo), 3904 + k (pas) and 6906 + k (gr).
"$build/vorla" --headless --frames 8200 --dump-frames attract --dump-at 200,1202,2102,5254,8176
cat > menus.txt <<'SCRIPT'
30 hold DOWN
31 release DOWN
40 hold Z
41 release Z
200 hold X
201 release X
230 hold DOWN
231 release DOWN
245 hold DOWN
246 release DOWN
260 hold Z
261 release Z
320 close
SCRIPT
"$build/vorla" --headless --input menus.txt --dump-frames menus --dump-at 150,300

cp attract/frame-000200.png "$here/title.png"
cp attract/frame-001202.png "$here/play_mode0.png"
cp attract/frame-002102.png "$here/play_mode1.png"
cp attract/frame-005254.png "$here/play_mode2.png"
cp attract/frame-008176.png "$here/play_mode3.png"
cp menus/frame-000150.png "$here/ranking.png"
cp menus/frame-000300.png "$here/replays.png"
