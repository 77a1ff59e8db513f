#!/usr/bin/env python3
"""Writes the art of the coin popups (assets/ui/*.svg) in the style of the slot scene's: the panel of the offer made
when the coins run out, the level-up burst, the gold button of the free coins, the coin badge of the HUD's bonus
countdown and the round close button. Labels are not drawn here: the scene writes them as UI text.
Run from anywhere: python3 tools/art/make_coin_popups.py
"""
import math
import os

from svg import OUTLINE, circle, document, linear, path, polygon, radial, rect, write
from make_scene import DISABLED, button

UI = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "ui")


def coin(cx, cy, r):
    """A gold coin with a rim and a shine, as the prizes of the wheel draw theirs."""
    return [circle(cx, cy + r * 0.12, r, fill="#000000", opacity=0.25),
            circle(cx, cy, r, fill="url(#coinFace)", stroke=OUTLINE, stroke_width=max(3, r / 8)),
            circle(cx, cy, r * 0.7, fill="none", stroke="#b5651d", stroke_width=max(2, r / 10)),
            path(f"M{cx - r * 0.45:.1f} {cy - r * 0.25:.1f} Q{cx - r * 0.2:.1f} {cy - r * 0.6:.1f} "
                 f"{cx + r * 0.25:.1f} {cy - r * 0.55:.1f}", fill="none", stroke="#ffffff", stroke_width=max(2, r / 9),
                 stroke_linecap="round", opacity=0.7)]


COIN_DEFS = radial("coinFace", [("0", "#fff3b0"), ("0.6", "#ffd166"), ("1", "#e09f3e")], cx=0.4, cy=0.35, r=0.7)


def offer_panel():
    """The out-of-coins panel: a deep-sea board with a gold rim, a sand band for the title and coins at its top."""
    width, height = 900, 720
    defs = (linear("offerFill", [("0", "#023047"), ("1", "#011627")])
            + linear("offerBand", [("0", "#ffd166"), ("1", "#f4a261")]) + COIN_DEFS)
    body = [
        rect(14, 26, width - 28, height - 34, rx=48, fill="#000000", opacity=0.35),
        rect(10, 16, width - 20, height - 30, rx=48, fill="url(#offerFill)", stroke="#ffd166", stroke_width=8),
        rect(34, 40, width - 68, height - 78, rx=34, fill="none", stroke="#ffffff", stroke_width=3, opacity=0.25),
        rect(150, 52, width - 300, 96, rx=48, fill="url(#offerBand)", stroke=OUTLINE, stroke_width=6),
        *coin(118, 100, 46),
        *coin(width - 118, 100, 46),
    ]
    return document(defs, body, width, height)


def level_up():
    """The level-up popup: a star burst behind a gold banner, with coins at its foot."""
    width, height = 760, 420
    defs = (linear("levelFill", [("0", "#ffd60a"), ("1", "#f77f00")])
            + radial("levelBurst", [("0", "#fff3b0", 0.95), ("1", "#ffd166", 0)]) + COIN_DEFS)
    cx, cy = width / 2, height / 2
    rays = []
    for i in range(20):
        a = math.radians(i * 18)
        b = math.radians(i * 18 + 7)
        rays.append(polygon([(cx, cy), (cx + 400 * math.cos(a), cy + 220 * math.sin(a)),
                             (cx + 400 * math.cos(b), cy + 220 * math.sin(b))], fill="#fff3b0", opacity=0.35))
    body = [
        circle(cx, cy, 205, fill="url(#levelBurst)"),
        *rays,
        rect(70, 70, width - 140, height - 150, rx=56, fill="url(#levelFill)", stroke=OUTLINE, stroke_width=8),
        rect(92, 90, width - 184, height - 190, rx=40, fill="none", stroke="#ffffff", stroke_width=4, opacity=0.6),
        *coin(150, height - 78, 40), *coin(cx, height - 58, 46), *coin(width - 150, height - 78, 40),
    ]
    return document(defs, body, width, height)


def coin_badge():
    """The HUD's bonus countdown: a slim dark pill with a coin at its left end."""
    width, height = 340, 56
    defs = linear("badgeFill", [("0", "#023047", 0.9), ("1", "#011627", 0.95)]) + COIN_DEFS
    body = [rect(3, 3, width - 6, height - 6, rx=25, fill="url(#badgeFill)", stroke="#ffd166", stroke_width=4),
            *coin(30, height / 2, 20)]
    return document(defs, body, width, height)


def close_button():
    defs = linear("closeFill", [("0", "#ff758f"), ("1", "#c9184a")])
    body = [circle(48, 52, 40, fill="#000000", opacity=0.3),
            circle(48, 46, 40, fill="url(#closeFill)", stroke=OUTLINE, stroke_width=6),
            path("M32 30 L64 62 M64 30 L32 62", stroke="#ffffff", stroke_width=9, stroke_linecap="round")]
    return document(defs, body, 96, 96)


def main():
    pictures = {
        "offer_panel": offer_panel(),
        "level_up": level_up(),
        "coin_badge": coin_badge(),
        "offer_close": close_button(),
        "coins_button": button(("#ffd166", "#e09f3e")),
        "coins_button_disabled": button(DISABLED),
    }
    for name, text in pictures.items():
        write(os.path.join(UI, name + ".svg"), text)


if __name__ == "__main__":
    main()
