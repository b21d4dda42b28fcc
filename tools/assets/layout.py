"""The game's screen layout and colour keys, read from its own header (src/gfx/assets.h), so the
pictures are painted from the same numbers the game draws and hit-tests with."""

import os
import re

HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "gfx",
                      "assets.h")


def read(path=HEADER):
    """Every `kName = value` of the header's enums, as a dict of ints."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    return {name: int(value, 0)
            for name, value in re.findall(r"\b(k[A-Z]\w*)\s*=\s*(0x[0-9A-Fa-f]+|\d+)", text)}


def rgb(colour):
    """A 0x00BBGGRR colour as an (r, g, b) tuple."""
    return (colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF)
