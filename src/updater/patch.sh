#!/bin/bash
# Starts the installation of the new desktop application from the package given as the only
# argument. The client has verified the package by its digest and size right before this runs.
# Exits 0 once the installation is under way; the client is then ended from outside.
set -u
package="${1:-}"
app=/Applications/Molvocloud.app
[ -n "$package" ] && [ -f "$package" ] || exit 2
case "$package" in
  *.pkg | *.mpkg)
    # The system installer takes over; it asks the user itself where it must.
    exec /usr/bin/open "$package"
    ;;
  *.zip)
    /usr/bin/ditto -x -k "$package" /Applications || exit 4
    exec /usr/bin/open "$app"
    ;;
  *.dmg)
    mount=$(/usr/bin/mktemp -d "${TMPDIR:-/tmp}/newclient.XXXXXX") || exit 4
    /usr/bin/hdiutil attach -nobrowse -readonly -mountpoint "$mount" "$package" >/dev/null || exit 4
    /usr/bin/ditto "$mount/$(basename "$app")" "$app"
    status=$?
    /usr/bin/hdiutil detach "$mount" >/dev/null
    /bin/rmdir "$mount"
    [ "$status" -eq 0 ] || exit "$status"
    exec /usr/bin/open "$app"
    ;;
  *)
    exit 3
    ;;
esac
