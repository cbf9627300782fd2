#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing. Nothing
# here is for a manual check (no X server, window manager or X test tools).
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config make
  qt6-base-dev libgl-dev libx11-dev libxcb1-dev
  libmpg123-dev libmp3lame-dev libsdl2-dev libtag1-dev zlib1g-dev libebur128-dev
  libgtest-dev libcli11-dev
  nlohmann-json3-dev
  fonts-wqy-zenhei
  qt6-translations-l10n
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
