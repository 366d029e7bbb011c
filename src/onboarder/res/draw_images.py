#!/usr/bin/env python3
"""Draws the wizard's pictures (PNG, each with its @2x twin) and its two loading animations
(GIF). Run from this folder; the results are committed beside it."""
import math
import struct
import zlib

GREEN = (78, 191, 71)
DARK_GREEN = (52, 140, 48)
GREY = (190, 196, 204)
LIGHT = (232, 240, 247)
BLUE = (96, 150, 220)
WHITE = (255, 255, 255)
INK = (88, 88, 88)


class Canvas:
    def __init__(self, w, h, scale):
        self.w, self.h, self.s = w * scale, h * scale, scale
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(self.w * self.h)]

    def shape(self, inside, box, colour, alpha=1.0):
        """Paints the points where inside(x, y) holds (logical coordinates), 2x2 samples."""
        s = self.s
        x0, y0, x1, y1 = [int(v * s) for v in box]
        x0, y0 = max(0, x0 - 1), max(0, y0 - 1)
        x1, y1 = min(self.w, x1 + 2), min(self.h, y1 + 2)
        for py in range(y0, y1):
            for px in range(x0, x1):
                c = 0
                for sx, sy in ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)):
                    if inside((px + sx) / s, (py + sy) / s):
                        c += 1
                if not c:
                    continue
                a = alpha * c / 4.0
                p = self.px[py * self.w + px]
                out_a = a + p[3] * (1 - a)
                for i in range(3):
                    p[i] = (colour[i] * a + p[i] * p[3] * (1 - a)) / out_a if out_a else 0
                p[3] = out_a

    def rrect(self, x, y, w, h, r, colour, alpha=1.0):
        def inside(px, py):
            if px < x or px > x + w or py < y or py > y + h:
                return False
            cx = min(max(px, x + r), x + w - r)
            cy = min(max(py, y + r), y + h - r)
            return (px - cx) ** 2 + (py - cy) ** 2 <= r * r
        self.shape(inside, (x, y, x + w, y + h), colour, alpha)

    def circle(self, cx, cy, r, colour, alpha=1.0):
        self.shape(lambda px, py: (px - cx) ** 2 + (py - cy) ** 2 <= r * r, (cx - r, cy - r, cx + r, cy + r), colour, alpha)

    def ring(self, cx, cy, r0, r1, a0, a1, colour, alpha=1.0):
        def inside(px, py):
            d = (px - cx) ** 2 + (py - cy) ** 2
            if d < r0 * r0 or d > r1 * r1:
                return False
            a = math.atan2(py - cy, px - cx) % (2 * math.pi)
            return a0 <= a <= a1 if a0 <= a1 else (a >= a0 or a <= a1)
        self.shape(inside, (cx - r1, cy - r1, cx + r1, cy + r1), colour, alpha)

    def polygon(self, pts, colour, alpha=1.0):
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]

        def inside(px, py):
            c = False
            j = len(pts) - 1
            for i in range(len(pts)):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                    c = not c
                j = i
            return c
        self.shape(inside, (min(xs), min(ys), max(xs), max(ys)), colour, alpha)

    def png(self, path):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                p = self.px[y * self.w + x]
                raw += bytes([int(round(min(255, max(0, p[0])))), int(round(min(255, max(0, p[1])))),
                              int(round(min(255, max(0, p[2])))), int(round(p[3] * 255))])

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
            f.write(chunk(b"IEND", b""))


def cloud(c, x, y, k, colour):
    c.circle(x + 40 * k, y + 40 * k, 28 * k, colour)
    c.circle(x + 78 * k, y + 28 * k, 36 * k, colour)
    c.circle(x + 118 * k, y + 44 * k, 26 * k, colour)
    c.rrect(x + 12 * k, y + 40 * k, 132 * k, 30 * k, 15 * k, colour)


def folder(c, x, y, w, h, colour, tab):
    c.rrect(x, y, w * 0.42, h * 0.3, h * 0.06, tab)
    c.rrect(x, y + h * 0.12, w, h * 0.88, h * 0.08, colour)


def laptop(c, x, y, w, h):
    c.rrect(x + w * 0.1, y, w * 0.8, h * 0.78, h * 0.06, INK)
    c.rrect(x + w * 0.14, y + h * 0.07, w * 0.72, h * 0.62, h * 0.03, LIGHT)
    c.rrect(x, y + h * 0.8, w, h * 0.2, h * 0.08, GREY)


def welcome(s):
    c = Canvas(448, 232, s)
    c.rrect(24, 16, 400, 200, 18, LIGHT)
    cloud(c, 150, 40, 1.0, GREEN)
    laptop(c, 70, 118, 110, 70)
    folder(c, 290, 124, 84, 64, BLUE, (70, 120, 190))
    c.circle(224, 168, 6, DARK_GREEN)
    c.circle(204, 168, 4, GREEN)
    c.circle(244, 168, 4, GREEN)
    return c


def setup_sync(s):
    c = Canvas(376, 326, s)
    c.circle(188, 163, 150, LIGHT)
    folder(c, 118, 110, 140, 108, BLUE, (70, 120, 190))
    c.ring(188, 163, 118, 130, math.radians(200), math.radians(330), GREEN)
    c.polygon([(262, 52), (290, 70), (258, 84)], GREEN)
    c.ring(188, 163, 118, 130, math.radians(20), math.radians(150), GREEN)
    c.polygon([(114, 274), (86, 256), (118, 242)], GREEN)
    return c


def setup_sync_folder(s):
    c = Canvas(95, 84, s)
    folder(c, 6, 8, 83, 68, BLUE, (70, 120, 190))
    c.ring(47, 46, 13, 18, math.radians(200), math.radians(340), WHITE)
    c.ring(47, 46, 13, 18, math.radians(20), math.radians(160), WHITE)
    return c


def reauthorize(s):
    c = Canvas(246, 212, s)
    c.circle(123, 106, 100, LIGHT)
    c.ring(123, 86, 34, 46, math.radians(180), math.radians(360), GREY)
    c.rrect(75, 84, 12, 20, 3, GREY)
    c.rrect(159, 84, 12, 20, 3, GREY)
    c.rrect(63, 96, 120, 86, 12, GREEN)
    c.circle(123, 130, 12, WHITE)
    c.rrect(118, 134, 10, 26, 4, WHITE)
    return c


def choose_folder(s):
    c = Canvas(394, 247, s)
    c.rrect(12, 14, 370, 220, 20, LIGHT)
    folder(c, 46, 78, 90, 70, (120, 170, 230), (90, 140, 200))
    folder(c, 152, 62, 90, 70, BLUE, (70, 120, 190))
    folder(c, 258, 78, 90, 70, (120, 170, 230), (90, 140, 200))
    c.circle(197, 176, 22, GREEN)
    c.polygon([(186, 176), (194, 184), (209, 167), (213, 171), (194, 191), (182, 180)], WHITE)
    return c


def setup_device(s):
    c = Canvas(95, 57, s)
    laptop(c, 4, 3, 87, 51)
    c.circle(47, 24, 9, GREEN)
    return c


def pencil(s):
    c = Canvas(21, 21, s)
    c.polygon([(4, 14), (14, 4), (17, 7), (7, 17)], (150, 150, 150))
    c.polygon([(4, 14), (7, 17), (3, 18)], (90, 90, 90))
    return c


def gif(path, size, frames, draw):
    """An animated GIF: each frame quantised to a fixed palette, LZW with 9-bit codes only
    (a clear code before the table grows), which every decoder reads."""
    palette = [(255, 255, 255)] + [(int(255 - (255 - GREEN[0]) * i / 14), int(255 - (255 - GREEN[1]) * i / 14),
                                    int(255 - (255 - GREEN[2]) * i / 14)) for i in range(1, 15)]
    palette += [(0, 0, 0)] * (256 - len(palette))
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", size, size, 0xF7, 0, 0)
    for r, g, b in palette:
        out += bytes([r, g, b])
    out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"
    for f in range(frames):
        c = Canvas(size, size, 1)
        draw(c, f)
        idx = []
        for p in c.px:
            a = p[3]
            idx.append(min(14, int(round(a * 14))))
        out += b"\x21\xF9\x04\x00" + struct.pack("<H", 8) + b"\x00\x00"
        out += b"\x2C" + struct.pack("<HHHH", 0, 0, size, size) + b"\x00"
        out += b"\x08"
        codes = []
        for i, v in enumerate(idx):
            if i % 250 == 0:
                codes.append(256)
            codes.append(v)
        codes.append(257)
        bits = 0
        nbits = 0
        data = bytearray()
        for code in codes:
            bits |= code << nbits
            nbits += 9
            while nbits >= 8:
                data.append(bits & 0xFF)
                bits >>= 8
                nbits -= 8
        if nbits:
            data.append(bits & 0xFF)
        for i in range(0, len(data), 255):
            block = data[i:i + 255]
            out += bytes([len(block)]) + block
        out += b"\x00"
    out += b"\x3B"
    with open(path, "wb") as fh:
        fh.write(out)


def spinner(size):
    def draw(c, f):
        r = size / 2.0
        for k in range(12):
            a = 2 * math.pi * k / 12
            alpha = 0.15 + 0.85 * (((k - f) % 12) / 11.0)
            c.circle(r + math.cos(a) * r * 0.68, r + math.sin(a) * r * 0.68, r * 0.14, GREEN, alpha)
    return draw


if __name__ == "__main__":
    for name, fn in (("welcome", welcome), ("setup_sync", setup_sync), ("setup_sync_folder", setup_sync_folder),
                     ("reauthorize", reauthorize), ("choose_folder", choose_folder), ("setup_device", setup_device)):
        fn(1).png("images/%s.png" % name)
        fn(2).png("images/%s@2x.png" % name)
    pencil(1).png("non-whitelabel-images/pencil.png")
    pencil(2).png("non-whitelabel-images/pencil@2x.png")
    gif("non-whitelabel-images/loadinganimation.gif", 64, 12, spinner(64))
    gif("non-whitelabel-images/spinner32.gif", 32, 12, spinner(32))
