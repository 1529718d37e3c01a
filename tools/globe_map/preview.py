"""Pictures of globe.map for people to look at: the outlines filled on an
equirectangular world map beside the source polygons, and globes drawn with
the renderer's own clipping and rim closing from chosen views.

    python3 preview.py [--map ../../data/globe.map] [--out PNG] [--globes PNG]
"""
import argparse
import math
import os
import struct
import zlib

import globe_file
import renderer_model as rm
import source

HERE = os.path.dirname(os.path.abspath(__file__))
OCEAN, LAND, SOURCE_LAND, EDGE, BACK = (40, 70, 140), (70, 160, 60), (150, 150, 150), (250, 250, 90), (0, 0, 0)


class Image:
    def __init__(self, width, height, color=BACK):
        self.w, self.h = width, height
        self.rows = [bytearray(bytes(color) * width) for _ in range(height)]

    def pixel(self, x, y, color):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.rows[y][3 * x:3 * x + 3] = bytes(color)

    def fill(self, rings, color):
        """Fills polygons (lists of (x, y) in pixels) with the even-odd rule,
        sampling at pixel centres."""
        edges = []
        for ring in rings:
            for k in range(len(ring)):
                (x0, y0), (x1, y1) = ring[k - 1], ring[k]
                if y0 != y1:
                    edges.append((x0, y0, x1, y1))
        if not edges:
            return
        top = max(0, int(math.floor(min(min(e[1], e[3]) for e in edges))))
        bottom = min(self.h - 1, int(math.ceil(max(max(e[1], e[3]) for e in edges))))
        for y in range(top, bottom + 1):
            yc = y + 0.5
            xs = sorted(x0 + (yc - y0) * (x1 - x0) / (y1 - y0)
                        for x0, y0, x1, y1 in edges if (y0 <= yc) != (y1 <= yc))
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(max(0, int(math.ceil(a - 0.5))), min(self.w - 1, int(math.floor(b - 0.5))) + 1):
                    self.rows[y][3 * x:3 * x + 3] = bytes(color)

    def line(self, p, q, color):
        steps = int(max(abs(q[0] - p[0]), abs(q[1] - p[1]))) + 1
        for s in range(steps + 1):
            t = s / steps
            self.pixel(int(p[0] + (q[0] - p[0]) * t), int(p[1] + (q[1] - p[1]) * t), color)

    def paste(self, other, x0, y0):
        for y in range(other.h):
            self.rows[y0 + y][3 * x0:3 * (x0 + other.w)] = other.rows[y]

    def save(self, path):
        raw = b"".join(b"\0" + bytes(r) for r in self.rows)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
                    + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def _unwrapped(lonlat):
    """Longitudes made continuous along the ring; a ring that goes once round
    a pole is closed through that pole."""
    out = [lonlat[0]]
    for lon, lat in lonlat[1:]:
        prev = out[-1][0]
        lon += 360.0 * round((prev - lon) / 360.0)
        out.append((lon, lat))
    if abs(out[-1][0] - out[0][0]) > 180.0:
        pole = -90.0 if sum(p[1] for p in out) < 0 else 90.0
        out += [(out[-1][0], pole), (out[0][0], pole)]
    return out


def _map_rings(rings_lonlat, width, height):
    """Pixel rings of the map, each drawn three times across the seam."""
    out = []
    for ring in rings_lonlat:
        u = _unwrapped(ring)
        for shift in (-360.0, 0.0, 360.0):
            out.append([((lon + shift + 180.0) / 360.0 * width, (90.0 - lat) / 180.0 * height) for lon, lat in u])
    return out


def world_map(outlines, width, color, edges):
    img = Image(width, width // 2, OCEAN)
    drawn = []
    for outline in outlines:
        lonlat = [source.lonlat_of(p) for p in outline[:-1]]
        if len(lonlat) >= 3:
            rings = _map_rings([lonlat], img.w, img.h)
            img.fill(rings, color)
            drawn.extend(rings)
    if edges:   # after all fills, so that a neighbour's fill does not hide them
        for ring in drawn:
            for k in range(len(ring)):
                if abs(ring[k][0] - ring[k - 1][0]) < img.w / 2:
                    img.line(ring[k - 1], ring[k], EDGE)
    return img


def source_map(polygons, width):
    img = Image(width, width // 2, OCEAN)
    for rings in polygons:
        img.fill(_map_rings([r[:-1] for r in rings if len(r) > 3], img.w, img.h), SOURCE_LAND)
    return img


def globe(outlines, angles, size):
    """The globe as the program draws it: each outline rotated, clipped at
    the horizon and closed along the rim, every patch filled."""
    img = Image(size, size)
    c, rad = size / 2.0, size / 2.0 - 2
    to_px = lambda p: (c + p[0] * rad / 2048.0, c - p[1] * rad / 2048.0)
    img.fill([[to_px((math.cos(a * math.pi / 40) * 2048, math.sin(a * math.pi / 40) * 2048)) for a in range(80)]], OCEAN)
    m = rm.build_rotation(*angles)
    for outline in outlines:
        if not outline:
            continue
        stored, crossings = rm.clip(outline, m)
        if stored:
            for patch in rm.close_outline(stored, crossings):
                img.fill([[to_px(p) for p in patch]], LAND)
    return img


VIEWS = [  # (label, latitude, longitude, tilt) of the view axis
    ("north pole", 90.0, 0.0, 90.0), ("south pole", -90.0, 0.0, 90.0),
    ("Africa", 0.0, 20.0, 23.44), ("Asia", 30.0, 100.0, 60.0),
    ("Pacific", -10.0, -170.0, 23.44), ("Americas", 10.0, -80.0, 40.0),
    ("Antarctica low", -60.0, 150.0, 70.0), ("Antarctica at the rim", -8.0, 60.0, 23.44),
    ("Arctic", 65.0, -40.0, 80.0), ("Eurasia at the rim", 0.0, -30.0, 23.44),
    ("Bering Strait", 60.0, -175.0, 70.0), ("south, roll", -75.0, -100.0, 80.0),
]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--map", default=os.path.join(HERE, "..", "..", "data", "globe.map"))
    ap.add_argument("--source", default=os.path.join(HERE, "node_modules", "world-atlas", "land-50m.json"))
    ap.add_argument("--out", default=os.path.join(HERE, "..", "..", "data", "globe_map_preview.png"))
    ap.add_argument("--width", type=int, default=720)
    ap.add_argument("--compare", help="also write the source map and our map stacked, with edges")
    ap.add_argument("--globes", help="also write globes from a few views")
    args = ap.parse_args()
    with open(args.map, "rb") as f:
        outlines = globe_file.decode(f.read())

    world_map(outlines, args.width, LAND, False).save(args.out)
    if args.compare:
        a = source_map(source.read_topojson_land(args.source), args.width)
        b = world_map(outlines, args.width, LAND, True)
        both = Image(args.width, 2 * a.h + 4)
        both.paste(a, 0, 0)
        both.paste(b, 0, a.h + 4)
        both.save(args.compare)
    if args.globes:
        size = 300
        sheet = Image(4 * size, 3 * size)
        for k, (_, lat, lon, tilt) in enumerate(VIEWS):
            sheet.paste(globe(outlines, rm.view_angles(lat, lon, tilt), size), (k % 4) * size, (k // 4) * size)
        sheet.save(args.globes)


if __name__ == "__main__":
    main()


def closing_mismatch(outlines, views, size=96):
    """For each view, the share of disk pixels where the globe drawn by the
    rim closing differs from the land seen straight from the outlines (an
    equirectangular mask of them looked up at each pixel's place). Only the
    coastline itself should differ; a wrong pairing or orientation fills or
    empties whole regions."""
    mask = world_map(outlines, 1440, LAND, False)
    land = bytes(LAND)
    worst = (0.0, None)
    for angles in views:
        img = globe(outlines, angles, size)
        m = rm.build_rotation(*angles)
        # Rows of the rotation: rotated = R·earth, so earth = Rᵀ·rotated.
        cols = [(m[0], m[1], m[2]), (m[3], m[4], m[5]), (m[6], m[7], m[8])]
        c, rad = size / 2.0, size / 2.0 - 2
        differ = total = 0
        for py in range(size):
            for px in range(size):
                y, z = (px + 0.5 - c) / rad, (c - py - 0.5) / rad
                if y * y + z * z > 0.97:   # leave the rim itself out
                    continue
                x = math.sqrt(1.0 - y * y - z * z)
                e = [(cols[k][0] * x + cols[k][1] * y + cols[k][2] * z) / 32767.0 for k in range(3)]
                lon, lat = math.degrees(math.atan2(e[1], e[0])), math.degrees(math.asin(max(-1.0, min(1.0, e[2]))))
                mx = min(mask.w - 1, int((lon + 180.0) / 360.0 * mask.w))
                my = min(mask.h - 1, int((90.0 - lat) / 180.0 * mask.h))
                truth = mask.rows[my][3 * mx:3 * mx + 3] == land
                drawn = img.rows[py][3 * px:3 * px + 3] == land
                total += 1
                differ += truth != drawn
        share = differ / total
        if share > worst[0]:
            worst = (share, angles)
    return worst
