"""The sample screen that ./try puts up after GLYPHSET has run: all 256
codes, a box-drawing frame, lines of text and the 16 colours, as an image
of 80 x 25 cells (character, attribute) for the SCREEN helper."""

COLUMNS, ROWS = 80, 25
TEXT_ROWS = 7      # the top rows stay free for the command and GLYPHSET's output
FIRST_CODE_ROW = 9  # codes 00h-1Fh; each row below holds the next 32 codes
CODE_COLUMN = 10    # the column of the first code of each row; codes are 2 columns apart

FRAME = 0x1B       # light cyan on blue
LABEL = 0x1E       # yellow on blue
GLYPHS = 0x1F      # bright white on blue
PLAIN = 0x07       # the DOS prompt's grey on black


def code_cell(code):
    """(row, column) of `code` in the table of all 256 codes."""
    return FIRST_CODE_ROW + code // 32, CODE_COLUMN + 2 * (code % 32)


class Screen:
    def __init__(self):
        self.cells = [[(0x20, PLAIN)] * COLUMNS for _ in range(ROWS)]

    def put(self, row, column, codes, attribute):
        for i, c in enumerate(codes):
            self.cells[row][column + i] = (c, attribute)

    def text(self, row, column, string, attribute):
        self.put(row, column, string.encode("cp437"), attribute)

    def image(self):
        return bytes(b for row in self.cells for cell in row for b in cell)


def sample():
    s = Screen()
    top, bottom = TEXT_ROWS, ROWS - 1
    # The frame: double lines, a single-line rule below the codes.
    for row in range(top, bottom + 1):
        s.put(row, 0, [0xBA] + [0x20] * (COLUMNS - 2) + [0xBA], FRAME)
    s.put(top, 0, [0xC9] + [0xCD] * (COLUMNS - 2) + [0xBB], FRAME)
    s.put(bottom, 0, [0xC8] + [0xCD] * (COLUMNS - 2) + [0xBC], FRAME)
    rule = FIRST_CODE_ROW + 8
    s.put(rule, 0, [0xC7] + [0xC4] * (COLUMNS - 2) + [0xB6], FRAME)
    s.text(top, 3, " All 256 codes ", LABEL)
    s.text(rule, 3, " Text and colours ", LABEL)

    for low in range(32):
        s.text(FIRST_CODE_ROW - 1, code_cell(low)[1], f"{low % 16:X}", LABEL)
    for code in range(256):
        row, column = code_cell(code)
        if code % 32 == 0:
            s.text(row, CODE_COLUMN - 5, f"{code:02X}h", LABEL)
        s.put(row, column, [code], GLYPHS)

    s.text(rule + 1, 3, "The quick brown fox jumps over the lazy dog.  0123456789  (){}[]<>", GLYPHS)
    s.text(rule + 2, 3, "Größe, naïve café, señor, £5 ½ ± απΣΩ ∞ ≈ ≤ ≥ 20°C", GLYPHS)
    # Box drawing as a table: single, double and mixed lines, shades, blocks.
    s.text(rule + 3, 3, "┌─┬─┐ ╔═╦═╗ ╒═╤═╕ ╓─╥─╖  ░░▒▒▓▓██ ▀▄▌▐", GLYPHS)
    s.text(rule + 4, 3, "├─┼─┤ ╠═╬═╣ ╞═╪═╡ ╟─╫─╢", GLYPHS)
    s.text(rule + 5, 3, "└─┴─┘ ╚═╩═╝ ╘═╧═╛ ╙─╨─╜", GLYPHS)
    # The 16 colours as foregrounds on black, and the 8 backgrounds.
    for colour in range(16):
        s.text(rule + 6, 3 + 3 * colour, f"{colour:X}█", colour)
    for colour in range(8):
        s.text(rule + 6, 52 + 3 * colour, f" {colour} ", colour << 4 | (0x0F if colour < 7 else 0x00))
    return s.image()
