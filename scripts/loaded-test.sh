#!/usr/bin/env bash
# Runs ./test.sh on a busy machine: three busy loops for each processor run beside it the
# whole time, so that a test whose outcome depends on how fast the machine is shows. The
# loops end with the run, however it ends; the status is test.sh's. Given a command (say a
# ctest of some tests), it runs that instead.
set -uo pipefail
cd "$(dirname "$0")/.."

loops=()
stop_loops() {
  local pid
  for pid in "${loops[@]}"; do kill "$pid" 2>/dev/null; done
  wait "${loops[@]}" 2>/dev/null
  loops=()
}
trap stop_loops EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

for ((i = 0; i < 3 * $(nproc); ++i)); do
  ( while :; do :; done ) &
  loops+=($!)
done
if [ $# -eq 0 ]; then set -- ./test.sh; fi
"$@"
