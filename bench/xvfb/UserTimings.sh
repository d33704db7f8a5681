#!/usr/bin/env bash
# How long a user waits on a big schema, measured on the real program under Xvfb, driven with
# xdotool as a user drives it: opening the schema named on the program's command line (as a file
# manager opens it), starting the program without a schema, opening through the open dialog,
# Ctrl+S at 100 % and at 12 %, the zoom between them, the print dialog, printing to PDF, and
# copying and pasting ~1,200 boxes at 12 % and two dozen at 100 %. The schemas hold 2,000 and
# 8,000 entities of 10 columns, 1.5 relations per entity and one box with 303 relations
# (schema_sample_file ... hub). Opening stands against its floor, a plain XML pass over the same
# file in a process of its own (plain_xml_pass), timed in the same run just before the program
# starts. The program started with the schema is timed from its start; what opening from the
# command line adds is that time less the start-up without a schema.
#
# Run by hand (not by ctest), from anywhere, on a Release build:
#   bench/xvfb/UserTimings.sh PROGRAM [RUNS]
#   e.g. bench/xvfb/UserTimings.sh build-release/morvik 3
# PROGRAM is the program to measure (its DLL/ folder beside it); RUNS (default 3) is how many
# times each size is measured, the sizes taking turns; the table gives the medians. Settings
# through the environment:
#   SCHEMA_WRITER  the schema_sample_file program (default: build-release/bench/xvfb/ of the
#                  checkout holding this script; build it with -DMORVIK_BENCH=ON); the
#                  plain_xml_pass program is taken from its folder
#   SIZES          the numbers of entities (default "2000 8000"), each with the boxes a row of
#                  its grid after a colon where they are not 100 (e.g. "2000 8000 20000:80")
#   OUT            the folder for the raw figures, screenshots and the program's output
#                  (default: a new folder under /tmp)
#   OPEN_ONLY      when set, each run times opening against its floor and ends there
#
# Each operation is timed from its key or mouse action, a start of the program from the moment
# it is started, until the program is idle again: its threads and those of the X server are
# polled every 10 ms, and the program is idle once, for 300 ms, neither has used more than a
# tenth of a core nor had a thread runnable at two polls running (a program that other work
# keeps waiting for a processor is runnable, not asleep); an opening whose program comes to
# rest without having read the whole file fails. "wall" is the time from the action to the last
# poll that saw it busy, "cpu" the CPU time the program's threads used meanwhile. The figures
# depend on the machine and on what else runs on it: compare programs measured in the same
# session, never figures of other days.
#
# The screen is 1920 x 1080 and the program's main window fills it; the coordinates below are
# those of the maximised schema window: the desktop's origin at (187, 99), the zoom box at
# (522, 33). At 12 % (per mille 125) a box's cell of 200 x 300 pixels is 25 x 37.5 pixels on the
# screen; a rubber band selects every box it touches. How many entities a copy took is read
# from the file saved after pasting them, and the table says it.
set -u

# On an X server of its own, which picks a display that no other server holds.
if [ -z "${USER_TIMINGS_DISPLAY:-}" ]; then
  XVFB_SCREEN=1920x1080x24 USER_TIMINGS_DISPLAY=1 exec "$(dirname "$0")/../../tests/app/xvfb_run.sh" "$0" "$@"
fi

if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 PROGRAM [RUNS]" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
runs=${2:-3}
writer=${SCHEMA_WRITER:-$here/../../build-release/bench/xvfb/schema_sample_file}
floor=$(dirname "$writer")/plain_xml_pass
grids=${SIZES:-2000 8000}
sizes=
for g in $grids; do sizes="$sizes ${g%%:*}"; done
for tool in "$writer" "$floor"; do
  [ -x "$tool" ] || {
    echo "no $tool: build schema_sample_file and plain_xml_pass or set SCHEMA_WRITER" >&2
    exit 2
  }
done

out=${OUT:-$(mktemp -d "${TMPDIR:-/tmp}/user-timings-XXXXXX")}
mkdir -p "$out"
results=$out/results.txt
: >"$results"
# shellcheck disable=SC2034 # prefix and failure_note are read by xvfb_road.sh
prefix=timings
# shellcheck source=tests/app/xvfb_road.sh source-path=SCRIPTDIR/../..
source "$here/../../tests/app/xvfb_road.sh"
# shellcheck disable=SC2034
failure_note="the program's output: $out/program.log"

# The program runs from a folder of its own, with its plug-ins, pictures and manual linked in
# and a fresh settings file that makes its main window fill the screen.
root=$(mktemp -d "${TMPDIR:-/tmp}/user-timings-run-XXXXXX")
trap 'rm -rf "$root"' EXIT
export HOME=$root/home XDG_CONFIG_HOME=$root/home/.config
mkdir -p "$HOME" "$root/work" "$root/files" "$root/program" "$root/schemas"
built=$(dirname "$program")
for part in "$program" "$built/DLL" "$built/Images" "$built/manual"; do
  [ -e "$part" ] || continue
  cp -al "$part" "$root/program/" 2>/dev/null || cp -a "$part" "$root/program/" || exit 1
done
copy=$root/program/$(basename "$program")

for g in $grids; do
  n=${g%%:*} boxes=100
  [ "$g" = "$n" ] || boxes=${g#*:}
  "$writer" "$n" "$root/schemas/s$n.xml" hub "$boxes" || exit 1
done

# record SIZE OPERATION WALL CPU: one figure of the run.
record() {
  printf '%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4" >>"$results"
  printf '  %-32s wall %6s s  cpu %6s s\n' "$2" "$3" "$4"
}
# timed SIZE OPERATION COMMAND...: runs the command and records how long the program took.
timed() {
  local size=$1 operation=$2 figures
  shift 2
  figures=$(python3 "$here/idle_watch.py" "$pid" "$@") || fail "$operation: $figures"
  record "$size" "$operation" "${figures% *}" "${figures#* }"
}
# launch SIZE OPERATION [FILE]: starts the program (with the file on its command line) and
# records how long it took from its start until it came to rest, having read the file.
launch() {
  local size=$1 operation=$2 figures reads=0
  shift 2
  [ $# -eq 0 ] || reads=$(stat -c %s "$1")
  rm -f "$root/start"
  mkfifo "$root/start"
  # The program starts once the watcher, which takes a while to start itself, is ready.
  (cd "$root/work" && read -r _ <"$root/start" && exec "$copy" "$@") >>"$out/program.log" 2>&1 &
  pid=$!
  figures=$(IDLE_START=$root/start IDLE_READS=$reads python3 "$here/idle_watch.py" "$pid") || fail "$operation: $figures"
  record "$size" "$operation" "${figures% *}" "${figures#* }"
}
# stop: ends the program.
stop() {
  kill "$pid"
  wait "$pid" 2>/dev/null
  pid=
}
idle() { python3 "$here/idle_watch.py" "$pid" >/dev/null || fail "the program does not come to rest"; }

click() { # x, y[, count]
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool click --repeat "${3:-1}" --delay 80 1
}
# drag X1 Y1 X2 Y2: the left button pressed at the first point and released at the second.
drag() {
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool mousedown 1
  local i
  for i in 1 2 3 4 5; do
    sleep 0.05
    xdotool mousemove $(($1 + ($3 - $1) * i / 5)) $(($2 + ($4 - $2) * i / 5))
  done
  sleep 0.2
}
release() { xdotool mouseup 1; }
# The zoom box's list opened, then the keys that pick an entry and close it.
zoom() { # size, operation, keys...
  local size=$1 operation=$2
  shift 2
  click 522 33
  sleep 0.5
  timed "$size" "$operation" xdotool key "$@"
}
# The entities of a schema file.
entities() { grep -m1 -A1 '<list name="Entities">' "$1" | sed -n 's/.*name="Count" value="\([0-9]*\)".*/\1/p'; }
# The opened schema window of the session maximised: the main window's caption then names its
# file.
maximised() {
  click 700 91 2
  wait_windows "$window" >/dev/null || fail "no maximised schema window \"$window\""
  idle
}
# Ctrl+S, timed when an operation is named; the file must have been written.
save() { # size, file[, operation]
  local before
  before=$(stat -c %Y.%s "$2")
  sleep 1.1 # a second later, so that a new write shows in the file's time
  if [ -n "${3:-}" ]; then timed "$1" "$3" xdotool key ctrl+s; else xdotool key ctrl+s && idle; fi
  [ "$(stat -c %Y.%s "$2")" != "$before" ] || fail "Ctrl+S wrote no file (was the schema modified?)"
}

session() { # size, run
  local n=$1 run=$2 file pdf window
  file=$root/files/s$n.xml pdf=$root/files/s$n.pdf
  cp "$root/schemas/s$n.xml" "$file"
  rm -f "$pdf"
  printf '[MainWindow]\nState=0\nLeft=0\nTop=0\nWidth=1920\nHeight=1080\n' >"$root/program/morvik.ini"
  echo "run $run, $n entities"
  local scan
  scan=$("$floor" "$file") || fail "plain XML pass over $file"
  read -r -a scan <<<"$scan"
  record "$n" "plain XML pass" "${scan[0]}" "${scan[1]}"
  window="Morvik - [s$n.xml (InterBase 6)]"

  # The program started with the schema on its command line.
  launch "$n" "open from the command line" "$file"
  focus "Morvik"
  maximised
  shot "$n-$run-opened-from-command-line"
  stop

  # The program started without a schema, then opening through the open dialog.
  launch "$n" "start-up without a schema"
  focus "Morvik"
  idle
  xdotool key ctrl+o
  focus "Otevření projektu"
  # The dialog takes keys once it is built and has listed its folder: typed earlier, the name
  # goes nowhere.
  idle
  xdotool type --delay 5 "$file"
  IDLE_READS=$(stat -c %s "$file") timed "$n" "open" xdotool key Return
  maximised
  shot "$n-$run-opened"
  if [ -n "${OPEN_ONLY:-}" ]; then
    stop
    return
  fi

  # Ctrl+S at 100 %, after moving TABLE_1 down by 40 pixels.
  drag 473 127 473 167
  release
  idle
  save "$n" "$file" "save at 100 %"

  # The print dialog at 100 %, closed with Esc; then printing into a PDF file.
  timed "$n" "print dialog opens at 100 %" xdotool key ctrl+p
  focus "Nastavení tisku"
  timed "$n" "print dialog closes at 100 %" xdotool key Escape
  gone "Nastavení tisku"
  focus "$window"
  xdotool key ctrl+p
  focus "Nastavení tisku"
  idle
  xdotool key Return
  focus "Tisk do souboru PDF"
  idle
  xdotool type --delay 5 "$pdf"
  timed "$n" "print to PDF" xdotool key Return
  [ -s "$pdf" ] || fail "no PDF printed"
  # A message says when printing is done.
  if wait_windows "Morvik" >/dev/null; then
    focus "Morvik"
    xdotool key Return
    gone "Morvik"
  fi
  focus "$window"

  # 100 % to 12 %, Ctrl+S at 12 % after moving TABLE_1 back up, the print dialog at 12 %.
  zoom "$n" "zoom 100 % -> 12 %" End Return
  shot "$n-$run-zoomed-out"
  drag 220 117 220 112
  release
  idle
  save "$n" "$file" "save at 12 %"
  timed "$n" "print dialog opens at 12 %" xdotool key ctrl+p
  focus "Nastavení tisku"
  timed "$n" "print dialog closes at 12 %" xdotool key Escape
  gone "Nastavení tisku"
  focus "$window"

  # Two dozen boxes (8 columns of 3 rows) copied at 12 %, pasted at 100 % onto the view's
  # corner and deleted again.
  drag 188 100 377 195
  timed "$n" "select 24 boxes at 12 %" xdotool mouseup 1
  timed "$n" "copy 24 boxes at 12 %" xdotool key ctrl+c
  zoom "$n" "zoom 12 % -> 100 %" Home Down Down Return
  timed "$n" "paste 24 boxes at 100 %" xdotool key ctrl+v
  save "$n" "$file"
  printf '%s\tentities pasted of 24\t%s\t0\n' "$n" $(($(entities "$file") - n)) >>"$results"
  timed "$n" "delete 24 pasted boxes at 100 %" xdotool key Delete

  # ~1,200 boxes (60 columns of 20 rows) copied and pasted at 12 %, and deleted again.
  zoom "$n" "zoom 100 % -> 12 % again" End Return
  drag 188 100 1677 832
  timed "$n" "select 1,200 boxes at 12 %" xdotool mouseup 1
  timed "$n" "copy 1,200 boxes at 12 %" xdotool key ctrl+c
  timed "$n" "paste 1,200 boxes at 12 %" xdotool key ctrl+v
  shot "$n-$run-pasted"
  save "$n" "$file"
  printf '%s\tentities pasted of 1,200\t%s\t0\n' "$n" $(($(entities "$file") - n)) >>"$results"
  timed "$n" "delete 1,200 pasted boxes at 12 %" xdotool key Delete
  stop
}

for run in $(seq 1 "$runs"); do
  for n in $sizes; do session "$n" "$run"; done
done

# The table of the medians (timings_table.py).
# shellcheck disable=SC2086 # one argument per size
python3 "$here/timings_table.py" "$results" $sizes
echo "raw figures: $results"
