#!/bin/sh
# Whether one of our applications runs for this user: exit 0 when one does, 1 when none does.
# A process is known by the file it runs (its /proc entry), never by its command line.

for process in /proc/[0-9]*; do
  [ -O "$process" ] || continue
  program=$(readlink "$process/exe" 2>/dev/null) || continue
  case "${program##*/}" in
    verdant | "verdant (deleted)") exit 0 ;;
  esac
done
exit 1
