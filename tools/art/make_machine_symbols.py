#!/usr/bin/env python3
"""Writes the reel symbols that the demo machines add to the Sandcove set (assets/art/*.svg), 256 x 256 each.

The classic machine's fruit, bell, bars and seven with their white reel tile, and the gem that crowns the
high-volatility machine. Drawn like the Sandcove symbols (make_symbols.py) from paths, basic shapes and gradients
only. Run from anywhere: python3 tools/art/make_machine_symbols.py
"""
import os

from make_symbols import shadow, star_points
from svg import OUTLINE, circle, document, ellipse, linear, path, polygon, radial, rect, write

ART = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art")


def shine(cx, cy, rx, ry):
    return ellipse(cx, cy, rx, ry, fill="#ffffff", opacity=0.55)


def cherry():
    defs = radial("cherryFill", [("0", "#ff8fa3"), ("0.55", "#d00000"), ("1", "#6a040f")], cx=0.35, cy=0.3, r=0.75)
    body = [
        shadow(rx=84),
        path("M86 150 C96 104 128 64 172 40", fill="none", stroke=OUTLINE, stroke_width=12, stroke_linecap="round"),
        path("M86 150 C96 104 128 64 172 40", fill="none", stroke="#55a630", stroke_width=6, stroke_linecap="round"),
        path("M172 150 C170 108 168 70 172 40", fill="none", stroke=OUTLINE, stroke_width=12, stroke_linecap="round"),
        path("M172 150 C170 108 168 70 172 40", fill="none", stroke="#55a630", stroke_width=6, stroke_linecap="round"),
        path("M172 42 C200 22 232 32 238 56 C208 66 184 60 172 42 Z", fill="#80b918", stroke=OUTLINE,
             stroke_width=5, stroke_linejoin="round"),
        circle(84, 172, 48, fill="url(#cherryFill)", stroke=OUTLINE, stroke_width=7),
        circle(172, 176, 48, fill="url(#cherryFill)", stroke=OUTLINE, stroke_width=7),
        shine(66, 154, 14, 9),
        shine(154, 158, 14, 9),
    ]
    return document(defs, body)


def lemon():
    defs = radial("lemonFill", [("0", "#fff9c4"), ("0.6", "#ffe600"), ("1", "#e0a800")], cx=0.4, cy=0.35, r=0.75)
    outline = "M28 134 C40 90 86 60 128 60 C170 60 216 90 228 134 C216 178 170 208 128 208 C86 208 40 178 28 134 Z"
    body = [
        shadow(rx=92),
        path(outline, fill="url(#lemonFill)", stroke=OUTLINE, stroke_width=7, stroke_linejoin="round"),
        path("M28 134 L12 130 M228 134 L244 130", fill="none", stroke=OUTLINE, stroke_width=10,
             stroke_linecap="round"),
        path("M128 62 C136 44 156 36 176 40 C168 58 148 64 128 62 Z", fill="#80b918", stroke=OUTLINE,
             stroke_width=5, stroke_linejoin="round"),
        *[circle(x, y, 3, fill="#e0a800", opacity=0.6) for x, y in ((90, 150), (150, 170), (180, 120), (110, 110))],
        shine(92, 104, 26, 12),
    ]
    return document(defs, body)


def plum():
    defs = radial("plumFill", [("0", "#d0a2f7"), ("0.55", "#7b2cbf"), ("1", "#240046")], cx=0.35, cy=0.3, r=0.8)
    body = [
        shadow(rx=80),
        path("M128 66 C126 52 130 40 138 30", fill="none", stroke=OUTLINE, stroke_width=10, stroke_linecap="round"),
        path("M136 40 C158 20 192 26 200 48 C174 60 150 56 136 40 Z", fill="#80b918", stroke=OUTLINE,
             stroke_width=5, stroke_linejoin="round"),
        path("M128 66 C196 56 224 120 208 166 C192 214 150 228 128 228 C106 228 64 214 48 166 "
             "C32 120 60 56 128 66 Z", fill="url(#plumFill)", stroke=OUTLINE, stroke_width=7, stroke_linejoin="round"),
        path("M128 72 C118 120 120 180 128 222", fill="none", stroke="#3c096c", stroke_width=5,
             stroke_linecap="round", opacity=0.7),
        shine(86, 110, 14, 26),
    ]
    return document(defs, body)


def bell():
    defs = linear("bellFill", [("0", "#fff3b0"), ("0.45", "#ffc300"), ("1", "#c77700")], x1=0, y1=0, x2=1, y2=0.4)
    outline = "M128 36 C176 36 188 82 190 124 C192 162 204 182 226 196 L30 196 C52 182 64 162 66 124 C68 82 80 36 128 36 Z"
    body = [
        shadow(rx=96),
        circle(128, 32, 12, fill="#ffc300", stroke=OUTLINE, stroke_width=6),
        circle(128, 206, 22, fill="#c77700", stroke=OUTLINE, stroke_width=6),
        path(outline, fill="url(#bellFill)", stroke=OUTLINE, stroke_width=7, stroke_linejoin="round"),
        rect(40, 186, 176, 20, rx=10, fill="#ffb703", stroke=OUTLINE, stroke_width=6),
        path("M92 70 C84 96 82 130 84 160", fill="none", stroke="#ffffff", stroke_width=10, stroke_linecap="round",
             opacity=0.55),
    ]
    return document(defs, body)


def bar(count):
    """One, two or three BAR plates stacked; the plates carry a dark band where the word would stand."""
    defs = (linear("barFill", [("0", "#4d4d4d"), ("0.5", "#1b1b1b"), ("1", "#000000")], x1=0, y1=0, x2=0, y2=1)
            + linear("bandFill", [("0", "#ffffff"), ("1", "#d9d9d9")], x1=0, y1=0, x2=0, y2=1))
    height = 56 if count > 1 else 84
    gap = 12
    top = 128 - (count * height + (count - 1) * gap) / 2
    body = [shadow(rx=100)]
    for i in range(count):
        y = top + i * (height + gap)
        body += [
            rect(24, y, 208, height, rx=12, fill="url(#barFill)", stroke=OUTLINE, stroke_width=6),
            rect(40, y + height * 0.22, 176, height * 0.56, rx=6, fill="url(#bandFill)", stroke=OUTLINE,
                 stroke_width=4),
            rect(56, y + height * 0.36, 144, height * 0.28, rx=4, fill="#d00000"),
        ]
    return document(defs, body)


SEVEN = "M44 40 L212 40 L212 78 C168 120 140 168 132 226 L80 226 C88 170 116 118 156 84 L44 84 Z"


def seven():
    defs = linear("sevenFill", [("0", "#ff595e"), ("0.5", "#d00000"), ("1", "#6a040f")], x1=0, y1=0, x2=0.4, y2=1)
    body = [
        shadow(rx=72),
        path(SEVEN, fill="#ffd60a", stroke=OUTLINE, stroke_width=22, stroke_linejoin="round"),
        path(SEVEN, fill="url(#sevenFill)", stroke=OUTLINE, stroke_width=7, stroke_linejoin="round"),
        path("M56 52 L196 52", fill="none", stroke="#ffffff", stroke_width=6, stroke_linecap="round", opacity=0.6),
        polygon(star_points(212, 190, 22, 9), fill="#fff3b0", stroke=OUTLINE, stroke_width=3),
    ]
    return document(defs, body)


def gem():
    defs = (linear("gemFill", [("0", "#caf0f8"), ("0.5", "#48cae4"), ("1", "#0077b6")], x1=0, y1=0, x2=0.6, y2=1)
            + radial("gemGlow", [("0", "#ffffff", 0.85), ("1", "#90e0ef", 0)], cx=0.5, cy=0.5, r=0.5))
    crown = [(64, 64), (192, 64), (236, 112), (20, 112)]
    facets = [
        ([(64, 64), (104, 112), (20, 112)], "#ade8f4"),
        ([(64, 64), (128, 64), (104, 112)], "#e0fbfc"),
        ([(128, 64), (152, 112), (104, 112)], "#90e0ef"),
        ([(128, 64), (192, 64), (152, 112)], "#e0fbfc"),
        ([(192, 64), (236, 112), (152, 112)], "#48cae4"),
        ([(20, 112), (104, 112), (128, 226)], "#48cae4"),
        ([(104, 112), (152, 112), (128, 226)], "#90e0ef"),
        ([(152, 112), (236, 112), (128, 226)], "#0096c7"),
    ]
    body = [
        circle(128, 136, 122, fill="url(#gemGlow)"),
        shadow(rx=70),
        polygon([*crown[:2], (236, 112), (128, 226), (20, 112)], fill="url(#gemFill)"),
        *[polygon(points, fill=color, stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")
          for points, color in facets],
        polygon([(64, 64), (192, 64), (236, 112), (128, 226), (20, 112)], fill="none", stroke=OUTLINE,
                stroke_width=7, stroke_linejoin="round"),
        path("M196 28 L202 42 L216 48 L202 54 L196 68 L190 54 L176 48 L190 42 Z", fill="#ffffff",
             stroke="#bde0fe", stroke_width=2),
    ]
    return document(defs, body)


def classic_tile():
    defs = linear("tileFill", [("0", "#ffffff"), ("1", "#e9ecef")], x1=0, y1=0, x2=0, y2=1)
    return document(defs, [rect(6, 6, 244, 244, rx=20, fill="url(#tileFill)", stroke="#adb5bd", stroke_width=4)])


SYMBOLS = {
    "cherry": cherry,
    "lemon": lemon,
    "plum": plum,
    "bell": bell,
    "bar_single": lambda: bar(1),
    "bar_double": lambda: bar(2),
    "bar_triple": lambda: bar(3),
    "seven": seven,
    "gem": gem,
    "classic_tile": classic_tile,
}


def main():
    for name, draw in SYMBOLS.items():
        write(os.path.join(ART, name + ".svg"), draw())


if __name__ == "__main__":
    main()
