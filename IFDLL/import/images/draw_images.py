#!/usr/bin/env python3
"""Draws the small icons and cursors of the import windows as PNG files (RGBA).

Run from this folder: python3 draw_images.py
"""
import math
import struct
import zlib

CLEAR = (0, 0, 0, 0)
BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)
GREY = (128, 128, 128, 255)
BLUE = (40, 90, 200, 255)
PALE = (200, 220, 250, 255)
RED = (210, 30, 30, 255)
GREEN = (30, 150, 60, 255)
SKIN = (240, 200, 160, 255)


def canvas(size):
    return [[CLEAR] * size for _ in range(size)]


def rect(img, x0, y0, x1, y1, color):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            img[y][x] = color


def frame(img, x0, y0, x1, y1, color):
    for x in range(x0, x1 + 1):
        img[y0][x] = img[y1][x] = color
    for y in range(y0, y1 + 1):
        img[y][x0] = img[y][x1] = color


def line(img, x0, y0, x1, y1, color):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        img[round(y0 + (y1 - y0) * i / steps)][round(x0 + (x1 - x0) * i / steps)] = color


def disc(img, cx, cy, r, color, ring=None):
    for y, row in enumerate(img):
        for x in range(len(row)):
            d = math.hypot(x - cx, y - cy)
            if d <= r:
                row[x] = color
            if ring is not None and r - 1.2 <= d <= r:
                row[x] = ring


def write_png(name, img):
    height, width = len(img), len(img[0])
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in img)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(name, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def fax_icon():  # a fax machine with paper
    img = canvas(16)
    rect(img, 4, 1, 11, 6, WHITE)
    frame(img, 4, 1, 11, 6, GREY)
    rect(img, 1, 6, 14, 14, PALE)
    frame(img, 1, 6, 14, 14, BLACK)
    rect(img, 3, 9, 8, 12, GREY)
    for x in (10, 12):
        for y in (9, 11):
            img[y][x] = BLACK
    return img


def mail_icon():  # an envelope
    img = canvas(16)
    rect(img, 1, 3, 14, 12, WHITE)
    frame(img, 1, 3, 14, 12, BLACK)
    line(img, 1, 3, 7, 8, BLUE)
    line(img, 14, 3, 8, 8, BLUE)
    return img


def pcfax_icon():  # a monitor on a stand
    img = canvas(16)
    rect(img, 1, 1, 14, 10, GREY)
    rect(img, 3, 3, 12, 8, PALE)
    rect(img, 6, 11, 9, 12, GREY)
    rect(img, 3, 13, 12, 14, BLACK)
    return img


def contact_icon():  # a person's head and shoulders
    img = canvas(16)
    disc(img, 7.5, 11.5 + 3, 6.5, BLUE)
    disc(img, 7.5, 5, 3.5, SKIN, BLACK)
    for x in range(16):
        img[15][x] = CLEAR
    return img


def triangle(up):  # sort marks of a list header
    img = canvas(16)
    for row in range(5):
        y = 5 + row if up else 10 - row
        rect(img, 7 - row, y, 8 + row, y, GREY)
    return img


def arrow(img):  # the usual pointer, tip at (0, 0)
    shape = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 6, 6, 3, 3, 2]
    for y, width in enumerate(shape):
        for x in range(width + 1):
            img[y][x] = BLACK if x in (0, width) or y == len(shape) - 1 else WHITE
    return img


def no_drop_cursor():
    img = arrow(canvas(32))
    disc(img, 22, 22, 8, WHITE, RED)
    line(img, 17, 17, 27, 27, RED)
    line(img, 17, 16, 28, 27, RED)
    return img


def drop_cursor():
    img = arrow(canvas(32))
    rect(img, 14, 16, 28, 30, WHITE)
    frame(img, 14, 16, 28, 30, BLACK)
    rect(img, 20, 18, 22, 28, GREEN)
    rect(img, 16, 22, 26, 24, GREEN)
    return img


if __name__ == "__main__":
    write_png("fax.png", fax_icon())
    write_png("mail.png", mail_icon())
    write_png("pcfax.png", pcfax_icon())
    write_png("sort_up.png", triangle(True))
    write_png("sort_down.png", triangle(False))
    write_png("contact.png", contact_icon())
    write_png("no_drop.png", no_drop_cursor())
    write_png("drop.png", drop_cursor())
