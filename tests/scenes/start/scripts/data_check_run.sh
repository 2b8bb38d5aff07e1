#!/usr/bin/env bash
# data_check_run.sh <vorla binary> <run folder> [plain run folder]: starts the game headless in fresh folders
# whose game data is missing, cut short, unreadable or whole, and checks the one line that names what cannot
# be read, and why: on standard error and in Log.txt, or nowhere when all of it can be read. The game goes
# on (exit 0) in every case.
set -u
vorla=$(realpath "$1")
run=$(realpath "$2")
plain=${3:+$(realpath "$3")}
status=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# check <name> <expected line, "" for none> <command making file/ in the current folder>
check() {
  local name=$1 expected=$2 make=$3
  local dir="$work/$name"
  mkdir -p "$dir/replay"
  (cd "$dir" && eval "$make") || { echo "$name: cannot make the folder" >&2; status=1; return; }
  local here
  here=$(cd "$dir" && pwd -P)
  expected=${expected//@/$here/file}
  (cd "$dir" && "$vorla" --headless --frames 5 2>stderr.txt)
  local code=$?
  local said
  said=$(grep -a '^vorla: ' "$dir/stderr.txt")
  [ "$code" -eq 0 ] || { echo "$name: exit code $code, expected 0" >&2; status=1; }
  if [ -z "$expected" ]; then
    [ -z "$said" ] || { echo "$name: unexpected line: $said" >&2; status=1; }
  else
    [ "$said" = "vorla: $expected" ] || { printf '%s: said   "%s"\n%s  expected "vorla: %s"\n' "$name" "$said" "${name//?/ }" "$expected" >&2; status=1; }
    grep -a -q -F ":${expected^}"$'\r' "$dir/Log.txt" || { echo "$name: not in Log.txt" >&2; cat "$dir/Log.txt" >&2; status=1; }
  fi
}

whole="mkdir file && cp '$run'/file/*.dat file/ && cp -r '$run/file/data' file/"
check whole "" "$whole"
check upper_case_archive_names "" "$whole && mv file/graph.dat file/GRAPH.DAT"
[ -n "$plain" ] && check plain_folders "" "cp -r '$plain/file' file"
check no_data_folder "cannot read the game data folder @: No such file or directory" "true"
check data_folder_is_a_file "cannot read the game data folder @: Not a directory" "touch file"
check empty_data_folder "cannot read all of the game data in @: neither graph.dat nor the folder graph is there; \
neither mask.dat nor the folder mask is there; neither sound.dat nor the folder sound is there; \
the demo replay data/act.rep is not there; the demo replay data/pas.rep is not there; \
the demo replay data/gr.rep is not there" "mkdir file"
check archive_cut_in_half "cannot read all of the game data in @: graph.dat cannot be read (damaged or cut short)" \
  "$whole && truncate -s \$((\$(stat -c %s file/graph.dat) / 2)) file/graph.dat"
check archive_one_byte_short "cannot read all of the game data in @: sound.dat cannot be read (damaged or cut short)" \
  "$whole && truncate -s -1 file/sound.dat"
check empty_archive_and_a_missing_part "cannot read all of the game data in @: \
graph.dat cannot be read (damaged or cut short); neither mask.dat nor the folder mask is there" \
  "$whole && : > file/graph.dat && rm file/mask.dat"
check missing_demo_replay "cannot read all of the game data in @: the demo replay data/pas.rep is not there" \
  "$whole && rm file/data/pas.rep"
check demo_replay_cut_short "cannot read all of the game data in @: the demo replay data/gr.rep cannot be read \
(cut short)" "$whole && truncate -s 100 file/data/gr.rep"
check demo_replay_too_large "cannot read all of the game data in @: the demo replay data/pas.rep cannot be read \
(too large)" "$whole && truncate -s 129600122 file/data/pas.rep"
check demo_replay_is_a_folder "cannot read all of the game data in @: the demo replay data/act.rep cannot be read \
(not a regular file)" "$whole && rm file/data/act.rep && mkdir file/data/act.rep"
check demo_replay_is_a_link_to_nothing "cannot read all of the game data in @: the demo replay data/act.rep cannot \
be read (a link to nothing)" "$whole && rm file/data/act.rep && ln -s gone.rep file/data/act.rep"
check part_folder_is_a_pipe "cannot read all of the game data in @: the folder graph cannot be read (not a folder)" \
  "$whole && rm file/graph.dat && mkfifo file/graph"
check part_folder_is_a_link_loop "cannot read all of the game data in @: the folder sound cannot be read \
(too many levels of symbolic links)" "$whole && rm file/sound.dat && ln -s sound file/sound"
# A damaged archive is named even though the plain folder beside it still serves the game.
check damaged_archive_beside_its_folder "cannot read all of the game data in @: mask.dat cannot be read (damaged or cut short)" \
  "$whole && cp -r '$run/file/mask' file/ && echo not an archive > file/mask.dat"
exit $status
