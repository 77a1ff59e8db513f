#!/usr/bin/env python3
"""Writes the lucky-wheel scene's art: assets/wheel/art/*.svg (the dusk beach, the wheel, its lights, pointer and
hub, the readouts, popups and buttons), assets/wheel/prizes/*.svg (the prize pictures, 160 x 160 each) and
assets/ads/house_ad.svg (the game's own ad for the wheel, 1280 x 720, built from the same pictures).

The scene is drawn at 100 pixels per world unit on the 1920 x 1080 view, its centre at the world origin, with the
wheel's centre at world (0, -0.4). Each slice is one 30-degree wedge whose apex is the bottom centre of its picture,
where the scene puts its pivot; the rim's sockets lie where the scene places the 24 lights. Captions, counts and
prices are UI text written over the pictures, so the hub's middle band and the popups' centres stay plain.
Run from anywhere: python3 tools/art/make_wheel.py
"""
import math
import os
import re

from make_symbols import rounded_star
from svg import OUTLINE, circle, document, ellipse, linear, path, polygon, radial, rect, write

WHEEL = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "wheel")
ADS = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "ads")

VIEW_W, VIEW_H = 1920, 1080
PIXELS_PER_UNIT = 100
WHEEL_X = VIEW_W / 2
WHEEL_Y = VIEW_H / 2 + 0.4 * PIXELS_PER_UNIT
SLICE_RADIUS = 390
SLICE_ANGLE = 30
RIM_OUTER = 445
SOCKET_RADIUS = 418
SOCKET_COUNT = 24

# Slice i uses colour i % 4; each pair is the rim end and the centre end of its gradient.
SLICE_COLORS = (("#ff8a70", "#d9483b"), ("#3fd6c6", "#12877f"), ("#ffd36e", "#e39a2c"), ("#3f74c4", "#17336b"))
GOLD = [("0", "#fff1b8"), ("0.35", "#ffd166"), ("0.7", "#e09f3e"), ("1", "#9c6121")]

COIN_DEFS = (radial("coinFace", [("0", "#fff6c9"), ("0.55", "#ffd13b"), ("1", "#e39a18")], cx=0.35, cy=0.3, r=0.8)
             + linear("coinEdge", [("0", "#ffcf4a"), ("1", "#b8700f")]))


def arc_point(cx, cy, radius, degrees_from_top):
    angle = math.radians(degrees_from_top)
    return cx + radius * math.sin(angle), cy - radius * math.cos(angle)


def coin(cx, cy, r):
    """A gold coin seen from the front, a raised star in its middle; needs COIN_DEFS."""
    return [
        circle(cx, cy, r, fill="url(#coinEdge)", stroke=OUTLINE, stroke_width=max(2, r * 0.09)),
        circle(cx, cy, r * 0.78, fill="url(#coinFace)", stroke="#b8700f", stroke_width=max(1.5, r * 0.05)),
        path(rounded_star(cx, cy + r * 0.03, r * 0.48, r * 0.2), fill="#f0b429", stroke="#b8700f",
             stroke_width=max(1, r * 0.04), stroke_linejoin="round"),
        path(f"M{cx - r * 0.55:.1f} {cy - r * 0.3:.1f} A{r * 0.62:.1f} {r * 0.62:.1f} 0 0 1 {cx + r * 0.1:.1f} "
             f"{cy - r * 0.62:.1f}", fill="none", stroke="#ffffff", stroke_width=max(1.5, r * 0.08),
             stroke_linecap="round", opacity=0.7),
    ]


def coin_stack(cx, base, count, rx=34, ry=12, step=11):
    """Coins lying flat, stacked from base upwards; needs COIN_DEFS."""
    body = []
    for k in range(count):
        y = base - k * step
        body.append(path(f"M{cx - rx} {y - step} L{cx - rx} {y} A{rx} {ry} 0 0 0 {cx + rx} {y} L{cx + rx} {y - step} Z",
                         fill="url(#coinEdge)", stroke=OUTLINE, stroke_width=3, stroke_linejoin="round"))
        body.append(ellipse(cx, y - step, rx, ry, fill="url(#coinFace)", stroke=OUTLINE, stroke_width=3))
    top = base - count * step
    body.append(ellipse(cx, top, rx * 0.6, ry * 0.55, fill="none", stroke="#b8700f", stroke_width=2.5))
    return body


def sparkle(x, y, size, color="#ffffff", opacity=1.0):
    s, t = size, size * 0.28
    return path(f"M{x} {y - s} L{x + t} {y - t} L{x + s} {y} L{x + t} {y + t} L{x} {y + s} L{x - t} {y + t} "
                f"L{x - s} {y} L{x - t} {y - t} Z", fill=color, opacity=opacity)


def palm_silhouette(x, base, lean, scale=1.0):
    """A dark palm against the dusk sky: trunk and fronds in one shade."""
    color = "#2a1533"
    top = (x + lean, base - 360 * scale)
    trunk = (f"M{x - 14 * scale} {base} Q{x + lean * 0.2} {base - 200 * scale} {top[0] - 8 * scale} {top[1]} "
             f"L{top[0] + 10 * scale} {top[1] + 4 * scale} Q{x + lean * 0.2 + 22 * scale} {base - 200 * scale} "
             f"{x + 16 * scale} {base} Z")
    body = [path(trunk, fill=color)]
    for angle, length in ((-165, 200), (-135, 210), (-100, 160), (-70, 200), (-35, 210), (5, 170), (160, 150)):
        a = math.radians(angle)
        length *= scale
        tip = (top[0] + length * math.cos(a), top[1] + length * math.sin(a) + 60 * scale)
        mid = (top[0] + length * 0.5 * math.cos(a), top[1] + length * 0.5 * math.sin(a) - 20 * scale)
        side = (-math.sin(a) * 20 * scale, math.cos(a) * 20 * scale)
        body.append(path(f"M{top[0]:.1f} {top[1]:.1f} Q{mid[0] + side[0]:.1f} {mid[1] + side[1]:.1f} {tip[0]:.1f} "
                         f"{tip[1]:.1f} Q{mid[0] - side[0]:.1f} {mid[1] - side[1]:.1f} {top[0]:.1f} {top[1]:.1f} Z",
                         fill=color))
    return body


def background():
    defs = (linear("duskSky", [("0", "#241a4f"), ("0.45", "#6b2f6e"), ("0.8", "#d9596b"), ("1", "#ffa55c")])
            + linear("duskSea", [("0", "#c2577a"), ("0.3", "#5a3f7d"), ("1", "#1f4e79")])
            + linear("duskSand", [("0", "#e8a87c"), ("1", "#a8674a")])
            + radial("sunset", [("0", "#fff1c1", 1), ("0.25", "#ffb56b", 0.9), ("1", "#ff7b54", 0)])
            + radial("calm", [("0", "#ffd9a0", 0.55), ("0.6", "#ff9e7a", 0.2), ("1", "#ff9e7a", 0)]))
    horizon, shore = 640, 860
    sun_x = 1500
    stars = [circle(x, y, r, fill="#fff6d6", opacity=0.8)
             for x, y, r in ((120, 60, 3), (300, 140, 2), (420, 40, 2.5), (1640, 50, 3), (1800, 150, 2),
                             (1460, 110, 2), (1880, 40, 2.5), (60, 230, 2))]
    reflection = [rect(sun_x - width / 2, y, width, 6, rx=3, fill="#ffd59e", opacity=0.55)
                  for y, width in ((660, 240), (690, 190), (722, 150), (756, 110), (792, 80))]
    waves = [path(f"M0 {y} " + " ".join(f"Q{x + 60} {y - 8} {x + 120} {y} T{x + 240} {y}"
                                        for x in range(0, VIEW_W, 240)),
                  fill="none", stroke="#ffc8a8", stroke_width=3, opacity=0.25) for y in (700, 760, 820)]
    sand_edge = (f"M0 {shore} C320 {shore - 26} 640 {shore + 18} 960 {shore - 6} C1280 {shore - 30} 1600 {shore + 16} "
                 f"1920 {shore - 18}")
    body = [
        rect(0, 0, VIEW_W, horizon, fill="url(#duskSky)"),
        *stars,
        circle(sun_x, horizon, 300, fill="url(#sunset)"),
        path(f"M{sun_x - 90} {horizon} A90 90 0 0 1 {sun_x + 90} {horizon} Z", fill="#ffcf73"),
        ellipse(330, 250, 260, 22, fill="#ff9e7a", opacity=0.35),
        ellipse(1650, 330, 220, 18, fill="#ffb38a", opacity=0.35),
        ellipse(560, 420, 200, 14, fill="#ffb38a", opacity=0.3),
        rect(0, horizon, VIEW_W, shore - horizon + 40, fill="url(#duskSea)"),
        *reflection,
        *waves,
        path(sand_edge + " L1920 1080 L0 1080 Z", fill="url(#duskSand)"),
        path(sand_edge, fill="none", stroke="#ffe3c9", stroke_width=8, opacity=0.6),
        # A soft glow where the wheel stands, so nothing busy sits behind it.
        ellipse(WHEEL_X, WHEEL_Y, 620, 560, fill="url(#calm)"),
        *palm_silhouette(110, 1080, 70, 1.1), *palm_silhouette(300, 1080, 40, 0.75),
        *palm_silhouette(1820, 1080, -80, 1.1),
        ellipse(1650, 1000, 46, 14, fill="#f4a261", stroke=OUTLINE, stroke_width=4),
        path(rounded_star(420, 990, 30, 10), fill="#ff9f1c", stroke=OUTLINE, stroke_width=4, stroke_linejoin="round"),
    ]
    return document(defs, body, VIEW_W, VIEW_H)


# The portrait view, 1080 x 2340 (a 9 : 19.5 phone held upright), the wheel again at world (0, -0.4): a tall dusk
# sky above it, the sea and the beach below, where the buttons stand.
PORTRAIT_W, PORTRAIT_H = 1080, 2340
P_WHEEL_Y = PORTRAIT_H / 2 + 0.4 * PIXELS_PER_UNIT


def background_portrait():
    defs = (linear("duskSky", [("0", "#241a4f"), ("0.45", "#6b2f6e"), ("0.8", "#d9596b"), ("1", "#ffa55c")])
            + linear("duskSea", [("0", "#c2577a"), ("0.3", "#5a3f7d"), ("1", "#1f4e79")])
            + linear("duskSand", [("0", "#e8a87c"), ("1", "#a8674a")])
            + radial("sunset", [("0", "#fff1c1", 1), ("0.25", "#ffb56b", 0.9), ("1", "#ff7b54", 0)])
            + radial("calm", [("0", "#ffd9a0", 0.55), ("0.6", "#ff9e7a", 0.2), ("1", "#ff9e7a", 0)]))
    w, h = PORTRAIT_W, PORTRAIT_H
    horizon, shore = 1500, 1800
    sun_x = 820
    stars = [circle(x, y, r, fill="#fff6d6", opacity=0.8)
             for x, y, r in ((80, 460, 3), (240, 560, 2), (420, 430, 2.5), (700, 500, 3), (960, 470, 2),
                             (150, 700, 2), (1010, 640, 2.5), (560, 620, 2))]
    reflection = [rect(sun_x - width / 2, y, width, 6, rx=3, fill="#ffd59e", opacity=0.55)
                  for y, width in ((1520, 200), (1550, 160), (1582, 120), (1616, 90), (1652, 64))]
    waves = [path(f"M0 {y} " + " ".join(f"Q{x + 60} {y - 8} {x + 120} {y} T{x + 240} {y}" for x in range(0, w, 240)),
                  fill="none", stroke="#ffc8a8", stroke_width=3, opacity=0.25) for y in (1560, 1630, 1710)]
    sand_edge = f"M0 {shore} C180 {shore - 26} 360 {shore + 18} 540 {shore - 6} C720 {shore - 30} 900 {shore + 16} {w} {shore - 18}"
    body = [
        rect(0, 0, w, horizon, fill="url(#duskSky)"),
        *stars,
        circle(sun_x, horizon, 260, fill="url(#sunset)"),
        path(f"M{sun_x - 80} {horizon} A80 80 0 0 1 {sun_x + 80} {horizon} Z", fill="#ffcf73"),
        ellipse(230, 1000, 200, 20, fill="#ff9e7a", opacity=0.35),
        ellipse(860, 1180, 180, 16, fill="#ffb38a", opacity=0.35),
        rect(0, horizon, w, shore - horizon + 40, fill="url(#duskSea)"),
        *reflection,
        *waves,
        path(sand_edge + f" L{w} {h} L0 {h} Z", fill="url(#duskSand)"),
        path(sand_edge, fill="none", stroke="#ffe3c9", stroke_width=8, opacity=0.6),
        # A soft glow where the wheel stands, so nothing busy sits behind it.
        ellipse(w / 2, P_WHEEL_Y, 560, 560, fill="url(#calm)"),
        *palm_silhouette(60, h, 60, 1.1), *palm_silhouette(1020, h, -70, 1.1),
        ellipse(300, 2250, 46, 14, fill="#f4a261", stroke=OUTLINE, stroke_width=4),
        path(rounded_star(780, 2230, 30, 10), fill="#ff9f1c", stroke=OUTLINE, stroke_width=4, stroke_linejoin="round"),
    ]
    return document(defs, body, w, h)


def wheel_slice(index):
    rim_color, centre_color = SLICE_COLORS[index]
    width, height = 204, 392
    apex = (width / 2, height)
    left = arc_point(apex[0], apex[1], SLICE_RADIUS, -SLICE_ANGLE / 2)
    right = arc_point(apex[0], apex[1], SLICE_RADIUS, SLICE_ANGLE / 2)
    wedge = (f"M{apex[0]} {apex[1]} L{left[0]:.2f} {left[1]:.2f} A{SLICE_RADIUS} {SLICE_RADIUS} 0 0 1 "
             f"{right[0]:.2f} {right[1]:.2f} Z")
    inner_left = arc_point(apex[0], apex[1], SLICE_RADIUS - 26, -SLICE_ANGLE / 2 + 1.5)
    inner_right = arc_point(apex[0], apex[1], SLICE_RADIUS - 26, SLICE_ANGLE / 2 - 1.5)
    band = (f"M{inner_left[0]:.2f} {inner_left[1]:.2f} A{SLICE_RADIUS - 26} {SLICE_RADIUS - 26} 0 0 1 "
            f"{inner_right[0]:.2f} {inner_right[1]:.2f}")
    defs = linear("sliceFill", [("0", rim_color), ("1", centre_color)])
    body = [
        path(wedge, fill="url(#sliceFill)"),
        path(band, fill="none", stroke="#ffffff", stroke_width=5, stroke_linecap="round", opacity=0.3),
        path(wedge, fill="none", stroke="#fff4d6", stroke_width=4, stroke_linejoin="round", opacity=0.9),
    ]
    return document(defs, body, width, height)


def wheel_rim():
    size = 2 * 450
    c = size / 2
    ring = (f"M{c} {c - RIM_OUTER} A{RIM_OUTER} {RIM_OUTER} 0 1 1 {c} {c + RIM_OUTER} A{RIM_OUTER} {RIM_OUTER} 0 1 1 "
            f"{c} {c - RIM_OUTER} Z M{c} {c - SLICE_RADIUS} A{SLICE_RADIUS} {SLICE_RADIUS} 0 1 0 {c} "
            f"{c + SLICE_RADIUS} A{SLICE_RADIUS} {SLICE_RADIUS} 0 1 0 {c} {c - SLICE_RADIUS} Z")
    defs = (linear("rimGold", GOLD, x1=0.15, y1=0, x2=0.85, y2=1)
            + radial("socket", [("0", "#3b2412"), ("0.75", "#5c3a1a"), ("1", "#d9a441")]))
    sockets = []
    for k in range(SOCKET_COUNT):
        x, y = arc_point(c, c, SOCKET_RADIUS, k * 360 / SOCKET_COUNT)
        sockets.append(circle(x, y, 19, fill="url(#socket)", stroke="#7a4a16", stroke_width=3))
    body = [
        path(ring, fill="url(#rimGold)", fill_rule="evenodd"),
        circle(c, c, RIM_OUTER - 2, fill="none", stroke=OUTLINE, stroke_width=4),
        circle(c, c, RIM_OUTER - 9, fill="none", stroke="#fff1b8", stroke_width=3, opacity=0.6),
        circle(c, c, SLICE_RADIUS + 2, fill="none", stroke=OUTLINE, stroke_width=5),
        circle(c, c, SLICE_RADIUS + 7, fill="none", stroke="#9c6121", stroke_width=3, opacity=0.8),
        *sockets,
    ]
    return document(defs, body, size, size)


def light(lit):
    c = 22
    if not lit:
        defs = radial("bulbOff", [("0", "#b59a6a"), ("0.6", "#7a5f34"), ("1", "#4a3418")], cx=0.4, cy=0.35, r=0.7)
        body = [
            circle(c, c, 14, fill="url(#bulbOff)", stroke="#3b2412", stroke_width=2.5),
            ellipse(c - 4, c - 5, 5, 3.5, fill="#ffffff", opacity=0.35),
        ]
        return document(defs, body, 44, 44)
    defs = (radial("glow", [("0", "#fffbe0", 1), ("0.45", "#ffe066", 0.75), ("1", "#ffb703", 0)])
            + radial("bulbOn", [("0", "#ffffff"), ("0.45", "#fff3a0"), ("1", "#ffc300")], cx=0.4, cy=0.35, r=0.7))
    body = [
        circle(c, c, 22, fill="url(#glow)"),
        circle(c, c, 13, fill="url(#bulbOn)", stroke="#e09f3e", stroke_width=2),
        ellipse(c - 4, c - 5, 5, 3.5, fill="#ffffff", opacity=0.9),
    ]
    return document(defs, body, 44, 44)


def pointer():
    defs = (linear("pointerFill", [("0", "#ff8a70"), ("0.6", "#e63946"), ("1", "#9d0208")], x1=0, y1=0, x2=1, y2=1)
            + radial("jewel", [("0", "#ffffff"), ("0.4", "#7ff0e4"), ("1", "#0f8b8d")], cx=0.35, cy=0.3, r=0.7))
    cx, cy, r = 55, 52, 44
    tip_y = 146
    join = math.degrees(math.asin(r / (tip_y - cy)))
    lx, ly = cx - r * math.cos(math.radians(join)), cy + r * math.sin(math.radians(join))
    rx = cx + r * math.cos(math.radians(join))
    shape = f"M{cx} {tip_y} L{lx:.1f} {ly:.1f} A{r} {r} 0 1 1 {rx:.1f} {ly:.1f} Z"
    body = [
        path(shape, fill="url(#pointerFill)", stroke=OUTLINE, stroke_width=5, stroke_linejoin="round"),
        path(f"M{cx} {tip_y - 14} L{cx - 16} {ly + 4:.1f} L{cx + 16} {ly + 4:.1f} Z", fill="#ffd166", opacity=0.8),
        circle(cx, cy, 26, fill="#ffd166", stroke=OUTLINE, stroke_width=4),
        circle(cx, cy, 18, fill="url(#jewel)", stroke="#0b525b", stroke_width=3),
        ellipse(cx - 16, cy - 26, 12, 6, fill="#ffffff", opacity=0.45),
    ]
    return document(defs, body, 110, 150)


def hub(paid):
    c = 125
    face = ([("0", "#fff3b0"), ("0.5", "#ffc233"), ("1", "#c97c12")] if paid
            else [("0", "#b7fbe9"), ("0.5", "#2ec4a0"), ("1", "#0b7a65")])
    defs = (radial("hubFace", face, cx=0.5, cy=0.35, r=0.7)
            + linear("hubRing", GOLD, x1=0.2, y1=0, x2=0.8, y2=1)
            + (COIN_DEFS if paid else ""))
    body = [
        circle(c, c + 5, 118, fill="#000000", opacity=0.3),
        circle(c, c, 118, fill="url(#hubRing)", stroke=OUTLINE, stroke_width=5),
        circle(c, c, 98, fill="url(#hubFace)", stroke=OUTLINE, stroke_width=4),
        path(f"M{c - 74} {c - 44} A86 86 0 0 1 {c + 74} {c - 44}", fill="none", stroke="#ffffff", stroke_width=10,
             stroke_linecap="round", opacity=0.35),
    ]
    if paid:
        body += coin(c, c + 72, 20)
    else:
        body += [sparkle(c, c - 74, 12), sparkle(c - 34, c - 64, 7, opacity=0.8),
                 sparkle(c + 34, c - 64, 7, opacity=0.8),
                 path(rounded_star(c, c + 74, 18, 7), fill="#ffd166", stroke=OUTLINE, stroke_width=3,
                      stroke_linejoin="round")]
    return document(defs, body, 250, 250)


def readout_panel(icon):
    defs = linear("panelFill", [("0", "#3b1f5c", 0.92), ("1", "#1b1035", 0.95)]) + COIN_DEFS
    body = [
        rect(4, 4, 412, 102, rx=34, fill="url(#panelFill)", stroke="#ffd166", stroke_width=4),
        rect(110, 22, 290, 66, rx=22, fill="#000000", opacity=0.25),
        *icon,
    ]
    return document(defs, body, 420, 110)


def clock_icon(cx, cy, r):
    return [
        circle(cx, cy, r, fill="#3fd6c6", stroke=OUTLINE, stroke_width=4),
        circle(cx, cy, r * 0.78, fill="#fff8e7", stroke="#12877f", stroke_width=3),
        *[circle(*arc_point(cx, cy, r * 0.62, k * 90), 2.5, fill="#17336b") for k in range(4)],
        path(f"M{cx} {cy} L{cx} {cy - r * 0.5:.1f} M{cx} {cy} L{cx + r * 0.38:.1f} {cy + r * 0.12:.1f}", fill="none",
             stroke="#17336b", stroke_width=4, stroke_linecap="round"),
        circle(cx, cy, 3.5, fill="#e63946"),
    ]


def popup(width, height, banner):
    defs = (linear("popupFill", [("0", "#1f6f8b"), ("1", "#12385f")])
            + linear("popupInner", [("0", "#fff4de"), ("1", "#ffe0b2")])
            + linear("popupTrim", GOLD, x1=0, y1=0, x2=1, y2=1)
            + linear("ribbon", [("0", "#ff8a70"), ("1", "#c1121f")])
            + radial("burst", [("0", "#fffbe0", 1), ("0.6", "#ffe066", 0.45), ("1", "#ffe066", 0)]))
    top = 90 if banner else 40
    body = [
        rect(8, 20, width - 16, height - 24, rx=48, fill="#000000", opacity=0.3),
        rect(8, 10, width - 16, height - 24, rx=48, fill="url(#popupTrim)", stroke=OUTLINE, stroke_width=6),
        rect(26, 28, width - 52, height - 60, rx=36, fill="url(#popupFill)"),
        rect(56, top + 40, width - 112, height - top - 112, rx=28, fill="url(#popupInner)", opacity=0.95),
    ]
    if banner:
        cx = width / 2
        body += [
            ellipse(cx, 300, 260, 170, fill="url(#burst)"),
            path(f"M{cx - 420} 50 L{cx - 350} 40 L{cx - 350} 150 L{cx - 420} 160 L{cx - 390} 105 Z", fill="#9d0208",
                 stroke=OUTLINE, stroke_width=5, stroke_linejoin="round"),
            path(f"M{cx + 420} 50 L{cx + 350} 40 L{cx + 350} 150 L{cx + 420} 160 L{cx + 390} 105 Z", fill="#9d0208",
                 stroke=OUTLINE, stroke_width=5, stroke_linejoin="round"),
            rect(cx - 370, 20, 740, 120, rx=30, fill="url(#ribbon)", stroke=OUTLINE, stroke_width=6),
            rect(cx - 350, 32, 700, 96, rx=22, fill="none", stroke="#ffd166", stroke_width=3, opacity=0.8),
            sparkle(cx - 330, 190, 14, "#ffd166"), sparkle(cx + 330, 200, 18, "#ffd166"),
            sparkle(cx - 300, 470, 12, "#ffd166"), sparkle(cx + 310, 460, 10, "#ffd166"),
        ]
    else:
        body += [
            rect(width / 2 - 200, 6, 400, 70, rx=30, fill="url(#ribbon)", stroke=OUTLINE, stroke_width=5),
            *[circle(x, 41, 7, fill="#ffd166", stroke=OUTLINE, stroke_width=2)
              for x in (width / 2 - 170, width / 2 + 170)],
        ]
    return document(defs, body, width, height)


def button(top, bottom, width=340, height=120):
    defs = linear("face", [("0", top), ("1", bottom)])
    h = height - 18
    body = [
        rect(6, 12, width - 12, h, rx=h / 2, fill="#000000", opacity=0.3),
        rect(6, 6, width - 12, h, rx=h / 2, fill="url(#face)", stroke=OUTLINE, stroke_width=6),
        rect(30, 14, width - 60, h * 0.34, rx=h * 0.17, fill="#ffffff", opacity=0.25),
    ]
    return document(defs, body, width, height)


def button_home():
    c = 65
    defs = (radial("homeFace", [("0", "#9ef0ff"), ("0.6", "#2aa7d6"), ("1", "#14598f")], cx=0.5, cy=0.35, r=0.7)
            + linear("homeRing", GOLD, x1=0.2, y1=0, x2=0.8, y2=1))
    house = (f"M{c} {c - 30} L{c + 32} {c - 2} L{c + 22} {c - 2} L{c + 22} {c + 28} L{c - 22} {c + 28} "
             f"L{c - 22} {c - 2} L{c - 32} {c - 2} Z")
    body = [
        circle(c, c + 4, 60, fill="#000000", opacity=0.3),
        circle(c, c, 60, fill="url(#homeRing)", stroke=OUTLINE, stroke_width=4),
        circle(c, c, 49, fill="url(#homeFace)", stroke=OUTLINE, stroke_width=3),
        path(house, fill="#fff8e7", stroke=OUTLINE, stroke_width=4, stroke_linejoin="round"),
        rect(c - 8, c + 8, 16, 20, rx=3, fill="#e76f51", stroke=OUTLINE, stroke_width=3),
        rect(c + 12, c - 30, 8, 16, fill="#e76f51", stroke=OUTLINE, stroke_width=3),
        path(f"M{c - 36} {c - 20} A44 44 0 0 1 {c + 10} {c - 42}", fill="none", stroke="#ffffff", stroke_width=6,
             stroke_linecap="round", opacity=0.4),
    ]
    return document(defs, body, 130, 130)


def coin_picture():
    return document(COIN_DEFS, coin(48, 48, 44), 96, 96)


# The prize pictures, 160 x 160, each standing on a soft shadow.

def prize_shadow(rx=58):
    return ellipse(80, 146, rx, 9, fill="#000000", opacity=0.22)


def coins_small():
    return document(COIN_DEFS, [prize_shadow(44), *coin_stack(66, 140, 2), *coin(100, 96, 30)], 160, 160)


def coins_medium():
    body = [prize_shadow(60), *coin_stack(52, 142, 4, rx=30, ry=11, step=10),
            *coin_stack(104, 142, 6, rx=30, ry=11, step=10), *coin(80, 104, 26)]
    return document(COIN_DEFS, body, 160, 160)


def coins_large():
    body = [prize_shadow(70), *coin_stack(40, 144, 5, rx=26, ry=10, step=10),
            *coin_stack(120, 144, 6, rx=26, ry=10, step=10), *coin_stack(80, 148, 9, rx=28, ry=10, step=10),
            *coin(44, 124, 18), *coin(118, 126, 16), sparkle(132, 30, 10), sparkle(30, 60, 7)]
    return document(COIN_DEFS, body, 160, 160)


def coin_bag():
    defs = COIN_DEFS + radial("bag", [("0", "#e8c39e"), ("0.6", "#b5835a"), ("1", "#7a4e2d")], cx=0.4, cy=0.4, r=0.7)
    sack = "M58 52 C20 70 16 140 44 146 L116 146 C144 140 140 70 102 52 Z"
    body = [
        prize_shadow(62),
        path(sack, fill="url(#bag)", stroke=OUTLINE, stroke_width=5, stroke_linejoin="round"),
        path("M58 52 C50 36 56 20 66 30 C72 18 88 18 94 30 C104 20 110 36 102 52 Z", fill="#b5835a", stroke=OUTLINE,
             stroke_width=5, stroke_linejoin="round"),
        path("M54 54 Q80 64 106 54", fill="none", stroke="#e63946", stroke_width=8, stroke_linecap="round"),
        *coin(80, 104, 24),
        *coin(126, 136, 13),
    ]
    return document(defs, body, 160, 160)


def chest(open_lid):
    defs = (COIN_DEFS + linear("wood", [("0", "#c47a3f"), ("1", "#7a4420")])
            + linear("band", [("0", "#ffe08a"), ("1", "#c98a1e")]))
    body = [prize_shadow(66)]
    if open_lid:
        body += [
            path("M24 78 L36 30 L124 30 L136 78 Z", fill="#5a2f14", stroke=OUTLINE, stroke_width=5,
                 stroke_linejoin="round"),
            path("M24 78 Q80 40 136 78 Z", fill="#ffd13b", stroke=OUTLINE, stroke_width=4),
            *coin(60, 68, 14), *coin(96, 64, 14),
            polygon([(78, 46), (90, 58), (78, 72), (66, 58)], fill="#4cc9f0", stroke=OUTLINE, stroke_width=3),
            circle(112, 74, 8, fill="#e63946", stroke=OUTLINE, stroke_width=3),
        ]
        box_top = 76
    else:
        body += [path("M22 78 C22 40 138 40 138 78 Z", fill="url(#wood)", stroke=OUTLINE, stroke_width=5,
                      stroke_linejoin="round"),
                 rect(72, 46, 16, 32, fill="url(#band)", stroke=OUTLINE, stroke_width=3)]
        box_top = 78
    body += [
        rect(22, box_top, 116, 142 - box_top, rx=6, fill="url(#wood)", stroke=OUTLINE, stroke_width=5),
        rect(22, box_top, 116, 12, fill="url(#band)", stroke=OUTLINE, stroke_width=3),
        rect(36, box_top, 12, 142 - box_top, fill="url(#band)", stroke=OUTLINE, stroke_width=3),
        rect(112, box_top, 12, 142 - box_top, fill="url(#band)", stroke=OUTLINE, stroke_width=3),
        rect(68, box_top + 10, 24, 26, rx=4, fill="url(#band)", stroke=OUTLINE, stroke_width=3),
        circle(80, box_top + 21, 4, fill=OUTLINE),
    ]
    if open_lid:
        body += [sparkle(30, 30, 10), sparkle(138, 22, 8), sparkle(80, 20, 6, opacity=0.8)]
    else:
        body += [*coin_stack(136, 146, 2, rx=16, ry=6, step=6)]
    return document(defs, body, 160, 160)


def diamond():
    defs = linear("gem", [("0", "#e0fbff"), ("0.5", "#4cc9f0"), ("1", "#2667c9")], x1=0, y1=0, x2=1, y2=1)
    body = [
        prize_shadow(50),
        polygon([(46, 40), (114, 40), (144, 70), (80, 140), (16, 70)], fill="url(#gem)", stroke=OUTLINE,
                stroke_width=5, stroke_linejoin="round"),
        path("M16 70 L144 70 M46 40 L62 70 L80 140 L98 70 L114 40 M62 70 L80 40 L98 70", fill="none",
             stroke="#1d4e89", stroke_width=3, stroke_linejoin="round", opacity=0.7),
        polygon([(46, 40), (62, 70), (80, 40)], fill="#ffffff", opacity=0.55),
        polygon([(16, 70), (62, 70), (80, 140)], fill="#ffffff", opacity=0.25),
        sparkle(128, 34, 12), sparkle(34, 112, 7, opacity=0.8),
    ]
    return document(defs, body, 160, 160)


def clock():
    defs = linear("bell", GOLD, x1=0.2, y1=0, x2=0.8, y2=1)
    c, cy = 80, 86
    body = [
        prize_shadow(50),
        path("M30 130 L44 116 M130 130 L116 116", fill="none", stroke=OUTLINE, stroke_width=8, stroke_linecap="round"),
        circle(40, 38, 18, fill="url(#bell)", stroke=OUTLINE, stroke_width=4),
        circle(120, 38, 18, fill="url(#bell)", stroke=OUTLINE, stroke_width=4),
        *clock_icon(c, cy, 54),
        circle(c, 28, 6, fill="url(#bell)", stroke=OUTLINE, stroke_width=3),
    ]
    return document(defs, body, 160, 160)


def magnet():
    defs = linear("magnetRed", [("0", "#ff8a80"), ("1", "#c1121f")], x1=0, y1=0, x2=1, y2=0)
    body = [
        prize_shadow(50),
        path("M28 120 L28 72 A52 52 0 0 1 132 72 L132 120 L100 120 L100 72 A20 20 0 0 0 60 72 L60 120 Z",
             fill="url(#magnetRed)", stroke=OUTLINE, stroke_width=5, stroke_linejoin="round"),
        rect(28, 104, 32, 28, fill="#dfe7ef", stroke=OUTLINE, stroke_width=5),
        rect(100, 104, 32, 28, fill="#dfe7ef", stroke=OUTLINE, stroke_width=5),
        path("M40 70 A40 40 0 0 1 80 32", fill="none", stroke="#ffffff", stroke_width=6, stroke_linecap="round",
             opacity=0.5),
        path("M20 20 L30 34 M80 8 L80 22 M140 20 L130 34", fill="none", stroke="#ffd166", stroke_width=5,
             stroke_linecap="round"),
    ]
    return document(defs, body, 160, 160)


def shield():
    defs = (linear("shieldFace", [("0", "#5fa8ff"), ("1", "#17336b")])
            + linear("shieldRim", GOLD, x1=0.2, y1=0, x2=0.8, y2=1))
    outer = "M80 14 L136 32 C138 90 118 124 80 146 C42 124 22 90 24 32 Z"
    inner = "M80 28 L122 42 C122 88 108 114 80 132 C52 114 38 88 38 42 Z"
    body = [
        prize_shadow(44),
        path(outer, fill="url(#shieldRim)", stroke=OUTLINE, stroke_width=5, stroke_linejoin="round"),
        path(inner, fill="url(#shieldFace)", stroke="#9c6121", stroke_width=3, stroke_linejoin="round"),
        path(rounded_star(80, 78, 30, 12), fill="#ffd166", stroke=OUTLINE, stroke_width=3, stroke_linejoin="round"),
        path("M46 46 L80 34 L80 60 Z", fill="#ffffff", opacity=0.25),
    ]
    return document(defs, body, 160, 160)


def starfish():
    defs = radial("starFill", [("0", "#ffe29a"), ("0.6", "#ff9f1c"), ("1", "#e85d04")], cx=0.5, cy=0.5, r=0.6)
    dots = [circle(*arc_point(80, 84, step, arm * 72), size, fill="#fff3c4")
            for arm in range(5) for step, size in ((22, 4.5), (38, 4), (52, 3))]
    body = [
        prize_shadow(56),
        path(rounded_star(80, 84, 72, 20), fill="url(#starFill)", stroke=OUTLINE, stroke_width=5,
             stroke_linejoin="round"),
        *dots,
        circle(80, 84, 8, fill="#fff3c4"),
    ]
    return document(defs, body, 160, 160)


def pearl():
    defs = (radial("pearlFill", [("0", "#ffffff"), ("0.5", "#f1e9ff"), ("0.85", "#c8b6ff"), ("1", "#9d8df1")],
                   cx=0.35, cy=0.3, r=0.75)
            + linear("oyster", [("0", "#ffd6c9"), ("1", "#c98383")]))
    ribs = [path(f"M80 136 L{80 + 64 * math.cos(math.radians(a)):.1f} {136 - 40 * math.sin(math.radians(a)):.1f}",
                 fill="none", stroke="#a86464", stroke_width=3, opacity=0.6) for a in range(25, 160, 22)]
    body = [
        prize_shadow(64),
        path("M16 120 C14 40 146 40 144 120 Z", fill="url(#oyster)", stroke=OUTLINE, stroke_width=5,
             stroke_linejoin="round"),
        path("M14 118 C40 150 120 150 146 118 C120 128 40 128 14 118 Z", fill="#f5b7a8", stroke=OUTLINE,
             stroke_width=5, stroke_linejoin="round"),
        *ribs,
        ellipse(80, 118, 50, 12, fill="#7a3e55", opacity=0.6),
        circle(80, 100, 28, fill="url(#pearlFill)", stroke=OUTLINE, stroke_width=4),
        ellipse(70, 90, 8, 5, fill="#ffffff", opacity=0.9),
        sparkle(118, 70, 8),
    ]
    return document(defs, body, 160, 160)


PRIZES = {
    "coins_small": coins_small,
    "coins_medium": coins_medium,
    "coins_large": coins_large,
    "coin_bag": coin_bag,
    "coin_chest": lambda: chest(False),
    "treasure": lambda: chest(True),
    "diamond": diamond,
    "clock": clock,
    "magnet": magnet,
    "shield": shield,
    "starfish": starfish,
    "pearl": pearl,
}


def art():
    pictures = {
        "background": background(),
        "background_portrait": background_portrait(),
        "wheel_rim": wheel_rim(),
        "light_off": light(False),
        "light_on": light(True),
        "pointer": pointer(),
        "hub_free": hub(False),
        "hub_paid": hub(True),
        "panel_coins": readout_panel(coin(58, 55, 38)),
        "panel_timer": readout_panel(clock_icon(58, 55, 38)),
        "popup_win": popup(900, 640, True),
        "popup_short": popup(800, 460, False),
        "button_claim": button("#7ee08a", "#2d8a3e"),
        "button_ok": button("#5ecfff", "#1d6fb8"),
        "button_home": button_home(),
        "coin": coin_picture(),
    }
    for index in range(len(SLICE_COLORS)):
        pictures[f"slice_{index}"] = wheel_slice(index)
    return pictures


def placed(picture, prefix, transform):
    """The inside of a picture's document as a group under transform, its gradient names made its own by prefix."""
    defs = re.search(r"<defs>(.*)</defs>", picture, re.S)
    body = re.search(r"<svg[^>]*>\n(?:<defs>.*</defs>\n)?(.*)</svg>", picture, re.S).group(1)
    own = lambda text: re.sub(r'id="([^"]+)"', rf'id="{prefix}\1"', text.replace("url(#", f"url(#{prefix}"))
    return (own(defs.group(1)) if defs else ""), f'<g transform="{transform}">\n{own(body)}</g>'


def house_ad():
    """The lucky wheel on the dusk beach, with prizes spilling beside it; the ad's caption is written over it."""
    width, height = 1280, 720
    cx, cy, scale = 420, 380, 0.68
    wheel_at = f"translate({cx} {cy}) scale({scale})"
    parts = [placed(background(), "sky", f"scale({width / VIEW_W:.4f})")]
    for index in range(360 // SLICE_ANGLE):
        parts.append(placed(wheel_slice(index % len(SLICE_COLORS)), f"slice{index}",
                            f"{wheel_at} rotate({index * SLICE_ANGLE}) translate(-102 -392)"))
    parts.append(placed(wheel_rim(), "rim", f"{wheel_at} translate(-450 -450)"))
    for k in range(SOCKET_COUNT):
        x, y = arc_point(0, 0, SOCKET_RADIUS, k * 360 / SOCKET_COUNT)
        parts.append(placed(light(k % 2 == 0), f"light{k}", f"{wheel_at} translate({x - 22:.1f} {y - 22:.1f})"))
    parts.append(placed(hub(False), "hub", f"{wheel_at} translate(-125 -125)"))
    parts.append(placed(pointer(), "pointer", f"{wheel_at} translate(-55 {-SLICE_RADIUS - 124})"))
    for name, x, y, size in (("treasure", 900, 430, 1.6), ("coins_large", 1060, 520, 1.2),
                             ("diamond", 820, 560, 0.9), ("pearl", 1190, 640, 0.7)):
        parts.append(placed(PRIZES[name](), name, f"translate({x} {y}) scale({size}) translate(-80 -80)"))
    body = [sparkle(x, y, r) for x, y, r in ((760, 250, 14), (1180, 260, 10), (980, 330, 8), (720, 640, 9))]
    return document("".join(defs for defs, _ in parts), [group for _, group in parts] + body, width, height)


def main():
    os.makedirs(ADS, exist_ok=True)
    write(os.path.join(ADS, "house_ad.svg"), house_ad())
    for folder, pictures in (("art", art()), ("prizes", {name: draw() for name, draw in PRIZES.items()})):
        target = os.path.join(WHEEL, folder)
        os.makedirs(target, exist_ok=True)
        for name, text in pictures.items():
            write(os.path.join(target, name + ".svg"), text)


if __name__ == "__main__":
    main()
