#!/usr/bin/env bash
# Installs the Debian 12 packages the project builds, tests and runs with.
# Idempotent: does nothing when every package is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache git lld
  qtbase5-dev qtbase5-dev-tools libqt5sql5-sqlite libqt5websockets5-dev
  libqt5svg5-dev qttools5-dev qttools5-dev-tools
  libssl-dev openssl ca-certificates libcurl4-openssl-dev
  libprotobuf-dev protobuf-compiler python3 python3-protobuf
  liblog4cxx-dev
  libgtest-dev libbenchmark-dev sqlite3 libsqlite3-dev
  clang libclang-rt-dev
  xvfb xauth dbus dbus-x11 curl
  chromium libnss3-tools xdotool fonts-roboto-unhinted
  exfatprogs exfat-fuse
)

# The browser sign-in tests drive chromium through puppeteer-core, pinned in its lockfile.
# npm comes from Debian's nodejs and npm packages unless the machine has a node of its own that
# brings npm (such a node conflicts with Debian's npm package).
install_browser_driver() {
  local dir
  dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/support/browser"
  if ! command -v npm >/dev/null 2>&1 && [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends nodejs npm >/dev/null ||
      echo "npm not installed: the browser sign-in tests will skip" >&2
  fi
  if command -v npm >/dev/null 2>&1 && [ -f "$dir/package-lock.json" ] && [ ! -d "$dir/node_modules/puppeteer-core" ]; then
    (cd "$dir" && npm ci --no-audit --no-fund --ignore-scripts >/dev/null) || echo "puppeteer-core not installed: the browser sign-in tests will skip" >&2
  fi
}
trap install_browser_driver EXIT

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "missing packages: ${missing[*]} (run as root to install them)" >&2
  exit 1
fi

echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
