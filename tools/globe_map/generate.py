"""Builds data/globe.map from the Natural Earth land polygons of the npm
package world-atlas: picks 98 outlines, simplifies them to fit 4000 records,
writes the file, and checks it in the views the renderer will draw.

    python3 generate.py [--source land-50m.json] [--out ../../data/globe.map]
                        [--preview ../../data/globe_map_preview.png] [--views N]
"""
import argparse
import math
import os
import sys

import globe_file
import limits
import outlines as outlines_mod
import preview
import simplify
import source
import sphere

HERE = os.path.dirname(os.path.abspath(__file__))
MIN_POINTS = 4         # distinct points kept of the smallest islands
CLOSING_VIEWS = 300    # globes drawn to compare the rim closing with the land
CLOSING_TOLERANCE = 0.05


def simplified(candidates, budget):
    """Integer outlines within the budget of point records, free of
    self-crossings: a crossing pins the source vertex furthest from the chord
    that caused it and the selection is made again."""
    pinned = [set(p) for _, p, _ in candidates]
    while True:
        areas = [simplify.importance(ring, pin) for (ring, _, _), pin in zip(candidates, pinned)]
        chosen = simplify.select(areas, budget, MIN_POINTS)
        result, repaired = [], False
        for (ring, _, label), keep, pin in zip(candidates, chosen, pinned):
            points, origin = [], []
            for i in keep:
                r = globe_file.to_record(ring[i])
                if not points or r != points[-1]:
                    points.append(r)
                    origin.append(i)
            while len(points) > 1 and points[-1] == points[0]:
                points.pop()
                origin.pop()
            unit = [sphere.unit(p) for p in points]
            for a, _ in simplify.self_crossings(unit):
                i, j = origin[a], origin[(a + 1) % len(origin)]
                span = range(i + 1, j) if j > i else list(range(i + 1, len(ring))) + list(range(j))
                if span:
                    chord = sphere.unit(sphere.cross(ring[i], ring[j]))
                    pin.add(max(span, key=lambda k: abs(sphere.dot(ring[k], chord))))
                    repaired = True
            result.append((points + [points[0]], label))
        if not repaired:
            return result
        print(f"  pinned {sum(map(len, pinned))} vertices against self-crossings, again", file=sys.stderr)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--source", default=os.path.join(HERE, "node_modules", "world-atlas", "land-50m.json"))
    ap.add_argument("--out", default=os.path.join(HERE, "..", "..", "data", "globe.map"))
    ap.add_argument("--preview", default=os.path.join(HERE, "..", "..", "data", "globe_map_preview.png"))
    ap.add_argument("--views", type=int, default=40000, help="view axes for the limit check")
    ap.add_argument("--jobs", type=int, default=4)
    args = ap.parse_args()

    polygons = source.read_topojson_land(args.source)
    candidates = outlines_mod.build(polygons)[:globe_file.OUTLINES]
    budget = globe_file.RECORDS - globe_file.OUTLINES
    result = simplified(candidates, budget)
    wrong = globe_file.problems([points for points, _ in result])
    for k, (points, _) in enumerate(result):
        if sphere.left_area([sphere.unit(p) for p in points[:-1]]) >= 2.0 * math.pi:
            wrong.append(f"outline {k} runs clockwise")
    if wrong:
        sys.exit("; ".join(wrong))
    data = globe_file.encode([points for points, _ in result])

    total = sum(len(p) for p, _ in result)
    print(f"{len(result)} outlines, {total} point records + {len(result)} terminators "
          f"= {total + len(result)} of {globe_file.RECORDS}")
    for k, (points, label) in enumerate(result[:12]):
        print(f"  outline {k:2d}: {len(points):4d} points  at {label}")

    decoded = globe_file.decode(data)
    worst = limits.check(decoded, args.views, args.jobs)
    print(limits.report(worst))
    if not limits.within(worst):
        sys.exit("globe.map would break the renderer's limits; not written")
    share, angles = preview.closing_mismatch(decoded, limits.view_directions(CLOSING_VIEWS))
    print(f"rim closing against the land over {CLOSING_VIEWS} globes: at most {100 * share:.1f}% "
          f"of the disk differs (tilt {angles[0]:.2f}, sun longitude {angles[1]:.2f}, sidereal {angles[2]:.2f})")
    if share > CLOSING_TOLERANCE:
        sys.exit("the rim closing fills regions that are not land; not written")
    with open(args.out, "wb") as f:
        f.write(data)
    print(f"wrote {args.out} ({len(data)} bytes)")
    preview.world_map(decoded, 720, preview.LAND, False).save(args.preview)
    print(f"wrote {args.preview}")


if __name__ == "__main__":
    main()
