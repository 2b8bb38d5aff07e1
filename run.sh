#!/usr/bin/env bash
# Builds the game and runs it from build/run/, passing every argument on (see ./build/vorla --help).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
ensure_packages "${VORLA_PACKAGES[@]}"
build_tree build
cd build/run
exec ../vorla "$@"
