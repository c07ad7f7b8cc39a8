#!/usr/bin/env python3
"""Draws the main program's icons, toolbar pictures, cursors and About picture as PNG files.

Pictures are made of simple filled shapes in a small design grid, rasterised with
supersampling so that edges are smooth at every size. Toolbar and header pictures keep
magenta (255, 0, 255) in their fully transparent pixels, so that they work both with
their alpha channel and with magenta as the transparent colour.

Run from this folder: python3 draw_images.py
"""
import math
import struct
import zlib

MAGENTA = (255, 0, 255)


def rgb(hex_text, alpha=255):
    value = int(hex_text.lstrip("#"), 16)
    return ((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF, alpha)


# Palette.
INK = rgb("#2b2f36")
WHITE = rgb("#ffffff")
PAPER = rgb("#fbfcfd")
LINE = rgb("#9aa3ad")
GREY_DARK = rgb("#5d6670")
GREY = rgb("#8c96a1")
GREY_LIGHT = rgb("#c9d0d7")
GREY_PALE = rgb("#e6eaee")
BLUE_DARK = rgb("#1d4f91")
BLUE = rgb("#2f6fc4")
BLUE_LIGHT = rgb("#8fb8ec")
TEAL = rgb("#1c8c8c")
GREEN = rgb("#2e9e4f")
GREEN_DARK = rgb("#1f7a3a")
RED = rgb("#d23a32")
RED_DARK = rgb("#a8241e")
ORANGE = rgb("#e8912c")
YELLOW = rgb("#f7c531")
YELLOW_DARK = rgb("#c99412")
SKIN = rgb("#f1c9a5")
BROWN = rgb("#a8793d")
BROWN_LIGHT = rgb("#d9b071")


# ---------------------------------------------------------------------------
# Shapes: each is (bounding box, inside test, colour) in design units.


def rect(x0, y0, x1, y1, color):
    return ((x0, y0, x1, y1), lambda x, y: x0 <= x < x1 and y0 <= y < y1, color)


def rrect(x0, y0, x1, y1, r, color):
    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

    return ((x0, y0, x1, y1), inside, color)


def ellipse(cx, cy, rx, ry, color):
    return ((cx - rx, cy - ry, cx + rx, cy + ry), lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1, color)


def circle(cx, cy, r, color):
    return ellipse(cx, cy, r, r, color)


def ring(cx, cy, r_outer, r_inner, color):
    def inside(x, y):
        d = (x - cx) ** 2 + (y - cy) ** 2
        return r_inner * r_inner <= d <= r_outer * r_outer

    return ((cx - r_outer, cy - r_outer, cx + r_outer, cy + r_outer), inside, color)


def poly(points, color):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]

    def inside(x, y):
        result = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result

    return ((min(xs), min(ys), max(xs), max(ys)), inside, color)


def stroke(x0, y0, x1, y1, width, color):
    """A line with round ends."""
    half = width / 2
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy or 1e-9

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx - x, y0 + t * dy - y
        return px * px + py * py <= half * half

    box = (min(x0, x1) - half, min(y0, y1) - half, max(x0, x1) + half, max(y0, y1) + half)
    return (box, inside, color)


def arc(cx, cy, r, width, start_deg, end_deg, color):
    """A circular arc band between two angles (degrees, counter-clockwise from 3 o'clock,
    with y pointing down as on screen)."""
    half = width / 2
    lo, hi = sorted((start_deg, end_deg))

    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if abs(d - r) > half:
            return False
        angle = math.degrees(math.atan2(cy - y, x - cx)) % 360
        return any(lo <= a <= hi for a in (angle, angle - 360, angle + 360))

    return ((cx - r - half, cy - r - half, cx + r + half, cy + r + half), inside, color)


def clipped(shape, y_max):
    """The part of a shape above y_max."""
    (x0, y0, x1, y1), inside, color = shape
    return ((x0, y0, x1, min(y1, y_max)), lambda x, y: y < y_max and inside(x, y), color)


def outlined_rect(x0, y0, x1, y1, fill, edge, w=1.0):
    return [rect(x0, y0, x1, y1, edge), rect(x0 + w, y0 + w, x1 - w, y1 - w, fill)]


def outlined_rrect(x0, y0, x1, y1, r, fill, edge, w=1.0):
    return [rrect(x0, y0, x1, y1, r, edge), rrect(x0 + w, y0 + w, x1 - w, y1 - w, max(r - w, 0), fill)]


# ---------------------------------------------------------------------------
# Rasterising and writing.


def render(shapes, size, design, samples=None, background=None):
    """Renders shapes (design units, `design` wide) to size x size RGBA rows."""
    return render_rect(shapes, size, size, design, samples, background)


def render_rect(shapes, width, height, design, samples=None, background=None):
    scale = width / design
    s = samples or (8 if width <= 32 else 4)
    sw, sh = width * s, height * s
    # Premultiplied RGBA per sample.
    buf = [[0.0, 0.0, 0.0, 0.0] for _ in range(sw * sh)]
    if background is not None:
        for py in range(sh):
            for px in range(sw):
                r, g, b = background((px + 0.5) / s, (py + 0.5) / s)
                buf[py * sw + px] = [r, g, b, 255.0]
    step = 1.0 / (s * scale)
    for (bx0, by0, bx1, by1), inside, color in shapes:
        cr, cg, cb, ca = color
        a = ca / 255.0
        px0 = max(0, int(math.floor(bx0 * scale * s)))
        py0 = max(0, int(math.floor(by0 * scale * s)))
        px1 = min(sw, int(math.ceil(bx1 * scale * s)) + 1)
        py1 = min(sh, int(math.ceil(by1 * scale * s)) + 1)
        for py in range(py0, py1):
            y = (py + 0.5) * step
            row = py * sw
            for px in range(px0, px1):
                x = (px + 0.5) * step
                if inside(x, y):
                    cell = buf[row + px]
                    keep = 1.0 - a
                    cell[0] = cr * a + cell[0] * keep
                    cell[1] = cg * a + cell[1] * keep
                    cell[2] = cb * a + cell[2] * keep
                    cell[3] = 255.0 * a + cell[3] * keep
    out = []
    n = s * s
    for y in range(height):
        row = []
        for x in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(s):
                base = (y * s + sy) * sw + x * s
                for sx in range(s):
                    cell = buf[base + sx]
                    acc[0] += cell[0]
                    acc[1] += cell[1]
                    acc[2] += cell[2]
                    acc[3] += cell[3]
            alpha = acc[3] / n
            if alpha < 1.0:
                row.append((0, 0, 0, 0))
                continue
            # Undo the premultiplication.
            row.append(tuple(min(255, round(acc[i] / acc[3] * 255)) for i in range(3)) + (round(alpha),))
        out.append(row)
    return out


def with_magenta(img):
    """Fully transparent pixels carry magenta, the transparent colour of toolbar pictures."""
    return [[MAGENTA + (0,) if p[3] == 0 else p for p in row] for row in img]


def greyed(img):
    """The unavailable look: grey, lighter and a little transparent."""
    out = []
    for row in img:
        new_row = []
        for r, g, b, a in row:
            if a == 0:
                new_row.append((0, 0, 0, 0))
                continue
            lum = 0.299 * r + 0.587 * g + 0.114 * b
            v = round(lum * 0.45 + 190 * 0.55)
            new_row.append((v, v, v, round(a * 0.85)))
        out.append(new_row)
    return out


def write_png(name, img, alpha=True):
    height, width = len(img), len(img[0])
    if alpha:
        raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in img)
        color_type = 6
    else:
        raw = b"".join(b"\x00" + b"".join(bytes(p[:3]) for p in row) for row in img)
        color_type = 2

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, color_type, 0, 0, 0)
    with open(name, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# ---------------------------------------------------------------------------
# Reusable motifs, in a 16-unit grid (scaled by `k` and moved by (ox, oy)).


def at(shapes_fn, k=1.0, ox=0.0, oy=0.0):
    """Calls a motif drawn in a 16-unit grid with a transform."""
    return shapes_fn(lambda x: ox + x * k, lambda y: oy + y * k, k)


def machine_motif(X, Y, k):
    """A multifunction printer: paper on top, body with output slot and a panel light."""
    return [
        *outlined_rect(X(4), Y(1), X(12), Y(7), PAPER, LINE, 0.8 * k),
        rect(X(5.5), Y(3), X(10.5), Y(3.8), LINE),
        rect(X(5.5), Y(4.8), X(9.5), Y(5.6), LINE),
        *outlined_rrect(X(1), Y(6), X(15), Y(14), 1.5 * k, GREY_LIGHT, GREY_DARK, k),
        rect(X(2), Y(7), X(14), Y(8.5), GREY_PALE),
        rect(X(3), Y(10), X(10), Y(11.2), INK),
        rrect(X(11), Y(9.5), X(13.5), Y(11.5), 0.6 * k, GREEN),
    ]


def person_motif(X, Y, k, body=BLUE, edge=BLUE_DARK):
    return [
        clipped(ellipse(X(8), Y(15.5), 6.2 * k, 5.8 * k, edge), Y(16)),
        clipped(ellipse(X(8), Y(15.5), 5.2 * k, 4.8 * k, body), Y(15.2)),
        circle(X(8), Y(5.5), 3.6 * k, rgb("#b07a52")),
        circle(X(8), Y(5.5), 2.8 * k, SKIN),
    ]


def group_motif(X, Y, k):
    back = [
        ellipse(X(11), Y(13), 4.6 * k, 4.2 * k, GREEN_DARK),
        ellipse(X(11), Y(13), 3.7 * k, 3.4 * k, GREEN),
        circle(X(11), Y(5), 2.9 * k, rgb("#b07a52")),
        circle(X(11), Y(5), 2.2 * k, SKIN),
    ]
    front = [
        clipped(ellipse(X(5.5), Y(15), 5.0 * k, 4.8 * k, BLUE_DARK), Y(16)),
        clipped(ellipse(X(5.5), Y(15), 4.1 * k, 3.9 * k, BLUE), Y(15.2)),
        circle(X(5.5), Y(6.5), 3.1 * k, rgb("#b07a52")),
        circle(X(5.5), Y(6.5), 2.4 * k, SKIN),
    ]
    return back + front


def fax_motif(X, Y, k):
    """A fax machine with its handset."""
    return [
        *outlined_rect(X(6), Y(1), X(13), Y(6), PAPER, LINE, 0.8 * k),
        rect(X(7.5), Y(2.8), X(11.5), Y(3.6), LINE),
        *outlined_rrect(X(1), Y(5), X(15), Y(14.5), 1.5 * k, rgb("#f1e3c8"), BROWN, k),
        *outlined_rrect(X(1.8), Y(5.8), X(5.2), Y(13.7), 1.2 * k, rgb("#4a4f57"), INK, 0.6 * k),
        rect(X(7), Y(8), X(14), Y(8.9), INK),
        *[rect(X(7 + 2.4 * i), Y(10.2 + 1.9 * j), X(8.6 + 2.4 * i), Y(11.4 + 1.9 * j), GREY_DARK)
          for i in range(3) for j in range(2)],
    ]


def envelope_motif(X, Y, k):
    return [
        *outlined_rect(X(0.5), Y(3), X(15.5), Y(13.5), WHITE, BLUE_DARK, k),
        poly([(X(1.2), Y(3.6)), (X(8), Y(9.4)), (X(14.8), Y(3.6)), (X(14.8), Y(4.8)), (X(8), Y(10.8)),
              (X(1.2), Y(4.8))], BLUE),
        stroke(X(1.3), Y(12.7), X(6), Y(8.2), 0.9 * k, BLUE_LIGHT),
        stroke(X(14.7), Y(12.7), X(10), Y(8.2), 0.9 * k, BLUE_LIGHT),
    ]


def server_motif(X, Y, k):
    """A server tower with two drive bays and a network lead."""
    return [
        *outlined_rrect(X(3.5), Y(0.5), X(12.5), Y(13), 1.2 * k, GREY_LIGHT, GREY_DARK, k),
        rect(X(5), Y(2.5), X(11), Y(4), GREY_DARK),
        rect(X(5), Y(5.5), X(11), Y(7), GREY_DARK),
        circle(X(10), Y(10.5), 0.9 * k, GREEN),
        rect(X(7.4), Y(13), X(8.6), Y(14.5), GREY_DARK),
        rect(X(2), Y(14.2), X(14), Y(15.5), TEAL),
    ]


def pc_fax_motif(X, Y, k):
    """A monitor with a fax page on its screen."""
    return [
        *outlined_rrect(X(0.5), Y(1), X(15.5), Y(11.5), 1.0 * k, rgb("#dfe9f5"), GREY_DARK, k),
        rect(X(2), Y(2.5), X(14), Y(10), rgb("#3c7dd0")),
        *outlined_rect(X(5), Y(3.3), X(11), Y(9.6), PAPER, LINE, 0.6 * k),
        rect(X(6.2), Y(4.8), X(9.8), Y(5.5), BLUE),
        rect(X(6.2), Y(6.5), X(9.8), Y(7.1), LINE),
        rect(X(6.2), Y(8), X(8.8), Y(8.6), LINE),
        rect(X(6.5), Y(11.5), X(9.5), Y(13), GREY_DARK),
        rrect(X(3), Y(13), X(13), Y(15), 0.8 * k, GREY),
    ]


def card_motif(X, Y, k):
    """An address card: a blue band, a portrait and text lines."""
    return [
        *outlined_rrect(X(0.5), Y(2.5), X(15.5), Y(13.5), 1.2 * k, PAPER, BLUE_DARK, k),
        rect(X(1.5), Y(3.5), X(14.5), Y(5.3), BLUE),
        circle(X(4.8), Y(8.3), 1.7 * k, rgb("#b07a52")),
        circle(X(4.8), Y(8.3), 1.2 * k, SKIN),
        clipped(ellipse(X(4.8), Y(12.6), 2.8 * k, 2.3 * k, BLUE), Y(12.5)),
        rect(X(8.2), Y(7), X(13.8), Y(7.9), LINE),
        rect(X(8.2), Y(9.2), X(13.8), Y(10.1), LINE),
        rect(X(8.2), Y(11.2), X(12), Y(12.1), LINE),
    ]


def star_motif(X, Y, k):
    """The yellow spark that marks New."""
    points = []
    for i in range(10):
        r = (4.0 if i % 2 == 0 else 1.7) * k
        angle = math.radians(-90 + 36 * i)
        points.append((X(4) + r * math.cos(angle), Y(4) + r * math.sin(angle)))
    inner = []
    for i in range(10):
        r = (3.0 if i % 2 == 0 else 1.2) * k
        angle = math.radians(-90 + 36 * i)
        inner.append((X(4) + r * math.cos(angle), Y(4.1) + r * math.sin(angle)))
    return [poly(points, YELLOW_DARK), poly(inner, YELLOW)]


# ---------------------------------------------------------------------------
# The pictures.


def program_icon(size):
    """A printer/fax with an address card in front of it."""
    shapes = at(machine_motif, 1.55, -0.5, 1.0) + at(card_motif, 1.05, 15.0, 14.5)
    return render(shapes, size, 32)


def node_icon(motif):
    return render(at(motif), 16, 16)


def toolbar_picture(*layers):
    shapes = []
    for motif, k, ox, oy in layers:
        shapes += at(motif, k, ox, oy)
    return with_magenta(render(shapes, 32, 32))


def pencil_motif(X, Y, k):
    """A pencil lying from top right to bottom left."""
    def along(t, n):  # a point t along the pencil, n across it
        x0, y0, x1, y1 = 14.5, 1.5, 3.0, 13.0
        length = math.hypot(x1 - x0, y1 - y0)
        ux, uy = (x1 - x0) / length, (y1 - y0) / length
        return (X(x0 + ux * t - uy * n), Y(y0 + uy * t + ux * n))

    return [
        poly([along(0, -1.6), along(2.5, -1.6), along(2.5, 1.6), along(0, 1.6)], RED),
        poly([along(2.5, -1.6), along(3.3, -1.6), along(3.3, 1.6), along(2.5, 1.6)], GREY_LIGHT),
        poly([along(3.3, -1.6), along(12.5, -1.6), along(12.5, 1.6), along(3.3, 1.6)], YELLOW_DARK),
        poly([along(3.3, -0.6), along(12.5, -0.6), along(12.5, 0.6), along(3.3, 0.6)], YELLOW),
        poly([along(12.5, -1.6), along(15.8, 0), along(12.5, 1.6)], BROWN_LIGHT),
        poly([along(14.8, -0.5), along(16.2, 0), along(14.8, 0.5)], INK),
    ]


def floppy_motif(X, Y, k):
    return [
        poly([(X(1), Y(1)), (X(13), Y(1)), (X(15), Y(3)), (X(15), Y(15)), (X(1), Y(15))], BLUE_DARK),
        poly([(X(2), Y(2)), (X(12.5), Y(2)), (X(14), Y(3.5)), (X(14), Y(14)), (X(2), Y(14))], BLUE),
        rect(X(4), Y(2), X(12), Y(6.5), GREY_PALE),
        rect(X(9.5), Y(2.8), X(11.2), Y(5.8), BLUE_DARK),
        rect(X(3.5), Y(8.5), X(12.5), Y(14), WHITE),
        rect(X(4.8), Y(10), X(11.2), Y(10.7), LINE),
        rect(X(4.8), Y(12), X(11.2), Y(12.7), LINE),
    ]


def page_motif(X, Y, k, lines=True):
    shapes = [
        poly([(X(2), Y(0.5)), (X(10), Y(0.5)), (X(14), Y(4.5)), (X(14), Y(15.5)), (X(2), Y(15.5))], GREY_DARK),
        poly([(X(3), Y(1.5)), (X(9.6), Y(1.5)), (X(13), Y(4.9)), (X(13), Y(14.5)), (X(3), Y(14.5))], PAPER),
        poly([(X(9.3), Y(1.3)), (X(9.3), Y(5.2)), (X(13.2), Y(5.2))], GREY_LIGHT),
    ]
    if lines:
        shapes += [rect(X(5), Y(7.5 + 2 * i), X(11), Y(8.3 + 2 * i), LINE) for i in range(3)]
    return shapes


def clipboard_motif(X, Y, k):
    return [
        *outlined_rrect(X(1.5), Y(2), X(14.5), Y(15.5), 1.2 * k, BROWN_LIGHT, BROWN, k),
        rect(X(3.5), Y(4.5), X(12.5), Y(14), PAPER),
        rect(X(5), Y(7), X(11), Y(7.8), LINE),
        rect(X(5), Y(9.2), X(11), Y(10), LINE),
        rect(X(5), Y(11.4), X(9), Y(12.2), LINE),
        *outlined_rrect(X(5), Y(0.5), X(11), Y(4.5), 1.0 * k, GREY_LIGHT, GREY_DARK, 0.8 * k),
    ]


def delete_motif(X, Y, k):
    return [
        stroke(X(3), Y(3), X(13), Y(13), 4.2 * k, RED_DARK),
        stroke(X(13), Y(3), X(3), Y(13), 4.2 * k, RED_DARK),
        stroke(X(3), Y(3), X(13), Y(13), 2.8 * k, RED),
        stroke(X(13), Y(3), X(3), Y(13), 2.8 * k, RED),
    ]


def turn_arrow_motif(X, Y, k, mirrored):
    """A curved arrow: undo points left, redo (mirrored) points right."""
    def mx(x):
        return X(16 - x) if mirrored else X(x)

    band = arc(X(8.5), Y(10), 5.0 * k, 2.6 * k, -60, 180, BLUE)
    if mirrored:
        band = arc(X(7.5), Y(10), 5.0 * k, 2.6 * k, 0, 240, BLUE)
    head = poly([(mx(0.2), Y(9.2)), (mx(7.0), Y(9.2)), (mx(3.6), Y(14.2))], BLUE_DARK)
    return [band, head]


def magnifier_motif(X, Y, k):
    return [
        stroke(X(9.8), Y(9.8), X(14.5), Y(14.5), 3.4 * k, BROWN),
        stroke(X(10.3), Y(10.3), X(14.2), Y(14.2), 2.0 * k, BROWN_LIGHT),
        circle(X(6.5), Y(6.5), 5.6 * k, GREY_DARK),
        circle(X(6.5), Y(6.5), 4.3 * k, rgb("#cfe3fa")),
        arc(X(6.5), Y(6.5), 2.9 * k, 1.0 * k, 100, 170, WHITE),
    ]


def triangle(up):
    """Sort marks of a list header: a small grey triangle."""
    pts = [(4, 11), (12, 11), (8, 5)] if up else [(4, 5), (12, 5), (8, 11)]
    return render([poly(pts, GREY_DARK)], 16, 16)


def email_message_picture():
    """The e-mail message settings: an envelope with a pencil writing on it."""
    shapes = at(envelope_motif, 1.6, 0.5, 5.0) + at(pencil_motif, 1.1, 14.0, 0.5)
    return render(shapes, 32, 32)


def type_header():
    """Header picture of the Type column: a small page with a card on it."""
    shapes = at(page_motif, 0.8, 0, 0) + at(card_motif, 0.6, 6.5, 6.5)
    return with_magenta(render(shapes, 16, 16))


def group_header():
    return with_magenta(render(at(group_motif, 0.95, 0.4, 0.2), 16, 16))


def pointer(shapes):
    """The usual arrow pointer, tip at (0, 0), in a 32-unit cursor grid."""
    outline = [(0.5, 0.5), (0.5, 17), (4.5, 13), (7.5, 19.5), (10, 18.5), (7.2, 12.2), (12.5, 12.2)]
    body = [(1.6, 3.0), (1.6, 14.4), (4.8, 11.2), (7.9, 18.0), (8.8, 17.6), (5.8, 11.0), (10.0, 11.0)]
    return [poly(outline, INK), poly(body, WHITE)] + shapes


def drop_cursor():
    badge = [*outlined_rect(14, 16, 28, 30, WHITE, INK), rect(20, 18, 22, 28, GREEN), rect(16, 22, 26, 24, GREEN)]
    return render(pointer(badge), 32, 32)


def no_drop_cursor():
    badge = [circle(21, 22, 8, WHITE), ring(21, 22, 8, 6, RED), stroke(16.8, 17.8, 25.2, 26.2, 2.0, RED)]
    return render(pointer(badge), 32, 32)


def about_picture():
    """A calm night-blue gradient with soft waves near the bottom, dark enough for white text."""
    width, height = 496, 328
    top_left = (16, 42, 78)
    bottom_right = (22, 96, 124)

    def background(x, y):
        t = min(1.0, max(0.0, (x / width) * 0.45 + (y / height) * 0.55))
        return tuple(top_left[i] + (bottom_right[i] - top_left[i]) * t for i in range(3))

    glow = (255, 255, 255, 16)
    shapes = [
        # A soft light in the top right corner: concentric discs add up towards the centre.
        *[circle(470, 40, r, (255, 255, 255, 3)) for r in range(60, 200, 10)],
        arc(250, 1180, 900, 3, 70, 110, glow),
        arc(250, 1210, 900, 2, 65, 115, glow),
        arc(380, 1250, 920, 2, 68, 112, (255, 255, 255, 12)),
        rect(0, 318, width, height, (255, 255, 255, 22)),
    ]
    return render_rect(shapes, width, height, width, samples=2, background=background)


def main():
    write_png("app_icon.png", program_icon(32))
    write_png("app_icon_48.png", program_icon(48))
    write_png("app_icon_128.png", program_icon(128))

    nodes = {
        "machine": machine_motif,
        "contact": person_motif,
        "group": group_motif,
        "fax": fax_motif,
        "email": envelope_motif,
        "server": server_motif,
    }
    for name, motif in nodes.items():
        img = node_icon(motif)
        write_png(f"node_{name}.png", img)
        write_png(f"node_{name}_off.png", greyed(img))
    write_png("node_pcfax.png", node_icon(pc_fax_motif))

    write_png("tb_new_machine.png", toolbar_picture((machine_motif, 1.75, 2.0, 3.0), (star_motif, 1.45, -0.5, -0.5)))
    write_png("tb_new_pcfax.png", toolbar_picture((pc_fax_motif, 1.75, 2.0, 3.0), (star_motif, 1.45, -0.5, -0.5)))
    write_png("tb_edit.png", toolbar_picture((card_motif, 1.7, 0.5, 4.0), (pencil_motif, 1.55, 8.0, -0.5)))
    write_png("tb_save_all.png", toolbar_picture((floppy_motif, 1.55, 0.5, 0.5), (floppy_motif, 1.3, 10.5, 10.5)))
    write_png("tb_copy.png", toolbar_picture((page_motif, 1.45, 1.0, 1.0), (page_motif, 1.45, 9.0, 8.5)))
    write_png("tb_paste.png", toolbar_picture((clipboard_motif, 1.75, 1.0, 1.5), (page_motif, 1.05, 15.0, 14.5)))
    write_png("tb_delete.png", toolbar_picture((delete_motif, 1.75, 2.0, 2.0)))
    write_png("tb_undo.png", toolbar_picture((lambda X, Y, k: turn_arrow_motif(X, Y, k, False), 1.85, 1.2, -1.5)))
    write_png("tb_redo.png", toolbar_picture((lambda X, Y, k: turn_arrow_motif(X, Y, k, True), 1.85, 1.2, -1.5)))
    write_png("tb_search.png", toolbar_picture((magnifier_motif, 1.8, 1.5, 1.5)))

    write_png("email_message.png", email_message_picture())

    write_png("sort_ascending.png", triangle(True))
    write_png("sort_descending.png", triangle(False))
    write_png("header_type.png", type_header())
    write_png("header_group.png", group_header())
    write_png("cursor_drop.png", drop_cursor())
    write_png("cursor_no_drop.png", no_drop_cursor())
    write_png("about.png", about_picture(), alpha=False)


if __name__ == "__main__":
    main()
