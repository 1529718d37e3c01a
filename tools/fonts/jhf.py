"""Reading, writing and drawing stroke glyphs in the JHF text format.

A JHF line is: the glyph number (5 columns), the number of coordinate pairs
(3 columns, the margin pair included), then the pairs as two characters each,
every coordinate stored as its character's code minus ord('R'). The first pair
holds the left and right margins; the pair " R" lifts the pen.
"""

import struct
import zlib

PEN_UP = None


def parse_line(line):
    """(number, left, right, strokes) of one JHF line; strokes is a list of
    point lists in font units, y growing downwards."""
    number = int(line[0:5])
    count = int(line[5:8])
    body = line[8:]
    if len(body) != 2 * count:
        raise ValueError("glyph %d: %d pairs announced, %d characters present"
                         % (number, count, len(body)))
    left = ord(body[0]) - ord("R")
    right = ord(body[1]) - ord("R")
    strokes = []
    current = []
    for i in range(2, len(body), 2):
        pair = body[i:i + 2]
        if pair == " R":
            if current:
                strokes.append(current)
            current = []
            continue
        current.append((ord(pair[0]) - ord("R"), ord(pair[1]) - ord("R")))
    if current:
        strokes.append(current)
    return number, left, right, strokes


def read_font(path):
    """The glyphs of a JHF file in file order, as parse_line tuples."""
    with open(path, encoding="ascii") as f:
        return [parse_line(line.rstrip("\n")) for line in f if line.strip()]


def format_line(number, left, right, strokes):
    """One JHF line for a glyph."""
    pairs = [chr(left + ord("R")) + chr(right + ord("R"))]
    for i, stroke in enumerate(strokes):
        if i > 0:
            pairs.append(" R")
        for x, y in stroke:
            if not (-49 <= x <= 44 and -49 <= y <= 44):
                raise ValueError("glyph %d: coordinate out of range" % number)
            pairs.append(chr(x + ord("R")) + chr(y + ord("R")))
    return "%5d%3d%s" % (number, len(pairs), "".join(pairs))


class Canvas:
    """A grey-level picture for looking at glyphs."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = bytearray([255]) * (width * height)

    def dot(self, x, y, level=0):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y * self.width + x] = level

    def line(self, x0, y0, x1, y1, level=0):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.dot(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), level)

    def glyph(self, strokes, x, y, scale, level=0):
        for stroke in strokes:
            for (ax, ay), (bx, by) in zip(stroke, stroke[1:]):
                self.line(x + ax * scale, y + ay * scale, x + bx * scale, y + by * scale, level)
            if len(stroke) == 1:
                self.dot(x + stroke[0][0] * scale, y + stroke[0][1] * scale, level)

    def save_png(self, path):
        raw = b"".join(b"\0" + bytes(self.pixels[r * self.width:(r + 1) * self.width])
                       for r in range(self.height))

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data
                    + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 0, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
            f.write(chunk(b"IEND", b""))


def contact_sheet(glyphs, labels, path, columns=16, scale=2):
    """Draws glyphs (lists of strokes) in a grid, each under its label glyph
    (strokes drawn small), and saves the picture as PNG."""
    cell_w, cell_h = 36 * scale, 44 * scale
    rows = (len(glyphs) + columns - 1) // columns
    canvas = Canvas(columns * cell_w, rows * cell_h)
    for i, strokes in enumerate(glyphs):
        cx = (i % columns) * cell_w + cell_w // 2
        cy = (i // columns) * cell_h
        for x in range(cell_w):
            canvas.dot((i % columns) * cell_w + x, cy, 200)
        if labels[i]:
            canvas.glyph(labels[i], cx - 12 * scale, cy + 6 * scale, 1, 128)
        canvas.glyph(strokes, cx, cy + 26 * scale, scale)
    canvas.save_png(path)
