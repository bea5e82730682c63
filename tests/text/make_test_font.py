#!/usr/bin/env python3
"""Writes "Ostrel Test", a TrueType font of known metrics for the text engine's tests.

1000 units per em; ascender 800, descender 200, line gap 100; underline 100 below the baseline, 50 thick;
strikeout 300 above the baseline, 50 thick. Every glyph but the zero-width ones advances 500 units. Glyphs are
rectangles: capitals, digits and punctuation 700 high, lower case 500 high, and g, j, p, q and y reach 200 below
the baseline (descenders that an underline must skip). Hebrew letters (600 high) and Arabic letters (550 high)
make mixed-direction text; U+0301 is a zero-width mark; U+2026 is three dots. The pair A V (and V A) kerns by
-100 through a legacy kern table. No ligatures, no other layout tables.

Usage: make_test_font.py OUTPUT.ttf
"""
import struct
import sys

UPEM = 1000
ASCENDER, DESCENDER, LINE_GAP = 800, -200, 100
ADVANCE = 500


def rect(x0, y0, x1, y1):
    # Clockwise in y-up coordinates: an outer TrueType contour.
    return [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]


def glyph_set():
    """(code points, advance, contours) per glyph, .notdef first."""
    glyphs = [([], ADVANCE, [rect(50, 0, 450, 700), rect(100, 50, 400, 650)[::-1]])]
    glyphs.append(([0x20, 0xA0], ADVANCE, []))
    for c in range(0x21, 0x7F):
        ch = chr(c)
        if ch in "gjpqy":
            contours = [rect(50, -200, 450, 500)]
        elif ch.islower():
            contours = [rect(50, 0, 450, 500)]
        else:
            contours = [rect(50, 0, 450, 700)]
        glyphs.append(([c], ADVANCE, contours))
    glyphs.append(([0x0301], 0, [rect(-400, 600, -100, 700)]))
    for c in range(0x05D0, 0x05EB):
        glyphs.append(([c], ADVANCE, [rect(50, 0, 450, 600)]))
    for c in range(0x0621, 0x064B):
        glyphs.append(([c], ADVANCE, [rect(50, 0, 450, 550)]))
    glyphs.append(([0x200B, 0x200C, 0x200D, 0x200E, 0x200F], 0, []))
    glyphs.append(([0x2022], ADVANCE, [rect(150, 250, 350, 450)]))
    glyphs.append(([0x2026], ADVANCE, [rect(50, 0, 130, 80), rect(210, 0, 290, 80), rect(370, 0, 450, 80)]))
    glyphs.append(([0xFFFD], ADVANCE, [rect(50, 0, 450, 700)]))
    return glyphs


def glyf_entry(contours):
    if not contours:
        return b""
    points = [p for contour in contours for p in contour]
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    data = struct.pack(">hhhhh", len(contours), min(xs), min(ys), max(xs), max(ys))
    end = -1
    for contour in contours:
        end += len(contour)
        data += struct.pack(">H", end)
    data += struct.pack(">H", 0)  # no instructions
    data += bytes([1] * len(points))  # on-curve, long coordinates
    x = y = 0
    for px, _ in points:
        data += struct.pack(">h", px - x)
        x = px
    for _, py in points:
        data += struct.pack(">h", py - y)
        y = py
    if len(data) % 4:
        data += bytes(4 - len(data) % 4)
    return data


def cmap_table(mapping):
    codes = sorted(c for c in mapping if c <= 0xFFFF)
    segments = []
    for c in codes:
        if segments and c == segments[-1][1] + 1 and mapping[c] - c == mapping[segments[-1][0]] - segments[-1][0]:
            segments[-1][1] = c
        else:
            segments.append([c, c])
    segments.append([0xFFFF, 0xFFFF])
    n = len(segments)
    search = 1
    while search * 2 <= n:
        search *= 2
    ends = b"".join(struct.pack(">H", e) for _, e in segments)
    starts = b"".join(struct.pack(">H", s) for s, _ in segments)
    deltas = b"".join(struct.pack(">H", ((mapping[s] - s) if s != 0xFFFF else 1) & 0xFFFF) for s, _ in segments)
    offsets = bytes(2 * n)
    body = struct.pack(">HHHH", 2 * n, 2 * search, search.bit_length() - 1, 2 * n - 2 * search)
    body += ends + struct.pack(">H", 0) + starts + deltas + offsets
    subtable = struct.pack(">HHH", 4, 6 + len(body), 0) + body
    return struct.pack(">HHHHI", 0, 1, 3, 1, 12) + subtable


def name_table():
    names = [(1, "Ostrel Test"), (2, "Regular"), (4, "Ostrel Test Regular"), (6, "OstrelTest-Regular")]
    strings = b""
    records = b""
    for name_id, text in names:
        encoded = text.encode("utf-16-be")
        records += struct.pack(">HHHHHH", 3, 1, 0x409, name_id, len(encoded), len(strings))
        strings += encoded
    return struct.pack(">HHH", 0, len(names), 6 + len(records)) + records + strings


def checksum(data):
    data += bytes((4 - len(data) % 4) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def build():
    glyphs = glyph_set()
    mapping = {}
    for gid, (codes, _, _) in enumerate(glyphs):
        for c in codes:
            mapping[c] = gid
    glyf = b""
    loca = []
    for _, _, contours in glyphs:
        loca.append(len(glyf))
        glyf += glyf_entry(contours)
    loca.append(len(glyf))
    all_points = [p for _, _, contours in glyphs for contour in contours for p in contour]
    x_min = min(p[0] for p in all_points)
    y_min = min(p[1] for p in all_points)
    x_max = max(p[0] for p in all_points)
    y_max = max(p[1] for p in all_points)
    num_glyphs = len(glyphs)
    max_points = max(sum(len(c) for c in contours) for _, _, contours in glyphs)
    max_contours = max(len(contours) for _, _, contours in glyphs)

    tables = {}
    tables["head"] = struct.pack(">IIIIHHqqhhhhHhhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0x000B, UPEM, 0, 0,
                                 x_min, y_min, x_max, y_max, 0, 8, 2, 1, 0)
    tables["hhea"] = struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, ASCENDER, DESCENDER, LINE_GAP, ADVANCE, x_min,
                                 0, x_max, 1, 0, 0, 0, 0, 0, 0, 0, num_glyphs)
    tables["maxp"] = struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, num_glyphs, max_points, max_contours, 0, 0, 2, 0, 0,
                                 0, 0, 0, 0, 0, 0)
    os2 = struct.pack(">HhHHH", 4, ADVANCE, 400, 5, 0)
    os2 += struct.pack(">hhhhhhhh", 650, 600, 0, 75, 650, 600, 0, 350)  # sub- and superscript boxes
    os2 += struct.pack(">hhh", 50, 300, 0)  # strikeout size and position, family class
    os2 += bytes(10)  # panose
    os2 += struct.pack(">IIII", 0x1, 0, 0, 0)
    os2 += b"OSTR"
    os2 += struct.pack(">HHH", 0x0040 | 0x0080, 0x20, 0xFFFD)  # regular, use typographic metrics
    os2 += struct.pack(">hhhHH", ASCENDER, DESCENDER, LINE_GAP, ASCENDER, -DESCENDER)
    os2 += struct.pack(">II", 1, 0)
    os2 += struct.pack(">hhHHH", 500, 700, 0, 0x20, 2)
    tables["OS/2"] = os2
    tables["hmtx"] = b"".join(
        struct.pack(">Hh", advance, min((p[0] for c in contours for p in c), default=0)) for _, advance, contours in glyphs)
    tables["cmap"] = cmap_table(mapping)
    tables["loca"] = b"".join(struct.pack(">I", offset) for offset in loca)
    tables["glyf"] = glyf
    tables["name"] = name_table()
    tables["post"] = struct.pack(">IIhhIIIII", 0x00030000, 0, -100, 50, 0, 0, 0, 0, 0)
    pairs = sorted([(mapping[ord("A")], mapping[ord("V")], -100), (mapping[ord("V")], mapping[ord("A")], -100)])
    kern_body = struct.pack(">HHHH", len(pairs), 12, 3, 0)
    kern_body += b"".join(struct.pack(">HHh", left, right, value) for left, right, value in pairs)
    tables["kern"] = struct.pack(">HH", 0, 1) + struct.pack(">HHH", 0, 6 + len(kern_body), 0x0001) + kern_body

    tags = sorted(tables)
    search = 1
    while search * 2 <= len(tags):
        search *= 2
    header = struct.pack(">IHHHH", 0x00010000, len(tags), search * 16, search.bit_length() - 1,
                         len(tags) * 16 - search * 16)
    offset = 12 + 16 * len(tags)
    directory = b""
    body = b""
    for tag in tags:
        data = tables[tag]
        directory += struct.pack(">4sIII", tag.encode("ascii"), checksum(data), offset + len(body), len(data))
        body += data + bytes((4 - len(data) % 4) % 4)
    font = bytearray(header + directory + body)
    head_offset = 12 + 16 * len(tags) + sum(len(tables[t]) + (4 - len(tables[t]) % 4) % 4
                                            for t in tags[:tags.index("head")])
    adjustment = (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF
    font[head_offset + 8:head_offset + 12] = struct.pack(">I", adjustment)
    return bytes(font)


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as out:
        out.write(build())
