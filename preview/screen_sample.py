"""The sample screen that ./try puts up after GLYPHSET has run: all 256
codes, a box-drawing frame, lines of text and the 16 colours, as an image
of 80 x 25 cells (character, attribute) for the SCREEN helper. The text is
written in the font's code page, so that its letters are the ones a user of
that code page reads."""

COLUMNS, ROWS = 80, 25
TEXT_ROWS = 7      # the top rows stay free for the command and GLYPHSET's output
FIRST_CODE_ROW = 9  # codes 00h-1Fh; each row below holds the next 32 codes
CODE_COLUMN = 10    # the column of the first code of each row; codes are 2 columns apart

FRAME = 0x1B       # light cyan on blue
LABEL = 0x1E       # yellow on blue
GLYPHS = 0x1F      # bright white on blue
PLAIN = 0x07       # the DOS prompt's grey on black

# A line of each code page's own language in its own letters; code page 437
# gets a line of the accented letters and symbols it has.
LANGUAGE_LINES = {
    437: "Größe, naïve café, señor, £5 ½ ± απΣΩ ∞ ≈ ≤ ≥ 20°C",
    737: "Ξεσκεπάζω την ψυχοφθόρα βδελυγμία. Άλφα, Ωμέγα, ϊ ϋ",
    775: "Įlinkdama fechtuotojo špaga sublykčiojusi pragręžė apvalų arbūzą",
    850: "Façade, Ærø, Größe, señor, ¿Qué tal? À bientôt! ½ ¾ © ®",
    852: "Příliš žluťoučký kůň úpěl ďábelské ódy. Zażółć gęślą jaźń.",
    857: "Pijamalı hasta yağız şoföre çabucak güvendi. İstanbul, Iğdır",
    860: "À noite, vovô Kowalsky vê o ímã cair no pé do pinguim queixoso.",
    861: "Kæmi ný öxi hér, ykist þjófum nú bæði víl og ádrepa. Þórður",
    863: "Dès Noël, où un zéphyr haï me vêt de glaçons würmiens, je dîne.",
    865: "Høj bly gom vandt fræk sexquiz på wc. Blåbærsyltetøy, Æ Ø Å",
    866: "Съешь же ещё этих мягких французских булок, да выпей чаю. Ёж",
    855: "Љубазни фењерџија чађавог лица хоће да ми покаже штос. Ђ Ѓ Ѕ Ј Ќ Џ",
    858: "Façade, Ærø, Größe, señor, ¿Qué tal? Ça coûte 20 € ½ ¾ © ®",
    # Hebrew in the order it is stored: a DOS text screen shows it left to
    # right, letter by letter, as it shows every line.
    862: "דג סקרן שט בים מאוכזב ולפתע מצא חברה. שלום, ¢ £ ¥ ₧ ½ ¼",
    869: "Γαζέες και μυρτιές δεν θα βρω πια στο χρυσαφί ξέφωτο. ΐ ΰ Ϊ Ϋ",
    1125: "Чуєш їх, доцю, га? Кумедна ж ти, прощайся без ґольфів! Ґ Є І Ї",
}
LANGUAGES = {437: "US", 737: "Greek", 775: "Baltic", 850: "Western European", 852: "Central European",
             857: "Turkish", 860: "Portuguese", 861: "Icelandic", 863: "Canadian French", 865: "Nordic",
             866: "Cyrillic", 855: "Serbian Cyrillic", 858: "Western European with the euro", 862: "Hebrew",
             869: "Greek, IBM's", 1125: "Ukrainian"}


def code_cell(code):
    """(row, column) of `code` in the table of all 256 codes."""
    return FIRST_CODE_ROW + code // 32, CODE_COLUMN + 2 * (code % 32)


class Screen:
    def __init__(self, code_page):
        self.codec = f"cp{code_page}"
        self.cells = [[(0x20, PLAIN)] * COLUMNS for _ in range(ROWS)]

    def has(self, string):
        try:
            string.encode(self.codec)
            return True
        except UnicodeEncodeError:
            return False

    def put(self, row, column, codes, attribute):
        for i, c in enumerate(codes):
            self.cells[row][column + i] = (c, attribute)

    def text(self, row, column, string, attribute):
        self.put(row, column, string.encode(self.codec), attribute)

    def groups(self, row, column, groups, attribute):
        """Writes each space-separated group that the code page has whole;
        one it lacks a character of stays blank (CP850 has no ╒ or ╓)."""
        self.text(row, column, " " * len(groups), attribute)
        for group in groups.split(" "):
            if group and self.has(group):
                self.text(row, column, group, attribute)
            column += len(group) + 1

    def image(self):
        return bytes(b for row in self.cells for cell in row for b in cell)


def sample(code_page=437):
    """The screen for a font of `code_page` (one of LANGUAGE_LINES)."""
    s = Screen(code_page)
    top, bottom = TEXT_ROWS, ROWS - 1
    inside = COLUMNS - 2
    # The frame: double lines, a single-line rule below the codes; where the
    # code page has no ╟ and ╢ (CP850, CP852, CP775) the sides go on.
    for row in range(top, bottom + 1):
        s.text(row, 0, "║" + " " * inside + "║", FRAME)
    s.text(top, 0, "╔" + "═" * inside + "╗", FRAME)
    s.text(bottom, 0, "╚" + "═" * inside + "╝", FRAME)
    rule = FIRST_CODE_ROW + 8
    s.text(rule, 0, ("╟" + "─" * inside + "╢") if s.has("╟╢") else ("║" + "─" * inside + "║"), FRAME)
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
    s.text(rule + 2, 3, LANGUAGE_LINES[code_page], GLYPHS)
    # Box drawing as a table: single, double and mixed lines, shades, blocks.
    s.groups(rule + 3, 3, "┌─┬─┐ ╔═╦═╗ ╒═╤═╕ ╓─╥─╖  ░░▒▒▓▓██ ▀▄▌▐", GLYPHS)
    s.groups(rule + 4, 3, "├─┼─┤ ╠═╬═╣ ╞═╪═╡ ╟─╫─╢", GLYPHS)
    s.groups(rule + 5, 3, "└─┴─┘ ╚═╩═╝ ╘═╧═╛ ╙─╨─╜", GLYPHS)
    # The 16 colours as foregrounds on black, and the 8 backgrounds.
    for colour in range(16):
        s.text(rule + 6, 3 + 3 * colour, f"{colour:X}█", colour)
    for colour in range(8):
        s.text(rule + 6, 52 + 3 * colour, f" {colour} ", colour << 4 | (0x0F if colour < 7 else 0x00))
    return s.image()
