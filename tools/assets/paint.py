"""Painting helpers of the asset generator: a float RGB canvas, seeded value noise, wood grain,
bevels, outlined text, and writing the images as 8-bit palette or 24-bit files."""

import math
import random

from PIL import Image, ImageDraw, ImageFont

FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT_BOLD_CONDENSED = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"


def clamp8(v):
    return 0 if v <= 0 else 255 if v >= 255 else int(v + 0.5)


def mix(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t)


def scaled(c, k):
    return (c[0] * k, c[1] * k, c[2] * k)


def ramp(stops, t):
    """Colour at t (0..1) along evenly spaced colour stops."""
    t = 0.0 if t < 0 else 1.0 if t > 1 else t
    pos = t * (len(stops) - 1)
    i = min(int(pos), len(stops) - 2)
    return mix(stops[i], stops[i + 1], pos - i)


class Canvas:
    """A w x h picture of float (r, g, b) pixels, painted in place and rounded once at the end."""

    def __init__(self, w, h, colour=(0.0, 0.0, 0.0)):
        self.w, self.h = w, h
        self.px = [colour] * (w * h)

    def get(self, x, y):
        return self.px[y * self.w + x]

    def put(self, x, y, c):
        self.px[y * self.w + x] = c

    def blend(self, x, y, c, t):
        i = y * self.w + x
        self.px[i] = mix(self.px[i], c, t)

    def rect(self, x0, y0, x1, y1, colour):
        """Fills the rectangle, bounds inclusive, with a colour or a function of (x, y)."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.px[y * self.w + x] = colour(x, y) if callable(colour) else colour

    def shade(self, x0, y0, x1, y1, k):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.px[y * self.w + x] = scaled(self.px[y * self.w + x], k)

    def paste(self, other, x0, y0):
        for y in range(other.h):
            row = (y0 + y) * self.w + x0
            self.px[row:row + other.w] = other.px[y * other.w:(y + 1) * other.w]

    def image(self):
        img = Image.new("RGB", (self.w, self.h))
        img.putdata([(clamp8(r), clamp8(g), clamp8(b)) for r, g, b in self.px])
        return img


class Noise:
    """Smooth value noise on a 256 x 256 lattice of seeded random values."""

    def __init__(self, seed):
        rng = random.Random(seed)
        self.table = [rng.random() for _ in range(256 * 256)]

    def value(self, x, y):
        xf, yf = math.floor(x), math.floor(y)
        fx, fy = x - xf, y - yf
        u, v = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        x0, y0 = int(xf) & 255, (int(yf) & 255) << 8
        x1, y1 = (x0 + 1) & 255, ((int(yf) + 1) & 255) << 8
        t = self.table
        top = t[y0 + x0] + (t[y0 + x1] - t[y0 + x0]) * u
        bottom = t[y1 + x0] + (t[y1 + x1] - t[y1 + x0]) * u
        return top + (bottom - top) * v

    def fbm(self, x, y, octaves=3):
        total, amp, norm = 0.0, 1.0, 0.0
        for o in range(octaves):
            total += self.value(x + 31.7 * o, y + 17.3 * o) * amp
            norm += amp
            x, y, amp = x * 2.03, y * 2.03, amp * 0.5
        return total / norm


# Light honey-brown boards: late-wood lines dark, early wood light.
WOOD_STOPS = ((78, 44, 22), (120, 72, 36), (160, 104, 56), (190, 134, 78), (204, 152, 94))


def wood(canvas, x0, y0, x1, y1, seed, pitch=7.0, tone=1.0, unit=1.0):
    """Fills the rectangle with plank wood whose grain runs along x; pitch is the spacing of the
    growth rings in pixels, tone darkens (below 1) or lightens the whole plank. With a unit above
    1 the same plank is drawn larger, each unit spanning that many pixels."""
    n = Noise(seed)
    tau = 2 * math.pi
    for py in range(y0, y1 + 1):
        for px in range(x0, x1 + 1):
            x, y = px / unit, py / unit
            # The rings bend slowly along the plank and wobble a little across it.
            ring = (y + n.fbm(x * 0.012, y * 0.05) * 14.0 + n.value(x * 0.05, y * 0.2) * 1.6) / pitch
            late = (0.5 + 0.5 * math.cos(tau * ring)) ** 5
            fibre = n.fbm(x * 0.09 + 90.0, y * 0.85 + 40.0, 2)
            t = 0.66 - 0.42 * late + 0.42 * (fibre - 0.5)
            canvas.put(px, py, scaled(ramp(WOOD_STOPS, t), tone))


def bevel(canvas, x0, y0, x1, y1, width, raised=True, light=1.35, dark=0.58):
    """Shades the border of the rectangle so it reads as raised (lit top and left, shadowed bottom
    and right) or sunk (the other way round); the effect fades over `width` pixels."""
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            dt, dl, db, dr = y - y0, x - x0, y1 - y, x1 - x
            d = min(dt, dl, db, dr)
            if d >= width:
                continue
            # The nearer of the lit edges (top, left) and the shadowed ones (bottom, right) wins,
            # so the top-right and bottom-left corners split along their diagonal.
            lit = (min(dt, dl) <= min(db, dr)) == raised
            fade = 1.0 - d / width
            k = 1 + ((light if lit else dark) - 1) * fade
            canvas.put(x, y, scaled(canvas.get(x, y), k))


def text_masks(text, size, font_path=FONT_BOLD, index=0):
    """Coverage (0..1) of the text's fill and of fill plus a one-pixel stroke, as rows of floats,
    with the bounding box of the stroked text: (fill, stroked, w, h). `index` picks the face of a
    font collection."""
    font = ImageFont.truetype(font_path, size, index=index)
    box = font.getbbox(text, stroke_width=1)
    w, h = box[2] - box[0], box[3] - box[1]
    masks = []
    for stroke in (0, 1):
        img = Image.new("L", (w, h))
        ImageDraw.Draw(img).text((-box[0], -box[1]), text, font=font, fill=255,
                                 stroke_width=stroke, stroke_fill=255)
        data = list(img.getdata())
        masks.append([[data[y * w + x] / 255.0 for x in range(w)] for y in range(h)])
    return masks[0], masks[1], w, h


def text_box(w, h, cx, cy):
    """The pixels (x0, y0, x1, y1), inclusive, that a w x h text centred on (cx, cy) covers."""
    x0, y0 = int(round(cx - w / 2.0)), int(round(cy - h / 2.0))
    return x0, y0, x0 + w - 1, y0 + h - 1


def outlined_text(canvas, text, size, cx, cy, fill_top, fill_bottom, outline, font=(FONT_BOLD,)):
    """Draws text centred on (cx, cy) with an anti-aliased outline and a fill that runs from
    fill_top to fill_bottom down the letters; `font` is (path[, face index])."""
    fill, stroked, w, h = text_masks(text, size, *font)
    x0, y0, _, _ = text_box(w, h, cx, cy)
    for y in range(h):
        colour = mix(fill_top, fill_bottom, y / max(1, h - 1))
        for x in range(w):
            px, py = x0 + x, y0 + y
            if stroked[y][x] > 0:
                canvas.blend(px, py, outline, stroked[y][x])
            if fill[y][x] > 0:
                canvas.blend(px, py, colour, fill[y][x])


def to_palette(img, exact=(), avoid=()):
    """An 8-bit palette copy of an RGB image. Colours in `exact` keep their exact value; no other
    pixel ends up with a colour from `exact` or `avoid` (a key colour stays unique)."""
    colours = img.getcolors(maxcolors=1 << 24)
    exact = [tuple(c) for c in exact]
    reserved = set(exact) | {tuple(c) for c in avoid}
    if len(colours) <= 256:
        palette = sorted(c for _, c in colours)
        index = {c: i for i, c in enumerate(palette)}
        out = Image.new("P", img.size)
        out.putpalette([v for c in palette for v in c])
        out.putdata([index[c] for c in img.getdata()])
        return out
    spare = 256 - len(exact)
    quant = img.quantize(colors=spare, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    flat = quant.getpalette()[:spare * 3]
    palette = [tuple(flat[i:i + 3]) for i in range(0, len(flat), 3)]
    # A reduced colour that happens to equal a reserved one is nudged off it by one step.
    palette = [(r, g, b ^ 1) if (r, g, b) in reserved else (r, g, b) for r, g, b in palette]
    palette += [(0, 0, 0)] * (spare - len(palette))
    extra = {c: spare + i for i, c in enumerate(exact)}
    data = [extra.get(c, q) for c, q in zip(img.getdata(), quant.getdata())]
    out = Image.new("P", img.size)
    out.putpalette([v for c in palette + exact for v in c])
    out.putdata(data)
    return out
