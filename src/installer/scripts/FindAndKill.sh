#!/bin/sh
# Stops the processes of this user that run the program NAME, each by its own pid: asked to end,
# then, after five seconds, killed. A process is known by the file it runs (its /proc entry),
# never by its command line, so no other program is touched.
#
#   FindAndKill.sh NAME

[ "$#" -eq 1 ] && [ -n "$1" ] || exit 2
self=$$

pids_of() {
  for process in /proc/[0-9]*; do
    pid=${process#/proc/}
    [ "$pid" = "$self" ] && continue
    [ -O "$process" ] || continue
    program=$(readlink "$process/exe" 2>/dev/null) || continue
    program=${program% (deleted)}
    [ "${program##*/}" = "$1" ] && printf '%s\n' "$pid"
  done
}

pids=$(pids_of "$1")
[ -n "$pids" ] || exit 0
for pid in $pids; do kill -TERM "$pid" 2>/dev/null; done
tries=0
while [ "$tries" -lt 50 ]; do
  left=""
  for pid in $pids; do kill -0 "$pid" 2>/dev/null && left="$left $pid"; done
  [ -n "$left" ] || exit 0
  sleep 0.1
  tries=$((tries + 1))
done
for pid in $left; do kill -KILL "$pid" 2>/dev/null; done
exit 0
