#!/usr/bin/env python3
"""Writes a bitmap of res/ as a PNG of exactly the same pixels, for the build to embed.

The images of res/ stay the uncompressed bitmaps the asset generator paints (8 bits with a
palette, or 24 bits); embedded, each is the PNG written here, which the program's image decoder
reads back pixel for pixel: a palette bitmap as a palette PNG, a 24-bit one as an RGB PNG. Only
the standard library is used, and the same bitmap always gives the same bytes.

    pack_bitmap.py IN.bmp OUT.png
"""
import struct
import sys
import zlib


def read_bitmap(data):
    """The width, height, palette (a list of RGB triples, or None) and rows, top row first."""
    if data[:2] != b"BM":
        raise ValueError("not a bitmap")
    offset = struct.unpack_from("<I", data, 10)[0]
    header, width, height, planes, bits, compression = struct.unpack_from("<IiiHHI", data, 14)
    if planes != 1 or compression != 0 or bits not in (8, 24) or width <= 0 or height == 0:
        raise ValueError(f"unsupported bitmap: {bits} bits, compression {compression}")
    top_down = height < 0
    height = abs(height)
    palette = None
    if bits == 8:
        colours = struct.unpack_from("<I", data, 46)[0] or 256
        start = 14 + header
        palette = [(data[start + 4 * i + 2], data[start + 4 * i + 1], data[start + 4 * i])
                   for i in range(colours)]
    stride = (width * bits // 8 + 3) & ~3
    rows = []
    for y in range(height):
        at = offset + stride * (y if top_down else height - 1 - y)
        row = data[at:at + width * bits // 8]
        if bits == 24:  # stored blue, green, red
            row = bytes(b for i in range(0, len(row), 3) for b in (row[i + 2], row[i + 1], row[i]))
        rows.append(bytes(row))
    return width, height, palette, rows


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def filtered(row, previous, step):
    """The row under each of PNG's five filters; the one whose bytes sum smallest (as signed)."""
    best = None
    for kind in range(5):
        out = bytearray([kind])
        for i, x in enumerate(row):
            a = row[i - step] if i >= step else 0
            b = previous[i]
            c = previous[i - step] if i >= step else 0
            predictor = (0, a, b, (a + b) // 2, paeth(a, b, c))[kind]
            out.append((x - predictor) & 0xFF)
        cost = sum(v if v < 128 else 256 - v for v in out[1:])
        if best is None or cost < best[0]:
            best = (cost, bytes(out))
    return best[1]


def chunk(kind, body):
    return (struct.pack(">I", len(body)) + kind + body +
            struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))


def write_png(width, height, palette, rows):
    colour_type = 3 if palette is not None else 2
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8,
                                                              colour_type, 0, 0, 0))
    if palette is not None:
        png += chunk(b"PLTE", b"".join(bytes(c) for c in palette))
        raw = b"".join(b"\x00" + row for row in rows)
    else:
        previous = bytes(len(rows[0]))
        parts = []
        for row in rows:
            parts.append(filtered(row, previous, 3))
            previous = row
        raw = b"".join(parts)
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    return png + chunk(b"IEND", b"")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: pack_bitmap.py IN.bmp OUT.png")
    with open(sys.argv[1], "rb") as f:
        image = read_bitmap(f.read())
    with open(sys.argv[2], "wb") as f:
        f.write(write_png(*image))


if __name__ == "__main__":
    main()
