#!/usr/bin/env python3
"""Writes an image as a PNG of exactly the same pixels, as small as zlib makes it, for the build.

The images of res/ stay as the asset generator paints them: bitmaps (8 bits with a palette, or
24 bits) and PNGs. Embedded, and the site's icons, each is the PNG written here, which the
program's image decoder (and the browser) read back pixel for pixel: a palette image as a palette
PNG, any other as RGB or RGBA, each row under the filter that packs it best, compressed at zlib's
highest level (a PNG that comes out no smaller stays as it was). Only the standard library is
used, and the same image always gives the same bytes. Given zopflipng (Debian's zopfli), the
PNG is then packed again by it, losslessly, and the smaller of the two is written: the browser's
files are downloaded on slow phones.

    pack_image.py IN.bmp|IN.png OUT.png [--zopflipng PATH]
"""
import os
import struct
import subprocess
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


def read_png(data):
    """The width, height, colour type, palette (PLTE and tRNS, or None) and unfiltered rows of
    an 8-bit, non-interlaced PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    at, idat, palette, transparency = 8, b"", None, None
    while at < len(data):
        length = struct.unpack_from(">I", data, at)[0]
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or interlace != 0 or colour_type not in (0, 2, 3, 4, 6):
                raise ValueError(f"unsupported PNG: depth {depth}, interlace {interlace}")
        elif kind == b"IDAT":
            idat += body
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            transparency = body
    step = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour_type]
    raw = zlib.decompress(idat)
    stride = width * step
    rows, previous, i = [], bytes(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - step] if x >= step else 0
            b = previous[x]
            c = previous[x - step] if x >= step else 0
            line[x] = (line[x] + (0, a, b, (a + b) // 2, paeth(a, b, c))[kind]) & 0xFF
        rows.append(bytes(line))
        previous = rows[-1]
    return width, height, colour_type, (palette, transparency), rows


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


def write_png(width, height, colour_type, palette, rows):
    """palette: the PLTE bytes and the tRNS bytes (or None), for a palette image."""
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8,
                                                              colour_type, 0, 0, 0))
    if colour_type == 3:
        # Entries past the highest index in use colour nothing: they are left out.
        used = max(max(row) for row in rows) + 1
        png += chunk(b"PLTE", palette[0][:3 * used])
        if palette[1]:
            png += chunk(b"tRNS", palette[1][:used])
        # A palette's indices follow no slope: unfiltered rows pack best.
        raw = b"".join(b"\x00" + row for row in rows)
    else:
        if palette and palette[1]:
            png += chunk(b"tRNS", palette[1])
        step = {0: 1, 2: 3, 4: 2, 6: 4}[colour_type]
        previous = bytes(len(rows[0]))
        parts = []
        for row in rows:
            parts.append(filtered(row, previous, step))
            previous = row
        raw = b"".join(parts)
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    return png + chunk(b"IEND", b"")


def repacked(png, out_path, zopflipng):
    """The PNG as zopflipng packs it (the same pixels), where that is smaller."""
    first, second = out_path + ".zlib.png", out_path + ".zopfli.png"
    try:
        with open(first, "wb") as f:
            f.write(png)
        if os.path.exists(second):
            os.remove(second)
        subprocess.run([zopflipng, "-y", first, second], check=True, stdout=subprocess.DEVNULL)
        if os.path.exists(second):
            with open(second, "rb") as f:
                smaller = f.read()
            if len(smaller) < len(png):
                png = smaller
    finally:
        for path in (first, second):
            if os.path.exists(path):
                os.remove(path)
    return png


def main():
    zopflipng = None
    if len(sys.argv) == 5 and sys.argv[3] == "--zopflipng":
        zopflipng = sys.argv[4]
    elif len(sys.argv) != 3:
        sys.exit("usage: pack_image.py IN.bmp|IN.png OUT.png [--zopflipng PATH]")
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    if data[:2] == b"BM":
        width, height, colours, rows = read_bitmap(data)
        palette = (b"".join(bytes(c) for c in colours), None) if colours is not None else None
        image = (width, height, 3 if colours is not None else 2, palette, rows)
    else:
        image = read_png(data)
    packed = write_png(*image)
    # A PNG that is already as small is kept as it is.
    if data[:2] != b"BM" and len(packed) >= len(data):
        packed = data
    if zopflipng:
        packed = repacked(packed, sys.argv[2], zopflipng)
    with open(sys.argv[2], "wb") as f:
        f.write(packed)


if __name__ == "__main__":
    main()
