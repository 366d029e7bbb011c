#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite: once in a plain debug
# build, then the same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
#   MOLVO_SKIP_SANITIZERS=1  skips the second run (for a quick local check)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=${MOLVO_JOBS:-$(nproc)}

run_suite() {
  local name=$1
  shift
  echo "== build $name"
  bash scripts/build.sh "$name" "$@"
  echo "== test $name"
  (cd "build/$name" && ctest --output-on-failure -j "$jobs" --timeout 600)
}

run_suite dev -DCMAKE_BUILD_TYPE=Debug -DMOLVO_BUILD_BENCH=ON  # benchmarks are built, not run
if [ "${MOLVO_SKIP_SANITIZERS:-0}" != "1" ]; then
  run_suite asan -DCMAKE_BUILD_TYPE=Debug -DMOLVO_SANITIZE=address,undefined
fi
