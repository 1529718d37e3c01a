"""Land polygons from the TopoJSON files of the world-atlas package, as rings
of unit vectors with the 180° meridian seams taken out."""
import json
import math

import sphere


def read_topojson_land(path):
    """Polygons of the 'land' object as lists of rings of (lon, lat) in degrees,
    the first ring the outer boundary, the others its holes. Rings are closed
    by repeating the first point, as in the file."""
    with open(path, encoding="utf-8") as f:
        topo = json.load(f)
    (sx, sy), (tx, ty) = topo["transform"]["scale"], topo["transform"]["translate"]
    arcs = []
    for arc in topo["arcs"]:
        x = y = 0
        points = []
        for dx, dy in arc:       # quantized and delta-encoded
            x += dx
            y += dy
            points.append((x * sx + tx, y * sy + ty))
        arcs.append(points)

    def ring(arc_ids):
        out = []
        for i in arc_ids:
            points = arcs[i] if i >= 0 else arcs[~i][::-1]
            out.extend(points[1:] if out else points)
        return out

    polygons = []
    for geometry in topo["objects"]["land"]["geometries"]:
        parts = geometry["arcs"] if geometry["type"] == "MultiPolygon" else [geometry["arcs"]]
        for part in parts:
            polygons.append([ring(r) for r in part])
    return polygons


def _on_seam(p):
    return abs(abs(p[0]) - 180.0) < 1e-9


def land_rings(polygons):
    """(outer ring, holes) as lists of unit vectors, the closing repeat dropped.
    Pieces that the source cuts at the 180° meridian are joined again:
    every edge running along the meridian is an artefact of the cut, so it is
    removed and the open chains are linked end to start where they meet."""
    whole, chains = [], []
    for rings in polygons:
        outer = rings[0][:-1]
        n = len(outer)
        seam = [_on_seam(outer[i]) and _on_seam(outer[(i + 1) % n]) for i in range(n)]
        if not any(seam):
            whole.append(([sphere.to_vector(*p) for p in outer],
                          [[sphere.to_vector(*p) for p in hole[:-1]] for hole in rings[1:]]))
            continue
        # Start just after a seam edge so that every chain is contiguous.
        start = (seam.index(True) + 1) % n
        chain = []
        for k in range(n):
            i = (start + k) % n
            chain.append(outer[i])
            if seam[i]:
                if len(chain) > 1:
                    chains.append([sphere.to_vector(*p) for p in chain])
                chain = []
    joined = [(ring, []) for ring in _link_chains(chains)]
    return whole + joined


def _link_chains(chains):
    """Links open chains end to start into closed rings: each end goes on to
    the unused chain start nearest to it (the same point on the other side of
    the meridian, or along it)."""
    rings = []
    unused = list(range(len(chains)))
    while unused:
        first = unused.pop(0)
        ring = list(chains[first])
        while True:
            end = ring[-1]
            best, best_d = first, sphere.angle(end, chains[first][0])
            for j in unused:
                d = sphere.angle(end, chains[j][0])
                if d < best_d:
                    best, best_d = j, d
            if best == first:
                break
            unused.remove(best)
            nxt = chains[best]
            ring.extend(nxt[1:] if sphere.angle(end, nxt[0]) < 1e-9 else nxt)
        if sphere.angle(ring[-1], ring[0]) < 1e-9:
            ring.pop()
        rings.append(ring)
    return rings


def merge_duplicates(ring, tolerance=1e-9):
    out = []
    for v in ring:
        if not out or sphere.angle(out[-1], v) > tolerance:
            out.append(v)
    while len(out) > 1 and sphere.angle(out[-1], out[0]) <= tolerance:
        out.pop()
    return out


def area_km2(steradians):
    return steradians * 6371.0 ** 2


def describe(ring):
    """A short label: the ring's mean position."""
    c = sphere.unit((sum(v[0] for v in ring), sum(v[1] for v in ring), sum(v[2] for v in ring)))
    lon, lat = sphere.to_lonlat(c)
    return f"{lat:+6.1f} {lon:+7.1f}"


def lonlat_of(p):
    """Longitude and latitude in degrees of an integer point of the file."""
    return sphere.to_lonlat(p)
