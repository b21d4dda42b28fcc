"""Ray-cast drawing of the round things on the board: a thick disc, black on one face and white on
the other, turned about an axis in the board's plane, and a small glossy dome (the hint dot).
The view looks straight down; the light comes from the upper left, in front."""

import math

from paint import mix


def _normalise(v):
    n = math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])
    return (v[0] / n, v[1] / n, v[2] / n)


# Screen axes: x right, y down, z towards the viewer.
LIGHT = _normalise((-0.36, -0.46, 0.81))
HALF = _normalise((LIGHT[0], LIGHT[1], LIGHT[2] + 1.0))


class Material:
    def __init__(self, colour, ambient, diffuse, gloss, power, sheen=0.0):
        self.colour, self.ambient, self.diffuse = colour, ambient, diffuse
        self.gloss, self.power, self.sheen = gloss, power, sheen

    def shade(self, n):
        ndl = max(0.0, n[0] * LIGHT[0] + n[1] * LIGHT[1] + n[2] * LIGHT[2])
        ndh = max(0.0, n[0] * HALF[0] + n[1] * HALF[1] + n[2] * HALF[2])
        k = self.ambient + self.diffuse * ndl
        s = self.gloss * ndh ** self.power + self.sheen * ndh ** 4
        return (self.colour[0] * k + s, self.colour[1] * k + s, self.colour[2] * k + s)


BLACK_FACE = Material((30, 31, 37), 0.55, 0.75, 170.0, 150.0, 18.0)
WHITE_FACE = Material((238, 236, 228), 0.72, 0.32, 45.0, 120.0)
BLACK_EDGE = Material((40, 40, 44), 0.5, 0.6, 60.0, 20.0)
WHITE_EDGE = Material((200, 198, 190), 0.55, 0.45, 30.0, 20.0)
LAST_BLACK_FACE = Material((128, 18, 22), 0.55, 0.7, 170.0, 150.0, 22.0)
LAST_WHITE_FACE = Material((250, 168, 188), 0.7, 0.34, 50.0, 120.0)
HINT_DOME = Material((40, 96, 228), 0.5, 0.7, 230.0, 40.0, 10.0)


def _rotation(axis_deg, theta):
    """Rotation matrix (rows) turning by theta about the in-plane axis at axis_deg from x."""
    a = math.radians(axis_deg)
    ux, uy = math.cos(a), math.sin(a)
    c, s = math.cos(theta), math.sin(theta)
    t = 1 - c
    return ((t * ux * ux + c, t * ux * uy, s * uy),
            (t * ux * uy, t * uy * uy + c, -s * ux),
            (-s * uy, s * ux, c))


class Disc:
    """A disc of radius r and half-thickness h whose black face points at the viewer before it is
    turned by theta about the axis at axis_deg. The face is slightly domed and rounded at its rim,
    which gives the glossy highlight and the rim shading."""

    def __init__(self, r, h, axis_deg, theta, faces=(BLACK_FACE, WHITE_FACE),
                 edges=(BLACK_EDGE, WHITE_EDGE)):
        self.r, self.h = r, h
        self.rot = _rotation(axis_deg, theta)
        self.faces, self.edges = faces, edges

    def _to_world(self, v):
        m = self.rot
        return (m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
                m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
                m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2])

    def _face_normal(self, px, py, side):
        rho = math.hypot(px, py) / self.r
        # A gentle dome over the face, turning into a rounded rim over its outer 15 per cent.
        tilt = 0.42 * rho + 1.1 * max(0.0, rho - 0.85) / 0.15
        if rho == 0:
            return (0.0, 0.0, side)
        s, c = math.sin(tilt), math.cos(tilt)
        d = math.hypot(px, py)
        return (px / d * s, py / d * s, side * c)

    def sample(self, x, y):
        """Colour where the view ray through (x, y) (from the disc's centre) meets the disc, or
        None when it misses."""
        m = self.rot
        # The ray in the disc's own frame: origin above the board, heading down the view axis.
        ox = m[0][0] * x + m[1][0] * y + m[2][0] * 50.0
        oy = m[0][1] * x + m[1][1] * y + m[2][1] * 50.0
        oz = m[0][2] * x + m[1][2] * y + m[2][2] * 50.0
        dx, dy, dz = -m[2][0], -m[2][1], -m[2][2]
        best, hit = None, None
        r2 = self.r * self.r
        if abs(dz) > 1e-9:
            for side in (1.0, -1.0):
                t = (side * self.h - oz) / dz
                px, py = ox + t * dx, oy + t * dy
                if px * px + py * py <= r2 and (best is None or t < best):
                    best, hit = t, ("face", side, px, py, 0.0)
        a = dx * dx + dy * dy
        if a > 1e-9:
            b = 2 * (ox * dx + oy * dy)
            disc = b * b - 4 * a * (ox * ox + oy * oy - r2)
            if disc >= 0:
                t = (-b - math.sqrt(disc)) / (2 * a)
                pz = oz + t * dz
                if abs(pz) <= self.h and (best is None or t < best):
                    best, hit = t, ("edge", 0.0, ox + t * dx, oy + t * dy, pz)
        if hit is None:
            return None
        kind, side, px, py, pz = hit
        if kind == "face":
            n = self._to_world(self._face_normal(px, py, side))
            return self.faces[0 if side > 0 else 1].shade(n)
        n = self._to_world((px / self.r, py / self.r, 0.0))
        # The disc is two layers glued together: the black half above the seam, the white below.
        return self.edges[0 if pz >= 0 else 1].shade(n)


class Dome:
    """A glossy half sphere of radius r seen from above."""

    def __init__(self, r, material):
        self.r, self.material = r, material

    def sample(self, x, y):
        d2 = (x * x + y * y) / (self.r * self.r)
        if d2 > 1.0:
            return None
        return self.material.shade((x / self.r, y / self.r, math.sqrt(1.0 - d2)))


def render(shape, size, cx, cy, clip_r=None, samples=5):
    """Renders the shape centred at (cx, cy) in a size x size grid: a list of rows of
    (colour, coverage), coverage being the share of the pixel the shape covers. Samples beyond
    clip_r from the centre count as misses, so the shape never leaves that circle."""
    rows = []
    step = 1.0 / samples
    for j in range(size):
        row = []
        for i in range(size):
            acc, hits = [0.0, 0.0, 0.0], 0
            for sj in range(samples):
                y = j + (sj + 0.5) * step - cy
                for si in range(samples):
                    x = i + (si + 0.5) * step - cx
                    if clip_r is not None and x * x + y * y > clip_r * clip_r:
                        continue
                    c = shape.sample(x, y)
                    if c is not None:
                        acc[0] += c[0]
                        acc[1] += c[1]
                        acc[2] += c[2]
                        hits += 1
            if hits:
                row.append(((acc[0] / hits, acc[1] / hits, acc[2] / hits), hits / samples ** 2))
            else:
                row.append((None, 0.0))
        rows.append(row)
    return rows


def onto(canvas, rows, x0, y0, ground, key=None):
    """Puts rendered rows at (x0, y0): a covered pixel is the shape blended with the colour of the
    ground it will be drawn on (so no fringe of another colour can show); an uncovered pixel
    becomes the key colour, or keeps the canvas when there is no key."""
    for j, row in enumerate(rows):
        for i, (colour, cover) in enumerate(row):
            if cover > 0:
                canvas.put(x0 + i, y0 + j, mix(ground, colour, cover))
            elif key is not None:
                canvas.put(x0 + i, y0 + j, key)
