#!/usr/bin/env bash
# Runs the Windows client under Wine to each kind of connection, staged by stage-endpoints
# (files, COM1 on a pseudo-terminal, LPT1, the spooler's queue of the private print service, a
# TCP printer on 127.0.0.1), and compares what each received with the Linux build's job for
# the same calls. Last, a printer that resets its first connection after 1000 bytes: the
# client's second print sends the kept label whole on a new connection, then its own.
#   client_destinations.sh WINE CLIENT.exe LINUX_BUILD SOURCE_ROOT
set -euo pipefail
wine=$1 client=$2 linux_build=$3 root=$4
. "$root/portlib/tests/win32/stage-endpoints"
helpers=()
finish() {
  local pid
  for pid in "${helpers[@]}"; do kill "$pid" 2>/dev/null || true; done
  stage_endpoints_remove
}
trap finish EXIT

# The faces of the label's TrueType text, as scripts/test-windows replaces them.
for face in "Arial=Liberation Sans" "Times New Roman=Liberation Serif" "Courier New=Liberation Mono"; do
  timeout 60 wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${face%%=*}" /t REG_SZ \
    /d "${face#*=}" /f >/dev/null 2>&1 </dev/null
done

# The Linux jobs: one label, and two on one connection.
cc -std=c11 -Wall -Werror -I"$root/include" -I"$root/examples/windows" \
   "$root/tests/windows/linux_twin.c" "$root/examples/windows/shipping_label.c" \
   -L"$linux_build" -lwinkova -Wl,-rpath,"$linux_build" -o "$stage/linux_twin"
mkdir "$stage/linux" "$stage/windows"
(cd "$stage/linux" && ../linux_twin one.prn)
one=$stage/linux/one.prn
endpoints=$root/tests/windows/endpoints.py

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
# The client, in the folder where it writes its logo, for at most two minutes.
client() { (cd "$stage/windows" && timeout 120 "$wine" "$client" "$@" </dev/null); }
# Waits up to SECONDS for FILE to exist and hold at least SIZE bytes.
wait_for() {
  local file=$1 size=$2 seconds=$3 tries
  for tries in $(seq $((seconds * 10))); do
    [ -e "$file" ] && [ "$(stat -c %s "$file")" -ge "$size" ] && return 0
    sleep 0.1
  done
  return 1
}
# The size of FILE, 0 when it does not exist.
size_of() { if [ -e "$1" ]; then stat -c %s "$1"; else echo 0; fi; }
# Compares a job that arrived with the Linux job.
same() {  # what GOT WANTED
  echo "== $1"
  python3 "$root/tests/windows/compare_jobs.py" "$2" "$3" NOTE || fail "$1"
}
# A TCP printer in FOLDER (made afresh), with the endpoints helper's arguments after it.
start_printer() {
  local folder=$1
  shift
  mkdir "$folder"
  python3 "$endpoints" printer "$folder" "$@" &
  helpers+=("$!")
  wait_for "$folder/port" 1 30 || { fail "the TCP printer in $folder did not start"; return 1; }
}

# Kind 10, a file made afresh, and kind 0, a file that exists (appended to).
client file made.prn >/dev/null || fail "kind 10"
same "kind 10: a new file" "$stage/windows/made.prn" "$one"
: >"$stage/windows/existing.prn"
client existing existing.prn >/dev/null || fail "kind 0"
same "kind 0: an existing file" "$stage/windows/existing.prn" "$one"

# COM1: what comes out of the line's other end.
python3 "$endpoints" read "$stage/com2" "$stage/com.prn" "$(size_of "$one")" 60 &
helpers+=("$!")
client com COM1 >/dev/null || fail "COM1"
wait_for "$stage/com.prn" 0 70 || fail "nothing read from the serial line"
same "kind 4: COM1" "$stage/com.prn" "$one"

# LPT1, a file of the host.
client lpt "" >/dev/null || fail "LPT1"
same "kind 1: LPT1" "$KOVAPORT_TEST_LPT1_FILE" "$one"

# The spooler's queue: the print service appends each job to its file.
if [ -n "${KOVAPORT_TEST_QUEUE:-}" ]; then
  before=$(size_of "$KOVAPORT_TEST_QUEUE_FILE")
  client queue "$KOVAPORT_TEST_QUEUE" >/dev/null || fail "the queue"
  wait_for "$KOVAPORT_TEST_QUEUE_FILE" $((before + $(size_of "$one"))) 60 ||
    fail "the queue's job did not arrive"
  tail -c +$((before + 1)) "$KOVAPORT_TEST_QUEUE_FILE" >"$stage/queue.prn" 2>/dev/null || true
  same "kind 12: the spooler's queue" "$stage/queue.prn" "$one"
else
  fail "no print service for the queue"
fi

# A TCP printer.
if start_printer "$stage/tcp"; then
  client net "127.0.0.1:$(cat "$stage/tcp/port")" >/dev/null || fail "kind 13"
  wait_for "$stage/tcp/connection-1.prn" 0 30 || fail "the TCP printer's connection did not end"
  same "kind 13: a TCP printer" "$stage/tcp/connection-1.prn" "$one"
fi

# A TCP printer that resets its first connection after 1000 bytes, the rest of the first label
# unread. Acknowledged delivery (the default) counts the label, whose bytes were taken; the
# next print finds the reset, reports it and goes over a new connection with its own label
# alone: no label is sent twice.
if start_printer "$stage/reset" 1000; then
  client net "127.0.0.1:$(cat "$stage/reset/port")" 2 >"$stage/reset.out" 2>&1 ||
    { cat "$stage/reset.out"; fail "kind 13, a printer closing mid-job: the prints"; }
  if wait_for "$stage/reset/connection-2.prn" 0 30; then
    cmp -s "$stage/reset/connection-1.prn" <(head -c 1000 "$one") ||
      fail "the first connection did not get the first 1000 bytes of the first label"
    same "kind 13, after a printer closed mid-job: the next label alone" \
      "$stage/reset/connection-2.prn" "$one"
  else
    fail "no second connection after the printer closed mid-job"
  fi
fi

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
