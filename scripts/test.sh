#!/usr/bin/env bash
# Installs what is missing, then builds everything once under AddressSanitizer and
# UndefinedBehaviorSanitizer (build/asan, benchmarks included: built, not run) and runs every
# test there. One instrumented build finds all that a plain one would (the same compiler
# warnings as errors, the same tests, the same precompiled header) and more, in half the time.
#   MOLVO_SKIP_SANITIZERS=1  a plain debug build (build/dev) instead, for a quick local check
#   MOLVO_JOBS=<n>           parallel compile and link jobs (default: the number of cores)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=${MOLVO_JOBS:-$(nproc)}
# Most test programs spend their time waiting on timers and loopback sockets, so twice as many
# run side by side as there are build jobs.
test_jobs=${MOLVO_TEST_JOBS:-$((jobs * 2))}

stage() {
  local what=$1 start=$SECONDS
  shift
  echo "== $what"
  "$@"
  echo "== $what: $((SECONDS - start)) s"
}

run_suite() {
  local name=$1
  shift
  stage "build $name" bash scripts/build.sh "$name" "$@"
  stage "test $name" bash -c "cd build/$name && ctest --output-on-failure -j $test_jobs --timeout 600"
}

if [ "${MOLVO_SKIP_SANITIZERS:-0}" = "1" ]; then
  run_suite dev -DCMAKE_BUILD_TYPE=Debug -DMOLVO_BUILD_BENCH=ON
else
  run_suite asan -DCMAKE_BUILD_TYPE=Debug -DMOLVO_SANITIZE=address,undefined -DMOLVO_BUILD_BENCH=ON
fi
