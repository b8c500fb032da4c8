#!/usr/bin/env bash
# Installs what the build and the tests need (Debian packages), builds
# everything with warnings as errors, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian packages the build and the tests use; only missing ones are installed.
packages=(cmake g++ make libgtest-dev libncurses-dev tmux locales texlive-xetex fonts-lohit-taml poppler-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTAMIL_WERROR=ON
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
