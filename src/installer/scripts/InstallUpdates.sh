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
# Once the new files are in place, the files that the installed version's self-repair manifest
# lists and the new version no longer has are removed, but only those still as that version
# installed them (the same SHA-256), inside the prefix and not symbolic links: a file the user
# changed or added stays. A file that cannot be removed is reported and left; the update stands.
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
obsolete=$(mktemp) || {
  rm -f "$staged"
  fail "cannot make a temporary file" 1
}
trap 'rm -f "$staged" "$obsolete"' EXIT

temporary_of() {
  printf '%s/.%s.patchwell-new' "$(dirname "$1")" "$(basename "$1")"
}

discard_staged() {
  while IFS= read -r relative; do
    rm -f "$(temporary_of "$prefix/$relative")"
  done <"$staged"
}

# The manifest that the installed version's SHInit.xml names, by default ENU80SelfHeal.xml.
manifest_of() {
  listed=$(sed -n 's|.*<selfHealFile>\([^<]*\)</selfHealFile>.*|\1|p' "$1/SHInit.xml" 2>/dev/null |
    head -n 1)
  case "$listed" in
  '' | */* | . | ..) listed=ENU80SelfHeal.xml ;;
  esac
  printf '%s/%s' "$1" "$listed"
}

# "path<TAB>sha256" of each file of a manifest, its XML escapes undone.
manifest_entries() {
  sed -n 's|^[[:space:]]*<file path="\([^"]*\)" sha256="\([0-9a-f]*\)"/>[[:space:]]*$|\1	\2|p' "$1" |
    sed 's/&lt;/</g; s/&gt;/>/g; s/&quot;/"/g; s/&amp;/\&/g'
}

# A path that stays inside the prefix: relative, without "." or ".." parts.
is_inside() {
  case "/$1/" in
  *'/../'* | *'/./'* | '//'*) return 1 ;;
  esac
  [ -n "$1" ]
}

# Note the files of the installed version that the new one drops, before any file changes.
installed_manifest=$(manifest_of "$prefix/share/$name")
if [ -f "$installed_manifest" ]; then
  tab=$(printf '\t')
  manifest_entries "$installed_manifest" | while IFS="$tab" read -r relative digest; do
    is_inside "$relative" || continue
    # A file that moved to another application of the package is that one's now.
    for other in "$resources"/payload/*/; do
      [ -e "$other$relative" ] && continue 2
    done
    target="$prefix/$relative"
    [ -f "$target" ] && [ ! -L "$target" ] || continue
    # The folder must resolve inside the prefix too (a linked folder may lead elsewhere).
    case "$(cd "$(dirname "$target")" 2>/dev/null && pwd -P)/" in
    "$prefix"/*) ;;
    *) continue ;;
    esac
    [ "$(sha256sum <"$target" | cut -d ' ' -f 1)" = "$digest" ] || continue
    printf '%s\n' "$relative"
  done >"$obsolete"
fi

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

# Remove what the new version no longer has, and the folders that leaves empty.
removed=0
while IFS= read -r relative; do
  target="$prefix/$relative"
  if ! rm -f "$target"; then
    printf 'InstallUpdates: %s: cannot remove the old file %s; it stays\n' "$name" "$target" >&2
    continue
  fi
  removed=$((removed + 1))
  folder=$(dirname "$target")
  while [ "$folder" != "$prefix" ] && rmdir "$folder" 2>/dev/null; do
    folder=$(dirname "$folder")
  done
done <"$obsolete"
printf 'InstallUpdates: %s: %d files installed and %d old files removed in %s\n' \
  "$name" "$count" "$removed" "$prefix" >&2
exit 0
