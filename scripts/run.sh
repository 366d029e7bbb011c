#!/usr/bin/env bash
# Installs what is missing, builds, starts the local service emulator and the client on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh dev -DCMAKE_BUILD_TYPE=Debug -DMOLVO_BUILD_TESTS=ON
bin=build/dev
emulator=$(find "$bin" -name molvo-devservice -type f -perm -u+x 2>/dev/null | head -n 1)
client=$(find "$bin" -name MolvoWorld -type f -perm -u+x 2>/dev/null | head -n 1)
if [ -z "$client" ]; then
  echo "The client program is not built yet; what can run now is the test suite: bash scripts/test.sh"
  [ -n "$emulator" ] && echo "The local service emulator can be started alone: $emulator --help"
  exit 0
fi
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT
if [ -n "$emulator" ]; then
  # Its default ports are the development brand's service hosts.
  "$emulator" --no-plain &
  pids+=($!)
fi
"$client"
