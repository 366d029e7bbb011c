#!/usr/bin/env bash
# Configures and builds into build/<name> (default: build/dev).
#   scripts/build.sh [name] [extra cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
name=${1:-dev}
shift || true
jobs=${MOLVO_JOBS:-$(nproc)}
cmake -S . -B "build/$name" -G Ninja "$@" >/dev/null
cmake --build "build/$name" -j "$jobs"
