"""The file format: headerless little-endian records of three signed 16-bit
components, each outline a run of points closed by repeating its first and
ended by one all-zero record."""
import math
import struct

RADIUS = 2048
OUTLINES = 98
RECORDS = 4000


def to_record(v):
    """A unit vector as whole numbers on the sphere of radius 2048, rounded to
    the nearest (halves upwards)."""
    return tuple(int(math.floor(RADIUS * c + 0.5)) for c in v)


def encode(outlines):
    """Bytes of the file for a list of outlines, each a list of integer
    points ending with the repeat of its first."""
    out = bytearray()
    for outline in outlines:
        for p in outline:
            out += struct.pack("<hhh", *p)
        out += struct.pack("<hhh", 0, 0, 0)
    return bytes(out)


def decode(data):
    """The outlines of a file's first 4000 records; zero records past the end
    of a short file read as empty outlines, as the program sees them."""
    records = [struct.unpack_from("<hhh", data, 6 * k) for k in range(min(len(data) // 6, RECORDS))]
    records += [(0, 0, 0)] * (RECORDS - len(records))
    outlines, current = [], []
    for r in records:
        if r == (0, 0, 0):
            outlines.append(current)
            current = []
            if len(outlines) == OUTLINES:
                break
        else:
            current.append(r)
    return outlines


def problems(outlines):
    """What is wrong with a list of outlines (with their closing repeats) as
    the file's content: an empty list when nothing is."""
    found = []
    if len(outlines) != OUTLINES:
        found.append(f"{len(outlines)} outlines instead of {OUTLINES}")
    if sum(len(o) + 1 for o in outlines) > RECORDS:
        found.append(f"more than {RECORDS} records")
    for k, o in enumerate(outlines):
        if len(o) < 4 or o[0] != o[-1]:
            found.append(f"outline {k} is not a closed polygon")
        if any(p == (0, 0, 0) for p in o):
            found.append(f"outline {k} has a point that reads as a terminator")
        if any(o[i] == o[i - 1] for i in range(1, len(o))):
            found.append(f"outline {k} repeats a point")
        if any(not -32768 <= c <= 32767 for p in o for c in p):
            found.append(f"outline {k} does not fit 16 bits")
    return found
