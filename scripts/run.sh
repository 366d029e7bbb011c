#!/usr/bin/env bash
# Runs the real tray client on the local service emulator, signed in with the development
# account. The client's profile (settings, data folder, token) lives in build/dev/profile, never
# in your own home: its sync folder is build/dev/profile/Molvo Cloud and its backup folder
# build/dev/profile/Notes, both with files. The emulator keeps the account in build/dev/service
# between runs: what the client uploaded is there when you start again. It edits a file of the
# sync folder on the service every MOLVO_REMOTE_EDIT_S seconds (60), as another client would, so
# the client downloads it. Ctrl+C ends the client in its orderly way, then the emulator.
#   scripts/run.sh                  build, start the emulator, prepare the profile, run the client
#   scripts/run.sh --fresh          the same with a new profile and the account as seeded
#   scripts/run.sh --base-port N    the emulator on ports N to N+13 (and the client pointed there),
#                                   for when the development brand's ports (18443-18455) are taken
set -euo pipefail
cd "$(dirname "$0")/.."
fresh=0
base_port=
while [ $# -gt 0 ]; do
  case "$1" in
    --fresh) fresh=1 ;;
    --base-port)
      [ $# -ge 2 ] || { echo "run.sh: --base-port needs a port number" >&2; exit 2; }
      base_port=$2
      shift
      ;;
    *) echo "usage: scripts/run.sh [--fresh] [--base-port N]" >&2; exit 2 ;;
  esac
  shift
done

bash scripts/install-deps.sh
bash scripts/build.sh dev -DMOLVO_BUILD_TESTS=ON

bin=build/dev
emulator=$bin/tests/support/emulator/molvo-devservice
profiler=$bin/tests/support/molvo-devprofile
client=$bin/src/app/MolvoWorld
profile=$PWD/$bin/profile
service=$PWD/$bin/service
for p in "$emulator" "$profiler" "$client"; do
  [ -x "$p" ] || { echo "missing $p: the build did not make it" >&2; exit 1; }
done

work=$(mktemp -d)
emulator_pid=
cleanup() {
  if [ -n "$emulator_pid" ]; then
    # SIGTERM: the emulator saves the account before it ends.
    kill "$emulator_pid" 2>/dev/null || true
    wait "$emulator_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

[ "$fresh" = 1 ] && rm -rf "$profile" "$service"
mkdir -p "$profile" "$service"

# The emulator listens where the development brand's service hosts point (or from the base port
# on), with the seeded account (user, this device, backup folders with files) or the one it kept
# from the last run. It writes the ports file once everything listens.
ports=()
[ -n "$base_port" ] && ports=(--base-port "$base_port")
"$emulator" --seed tests/support/devseed.json --state "$service" "${ports[@]}" --ports-file "$work/ports.json" \
  --write-ca "$bin/devservice-ca.pem" --remote-edit-after "${MOLVO_REMOTE_EDIT_S:-60}" >"$work/emulator.log" 2>&1 &
emulator_pid=$!
for _ in $(seq 100); do
  [ -s "$work/ports.json" ] && break
  if ! kill -0 "$emulator_pid" 2>/dev/null; then
    echo "run.sh: the service emulator cannot start: $(tail -n 1 "$work/emulator.log")" >&2
    emulator_pid=
    exit 1
  fi
  sleep 0.1
done
[ -s "$work/ports.json" ] || { echo "run.sh: the service emulator did not start" >&2; exit 1; }

# Prints HOME, the XDG folders of the profile and the service hosts; the client runs with
# exactly those.
profile_env=$("$profiler" --home "$profile" --sync --backup --ports-file "$work/ports.json" 2>"$work/profile.log") ||
  { cat "$work/profile.log" >&2; exit 1; }

# Without a desktop the client runs headless; it copes without a system tray.
platform=()
[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && platform=(QT_QPA_PLATFORM=offscreen)

api=$(sed -n 's/^api *\(https:[^ ]*\).*/\1/p' "$work/emulator.log" | head -n 1)
echo "The client is running on the emulator as the development user. Ctrl+C quits it."
echo "  sync folder:   $profile/Molvo Cloud"
echo "  backup folder: $profile/Notes"
echo "  its log:       $profile/.local/share/Molvo/MolvoWorld/log/ (also printed below)"
echo "  the account:   curl --cacert $bin/devservice-ca.pem ${api}devservice/account"
# shellcheck disable=SC2086
env $profile_env "${platform[@]}" "$client" || status=$?
exit "${status:-0}"
