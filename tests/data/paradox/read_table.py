#!/usr/bin/env python3
"""An independent reader of Paradox tables for the tests: prints the rows of a .db (with its .mb)
as JSON lines, each a list of [field name, value]. Written from the file layout with struct alone,
so that the program's reader and the table writer are not only checked against each other."""
import json, os, struct, sys

def blob(mb, field, picture):
    off, length, mod = struct.unpack_from('<IIH', field, len(field) - 10)
    if length == 0:
        return None
    if length <= len(field) - 10:
        data = field[:length]
    else:
        block, slot = off & ~0xff, off & 0xff
        if slot == 0xff:
            assert mb[block] == 2 and struct.unpack_from('<IH', mb, block + 3) == (length, mod)
            data = mb[block + 9:block + 9 + length]
        else:
            assert mb[block] == 3
            start, _, slot_mod, _ = struct.unpack_from('<BBHB', mb, block + 12 + slot * 5)
            assert slot_mod == mod
            data = mb[block + start * 16:block + start * 16 + length]
    return data[8:] if picture else data

def number(raw, fmt):
    if not any(raw):
        return None
    b = bytearray(raw)
    if b[0] & 0x80:
        b[0] &= 0x7f
    elif fmt == '>d':
        b = bytearray(x ^ 0xff for x in b)
        return struct.unpack(fmt, bytes(b))[0]
    else:
        b[0] |= 0x80
    return struct.unpack(fmt, bytes(b))[0]

def main(path):
    db = open(path, 'rb').read()
    base = os.path.splitext(path)[0]
    mb_path = next((base + e for e in ('.mb', '.MB', '.Mb', '.mB') if os.path.exists(base + e)), None)
    mb = open(mb_path, 'rb').read() if mb_path else b''
    record_size, header_size, _, block_kb = struct.unpack_from('<HHBB', db, 0)
    first_block = struct.unpack_from('<H', db, 0x0e)[0]
    nfields = struct.unpack_from('<H', db, 0x21)[0]
    version = db[0x39]
    code_page = struct.unpack_from('<H', db, 0x6a)[0] if version >= 5 else 437
    at = 0x78 if version >= 5 else 0x58
    types = [struct.unpack_from('<BB', db, at + 2 * i) for i in range(nfields)]
    at += nfields * 2 + 4 + nfields * 4 + (261 if version >= 12 else 79)
    names = []
    for _ in range(nfields):
        end = db.index(b'\0', at)
        names.append(db[at:end].decode('latin-1'))
        at = end + 1
    block_size = block_kb * 1024
    block = first_block
    while block:
        start = header_size + (block - 1) * block_size
        nxt, _, last = struct.unpack_from('<HHh', db, start)
        for r in range(last // record_size + 1 if last >= 0 else 0):
            rec = db[start + 6 + r * record_size:start + 6 + (r + 1) * record_size]
            row, pos = [], 0
            for (t, size), name in zip(types, names):
                size = 17 if t == 0x17 else size
                raw = rec[pos:pos + size]
                pos += size
                if t == 0x01:
                    v = raw.split(b'\0')[0].decode('cp%d' % code_page) or None
                elif t == 0x03:
                    v = number(raw, '>h')
                elif t in (0x04, 0x16):
                    v = number(raw, '>i')
                elif t in (0x05, 0x06):
                    v = number(raw, '>d')
                elif t == 0x02:
                    d = number(raw, '>i')
                    v = None if d is None else d  # days since 1 January of year 1 (day 1)
                elif t == 0x09:
                    v = None if raw[0] == 0 else bool(raw[0] & 0x7f)
                elif t in (0x0c, 0x0e):
                    data = blob(mb, raw, False)
                    v = None if data is None else data.split(b'\0')[0].decode('cp%d' % code_page)
                elif t in (0x0d, 0x0f, 0x10):
                    data = blob(mb, raw, t == 0x10)
                    v = None if data is None else {'bytes': len(data), 'head': data[:4].hex()}
                else:
                    v = raw.hex()
                row.append([name, v])
            print(json.dumps(row, ensure_ascii=False))
        block = nxt

main(sys.argv[1])
