"""Visvalingam–Whyatt simplification on the sphere with one point budget
shared by all outlines, and repair of the self-crossings it can cause."""
import heapq

import sphere

PINNED = float("inf")


def importance(ring, pinned):
    """Effective area of every vertex of a closed ring (no repeat): the area
    of the triangle it forms with its neighbours at the moment it would be
    removed, never less than that of a vertex removed before it, so that
    keeping the vertices above a threshold is the same as removing below it."""
    n = len(ring)
    prev = [(i - 1) % n for i in range(n)]
    nxt = [(i + 1) % n for i in range(n)]
    area = [0.0] * n
    heap = []
    for i in range(n):
        if i in pinned:
            area[i] = PINNED
        else:
            area[i] = sphere.triangle_area(ring[prev[i]], ring[i], ring[nxt[i]])
            heap.append((area[i], i))
    heapq.heapify(heap)
    removed = [False] * n
    alive = n
    floor = 0.0
    while heap and alive > 3:
        a, i = heapq.heappop(heap)
        if removed[i] or a != area[i]:
            continue
        floor = max(floor, a)
        area[i] = floor
        removed[i] = True
        alive -= 1
        p, q = prev[i], nxt[i]
        nxt[p], prev[q] = q, p
        for j in (p, q):
            if area[j] != PINNED:
                area[j] = sphere.triangle_area(ring[prev[j]], ring[j], ring[nxt[j]])
                heapq.heappush(heap, (area[j], j))
    # The last three survivors rank above everything removed.
    for i in range(n):
        if not removed[i] and area[i] != PINNED:
            area[i] = max(area[i], floor) + 1.0
    return area


def select(areas, budget, minimum):
    """Indices to keep per ring: the `minimum` most important of each ring,
    then the rest by importance while the shared budget lasts (each ring also
    spends one point on its closing repeat)."""
    keep = []
    spent = 0
    rest = []
    for r, area in enumerate(areas):
        order = sorted(range(len(area)), key=lambda i: -area[i])
        must = set(i for i in order[:minimum])
        must |= set(i for i in order if area[i] == PINNED)
        keep.append(must)
        spent += len(must) + 1
        rest.extend((area[i], r, i) for i in order if i not in must)
    rest.sort(reverse=True)
    for a, r, i in rest:
        if spent >= budget:
            break
        keep[r].add(i)
        spent += 1
    return [sorted(k) for k in keep]


def self_crossings(points):
    """Pairs (i, j) of edges i→i+1 and j→j+1 of a closed ring that cross."""
    n = len(points)
    boxes = []
    for i in range(n):
        a, b = points[i], points[(i + 1) % n]
        boxes.append(tuple((min(a[k], b[k]), max(a[k], b[k])) for k in range(3)))
    order = sorted(range(n), key=lambda i: boxes[i][0][0])
    found = []
    for s, i in enumerate(order):
        bi = boxes[i]
        for j in order[s + 1:]:
            bj = boxes[j]
            if bj[0][0] > bi[0][1]:
                break
            if bj[1][0] > bi[1][1] or bj[1][1] < bi[1][0] or bj[2][0] > bi[2][1] or bj[2][1] < bi[2][0]:
                continue
            if abs(i - j) <= 1 or abs(i - j) == n - 1:
                continue
            if sphere.arcs_cross(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n]):
                found.append((i, j))
    return found
