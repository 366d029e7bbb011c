#!/usr/bin/env bash
# Runs the real tray client on the local service emulator, signed in with the development
# account. The client's profile (settings, data folder, token) lives in build/dev/profile, never
# in your own home: its sync folder is build/dev/profile/Molvo Cloud and its backup folder
# build/dev/profile/Notes, both with files. The emulator edits a file of the sync folder on the
# service every MOLVO_REMOTE_EDIT_S seconds (60), as another client would, so the client downloads
# it. Ctrl+C ends the client in its orderly way, then the emulator.
#   scripts/run.sh            build, start the emulator, prepare the profile, run the client
#   scripts/run.sh --fresh    the same with a new profile
set -euo pipefail
cd "$(dirname "$0")/.."
fresh=0
[ "${1:-}" = "--fresh" ] && fresh=1

bash scripts/install-deps.sh
bash scripts/build.sh dev -DMOLVO_BUILD_TESTS=ON

bin=build/dev
emulator=$bin/tests/support/emulator/molvo-devservice
profiler=$bin/tests/support/molvo-devprofile
client=$bin/src/app/MolvoWorld
profile=$PWD/$bin/profile
for p in "$emulator" "$profiler" "$client"; do
  [ -x "$p" ] || { echo "missing $p: the build did not make it" >&2; exit 1; }
done

work=$(mktemp -d)
emulator_pid=
cleanup() {
  [ -n "$emulator_pid" ] && kill "$emulator_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The emulator listens where the development brand's service hosts point, with the seeded
# account (user, this device, a backup folder with files). It writes the ports file once
# everything listens.
"$emulator" --seed tests/support/devseed.json --no-plain --ports-file "$work/ports.json" \
  --remote-edit-after "${MOLVO_REMOTE_EDIT_S:-60}" >"$work/emulator.log" 2>&1 &
emulator_pid=$!
for _ in $(seq 100); do
  [ -s "$work/ports.json" ] && break
  kill -0 "$emulator_pid" 2>/dev/null || { cat "$work/emulator.log" >&2; exit 1; }
  sleep 0.1
done
[ -s "$work/ports.json" ] || { echo "the emulator did not start" >&2; exit 1; }

[ "$fresh" = 1 ] && rm -rf "$profile"
mkdir -p "$profile"
# Prints HOME and the XDG folders of the profile; the client runs with exactly those.
profile_env=$("$profiler" --home "$profile" --sync --backup 2>"$work/profile.log") || { cat "$work/profile.log" >&2; exit 1; }

# Without a desktop the client runs headless; it copes without a system tray.
platform=()
[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && platform=(QT_QPA_PLATFORM=offscreen)

echo "The client is running on the emulator as the development user. Ctrl+C quits it."
echo "  sync folder:   $profile/Molvo Cloud"
echo "  backup folder: $profile/Notes"
echo "  its log:       $profile/.local/share/Molvo/MolvoWorld/log/ (also printed below)"
# shellcheck disable=SC2086
env $profile_env "${platform[@]}" "$client" || status=$?
exit "${status:-0}"
