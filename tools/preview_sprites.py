#!/usr/bin/env python3
"""Draws the frames of the game's sprite files into one PNG sheet.

Reads the same text format as the game (data/sprites/*.txt: a "palette"
block of "c #rrggbb[aa]" or ". transparent" lines, then "frame NAME" blocks
of pixel rows) and lays every frame out, scaled up, on a grey checker with
its name under it, so that a level author can look at the art without
starting the game. Standard library only: the PNG is written with zlib.

    python3 tools/preview_sprites.py data/sprites/player.txt -o /tmp/player.png
    python3 tools/preview_sprites.py data/sprites -o /tmp/all.png --only slime_ --scale 3

A file that the game would refuse (unknown character, uneven rows, a frame
defined twice) is reported with its file and line, like the game does.
"""

import argparse
import os
import struct
import sys
import zlib

# A 3 x 5 font for the frame names (upper case, digits, "_", "-", ".").
FONT = {
    "A": "010101111101101", "B": "110101110101110", "C": "011100100100011",
    "D": "110101101101110", "E": "111100110100111", "F": "111100110100100",
    "G": "011100101101011", "H": "101101111101101", "I": "111010010010111",
    "J": "001001001101010", "K": "101101110101101", "L": "100100100100111",
    "M": "101111111101101", "N": "110101101101101", "O": "010101101101010",
    "P": "110101110100100", "Q": "010101101110011", "R": "110101110101101",
    "S": "011100010001110", "T": "111010010010010", "U": "101101101101111",
    "V": "101101101101010", "W": "101101111111101", "X": "101101010101101",
    "Y": "101101010010010", "Z": "111001010100111", "0": "111101101101111",
    "1": "010110010010111", "2": "110001010100111", "3": "110001010001110",
    "4": "101101111001001", "5": "111100110001110", "6": "011100111101111",
    "7": "111001010010010", "8": "111101111101111", "9": "111101111001110",
    "_": "000000000000111", "-": "000000111000000", ".": "000000000000010",
    " ": "000000000000000", "?": "110001010000010",
}


class SpriteError(Exception):
    pass


def parse_color(text):
    """'#rrggbb' or '#rrggbbaa' to an (r, g, b, a) tuple."""
    if not text.startswith("#") or len(text) not in (7, 9):
        raise ValueError("colours read #rrggbb or #rrggbbaa")
    v = text[1:]
    r, g, b = int(v[0:2], 16), int(v[2:4], 16), int(v[4:6], 16)
    a = int(v[6:8], 16) if len(v) == 8 else 255
    return (r, g, b, a)


def read_sprite_file(path):
    """Returns [(name, width, height, [(r, g, b, a), ...])] in file order."""
    frames = []
    palette = {}
    mode = None
    current = None
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for number, line in enumerate(lines, 1):
        line = line.rstrip("\r")
        where = "%s:%d: " % (path, number)
        if line.startswith("#"):
            continue
        if not line:
            if mode == "frame" and current and current[2] == 0:
                raise SpriteError(where + 'frame "%s" has no rows' % current[0])
            mode = None
            continue
        if line == "palette":
            mode = "palette"
            continue
        if line.startswith("frame "):
            name = line[6:]
            if not name:
                raise SpriteError(where + "a frame needs a name")
            if any(fr[0] == name for fr in frames):
                raise SpriteError(where + 'frame "%s" defined twice' % name)
            current = [name, 0, 0, []]
            frames.append(current)
            mode = "frame"
            continue
        if mode == "palette":
            if len(line) < 3 or line[1] != " ":
                raise SpriteError(where + 'palette lines read "c #rrggbb"')
            value = line[2:]
            if value == "transparent":
                palette[line[0]] = (0, 0, 0, 0)
                continue
            try:
                palette[line[0]] = parse_color(value)
            except ValueError as e:
                raise SpriteError(where + str(e))
            continue
        if mode == "frame":
            if current[2] > 0 and len(line) != current[1]:
                raise SpriteError(where + "row of %d pixels in a frame %d wide" % (len(line), current[1]))
            current[1] = len(line)
            for ch in line:
                if ch not in palette:
                    raise SpriteError(where + "character '%s' is not in the palette" % ch)
                current[3].append(palette[ch])
            current[2] += 1
            continue
        raise SpriteError(where + 'expected "palette", "frame NAME" or a comment')
    return [tuple(fr) for fr in frames]


class Sheet:
    """An RGB picture that frames and text are drawn into."""

    def __init__(self, width, height, colour):
        self.width = width
        self.height = height
        self.rows = [bytearray(bytes(colour) * width) for _ in range(height)]

    def fill(self, x, y, w, h, colour):
        for yy in range(max(0, y), min(self.height, y + h)):
            row = self.rows[yy]
            for xx in range(max(0, x), min(self.width, x + w)):
                row[xx * 3:xx * 3 + 3] = bytes(colour)

    def blend(self, x, y, colour):
        if not (0 <= x < self.width and 0 <= y < self.height):
            return
        r, g, b, a = colour
        if a == 0:
            return
        row = self.rows[y]
        if a == 255:
            row[x * 3:x * 3 + 3] = bytes((r, g, b))
            return
        for i, c in enumerate((r, g, b)):
            row[x * 3 + i] = (c * a + row[x * 3 + i] * (255 - a)) // 255

    def text(self, x, y, s, scale, colour):
        for i, ch in enumerate(s.upper()):
            glyph = FONT.get(ch, FONT["?"])
            for gy in range(5):
                for gx in range(3):
                    if glyph[gy * 3 + gx] == "1":
                        self.fill(x + (i * 4 + gx) * scale, y + gy * scale, scale, scale, colour)

    def write_png(self, path):
        raw = b"".join(b"\x00" + bytes(r) for r in self.rows)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9))
        png += chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


def wrap_label(name, chars):
    """Splits a frame name into lines of at most `chars`, at "_" where it can."""
    lines = []
    while len(name) > chars:
        cut = name.rfind("_", 1, chars + 1)
        cut = cut + 1 if cut > 0 else chars
        lines.append(name[:cut])
        name = name[cut:]
    lines.append(name)
    return lines


def render(frames, scale, columns, label_scale):
    pad = 6
    cell_w = max(max(fr[1] for fr in frames) * scale, 12 * 4 * label_scale)
    chars = max(1, cell_w // (4 * label_scale))
    cell_h = max(fr[2] for fr in frames) * scale
    line_h = 6 * label_scale
    label_lines = max(len(wrap_label(fr[0], chars)) for fr in frames)
    slot_w = cell_w + pad * 2
    slot_h = cell_h + pad * 2 + label_lines * line_h
    columns = max(1, min(columns, len(frames)))
    rows = (len(frames) + columns - 1) // columns
    sheet = Sheet(slot_w * columns, slot_h * rows, (40, 40, 48))
    light, dark = (150, 150, 156), (118, 118, 126)
    check = max(2, scale * 2)
    for i, (name, w, h, pixels) in enumerate(frames):
        ox = (i % columns) * slot_w + pad
        oy = (i // columns) * slot_h + pad
        fw, fh = w * scale, h * scale
        fx = ox + (cell_w - fw) // 2
        fy = oy + (cell_h - fh)
        for cy in range(0, fh, check):
            for cx in range(0, fw, check):
                colour = light if ((cx // check) + (cy // check)) % 2 == 0 else dark
                sheet.fill(fx + cx, fy + cy, min(check, fw - cx), min(check, fh - cy), colour)
        for py in range(h):
            for px in range(w):
                c = pixels[py * w + px]
                if c[3] == 0:
                    continue
                for sy in range(scale):
                    for sx in range(scale):
                        sheet.blend(fx + px * scale + sx, fy + py * scale + sy, c)
        for li, line in enumerate(wrap_label(name, chars)):
            sheet.text(ox, oy + cell_h + 3 + li * line_h, line, label_scale, (235, 235, 235))
    return sheet


def sprite_files(paths):
    out = []
    for p in paths:
        if os.path.isdir(p):
            out += sorted(os.path.join(p, f) for f in os.listdir(p) if f.endswith(".txt"))
        else:
            out.append(p)
    return out


def main():
    ap = argparse.ArgumentParser(description="Draws sprite frames into a PNG sheet.")
    ap.add_argument("paths", nargs="+", help="sprite files or folders of them")
    ap.add_argument("-o", "--output", default="sprites.png", help="PNG to write (default sprites.png)")
    ap.add_argument("--scale", type=int, default=4, help="screen pixels per source pixel (default 4)")
    ap.add_argument("--columns", type=int, default=8, help="frames per row (default 8)")
    ap.add_argument("--label-scale", type=int, default=2, help="size of the names (default 2)")
    ap.add_argument("--only", action="append", default=[],
                    help="draw only frames whose name contains this text (may repeat)")
    args = ap.parse_args()

    frames = []
    try:
        for path in sprite_files(args.paths):
            frames += read_sprite_file(path)
    except (SpriteError, OSError) as e:
        print(e, file=sys.stderr)
        return 1
    if args.only:
        frames = [fr for fr in frames if any(s in fr[0] for s in args.only)]
    if not frames:
        print("no frames to draw", file=sys.stderr)
        return 1
    render(frames, max(1, args.scale), args.columns, max(1, args.label_scale)).write_png(args.output)
    print("%d frames -> %s" % (len(frames), args.output))
    return 0


if __name__ == "__main__":
    sys.exit(main())
