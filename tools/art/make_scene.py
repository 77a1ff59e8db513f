#!/usr/bin/env python3
"""Writes the slot scene's art (assets/ui/*.svg): the beach backdrop, the cabinet frame around the reels, the
buttons (the round INFO and HISTORY ones of the top band included), the HUD panels with the coin shown beside play
money, the experience meter, the big-win banner, the panel of the paytable and history screens, and the autoplay and
turbo controls.

The backdrop and the frame cover the whole 1920 x 1080 view, drawn at 100 pixels per world unit with the view's
centre at the world origin. The frame's window fits the machine as assets/machines/sandcove.json sizes it: five
reels of 256-pixel symbols at 128 pixels per unit (two units square), centred on the origin, showing three rows; its
top and bottom bands hide the rows above and below them. The machine keeps a scale of 1: its size comes from its
pixels per unit, as the reels lay their rows out in the machine's own units. Labels are not drawn here: the scene writes them as UI text.
Run from anywhere: python3 tools/art/make_scene.py
"""
import math
import os

from make_wheel import COIN_DEFS, coin
from svg import OUTLINE, circle, document, ellipse, linear, path, polygon, radial, rect, write

UI = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "ui")

VIEW_W, VIEW_H = 1920, 1080
# The reels' window in view pixels (y down), with a little room at the sides.
MACHINE_SCALE = 256 / 128
MACHINE_Y = 0
PIXELS_PER_UNIT = 100
WINDOW_W = (5 * 1 + 4 * 0.06) * MACHINE_SCALE * PIXELS_PER_UNIT
WINDOW_H = (3 * 1 + 2 * 0.04) * MACHINE_SCALE * PIXELS_PER_UNIT
# Less than the gap between rows, so no sliver of the hidden rows shows.
WINDOW_MARGIN_Y = 4
WINDOW_MARGIN_X = 22
HOLE_LEFT = VIEW_W / 2 - WINDOW_W / 2 - WINDOW_MARGIN_X
HOLE_RIGHT = VIEW_W / 2 + WINDOW_W / 2 + WINDOW_MARGIN_X
HOLE_TOP = VIEW_H / 2 - MACHINE_Y * PIXELS_PER_UNIT - WINDOW_H / 2 - WINDOW_MARGIN_Y
HOLE_BOTTOM = VIEW_H / 2 - MACHINE_Y * PIXELS_PER_UNIT + WINDOW_H / 2 + WINDOW_MARGIN_Y


def palm(x, base, lean):
    trunk = (f"M{x - 16} {base} C{x - 10 + lean * 0.3} {base - 160} {x + lean * 0.7} {base - 260} {x + lean} "
             f"{base - 330} L{x + lean + 22} {base - 326} C{x + lean * 0.7 + 20} {base - 250} {x + 12 + lean * 0.3} "
             f"{base - 160} {x + 18} {base} Z")
    top = (x + lean + 10, base - 330)
    leaves = []
    for angle, length in ((-160, 170), (-125, 190), (-90, 150), (-55, 190), (-20, 170), (15, 130), (165, 130)):
        a = math.radians(angle)
        tip = (top[0] + length * math.cos(a), top[1] + length * math.sin(a) + 40)
        mid = (top[0] + length * 0.5 * math.cos(a), top[1] + length * 0.5 * math.sin(a) - 24)
        side = (-math.sin(a) * 22, math.cos(a) * 22)
        leaves.append(path(f"M{top[0]:.1f} {top[1]:.1f} Q{mid[0] + side[0]:.1f} {mid[1] + side[1]:.1f} "
                           f"{tip[0]:.1f} {tip[1]:.1f} Q{mid[0] - side[0]:.1f} {mid[1] - side[1]:.1f} "
                           f"{top[0]:.1f} {top[1]:.1f} Z", fill="#2d6a4f", stroke=OUTLINE, stroke_width=5,
                           stroke_linejoin="round"))
    return [path(trunk, fill="#9c6644", stroke=OUTLINE, stroke_width=6, stroke_linejoin="round"), *leaves,
            circle(top[0] - 8, top[1] + 10, 12, fill="#6f4518", stroke=OUTLINE, stroke_width=4),
            circle(top[0] + 12, top[1] + 14, 12, fill="#6f4518", stroke=OUTLINE, stroke_width=4)]


def cloud(x, y, size):
    return [ellipse(x, y, size * 1.6, size * 0.7, fill="#ffffff", opacity=0.9),
            circle(x - size * 0.6, y - size * 0.3, size * 0.6, fill="#ffffff", opacity=0.9),
            circle(x + size * 0.3, y - size * 0.5, size * 0.8, fill="#ffffff", opacity=0.9)]


def background():
    defs = (linear("sky", [("0", "#1e6fd9"), ("0.6", "#4cc9f0"), ("1", "#bde0fe")])
            + linear("sea", [("0", "#0077b6"), ("1", "#48cae4")])
            + linear("sand", [("0", "#f7dba7"), ("1", "#e0b36a")])
            + radial("sunGlow", [("0", "#fff3b0", 1), ("0.4", "#ffd166", 0.8), ("1", "#ffd166", 0)]))
    horizon, shore = 560, 760
    waves = [path(f"M0 {y} " + " ".join(f"Q{x + 40} {y - 10} {x + 80} {y} T{x + 160} {y}"
                                        for x in range(0, VIEW_W, 160)),
                  fill="none", stroke="#ffffff", stroke_width=4, opacity=0.35) for y in (600, 650, 705)]
    body = [
        rect(0, 0, VIEW_W, horizon, fill="url(#sky)"),
        circle(220, 150, 180, fill="url(#sunGlow)"),
        circle(220, 150, 70, fill="#ffd60a"),
        *cloud(520, 120, 60), *cloud(1500, 90, 70), *cloud(1780, 220, 45),
        rect(0, horizon, VIEW_W, shore - horizon + 40, fill="url(#sea)"),
        *waves,
        path(f"M0 {shore} C300 {shore - 30} 600 {shore + 20} 960 {shore - 10} C1300 {shore - 40} 1600 {shore + 20} "
             f"1920 {shore - 20} L1920 1080 L0 1080 Z", fill="url(#sand)"),
        path(f"M0 {shore} C300 {shore - 30} 600 {shore + 20} 960 {shore - 10} C1300 {shore - 40} 1600 {shore + 20} "
             f"1920 {shore - 20}", fill="none", stroke="#ffffff", stroke_width=10, opacity=0.7),
        *palm(150, 1000, 60), *palm(1790, 1010, -70),
        ellipse(330, 930, 40, 14, fill="#f4a261", stroke=OUTLINE, stroke_width=4),
        ellipse(1630, 960, 34, 12, fill="#e76f51", stroke=OUTLINE, stroke_width=4),
    ]
    return document(defs, body, VIEW_W, VIEW_H)


# The machine's name stands this far above the top of the reels' window (the scene's SIGN_LIFT, 0.42 world units),
# on a plaque that the awning's scalloped edge runs behind rather than through the letters.
SIGN_LIFT = 42
SIGN_PLAQUE_W, SIGN_PLAQUE_H = 440, 66


def sign_plaque(centre_x, hole_top):
    """The board the machine's name is written on, centred where the scene puts the sign."""
    left, top = centre_x - SIGN_PLAQUE_W / 2, hole_top + WINDOW_MARGIN_Y - SIGN_LIFT - SIGN_PLAQUE_H / 2
    return [
        rect(left, top, SIGN_PLAQUE_W, SIGN_PLAQUE_H, rx=16, fill="url(#board)", stroke=OUTLINE, stroke_width=6),
        rect(left + 6, top + 6, SIGN_PLAQUE_W - 12, SIGN_PLAQUE_H - 12, rx=11, fill="none", stroke="#ffd166",
             stroke_width=3),
    ]


def cabinet_frame():
    defs = (linear("board", [("0", "#0b525b"), ("1", "#144552")])
            + linear("console", [("0", "#144552"), ("1", "#0b2d3a")])
            + linear("post", [("0", "#065a60"), ("0.5", "#0b7a75"), ("1", "#065a60")], x1=0, y1=0, x2=1, y2=0)
            + linear("trim", [("0", "#ffe8a3"), ("0.5", "#f4a261"), ("1", "#c97c36")]))
    post = 40
    scallops = " ".join(f"Q{x + 40} {HOLE_TOP - 50} {x + 80} {HOLE_TOP - 34}" for x in range(0, VIEW_W, 80))
    body = [
        # The sign board across the top, its lower edge hanging in scallops like an awning.
        path(f"M0 0 L{VIEW_W} 0 L{VIEW_W} {HOLE_TOP - 34} L0 {HOLE_TOP - 34} Z", fill="url(#board)"),
        path(f"M0 {HOLE_TOP - 34} {scallops} L{VIEW_W} {HOLE_TOP - 60} L0 {HOLE_TOP - 60} Z", fill="#0b525b"),
        path(f"M0 {HOLE_TOP - 34} {scallops}", fill="none", stroke="#ffd166", stroke_width=6),
        # The cabinet: posts beside the window, a lintel above it and the console below.
        rect(HOLE_LEFT - post, HOLE_TOP - 40, WINDOW_W + 2 * WINDOW_MARGIN_X + 2 * post, 40, fill="url(#post)"),
        rect(HOLE_LEFT - post, HOLE_TOP - 40, post, HOLE_BOTTOM - HOLE_TOP + 40, fill="url(#post)"),
        rect(HOLE_RIGHT, HOLE_TOP - 40, post, HOLE_BOTTOM - HOLE_TOP + 40, fill="url(#post)"),
        path(f"M0 {HOLE_BOTTOM} L{VIEW_W} {HOLE_BOTTOM} L{VIEW_W} {VIEW_H} L0 {VIEW_H} Z", fill="url(#console)"),
        path(f"M0 {HOLE_BOTTOM + 6} L{VIEW_W} {HOLE_BOTTOM + 6}", fill="none", stroke="#ffd166", stroke_width=6),
        rect(HOLE_LEFT - 6, HOLE_TOP - 6, HOLE_RIGHT - HOLE_LEFT + 12, HOLE_BOTTOM - HOLE_TOP + 12, rx=18,
             fill="none", stroke=OUTLINE, stroke_width=8),
        rect(HOLE_LEFT - 2, HOLE_TOP - 2, HOLE_RIGHT - HOLE_LEFT + 4, HOLE_BOTTOM - HOLE_TOP + 4, rx=16,
             fill="none", stroke="url(#trim)", stroke_width=6),
        *[circle(x, HOLE_TOP - 20, 7, fill="#ffd166", stroke=OUTLINE, stroke_width=3)
          for x in (HOLE_LEFT - 20, HOLE_RIGHT + 20)],
        *sign_plaque(VIEW_W / 2, HOLE_TOP),
    ]
    return document(defs, body, VIEW_W, VIEW_H)


# The portrait view: a 1080 x 2340 canvas (a 9 : 19.5 phone held upright), the machine again at its centre. The
# reels span the width but for a thin edge; the cabinet is a band across the view around the window, the beach
# showing above it (behind the readouts) and below it (behind the buttons).
PORTRAIT_W, PORTRAIT_H = 1080, 2340
PORTRAIT_MARGIN_X = 10
P_HOLE_LEFT = PORTRAIT_W / 2 - WINDOW_W / 2 - PORTRAIT_MARGIN_X
P_HOLE_RIGHT = PORTRAIT_W / 2 + WINDOW_W / 2 + PORTRAIT_MARGIN_X
P_HOLE_TOP = PORTRAIT_H / 2 - WINDOW_H / 2 - WINDOW_MARGIN_Y
P_HOLE_BOTTOM = PORTRAIT_H / 2 + WINDOW_H / 2 + WINDOW_MARGIN_Y
# The cabinet's band: more than a row beyond the window each way, so the rows where symbols enter and leave stay
# hidden, with room for the sign above the window and the win readouts below it.
P_CABINET_TOP = P_HOLE_TOP - 270
P_CABINET_BOTTOM = P_HOLE_BOTTOM + 350


def background_portrait():
    defs = (linear("sky", [("0", "#1e6fd9"), ("0.6", "#4cc9f0"), ("1", "#bde0fe")])
            + linear("sea", [("0", "#0077b6"), ("1", "#48cae4")])
            + linear("sand", [("0", "#f7dba7"), ("1", "#e0b36a")])
            + radial("sunGlow", [("0", "#fff3b0", 1), ("0.4", "#ffd166", 0.8), ("1", "#ffd166", 0)]))
    w, h = PORTRAIT_W, PORTRAIT_H
    horizon, shore = 1250, 1850
    waves = [path(f"M0 {y} " + " ".join(f"Q{x + 40} {y - 10} {x + 80} {y} T{x + 160} {y}" for x in range(0, w, 160)),
                  fill="none", stroke="#ffffff", stroke_width=4, opacity=0.35) for y in (1900, 1950)]
    edge = f"M0 {shore} C200 {shore - 30} 400 {shore + 20} 540 {shore - 10} C700 {shore - 40} 900 {shore + 20} {w} {shore - 20}"
    body = [
        rect(0, 0, w, horizon, fill="url(#sky)"),
        circle(160, 200, 170, fill="url(#sunGlow)"),
        circle(160, 200, 64, fill="#ffd60a"),
        *cloud(520, 150, 55), *cloud(900, 300, 45),
        rect(0, horizon, w, shore - horizon + 40, fill="url(#sea)"),
        *waves,
        path(edge + f" L{w} {h} L0 {h} Z", fill="url(#sand)"),
        path(edge, fill="none", stroke="#ffffff", stroke_width=10, opacity=0.7),
        *palm(90, 2300, 50), *palm(1000, 2310, -60),
        ellipse(250, 2230, 40, 14, fill="#f4a261", stroke=OUTLINE, stroke_width=4),
        ellipse(820, 2270, 34, 12, fill="#e76f51", stroke=OUTLINE, stroke_width=4),
    ]
    return document(defs, body, w, h)


def cabinet_frame_portrait():
    """The cabinet band of the portrait view; transparent above and below it, where the beach shows."""
    defs = (linear("board", [("0", "#0b525b"), ("1", "#144552")])
            + linear("console", [("0", "#144552"), ("1", "#0b2d3a")])
            + linear("trim", [("0", "#ffe8a3"), ("0.5", "#f4a261"), ("1", "#c97c36")]))
    w = PORTRAIT_W
    top, bottom = P_CABINET_TOP, P_CABINET_BOTTOM
    scallops = " ".join(f"Q{x + 40} {P_HOLE_TOP - 50} {x + 80} {P_HOLE_TOP - 34}" for x in range(0, w, 80))
    body = [
        # The sign board above the window, its lower edge hanging in scallops like an awning.
        rect(0, top, w, P_HOLE_TOP - 34 - top, fill="url(#board)"),
        path(f"M0 {P_HOLE_TOP - 34} {scallops} L{w} {P_HOLE_TOP - 60} L0 {P_HOLE_TOP - 60} Z", fill="#0b525b"),
        path(f"M0 {P_HOLE_TOP - 34} {scallops}", fill="none", stroke="#ffd166", stroke_width=6),
        rect(0, P_HOLE_TOP - 40, w, 40, fill="#065a60"),
        # Thin posts beside the window: the reels take the width.
        rect(0, P_HOLE_TOP - 40, P_HOLE_LEFT, P_HOLE_BOTTOM - P_HOLE_TOP + 40, fill="#065a60"),
        rect(P_HOLE_RIGHT, P_HOLE_TOP - 40, w - P_HOLE_RIGHT, P_HOLE_BOTTOM - P_HOLE_TOP + 40, fill="#065a60"),
        rect(0, P_HOLE_BOTTOM, w, bottom - P_HOLE_BOTTOM, fill="url(#console)"),
        path(f"M0 {P_HOLE_BOTTOM + 6} L{w} {P_HOLE_BOTTOM + 6}", fill="none", stroke="#ffd166", stroke_width=6),
        # Gold trim along the band's outer edges.
        path(f"M0 {top + 4} L{w} {top + 4}", fill="none", stroke="url(#trim)", stroke_width=8),
        path(f"M0 {bottom - 4} L{w} {bottom - 4}", fill="none", stroke="url(#trim)", stroke_width=8),
        rect(P_HOLE_LEFT - 2, P_HOLE_TOP - 2, P_HOLE_RIGHT - P_HOLE_LEFT + 4, P_HOLE_BOTTOM - P_HOLE_TOP + 4, rx=16,
             fill="none", stroke="url(#trim)", stroke_width=5),
        *sign_plaque(PORTRAIT_W / 2, P_HOLE_TOP),
    ]
    return document(defs, body, w, PORTRAIT_H)


def reels_window():
    """The backdrop behind the symbols, drawn under the reels in the window."""
    defs = linear("water", [("0", "#caf0f8"), ("1", "#90e0ef")])
    w = HOLE_RIGHT - HOLE_LEFT
    h = HOLE_BOTTOM - HOLE_TOP
    return document(defs, [rect(0, 0, w, h, rx=16, fill="url(#water)")], int(w), int(h))


BUTTONS = {
    "spin": ("#74c69d", "#2d8a5b"),
    "stop": ("#ff758f", "#c9184a"),
    "bet": ("#ffb347", "#e07a00"),
    "maxbet": ("#c77dff", "#7b2cbf"),
    "lines": ("#73b7ff", "#2667c9"),
}
DISABLED = ("#8d99ae", "#5c677d")


def button(colors):
    top, bottom = colors
    defs = linear("face", [("0", top), ("1", bottom)])
    body = [
        rect(6, 12, 228, 102, rx=51, fill="#000000", opacity=0.3),
        rect(6, 6, 228, 102, rx=51, fill="url(#face)", stroke=OUTLINE, stroke_width=6),
        rect(24, 14, 192, 34, rx=17, fill="#ffffff", opacity=0.25),
    ]
    return document(defs, body, 240, 120)


def round_button(colors, icon):
    """A round button of the top band, 120 x 120, with a white icon on its face."""
    top, bottom = colors
    defs = linear("face", [("0", top), ("1", bottom)])
    body = [
        circle(60, 64, 54, fill="#000000", opacity=0.3),
        circle(60, 58, 54, fill="url(#face)", stroke=OUTLINE, stroke_width=6),
        ellipse(60, 30, 34, 14, fill="#ffffff", opacity=0.25),
        *icon,
    ]
    return document(defs, body, 120, 120)


# The paytable's "i": a dot over a stem with a foot.
INFO_ICON = [
    circle(60, 32, 8, fill="#ffffff"),
    path("M50 46 L66 46 L66 80 L72 80 L72 88 L48 88 L48 80 L54 80 L54 54 L50 54 Z", fill="#ffffff"),
]
# The history's clock face with its hands, and the arrow of time going back round it.
HISTORY_ICON = [
    circle(60, 58, 28, fill="none", stroke="#ffffff", stroke_width=7),
    path("M60 40 L60 60 L74 68", fill="none", stroke="#ffffff", stroke_width=7, stroke_linecap="round",
         stroke_linejoin="round"),
    polygon([(22, 46), (40, 40), (36, 58)], fill="#ffffff"),
]


def screen_panel(width, height):
    """The panel of the paytable and history screens: deep sea blue with a gold rim and a lighter band for the
    title. Small corners, so that the panel stretched to a portrait screen's shape keeps them round."""
    defs = linear("screenFill", [("0", "#023047", 0.97), ("1", "#011627", 0.98)])
    body = [
        rect(6, 6, width - 12, height - 12, rx=28, fill="url(#screenFill)", stroke="#ffd166", stroke_width=6),
        rect(20, 20, width - 40, 104, rx=20, fill="#219ebc", opacity=0.25),
    ]
    return document(defs, body, width, height)


def panel(width, height, accent="#ffd166"):
    defs = linear("panelFill", [("0", "#023047", 0.85), ("1", "#011627", 0.9)])
    body = [rect(4, 4, width - 8, height - 8, rx=min(24, height / 3), fill="url(#panelFill)", stroke=accent,
                 stroke_width=4)]
    return document(defs, body, width, height)


def pot_panel(accent):
    defs = (linear("potFill", [("0", "#3a0ca3"), ("1", "#240046")])
            + radial("potPearl", [("0", "#ffffff"), ("1", "#c8b6ff")], cx=0.35, cy=0.35, r=0.7))
    body = [
        rect(4, 4, 292, 112, rx=26, fill="url(#potFill)", stroke=accent, stroke_width=6),
        # The left end is left free for the coin the scene puts beside every amount of play money.
        circle(266, 60, 16, fill="url(#potPearl)", stroke=OUTLINE, stroke_width=3),
    ]
    return document(defs, body, 300, 120)


def coin_icon():
    """The small coin beside every amount of play money on the HUD: the wheel's coin, at readout size."""
    return document(COIN_DEFS, coin(24, 24, 21), 48, 48)


def xp_meter():
    defs = linear("xp", [("0", "#ffe066"), ("1", "#f77f00")], x1=0, y1=0, x2=1, y2=0)
    return document(defs, [rect(0, 0, 320, 24, rx=12, fill="url(#xp)")], 320, 24)


def xp_track():
    return document("", [rect(2, 2, 328, 32, rx=16, fill="#011627", stroke="#ffd166", stroke_width=4)], 332, 36)


def big_win_banner():
    defs = (linear("bannerFill", [("0", "#ffd60a"), ("1", "#f77f00")])
            + radial("burst", [("0", "#fff3b0", 0.9), ("1", "#ffd166", 0)]))
    rays = []
    for i in range(24):
        a = math.radians(i * 15)
        b = math.radians(i * 15 + 6)
        rays.append(polygon([(500, 200), (500 + 520 * math.cos(a), 200 + 260 * math.sin(a)),
                             (500 + 520 * math.cos(b), 200 + 260 * math.sin(b))], fill="#fff3b0", opacity=0.35))
    body = [
        ellipse(500, 200, 500, 200, fill="url(#burst)"),
        *rays,
        path("M60 120 L120 100 L120 300 L60 320 L90 220 Z", fill="#c1121f", stroke=OUTLINE, stroke_width=6),
        path("M940 120 L880 100 L880 300 L940 320 L910 220 Z", fill="#c1121f", stroke=OUTLINE, stroke_width=6),
        rect(100, 80, 800, 240, rx=60, fill="url(#bannerFill)", stroke=OUTLINE, stroke_width=8),
        rect(124, 100, 752, 200, rx=44, fill="none", stroke="#ffffff", stroke_width=4, opacity=0.6),
        *[path(f"M{x} {y} L{x + 6} {y + 14} L{x + 20} {y + 20} L{x + 6} {y + 26} L{x} {y + 40} L{x - 6} {y + 26} "
               f"L{x - 20} {y + 20} L{x - 6} {y + 14} Z", fill="#ffffff")
          for x, y in ((150, 40), (860, 330), (900, 40), (110, 330))],
    ]
    return document(defs, body, 1000, 400)


def bolt(x, y, scale, **attributes):
    """A lightning bolt with its top left corner at (x, y)."""
    points = [(12, 0), (26, 0), (18, 16), (28, 16), (8, 42), (13, 22), (2, 22)]
    return polygon([(x + px * scale, y + py * scale) for px, py in points], **attributes)


def turbo_button(lit):
    """The TURBO switch: gold with a glowing rim and a white bolt while on, slate with a dim bolt while off."""
    if not lit:
        body = button(("#5c677d", "#343a40"))
        return body.replace("</svg>", bolt(16, 38, 0.8, fill="#8d99ae", stroke=OUTLINE, stroke_width=3) + "</svg>")
    defs = (linear("face", [("0", "#ffc300"), ("1", "#b85c00")])
            + radial("glow", [("0", "#fff3b0", 0.9), ("1", "#ffd166", 0)]))
    body = [
        rect(0, 0, 240, 120, rx=60, fill="url(#glow)"),
        rect(6, 12, 228, 102, rx=51, fill="#000000", opacity=0.3),
        rect(6, 6, 228, 102, rx=51, fill="url(#face)", stroke="#fff3b0", stroke_width=6),
        rect(24, 14, 192, 34, rx=17, fill="#ffffff", opacity=0.3),
        bolt(16, 38, 0.8, fill="#ffffff", stroke=OUTLINE, stroke_width=3),
    ]
    return document(defs, body, 240, 120)


def auto_button():
    """The AUTO button: teal, with a circling arrow at its left end."""
    body = button(("#2ec4b6", "#0f7c74"))
    arrow = (path("M52 46 A16 16 0 1 0 58 70", fill="none", stroke="#ffffff", stroke_width=6, stroke_linecap="round")
             + polygon([(46, 36), (62, 44), (46, 56)], fill="#ffffff"))
    return body.replace("</svg>", arrow + "</svg>")


def auto_panel():
    """The autoplay panel over the reels: the HUD's dark navy with a gold rim and a lighter band for each row."""
    defs = linear("autoFill", [("0", "#023047", 0.95), ("1", "#011627", 0.97)])
    body = [
        rect(4, 4, 952, 552, rx=36, fill="url(#autoFill)", stroke="#ffd166", stroke_width=6),
        rect(30, 168, 900, 130, rx=24, fill="#ffffff", opacity=0.06),
        rect(30, 352, 900, 120, rx=24, fill="#ffffff", opacity=0.06),
    ]
    return document(defs, body, 960, 560)


def toggle(lit):
    """A stop condition's switch, 210 x 90: green while chosen, slate while not."""
    colors = ("#52b788", "#1b6b45") if lit else ("#5c677d", "#343a40")
    defs = linear("face", [("0", colors[0]), ("1", colors[1])])
    body = [
        rect(5, 10, 200, 76, rx=38, fill="#000000", opacity=0.3),
        rect(5, 5, 200, 76, rx=38, fill="url(#face)", stroke=OUTLINE, stroke_width=5),
        rect(22, 11, 166, 24, rx=12, fill="#ffffff", opacity=0.2),
    ]
    return document(defs, body, 210, 90)


def control_pictures():
    """The autoplay and turbo controls."""
    return {
        "auto": auto_button(),
        "auto_choice": button(("#2ec4b6", "#0f7c74")),
        "auto_panel": auto_panel(),
        "toggle_on": toggle(True),
        "toggle_off": toggle(False),
        "turbo": turbo_button(True),
        "turbo_off": turbo_button(False),
    }


def main():
    pictures = {
        "background": background(),
        "cabinet_frame": cabinet_frame(),
        "background_portrait": background_portrait(),
        "cabinet_frame_portrait": cabinet_frame_portrait(),
        "reels_window": reels_window(),
        "panel": panel(340, 110),
        "panel_small": panel(220, 110),
        "pot5": pot_panel("#90e0ef"),
        "pot6": pot_panel("#ffd166"),
        "pot7": pot_panel("#ff70a6"),
        "xp_meter": xp_meter(),
        "xp_track": xp_track(),
        "big_win": big_win_banner(),
        "info": round_button(("#4cc9f0", "#0077b6"), INFO_ICON),
        "history": round_button(("#ffb4a2", "#e56b4f"), HISTORY_ICON),
        "screen_panel": screen_panel(1640, 960),
        "coin": coin_icon(),
    }
    for name, colors in BUTTONS.items():
        pictures[name] = button(colors)
        if name != "stop":
            pictures[name + "_disabled"] = button(DISABLED)
    pictures.update(control_pictures())
    for name, text in pictures.items():
        write(os.path.join(UI, name + ".svg"), text)


if __name__ == "__main__":
    main()
