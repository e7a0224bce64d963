#!/bin/sh
# Stops the processes of this user that run the program PREFIX/bin/NAME of the installed copy,
# each by its own pid: asked to end, then, after five seconds, killed. A process is known by the
# file it runs (its /proc entry), never by its name or command line, so the same program of
# another copy, and every other program, is left alone.
#
#   FindAndKill.sh NAME PREFIX

[ "$#" -eq 2 ] && [ -n "$1" ] && [ -n "$2" ] || exit 2
target="${2%/}/bin/$1"
self=$$

# Whether process PID still runs the target: an ended one (a zombie too) no longer has the link,
# and a reused pid runs something else.
runs_target() {
  program=$(readlink "/proc/$1/exe" 2>/dev/null) || return 1
  [ "${program% (deleted)}" = "$target" ]
}

pids_of() {
  for process in /proc/[0-9]*; do
    pid=${process#/proc/}
    [ "$pid" = "$self" ] && continue
    [ -O "$process" ] || continue
    runs_target "$pid" && printf '%s\n' "$pid"
  done
}

pids=$(pids_of)
[ -n "$pids" ] || exit 0
for pid in $pids; do kill -TERM "$pid" 2>/dev/null; done
tries=0
while [ "$tries" -lt 50 ]; do
  left=""
  for pid in $pids; do runs_target "$pid" && left="$left $pid"; done
  [ -n "$left" ] || exit 0
  sleep 0.1
  tries=$((tries + 1))
done
for pid in $left; do kill -KILL "$pid" 2>/dev/null; done
exit 0
