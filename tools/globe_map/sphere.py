"""Vectors on the unit sphere: conversion, spherical area and orientation."""
import math


def to_vector(lon, lat):
    """Unit vector of east longitude lon and latitude lat, both in degrees."""
    l, p = math.radians(lon), math.radians(lat)
    return (math.cos(p) * math.cos(l), math.cos(p) * math.sin(l), math.sin(p))


def to_lonlat(v):
    x, y, z = v
    return (math.degrees(math.atan2(y, x)),
            math.degrees(math.atan2(z, math.hypot(x, y))))


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    return math.sqrt(dot(a, a))


def unit(a):
    n = norm(a)
    return (a[0] / n, a[1] / n, a[2] / n)


def angle(a, b):
    """Angle between two vectors in radians."""
    return math.atan2(norm(cross(a, b)), dot(a, b))


def left_area(ring):
    """Area in steradians of the region on the left of a closed ring
    (first point not repeated), seen from outside the sphere: 2π minus the
    total turning of its great-circle edges (Gauss-Bonnet)."""
    n = len(ring)
    turning = 0.0
    for i in range(n):
        a, b, c = ring[i - 1], ring[i], ring[(i + 1) % n]
        t_in = cross(cross(a, b), b)     # direction of travel arriving at b
        t_out = cross(cross(b, c), b)    # direction of travel leaving b
        # Both are tangent at b; the turn is the signed angle between them about b.
        u, w = unit(t_in), unit(t_out)
        turning += math.atan2(dot(cross(u, w), b), dot(u, w))
    return 2.0 * math.pi - turning


def counter_clockwise(ring):
    """The ring with the smaller of its two regions on its left."""
    return ring if left_area(ring) <= 2.0 * math.pi else ring[::-1]


def triangle_area(a, b, c):
    """Area of the flat triangle a b c (small triangles on the unit sphere)."""
    return 0.5 * norm(cross(sub(b, a), sub(c, a)))


def arcs_cross(a, b, c, d):
    """True when the short great-circle arcs a-b and c-d cross at an inner point."""
    n1 = cross(a, b)
    s_c, s_d = dot(n1, c), dot(n1, d)
    if s_c * s_d >= 0.0:
        return False
    n2 = cross(c, d)
    s_a, s_b = dot(n2, a), dot(n2, b)
    if s_a * s_b >= 0.0:
        return False
    return dot(a, c) > 0.0   # not the antipodal intersection
