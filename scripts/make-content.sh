#!/usr/bin/env bash
# Makes <build>/data, the folder the game runs in, from the content generator and data/.
#   scripts/make-content.sh <talvinor_content> <build-dir>
# Made content is kept in a cache keyed by a hash of its sources (tools/, data/ and this
# script): when the entry exists nothing is generated again. Entries are read-only once
# published, since every checkout on the machine shares them.
# <build>/data is a copy of its own, which the player (or a test) may change without touching
# the cache; it is copied again only when the content changes (or when it is deleted).
# <build>/data/saves and a config.json already in <build>/data are the player's and kept.
set -euo pipefail

GEN="$(realpath "$1")"
BUILD="$(realpath "$2")"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/talvinor"

key="$(cd "$ROOT" && { find tools data -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum
  sha256sum scripts/make-content.sh; } | sha256sum | cut -c1-16)"
entry="$CACHE/content-$key"

if [ ! -d "$entry" ]; then
  mkdir -p "$CACHE"
  tmp="$(mktemp -d "$CACHE/.making-XXXXXX")"
  # Left only when making or publishing failed; it is read-only from just before the rename.
  trap 'if [ -d "$tmp" ]; then chmod -R u+w "$tmp"; rm -rf "$tmp"; fi' EXIT
  echo "Making game content into $entry"
  cp -r "$ROOT/data" "$tmp/data"
  "$GEN" "$tmp/data" "$tmp/contact-sheet.png"
  chmod -R a-w "$tmp/data" "$tmp/contact-sheet.png"
  # Publish in one rename; if another build published the same entry meanwhile, keep theirs.
  mv -T "$tmp" "$entry" 2>/dev/null || true
fi

data="$BUILD/data"
stamp="$data/.content"
mkdir -p "$data/saves"
if [ "$(cat "$stamp" 2>/dev/null)" != "$key" ]; then
  # Everything but the player's saves and settings is replaced (links of older builds too).
  find "$data" -mindepth 1 -maxdepth 1 ! -name saves ! -name config.json -exec rm -rf {} +
  for item in "$entry/data"/*; do
    name="$(basename "$item")"
    case "$name" in
      config.json) [ -e "$data/config.json" ] || cp --no-preserve=mode "$item" "$data/config.json" ;;
      *) cp -R --no-preserve=mode "$item" "$data/$name" ;;
    esac
  done
  echo "$key" >"$stamp"
fi
ln -sf "$entry/contact-sheet.png" "$BUILD/contact-sheet.png"
