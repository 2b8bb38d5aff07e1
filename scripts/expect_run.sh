#!/usr/bin/env bash
# expect_run.sh <exit code> <log|clean-log|no-log> [file...] -- <command...>
# Runs a command of the game in the current folder and checks its exit code and what it leaves behind:
# "log": a Log.txt whose every line is "<milliseconds>:<text>" ending in CR LF; "clean-log": the same with no
# "Caution!!" line (nothing the game looked for was missing); "no-log": no Log.txt at all;
# each named file must exist afterwards. Log.txt and the named files are removed before the run.
set -u
expected=$1
log=$2
shift 2
files=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  files+=("$1")
  shift
done
shift

rm -f Log.txt
for f in "${files[@]}"; do rm -f "$f"; done

"$@"
code=$?
status=0
if [ "$code" -ne "$expected" ]; then
  echo "exit code $code, expected $expected" >&2
  status=1
fi
case "$log" in
  log|clean-log)
    if [ ! -s Log.txt ]; then
      echo "Log.txt is missing or empty" >&2
      status=1
    elif LC_ALL=C grep -qav $'^[0-9][0-9]*:[^\r]*\r$' Log.txt || [ "$(tail -c 1 Log.txt | od -An -c | tr -d ' ')" != '\n' ]; then
      echo "Log.txt has a malformed line:" >&2
      od -c Log.txt | head -20 >&2
      status=1
    elif [ "$log" = clean-log ] && grep -a "Caution!!" Log.txt >&2; then
      echo "Log.txt reports missing files" >&2
      status=1
    fi
    ;;
  no-log)
    if [ -e Log.txt ]; then
      echo "Log.txt was written" >&2
      status=1
    fi
    ;;
esac
for f in "${files[@]}"; do
  if [ ! -f "$f" ]; then
    echo "$f was not written" >&2
    status=1
  fi
done
exit $status
