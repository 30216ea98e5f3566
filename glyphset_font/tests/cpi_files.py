"""CPI and .cp files built from the format's published layout, for the
tests: a 23-byte file header, a count of code pages, and for each code page
a 28-byte entry, a 6-byte font data header and its fonts (6-byte header,
then 256 glyphs of one byte a line). FONT.NT counts an entry's pointers
from the entry; DRFONT keeps the glyphs of each size once, after an
extended header, and each code page indexes them."""
import struct


def glyphs(code_page, height, seed=0):
    """256 glyphs that differ from code to code, from code page to code page and by height."""
    return bytes(((c * 29 + line * 7 + code_page * 3 + height * 5 + seed) * 37 >> 2) & 0xFF
                 for c in range(256) for line in range(height))


def entry(code_page, next_at, data_at, device=1, name=b"EGA     "):
    return struct.pack("<HIH8sH6xI", 28, next_at, device, name, code_page, data_at)


def font_header(height, width=8, count=256):
    return struct.pack("<BBBBH", height, width, 0, 0, count)


def plain_fonts(fonts):
    """The font data of one code page: `fonts` is a list of (height, glyph bytes)."""
    body = b"".join(font_header(h) + data for h, data in fonts)
    return struct.pack("<HHH", 1, len(fonts), len(body)) + body


def file_header(kind=b"FONT   ", tag=0xFF, info_at=23):
    return bytes([tag]) + kind + bytes(8) + struct.pack("<HBI", 1, 1, info_at)


def font_cpi(pages, nt=False):
    """A FONT (or FONT.NT) file; `pages` is a list of (code page, [(height, glyph bytes)]), each
    entry followed by its fonts."""
    out = bytearray(file_header(b"FONT.NT" if nt else b"FONT   ") + struct.pack("<H", len(pages)))
    for k, (cp, fonts) in enumerate(pages):
        at = len(out)
        data = plain_fonts(fonts)
        end = at + 28 + len(data)
        base = at if nt else 0
        out += entry(cp, (end - base) if k + 1 < len(pages) else 0, at + 28 - base) + data
    return bytes(out)


def drfont_cpi(pages, heights=(16, 14, 8)):
    """A DRFONT file: every code page has fonts of `heights`; each distinct glyph is kept once."""
    shared = {h: [] for h in heights}
    indexes = []
    for cp, fonts in pages:
        table = {}
        for h, data in fonts:
            for c in range(256):
                g = data[c * h:(c + 1) * h]
                if g not in shared[h]:
                    shared[h].append(g)
                table.setdefault(h, []).append(shared[h].index(g))
        indexes.append(table)
    n = len(heights)
    info_at = 23 + 1 + n + 4 * n
    out = bytearray(file_header(b"DRFONT ", 0x7F, info_at) + bytes([n]) + bytes(heights) + bytes(4 * n))
    out += struct.pack("<H", len(pages))
    for k, (cp, fonts) in enumerate(pages):
        at = len(out)
        body = b"".join(font_header(h) for h, _ in fonts)
        # One index table serves every size: a code's glyph has the same number in each.
        body += struct.pack("<256H", *indexes[k][fonts[0][0]])
        data = struct.pack("<HHH", 2, len(fonts), len(body)) + body
        end = at + 28 + len(data)
        out += entry(cp, end if k + 1 < len(pages) else 0, at + 28) + data
    for j, h in enumerate(heights):
        struct.pack_into("<I", out, 23 + 1 + n + 4 * j, len(out))
        out += b"".join(shared[h])
    return bytes(out)


def cp_file(cp, fonts):
    """A .cp file: one code page's entry (its pointer left as it was in its CPI) and its fonts."""
    return entry(cp, 0, 0x1234) + plain_fonts(fonts)


def three_sizes(cp, seed=0):
    return [(h, glyphs(cp, h, seed)) for h in (16, 14, 8)]
