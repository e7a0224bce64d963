#!/bin/sh
# Installs one application of an update package into the installed copy, as root.
#
#   InstallUpdates.sh FOLDER NAME RESOURCES INDEX
#
# FOLDER is the installed program's folder (PREFIX/bin), escaped as the inside of a double-quoted
# shell word; NAME the program; RESOURCES the package's resource folder, whose payload/NAME holds
# the application's files laid out as in PREFIX; INDEX the entry's place in app_list.txt.
#
# Every new or changed file is first copied beside its target under a temporary name; only when
# all of them are copied are they renamed into place. A failure (a full disk, say) removes the
# copies and leaves the installed copy as it was. Files that are the same are not touched.
# Exit status: 0 installed; 1 a file could not be copied; 2 a file could not be put in place;
# 3 wrong arguments or no files for NAME.

set -u

fail() {
  printf 'InstallUpdates: %s\n' "$1" >&2
  exit "$2"
}

[ "$#" -eq 4 ] || fail "usage: InstallUpdates.sh FOLDER NAME RESOURCES INDEX" 3
folder=$(printf '%s\n' "$1" | sed 's/\\\(.\)/\1/g')
name=$2
resources=$3
payload="$resources/payload/$name"
[ -d "$folder" ] || fail "the program folder $folder does not exist" 3
[ -d "$payload" ] || fail "the package holds no files for $name ($payload)" 3
prefix=$(cd "$folder/.." && pwd -P) || fail "cannot enter $folder/.." 3

staged=$(mktemp) || fail "cannot make a temporary file" 1
trap 'rm -f "$staged"' EXIT

temporary_of() {
  printf '%s/.%s.patchwell-new' "$(dirname "$1")" "$(basename "$1")"
}

discard_staged() {
  while IFS= read -r relative; do
    rm -f "$(temporary_of "$prefix/$relative")"
  done <"$staged"
}

# Stage every new or changed file.
(
  cd "$payload" || exit 1
  find . -type f | sed 's|^\./||' | LC_ALL=C sort | while IFS= read -r relative; do
    target="$prefix/$relative"
    if [ -f "$target" ] && cmp -s "$relative" "$target"; then
      continue
    fi
    mkdir -p "$(dirname "$target")" || exit 1
    temporary=$(temporary_of "$target")
    printf '%s\n' "$relative" >>"$staged"
    cp --preserve=mode "$relative" "$temporary" || exit 1
  done
) || {
  discard_staged
  fail "cannot copy the new files of $name into $prefix; nothing was changed" 1
}

# Put them in place.
count=0
while IFS= read -r relative; do
  target="$prefix/$relative"
  mv -f "$(temporary_of "$target")" "$target" || {
    discard_staged
    fail "cannot put $target in place" 2
  }
  count=$((count + 1))
done <"$staged"
printf 'InstallUpdates: %s: %d files installed in %s\n' "$name" "$count" "$prefix" >&2
exit 0
