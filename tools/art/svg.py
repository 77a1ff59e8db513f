"""Small helpers that write SVG elements as text, for the art scripts beside this file."""

OUTLINE = "#2b1a0e"


def _attributes(attributes):
    parts = []
    for key, value in attributes.items():
        if value is None:
            continue
        if isinstance(value, float):
            value = f"{value:.1f}".rstrip("0").rstrip(".")
        parts.append(f'{key.replace("_", "-")}="{value}"')
    return " ".join(parts)


def element(name, **attributes):
    return f"<{name} {_attributes(attributes)}/>"


def path(d, **attributes):
    return element("path", d=d, **attributes)


def circle(cx, cy, r, **attributes):
    return element("circle", cx=float(cx), cy=float(cy), r=float(r), **attributes)


def ellipse(cx, cy, rx, ry, **attributes):
    return element("ellipse", cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), **attributes)


def rect(x, y, width, height, **attributes):
    return element("rect", x=float(x), y=float(y), width=float(width), height=float(height), **attributes)


def polygon(points, **attributes):
    return element("polygon", points=" ".join(f"{x:.1f},{y:.1f}" for x, y in points), **attributes)


def _stops(stops):
    text = ""
    for stop in stops:
        offset, color = stop[0], stop[1]
        opacity = f' stop-opacity="{stop[2]}"' if len(stop) > 2 else ""
        text += f'<stop offset="{offset}" stop-color="{color}"{opacity}/>'
    return text


def _percent(fraction):
    # The rasteriser reads bare numbers as user-space lengths even in bounding-box units: give percentages.
    return f"{fraction * 100:g}%"


def linear(name, stops, x1=0, y1=0, x2=0, y2=1):
    ends = " ".join(f'{key}="{_percent(value)}"' for key, value in (("x1", x1), ("y1", y1), ("x2", x2), ("y2", y2)))
    return f'<linearGradient id="{name}" {ends}>{_stops(stops)}</linearGradient>'


def radial(name, stops, cx=0.5, cy=0.5, r=0.5):
    return (f'<radialGradient id="{name}" cx="{_percent(cx)}" cy="{_percent(cy)}" r="{_percent(r)}">'
            f"{_stops(stops)}</radialGradient>")


def document(defs, body, width=256, height=256):
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n')
    defs_text = f"<defs>{defs}</defs>\n" if defs else ""
    return head + defs_text + "\n".join(body) + "\n</svg>\n"


def write(file, text):
    with open(file, "w", encoding="utf-8") as out:
        out.write(text)
