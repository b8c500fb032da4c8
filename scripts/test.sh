#!/usr/bin/env bash
# Installs what the build and the tests need (Debian packages), builds
# everything with warnings as errors, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian packages the build and the tests use; only missing ones are installed.
source scripts/packages.sh
install_missing "${build_packages[@]}" libgtest-dev tmux locales \
  texlive-xetex fonts-lohit-taml poppler-utils \
  emacs-nox enchant-2 libenchant-2-dev pkg-config
# The cluster recipes (GNU parallel, Dask), the Python module, and the peer
# analyser of the benchmarks.
install_missing parallel python3-distributed pybind11-dev python3-dev foma

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTAMIL_WERROR=ON -DBUILD_TESTING=ON
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
