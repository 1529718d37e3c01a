"""Checks of the generator's own pieces: the model of the renderer's integer
arithmetic against known values, the joining of rings cut at the 180°
meridian, and the file format's round trip.

    python3 -m unittest test_generator     (or: make -C tools/globe_map check)
"""
import math
import unittest

import globe_file
import renderer_model as rm
import source
import sphere


class RendererModel(unittest.TestCase):
    def test_fixed_cos_and_sin(self):
        cases = [(0, 32767), (90, 0), (180, -32767), (270, 0), (360, 32767), (60, 16384), (45, 23170),
                 (135, -23170), (-30, 28377), (0.5, 32764), (1.25, 32758), (89.5, 286), (90.5, -286),
                 (400, 25101), (-400, 25101), (540, -32767)]
        for degrees, expected in cases:
            self.assertEqual(rm.fixed_cos(degrees), expected, degrees)
        for degrees, expected in [(30, 16384), (-30, -16384), (90, 32767), (270, -32767), (0, 0)]:
            self.assertEqual(rm.fixed_sin(degrees), expected, degrees)

    def test_rotation_and_points(self):
        self.assertEqual(rm.build_rotation(0, 0, 0), [32767, 0, 0, 0, 32767, 0, 0, 0, 32767])
        self.assertEqual(rm.build_rotation(23.5, 90, 0), [0, -32767, 0, 30048, 0, -13065, 13065, 0, 30048])
        m = rm.build_rotation(0, 0, 0)
        for p, q in [((2048, 0, 0), (2046, 0, 0)), ((-2048, 0, 0), (-2048, 0, 0)),
                     ((1, 1, 1), (0, 0, 0)), ((-1, -1, -1), (-2, -2, -2))]:
            self.assertEqual(rm.rotate_point(m, p), q)

    def test_view_angles_put_the_viewer_over_the_place(self):
        for lat, lon, tilt in [(0, 0, 90), (45, -120, 60), (-89, 10, 89.5), (20, 170, 23.44), (-23, -5, 23.44)]:
            m = rm.build_rotation(*rm.view_angles(lat, lon, tilt))
            axis = sphere.unit((m[0], m[3], m[6]))
            self.assertGreater(sphere.dot(axis, sphere.to_vector(lon, lat)), 0.99999, (lat, lon, tilt))

    def test_crossing_rim_angle_and_limb(self):
        self.assertEqual(rm._crossing((-3, 10, 10), (4, 20, -20)), (14, -2))
        cases = [((2048, 0), 4095), ((1448, 1448), 8190), ((0, 2048), 12285), ((-1448, 1448), 16380),
                 ((-2048, 0), 20475), ((-1448, -1448), 24570), ((0, -2048), 28665), ((1448, -1448), 0),
                 ((1000, 500), 5509), ((0, 0), 20475)]
        for (x, y), expected in cases:
            self.assertEqual(rm.rim_angle(x, y), expected, (x, y))
        self.assertEqual([rm.limb_index(a) for a in (4095, 12285, 0, 32760)], [9, 29, 0, 79])
        table = rm.LIMB_TABLE
        self.assertEqual((table[0], table[10], table[30], table[50], table[70]),
                         ((11585, -11585), (16384, 0), (0, 16384), (-16384, 0), (0, -16384)))
        self.assertEqual(table[80], table[0])

    def test_closing_pairs_each_exit_with_the_next_entry(self):
        stored = [(1024, 1773), (5, 5), (1773, 1024), (-1316, -1568), (6, 6), (-1924, -700)]
        crossings = [(0, rm.ENTRY), (2, rm.EXIT), (3, rm.ENTRY), (5, rm.EXIT)]
        angles, merged, _ = rm.order_crossings(stored, crossings)
        self.assertEqual((angles, merged), ([6990, 9390, 22454, 24944], [1, 0, 3, 2]))
        first, second = rm.close_outline(stored, crossings)
        limb = lambda a, b: [(x // 8 if x >= 0 else -(-x // 8), y // 8 if y >= 0 else -(-y // 8))
                             for x, y in rm.LIMB_TABLE[a:b + 1]]
        self.assertEqual(first, stored[0:3] + limb(18, 21))
        self.assertEqual(second, stored[3:6] + limb(55, 59))


class MeridianSeam(unittest.TestCase):
    def test_pieces_cut_at_180_are_one_ring_again(self):
        # A square from 170° E to 170° W cut in two at the meridian, both
        # pieces counter-clockwise as the source stores them.
        east = [(170, 0), (180, 0), (180, 10), (170, 10), (170, 0)]
        west = [(-180, 0), (-170, 0), (-170, 10), (-180, 10), (-180, 0)]
        rings = source.land_rings([[east], [west]])
        self.assertEqual(len(rings), 1)
        ring, holes = rings[0]
        self.assertEqual(holes, [])
        lonlat = sorted((round(lon) % 360, round(lat)) for lon, lat in map(sphere.to_lonlat, ring))
        self.assertEqual(lonlat, [(170, 0), (170, 10), (180, 0), (180, 10), (190, 0), (190, 10)])
        # Still counter-clockwise round the 20° × 10° square.
        area = sphere.left_area(source.merge_duplicates(ring))
        self.assertAlmostEqual(area, math.radians(20) * math.sin(math.radians(10)), delta=0.001)

    def test_a_ring_round_the_pole_keeps_only_its_coast(self):
        # Coast at 70° S, closed in the source through the pole and the meridian.
        coast = [(lon, -70) for lon in range(-180, 181, 30)]
        ring = coast + [(180, -90), (-180, -90), (-180, -70)]
        (joined, _), = source.land_rings([[ring[::-1]]])
        lats = {round(sphere.to_lonlat(v)[1]) for v in source.merge_duplicates(joined)}
        self.assertEqual(lats, {-70})


class FileFormat(unittest.TestCase):
    def test_round_trip_and_problems(self):
        square = [(2048, 0, 0), (2047, 30, 0), (2047, 30, 30), (2048, 0, 30), (2048, 0, 0)]
        outlines = [square] * globe_file.OUTLINES
        data = globe_file.encode(outlines)
        self.assertEqual(len(data), 6 * 6 * globe_file.OUTLINES)
        self.assertEqual(globe_file.decode(data), outlines)
        self.assertEqual(globe_file.problems(outlines), [])
        bad = [square[:-1], square[:2] + square[1:], square] + [square] * (globe_file.OUTLINES - 3)
        self.assertEqual(globe_file.problems(bad), ["outline 0 is not a closed polygon", "outline 1 repeats a point"])
        # A short file reads as empty outlines past its end.
        self.assertEqual(globe_file.decode(data[:6 * 6])[1:3], [[], []])


if __name__ == "__main__":
    unittest.main()
