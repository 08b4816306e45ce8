#!/bin/sh
# Removes the files `make install` recorded (full paths, DESTDIR included), then the folders of
# Kilotrak's own that this leaves empty. Folders shared with other programs stay.
set -eu
record=${1:-build/installed_files.txt}
if [ ! -f "$record" ]; then
    echo "Nothing to uninstall: $record not found (run make install first)." >&2
    exit 1
fi
while IFS= read -r file || [ -n "$file" ]; do
    [ -n "$file" ] || continue
    if [ -e "$file" ] || [ -L "$file" ]; then
        rm -f "$file"
        echo "Removed $file"
    fi
    dir=$(dirname "$file")
    # Only the folders named after the program, deepest first.
    while case "$dir" in */kilotrak|*/kilotrak/*) true ;; *) false ;; esac; do
        rmdir "$dir" 2>/dev/null || break
        dir=$(dirname "$dir")
    done
done < "$record"
rm -f "$record"
