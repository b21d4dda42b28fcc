#!/usr/bin/python3
"""Draws every image of the game and its font strip into res/, the same bytes on every run:
the disc sheet, hint dot and last-move markers (and their high-contrast marks), the background,
the three buttons (NEW and PASS also in every language whose catalogue words them), the score
ramp, the level menu, the font strip and the program's icon.

It also draws the icon at every size the desktop and the browser version install (not embedded
into the program) into data/icons/.

Run: /usr/bin/python3 tools/assets/generate_assets.py [output folder, default res/]
                                                     [icon folder, default data/icons/]"""

import colorsys
import math
import os
import re
import sys

from PIL import Image

import discs
import font_strip
import layout
from paint import (FONT_BOLD, Canvas, Noise, bevel, clamp8, mix, outlined_text, scaled, text_box,
                   text_masks, to_palette, wood)

# Where the game draws and what it leaves out comes from the game's header; the art is ours.
GAME = layout.read()
KEY_GREEN = layout.rgb(GAME["kDiscKey"])  # transparent around discs, dot and markers
MAGENTA = font_strip.MAGENTA  # transparent around letters
assert MAGENTA == layout.rgb(GAME["kFontKey"]), "the font strip's key is not the game's"
FELT = (30, 116, 60)  # the board's cloth; sprites blend their rims into it
TROUGH = (92, 92, 54)  # the empty score trough
SCORE_LEFT, SCORE_RIGHT = (202, 27, 31), (53, 200, 69)
YELLOW_TOP, YELLOW_BOTTOM, LETTER_EDGE = (255, 232, 96), (240, 170, 30), (34, 18, 8)

CELL = GAME["kSquareSize"]
DISC_R = 9.5  # 19 pixels across, the disc filling pixels 3 to 21 of its cell
DISC_H = 1.35  # half the thickness: the edge-on disc is a sliver under three pixels high
# Flip styles (sheet columns): the axis each turns about, in degrees from the x axis (y down).
# Style 2 turns about the horizontal axis; the others about clearly different slants.
STYLE_AXES = (45.0, -45.0, 0.0, 72.0)
# A disc at rest lies a hair off flat, tipped about its style's axis, so each style's rest face
# catches the light a little differently.
REST_TILT = 0.09
FRAMES = 9

SQUARE0, PITCH = GAME["kBoardOrigin"], GAME["kSquarePitch"]  # square (0, 0)'s corner, the pitch
FELT_LO, FELT_HI = 8, 231
STATUS_STRIP = (GAME["kStatusStripLeft"], 234, GAME["kStatusStripRight"], 253)
RAMP_W, RAMP_H = 200, 10  # the score ramp, and the trough it fills
TROUGH_RECT = (GAME["kScoreBarX"], GAME["kScoreBarY"], GAME["kScoreBarX"] + RAMP_W - 1,
               GAME["kScoreBarY"] + RAMP_H - 1)
# NEW, PASS, X: left, top, width.
BUTTONS = ((GAME["kNewButtonX"], GAME["kButtonY"], 80), (GAME["kPassButtonX"], GAME["kButtonY"], 85),
           (GAME["kExitButtonX"], GAME["kButtonY"], 35))
BUTTON_H = 35
MENU_W, MENU_H, MENU_BAND = GAME["kMenuWidth"], GAME["kMenuHeight"], GAME["kMenuBand"]
MENU_LEVELS = GAME["kMenuLevels"]


def grid_lines():
    """First column of each grid line between the squares."""
    return [SQUARE0 + PITCH * c + CELL for c in range(7)]


def disc_sheet():
    sheet = Canvas(4 * CELL, FRAMES * CELL, KEY_GREEN)
    for style, axis in enumerate(STYLE_AXES):
        for frame in range(FRAMES):
            theta = REST_TILT + frame * (math.pi - 2 * REST_TILT) / (FRAMES - 1)
            disc = discs.Disc(DISC_R, DISC_H, axis, theta)
            rows = discs.render(disc, CELL, CELL / 2.0, CELL / 2.0, clip_r=DISC_R)
            discs.onto(sheet, rows, style * CELL, frame * CELL, FELT, KEY_GREEN)
    return sheet


def single_sprite(shape, clip_r):
    cell = Canvas(CELL, CELL, KEY_GREEN)
    discs.onto(cell, discs.render(shape, CELL, CELL / 2.0, CELL / 2.0, clip_r=clip_r), 0, 0,
               FELT, KEY_GREEN)
    return cell


def hint_dot():
    return single_sprite(discs.Dome(4.5, discs.HINT_DOME), 4.5)


def last_move_marker(face):
    return single_sprite(discs.Disc(DISC_R, DISC_H, 0.0, 0.0, faces=(face, face)), DISC_R)


# The high-contrast look's marks, drawn over the hint dot and the last move's disc: they differ
# from what lies under them by brightness and by shape, not by hue alone.
CONTRAST_LIGHT = (255, 236, 120)
CONTRAST_DARK = (16, 16, 16)


def coverage(x, y, r_in, r_out, samples=4):
    """The share of pixel (x, y) of a cell that lies in the ring r_in..r_out about its centre."""
    inside = 0
    for sy in range(samples):
        for sx in range(samples):
            dx = x + (sx + 0.5) / samples - CELL / 2.0
            dy = y + (sy + 0.5) / samples - CELL / 2.0
            inside += r_in <= math.hypot(dx, dy) < r_out
    return inside / float(samples * samples)


def hint_ring():
    """An outlined dot: light inside, a dark ring about it, blended into the felt at its rim."""
    cell = Canvas(CELL, CELL, KEY_GREEN)
    for y in range(CELL):
        for x in range(CELL):
            dot = coverage(x, y, 0.0, 4.5)
            ring = coverage(x, y, 4.5, 7.0)
            if dot + ring == 0:
                continue
            colour = mix(CONTRAST_DARK, CONTRAST_LIGHT, dot / (dot + ring))
            cell.put(x, y, mix(FELT, colour, dot + ring))
    return cell


def last_move_ring(colour):
    """A ring in the middle of the last move's disc; hard-edged, since under it lies a disc, not
    the felt."""
    cell = Canvas(CELL, CELL, KEY_GREEN)
    for y in range(CELL):
        for x in range(CELL):
            if coverage(x, y, 3.0, 6.0) >= 0.5:
                cell.put(x, y, colour)
    return cell


def felt(canvas):
    n = Noise(5)
    lines = grid_lines()
    on_line = {g + i: i for g in lines for i in range(3)}  # column (or row) -> place in its line
    for y in range(FELT_LO, FELT_HI + 1):
        for x in range(FELT_LO, FELT_HI + 1):
            if x in on_line or y in on_line:
                # Grey lines with a lighter ridge in the middle.
                along = on_line[x] if x in on_line else on_line[y]
                canvas.put(x, y, ((74, 82, 78), (128, 136, 130), (90, 98, 94))[along])
                continue
            nap = 0.94 + 0.1 * n.fbm(x * 0.35, y * 0.35, 2) + 0.03 * n.value(x * 1.7, y * 1.7)
            canvas.put(x, y, scaled(FELT, nap))
    # The four guide points of the middle of the board, where the lines cross.
    for gx in (lines[1], lines[5]):
        for gy in (lines[1], lines[5]):
            canvas.rect(gx, gy, gx + 2, gy + 2, (50, 56, 52))
    # The frame's shadow falls on the cloth's top and left margin.
    for i, k in ((0, 0.72), (1, 0.86)):
        for t in range(FELT_LO + i, FELT_HI + 1):
            if t not in on_line:
                canvas.put(t, FELT_LO + i, scaled(canvas.get(t, FELT_LO + i), k))
                canvas.put(FELT_LO + i, t, scaled(canvas.get(FELT_LO + i, t), k))


def background():
    bg = Canvas(240, 320)
    wood(bg, 0, 0, 239, 319, seed=1, pitch=7.5)
    bevel(bg, 0, 0, 239, 319, 3, raised=True)
    # The board lies sunk in the frame: a dark groove around the cloth.
    bevel(bg, FELT_LO - 3, FELT_LO - 3, FELT_HI + 3, FELT_HI + 3, 3, raised=False,
          light=1.3, dark=0.45)
    felt(bg)
    x0, y0, x1, y1 = STATUS_STRIP
    wood(bg, x0, y0, x1, y1, seed=7, pitch=5.0, tone=1.04)
    bevel(bg, x0, y0, x1, y1, 2, raised=True)
    # The status text sits on a dark inset so its light letters stand out.
    wood(bg, x0 + 2, y0 + 2, x1 - 2, y1 - 2, seed=8, pitch=4.0, tone=0.36)
    bevel(bg, x0 + 2, y0 + 2, x1 - 2, y1 - 2, 1, raised=False, light=1.6, dark=0.5)
    x0, y0, x1, y1 = TROUGH_RECT
    bevel(bg, x0 - 2, y0 - 2, x1 + 2, y1 + 2, 2, raised=False, light=1.4, dark=0.5)
    bg.rect(x0, y0, x1, y1, TROUGH)
    # Each button casts a thin shadow to its right and below.
    for bx, by, bw in BUTTONS:
        bg.shade(bx + bw, by + 1, bx + bw, by + BUTTON_H, 0.62)
        bg.shade(bx + 1, by + BUTTON_H, bx + bw - 1, by + BUTTON_H, 0.62)
    return bg


def dark_panel(canvas, x0, y0, x1, y1, seed):
    """A dark brown inset panel, the ground of yellow lettering."""
    wood(canvas, x0, y0, x1, y1, seed=seed, pitch=4.0, tone=0.34)
    bevel(canvas, x0, y0, x1, y1, 2, raised=False, light=1.7, dark=0.45)


def N_(english):
    """Marks a word for the catalogues of po/; the buttons are painted once per language."""
    return english


# TRANSLATORS: painted on the button that opens the menu of levels for a new game, in capital
# letters where your script has them. The button has room for 68 pixels of 16-pixel bold letters
# (four or five capitals); a longer word is not painted (the generator says so) and the button
# keeps NEW. Where no word of your language fits, copy NEW unchanged.
NEW_WORD = N_("NEW")
# TRANSLATORS: painted on the button that lets the computer move when the player cannot, the
# usual word for passing in Reversi/Othello, in capital letters where your script has them. It has
# room for 73 pixels of 16-pixel bold letters (five or six capitals); a longer word is not painted
# and the button keeps PASS. Where no word fits, copy PASS unchanged.
PASS_WORD = N_("PASS")


# Latin and Cyrillic words are DejaVu Sans Bold; a Japanese, Chinese or Korean one is the
# language's own face of Noto Sans CJK Bold, whose characters fill their square: at 17 pixels they
# stand 16 to 17 pixels tall, a little over an accented capital at 16 (15), and look as large and
# as heavy as the Latin words beside them.
BUTTON_SIZE, BUTTON_CJK_SIZE = 16, 17


def label(word, lang="en"):
    """(word, size, font) a button paints `word` of language `lang` with."""
    if any(font_strip.is_cjk(ch) for ch in word):
        return word, BUTTON_CJK_SIZE, (font_strip.FONT_CJK, font_strip.CJK_FACE.get(lang, 0))
    return word, BUTTON_SIZE, (FONT_BOLD,)


def panel(w, d=0):
    """The dark panel of a button w pixels wide, (x0, y0, x1, y1) inclusive, d pixels sunk."""
    return 5 + d, 5 + d, w - 6 + d, BUTTON_H - 6 + d


def label_box(w, text):
    """The pixels the label covers on the up button, (x0, y0, x1, y1) inclusive."""
    word, size, font = text
    _, _, tw, th = text_masks(word, size, *font)
    return text_box(tw, th, (w - 1) / 2.0, (BUTTON_H - 1) / 2.0)


def fits(w, text):
    """Whether the label lies inside the dark panel, clear of its outermost ring of pixels. A word
    is never squeezed or shrunk to fit."""
    x0, y0, x1, y1 = label_box(w, text)
    px0, py0, px1, py1 = panel(w)
    return x0 > px0 and y0 > py0 and x1 < px1 and y1 < py1


def button_face(w, text, seed, pressed):
    word, size, font = text
    face = Canvas(w, BUTTON_H)
    wood(face, 0, 0, w - 1, BUTTON_H - 1, seed=seed, pitch=6.0)
    bevel(face, 0, 0, w - 1, BUTTON_H - 1, 3, raised=not pressed)
    d = 1 if pressed else 0  # a pressed button's panel sinks one pixel down and right
    dark_panel(face, *panel(w, d), seed=seed + 1)
    outlined_text(face, word, size, (w - 1) / 2.0 + d, (BUTTON_H - 1) / 2.0 + d,
                  YELLOW_TOP, YELLOW_BOTTOM, LETTER_EDGE, font)
    if pressed:
        face.shade(0, 0, w - 1, BUTTON_H - 1, 0.8)
    return face


def button(w, text, seed):
    """Up state in rows 0-34, pressed state in rows 35-69; `text` as label() gives it."""
    image = Canvas(w, 2 * BUTTON_H)
    image.paste(button_face(w, text, seed, False), 0, 0)
    image.paste(button_face(w, text, seed, True), 0, BUTTON_H)
    return image


# The buttons with a word: number, name, width, the English word, the wood's seed.
WORD_BUTTONS = ((134, "pass", BUTTONS[1][2], PASS_WORD, 40),
                (135, "new", BUTTONS[0][2], NEW_WORD, 50))
# A language's own button: the language-neutral name with the catalogue's code before the
# extension. PNG, which keeps the eleven languages' pairs small.
LANGUAGE_BUTTON = re.compile(r"^BITMAP_(134|135)_[a-z]+_button\.[A-Za-z_]+\.(bmp|png)$")


def language_buttons(out_dir, plain):
    """Paints the NEW and PASS buttons in every language whose catalogue words them otherwise
    than English and whose word fits the panel; removes the images of a language no longer
    painted. Says on stderr which words stay English because they do not fit."""
    written = set()
    for lang, catalogue in font_strip.catalogues():
        for number, name, w, english, seed in WORD_BUTTONS:
            word = catalogue.get(english, english)
            if word == english:
                continue
            text = label(word, lang)
            if not fits(w, text):
                x0, _, x1, _ = label_box(w, text)
                px0, _, px1, _ = panel(w)
                sys.stderr.write("generate_assets: %s: \"%s\" is %d pixels wide, the %s button's "
                                 "panel has room for %d: its English image stays\n"
                                 % (lang, word, x1 - x0 + 1, english, px1 - px0 - 1))
                continue
            file_name = "BITMAP_%d_%s_button.%s.png" % (number, name, lang)
            write(out_dir, file_name, to_palette(button(w, text, seed).image(), **plain))
            written.add(file_name)
    for file_name in sorted(os.listdir(out_dir)):
        if LANGUAGE_BUTTON.match(file_name) and file_name not in written:
            os.remove(os.path.join(out_dir, file_name))


def score_ramp():
    """Red to green by way of orange and yellow; the middle two rows carry the exact ramp, the
    rows above and below are lit and shaded so the bar looks rounded."""
    w, h = RAMP_W, RAMP_H
    (h0, s0, v0), (h1, s1, v1) = (colorsys.rgb_to_hsv(*[c / 255.0 for c in end])
                                  for end in (SCORE_LEFT, SCORE_RIGHT))
    if h1 < h0:
        h1 += 1.0
    middle = []
    for x in range(w):
        t = x / (w - 1.0)
        rgb = colorsys.hsv_to_rgb((h0 + (h1 - h0) * t) % 1.0, s0 + (s1 - s0) * t, v0 + (v1 - v0) * t)
        middle.append(tuple(clamp8(c * 255) for c in rgb))
    middle[0], middle[-1] = SCORE_LEFT, SCORE_RIGHT
    looks = ((0.34, 1.0), (0.2, 1.0), (0.1, 1.0), (0.03, 1.0), (0.0, 1.0), (0.0, 1.0),
             (0.0, 0.93), (0.0, 0.85), (0.0, 0.76), (0.0, 0.64))
    ramp = Canvas(w, h)
    for y, (lift, k) in enumerate(looks):
        for x in range(w):
            ramp.put(x, y, scaled(mix(middle[x], (255, 255, 255), lift), k))
    return ramp


def level_menu():
    menu = Canvas(MENU_W, MENU_H)
    wood(menu, 0, 0, MENU_W - 1, MENU_H - 1, seed=11, pitch=6.0)
    for band in range(MENU_LEVELS):
        y0, y1 = band * MENU_BAND, band * MENU_BAND + MENU_BAND - 1
        # Each level is a wooden key of its own, with a groove between neighbours.
        bevel(menu, 2, max(y0, 2), MENU_W - 3, y1, 2, raised=True)
        dark_panel(menu, 7, y0 + 5, MENU_W - 8, y1 - 5, seed=20 + band)
        outlined_text(menu, str(MENU_LEVELS - band), 19, (MENU_W - 1) / 2.0, (y0 + y1) / 2.0,
                      YELLOW_TOP, YELLOW_BOTTOM, LETTER_EDGE)
    bevel(menu, 0, 0, MENU_W - 1, MENU_H - 1, 2, raised=True, light=1.45, dark=0.45)
    return menu


def icon(size=32):
    """size x size RGBA: two discs on a patch of the board, with rounded transparent corners. Every
    length is given at 32 pixels and scaled, and each size is drawn afresh at its own resolution,
    so the large icons are as sharp as the small one rather than the small one enlarged."""
    k = size / 32.0
    inset, radius = 1.0 * k, 6.0 * k
    edge = int(round(3 * k))  # the felt's border inside the wood frame
    art = Canvas(size, size)
    wood(art, 0, 0, size - 1, size - 1, seed=30, pitch=4.0, tone=0.8, unit=k)
    n = Noise(31)
    art.rect(edge, edge, size - 1 - edge, size - 1 - edge,
             lambda x, y: scaled(FELT, 0.95 + 0.1 * n.value(x / k, y / k)))
    bevel(art, edge, edge, size - 1 - edge, size - 1 - edge, max(1, int(round(k))), raised=False,
          light=1.3, dark=0.6)
    for (cx, cy), theta in (((20.0 * k, 20.0 * k), math.pi - 0.3), ((12.0 * k, 12.0 * k), 0.3)):
        shape = discs.Disc(7.6 * k, 1.5 * k, 45.0, theta)
        # Only the square around the disc is rendered: the shape never reaches beyond clip_r.
        clip_r = 8.5 * k
        box = min(size, int(math.ceil(2 * clip_r)) + 2)
        x0, y0 = max(0, int(cx - box / 2.0)), max(0, int(cy - box / 2.0))
        rows = discs.render(shape, box, cx - x0, cy - y0, clip_r=clip_r)
        for j, row in enumerate(rows):
            for i, (colour, cover) in enumerate(row):
                if cover > 0:
                    art.blend(x0 + i, y0 + j, colour, cover)
    img = Image.new("RGBA", (size, size))
    data = []
    lo, hi = inset + radius, size - inset - radius
    for j in range(size):
        for i in range(size):
            inside = 0
            for s in range(16):
                x, y = i + (s % 4 + 0.5) / 4, j + (s // 4 + 0.5) / 4
                dx, dy = max(lo - x, 0.0, x - hi), max(lo - y, 0.0, y - hi)
                inside += dx * dx + dy * dy <= radius * radius
            r, g, b = (clamp8(v) for v in art.get(i, j))
            data.append((r, g, b, clamp8(inside * 255 / 16.0)))
    img.putdata(data)
    return img


def maskable_icon(size=512):
    """size x size RGB, for a phone's home screen, which cuts its own shape out of it (a circle, a
    rounded square...): wood to every edge, and the icon in the middle, small enough that its
    discs and nearly all of its felt stay inside the circle of 80 % of the width that every shape
    keeps."""
    inner = int(round(size * 0.7))
    art = Canvas(size, size)
    wood(art, 0, 0, size - 1, size - 1, seed=30, pitch=4.0, tone=0.8, unit=inner / 32.0)
    img = Image.new("RGB", (size, size))
    img.putdata([tuple(clamp8(v) for v in art.get(i, j)) for j in range(size) for i in range(size)])
    middle = icon(inner)
    offset = (size - inner) // 2
    img.paste(middle, (offset, offset), middle)
    return img


# The desktop's icon theme sizes, and the two a phone's home screen asks the browser version for.
ICON_SIZES = (32, 48, 64, 128, 192, 256, 512)


def write(out_dir, name, img):
    img.save(os.path.join(out_dir, name), **({"bits": 8, "optimize": False}
                                             if name.endswith(".png") and img.mode == "P" else {}))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "res")
    keyed = dict(exact=[KEY_GREEN], avoid=[MAGENTA])
    plain = dict(avoid=[KEY_GREEN, MAGENTA])
    write(out_dir, "BITMAP_130_disc_sheet.bmp", to_palette(disc_sheet().image(), **keyed))
    write(out_dir, "BITMAP_131_hint_dot.bmp", hint_dot().image())
    write(out_dir, "BITMAP_132_background.bmp",
          to_palette(background().image(), exact=[TROUGH], avoid=[KEY_GREEN, MAGENTA]))
    for number, name, w, word, seed in WORD_BUTTONS + ((136, "exit", BUTTONS[2][2], "X", 60),):
        write(out_dir, "BITMAP_%d_%s_button.bmp" % (number, name),
              to_palette(button(w, label(word), seed).image(), **plain))
    language_buttons(out_dir, plain)
    write(out_dir, "BITMAP_137_score_ramp.bmp", score_ramp().image())
    write(out_dir, "BITMAP_138_last_black.bmp", last_move_marker(discs.LAST_BLACK_FACE).image())
    write(out_dir, "BITMAP_139_last_white.bmp", last_move_marker(discs.LAST_WHITE_FACE).image())
    write(out_dir, "BITMAP_141_level_menu.bmp", to_palette(level_menu().image(), **plain))
    write(out_dir, "BITMAP_142_hint_ring.bmp", to_palette(hint_ring().image(), **keyed))
    # Light on black's dark disc, dark on white's light one.
    write(out_dir, "BITMAP_143_last_black_ring.bmp",
          to_palette(last_move_ring(CONTRAST_LIGHT).image(), **keyed))
    write(out_dir, "BITMAP_144_last_white_ring.bmp",
          to_palette(last_move_ring(CONTRAST_DARK).image(), **keyed))
    write(out_dir, "PNG_133_font.png",
          to_palette(font_strip.font_strip(), exact=[MAGENTA], avoid=[KEY_GREEN]))
    extra, extra_text = font_strip.extra_strip()
    write(out_dir, "PNG_143_font_more.png", to_palette(extra, exact=[MAGENTA], avoid=[KEY_GREEN]))
    with open(os.path.join(out_dir, "TEXT_143_font_more.txt"), "w", encoding="utf-8") as text:
        text.write(extra_text)
    write(out_dir, "ICON_128_korvalo.png", icon())
    icon_dir = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "..", "data", "icons")
    os.makedirs(icon_dir, exist_ok=True)
    for size in ICON_SIZES:
        write(icon_dir, "korvalo-%d.png" % size, icon(size))
    write(icon_dir, "korvalo-maskable-512.png", maskable_icon())


if __name__ == "__main__":
    main()
