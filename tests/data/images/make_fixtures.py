#!/usr/bin/env python3
"""Writes the small image fixtures of the codec tests (stdlib only). Run from this folder.

Every BMP and TIFF fixture shows the same 5 x 3 picture of red (R) and blue (B) pixels,
asymmetric in both directions so that flipped rows or columns show:
    R R R B B
    B R B R B
    B B B B R

jpeg-bad-marker.jpg, jpeg-cmyk.jpg, tiff-jpeg.tif and gif-interlaced.gif were written once by a small
throwaway program with libjpeg, libtiff and giflib: a 16 x 16 picture, left half red and right half blue
(the bad-marker file has its first DQT marker turned into FF 01; the CMYK one stores inverted values with
an Adobe marker, as print tools do), and a 6 x 10 GIF screen holding an interlaced 4 x 8 frame at (1, 1)
whose row r has palette index r % 4 (black, red, green, blue; index 0 transparent).
webp-animated.webp came the same way from libwebpmux: two 8 x 6 frames, red then blue.
"""
import struct
import zlib

R, B = (255, 0, 0), (0, 0, 255)
PICTURE = [[R, R, R, B, B], [B, R, B, R, B], [B, B, B, B, R]]
W, H = 5, 3


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)


def pad4(row):
    return row + b"\0" * (-len(row) % 4)


def bmp(name, bpp, rows_bytes, header=40, compression=0, masks=b"", palette=b"", topdown=False):
    """rows_bytes: picture rows top to bottom, already packed."""
    rows = [pad4(r) for r in rows_bytes]
    if not topdown:
        rows = rows[::-1]
    pixels = b"".join(rows)
    if header == 12:
        dib = struct.pack("<IHHHH", 12, W, H, 1, bpp)
    else:
        dib = struct.pack("<IiiHHIIiiII", header, W, -H if topdown else H, 1, bpp, compression, len(pixels),
                          2835, 2835, 0, 0)
        dib += masks
        dib += b"\0" * (header - len(dib))
    offset = 14 + len(dib) + len(palette)
    write(name, b"BM" + struct.pack("<IHHI", 14 + len(dib) + len(palette) + len(pixels), 0, 0, offset) + dib +
          palette + pixels)


def index_rows(bits):
    out = []
    for row in PICTURE:
        idx = [0 if p == R else 1 for p in row]
        acc, n, packed = 0, 0, b""
        for i in idx:
            acc = (acc << bits) | i
            n += bits
            if n == 8:
                packed += bytes([acc]); acc, n = 0, 0
        if n:
            packed += bytes([acc << (8 - n)])
        out.append(packed)
    return out


def make_bmps():
    pal = bytes([0, 0, 255, 0, 255, 0, 0, 0])  # BGRX: red, blue
    bmp("bmp-1bit.bmp", 1, index_rows(1), palette=pal)
    bmp("bmp-4bit.bmp", 4, index_rows(4), palette=pal + b"\0" * 4 * 14)
    bmp("bmp-8bit.bmp", 8, index_rows(8), palette=pal + b"\0" * 4 * 254)
    rgb24 = [b"".join(bytes([p[2], p[1], p[0]]) for p in row) for row in PICTURE]
    bmp("bmp-24bit.bmp", 24, rgb24)
    bmp("bmp-24bit-topdown.bmp", 24, rgb24, topdown=True)
    # OS/2 core header, 24-bit.
    bmp("bmp-os2-24bit.bmp", 24, rgb24, header=12)
    # 16-bit 5-6-5 through colour masks after a 40-byte header.
    def p565(p):
        return struct.pack("<H", (p[0] >> 3) << 11 | (p[1] >> 2) << 5 | (p[2] >> 3))
    masks565 = struct.pack("<III", 0xF800, 0x07E0, 0x001F)
    bmp("bmp-16bit-565.bmp", 16, [b"".join(p565(p) for p in row) for row in PICTURE], compression=3, masks=masks565)
    # 32-bit with an alpha mask in a V5 header: blue pixels half transparent.
    def argb(p):
        return struct.pack("<I", (128 if p == B else 255) << 24 | p[0] << 16 | p[1] << 8 | p[2])
    masks32 = struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    bmp("bmp-32bit-alpha.bmp", 32, [b"".join(argb(p) for p in row) for row in PICTURE], header=124, compression=3,
        masks=masks32)
    # 32-bit BI_RGB whose fourth bytes are all zero: opaque.
    bmp("bmp-32bit-rgb.bmp", 32, [b"".join(bytes([p[2], p[1], p[0], 0]) for p in row) for row in PICTURE])


def png(width, height, rgba_rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + r for r in rgba_rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def make_icons():
    # A 16 x 16 DIB entry (24-bit with a transparency mask: the left half transparent) and a 32 x 32 PNG
    # entry (opaque green): readers must pick the larger one.
    size = 16
    dib = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 24, 0, 0, 0, 0, 0, 0)
    dib += b"".join(pad4(bytes([0, 0, 255]) * size) for _ in range(size))  # red, bottom-up
    mask_row = bytes([0xFF, 0x00, 0, 0])  # first 8 pixels transparent
    dib += mask_row * size
    png32 = png(32, 32, [bytes([0, 255, 0, 255]) * 32] * 32)
    entries = [(16, dib, 24), (32, png32, 32)]
    head = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    table, body = b"", b""
    for s, payload, bpp in entries:
        table += struct.pack("<BBBBHHII", s, s, 0, 0, 1, bpp, len(payload), offset + len(body))
        body += payload
    write("ico-two-entries.ico", head + table + body)
    # The same DIB alone: its mask must make the left half transparent.
    write("ico-dib-mask.ico", struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 16, 16, 0, 0, 1, 24, len(dib), 22) + dib)


def tiff(name, big_endian, samples, extra, data, compression=1, photometric=2):
    e = ">" if big_endian else "<"
    bits = [8] * samples
    entries = []
    extra_at = 8
    blobs = b""

    def blob(b):
        nonlocal blobs
        at = extra_at + len(blobs)
        blobs += b + (b"\0" if len(b) % 2 else b"")
        return at
    strip = data if compression == 1 else zlib.compress(data)
    strip_at = blob(strip)
    bits_at = blob(struct.pack(e + "H" * samples, *bits)) if samples > 2 else None
    def entry(tag, typ, count, value):
        if typ == 3 and count == 1:
            val = struct.pack(e + "HH", value, 0)
        else:
            val = struct.pack(e + "I", value)
        entries.append(struct.pack(e + "HHI", tag, typ, count) + val)
    entry(256, 3, 1, W)
    entry(257, 3, 1, H)
    if bits_at is None:
        entry(258, 3, 1, 8)
    else:
        entry(258, 3, samples, bits_at)
    entry(259, 3, 1, compression)
    entry(262, 3, 1, photometric)
    entry(273, 4, 1, strip_at)
    entry(277, 3, 1, samples)
    entry(278, 3, 1, H)
    entry(279, 4, 1, len(strip))
    if extra:
        entry(338, 3, 1, extra)
    ifd_at = extra_at + len(blobs)
    ifd = struct.pack(e + "H", len(entries)) + b"".join(entries) + struct.pack(e + "I", 0)
    head = (b"MM" if big_endian else b"II") + struct.pack(e + "HI", 42, ifd_at)
    write(name, head + blobs + ifd)


def make_tiffs():
    rgb = b"".join(bytes(p) for row in PICTURE for p in row)
    tiff("tiff-rgb-deflate.tif", False, 3, 0, rgb, compression=8)
    rgba = b"".join(bytes(p) + bytes([128 if p == B else 255]) for row in PICTURE for p in row)
    tiff("tiff-rgba-bigendian.tif", True, 4, 2, rgba)  # unassociated alpha
    gray = b"".join(bytes([200 if p == R else 50]) for row in PICTURE for p in row)
    tiff("tiff-gray.tif", False, 1, 0, gray, photometric=1)


def make_broken():
    whole = png(16, 16, [b"".join(bytes([x * 16, y * 16, 128, 255]) for x in range(16)) for y in range(16)])
    write("png-truncated.png", whole[: len(whole) // 2])
    # A GIF whose logical screen descriptor stops after the width.
    write("gif-bad-header.gif", b"GIF89a\x10\x00")


make_bmps()
make_icons()
make_tiffs()
make_broken()
