#!/usr/bin/env bash
# whole_game_run.sh <vorla binary> <run folder holding file/> <input script> [more options of the binary]
# Plays the whole game from the binary with scripted keys in a fresh folder that sees the run folder's game
# data, and checks what it leaves behind: exit code 0 (the exit chosen from the title menu), a whole
# "score.dat" of 3840 bytes, exactly one saved replay with at least its 116-byte head, and a log without
# warnings.
set -u
vorla=$1
run=$2
script=$3
shift 3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$(cd "$run" && pwd)/file" "$work/file"
mkdir "$work/replay"
cd "$work" || exit 1

"$vorla" --headless --input "$script" "$@"
code=$?
status=0
fail() {
  echo "$*" >&2
  status=1
}
[ "$code" -eq 0 ] || fail "exit code $code, expected 0"
[ -f score.dat ] && [ "$(stat -c %s score.dat)" -eq 3840 ] || fail "score.dat missing or not 3840 bytes"
replays=(replay/*.rep)
if [ "${#replays[@]}" -ne 1 ] || [ ! -f "${replays[0]}" ]; then
  fail "expected one replay file, found: ${replays[*]}"
elif [ "$(stat -c %s "${replays[0]}")" -lt 116 ]; then
  fail "${replays[0]} is shorter than a replay head"
fi
if grep -a -q "Caution" Log.txt; then
  fail "the log has warnings:"
  cat Log.txt >&2
fi
exit $status
