# Shared set-up for ./play and ./test: Debian packages, configure, build.
# Sourced, not run; expects ROOT to be the repository's top folder. TARGETS, when set, names
# what to build (./play needs only the game and its data folder); otherwise everything.
set -euo pipefail

BUILD="${BUILD:-$ROOT/build}"

install_packages() {
  local wanted missing=()
  mapfile -t wanted < <(grep -v -e '^#' -e '^$' "$ROOT/scripts/debian-packages.txt")
  for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing Debian packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

build_all() {
  if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  # shellcheck disable=SC2086 # TARGETS is a list of words
  cmake --build "$BUILD" ${TARGETS:+--target $TARGETS}
}

install_packages
build_all
