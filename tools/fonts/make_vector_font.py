#!/usr/bin/env python3
"""Builds the chronicle's stroke font data/SERIF.FON from the complex-serif
Hershey fonts of Debian's hershey-fonts-data.

The file is in JHF text format with one convention of ours: the glyph-number
field of each line holds the glyph's code page 866 code (32 to 255), so one
file covers Latin and Cyrillic. Digits, punctuation and Latin letters come
from the complex Roman font, the Cyrillic letters from the two complex
Cyrillic fonts, which file them on ASCII positions; letters neither font has
are composed from parts of the same design.

    tools/fonts/make_vector_font.py [--sheet FILE.png]

--sheet also draws the finished font in code page 866 order, 16 to a row from
code 32, for checking each glyph against its code.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import jhf  # noqa: E402

HERSHEY = "/usr/share/hershey-fonts"
REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUTPUT = os.path.join(REPO, "data", "SERIF.FON")

# The Latin letters, as the complex Roman font has them.
LATIN = "timesr"
# timesr's period, comma, colon and semicolon float three units above the
# baseline; these four come from the complex occidental set that cyrilc_1
# carries (Hershey numbers 2210 to 2213), which sit on it.
BASELINE_PUNCTUATION = {".": 2210, ",": 2211, ":": 2212, ";": 2213}
# cyrilc_1 puts the 26 letters А to Щ on A to Z and а to щ on a to z, in
# alphabetical order, and has nothing from Ъ on.
CYRILLIC_IN_ORDER = "cyrilc_1"
# cyrillic puts its letters in a keyboard-like order; only the six letters of
# each case that cyrilc_1 lacks are taken from it. Its small э position holds
# a copy of the capital Э, so э is composed below.
CYRILLIC_BY_KEY = "cyrillic"
FROM_KEY_POSITIONS = {
    "Ъ": "]", "Ы": "$", "Ь": "_", "Э": "C", "Ю": "U", "Я": "^",
    "ъ": "|", "ы": "&", "ь": "~", "ю": "u", "я": "}",
}

CAP_TOP = -12      # top of the capitals, in font units (y grows downwards)
SMALL_TOP = -5     # top of the small letters
BASELINE = 9


def load(name):
    """{ASCII character: (Hershey number, left, right, strokes)} of a Hershey
    file whose lines stand for the characters from 32 on."""
    glyphs = jhf.read_font(os.path.join(HERSHEY, name + ".jhf"))
    return {chr(32 + i): glyph for i, glyph in enumerate(glyphs)}


def shape(glyph):
    """(left, right, strokes) of a loaded glyph."""
    return glyph[1:]


def shifted(strokes, dx, dy):
    return [[(x + dx, y + dy) for x, y in stroke] for stroke in strokes]


def ink_centre(strokes):
    xs = [x for stroke in strokes for x, _ in stroke]
    return (min(xs) + max(xs)) / 2


def extra_strokes(whole, part):
    """The strokes of `whole` that `part` does not have (a diacritic)."""
    return [s for s in whole if s not in part]


def with_mark(glyph, mark, mark_centre_x):
    """The glyph with a diacritic centred over its ink."""
    left, right, strokes = glyph
    dx = round(ink_centre(strokes) - mark_centre_x)
    return left, right, strokes + shifted(mark, dx, 0)


def two_dots(dot, centre_y):
    """Two copies of the dot strokes (centred on x = 0), four units either
    side of x = 0, centred on centre_y."""
    ys = [y for _, y in dot]
    dy = centre_y - (min(ys) + max(ys)) // 2
    return shifted([dot], -4, dy) + shifted([dot], 4, dy)


def mirrored(glyph):
    left, right, strokes = glyph
    return -right, -left, [[(-x, y) for x, y in stroke] for stroke in strokes]


def with_bar(glyph, y, x0, x1):
    left, right, strokes = glyph
    return left, right, strokes + [[(x0, y), (x1, y)]]


def build():
    """{code page 866 code: (left, right, strokes)}."""
    latin = {char: shape(glyph) for char, glyph in load(LATIN).items()}
    ordered_numbered = load(CYRILLIC_IN_ORDER)
    ordered = {char: shape(glyph) for char, glyph in ordered_numbered.items()}
    by_key = {char: shape(glyph) for char, glyph in load(CYRILLIC_BY_KEY).items()}

    def letter(char):
        return glyphs[char.encode("cp866")[0]]

    glyphs = {}
    for code in range(32, 127):
        glyphs[code] = latin[chr(code)]
    for char, number in BASELINE_PUNCTUATION.items():
        assert ordered_numbered[char][0] == number
        glyphs[ord(char)] = ordered[char]
    # Both sets have only the long minus; a text needs a hyphen, at the
    # middle of the small letters.
    glyphs[ord("-")] = (-7, 7, [[(-4, 1), (4, 1)], [(-4, 2), (4, 2)]])
    for i, capital in enumerate("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩ"):
        glyphs[capital.encode("cp866")[0]] = ordered[chr(ord("A") + i)]
        glyphs[capital.lower().encode("cp866")[0]] = ordered[chr(ord("a") + i)]
    for char, key in FROM_KEY_POSITIONS.items():
        glyphs[char.encode("cp866")[0]] = by_key[key]

    # The dot of i (its first stroke, a small diamond centred on x = 0) and
    # the breves of Й and й (what they have beyond И and и).
    dot = latin["i"][2][0]
    assert ink_centre([dot]) == 0 and len(dot) == 5
    breve = extra_strokes(letter("Й")[2], letter("И")[2])
    small_breve = extra_strokes(letter("й")[2], letter("и")[2])
    assert len(breve) == 1 and len(small_breve) == 1

    def place(char, glyph):
        glyphs[char.encode("cp866")[0]] = glyph

    place("э", with_bar(mirrored(latin["c"]), 2, -2, 6))
    place("Ё", with_mark(letter("Е"), two_dots(dot, CAP_TOP - 4), 0))
    place("ё", with_mark(letter("е"), two_dots(dot, SMALL_TOP - 4), 0))
    place("Є", with_bar(latin["C"], -2, -6, 2))
    place("є", with_bar(latin["c"], 2, -5, 1))
    place("Ї", with_mark(latin["I"], two_dots(dot, CAP_TOP - 4), 0))
    dotless_i = (latin["i"][0], latin["i"][1], latin["i"][2][1:])
    place("ї", with_mark(dotless_i, two_dots(dot, SMALL_TOP - 4), 0))
    place("Ў", with_mark(letter("У"), breve, ink_centre(breve)))
    place("ў", with_mark(letter("у"), small_breve, ink_centre(small_breve)))
    return glyphs


def draw_sheet(glyphs, path):
    codes = range(32, 256)
    jhf.contact_sheet([glyphs[c][2] if c in glyphs else [] for c in codes],
                      [[] for _ in codes], path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sheet", metavar="PNG", help="also draw the font in code order")
    args = parser.parse_args()
    glyphs = build()
    letters = [c for c in range(128, 256) if bytes([c]).decode("cp866").isalpha()]
    missing = [bytes([c]).decode("cp866") for c in letters if c not in glyphs]
    if missing:
        raise SystemExit("letters without a glyph: " + "".join(missing))
    with open(OUTPUT, "w", encoding="ascii", newline="\n") as f:
        for code in sorted(glyphs):
            left, right, strokes = glyphs[code]
            f.write(jhf.format_line(code, left, right, strokes) + "\n")
    print("wrote %s: %d glyphs" % (OUTPUT, len(glyphs)))
    if args.sheet:
        draw_sheet(glyphs, args.sheet)


if __name__ == "__main__":
    main()
