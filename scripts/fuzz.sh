#!/usr/bin/env bash
# Builds the libFuzzer targets of the reply parsers with clang (ASan + UBSan) and runs each
# for a bounded time.
#   scripts/fuzz.sh [seconds per target, default 60] [target...]
# Targets: filetree account modelist modeliststream fileparser shares channel links backupmountpoint excludes
# transforms syncstate pushframe sharemarker changelog pushchannel fullcheck shellframe ipcframe callbackrequest
# (for the callback server: tests/onboarder/callback/data/fuzz/callbackrequest/).
# The corpus grows in build/fuzz/corpus/<target>. A crash is written to
# build/fuzz/crashes/<target>/; copy it to tests/protocol/data/fuzz/<target>/ (for the push
# channel: tests/server/data/fuzz/<target>/, for the extension channel tests/shellext/data/fuzz/<target>/, for the set-up channel
# tests/lib/login_rpc/data/fuzz/<target>/)
# so that the tests replay it for good
# (tst_fuzzcorpus, tst_mnotification), then fix the parser.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(filetree account modelist modeliststream fileparser shares channel links backupmountpoint excludes
           transforms syncstate pushframe sharemarker changelog pushchannel fullcheck shellframe ipcframe callbackrequest)
fi
jobs=${MOLVO_JOBS:-$(nproc)}

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DMOLVO_BUILD_FUZZ=ON -DMOLVO_BUILD_TESTS=OFF -DMOLVO_SANITIZE=address,undefined >/dev/null
cmake --build build/fuzz -j "$jobs" --target "${targets[@]/#/fuzz_}"

seeds() {
  case $1 in
    modeliststream) echo tests/protocol/data/liststream ;;
    modelist | fileparser) echo tests/protocol/data/modelist ;;
    backupmountpoint) echo fuzz/seeds/filetree ;;
    excludes) echo fuzz/seeds/excludes ;;
    pushchannel) echo tests/server/data/push ;;
    *) ;;
  esac
}

status=0
for t in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$t
  crashes=build/fuzz/crashes/$t
  mkdir -p "$corpus" "$crashes"
  dirs=("$corpus")
  [ -n "$(seeds "$t")" ] && dirs+=("$(seeds "$t")")
  [ -d "fuzz/seeds/$t" ] && dirs+=("fuzz/seeds/$t")
  [ -d "tests/protocol/data/fuzz/$t" ] && dirs+=("tests/protocol/data/fuzz/$t")
  [ -d "tests/backup/folders/data/fuzz/$t" ] && dirs+=("tests/backup/folders/data/fuzz/$t")
  [ -d "tests/server/data/fuzz/$t" ] && dirs+=("tests/server/data/fuzz/$t")
  [ -d "tests/shellext/data/fuzz/$t" ] && dirs+=("tests/shellext/data/fuzz/$t")
  [ -d "tests/lib/login_rpc/data/fuzz/$t" ] && dirs+=("tests/lib/login_rpc/data/fuzz/$t")
  [ -d "tests/onboarder/callback/data/fuzz/$t" ] && dirs+=("tests/onboarder/callback/data/fuzz/$t")
  echo "== fuzz $t for ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=0 "build/fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=8192 \
    -artifact_prefix="$crashes/" -print_final_stats=1 "${dirs[@]}" 2>"build/fuzz/$t.log"; then
    echo "!! $t found a fault; see build/fuzz/$t.log and $crashes" >&2
    status=1
  fi
  grep -E 'stat::number_of_executed_units|cov:' "build/fuzz/$t.log" | tail -2 || true
done
exit $status
