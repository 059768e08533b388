#!/usr/bin/env bash
# Makes <build>/data, the folder the game runs in, from the content generator and data/.
#   scripts/make-content.sh <talvinor_content> <build-dir>
# Made content is kept in a cache keyed by a hash of its sources (tools/, data/ and this
# script): when the entry exists nothing is generated again, it is only linked in.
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
  trap 'rm -rf "$tmp"' EXIT
  echo "Making game content into $entry"
  cp -r "$ROOT/data" "$tmp/data"
  "$GEN" "$tmp/data" "$tmp/contact-sheet.png"
  # Publish in one rename; if another build published the same entry meanwhile, keep theirs.
  mv -T "$tmp" "$entry" 2>/dev/null || true
fi

data="$BUILD/data"
mkdir -p "$data/saves"
find "$data" -maxdepth 1 -type l -delete
for item in "$entry/data"/*; do
  name="$(basename "$item")"
  case "$name" in
    config.json) [ -e "$data/config.json" ] || cp "$item" "$data/config.json" ;;
    *) ln -s "$item" "$data/$name" ;;
  esac
done
ln -sf "$entry/contact-sheet.png" "$BUILD/contact-sheet.png"
