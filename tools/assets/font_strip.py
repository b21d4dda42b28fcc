"""The status line's bitmap font: light outlined letters for the codes 32 to 175, rendered from
DejaVu Sans Bold into one strip whose top row marks each character's cell; and a further strip
with every other letter the translations use, in the same style: Latin and Cyrillic from the
same family, the Japanese, Chinese and Korean ones from Noto Sans CJK Bold."""

import os
import sys

from PIL import Image, ImageDraw, ImageFont

from paint import FONT_BOLD, FONT_BOLD_CONDENSED, clamp8, mix

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lang"))
import make_catalogues  # noqa: E402  (the translations, read as the build reads them)

WIDTH, HEIGHT = 1900, 19
MAGENTA = (255, 0, 255)
MARK = (255, 255, 255)
OUTLINE = (36, 42, 58)
FILL_TOP, FILL_BOTTOM = (255, 255, 255), (190, 197, 212)
FACES = ((FONT_BOLD, 12, 1), (FONT_BOLD_CONDENSED, 12, 1), (FONT_BOLD_CONDENSED, 12, 0.85),
         (FONT_BOLD_CONDENSED, 12, 0.75))
BASELINE = 14  # strip row just below the letters' feet
CAP_TOP = BASELINE - 9  # first row of a capital's ink
MIN_CELL, MAX_CELL = 4, 14
MIN_GAP, MAX_GAP = 2, 6
SPACE_WIDTH = 4
# An anti-aliased pixel darker than this belongs to the outline, not to the letter.
INK = 0.16
LEVELS = 12  # shades of anti-aliasing inside the outline

# Codes 128 to 175: the letters and signs of code page 437 in that code page's order.
CP437_UPPER = ("\u00c7\u00fc\u00e9\u00e2\u00e4\u00e0\u00e5\u00e7\u00ea\u00eb\u00e8\u00ef\u00ee"
               "\u00ec\u00c4\u00c5\u00c9\u00e6\u00c6\u00f4\u00f6\u00f2\u00fb\u00f9\u00ff\u00d6"
               "\u00dc\u00a2\u00a3\u00a5\u20a7\u0192\u00e1\u00ed\u00f3\u00fa\u00f1\u00d1\u00aa"
               "\u00ba\u00bf\u2310\u00ac\u00bd\u00bc\u00a1\u00ab\u00bb")


def characters():
    """The characters of the cells 32 to 175 in order; None marks the placeholder's cell."""
    return [chr(c) for c in range(32, 127)] + [None] + list(CP437_UPPER)


# Noto Sans CJK's collection holds one face per region, each with that region's shapes of the
# shared characters: Japanese first, then Korean, Simplified Chinese.
FONT_CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
CJK_FACE = {"ja": 0, "ko": 1, "zh_CN": 2}
CJK_SIZE = 14
CJK_BASELINE = 15  # a CJK letter sits a little lower: its em box reaches below the baseline
MAX_EXTRA_CELL = 17  # a CJK letter is square: its em and its outline
EXTRA_GAP = 2


def _ink(ch, font_path, size, squeeze, index=0, baseline=BASELINE):
    """Coverage of the character drawn with its baseline at BASELINE, narrowed to `squeeze` of its
    width: {(x, row): 0..1}. A squeezed glyph is drawn four times larger and scaled down."""
    scale = 1 if squeeze == 1 else 4
    font = ImageFont.truetype(font_path, size * scale, index=index)
    img = Image.new("L", (40 * scale, (HEIGHT + 8) * scale))
    ImageDraw.Draw(img).text((10 * scale, baseline * scale), ch, font=font, fill=255, anchor="ls")
    if scale > 1:
        img = img.resize((int(40 * squeeze), HEIGHT + 8), Image.Resampling.BOX)
    w, left = img.size[0], int(10 * squeeze)
    return {(i % w - left, i // w): v / 255.0 for i, v in enumerate(img.getdata()) if v}


def _placeholder():
    """A short bar lying at the bottom, under the baseline."""
    return {(x, y): 1.0 for x in range(5) for y in (BASELINE + 1, BASELINE + 2)}


def glyph(ch, faces=FACES, max_cell=MAX_CELL):
    """The drawn glyph of a character as ({(x, row): colour}, width): the letter's pixels shaded
    from the outline colour up to the fill by their coverage, ringed by a hard one-pixel outline,
    so that no pixel between letter and background is a blend with the background."""
    if ch == " ":
        return {}, SPACE_WIDTH
    # A glyph too wide for a cell falls back to the condensed cut, then to narrower squeezes of it.
    for path, size, squeeze, *index in faces:
        cover = _placeholder() if ch is None else _ink(ch, path, size, squeeze, *index)
        body = {p: v for p, v in cover.items() if v >= INK}
        if not body:
            raise ValueError("the font has no glyph for %r (U+%04X)" % (ch, ord(ch)))
        left = min(x for x, _ in body) - 1
        width = max(x for x, _ in body) + 2 - left
        if width <= max_cell:
            break
    else:
        raise ValueError("glyph %r is wider than a cell" % ch)
    left -= max(0, MIN_CELL - width) // 2
    width = max(width, MIN_CELL)
    pixels = {}
    for (x, y) in body:
        for dy in (-1, 0, 1):
            for dx in (-1, 0, 1):
                pixels[(x + dx - left, y + dy)] = OUTLINE
    for (x, y), v in body.items():
        level = round(min(1.0, (v - INK) / (0.85 - INK)) * LEVELS) / LEVELS
        fill = mix(FILL_TOP, FILL_BOTTOM, min(1.0, max(0.0, (y - CAP_TOP) / (BASELINE - 1 - CAP_TOP))))
        pixels[(x - left, y)] = mix(OUTLINE, fill, level)
    if min(y for _, y in pixels) < 1 or max(y for _, y in pixels) >= HEIGHT:
        raise ValueError("glyph %r does not fit the strip's rows" % ch)
    return pixels, width


def layout(widths):
    """Left edge of every cell: the first at x 0, the room left over spread evenly over the gaps
    after each cell (a gap of at most MAX_GAP; any rest stays at the right end)."""
    spare = WIDTH - sum(widths)
    n = len(widths)
    lefts, x = [], 0
    for i, w in enumerate(widths):
        lefts.append(x)
        gap = min(MAX_GAP, (spare * (i + 1)) // n - (spare * i) // n)
        if gap < MIN_GAP:
            raise ValueError("the font strip is too narrow for its cells")
        x += w + gap
    return lefts


def font_strip():
    """The strip as a palette PNG image."""
    glyphs = [glyph(ch) for ch in characters()]
    lefts = layout([w for _, w in glyphs])
    img = Image.new("RGB", (WIDTH, HEIGHT), MAGENTA)
    for (pixels, w), x0 in zip(glyphs, lefts):
        for x in range(w):
            img.putpixel((x0 + x, 0), MARK)
        for (x, y), c in pixels.items():
            img.putpixel((x0 + x, y), tuple(clamp8(v) for v in c))
    return img


PO = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "po")


def catalogues():
    """[(language, {english: text})] of every language of po/LINGUAS, in its order, each
    catalogue read as the build reads it."""
    with open(os.path.join(PO, "LINGUAS"), encoding="utf-8") as linguas:
        languages = linguas.read().split()
    return [(lang, make_catalogues.read_catalogue(os.path.join(PO, lang + ".po")))
            for lang in languages]


def _program_translations():
    """[(language, text)] of every translation built into the program."""
    sources = make_catalogues.template_sources(os.path.join(PO, "korvalo.pot"))
    program = {e for e, refs in sources.items() if any(r.endswith((".cpp", ".h")) for r in refs)}
    out = []
    for lang, catalogue in catalogues():
        out.extend((lang, text) for english, text in sorted(catalogue.items()) if english in program)
    return out


def is_cjk(ch):
    code = ord(ch)
    return (0x2E80 <= code <= 0x9FFF or 0xAC00 <= code <= 0xD7AF or 0xF900 <= code <= 0xFAFF
            or 0xFF00 <= code <= 0xFFEF or 0x1100 <= code <= 0x11FF)


def extra_characters():
    """{character: the faces to draw it with} for every letter of the translations that the
    first strip has no cell for, in code order. A CJK character takes the face of the first
    language (ja, ko, zh_CN) that uses it."""
    first = set(c for c in characters() if c is not None)
    chosen = {}
    for lang, text in _program_translations():
        for ch in text:
            if ch in first or ch in "\n\t" or ch in chosen and not is_cjk(ch):
                continue
            if is_cjk(ch):
                face = CJK_FACE.get(lang, 0)
                if ch not in chosen or face < chosen[ch][0][3]:
                    chosen[ch] = ((FONT_CJK, CJK_SIZE, 1, face, CJK_BASELINE),)
            else:
                chosen[ch] = FACES
    return {ch: chosen[ch] for ch in sorted(chosen)}


def extra_strip():
    """The further strip as an image, and the text of its characters in cell order."""
    chars = extra_characters()
    glyphs = [glyph(ch, faces, MAX_EXTRA_CELL) for ch, faces in chars.items()]
    width = sum(w for _, w in glyphs) + EXTRA_GAP * len(glyphs)
    img = Image.new("RGB", (width, HEIGHT), MAGENTA)
    x0 = 0
    for pixels, w in glyphs:
        for x in range(w):
            img.putpixel((x0 + x, 0), MARK)
        for (x, y), c in pixels.items():
            img.putpixel((x0 + x, y), tuple(clamp8(v) for v in c))
        x0 += w + EXTRA_GAP
    return img, "".join(chars)
