"""From the land polygons to the outlines of the file: closed rings with the
land on their left, the two largest landmasses cut into continents, and the
Caspian Sea opened to the ocean so that it shows as water. The pieces fill
side by side, so the cuts do not show."""
import math

import sphere
import source

# Cuts across land, each between the coastline vertices nearest to two places
# (longitude, latitude). The pieces on both sides share the cut edge exactly.
SUEZ = ((32.55, 29.95), (32.30, 31.25))        # Gulf of Suez to the Mediterranean
PANAMA = ((-79.55, 8.95), (-79.90, 9.35))      # the isthmus at the canal
CASPIAN_WEST = ((47.40, 45.30), (39.30, 47.10))  # Caspian to the Sea of Azov
CASPIAN_SOUTH = ((49.90, 37.45), (49.60, 30.05))  # Caspian to the Persian Gulf
URALS = ((51.90, 46.90), (66.50, 68.80))       # Caspian to the Kara Sea


def _nearest(ring, lonlat):
    v = sphere.to_vector(*lonlat)
    return min(range(len(ring)), key=lambda i: sphere.angle(ring[i], v))


def _split(ring, i, j):
    """The two rings on either side of the cut between vertices i and j."""
    if i > j:
        i, j = j, i
    return ring[i:j + 1], ring[j:] + ring[:i + 1]


def _contains(ring, lonlat):
    """Whether a place lies inside a counter-clockwise ring: seen from the
    place, the ring winds once around it counter-clockwise (the sum of the
    signed angles its edges subtend is 2π; it is −2π when the ring goes round
    the antipode instead)."""
    p = sphere.to_vector(*lonlat)
    total = 0.0
    for k in range(len(ring)):
        a, b = ring[k - 1], ring[k]
        na, nb = sphere.cross(p, a), sphere.cross(p, b)
        total += math.atan2(sphere.dot(sphere.cross(na, nb), p), sphere.dot(na, nb))
    return total > math.pi


def _ring_holding(rings, lonlat):
    return next(k for k, r in enumerate(rings) if _contains(r[0], lonlat))


def build(polygons):
    """List of (ring, pinned vertex indices, label), largest first. Holes
    other than the Caspian are left out (they are lakes or artefacts)."""
    rings = []
    for outer, holes in source.land_rings(polygons):
        outer = sphere.counter_clockwise(source.merge_duplicates(outer))
        holes = [sphere.counter_clockwise(source.merge_duplicates(h))[::-1] for h in holes]
        rings.append((outer, holes))

    pieces = []
    eurasia = _ring_holding(rings, (90.0, 50.0))
    outer, holes = rings[eurasia]
    caspian = next(h for h in holes if _contains(h[::-1], (50.5, 42.0)))
    # Open the Caspian through the western cut: outer ring to the hole, once
    # round the hole, back along the same edge.
    i, j = _nearest(outer, CASPIAN_WEST[1]), _nearest(caspian, CASPIAN_WEST[0])
    hole = caspian[j:] + caspian[:j + 1]
    keyhole = outer[:i + 1] + hole + outer[i:]
    # The southern cut then parts the ring in two: Europe with Asia, and the
    # lands from the Caucasus to Arabia with Africa.
    s_hole = i + 1 + _nearest(hole, CASPIAN_SOUTH[0])
    s_coast = _nearest(keyhole, CASPIAN_SOUTH[1])
    for part in _split(keyhole, s_hole, s_coast):
        pieces.append(part)
    rest = [r for k, r in enumerate(rings) if k != eurasia]
    # Europe from Asia along the Urals. Besides the shapes, this halves the
    # horizon crossings of a view whose horizon runs along the Arctic coast.
    asia = next(k for k, p in enumerate(pieces) if _contains(p, (90.0, 50.0)))
    ring = pieces.pop(asia)
    pieces.extend(_split(ring, _nearest(ring, URALS[0]), _nearest(ring, URALS[1])))
    # Africa from Asia at Suez.
    africa = next(k for k, p in enumerate(pieces) if _contains(p, (20.0, 5.0)))
    ring = pieces.pop(africa)
    pieces.extend(_split(ring, _nearest(ring, SUEZ[0]), _nearest(ring, SUEZ[1])))
    # North from South America at Panama.
    americas = _ring_holding(rest, (-100.0, 40.0))
    ring = rest.pop(americas)[0]
    pieces.extend(_split(ring, _nearest(ring, PANAMA[0]), _nearest(ring, PANAMA[1])))

    cut_points = [sphere.to_vector(*p) for cut in (SUEZ, PANAMA, CASPIAN_WEST, CASPIAN_SOUTH, URALS) for p in cut]
    result = []
    for ring in pieces:
        # The ends of the cuts stay through simplification, so that the pieces
        # on both sides keep sharing the same edge.
        pinned = set()
        for c in cut_points:
            k = min(range(len(ring)), key=lambda i: sphere.angle(ring[i], c))
            if sphere.angle(ring[k], c) < 0.01:
                pinned.add(k)
        result.append((ring, pinned, source.describe(ring)))
    result.extend((r[0], set(), source.describe(r[0])) for r in rest)
    result.sort(key=lambda r: -sphere.left_area(r[0]))
    return result
