#!/usr/bin/env bash
# Checks that the Debian packages a task needs are installed; installs the missing ones when run as
# root, and says which are missing otherwise. Silent when nothing is missing.
# Usage: deps.sh [run|test|ci]   (default: test)
#   run   build and start the program (headless too: Xvfb, xdotool, ImageMagick)
#   test  and build and run the tests and benchmarks
#   ci    and check the formatting and the install (desktop entry, AppStream metadata)
set -euo pipefail
RUN=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
    libsndfile1-dev libpulse-dev libxcb1-dev qt6-translations-l10n
    xvfb xauth xdotool imagemagick x11-utils
    fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 fonts-comic-neue fonts-bebas-neue
)
TEST=(libgtest-dev libgmock-dev libbenchmark-dev openbox x11-xserver-utils)
CI=(desktop-file-utils appstream clang-format git)

case "${1:-test}" in
run) packages=("${RUN[@]}") ;;
test) packages=("${RUN[@]}" "${TEST[@]}") ;;
ci) packages=("${RUN[@]}" "${TEST[@]}" "${CI[@]}") ;;
*)
    echo "usage: $0 [run|test|ci]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them as root: apt-get install ${missing[*]}" >&2
    exit 1
fi
apt-get update
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
