#!/bin/sh
# Whether a program runs: exit 0 when a process of this user runs the file PROGRAM, 1 when none
# does, 2 on wrong usage.
#
#   IsRunning.sh PROGRAM

[ "$#" -eq 1 ] || exit 2
target=$(readlink -f -- "$1") || exit 2
for process in /proc/[0-9]*; do
  [ -O "$process" ] || continue
  [ "$(readlink "$process/exe" 2>/dev/null)" = "$target" ] && exit 0
done
exit 1
