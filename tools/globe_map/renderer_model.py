"""The globe renderer's integer arithmetic, step for step, so that the
generator can check the outlines in the views the program will draw: the
fixed-point rotation, the horizon clipping with its crossing points, and the
closing of the clipped pieces along the rim (pairing and patch lengths)."""
import math

K = 32767
GLOBE_SCALE = 2048
LIMB_RADIUS = 16384
LIMB_STEPS = 80
MAX_LIMB_WALK = 78
OUTLINE_POINTS = 1000
PATCH_POINTS = 1000
MAX_CROSSINGS = 30
ENTRY, EXIT, USED = 97, 100, 107

COS_TABLE = [int(math.floor(K * math.cos(math.radians(i)) + 0.5)) for i in range(92)]


def i16(v):
    """The low 16 bits of v as a signed number."""
    return ((v + 0x8000) & 0xFFFF) - 0x8000


def cdiv(a, b):
    """Signed division truncating toward zero."""
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q


def fixed_cos(a):
    a = math.fmod(abs(a), 360.0)
    if a > 180.0:
        a = 360.0 - a
    negate = False
    if a > 90.0:
        a = 180.0 - a
        negate = True
    f, whole = math.modf(a)
    i = int(whole)
    d = COS_TABLE[i + 1] - COS_TABLE[i]
    r = COS_TABLE[i] + int(d * f - 0.5)
    return -r if negate else r


def fixed_sin(a):
    return fixed_cos(a - 90.0)


def build_rotation(tilt, sun_longitude, sidereal_angle):
    ca, cb, cc = fixed_cos(tilt), fixed_cos(sun_longitude), fixed_cos(sidereal_angle)
    sa, sb, sc = fixed_sin(tilt), fixed_sin(sun_longitude), fixed_sin(sidereal_angle)
    sca = cdiv(sc * ca, K)
    cca = cdiv(cc * ca, K)
    return [i16(v) for v in (
        cdiv(cc * cb + sca * sb, K), cdiv(sca * cb - cc * sb, K), cdiv(-sc * sa, K),
        cdiv(cca * sb - sc * cb, K), cdiv(cca * cb + sc * sb, K), cdiv(-cc * sa, K),
        cdiv(sa * sb, K), cdiv(sa * cb, K), ca)]


def rotate_point(m, p):
    x, y, z = p
    return tuple(i16(2 * i16(((m[i] * x) >> 16) + ((m[3 + i] * y) >> 16) + ((m[6 + i] * z) >> 16)))
                 for i in range(3))


def view_angles(lat, lon, tilt):
    """(tilt, sun_longitude, sidereal_angle) in degrees whose rotation puts the
    viewer above latitude lat, longitude lon. The view axis is
    Rz(-sidereal)·(cos L, sin L cos ε, sin L sin ε), so sin L = sin φ / sin ε;
    other tilts give other rolls of the same view."""
    s = math.sin(math.radians(lat)) / math.sin(math.radians(tilt))
    L = math.degrees(math.asin(max(-1.0, min(1.0, s))))
    e = math.radians(tilt)
    alpha = math.degrees(math.atan2(math.sin(math.radians(L)) * math.cos(e), math.cos(math.radians(L))))
    return tilt, L, alpha - lon


def clip(outline, m):
    """The clipper on one outline (list of integer points, closing repeat
    included): the stored points in globe units and the crossings as
    (position, kind) in outline order."""
    stored, crossings = [], []
    was_visible = None
    prev = None
    for r in outline:
        q = rotate_point(m, r)
        visible = q[0] >= 0
        if was_visible is None:
            was_visible = visible
        if visible:
            if not was_visible:
                crossings.append((len(stored), ENTRY))
                stored.append(_crossing(prev, q))
                was_visible = True
            stored.append((q[1], q[2]))
        elif was_visible:
            crossings.append((len(stored), EXIT))
            stored.append(_crossing(prev, q))
            was_visible = False
        prev = q
    return stored, crossings


def _crossing(p, q):
    t, d = -p[0], q[0] - p[0]
    return (i16(p[1] + cdiv((q[1] - p[1]) * t, d)), i16(p[2] + cdiv((q[2] - p[2]) * t, d)))


def build_limb_table(n=10):
    R, s = 16384.0, math.sqrt(0.5)
    first = []
    for i in range(n + 1):
        yf = ((i - n) / n) * s * R
        first.append((int(math.sqrt(R * R - yf * yf) + 0.5), int(yf - 0.5)))
    table = [None] * (8 * n + 1)
    rows = [(1, lambda P: (P[0], -P[1]), True), (2, lambda P: (-P[1], P[0]), False),
            (3, lambda P: (P[1], P[0]), True), (4, lambda P: (-P[0], -P[1]), False),
            (5, lambda P: (-P[0], P[1]), True), (6, lambda P: (P[1], -P[0]), False),
            (7, lambda P: (-P[1], -P[0]), True)]
    for i in range(n + 1):
        table[i] = first[i]
    for octant, f, reverse in rows:
        last = n + 1 if octant == 7 else n
        for i in range(last):
            table[octant * n + i] = f(first[n - i] if reverse else first[i])
    return table


LIMB_TABLE = build_limb_table()
DIAGONAL = int(2048.0 * math.sqrt(0.5) + 0.5)
OCTANT = 4095


def rim_angle(x, y):
    Q, h = OCTANT, DIAGONAL
    if abs(y) <= abs(x):
        v = Q + cdiv(y * Q, h) if x > 0 else 5 * Q + cdiv(-y * Q, h)
    else:
        v = 3 * Q + cdiv(-x * Q, h) if y > 0 else 7 * Q + cdiv(x * Q, h)
    return i16(v)


def limb_index(angle):
    return cdiv(angle * 8 * 10, 32767)


def _quicksort(keys, items, lo, hi):
    i, j = lo, hi
    pivot = keys[(lo + hi) // 2]
    while True:
        while keys[i] < pivot:
            i += 1
        while pivot < keys[j]:
            j -= 1
        if i <= j:
            keys[i], keys[j] = keys[j], keys[i]
            items[i], items[j] = items[j], items[i]
            i += 1
            j -= 1
        if i > j:
            break
    if lo < j:
        _quicksort(keys, items, lo, j)
    if i < hi:
        _quicksort(keys, items, i, hi)


def order_crossings(stored, crossings):
    entries_k, entries_c, exits_k, exits_c = [], [], [], []
    for c, (pos, kind) in enumerate(crossings):
        a = rim_angle(*stored[pos])
        if kind == ENTRY:
            entries_k.append(a)
            entries_c.append(c)
        else:
            exits_k.append(a)
            exits_c.append(c)
    if len(entries_k) > 1:
        _quicksort(entries_k, entries_c, 0, len(entries_k) - 1)
    if len(exits_k) > 1:
        _quicksort(exits_k, exits_c, 0, len(exits_k) - 1)
    count = len(entries_k)
    balance = sum(entries_k[i] - exits_k[i] for i in range(count))
    angles, merged = [], []
    for i in range(count):
        pair = [(exits_k[i], exits_c[i]), (entries_k[i], entries_c[i])]
        for a, c in (pair if balance >= 0 else pair[::-1]):
            angles.append(a)
            merged.append(c)
    rank = {c: p for p, c in enumerate(merged)}
    return angles, merged, rank


def close_outline(stored, crossings):
    """The patches the closing fills, as lists of globe-unit points. With no
    crossing the stored points themselves are the one polygon."""
    n = len(stored)
    if not crossings:
        return [list(stored)]
    angles, merged, rank = order_crossings(stored, crossings)
    m = len(merged)
    index = [pos for pos, _ in crossings]
    kind = [k for _, k in crossings]
    patches = []
    c = 0
    while c < m:
        patch = []
        while kind[c] != USED:
            if kind[c] == EXIT:
                kind[c] = USED
                r = rank[c]
                a = (limb_index(angles[r]) + 1) % LIMB_STEPS
                r = (r + 1) % m
                b = (limb_index(angles[r]) + 79) % LIMB_STEPS
                if (b - a + 80) % 80 < MAX_LIMB_WALK:
                    k = a
                    while True:
                        x, y = LIMB_TABLE[k]
                        patch.append((cdiv(x * 2048, 16384), cdiv(y * 2048, 16384)))
                        if k == b:
                            break
                        k = (k + 1) % LIMB_STEPS
                c = merged[r]
            else:
                kind[c] = USED
                s = index[c]
                c = (c + 1) % m
                e = index[c]
                k = s
                while True:
                    patch.append(stored[k])
                    if k == e:
                        break
                    k = (k + 1) % n
        patches.append(patch)
        c = 0
        while c < m and kind[c] == USED:
            c += 1
    return patches
