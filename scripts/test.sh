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

# Runs every test of a build folder. What failed is summed up at the end of the output (the
# lines where each failing program said why), then run once more, a few at a time: a program
# that fails only among hundreds of others on a loaded machine passes there, and is named as
# such; one that fails again fails the run.
run_tests() (
  local dir=$1
  cd "$dir"
  if ctest --output-on-failure -j "$test_jobs" --timeout 600; then return 0; fi
  local failed=Testing/Temporary/LastTestsFailed.log
  [ -s "$failed" ] || return 1
  local names
  names=$(cut -d: -f2 "$failed" | tr '\n' ' ')
  echo "== failed in the full run: $names"
  # Each failing program's own lines that say why, with the two that follow each, and the last
  # lines it wrote (where a program that ends abnormally says how).
  awk -v names=" $names " '
    /^[0-9]+\/[0-9]+ Testing: / { name = $3; inside = index(names, " " name " ") > 0; n = 0; if (inside) print "-- " name; next }
    !inside { next }
    /^<end of output>$/ { print "   its last lines:"; for (i = (n > 12 ? n - 12 : 0); i < n; i++) print "   " tail[i % 12]; inside = 0; next }
    { tail[n % 12] = $0; n++ }
    /FAIL!|QFATAL|ERROR: AddressSanitizer|runtime error:|SUMMARY: |terminate called|Received signal|Destroyed while/ { print; after = 2; next }
    after > 0 { print; after-- }
  ' Testing/Temporary/LastTest.log | cut -c1-300 | head -n 300 || true
  echo "== running them once more, two at a time"
  if ctest --rerun-failed --output-on-failure -j 2 --timeout 600; then
    echo "== passed when run again (they failed in the full run): $names"
    return 0
  fi
  echo "== failed again: $(cut -d: -f2 "$failed" | tr '\n' ' ')"
  return 1
)

run_suite() {
  local name=$1
  shift
  stage "build $name" bash scripts/build.sh "$name" "$@"
  stage "test $name" run_tests "build/$name"
}

if [ "${MOLVO_SKIP_SANITIZERS:-0}" = "1" ]; then
  run_suite dev -DCMAKE_BUILD_TYPE=Debug -DMOLVO_BUILD_BENCH=ON
else
  run_suite asan -DCMAKE_BUILD_TYPE=Debug -DMOLVO_SANITIZE=address,undefined -DMOLVO_BUILD_BENCH=ON
fi
