#!/usr/bin/env python3
"""Writes fuzzer seeds from tables in a folder: each seed is len(.db) as 4 bytes LE, the .db, the .mb."""
import os, struct, sys

src, out = sys.argv[1], sys.argv[2]
os.makedirs(out, exist_ok=True)
names = {n.lower(): n for n in os.listdir(src)}
for lower, name in names.items():
    if not lower.endswith('.db'):
        continue
    db = open(os.path.join(src, name), 'rb').read()
    mb_name = names.get(lower[:-3] + '.mb')
    mb = open(os.path.join(src, mb_name), 'rb').read() if mb_name else b''
    # Large blob files slow every run down; the first blocks show their layout well enough.
    mb = mb[:64 * 1024]
    with open(os.path.join(out, lower[:-3] + '.seed'), 'wb') as f:
        f.write(struct.pack('<I', len(db)) + db + mb)
