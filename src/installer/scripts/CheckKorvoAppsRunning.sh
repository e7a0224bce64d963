#!/bin/sh
# Whether a program of the installed copy runs for this user: exit 0 when a process of this user
# runs PREFIX/bin/NAME for one of the NAMEs, 1 when none does, 2 on wrong usage. A process is
# known by the file it runs (its /proc entry), never by its name or command line, so a program
# of another copy, or another program of the same name, does not count.
#
#   CheckKorvoAppsRunning.sh PREFIX NAME...

[ "$#" -ge 2 ] && [ -n "$1" ] || exit 2
prefix=${1%/}
shift
for process in /proc/[0-9]*; do
  [ -O "$process" ] || continue
  program=$(readlink "$process/exe" 2>/dev/null) || continue
  program=${program% (deleted)}
  for name in "$@"; do
    [ "$program" = "$prefix/bin/$name" ] && exit 0
  done
done
exit 1
