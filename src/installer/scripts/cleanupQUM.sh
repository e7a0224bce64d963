#!/bin/sh
# Run when an update started by the update manager ends: removes the manager's hand-over file,
# so that a later update started by hand is not taken for one of the manager's. The results
# file stays for the manager to read.
#
#   cleanupQUM.sh

data="${XDG_DATA_HOME:-$HOME/.local/share}/Korvo/Updater/Install/KorvoUpdaterInstallerData.plist"
rm -f -- "$data"
exit 0
