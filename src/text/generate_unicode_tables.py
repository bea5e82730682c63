#!/usr/bin/env python3
"""Writes the text engine's Unicode tables as C++ source, at build time, from the Unicode Character Database.

Usage: generate_unicode_tables.py <ucd folder> <UnicodeEnums.h> <output .cpp>

The ucd folder is the one Debian's unicode-data package installs (/usr/share/unicode). Four tries are
written, each as a blob that UnicodeTrie reads (a 12-byte header, then 32-bit words, little-endian):
  property: General_Category (bits 0-5), Script (bits 6-13), Line_Break (bits 14-19)
  bidi:     Bidi_Paired_Bracket (bits 0-15), Bidi_Paired_Bracket_Type (bits 16-17), Bidi_Class (bits 18-22)
  grapheme: Grapheme_Cluster_Break, 18 for Extended_Pictographic
  casing:   simple upper-case mapping (bits 0-15) and lower-case mapping (bits 16-31), each as the difference
            to the code point modulo 2^16 within its plane
and the code points with the White_Space property. Only the values a data file lists are taken; the
defaults the files give for unlisted code points are not applied.
"""
import re
import struct
import sys

MAX = 0x110000
# Code points from here on read 0 in the property trie.
PROPERTY_LIMIT = 0x100000

GENERAL_CATEGORIES = ["C", "Cc", "Cf", "Cn", "Co", "Cs", "L", "LC", "Ll", "Lm", "Lo", "Lt", "Lu", "M", "Mc", "Me",
                      "Mn", "N", "Nd", "Nl", "No", "P", "Pc", "Pd", "Pe", "Pf", "Pi", "Po", "Ps", "S", "Sc", "Sk",
                      "Sm", "So", "Z", "Zl", "Zp", "Zs"]
LINE_BREAK_CLASSES = ["OP", "CL", "CP", "QU", "GL", "NS", "EX", "SY", "IS", "PR", "PO", "NU", "AL", "HL", "ID", "IN",
                      "HY", "BA", "BB", "B2", "ZW", "CM", "WJ", "H2", "H3", "JL", "JV", "JT", "RI", "EB", "EM", "ZWJ",
                      "CB", "XX", "AI", "BK", "CJ", "CR", "LF", "NL", "SA", "SG", "SP"]
GRAPHEME_CLASSES = ["Other", "Control", "CR", "E_Base", "E_Base_GAZ", "E_Modifier", "Extend", "Glue_After_Zwj", "L",
                    "LF", "LV", "LVT", "Prepend", "Regional_Indicator", "SpacingMark", "T", "V", "ZWJ",
                    "Extended_Pictographic"]
BIDI_CLASSES = ["L", "AL", "AN", "B", "BN", "CS", "EN", "ES", "ET", "FSI", "LRE", "LRI", "LRO", "NSM", "ON", "PDF",
                "PDI", "R", "RLE", "RLI", "RLO", "S", "WS"]
BRACKET_TYPES = {"n": 0, "c": 1, "o": 2}

# Data-file facts checked so that a different database version fails the build instead of shipping.
SCRIPT_COUNT = 165
BRACKET_PAIRS = 64
EXTENDED_PICTOGRAPHIC_COUNT = 3537


def fail(message):
    sys.exit("generate_unicode_tables: " + message)


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                yield [field.strip() for field in line.split(";")]


def code_range(text):
    if ".." in text:
        first, last = text.split("..")
        return int(first, 16), int(last, 16)
    value = int(text, 16)
    return value, value


def ranges(path):
    for fields in read_lines(path):
        first, last = code_range(fields[0])
        yield first, last, fields[1:]


def general_categories(ucd):
    values = [None] * MAX
    first = None
    for fields in read_lines(ucd + "/UnicodeData.txt"):
        code = int(fields[0], 16)
        name, category = fields[1], fields[2]
        if name.endswith(", First>"):
            first = code
            continue
        start = first if name.endswith(", Last>") else code
        first = None
        for c in range(start, code + 1):
            values[c] = category
    return values


def script_numbers(ucd):
    short_by_long = {}
    for fields in read_lines(ucd + "/PropertyValueAliases.txt"):
        if fields[0] == "sc":
            short_by_long[fields[2]] = fields[1]
    special = ["Zzzz", "Zyyy", "Zinh"]
    others = sorted(code for code in short_by_long.values() if code not in special)
    order = special + others
    if len(order) != SCRIPT_COUNT:
        fail("expected %d scripts, found %d" % (SCRIPT_COUNT, len(order)))
    return order, {long: order.index(short) for long, short in short_by_long.items()}


def check_script_enum(header, order):
    text = open(header, encoding="utf-8").read()
    body = re.search(r"enum class Script : std::uint8_t \{(.*?)\};", text, re.S)
    if not body:
        fail("no Script enumeration in " + header)
    names = re.findall(r"\b([A-Z][a-z]{3})\s*=\s*(\d+)", body.group(1))
    declared = {name: int(value) for name, value in names}
    expected = {name: i for i, name in enumerate(order)}
    if declared != expected:
        missing = sorted(set(expected.items()) ^ set(declared.items()))
        fail("the Script enumeration of %s differs from the data: %s" % (header, missing[:10]))


def property_words(ucd, scripts_by_long):
    categories = general_categories(ucd)
    gc_number = {name: i for i, name in enumerate(GENERAL_CATEGORIES)}
    lb_number = {name: i for i, name in enumerate(LINE_BREAK_CLASSES)}
    scripts = [0] * MAX
    for first, last, fields in ranges(ucd + "/Scripts.txt"):
        for c in range(first, last + 1):
            scripts[c] = scripts_by_long[fields[0]]
    line_breaks = [0] * MAX
    for first, last, fields in ranges(ucd + "/LineBreak.txt"):
        for c in range(first, last + 1):
            # Only assigned code points keep their class (private use and surrogates count as assigned).
            if categories[c] is not None:
                line_breaks[c] = lb_number[fields[0]]
    words = [0] * MAX
    for c in range(PROPERTY_LIMIT):
        category = gc_number[categories[c]] if categories[c] is not None else gc_number["Cn"]
        words[c] = category | (scripts[c] << 6) | (line_breaks[c] << 14)
    return words


def bidi_words(ucd):
    bc_number = {name: i for i, name in enumerate(BIDI_CLASSES)}
    classes = [0] * MAX
    for first, last, fields in ranges(ucd + "/extracted/DerivedBidiClass.txt"):
        for c in range(first, last + 1):
            classes[c] = bc_number[fields[0]]
    words = [c << 18 for c in classes]
    pairs = 0
    for first, _, fields in ranges(ucd + "/BidiBrackets.txt"):
        other, kind = int(fields[0], 16), BRACKET_TYPES[fields[1]]
        if first > 0xFFFF or other > 0xFFFF:
            fail("bracket outside the BMP: %04X" % first)
        words[first] |= other | (kind << 16)
        pairs += kind == BRACKET_TYPES["o"]
    if pairs != BRACKET_PAIRS:
        fail("expected %d bracket pairs, found %d" % (BRACKET_PAIRS, pairs))
    return words


def grapheme_words(ucd):
    number = {name: i for i, name in enumerate(GRAPHEME_CLASSES)}
    words = [0] * MAX
    for first, last, fields in ranges(ucd + "/auxiliary/GraphemeBreakProperty.txt"):
        for c in range(first, last + 1):
            words[c] = number[fields[0]]
    pictographic = 0
    for first, last, fields in ranges(ucd + "/emoji/emoji-data.txt"):
        if fields[0] == "Extended_Pictographic":
            for c in range(first, last + 1):
                words[c] = number["Extended_Pictographic"]
                pictographic += 1
    if pictographic != EXTENDED_PICTOGRAPHIC_COUNT:
        fail("expected %d Extended_Pictographic code points, found %d" % (EXTENDED_PICTOGRAPHIC_COUNT, pictographic))
    return words


def case_delta(code, mapped):
    if (code >> 16) != (mapped >> 16):
        fail("case mapping across planes: %04X -> %04X" % (code, mapped))
    return (mapped - code) & 0xFFFF


def casing_words(ucd):
    words = [0] * MAX
    for fields in read_lines(ucd + "/UnicodeData.txt"):
        code = int(fields[0], 16)
        upper = int(fields[12], 16) if fields[12] else code
        lower = int(fields[13], 16) if fields[13] else code
        words[code] = case_delta(code, upper) | (case_delta(code, lower) << 16)
    return words


def white_space(ucd):
    codes = []
    for first, last, fields in ranges(ucd + "/PropList.txt"):
        if fields[0] == "White_Space":
            codes.extend(range(first, last + 1))
    return sorted(codes)


# Trie layout (one array of 32-bit words): the index of the BMP (one entry per 32 code points) at 0, the index
# of lead-surrogate code points at 2048, the first-level index of supplementary code points at 2080 (one entry
# per 2048 code points, counted from U+0000), then 64-entry second-level blocks, then 32-word data blocks.
# Second-level entries hold a data block's position divided by 4.
BMP_INDEX_LENGTH = 0x10000 >> 5
LEAD_INDEX_OFFSET = BMP_INDEX_LENGTH
INDEX_1_OFFSET = LEAD_INDEX_OFFSET + 32


def build_trie(words):
    last = max((c for c in range(MAX) if words[c] != 0), default=0)
    high_start = min(MAX, max(0x10000, (last + 1 + 0x7FF) & ~0x7FF))
    index_length = INDEX_1_OFFSET + (high_start >> 11)

    blocks = {}
    data = []

    def data_block(c):
        block = tuple(words[c:c + 32])
        offset = blocks.get(block)
        if offset is None:
            # Let the block start inside the tail of the data when the two overlap.
            overlap = 28
            while overlap > 0 and tuple(data[len(data) - overlap:]) != block[:overlap]:
                overlap -= 4
            offset = len(data) - overlap
            data.extend(block[overlap:])
            blocks[block] = offset
        return offset

    bmp = [data_block(c) for c in range(0, 0x10000, 32)]
    lead = [data_block(c) for c in range(0xD800, 0xDC00, 32)]
    index2_blocks = {}
    index2 = []
    index1 = [0] * (high_start >> 11)
    for i in range(32, high_start >> 11):
        block = tuple(data_block(c) for c in range(i << 11, (i + 1) << 11, 32))
        offset = index2_blocks.get(block)
        if offset is None:
            offset = len(index2)
            index2.extend(block)
            index2_blocks[block] = offset
        index1[i] = offset

    data_start = index_length + len(index2)
    # Data positions are stored divided by 4.
    data_start = (data_start + 3) & ~3
    padding = data_start - index_length - len(index2)
    array = ([(data_start + o) >> 2 for o in bmp] + [(data_start + o) >> 2 for o in lead] +
             [index_length + o if i >= 32 else 0 for i, o in enumerate(index1)] +
             [(data_start + o) >> 2 for o in index2] + [0] * padding + data)
    # The value of every code point from high_start on: the word four from the end.
    array += [0, 0, 0, 0]
    if any(words[c] != 0 for c in range(high_start, MAX)):
        fail("non-zero value above the trie's high start")

    def get(c):
        if c < 0xD800 or 0xDC00 <= c <= 0xFFFF:
            i = array[c >> 5]
        elif c <= 0xDBFF:
            i = array[LEAD_INDEX_OFFSET + ((c - 0xD800) >> 5)]
        elif c < high_start:
            i = array[array[INDEX_1_OFFSET + (c >> 11)] + ((c >> 5) & 0x3F)]
        else:
            return array[len(array) - 4]
        return array[(i << 2) + (c & 0x1F)]

    for c in range(MAX):
        if get(c) != words[c]:
            fail("trie lookup of %04X gives %X instead of %X" % (c, get(c), words[c]))
    header = struct.pack("<iII", high_start, 0, len(array) * 4)
    return header + struct.pack("<%dI" % len(array), *array)


def byte_array(name, blob):
    lines = ["alignas(4) const std::uint8_t %s[] = {" % name]
    for i in range(0, len(blob), 24):
        lines.append("    " + ",".join(str(b) for b in blob[i:i + 24]) + ",")
    lines.append("};")
    lines.append("const std::size_t %sSize = sizeof(%s);" % (name, name))
    return "\n".join(lines)


def main():
    if len(sys.argv) != 4:
        fail(__doc__)
    ucd, enum_header, output = sys.argv[1:]
    order, scripts_by_long = script_numbers(ucd)
    check_script_enum(enum_header, order)
    parts = [
        "// Generated by generate_unicode_tables.py from the Unicode Character Database; do not edit.",
        '#include "text/UnicodeTables.h"',
        "",
        "namespace Ostrel::Text::UnicodeTables {",
        "",
        byte_array("PropertyTrie", build_trie(property_words(ucd, scripts_by_long))),
        byte_array("BidiTrie", build_trie(bidi_words(ucd))),
        byte_array("GraphemeTrie", build_trie(grapheme_words(ucd))),
        byte_array("CasingTrie", build_trie(casing_words(ucd))),
    ]
    spaces = white_space(ucd)
    parts.append("const char32_t WhiteSpace[] = {%s};" % ", ".join("0x%04X" % c for c in spaces))
    parts.append("const std::size_t WhiteSpaceCount = %d;" % len(spaces))
    parts.append("")
    parts.append("} // namespace Ostrel::Text::UnicodeTables")
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n\n".join(parts) + "\n")


if __name__ == "__main__":
    main()
