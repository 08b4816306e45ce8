#!/bin/sh
# Runs one test program with everything it and its children may write kept in a folder of
# its own below $1: temporary files and sockets (TMPDIR, a short name: a socket's path has a
# length limit), the database engine's lock files, the user's and the system's settings
# folders, the data and cache folders. Then checks that the test left nothing behind in the
# folders that stand for the system's (temporary, settings, data): they must be empty again.
# The folder is removed when all is well and kept for a look when not.
set -u
base=$1
shift
mkdir -p "$base"
root=$(mktemp -d "$base/XXXXXX") || exit 1
chmod 755 "$root"  # tests that drop root's rights must still reach their files
for d in t firebird config system data cache runtime; do
    mkdir -p "$root/$d"
done
chmod 700 "$root/runtime"
TMPDIR="$root/t" FIREBIRD_LOCK="$root/firebird/" \
XDG_CONFIG_HOME="$root/config" XDG_CONFIG_DIRS="$root/system" XDG_DATA_HOME="$root/data" \
XDG_CACHE_HOME="$root/cache" XDG_RUNTIME_DIR="$root/runtime" \
    "$@"
status=$?
for d in t config system data; do
    # Qt's own file and print dialogs keep their state in QtProject.conf: contained here.
    left=$(find "$root/$d" -mindepth 1 ! -path "$root/config/QtProject.conf" | head -20)
    if [ -n "$left" ]; then
        echo "The test left files behind in $root/$d (the system's own folder, outside a test):"
        echo "$left"
        [ "$status" -ne 0 ] || status=1
    fi
done
[ "$status" -ne 0 ] || rm -rf "$root"
exit "$status"
