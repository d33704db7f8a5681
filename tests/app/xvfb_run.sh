#!/usr/bin/env bash
# Runs a command on an X server of its own: an Xvfb with one 1024 x 768 screen of 24 bits, or
# the screen XVFB_SCREEN gives (WIDTHxHEIGHTxDEPTH).
# The server itself takes a display number that no other server holds and says which once it
# accepts connections, so that tests started at once, by one run or by several, never share a
# server or lose it to another run. The server ends with the command; the status is the
# command's; the command finds the server's process id in XVFB_PID. Arguments: the command and
# its arguments.
set -u

folder=$(mktemp -d "${TMPDIR:-/tmp}/morvik-xvfb-XXXXXX") || exit 1
server=
end() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$folder"
}
trap end EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

mkfifo "$folder/display" || exit 1
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp 3>"$folder/display" 2>"$folder/log" &
server=$!
# The number comes once the server is ready; a server that fails closes the pipe unsaid.
read -r display <"$folder/display"
if [ -z "${display:-}" ]; then
  echo "Xvfb did not start:" >&2
  cat "$folder/log" >&2
  exit 1
fi
DISPLAY=:$display XVFB_PID=$server "$@"
