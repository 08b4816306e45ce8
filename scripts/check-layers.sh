#!/bin/sh
# The house points down: core/ and platform/ include no subsystem and no app/, and no
# subsystem includes app/. Prints each include that points up and fails when there is one.
set -eu
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$top"
subsystems='entries|logbook|stats|alerts|reference|backup|update|options|about'
bad=0
for f in $(find core platform -name '*.cpp' -o -name '*.h' 2>/dev/null); do
    if grep -nE "#include \"($subsystems|app)/" "$f" >/dev/null; then
        grep -nE "#include \"($subsystems|app)/" "$f" | sed "s|^|$f:|"
        bad=1
    fi
done
for d in entries logbook stats alerts reference backup update options about; do
    [ -d "$d" ] || continue
    for f in $(find "$d" -name '*.cpp' -o -name '*.h'); do
        if grep -nE '#include "app/' "$f" >/dev/null; then
            grep -nE '#include "app/' "$f" | sed "s|^|$f:|"
            bad=1
        fi
    done
done
exit $bad
