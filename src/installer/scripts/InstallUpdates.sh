#!/bin/sh
# Installs one application of an update package into the installed copy, as root.
#
#   InstallUpdates.sh FOLDER NAME RESOURCES INDEX
#
# FOLDER is the installed program's folder (PREFIX/bin), escaped as the inside of a double-quoted
# shell word; NAME the program; RESOURCES the package's resource folder, whose payload/NAME holds
# the application's files laid out as in PREFIX; INDEX the entry's place in app_list.txt.
#
# The work is done by the installer itself (PATCHWELL_PROGRAM, set by its privileged helper),
# which touches the copy through no symbolic link: it checks the payload against the package's
# manifest, stages every new or changed file beside its target under a name of its own, puts
# them in place only when all are staged, and then removes the files the installed version's
# manifest lists and the new one no longer has, if they are still as that version left them.
# Exit status: 0 installed; 1 refused or not copied, nothing changed; 2 a file could not be put
# in place; 3 wrong arguments or no files for NAME.

set -u

[ "$#" -eq 4 ] || {
  echo "InstallUpdates: usage: InstallUpdates.sh FOLDER NAME RESOURCES INDEX" >&2
  exit 3
}
[ -n "${PATCHWELL_PROGRAM:-}" ] || {
  echo "InstallUpdates: PATCHWELL_PROGRAM is not set: run by the installer only" >&2
  exit 3
}
folder=$(printf '%s\n' "$1" | sed 's/\\\(.\)/\1/g')
exec "$PATCHWELL_PROGRAM" --install-payload "$folder" "$2" "$3"
