#!/usr/bin/env python3
"""Writes the game's app icon (into web/icons/, or the folder given): the reels' shell on a beach at noon, drawn as SVG, and the PNG sizes
the web page and its manifest name, rasterised with rsvg-convert (Debian's librsvg2-bin):

    icon.svg, icon-192.png, icon-512.png   rounded corners on a clear ground, for browsers and launchers
    icon-maskable.svg, icon-maskable-512.png   the beach to every edge and the picture inside the central circle
                                               a launcher's mask always keeps (80% of the side)
    apple-touch-icon.png (180)   square and opaque: the phone rounds it itself

The shell is the reel symbol of make_symbols.py, so the icon and the game show the same picture.
Run from anywhere: python3 tools/art/make_icons.py [FOLDER]
"""
import math
import os
import shutil
import subprocess
import sys

import make_symbols
from svg import OUTLINE, circle, document, linear, path, polygon, rect, write

ICONS = os.path.join(os.path.dirname(__file__), "..", "..", "web", "icons")
SIZE = 512
# A launcher's mask keeps at least a circle of 40% of the side around the centre: the picture, sun rays included,
# is scaled into it.
MASKABLE_SAFE_SCALE = 0.72


def backdrop_defs():
    return (linear("sky", [("0", "#9be3f0"), ("1", "#37b3c8")])
            + linear("sea", [("0", "#0a8fb0"), ("1", "#063f5c")])
            + linear("sand", [("0", "#f7e2b4"), ("1", "#d9ab62")]))


def backdrop():
    return [
        rect(0, 0, SIZE, SIZE, fill="url(#sky)"),
        rect(0, 250, SIZE, 120, fill="url(#sea)"),
        path("M0 262 Q64 248 128 262 T256 262 T384 262 T512 262", fill="none", stroke="#ffffff", stroke_width=6,
             stroke_linecap="round", opacity=0.55),
        path(f"M0 350 Q140 312 280 340 T{SIZE} 326 L{SIZE} {SIZE} L0 {SIZE} Z", fill="url(#sand)"),
        path("M0 352 Q140 314 280 342 T512 328", fill="none", stroke="#ffffff", stroke_width=10,
             stroke_linecap="round", opacity=0.8),
    ]


def sun(cx=392, cy=118, r=50):
    rays = []
    for i in range(12):
        angle = math.radians(i * 30)
        spread = math.radians(10)
        tip = (cx + (r + 34) * math.cos(angle), cy + (r + 34) * math.sin(angle))
        left = (cx + (r + 6) * math.cos(angle - spread), cy + (r + 6) * math.sin(angle - spread))
        right = (cx + (r + 6) * math.cos(angle + spread), cy + (r + 6) * math.sin(angle + spread))
        rays.append(polygon([left, tip, right], fill="#ffb703", stroke=OUTLINE, stroke_width=5,
                            stroke_linejoin="round"))
    return [*rays, circle(cx, cy, r, fill="#ffd60a", stroke=OUTLINE, stroke_width=7)]


def shell(x=96, y=150, side=320):
    """The reel's shell symbol, its 256-pixel picture placed as a square of `side` pixels at (x, y)."""
    symbol = make_symbols.shell()
    inner = symbol[symbol.index(">") + 1:symbol.rindex("</svg>")]
    return [f'<svg x="{x}" y="{y}" width="{side}" height="{side}" viewBox="0 0 256 256">{inner}</svg>']


def picture():
    return [*sun(), *shell()]


def icon():
    """Rounded corners on a clear ground."""
    clip = f'<clipPath id="corners"><rect width="{SIZE}" height="{SIZE}" rx="112" ry="112"/></clipPath>'
    body = [f'<g clip-path="url(#corners)">', *backdrop(), *picture(), "</g>"]
    return document(backdrop_defs() + clip, body, SIZE, SIZE)


def square_icon(scale=1.0):
    """The beach to every edge, the picture scaled about the centre."""
    offset = SIZE * (1 - scale) / 2
    body = [*backdrop(), f'<g transform="translate({offset:g} {offset:g}) scale({scale:g})">', *picture(), "</g>"]
    return document(backdrop_defs(), body, SIZE, SIZE)


def rasterise(svg_file, png_file, side):
    subprocess.run(["rsvg-convert", "--width", str(side), "--height", str(side), "--output", png_file, svg_file],
                   check=True)


def main(folder):
    if shutil.which("rsvg-convert") is None:
        sys.exit("make_icons.py: rsvg-convert is missing (Debian package librsvg2-bin; scripts/setup.sh installs it)")
    os.makedirs(folder, exist_ok=True)
    drawn = {"icon.svg": icon(), "icon-maskable.svg": square_icon(MASKABLE_SAFE_SCALE), "icon-square.svg": square_icon()}
    for name, text in drawn.items():
        write(os.path.join(folder, name), text)
    sizes = [("icon.svg", "icon-192.png", 192), ("icon.svg", "icon-512.png", 512),
             ("icon-maskable.svg", "icon-maskable-512.png", 512), ("icon-square.svg", "apple-touch-icon.png", 180)]
    for svg_name, png_name, side in sizes:
        rasterise(os.path.join(folder, svg_name), os.path.join(folder, png_name), side)
    # The opaque square is only the apple-touch icon's source.
    os.remove(os.path.join(folder, "icon-square.svg"))


if __name__ == "__main__":
    if len(sys.argv) > 2:
        sys.exit("usage: make_icons.py [FOLDER]")
    main(sys.argv[1] if len(sys.argv) == 2 else ICONS)
