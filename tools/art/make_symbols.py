#!/usr/bin/env python3
"""Writes the reel symbols of the Sandcove machine (assets/art/*.svg), 256 x 256 each.

Every picture is drawn here from paths, basic shapes and gradients only, so the small SVG rasteriser of the game
reads it: no text, filters, masks or CSS. Run from anywhere: python3 tools/art/make_symbols.py
"""
import math
import os

from svg import OUTLINE, circle, document, ellipse, linear, path, polygon, radial, rect, write

ART = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art")


def shadow(cx=128, cy=232, rx=80, ry=12):
    return ellipse(cx, cy, rx, ry, fill="#000000", opacity=0.22)


def shell():
    defs = radial("shellFill", [("0", "#fff1e6"), ("0.55", "#ffb4a2"), ("1", "#e56b6f")], cx=0.5, cy=0.85, r=0.9)
    fan = "M128 214 L58 152 C34 128 36 92 60 70 C88 40 168 40 196 70 C220 92 222 128 198 152 Z"
    ribs = []
    for i in range(1, 8):
        t = i / 8
        x = 56 + t * 144
        y = 88 - 38 * math.sin(t * math.pi)
        ribs.append(path(f"M128 210 L{x:.1f} {y:.1f}", fill="none", stroke="#b5525a", stroke_width=4, opacity=0.7))
    body = [
        shadow(rx=70),
        path(fan, fill="url(#shellFill)", stroke=OUTLINE, stroke_width=7, stroke_linejoin="round"),
        *ribs,
        path("M96 198 L128 214 L160 198 L154 228 L102 228 Z", fill="#ffb4a2", stroke=OUTLINE, stroke_width=6,
             stroke_linejoin="round"),
        path("M72 82 C92 60 124 54 150 58", fill="none", stroke="#ffffff", stroke_width=8, stroke_linecap="round",
             opacity=0.6),
    ]
    return document(defs, body)


def star_points(cx, cy, outer, inner, count=5, rotation=-90):
    points = []
    for i in range(count * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(rotation + i * 180 / count)
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def rounded_star(cx, cy, outer, inner, count=5):
    """A star whose valleys curve: each tip is a point, each valley a quadratic bend."""
    points = star_points(cx, cy, outer, inner, count)
    d = f"M{points[0][0]:.1f} {points[0][1]:.1f}"
    for i in range(1, len(points), 2):
        valley = points[i]
        tip = points[(i + 1) % len(points)]
        d += f" Q{valley[0]:.1f} {valley[1]:.1f} {tip[0]:.1f} {tip[1]:.1f}"
    return d + " Z"


def starfish():
    defs = radial("starFill", [("0", "#ffe29a"), ("0.6", "#ff9f1c"), ("1", "#e85d04")], cx=0.5, cy=0.5, r=0.6)
    dots = []
    for arm in range(5):
        angle = math.radians(-90 + arm * 72)
        for step, size in ((34, 7), (58, 6), (80, 4.5)):
            dots.append(circle(128 + step * math.cos(angle), 136 + step * math.sin(angle), size, fill="#fff3c4"))
    body = [
        shadow(rx=86),
        path(rounded_star(128, 136, 112, 30), fill="url(#starFill)", stroke=OUTLINE, stroke_width=7,
             stroke_linejoin="round"),
        *dots,
        circle(128, 136, 12, fill="#fff3c4"),
    ]
    return document(defs, body)


def crab():
    defs = radial("crabFill", [("0", "#ff8a80"), ("0.6", "#e63946"), ("1", "#9d0208")], cx=0.45, cy=0.35, r=0.75)
    legs = []
    for side in (-1, 1):
        for i, lift in enumerate((0, 16, 32)):
            x0 = 128 + side * 60
            y0 = 160 + i * 12
            x1 = 128 + side * (104 + i * 6)
            y1 = 190 + i * 14 - lift // 2
            legs.append(path(f"M{x0} {y0} Q{x1} {y0 - 6} {x1 + side * 6} {y1 + 20}", fill="none", stroke=OUTLINE,
                             stroke_width=14, stroke_linecap="round"))
            legs.append(path(f"M{x0} {y0} Q{x1} {y0 - 6} {x1 + side * 6} {y1 + 20}", fill="none",
                             stroke="#d62828", stroke_width=7, stroke_linecap="round"))
    claws = []
    for side in (-1, 1):
        cx = 128 + side * 80
        arm = f"M{128 + side * 50} 140 Q{128 + side * 78} 128 {cx} 100"
        claws.append(path(arm, fill="none", stroke=OUTLINE, stroke_width=20, stroke_linecap="round"))
        claws.append(path(arm, fill="none", stroke="#e63946", stroke_width=11, stroke_linecap="round"))
        # A pincer: a round claw with a wedge cut out of its top.
        claw = (f"M{cx} 100 C{cx - side * 30} 96 {cx - side * 34} 54 {cx - side * 12} 40 L{cx} 70 "
                f"L{cx + side * 14} 38 C{cx + side * 40} 56 {cx + side * 30} 100 {cx} 100 Z")
        claws.append(path(claw, fill="url(#crabFill)", stroke=OUTLINE, stroke_width=6, stroke_linejoin="round"))
    eyes = []
    for side in (-1, 1):
        x = 128 + side * 22
        eyes.append(path(f"M{x} 130 L{x} 96", fill="none", stroke=OUTLINE, stroke_width=8, stroke_linecap="round"))
        eyes.append(circle(x, 92, 14, fill="#ffffff", stroke=OUTLINE, stroke_width=5))
        eyes.append(circle(x + side * 2, 94, 6, fill="#1b1b1b"))
    body = [
        shadow(rx=96),
        *legs,
        *claws,
        *eyes,
        ellipse(128, 162, 72, 46, fill="url(#crabFill)", stroke=OUTLINE, stroke_width=7),
        path("M104 172 Q128 190 152 172", fill="none", stroke=OUTLINE, stroke_width=5, stroke_linecap="round"),
        ellipse(106, 144, 18, 8, fill="#ffffff", opacity=0.45),
    ]
    return document(defs, body)


def seahorse():
    defs = linear("horseFill", [("0", "#c77dff"), ("1", "#5a189a")], x1=0.2, y1=0, x2=0.8, y2=1)
    outline = ("M150 36 C178 36 194 58 188 84 C185 98 174 104 176 116 C206 138 208 178 180 198 "
               "C164 210 154 216 152 230 C150 248 118 252 110 234 C104 220 122 206 134 216 "
               "C140 222 134 230 126 228 C138 206 152 192 150 170 C148 150 130 140 126 124 "
               "C124 112 130 104 126 98 L82 104 C66 106 62 86 78 82 L120 76 C116 56 128 36 150 36 Z")
    fin = "M178 128 C206 118 222 140 206 164 C200 150 190 140 178 138 Z"
    ridges = [path(f"M{146 - i * 2} {124 + i * 18} Q{158 - i * 2} {128 + i * 18} {166 - i * 3} {120 + i * 18}",
                   fill="none", stroke="#e0aaff", stroke_width=4, stroke_linecap="round") for i in range(4)]
    body = [
        shadow(cx=140, rx=56),
        path(fin, fill="#9d4edd", stroke=OUTLINE, stroke_width=6, stroke_linejoin="round"),
        path(outline, fill="url(#horseFill)", stroke=OUTLINE, stroke_width=7, stroke_linejoin="round"),
        *ridges,
        path("M150 40 L156 24 L164 40 L172 28 L176 46", fill="#9d4edd", stroke=OUTLINE, stroke_width=5,
             stroke_linejoin="round"),
        circle(156, 70, 11, fill="#ffffff", stroke=OUTLINE, stroke_width=4),
        circle(158, 70, 5, fill="#1b1b1b"),
        path("M138 52 C150 44 166 44 176 52", fill="none", stroke="#ffffff", stroke_width=5, stroke_linecap="round",
             opacity=0.5),
    ]
    return document(defs, body)


def sandcastle():
    defs = linear("castleFill", [("0", "#f6d58e"), ("1", "#c89b4a")], x1=0, y1=0, x2=0, y2=1)

    def tower(x, top, width):
        teeth = width / 5
        d = f"M{x} 220 L{x} {top + 14}"
        for i in range(5):
            left = x + i * teeth
            high = i % 2 == 0
            d += f" L{left:.1f} {top if high else top + 14} L{left + teeth:.1f} {top if high else top + 14}"
        d += f" L{x + width} {top + 14} L{x + width} 220 Z"
        return path(d, fill="url(#castleFill)", stroke=OUTLINE, stroke_width=6, stroke_linejoin="round")

    body = [
        shadow(rx=104),
        path("M128 40 L128 78", fill="none", stroke=OUTLINE, stroke_width=5),
        path("M130 40 L160 50 L130 60 Z", fill="#e63946", stroke=OUTLINE, stroke_width=4, stroke_linejoin="round"),
        tower(30, 100, 56),
        tower(170, 100, 56),
        tower(82, 76, 92),
        rect(24, 150, 208, 74, rx=6, fill="url(#castleFill)", stroke=OUTLINE, stroke_width=6),
        path("M108 224 L108 186 C108 168 148 168 148 186 L148 224 Z", fill="#7f5539", stroke=OUTLINE,
             stroke_width=5),
        rect(48, 122, 16, 22, rx=8, fill="#7f5539"),
        rect(192, 122, 16, 22, rx=8, fill="#7f5539"),
        rect(120, 104, 16, 24, rx=8, fill="#7f5539"),
        path("M36 170 Q60 178 84 170 M172 190 Q196 198 220 190", fill="none", stroke="#a47148", stroke_width=4,
             stroke_linecap="round"),
        circle(68, 200, 5, fill="#ffffff", opacity=0.7),
        circle(190, 168, 4, fill="#ffffff", opacity=0.7),
    ]
    return document(defs, body)


# The letters W, I, L and D as strokes, 26 high, drawn across the wild's ribbon.
WILD_LETTERS = ("M69 180 L77 206 L85 188 L93 206 L101 180 M115 180 L115 206 M129 180 L129 206 L147 206 "
                "M159 180 L159 206 L166 206 C183 206 187 197 187 193 C187 189 183 180 166 180 Z")


def sun():
    defs = (radial("sunFill", [("0", "#fff7ae"), ("0.55", "#ffd60a"), ("1", "#f77f00")], cx=0.45, cy=0.4, r=0.7)
            + linear("ribbonFill", [("0", "#ef233c"), ("1", "#a4161a")], x1=0, y1=0, x2=0, y2=1)
            + radial("glow", [("0", "#fff3b0", 0.9), ("1", "#ffba08", 0)], cx=0.5, cy=0.5, r=0.5))
    rays = []
    for i in range(16):
        long = i % 2 == 0
        angle = math.radians(i * 22.5)
        spread = math.radians(9 if long else 7)
        reach = 118 if long else 98
        base = 66
        tip = (128 + reach * math.cos(angle), 112 + reach * math.sin(angle))
        left = (128 + base * math.cos(angle - spread), 112 + base * math.sin(angle - spread))
        right = (128 + base * math.cos(angle + spread), 112 + base * math.sin(angle + spread))
        rays.append(polygon([left, tip, right], fill="#ffb703" if long else "#ffd60a", stroke=OUTLINE,
                            stroke_width=5, stroke_linejoin="round"))
    body = [
        circle(128, 112, 124, fill="url(#glow)"),
        *rays,
        circle(128, 112, 70, fill="url(#sunFill)", stroke=OUTLINE, stroke_width=7),
        path("M98 100 Q106 90 114 100 M142 100 Q150 90 158 100", fill="none", stroke=OUTLINE, stroke_width=6,
             stroke_linecap="round"),
        path("M102 124 Q128 148 154 124", fill="none", stroke=OUTLINE, stroke_width=6, stroke_linecap="round"),
        circle(94, 120, 8, fill="#ff8fa3", opacity=0.7),
        circle(162, 120, 8, fill="#ff8fa3", opacity=0.7),
        # The ribbon: folded tails behind a band.
        path("M20 184 L52 178 L52 222 L20 228 L32 206 Z", fill="#a4161a", stroke=OUTLINE, stroke_width=5,
             stroke_linejoin="round"),
        path("M236 184 L204 178 L204 222 L236 228 L224 206 Z", fill="#a4161a", stroke=OUTLINE, stroke_width=5,
             stroke_linejoin="round"),
        path("M40 172 Q128 160 216 172 L216 214 Q128 202 40 214 Z", fill="url(#ribbonFill)", stroke=OUTLINE,
             stroke_width=6, stroke_linejoin="round"),
        path(WILD_LETTERS, fill="none", stroke=OUTLINE, stroke_width=12, stroke_linecap="round",
             stroke_linejoin="round", transform="translate(0 -4)"),
        path(WILD_LETTERS, fill="none", stroke="#ffffff", stroke_width=6, stroke_linecap="round",
             stroke_linejoin="round", transform="translate(0 -4)"),
    ]
    return document(defs, body)


def pearl():
    defs = (radial("pearlFill", [("0", "#ffffff"), ("0.5", "#f1e9ff"), ("0.85", "#c8b6ff"), ("1", "#9d8df1")],
                   cx=0.38, cy=0.35, r=0.7)
            + linear("clamFill", [("0", "#4cc9f0"), ("1", "#3a0ca3")], x1=0, y1=0, x2=0, y2=1)
            + radial("halo", [("0", "#ffffff", 0.8), ("1", "#a2d2ff", 0)], cx=0.5, cy=0.5, r=0.5))
    top = "M36 118 C36 52 220 52 220 118 C190 104 66 104 36 118 Z"
    bottom = "M30 150 C40 236 216 236 226 150 C190 170 66 170 30 150 Z"
    ribs = [path(f"M{128 + dx} {68 + abs(dx) // 6} L{128 + dx // 3} 112", fill="none", stroke="#ffffff",
                 stroke_width=3, opacity=0.45) for dx in (-70, -42, -14, 14, 42, 70)]
    body = [
        shadow(rx=92),
        circle(128, 136, 110, fill="url(#halo)"),
        path(top, fill="url(#clamFill)", stroke=OUTLINE, stroke_width=6, stroke_linejoin="round"),
        *ribs,
        path(bottom, fill="url(#clamFill)", stroke=OUTLINE, stroke_width=6, stroke_linejoin="round"),
        ellipse(128, 152, 86, 16, fill="#ffafcc", stroke=OUTLINE, stroke_width=5),
        circle(128, 132, 40, fill="url(#pearlFill)", stroke=OUTLINE, stroke_width=5),
        circle(114, 118, 10, fill="#ffffff", opacity=0.9),
        path("M190 58 L196 72 L210 78 L196 84 L190 98 L184 84 L170 78 L184 72 Z", fill="#ffffff",
             stroke="#bde0fe", stroke_width=2),
    ]
    return document(defs, body)


def beachball():
    defs = ""
    cx, cy, r = 128, 124, 96
    segments = [
        ("M128 28 C60 40 40 110 56 180 C70 150 96 100 128 28 Z", "#e63946"),
        ("M128 28 C96 100 70 150 56 180 C80 210 110 220 128 220 C112 170 110 100 128 28 Z", "#ffffff"),
        ("M128 28 C110 100 112 170 128 220 C146 220 176 210 200 180 C168 140 146 90 128 28 Z", "#1d70e0"),
        ("M128 28 C146 90 168 140 200 180 C216 110 196 40 128 28 Z", "#ffd60a"),
    ]
    body = [
        shadow(rx=76),
        circle(cx, cy, r, fill="#ffffff"),
        *[path(d, fill=color, stroke=OUTLINE, stroke_width=4, stroke_linejoin="round") for d, color in segments],
        # The shade on the side away from the light.
        path("M200 72 C236 130 206 214 128 220 C176 200 212 140 200 72 Z", fill="#000000", opacity=0.22),
        circle(cx, cy, r, fill="none", stroke=OUTLINE, stroke_width=7),
        ellipse(128, 40, 16, 9, fill="#ffffff", stroke=OUTLINE, stroke_width=4),
        ellipse(92, 74, 18, 10, fill="#ffffff", opacity=0.6),
    ]
    return document(defs, body)


# The lighthouse stands across three rows: the pieces share one drawing, each showing its third.
PIECE = 256
TOWER_TOP = 150
TOWER_BOTTOM = 720


def tower_half_width(y):
    return 40 + (y - TOWER_TOP) * (74 - 40) / (TOWER_BOTTOM - TOWER_TOP)


def lighthouse_piece(index):
    offset = index * PIECE
    defs = linear("sky", [("0", "#8ecae6"), ("1", "#caf0f8")], x1=0, y1=0, x2=0, y2=1)
    top_round = 24 if index == 0 else 0
    bottom_round = 24 if index == 2 else 0
    backdrop = (f"M8 {top_round} Q8 0 {8 + top_round} 0 L{248 - top_round} 0 Q248 0 248 {top_round} "
                f"L248 {256 - bottom_round} Q248 256 {248 - bottom_round} 256 L{8 + bottom_round} 256 "
                f"Q8 256 8 {256 - bottom_round} Z")
    body = [path(backdrop, fill="url(#sky)")]
    if index == 0:
        body += [
            polygon([(128, 80), (256, 40), (256, 120)], fill="#fff3b0", opacity=0.55),
            polygon([(128, 80), (0, 40), (0, 120)], fill="#fff3b0", opacity=0.55),
        ]
    bands = []
    band = 80
    start = TOWER_TOP
    stripe = 0
    while start < TOWER_BOTTOM:
        end = min(start + band, TOWER_BOTTOM)
        top, bottom = max(start, offset), min(end, offset + PIECE)
        if top < bottom:
            a, b = tower_half_width(top), tower_half_width(bottom)
            points = [(128 - a, top - offset), (128 + a, top - offset), (128 + b, bottom - offset),
                      (128 - b, bottom - offset)]
            bands.append(polygon(points, fill="#e63946" if stripe % 2 == 0 else "#fdfcdc"))
        start = end
        stripe += 1
    body += bands
    # The outline runs down both sides of the tower in this piece.
    top, bottom = max(TOWER_TOP, offset), min(TOWER_BOTTOM, offset + PIECE)
    if top < bottom:
        a, b = tower_half_width(top), tower_half_width(bottom)
        for side in (-1, 1):
            body.append(path(f"M{128 + side * a:.1f} {top - offset} L{128 + side * b:.1f} {bottom - offset}",
                             fill="none", stroke=OUTLINE, stroke_width=7))
        body.append(path(f"M{128 - a + 10:.1f} {top - offset} L{128 - b + 12:.1f} {bottom - offset}", fill="none",
                         stroke="#ffffff", stroke_width=6, opacity=0.35))
    if index == 0:
        body += [
            rect(78, 140, 100, 16, rx=4, fill="#3d405b", stroke=OUTLINE, stroke_width=5),
            path("M84 140 L84 120 M100 140 L100 120 M116 140 L116 120 M140 140 L140 120 M156 140 L156 120 "
                 "M172 140 L172 120 M80 120 L176 120", fill="none", stroke=OUTLINE, stroke_width=4),
            rect(100, 64, 56, 58, rx=6, fill="#ffe066", stroke=OUTLINE, stroke_width=6),
            circle(128, 92, 16, fill="#ffffff", opacity=0.9),
            path("M92 66 Q128 18 164 66 Z", fill="#e63946", stroke=OUTLINE, stroke_width=6, stroke_linejoin="round"),
            circle(128, 30, 7, fill="#3d405b", stroke=OUTLINE, stroke_width=4),
        ]
    if index == 1:
        body += [rect(116, 96, 24, 40, rx=12, fill="#3d405b", stroke=OUTLINE, stroke_width=5)]
    if index == 2:
        body += [
            path("M110 200 L110 170 C110 150 146 150 146 170 L146 200 Z", fill="#7f5539", stroke=OUTLINE,
                 stroke_width=5),
            path("M8 256 L8 214 C40 196 70 206 96 200 L160 200 C190 206 214 194 248 212 L248 256 Z",
                 fill="#e9c46a", stroke=OUTLINE, stroke_width=6, stroke_linejoin="round"),
            ellipse(52, 222, 26, 14, fill="#8d99ae", stroke=OUTLINE, stroke_width=5),
            ellipse(206, 226, 22, 12, fill="#8d99ae", stroke=OUTLINE, stroke_width=5),
        ]
    return document(defs, body)


def sand():
    defs = radial("sandFill", [("0", "#fff4d6"), ("0.7", "#f4dca4"), ("1", "#e3c07a")], cx=0.5, cy=0.45, r=0.75)
    specks = [circle(x, y, 2.5, fill="#c9a25e", opacity=0.5)
              for x, y in ((40, 52), (200, 40), (70, 210), (220, 190), (150, 228), (30, 150), (226, 110))]
    body = [rect(6, 6, 244, 244, rx=28, fill="url(#sandFill)", stroke="#c9a25e", stroke_width=4), *specks]
    return document(defs, body)


def winbox():
    glow = [rect(10, 10, 236, 236, rx=30, fill="none", stroke="#ffd60a", stroke_width=width, opacity=opacity)
            for width, opacity in ((20, 0.18), (14, 0.3), (9, 0.5))]
    body = [
        *glow,
        rect(10, 10, 236, 236, rx=30, fill="none", stroke="#fff3b0", stroke_width=6),
        rect(10, 10, 236, 236, rx=30, fill="#fff3b0", opacity=0.12),
    ]
    return document("", body)


def linebox():
    body = [rect(14, 14, 228, 228, rx=28, fill="none", stroke="#ffffff", stroke_width=5, opacity=0.7,
                 stroke_dasharray="18 12")]
    return document("", body)


SYMBOLS = {
    "shell": shell,
    "starfish": starfish,
    "crab": crab,
    "seahorse": seahorse,
    "sandcastle": sandcastle,
    "sun": sun,
    "pearl": pearl,
    "beachball": beachball,
    "lighthouse_top": lambda: lighthouse_piece(0),
    "lighthouse_mid": lambda: lighthouse_piece(1),
    "lighthouse_bottom": lambda: lighthouse_piece(2),
    "sand": sand,
    "winbox": winbox,
    "linebox": linebox,
}


def main():
    for name, draw in SYMBOLS.items():
        write(os.path.join(ART, name + ".svg"), draw())


if __name__ == "__main__":
    main()
