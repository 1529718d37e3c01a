"""Checks an outline set against the limits of the globe renderer over a
dense set of views: at most 1000 stored points (visible points and crossing
points) and at most 30 crossings per outline, entries and exits in pairs, and
at most 1000 points in every patch the rim closing fills."""
import math
from multiprocessing import Pool

import renderer_model as rm

_outlines = None
_caps = None


def view_directions(count):
    """A Fibonacci sphere of view axes as (latitude, longitude) in degrees,
    each with a tilt that varies from axis to axis, so that the roll about the
    axis varies too (roll moves the crossings around the rim)."""
    golden = math.pi * (3.0 - math.sqrt(5.0))
    fractions = (1.0, 0.5, 0.15, 0.75)
    views = []
    for k in range(count):
        z = 1.0 - (2.0 * k + 1.0) / count
        lat = math.degrees(math.asin(z))
        lon = math.degrees(math.remainder(golden * k, 2.0 * math.pi))
        f = fractions[k % len(fractions)]
        tilt = abs(lat) + (90.0 - abs(lat)) * f
        tilt = max(tilt, abs(lat) + 1e-6, 1e-3)
        views.append(rm.view_angles(lat, lon, min(tilt, 90.0)))
    return views


def _cap(outline):
    """Centre and angular radius (degrees) of a cap that holds the outline."""
    sx = sum(p[0] for p in outline)
    sy = sum(p[1] for p in outline)
    sz = sum(p[2] for p in outline)
    n = math.sqrt(sx * sx + sy * sy + sz * sz) or 1.0
    c = (sx / n, sy / n, sz / n)
    r = 0.0
    for p in outline:
        d = (p[0] * c[0] + p[1] * c[1] + p[2] * c[2]) / math.sqrt(p[0] ** 2 + p[1] ** 2 + p[2] ** 2)
        r = max(r, math.degrees(math.acos(max(-1.0, min(1.0, d)))))
    return c, r


def _init(outlines):
    global _outlines, _caps
    _outlines = outlines
    _caps = [_cap(o) if o else None for o in outlines]


def _worst_of(views):
    worst = {"stored": (0, None), "crossings": (0, None), "patch": (0, None), "unpaired": (0, None)}

    def note(key, value, where):
        if value > worst[key][0]:
            worst[key] = (value, where)

    for angles in views:
        m = rm.build_rotation(*angles)
        d = (m[0] / 32767.0, m[3] / 32767.0, m[6] / 32767.0)
        for k, outline in enumerate(_outlines):
            if not outline:
                continue
            c, r = _caps[k]
            off = math.degrees(math.acos(max(-1.0, min(1.0, d[0] * c[0] + d[1] * c[1] + d[2] * c[2]))))
            where = (k, angles)
            if off + r < 89.5:          # wholly visible: every point stored, no crossing
                note("stored", len(outline), where)
                note("patch", len(outline), where)
                continue
            if off - r > 90.5:          # wholly hidden
                continue
            stored, crossings = rm.clip(outline, m)
            note("stored", len(stored), where)
            note("crossings", len(crossings), where)
            entries = sum(1 for _, kind in crossings if kind == rm.ENTRY)
            note("unpaired", abs(2 * entries - len(crossings)), where)
            if stored and len(crossings) <= rm.MAX_CROSSINGS:
                for patch in rm.close_outline(stored, crossings):
                    note("patch", len(patch), where)
    return worst


def check(outlines, count, jobs=4):
    """The worst case of each limit over `count` views, as
    {limit: (value, (outline number, view angles))}."""
    views = view_directions(count)
    chunks = [views[i::jobs * 8] for i in range(jobs * 8)]
    with Pool(jobs, initializer=_init, initargs=(outlines,)) as pool:
        parts = pool.map(_worst_of, chunks)
    worst = parts[0]
    for part in parts[1:]:
        for key, value in part.items():
            if value[0] > worst[key][0]:
                worst[key] = value
    return worst


def within(worst):
    return (worst["stored"][0] <= rm.OUTLINE_POINTS and worst["crossings"][0] <= rm.MAX_CROSSINGS
            and worst["patch"][0] <= rm.PATCH_POINTS and worst["unpaired"][0] == 0)


def report(worst):
    lines = ["worst case over the views (limit in brackets):"]
    for key, limit in (("stored", rm.OUTLINE_POINTS), ("crossings", rm.MAX_CROSSINGS),
                       ("patch", rm.PATCH_POINTS), ("unpaired", 0)):
        value, where = worst[key]
        at = "" if where is None else (f"  outline {where[0]}, tilt {where[1][0]:.2f}, "
                                       f"sun longitude {where[1][1]:.2f}, sidereal {where[1][2]:.2f}")
        lines.append(f"  {key:9s} {value:4d} ({limit}){at}")
    return "\n".join(lines)
