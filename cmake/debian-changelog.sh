#!/bin/sh
# SPDX-License-Identifier: MIT
# Writes the project's CHANGELOG.md as a Debian changelog, compressed as
# Debian keeps it (gzip -9n: no name, no time stamp, so the same input gives
# the same bytes). Each released section ("## [1.2.3] - YYYY-MM-DD") becomes
# one entry, newest first, dated by the day it names; its "### Added"
# headings become "Added:" lines and its "- " items "* " items. A version
# with no section of its own yet gets an entry of one line, dated today.
#
#   debian-changelog.sh CHANGELOG.md SOURCE VERSION CONTACT OUTPUT.gz
set -eu
changelog="$1" source="$2" version="$3" contact="$4" output="$5"

# The date of a Debian changelog's trailer (RFC 5322, weekday included) for
# a day given as YYYY-MM-DD, or for today when none is given.
day() {
  date -u -R -d "${1:-$(date -u +%F)}"
}

entry_trailer() {
  printf '\n -- %s  %s\n' "$contact" "$(day "${1:-}")"
}

{
  first_released="$(sed -n 's/^## \[\([^]]*\)\] - .*/\1/p' "$changelog" | head -n 1)"
  if [ "$first_released" != "$version" ]; then
    printf '%s (%s) unstable; urgency=medium\n\n  * seekra %s.\n' "$source" "$version" "$version"
    entry_trailer
    printf '\n'
  fi
  # One section at a time: its heading, its lines, then its trailer.
  sed -n 's/^## \[\([^]]*\)\] - \([0-9-]*\).*/\1 \2/p' "$changelog" |
    while read -r release date; do
      printf '%s (%s) unstable; urgency=medium\n\n' "$source" "$release"
      awk -v release="$release" '
        /^## / { inside = ($0 ~ "^## \\[" release "\\]"); next }
        !inside { next }
        /^### / { line = "  " substr($0, 5) ":" }
        /^- / { line = "  * " substr($0, 3) }
        /^$/ { line = "" }
        !/^(### |- |$)/ { line = "  " $0 }
        { lines[++count] = line }
        END {
          # No blank line before the trailer, nor after the header.
          first = 1; while (first <= count && lines[first] == "") first++
          while (count >= first && lines[count] == "") count--
          for (i = first; i <= count; i++) print lines[i]
        }' "$changelog"
      entry_trailer "$date"
      printf '\n'
    done
} | sed '$d' | gzip -9n >"$output"
