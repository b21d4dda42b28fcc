#!/usr/bin/python3
"""Enlarged previews of the generated images for looking them over: two composed game screens
(a game in progress; the level menu open), the disc sheet and hint/markers on the cloth, the
buttons and the font strip.

Run: /usr/bin/python3 tools/assets/preview_assets.py [res folder] [output folder]"""

import os
import sys

from PIL import Image

KEY_GREEN, MAGENTA = (0, 192, 45), (255, 0, 255)
FONT_SPACING = 1  # pixels the game's font puts between neighbouring characters


def load(res, name):
    return Image.open(os.path.join(res, name)).convert("RGB")


def blit(dst, src, x, y, box=None, key=None):
    part = src.crop(box) if box else src
    for j in range(part.size[1]):
        for i in range(part.size[0]):
            c = part.getpixel((i, j))
            if c != key:
                dst.putpixel((x + i, y + j), c)


def text(dst, strip, line, cx, top):
    """Draws a line with the strip's cells, centred on cx, glyph rows from `top` down."""
    marks = [strip.getpixel((x, 0)) == (255, 255, 255) for x in range(strip.size[0])]
    cells, x = [], 0
    while x < len(marks):
        if marks[x]:
            start = x
            while x < len(marks) and marks[x]:
                x += 1
            cells.append((start, x - start))
        else:
            x += 1
    chosen = [cells[ord(ch) - 32] for ch in line]
    width = sum(w for _, w in chosen) + FONT_SPACING * (len(chosen) - 1)
    x = cx - width // 2
    for left, w in chosen:
        blit(dst, strip, x, top, (left, 1, left + w, strip.size[1]), MAGENTA)
        x += w + FONT_SPACING


def screen(res, board, buttons_pressed, share, status, menu):
    img = load(res, "BITMAP_132_background.bmp")
    sheet = load(res, "BITMAP_130_disc_sheet.bmp")
    singles = {"h": load(res, "BITMAP_131_hint_dot.bmp"), "B": load(res, "BITMAP_138_last_black.bmp"),
               "W": load(res, "BITMAP_139_last_white.bmp")}
    for r, row in enumerate(board):
        for c, cell in enumerate(row.split()):
            x, y = 10 + 28 * c, 10 + 28 * r
            if cell in singles:
                blit(img, singles[cell], x, y, key=KEY_GREEN)
            elif cell != ".":
                style, frame = int(cell[0]), int(cell[1])
                blit(img, sheet, x, y, (25 * style, 25 * frame, 25 * style + 25, 25 * frame + 25),
                     KEY_GREEN)
    for (name, x), pressed in zip((("BITMAP_135_new_button.bmp", 10), ("BITMAP_134_pass_button.bmp", 91),
                                   ("BITMAP_136_exit_button.bmp", 200)), buttons_pressed):
        button = load(res, name)
        top = 35 if pressed else 0
        blit(img, button, x, 275, (0, top, button.size[0], top + 35))
    ramp = load(res, "BITMAP_137_score_ramp.bmp")
    if int(share * 200):
        blit(img, ramp, 20, 263, (0, 0, int(share * 200), 10))
    text(img, load(res, "PNG_133_font.png"), status, 120, 236)
    if menu:
        blit(img, load(res, "BITMAP_141_level_menu.bmp"), 10, 75)
    return img


def enlarge(img, k):
    return img.resize((img.size[0] * k, img.size[1] * k), Image.Resampling.NEAREST)


def on_cloth(img, cloth=(30, 116, 60)):
    out = Image.new("RGB", img.size, cloth)
    blit(out, img, 0, 0, key=KEY_GREEN)
    return out


# Each square: "." empty, "h" hint, "B"/"W" last move, or sheet column and row ("08" = style 0,
# frame 8: white at rest).
GAME = ["  .  .  .  .  .  .  .  . ",
        "  .  .  h  .  .  .  .  . ",
        "  .  h  00  08  W  .  .  . ",
        "  .  .  10  08  08  h  .  . ",
        "  .  .  20  24  33  .  .  . ",
        "  .  .  h  02  18  .  .  . ",
        "  .  .  .  .  h  .  .  . ",
        "  .  .  .  .  .  .  .  . "]
OPENING = ["  .  .  .  .  .  .  .  . ",
           "  .  .  .  .  .  .  .  . ",
           "  .  .  .  h  .  .  .  . ",
           "  .  .  h  08  00  .  .  . ",
           "  .  .  .  00  B  h  .  . ",
           "  .  .  .  .  h  .  .  . ",
           "  .  .  .  .  .  .  .  . ",
           "  .  .  .  .  .  .  .  . "]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    res = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "res")
    out = sys.argv[2] if len(sys.argv) > 2 else "/tmp/korvalo-preview"
    os.makedirs(out, exist_ok=True)
    game = screen(res, GAME, (False, True, False), 0.6, "It's your turn.", False)
    menu = screen(res, OPENING, (True, False, False), 0.5, "Sorry. You lost.", True)
    both = Image.new("RGB", (490, 320), (40, 40, 40))
    both.paste(game, (0, 0))
    both.paste(menu, (250, 0))
    enlarge(both, 3).save(os.path.join(out, "screens.png"))
    sheet = on_cloth(load(res, "BITMAP_130_disc_sheet.bmp"))
    singles = Image.new("RGB", (25, 75))
    for i, name in enumerate(("BITMAP_131_hint_dot.bmp", "BITMAP_138_last_black.bmp",
                              "BITMAP_139_last_white.bmp")):
        singles.paste(on_cloth(load(res, name)), (0, 25 * i))
    sprites = Image.new("RGB", (130, 225), (40, 40, 40))
    sprites.paste(sheet, (0, 0))
    sprites.paste(singles, (105, 0))
    icon = Image.open(os.path.join(res, "ICON_128_korvalo.png"))
    sprites.paste(icon, (98, 190), icon)
    enlarge(sprites, 6).save(os.path.join(out, "sprites.png"))
    strip = load(res, "PNG_133_font.png")
    rows = Image.new("RGB", (475, 4 * 21), (40, 40, 40))
    for i in range(4):
        rows.paste(strip.crop((475 * i, 0, 475 * i + 475, 19)), (0, 21 * i))
    enlarge(rows, 3).save(os.path.join(out, "font.png"))
    lines = Image.new("RGB", (240, 5 * 22), (40, 40, 40))
    strip_bg = load(res, "BITMAP_132_background.bmp").crop((0, 234, 240, 256))
    for i, line in enumerate(("Thinking...", "It's your turn.", "Sorry. You lost.",
                              "Game over. Tie.", "You have to pass")):
        lines.paste(strip_bg, (0, 22 * i))
        text(lines, strip, line, 120, 22 * i + 2)
    enlarge(lines, 3).save(os.path.join(out, "status.png"))


if __name__ == "__main__":
    main()
