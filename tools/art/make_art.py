#!/usr/bin/env python3
"""Writes the generated pictures under art/.

Some pictures are repetitive (sixteen chart buttons, five reader buttons, a sky full
of stars, rows of sunflowers), so they are produced here rather than drawn by hand.
The output is deterministic: running the script again rewrites the same bytes.

    python3 tools/art/make_art.py             write the generated SVGs into art/
    python3 tools/art/make_art.py --check     exit 1 if any generated SVG in art/ differs
    python3 tools/art/make_art.py --out DIR   write them into DIR instead (same layout)

The chapter chart takes its button labels from content/chapters.txt.
"""

import argparse
import math
import pathlib
import random
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
ART = ROOT / "art"
CHAPTERS = ROOT / "content" / "chapters.txt"

CJK = "WenQuanYi Zen Hei"
LATIN_SERIF = "DejaVu Serif"
LATIN_SANS = "DejaVu Sans"


def n(v):
    """A number as short, stable SVG text."""
    if isinstance(v, int):
        return str(v)
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join(f"{n(x)},{n(y)}" for x, y in points)


def svg_doc(width, height, body, comment):
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f"<!-- {comment} -->\n"
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">\n'
        f"{body}"
        "</svg>\n"
    )


def cjk_text(x, cy, size, label, fill, extra=""):
    """Centred CJK text whose ink is vertically centred on cy.

    WenQuanYi Zen Hei's ideographs reach 0.8 em above the baseline and 0.125 em
    below it, so the baseline sits 0.34 em below the wanted centre.
    """
    base = cy + 0.34 * size
    return (
        f'<text x="{n(x)}" y="{n(base)}" font-family="{CJK}" font-size="{n(size)}" '
        f'text-anchor="middle" fill="{fill}"{extra}>{label}</text>'
    )


def read_headings():
    """Chapter number -> four-character heading, from the book's outline."""
    headings = {}
    for line in CHAPTERS.read_text(encoding="utf-8").splitlines():
        if line.startswith("= "):
            _, num, heading = line.split(None, 2)
            headings[int(num)] = heading.strip()
    missing = [k for k in range(2, 18) if k not in headings]
    if missing:
        raise SystemExit(f"chapters.txt lacks chapters {missing}")
    return headings


# ---------------------------------------------------------------------------
# Chapter chart
# ---------------------------------------------------------------------------

CHART_BG = "#6599FF"
INK = "#163688"          # dark blue of labels, borders and connecting lines
BTN_W, BTN_H = 87, 29

CHART_BUTTONS = {
    2: (212, 97), 3: (212, 158),
    4: (83, 266), 5: (212, 266), 6: (338, 266),
    7: (83, 336), 8: (212, 336), 9: (338, 336),
    10: (212, 444), 11: (212, 495), 12: (212, 546),
    13: (8, 659), 14: (110, 659), 15: (212, 659), 16: (315, 659), 17: (415, 659),
}
TITLE_BOX = (208, 16, 100, 41)
HELP_BTN = (32, 16, 81, 25, "帮助说明")
BACK_BTN = (40, 128, 65, 25, "返回")
LIST_AREA = (541, 36, 448, 520)
LIST_GAP = (139, 240)       # the left edge stays open here for the program's pointer

BUTTON_DEFS = f"""    <linearGradient id="btnNormal" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFFFFF"/>
      <stop offset="0.55" stop-color="#F2F7FF"/>
      <stop offset="1" stop-color="#C9DBFF"/>
    </linearGradient>
    <linearGradient id="btnSelected" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFE680"/>
      <stop offset="0.5" stop-color="#FFB52E"/>
      <stop offset="1" stop-color="#F07A0A"/>
    </linearGradient>
    <linearGradient id="btnGloss" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFFFFF" stop-opacity="0.85"/>
      <stop offset="1" stop-color="#FFFFFF" stop-opacity="0.1"/>
    </linearGradient>
"""


def chart_button(x, y, label, selected):
    """One chart button filling the box (x, y) 87 x 29 exactly.

    Both states share the outline, so the selected picture swaps in crisply.
    """
    w, h = BTN_W, BTN_H
    # drop shadow; it shows in the lower right corner inside the box too, so the
    # selected picture carries it as well
    out = [f'<rect x="{x + 2}" y="{y + 2}" width="{w}" height="{h}" rx="7" fill="{INK}" opacity="0.3"/>']
    if selected:
        out.append(f'<rect x="{x + 1}" y="{y + 1}" width="{w - 2}" height="{h - 2}" rx="7" '
                   f'fill="url(#btnSelected)" stroke="#A8380A" stroke-width="2"/>')
        # the glow: a warm light rim just inside the border
        out.append(f'<rect x="{x + 3}" y="{y + 3}" width="{w - 6}" height="{h - 6}" rx="5" '
                   f'fill="none" stroke="#FFF6B8" stroke-width="1.6" stroke-opacity="0.95"/>')
        out.append(f'<rect x="{x + 4}" y="{y + 4}" width="{w - 8}" height="{n((h - 8) / 2)}" '
                   f'rx="4" fill="url(#btnGloss)" opacity="0.7"/>')
        cy = y + h / 2 + 0.5
        out.append(cjk_text(x + w / 2, cy, 15, label, "#FFF6C8",
                            ' stroke="#FFF6C8" stroke-width="3" stroke-linejoin="round" opacity="0.75"'))
        out.append(cjk_text(x + w / 2, cy, 15, label, "#7A1200",
                            ' stroke="#7A1200" stroke-width="0.7"'))
    else:
        out.append(f'<rect x="{x + 1}" y="{y + 1}" width="{w - 2}" height="{h - 2}" rx="7" '
                   f'fill="url(#btnNormal)" stroke="{INK}" stroke-width="2"/>')
        out.append(f'<rect x="{x + 4}" y="{y + 3}" width="{w - 8}" height="{n((h - 6) / 2)}" '
                   f'rx="4" fill="url(#btnGloss)" opacity="0.6"/>')
        out.append(cjk_text(x + w / 2, y + h / 2 + 0.5, 15, label, INK,
                            f' stroke="{INK}" stroke-width="0.3"'))
    return out


def arrow_head(x, y, direction="down", size=7):
    """A filled arrow head whose tip is at (x, y)."""
    if direction == "down":
        p = [(x, y), (x - size * 0.75, y - size), (x + size * 0.75, y - size)]
    else:  # right
        p = [(x, y), (x - size, y - size * 0.75), (x - size, y + size * 0.75)]
    return f'<polygon points="{pts(p)}" fill="{INK}"/>'


def chart_connectors():
    """Lines that lead through the book from the title to the bottom row."""
    out = ['<g fill="none" stroke="#163688" stroke-width="2.5" stroke-linecap="round" '
           'stroke-linejoin="round">']
    cx = lambda k: CHART_BUTTONS[k][0] + BTN_W / 2
    top = lambda k: CHART_BUTTONS[k][1]
    bottom = lambda k: CHART_BUTTONS[k][1] + BTN_H
    heads = []
    col = cx(2)
    # title -> 2 -> 3
    out.append(f'<path d="M{n(col)} 57 V{top(2) - 4}"/>')
    heads.append(arrow_head(col, top(2) - 1))
    out.append(f'<path d="M{n(col)} {bottom(2)} V{top(3) - 4}"/>')
    heads.append(arrow_head(col, top(3) - 1))
    # 3 branches into the first row of three
    bus1 = 226
    out.append(f'<path d="M{n(col)} {bottom(3)} V{bus1}"/>')
    out.append(f'<path d="M{n(cx(4))} {top(4) - 4} V{bus1 + 8} Q{n(cx(4))} {bus1} '
               f'{n(cx(4) + 8)} {bus1} H{n(cx(6) - 8)} Q{n(cx(6))} {bus1} {n(cx(6))} {bus1 + 8} '
               f'V{top(6) - 4}"/>')
    out.append(f'<path d="M{n(col)} {bus1} V{top(5) - 4}"/>')
    for k in (4, 5, 6):
        heads.append(arrow_head(cx(k), top(k) - 1))
    # first row -> second row, each straight down
    for a, b in ((4, 7), (5, 8), (6, 9)):
        out.append(f'<path d="M{n(cx(a))} {bottom(a)} V{top(b) - 4}"/>')
        heads.append(arrow_head(cx(b), top(b) - 1))
    # second row gathers into 10
    bus2 = 404
    out.append(f'<path d="M{n(cx(7))} {bottom(7)} V{bus2 - 8} Q{n(cx(7))} {bus2} '
               f'{n(cx(7) + 8)} {bus2} H{n(cx(9) - 8)} Q{n(cx(9))} {bus2} {n(cx(9))} {bus2 - 8} '
               f'V{bottom(9)}"/>')
    out.append(f'<path d="M{n(col)} {bottom(8)} V{top(10) - 4}"/>')
    heads.append(arrow_head(col, top(10) - 1))
    # 10 -> 11 -> 12
    for a, b in ((10, 11), (11, 12)):
        out.append(f'<path d="M{n(col)} {bottom(a)} V{top(b) - 4}"/>')
        heads.append(arrow_head(col, top(b) - 1))
    # 12 opens onto the bottom row
    bus3 = 620
    out.append(f'<path d="M{n(col)} {bottom(12)} V{bus3}"/>')
    out.append(f'<path d="M{n(cx(13))} {top(13) - 4} V{bus3 + 8} Q{n(cx(13))} {bus3} '
               f'{n(cx(13) + 8)} {bus3} H{n(cx(17) - 8)} Q{n(cx(17))} {bus3} {n(cx(17))} {bus3 + 8} '
               f'V{top(17) - 4}"/>')
    for k in (14, 15, 16):
        out.append(f'<path d="M{n(cx(k))} {bus3} V{top(k) - 4}"/>')
    for k in (13, 14, 15, 16, 17):
        heads.append(arrow_head(cx(k), top(k) - 1))
    out.append("</g>")
    out += heads
    return out


def chart_small_button(x, y, w, h, label):
    """The help and back buttons: darker blue pills with white labels."""
    return [
        f'<rect x="{x + 2}" y="{y + 2}" width="{w}" height="{h}" rx="{n(h / 2)}" fill="#163688" opacity="0.35"/>',
        f'<rect x="{x + 0.75}" y="{y + 0.75}" width="{w - 1.5}" height="{h - 1.5}" rx="{n((h - 1.5) / 2)}" '
        f'fill="url(#smallBtn)" stroke="#FFFFFF" stroke-width="1.5"/>',
        f'<rect x="{x + 5}" y="{y + 2.5}" width="{w - 10}" height="{n(h / 2 - 3)}" rx="{n(h / 4 - 1.5)}" '
        f'fill="#FFFFFF" opacity="0.35"/>',
        cjk_text(x + w / 2, y + h / 2 + 0.5, 13, label, "#FFFFFF",
                 ' stroke="#FFFFFF" stroke-width="0.3"'),
    ]


def cloud(x, y, s, opacity=0.9):
    """A soft cumulus cloud; (x, y) is the middle of its flat bottom."""
    d = ("M-40 0 C-52 0 -54 -16 -40 -18 C-40 -32 -20 -36 -12 -26 C-6 -42 20 -42 24 -24 "
         "C36 -30 50 -18 42 -6 C50 -4 50 0 42 0 Z")
    return (f'<path d="{d}" transform="translate({n(x)} {n(y)}) scale({n(s)})" '
            f'fill="#FFFFFF" opacity="{n(opacity)}"/>')


def chart_decor_sky():
    """Sun and clouds at the top, kept clear of the buttons and the list frame."""
    out = []
    # a friendly sun between the title box and the list frame
    out.append('<g transform="translate(470 78)">')
    out.append('<circle r="44" fill="#FFE9A0" opacity="0.35"/>')
    rays = []
    for k in range(12):
        a = math.radians(k * 30)
        r1, r2 = 31, 40
        rays.append(f'M{n(r1 * math.cos(a))} {n(r1 * math.sin(a))} L{n(r2 * math.cos(a))} {n(r2 * math.sin(a))}')
    out.append(f'<path d="{" ".join(rays)}" stroke="#FFD23A" stroke-width="4" stroke-linecap="round"/>')
    out.append('<circle r="25" fill="url(#sun)" stroke="#F5A623" stroke-width="1.5"/>')
    out.append('<circle cx="-8" cy="-4" r="2.6" fill="#7A4A10"/><circle cx="8" cy="-4" r="2.6" fill="#7A4A10"/>')
    out.append('<circle cx="-13" cy="5" r="4" fill="#FF8A65" opacity="0.6"/>'
               '<circle cx="13" cy="5" r="4" fill="#FF8A65" opacity="0.6"/>')
    out.append('<path d="M-8 6 Q0 14 8 6" fill="none" stroke="#7A4A10" stroke-width="2.2" stroke-linecap="round"/>')
    out.append("</g>")
    out.append(cloud(390, 48, 0.7, 0.85))
    out.append(cloud(168, 100, 0.55, 0.6))
    out.append(cloud(60, 92, 0.5, 0.5))
    return out


def rattle(x, y):
    return [
        f'<g transform="translate({x} {y}) rotate(-25)">',
        '<rect x="-3" y="4" width="6" height="34" rx="3" fill="#FF8FB1" stroke="#163688" stroke-width="1.5"/>',
        '<circle cx="0" cy="40" r="6" fill="#FFD23A" stroke="#163688" stroke-width="1.5"/>',
        '<circle cx="0" cy="-10" r="16" fill="#FFFFFF" stroke="#163688" stroke-width="1.5"/>',
        '<path d="M-16 -10 A16 16 0 0 1 16 -10 Z" fill="#FF8FB1"/>',
        '<circle cx="0" cy="-10" r="16" fill="none" stroke="#163688" stroke-width="1.5"/>',
        '<circle cx="-6" cy="-3" r="2.4" fill="#4FC3F7"/><circle cx="6" cy="-3" r="2.4" fill="#8BD45A"/>',
        '<circle cx="0" cy="3" r="2.4" fill="#FFB52E"/>',
        '<ellipse cx="-6" cy="-18" rx="5" ry="2.5" fill="#FFFFFF" opacity="0.7" transform="rotate(-30 -6 -18)"/>',
        "</g>",
    ]


def duck(x, y):
    return [
        f'<g transform="translate({x} {y})">',
        '<path d="M-20 4 C-22 -6 -10 -10 -2 -4 C-4 -14 0 -24 10 -24 C20 -24 24 -14 18 -6 '
        'C26 -6 30 -4 24 2 C30 4 26 16 10 18 C-4 20 -18 16 -20 4 Z" fill="#FFD23A" '
        'stroke="#163688" stroke-width="1.5" stroke-linejoin="round"/>',
        '<path d="M18 -13 C24 -14 30 -12 30 -9 C26 -7 22 -7 18 -8 Z" fill="#FF8A3D" '
        'stroke="#163688" stroke-width="1.2" stroke-linejoin="round"/>',
        '<circle cx="12" cy="-15" r="2" fill="#163688"/>',
        '<path d="M-8 2 C-2 10 10 8 12 2" fill="none" stroke="#E0A800" stroke-width="2" stroke-linecap="round"/>',
        '<ellipse cx="4" cy="-20" rx="4" ry="2" fill="#FFFFFF" opacity="0.7"/>',
        "</g>",
    ]


def blocks(x, y):
    """Three stacked toy blocks with characters 一 二 三 on them."""
    out = [f'<g transform="translate({x} {y})">']
    layout = [(-30, 0, "#FF7A59", "一"), (2, 0, "#8BD45A", "二"), (-14, -32, "#FFD23A", "三")]
    for bx, by, col, ch in layout:
        out.append(f'<rect x="{bx}" y="{by}" width="28" height="28" rx="4" fill="{col}" '
                   f'stroke="#163688" stroke-width="1.5" transform="rotate({-4 if ch == "三" else 0} {bx + 14} {by + 14})"/>')
        out.append(f'<rect x="{bx + 4}" y="{by + 4}" width="20" height="20" rx="2" fill="#FFFFFF" opacity="0.55"/>')
        out.append(cjk_text(bx + 14, by + 14, 15, ch, "#163688", ' stroke="#163688" stroke-width="0.6"'))
    out.append("</g>")
    return out


def balloons(x, y):
    out = [f'<g transform="translate({x} {y})">']
    layout = [(-16, -10, "#FF6F91"), (14, -18, "#FFD23A"), (0, -40, "#8BD45A")]
    for bx, by, col in layout:
        out.append(f'<path d="M{bx} {by + 17} Q{bx + 4} {by + 40} 0 70" fill="none" stroke="#FFFFFF" stroke-width="1.2" opacity="0.9"/>')
    for bx, by, col in layout:
        out.append(f'<ellipse cx="{bx}" cy="{by}" rx="13" ry="16" fill="{col}" stroke="#163688" stroke-width="1.3"/>')
        out.append(f'<path d="M{bx - 3} {by + 19} L{bx} {by + 15} L{bx + 3} {by + 19} Z" fill="{col}" stroke="#163688" stroke-width="1"/>')
        out.append(f'<ellipse cx="{bx - 5}" cy="{by - 6}" rx="3.5" ry="5" fill="#FFFFFF" opacity="0.6" transform="rotate(25 {bx - 5} {by - 6})"/>')
    # a red bow where the strings are tied together
    out.append('<path d="M0 70 L-8 65 L-8 75 Z M0 70 L8 65 L8 75 Z" fill="#FF5A5A" stroke="#163688" stroke-width="1" stroke-linejoin="round"/>')
    out.append('<path d="M0 71 Q-3 80 -1 88 M0 71 Q3 80 2 87" fill="none" stroke="#FF5A5A" stroke-width="1.5"/>')
    out.append("</g>")
    return out


def chart_decor_meadow():
    """Rolling grass along the bottom, rising to a hill under the list; decoration only,
    the strip below y = 700 may be cut off on small screens."""
    rnd = random.Random(17)
    out = ['<path d="M0 712 C120 700 240 716 360 706 C450 699 520 690 580 662 '
           'C660 622 780 600 880 618 C940 630 990 636 1024 628 V768 H0 Z" fill="#7CCB5E"/>',
           '<path d="M0 732 C140 722 260 738 380 728 C480 720 560 700 640 692 '
           'C760 680 880 690 1024 704 V768 H0 Z" fill="#5DB34A"/>']
    for i in range(26):
        fx = 12 + i * 20.5 + rnd.uniform(-6, 6)
        fy = 726 + rnd.uniform(0, 34)
        col = rnd.choice(["#FFFFFF", "#FFD23A", "#FF8FB1", "#FFF3A0"])
        out.append(f'<g transform="translate({n(fx)} {n(fy)})">'
                   + "".join(f'<circle cx="{n(3 * math.cos(math.radians(a)))}" cy="{n(3 * math.sin(math.radians(a)))}" r="2.4" fill="{col}"/>'
                             for a in range(0, 360, 72))
                   + '<circle r="1.7" fill="#F59E0B"/></g>')
    return out


def child_and_parent_scene():
    """Below the list: a parent and child walking up a green hill towards a house."""
    out = []
    # winding path up the hill
    out.append('<path d="M640 768 C660 730 700 712 760 700 C820 688 850 664 880 628" fill="none" '
               'stroke="#F3E2B3" stroke-width="16" stroke-linecap="round"/>')
    out.append('<path d="M640 768 C660 730 700 712 760 700 C820 688 850 664 880 628" fill="none" '
               'stroke="#E5CD8E" stroke-width="2" stroke-dasharray="6 10" stroke-linecap="round"/>')
    # house at the top of the path
    out.append('<g transform="translate(880 590)">'
               '<rect x="-28" y="0" width="56" height="40" fill="#FFF4DE" stroke="#163688" stroke-width="1.5"/>'
               '<path d="M-36 2 L0 -28 L36 2 Z" fill="#FF7A59" stroke="#163688" stroke-width="1.5" stroke-linejoin="round"/>'
               '<rect x="14" y="-24" width="9" height="16" fill="#C95A3C" stroke="#163688" stroke-width="1.2"/>'
               '<rect x="-6" y="16" width="14" height="24" rx="2" fill="#C98B4E" stroke="#163688" stroke-width="1.2"/>'
               '<rect x="-22" y="10" width="12" height="11" fill="#FFE27A" stroke="#163688" stroke-width="1.2"/>'
               '<rect x="14" y="10" width="12" height="11" fill="#FFE27A" stroke="#163688" stroke-width="1.2"/>'
               '</g>')
    # a round tree beside the house
    out.append('<g transform="translate(950 600)">'
               '<rect x="-4" y="0" width="8" height="30" fill="#A0673A" stroke="#163688" stroke-width="1.2"/>'
               '<circle cx="0" cy="-14" r="24" fill="#4FA83D" stroke="#163688" stroke-width="1.5"/>'
               '<circle cx="-8" cy="-22" r="8" fill="#7CCB5E" opacity="0.8"/>'
               '<circle cx="10" cy="-6" r="3" fill="#FF6F61"/><circle cx="-10" cy="-4" r="3" fill="#FF6F61"/>'
               '<circle cx="4" cy="-28" r="3" fill="#FF6F61"/>'
               '</g>')
    # parent (taller) and child holding hands, walking up the path
    out.append('<g transform="translate(742 648)">')
    # parent
    out.append('<path d="M-8 40 L-12 62 M8 40 L12 62" stroke="#163688" stroke-width="5" stroke-linecap="round"/>')
    out.append('<path d="M-14 6 C-14 -4 14 -4 14 6 L18 44 L-18 44 Z" fill="#4F8BFF" stroke="#163688" stroke-width="1.5" stroke-linejoin="round"/>')
    out.append('<path d="M14 10 C22 20 26 28 30 34" fill="none" stroke="#FFD8B0" stroke-width="5" stroke-linecap="round"/>')
    out.append('<path d="M-14 10 C-20 20 -22 28 -22 36" fill="none" stroke="#FFD8B0" stroke-width="5" stroke-linecap="round"/>')
    out.append('<circle cx="0" cy="-12" r="12" fill="#FFD8B0" stroke="#163688" stroke-width="1.5"/>')
    out.append('<path d="M-12 -12 C-14 -28 14 -30 12 -12 C8 -20 -4 -22 -12 -12 Z" fill="#4A2C1A"/>')
    out.append('<circle cx="-4" cy="-13" r="1.5" fill="#163688"/><circle cx="4" cy="-13" r="1.5" fill="#163688"/>')
    out.append('<path d="M-4 -7 Q0 -3 4 -7" fill="none" stroke="#163688" stroke-width="1.4" stroke-linecap="round"/>')
    out.append('<path d="M11 -16 C18 -10 18 0 12 6" fill="none" stroke="#4A2C1A" stroke-width="5" stroke-linecap="round"/>')
    out.append("</g>")
    out.append('<g transform="translate(778 676)">')
    # child
    out.append('<path d="M-5 22 L-7 36 M5 22 L7 36" stroke="#163688" stroke-width="4" stroke-linecap="round"/>')
    out.append('<path d="M-10 4 C-10 -2 10 -2 10 4 L12 24 L-12 24 Z" fill="#FF7A59" stroke="#163688" stroke-width="1.5" stroke-linejoin="round"/>')
    out.append('<path d="M-10 7 C-14 8 -16 6 -20 4" fill="none" stroke="#FFD8B0" stroke-width="4" stroke-linecap="round"/>')
    out.append('<path d="M10 7 C14 2 16 -4 18 -10" fill="none" stroke="#FFD8B0" stroke-width="4" stroke-linecap="round"/>')
    out.append('<circle cx="0" cy="-9" r="10" fill="#FFD8B0" stroke="#163688" stroke-width="1.5"/>')
    out.append('<path d="M-10 -10 C-11 -22 11 -22 10 -10 C6 -16 -2 -17 -10 -10 Z" fill="#2B1A10"/>')
    out.append('<circle cx="-5" cy="-4" r="2.2" fill="#FF8A65" opacity="0.6"/><circle cx="5" cy="-4" r="2.2" fill="#FF8A65" opacity="0.6"/>')
    out.append('<circle cx="-3.5" cy="-9" r="1.4" fill="#163688"/><circle cx="3.5" cy="-9" r="1.4" fill="#163688"/>')
    out.append('<path d="M-3 -4.5 Q0 -1.5 3 -4.5" fill="none" stroke="#163688" stroke-width="1.3" stroke-linecap="round"/>')
    out.append("</g>")
    # a little balloon in the child's raised hand
    out.append('<path d="M796 666 Q800 640 806 618" fill="none" stroke="#FFFFFF" stroke-width="1.2"/>')
    out.append('<ellipse cx="808" cy="604" rx="11" ry="14" fill="#FFD23A" stroke="#163688" stroke-width="1.3"/>')
    out.append('<ellipse cx="804" cy="599" rx="3" ry="4.5" fill="#FFFFFF" opacity="0.6" transform="rotate(25 804 599)"/>')
    out.append(cloud(640, 604, 0.6, 0.7))
    return out


def list_frame():
    x, y, w, h = LIST_AREA
    gap_top, gap_bottom = LIST_GAP
    left = x - 1          # the program's own line at x = 540
    right = x + w + 1
    bottom = y + h + 1
    top = y - 1
    out = [
        # soft shadow to the right and below
        f'<path d="M{right + 1} {top + 6} h5 V{bottom + 6} H{left + 6} v-5 H{right + 1} Z" '
        f'fill="#163688" opacity="0.3"/>',
        f'<path d="M{left} {gap_top} V{top} H{right} V{bottom} H{left} V{gap_bottom}" fill="none" '
        f'stroke="{INK}" stroke-width="2" stroke-linecap="butt" stroke-linejoin="miter"/>',
    ]
    return out


def make_chart(headings):
    body = ["  <defs>\n", BUTTON_DEFS,
            """    <linearGradient id="smallBtn" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#4F86F7"/>
      <stop offset="1" stop-color="#1E4BB8"/>
    </linearGradient>
    <radialGradient id="sun" cx="0.4" cy="0.35" r="0.7">
      <stop offset="0" stop-color="#FFF7C2"/>
      <stop offset="0.6" stop-color="#FFE04A"/>
      <stop offset="1" stop-color="#FFC21E"/>
    </radialGradient>
    <linearGradient id="titleBox" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFFBEA"/>
      <stop offset="1" stop-color="#FFE9A8"/>
    </linearGradient>
  </defs>
"""]
    parts = [f'<rect width="1024" height="768" fill="{CHART_BG}"/>']
    parts += chart_decor_sky()
    parts += chart_decor_meadow()
    parts += child_and_parent_scene()
    parts += rattle(44, 214)
    parts += duck(40, 410)
    parts += blocks(48, 520)
    parts += balloons(440, 500)
    parts += list_frame()
    parts += chart_connectors()
    # title box: chapter 1
    x, y, w, h = TITLE_BOX
    parts.append(f'<rect x="{x + 3}" y="{y + 3}" width="{w}" height="{h}" rx="9" fill="#163688" opacity="0.35"/>')
    parts.append(f'<rect x="{x + 1}" y="{y + 1}" width="{w - 2}" height="{h - 2}" rx="9" '
                 f'fill="url(#titleBox)" stroke="{INK}" stroke-width="2"/>')
    parts.append(f'<rect x="{x + 3.5}" y="{y + 3.5}" width="{w - 7}" height="{h - 7}" rx="6.5" '
                 f'fill="none" stroke="#F5A623" stroke-width="1.2"/>')
    parts.append(f'<text x="{x + w / 2}" y="{y + 19}" font-family="{LATIN_SERIF}" font-size="15" '
                 f'font-weight="bold" text-anchor="middle" fill="#C0392B">Pelorin</text>')
    parts.append(cjk_text(x + w / 2, y + 28.5, 12, "学前育儿手册", INK,
                          f' stroke="{INK}" stroke-width="0.2"'))
    for k, (bx, by) in CHART_BUTTONS.items():
        parts += chart_button(bx, by, headings[k], selected=False)
    parts += chart_small_button(*HELP_BTN)
    parts += chart_small_button(*BACK_BTN)
    body.append("".join(f"  {p}\n" for p in parts))
    return svg_doc(1024, 768, "".join(body),
                   "Chapter chart: the book as a path from the title to the bottom row. "
                   "Generated by tools/art/make_art.py; edit the generator, not this file.")


def make_selected(k, label):
    parts = [f'<rect width="{BTN_W}" height="{BTN_H}" fill="{CHART_BG}"/>']
    parts += chart_button(0, 0, label, selected=True)
    body = "  <defs>\n" + BUTTON_DEFS + "  </defs>\n" + "".join(f"  {p}\n" for p in parts)
    return svg_doc(BTN_W, BTN_H, body,
                   f"Chapter {k} button of the chapter chart, selected. "
                   "Generated by tools/art/make_art.py; edit the generator, not this file.")


# ---------------------------------------------------------------------------
# Start screen
# ---------------------------------------------------------------------------

# Places the program draws on: the stars stay faint and sparse there.
START_CALM = [
    (190, 60, 590, 108),     # title "P e l o r i n" with its red copy
    (440, 204, 113, 55),     # "软件介绍" oval
    (462, 360, 190, 180),    # red ball and the arc of eight discs
    (776, 376, 81, 49),      # exit oval
]


def in_calm(x, y, margin=0):
    return any(cx - margin <= x <= cx + cw + margin and cy - margin <= y <= cy + ch + margin
               for cx, cy, cw, ch in START_CALM)


def sparkle(x, y, r, fill="#FFFFFF", opacity=1.0):
    """A four-pointed twinkle."""
    a = r * 0.18
    d = (f"M{n(x)} {n(y - r)} Q{n(x + a)} {n(y - a)} {n(x + r)} {n(y)} "
         f"Q{n(x + a)} {n(y + a)} {n(x)} {n(y + r)} Q{n(x - a)} {n(y + a)} {n(x - r)} {n(y)} "
         f"Q{n(x - a)} {n(y - a)} {n(x)} {n(y - r)} Z")
    return f'<path d="{d}" fill="{fill}" opacity="{n(opacity)}"/>'


def start_stars():
    rnd = random.Random(2024)
    out = []
    tints = ["#FFFFFF", "#FFFFFF", "#FFFFFF", "#CFE0FF", "#FFF4C8", "#FFD8E8"]
    placed = 0
    while placed < 260:
        x, y = rnd.uniform(0, 1016), rnd.uniform(0, 736)
        if in_calm(x, y, 6):
            continue
        r = rnd.choice([0.6, 0.7, 0.8, 0.9, 1.0, 1.2, 1.4, 1.7])
        op = rnd.uniform(0.45, 1.0)
        out.append(f'<circle cx="{n(x)}" cy="{n(y)}" r="{n(r)}" fill="{rnd.choice(tints)}" opacity="{n(op)}"/>')
        placed += 1
    # the title's own sky: a few dim pin-points only
    for _ in range(14):
        x, y = rnd.uniform(195, 775), rnd.uniform(62, 165)
        out.append(f'<circle cx="{n(x)}" cy="{n(y)}" r="0.6" fill="#CFE0FF" opacity="0.35"/>')
    twinkles = [(140, 230, 9), (408, 40, 7), (842, 40, 8), (980, 360, 7), (690, 250, 6),
                (40, 420, 6), (430, 640, 8), (760, 520, 6), (320, 170, 5), (620, 700, 6),
                (975, 470, 5), (170, 40, 5), (740, 330, 5)]
    for x, y, r in twinkles:
        out.append(f'<circle cx="{x}" cy="{y}" r="{n(r * 0.9)}" fill="url(#starGlow)"/>')
        out.append(sparkle(x, y, r, "#FFFFFF", 0.95))
    return out


def ringed_planet(cx, cy, r):
    """A peach planet with bands and a tilted ring."""
    tilt = -16
    ring_back = (f'<path d="M{n(-r * 1.8)} 0 A{n(r * 1.8)} {n(r * 0.42)} 0 0 1 {n(r * 1.8)} 0" fill="none" '
                 f'stroke="url(#ring)" stroke-width="{n(r * 0.22)}" opacity="0.9"/>')
    ring_front = (f'<path d="M{n(-r * 1.8)} 0 A{n(r * 1.8)} {n(r * 0.42)} 0 0 0 {n(r * 1.8)} 0" fill="none" '
                  f'stroke="url(#ring)" stroke-width="{n(r * 0.22)}"/>')
    bands = []
    for k, (dy, h, col, op) in enumerate([(-0.55, 0.16, "#F7B27A", 0.7), (-0.2, 0.22, "#E98C5A", 0.55),
                                          (0.22, 0.14, "#F7C29A", 0.7), (0.5, 0.2, "#D9774A", 0.5)]):
        bands.append(f'<rect x="{n(-r)}" y="{n(dy * r)}" width="{n(2 * r)}" height="{n(h * r)}" '
                     f'fill="{col}" opacity="{n(op)}" clip-path="url(#ringedClip)"/>')
    return [
        f'<circle cx="{cx}" cy="{cy}" r="{n(r * 1.6)}" fill="url(#planetHalo)"/>',
        f'<g transform="translate({cx} {cy}) rotate({tilt})">',
        ring_back,
        f'<circle r="{r}" fill="url(#ringedBody)"/>',
        *bands,
        f'<circle r="{r}" fill="url(#planetShade)"/>',
        ring_front,
        "</g>",
    ]


def earth_planet(cx, cy, r):
    """A blue-green planet with continents and clouds."""
    return [
        f'<circle cx="{cx}" cy="{cy}" r="{n(r * 1.5)}" fill="url(#planetHalo)"/>',
        f'<g transform="translate({cx} {cy})">',
        f'<circle r="{r}" fill="url(#earthSea)"/>',
        '<g clip-path="url(#earthClip)" fill="#5CC25A">',
        f'<path d="M{n(-r * 0.7)} {n(-r * 0.6)} C{n(-r * 0.3)} {n(-r * 0.9)} {n(r * 0.1)} {n(-r * 0.6)} '
        f'{n(-r * 0.05)} {n(-r * 0.3)} C{n(-r * 0.2)} {n(-r * 0.05)} {n(-r * 0.55)} {n(-r * 0.15)} '
        f'{n(-r * 0.75)} {n(-r * 0.05)} C{n(-r * 0.95)} {n(-r * 0.2)} {n(-r * 0.9)} {n(-r * 0.45)} '
        f'{n(-r * 0.7)} {n(-r * 0.6)} Z"/>',
        f'<path d="M{n(r * 0.2)} {n(-r * 0.1)} C{n(r * 0.6)} {n(-r * 0.25)} {n(r * 0.95)} {n(r * 0.05)} '
        f'{n(r * 0.8)} {n(r * 0.4)} C{n(r * 0.65)} {n(r * 0.75)} {n(r * 0.3)} {n(r * 0.7)} '
        f'{n(r * 0.25)} {n(r * 0.4)} C{n(r * 0.2)} {n(r * 0.2)} {n(r * 0.05)} {n(r * 0.05)} '
        f'{n(r * 0.2)} {n(-r * 0.1)} Z"/>',
        f'<path d="M{n(-r * 0.6)} {n(r * 0.4)} C{n(-r * 0.4)} {n(r * 0.3)} {n(-r * 0.2)} {n(r * 0.5)} '
        f'{n(-r * 0.3)} {n(r * 0.7)} C{n(-r * 0.45)} {n(r * 0.8)} {n(-r * 0.7)} {n(r * 0.6)} '
        f'{n(-r * 0.6)} {n(r * 0.4)} Z"/>',
        "</g>",
        '<g fill="#FFFFFF" opacity="0.75">',
        f'<ellipse cx="{n(-r * 0.1)}" cy="{n(-r * 0.78)}" rx="{n(r * 0.35)}" ry="{n(r * 0.07)}"/>',
        f'<ellipse cx="{n(r * 0.35)}" cy="{n(r * 0.1)}" rx="{n(r * 0.3)}" ry="{n(r * 0.06)}"/>',
        f'<ellipse cx="{n(-r * 0.35)}" cy="{n(r * 0.2)}" rx="{n(r * 0.28)}" ry="{n(r * 0.05)}"/>',
        "</g>",
        f'<circle r="{r}" fill="url(#planetShade)"/>',
        f'<circle r="{n(r + 3)}" fill="none" stroke="#9FD8FF" stroke-width="3" opacity="0.35"/>',
        "</g>",
    ]


def crater_planet(cx, cy, r, grad, crater):
    out = [f'<circle cx="{cx}" cy="{cy}" r="{n(r * 1.5)}" fill="url(#planetHalo)"/>',
           f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#{grad})"/>']
    for dx, dy, cr in ((-0.35, -0.25, 0.22), (0.3, 0.1, 0.15), (-0.05, 0.45, 0.12), (0.4, -0.45, 0.09)):
        out.append(f'<circle cx="{n(cx + dx * r)}" cy="{n(cy + dy * r)}" r="{n(cr * r)}" fill="{crater}" opacity="0.55"/>')
        out.append(f'<path d="M{n(cx + dx * r - cr * r)} {n(cy + dy * r)} A{n(cr * r)} {n(cr * r)} 0 0 1 '
                   f'{n(cx + dx * r + cr * r)} {n(cy + dy * r)}" fill="none" stroke="#000000" '
                   f'stroke-opacity="0.18" stroke-width="{n(max(1, cr * r * 0.25))}"/>')
    out.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#planetShade)"/>')
    return out


def crescent_moon(cx, cy, r):
    """A yellow crescent: a disc with a smaller disc taken out."""
    return [
        f'<circle cx="{cx}" cy="{cy}" r="{n(r * 1.7)}" fill="url(#moonGlow)"/>',
        '<mask id="crescentCut" maskUnits="userSpaceOnUse" x="0" y="0" width="1024" height="768">',
        f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#FFFFFF"/>',
        f'<circle cx="{n(cx + r * 0.42)}" cy="{n(cy - r * 0.22)}" r="{n(r * 0.82)}" fill="#000000"/>',
        "</mask>",
        f'<g mask="url(#crescentCut)">',
        f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#moon)"/>',
        f'<circle cx="{n(cx - r * 0.62)}" cy="{n(cy + r * 0.05)}" r="{n(r * 0.1)}" fill="#E8B830" opacity="0.6"/>',
        f'<circle cx="{n(cx - r * 0.35)}" cy="{n(cy + r * 0.6)}" r="{n(r * 0.07)}" fill="#E8B830" opacity="0.6"/>',
        f'<circle cx="{n(cx - r * 0.75)}" cy="{n(cy - r * 0.35)}" r="{n(r * 0.06)}" fill="#E8B830" opacity="0.6"/>',
        "</g>",
    ]


FISH_SHIP = """<g transform="translate({x} {y}) rotate({angle})">
  <!-- sparkling wake from the tail -->
  <path d="M-190 0 C-260 6 -340 40 -440 104" fill="none" stroke="url(#wake)" stroke-width="44" stroke-linecap="round"/>
  <path d="M-190 0 C-260 6 -340 40 -440 104" fill="none" stroke="url(#wake)" stroke-width="18" stroke-linecap="round"/>
  <!-- flame out of the tail -->
  <path d="M-170 -30 C-220 -40 -270 -18 -330 0 C-270 18 -220 40 -170 30 Z" fill="url(#flameOuter)"/>
  <path d="M-170 -16 C-210 -20 -240 -8 -272 0 C-240 8 -210 20 -170 16 Z" fill="url(#flameInner)"/>
  <g fill="#FFF6C8">
    <circle cx="-250" cy="-18" r="3"/><circle cx="-290" cy="22" r="2.5"/><circle cx="-330" cy="40" r="3.5"/>
    <circle cx="-360" cy="30" r="2"/><circle cx="-380" cy="72" r="3"/><circle cx="-420" cy="76" r="2.2"/>
  </g>
  <!-- tail fin -->
  <path d="M-112 -10 C-140 -36 -160 -66 -196 -76 C-184 -44 -180 -20 -184 0 C-180 20 -184 44 -196 76 C-160 66 -140 36 -112 10 Z"
        fill="url(#fin)" stroke="#8A4300" stroke-width="3" stroke-linejoin="round"/>
  <path d="M-130 -20 L-176 -56 M-136 -8 L-178 -24 M-136 8 L-178 24 M-130 20 L-176 56" stroke="#FFD27A" stroke-width="3" stroke-linecap="round" opacity="0.8"/>
  <!-- dorsal fin, behind the body -->
  <path d="M-70 -60 C-66 -96 -30 -118 8 -116 C-6 -102 -10 -86 -4 -74 Z" fill="url(#fin)" stroke="#8A4300" stroke-width="3" stroke-linejoin="round"/>
  <!-- belly fin -->
  <path d="M-60 62 C-70 88 -92 100 -112 100 C-100 84 -92 70 -86 52 Z" fill="url(#fin)" stroke="#8A4300" stroke-width="3" stroke-linejoin="round"/>
  <!-- body -->
  <path d="M150 4 C150 -50 96 -80 20 -80 C-40 -80 -86 -50 -120 -14 L-120 14 C-86 50 -40 78 20 78 C96 78 150 56 150 4 Z"
        fill="url(#fishBody)" stroke="#8A4300" stroke-width="3.5" stroke-linejoin="round"/>
  <!-- orange stripes -->
  <g clip-path="url(#fishClip)">
    <path d="M-52 -90 C-30 -40 -30 40 -52 90 L-74 90 C-52 40 -52 -40 -74 -90 Z" fill="#FF8A1E" opacity="0.85"/>
    <path d="M60 -90 C84 -40 84 40 60 90 L44 90 C66 40 66 -40 44 -90 Z" fill="#FF8A1E" opacity="0.7"/>
    <ellipse cx="10" cy="-52" rx="110" ry="22" fill="#FFFFFF" opacity="0.35"/>
  </g>
  <!-- scales -->
  <g fill="none" stroke="#E09000" stroke-width="2" opacity="0.45" stroke-linecap="round">
    <path d="M-20 -20 a10 10 0 0 1 0 20 M-4 10 a10 10 0 0 1 0 20 M-20 40 a10 10 0 0 1 0 20 M-100 0 a9 9 0 0 1 0 18 M-92 -26 a9 9 0 0 1 0 18 M4 -40 a10 10 0 0 1 0 20"/>
  </g>
  <!-- portholes -->
  <g stroke="#8A4300" stroke-width="3">
    <circle cx="-22" cy="24" r="11" fill="url(#porthole)"/>
    <circle cx="8" cy="12" r="9" fill="url(#porthole)"/>
  </g>
  <circle cx="-25" cy="20" r="3" fill="#FFFFFF" opacity="0.8"/>
  <circle cx="5" cy="9" r="2.4" fill="#FFFFFF" opacity="0.8"/>
  <!-- side fin -->
  <path d="M66 12 C44 12 16 26 2 48 C20 54 46 46 68 28 Z" fill="url(#fin)" stroke="#8A4300" stroke-width="3" stroke-linejoin="round"/>
  <path d="M58 18 L14 44 M62 24 L28 48" stroke="#FFD27A" stroke-width="2.5" stroke-linecap="round" opacity="0.8"/>
  <!-- big friendly eye and smile -->
  <circle cx="102" cy="-16" r="20" fill="#FFFFFF" stroke="#8A4300" stroke-width="3"/>
  <circle cx="108" cy="-14" r="10" fill="#1B1F3B"/>
  <circle cx="112" cy="-19" r="3.6" fill="#FFFFFF"/>
  <path d="M126 24 C134 32 142 30 146 22" fill="none" stroke="#8A4300" stroke-width="3.5" stroke-linecap="round"/>
  <circle cx="118" cy="14" r="7" fill="#FF7A59" opacity="0.45"/>
  <!-- the child, sitting in an open cockpit on the fish's back -->
  <g transform="translate(26 -78)">
    <!-- scarf streaming back -->
    <path d="M-6 -34 C-40 -40 -60 -26 -92 -40 C-80 -22 -64 -16 -74 -4 C-52 -14 -30 -18 -4 -24 Z" fill="#FF4D4D" stroke="#9A1B1B" stroke-width="2" stroke-linejoin="round"/>
    <!-- body in a white suit -->
    <path d="M-26 6 C-28 -22 -18 -40 2 -42 C22 -40 30 -22 28 6 Z" fill="#F4F8FF" stroke="#3A4A7A" stroke-width="2.5"/>
    <path d="M-10 -40 C-4 -34 6 -34 12 -40" fill="none" stroke="#FF4D4D" stroke-width="7" stroke-linecap="round"/>
    <!-- arm pointing ahead -->
    <path d="M18 -30 C38 -40 54 -52 66 -66" fill="none" stroke="#3A4A7A" stroke-width="12.5" stroke-linecap="round"/>
    <path d="M18 -30 C38 -40 54 -52 66 -66" fill="none" stroke="#F4F8FF" stroke-width="8" stroke-linecap="round"/>
    <circle cx="69" cy="-70" r="6.5" fill="#FFD8B0" stroke="#3A4A7A" stroke-width="2"/>
    <path d="M71 -75 L80 -85" stroke="#FFD8B0" stroke-width="4" stroke-linecap="round"/>
    <!-- head -->
    <circle cx="2" cy="-66" r="25" fill="#FFD8B0" stroke="#3A4A7A" stroke-width="2.5"/>
    <path d="M-23 -68 C-26 -96 28 -100 27 -70 C20 -82 8 -78 2 -86 C-4 -78 -16 -80 -23 -68 Z" fill="#2B1A10"/>
    <circle cx="-6" cy="-64" r="3" fill="#1B1F3B"/>
    <circle cx="12" cy="-64" r="3" fill="#1B1F3B"/>
    <circle cx="-5" cy="-65" r="1" fill="#FFFFFF"/>
    <circle cx="13" cy="-65" r="1" fill="#FFFFFF"/>
    <circle cx="-12" cy="-55" r="5" fill="#FF8A80" opacity="0.55"/>
    <circle cx="18" cy="-55" r="5" fill="#FF8A80" opacity="0.55"/>
    <path d="M-2 -54 C2 -46 10 -46 12 -54 Z" fill="#C0392B" stroke="#3A4A7A" stroke-width="1.5" stroke-linejoin="round"/>
    <!-- round glass helmet -->
    <circle cx="2" cy="-66" r="35" fill="url(#helmet)" stroke="#CFE8FF" stroke-width="2.5" stroke-opacity="0.9"/>
    <path d="M-24 -82 A30 30 0 0 1 8 -98" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.8"/>
    <ellipse cx="2" cy="-32" rx="26" ry="6" fill="#9AA9C8" stroke="#3A4A7A" stroke-width="2"/>
  </g>
  <!-- cockpit rim over the child's waist -->
  <path d="M-14 -74 C-6 -86 56 -86 66 -74 C58 -64 -6 -64 -14 -74 Z" fill="#F0A000" stroke="#8A4300" stroke-width="3"/>
</g>
"""


def start_defs():
    return """  <defs>
    <linearGradient id="space" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#050B2E"/>
      <stop offset="0.55" stop-color="#0B1E5C"/>
      <stop offset="1" stop-color="#14307C"/>
    </linearGradient>
    <radialGradient id="nebulaA" cx="0.5" cy="0.5" r="0.5">
      <stop offset="0" stop-color="#7B4FD8" stop-opacity="0.35"/>
      <stop offset="1" stop-color="#7B4FD8" stop-opacity="0"/>
    </radialGradient>
    <radialGradient id="nebulaB" cx="0.5" cy="0.5" r="0.5">
      <stop offset="0" stop-color="#2FA8D8" stop-opacity="0.28"/>
      <stop offset="1" stop-color="#2FA8D8" stop-opacity="0"/>
    </radialGradient>
    <radialGradient id="ballGlow" cx="0.5" cy="0.5" r="0.5">
      <stop offset="0" stop-color="#FFB36B" stop-opacity="0.32"/>
      <stop offset="0.5" stop-color="#FF7A59" stop-opacity="0.12"/>
      <stop offset="1" stop-color="#FF7A59" stop-opacity="0"/>
    </radialGradient>
    <radialGradient id="starGlow" cx="0.5" cy="0.5" r="0.5">
      <stop offset="0" stop-color="#FFFFFF" stop-opacity="0.55"/>
      <stop offset="1" stop-color="#9FC2FF" stop-opacity="0"/>
    </radialGradient>
    <radialGradient id="planetHalo" cx="0.5" cy="0.5" r="0.5">
      <stop offset="0.6" stop-color="#8FB8FF" stop-opacity="0.22"/>
      <stop offset="1" stop-color="#8FB8FF" stop-opacity="0"/>
    </radialGradient>
    <radialGradient id="planetShade" cx="0.3" cy="0.3" r="0.85">
      <stop offset="0" stop-color="#FFFFFF" stop-opacity="0.35"/>
      <stop offset="0.45" stop-color="#FFFFFF" stop-opacity="0"/>
      <stop offset="0.75" stop-color="#000A30" stop-opacity="0.15"/>
      <stop offset="1" stop-color="#000A30" stop-opacity="0.6"/>
    </radialGradient>
    <radialGradient id="ringedBody" cx="0.4" cy="0.35" r="0.7">
      <stop offset="0" stop-color="#FFE2B8"/>
      <stop offset="1" stop-color="#F0A070"/>
    </radialGradient>
    <linearGradient id="ring" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="#B9A0FF"/>
      <stop offset="0.5" stop-color="#FFE9C2"/>
      <stop offset="1" stop-color="#9FD8FF"/>
    </linearGradient>
    <clipPath id="ringedClip"><circle r="62"/></clipPath>
    <radialGradient id="earthSea" cx="0.4" cy="0.35" r="0.75">
      <stop offset="0" stop-color="#6FD0FF"/>
      <stop offset="1" stop-color="#1E6FD0"/>
    </radialGradient>
    <clipPath id="earthClip"><circle r="84"/></clipPath>
    <radialGradient id="pinkPlanet" cx="0.4" cy="0.35" r="0.75">
      <stop offset="0" stop-color="#FFB3C8"/>
      <stop offset="1" stop-color="#E0568A"/>
    </radialGradient>
    <radialGradient id="purplePlanet" cx="0.4" cy="0.35" r="0.75">
      <stop offset="0" stop-color="#D6B8FF"/>
      <stop offset="1" stop-color="#7C4DDB"/>
    </radialGradient>
    <radialGradient id="moon" cx="0.35" cy="0.4" r="0.8">
      <stop offset="0" stop-color="#FFF8C8"/>
      <stop offset="1" stop-color="#FFD54A"/>
    </radialGradient>
    <radialGradient id="moonGlow" cx="0.5" cy="0.5" r="0.5">
      <stop offset="0.4" stop-color="#FFE98A" stop-opacity="0.3"/>
      <stop offset="1" stop-color="#FFE98A" stop-opacity="0"/>
    </radialGradient>
    <linearGradient id="fishBody" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFF07A"/>
      <stop offset="0.45" stop-color="#FFD22E"/>
      <stop offset="1" stop-color="#F5A300"/>
    </linearGradient>
    <clipPath id="fishClip">
      <path d="M150 4 C150 -50 96 -80 20 -80 C-40 -80 -86 -50 -120 -14 L-120 14 C-86 50 -40 78 20 78 C96 78 150 56 150 4 Z"/>
    </clipPath>
    <linearGradient id="fin" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#FFB347"/>
      <stop offset="1" stop-color="#FF7A1A"/>
    </linearGradient>
    <radialGradient id="porthole" cx="0.35" cy="0.35" r="0.7">
      <stop offset="0" stop-color="#BFF0FF"/>
      <stop offset="1" stop-color="#2E86DE"/>
    </radialGradient>
    <radialGradient id="helmet" cx="0.35" cy="0.3" r="0.75">
      <stop offset="0" stop-color="#FFFFFF" stop-opacity="0.28"/>
      <stop offset="0.7" stop-color="#BFE3FF" stop-opacity="0.12"/>
      <stop offset="1" stop-color="#BFE3FF" stop-opacity="0.45"/>
    </radialGradient>
    <linearGradient id="comet" x1="1" y1="1" x2="0" y2="0">
      <stop offset="0" stop-color="#FFFFFF" stop-opacity="0.9"/>
      <stop offset="1" stop-color="#9FC2FF" stop-opacity="0"/>
    </linearGradient>
    <linearGradient id="flameOuter" x1="1" y1="0" x2="0" y2="0">
      <stop offset="0" stop-color="#FFC53A"/>
      <stop offset="0.4" stop-color="#FF7A1A" stop-opacity="0.85"/>
      <stop offset="1" stop-color="#FF4D1A" stop-opacity="0"/>
    </linearGradient>
    <linearGradient id="flameInner" x1="1" y1="0" x2="0" y2="0">
      <stop offset="0" stop-color="#FFFFFF"/>
      <stop offset="0.5" stop-color="#FFF3A0" stop-opacity="0.9"/>
      <stop offset="1" stop-color="#FFF07A" stop-opacity="0"/>
    </linearGradient>
    <linearGradient id="wake" x1="1" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFF1B8" stop-opacity="0.4"/>
      <stop offset="1" stop-color="#9FC2FF" stop-opacity="0"/>
    </linearGradient>
  </defs>
"""


def make_start():
    parts = ['<rect width="1024" height="768" fill="url(#space)"/>',
             '<ellipse cx="230" cy="560" rx="300" ry="200" fill="url(#nebulaA)"/>',
             '<ellipse cx="820" cy="160" rx="260" ry="170" fill="url(#nebulaB)"/>',
             '<ellipse cx="640" cy="700" rx="300" ry="120" fill="url(#nebulaA)"/>',
             '<ellipse cx="564" cy="440" rx="190" ry="160" fill="url(#ballGlow)"/>']
    parts += start_stars()
    parts += crescent_moon(92, 104, 46)
    parts += ringed_planet(884, 236, 62)
    parts += earth_planet(900, 612, 84)
    parts += crater_planet(620, 650, 30, "pinkPlanet", "#C2456F")
    parts += crater_planet(352, 292, 18, "purplePlanet", "#5B34B0")
    parts.append('<circle cx="962" cy="128" r="9" fill="#D8DCE8"/>'
                 '<circle cx="962" cy="128" r="9" fill="url(#planetShade)"/>')
    # a shooting star
    parts.append('<path d="M700 38 L610 4" stroke="url(#comet)" stroke-width="3" stroke-linecap="round"/>')
    parts.append(sparkle(700, 38, 6))
    parts.append(FISH_SHIP.format(x=250, y=560, angle=-22))
    body = start_defs() + "".join(f"  {p}\n" for p in parts)
    return svg_doc(1024, 768, body,
                   "Start screen: a child flies a yellow fish ship among the planets. "
                   "The title, the red ball with its ring of discs and the two ovals are drawn "
                   "on top by the program; the stars stay sparse there. "
                   "Generated by tools/art/make_art.py; edit the generator, not this file.")


# ---------------------------------------------------------------------------
# Side landscapes of the reader
# ---------------------------------------------------------------------------

SIDE_DEFS = """  <defs>
    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#2C6BD6"/>
      <stop offset="0.45" stop-color="#79B9F5"/>
      <stop offset="0.72" stop-color="#CDEBFF"/>
      <stop offset="1" stop-color="#EAF7FF"/>
    </linearGradient>
    <radialGradient id="sunGlow" cx="0.5" cy="0.5" r="0.5">
      <stop offset="0" stop-color="#FFF6C0" stop-opacity="0.9"/>
      <stop offset="0.4" stop-color="#FFE680" stop-opacity="0.45"/>
      <stop offset="1" stop-color="#FFE680" stop-opacity="0"/>
    </radialGradient>
    <radialGradient id="sunDisc" cx="0.4" cy="0.35" r="0.7">
      <stop offset="0" stop-color="#FFFBE0"/>
      <stop offset="1" stop-color="#FFD23A"/>
    </radialGradient>
    <linearGradient id="farHill" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#9BD88A"/>
      <stop offset="1" stop-color="#6DBE5E"/>
    </linearGradient>
    <linearGradient id="nearHill" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#5DB34A"/>
      <stop offset="1" stop-color="#2E7D32"/>
    </linearGradient>
    <linearGradient id="petal" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFE14D"/>
      <stop offset="1" stop-color="#FFB300"/>
    </linearGradient>
    <radialGradient id="seeds" cx="0.45" cy="0.4" r="0.6">
      <stop offset="0" stop-color="#8D5A2B"/>
      <stop offset="0.7" stop-color="#5D3418"/>
      <stop offset="1" stop-color="#3E2210"/>
    </radialGradient>
    <linearGradient id="stem" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="#3E8E2F"/>
      <stop offset="0.5" stop-color="#6CC04A"/>
      <stop offset="1" stop-color="#3E8E2F"/>
    </linearGradient>
    <linearGradient id="leaf" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#7ED957"/>
      <stop offset="1" stop-color="#2E8B2E"/>
    </linearGradient>
    <linearGradient id="rainbowFade" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFFFFF"/>
      <stop offset="0.75" stop-color="#FFFFFF"/>
      <stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/>
    </linearGradient>
    <mask id="rainbowMask" maskUnits="userSpaceOnUse" x="0" y="0" width="260" height="768">
      <rect width="260" height="420" fill="url(#rainbowFade)"/>
    </mask>
  </defs>
"""


def sky_cloud(x, y, s, opacity=0.95):
    """A cloud with a light top and a soft blue-grey belly."""
    d = ("M-40 0 C-54 0 -56 -18 -40 -20 C-40 -36 -18 -40 -10 -28 C-4 -46 24 -46 28 -26 "
         "C40 -32 56 -20 46 -6 C56 -4 54 0 44 0 Z")
    return (f'<g transform="translate({n(x)} {n(y)}) scale({n(s)})" opacity="{n(opacity)}">'
            f'<path d="{d}" fill="#FFFFFF"/>'
            f'<path d="M-44 0 C-30 -8 30 -8 46 -1 L44 0 Z" fill="#D6E6F5"/></g>')


def bird(x, y, s):
    return (f'<path d="M{n(x - 7 * s)} {n(y - 2 * s)} Q{n(x - 3 * s)} {n(y - 5 * s)} {n(x)} {n(y)} '
            f'Q{n(x + 3 * s)} {n(y - 5 * s)} {n(x + 7 * s)} {n(y - 2 * s)}" fill="none" '
            f'stroke="#2A3F6B" stroke-width="{n(1.4 * s)}" stroke-linecap="round"/>')


def sunflower(cx, cy, r, stem_to, face=False, leaves=()):
    """A sunflower head of radius r at (cx, cy) on a stem reaching down to stem_to (x, y).

    leaves: (t, side, size) along the stem, t in 0..1 from the head down, side -1 or 1.
    """
    out = []
    sx, sy = stem_to
    c1 = (cx + (sx - cx) * 0.2, cy + (sy - cy) * 0.45)
    c2 = (sx, cy + (sy - cy) * 0.6)
    out.append(f'<path d="M{n(cx)} {n(cy)} C{n(c1[0])} {n(c1[1])} {n(c2[0])} {n(c2[1])} {n(sx)} {n(sy)}" '
               f'fill="none" stroke="#2F7A24" stroke-width="{n(max(3.0, r * 0.24))}" stroke-linecap="round"/>')
    out.append(f'<path d="M{n(cx)} {n(cy)} C{n(c1[0])} {n(c1[1])} {n(c2[0])} {n(c2[1])} {n(sx)} {n(sy)}" '
               f'fill="none" stroke="#6CC04A" stroke-width="{n(max(1.2, r * 0.08))}" stroke-linecap="round" '
               f'opacity="0.8"/>')
    for t, side, size in leaves:
        # point on the stem's cubic
        u = 1 - t
        px = u ** 3 * cx + 3 * u * u * t * c1[0] + 3 * u * t * t * c2[0] + t ** 3 * sx
        py = u ** 3 * cy + 3 * u * u * t * c1[1] + 3 * u * t * t * c2[1] + t ** 3 * sy
        L = size
        ang = -35 if side > 0 else -145
        out.append(f'<g transform="translate({n(px)} {n(py)}) rotate({ang})">'
                   f'<path d="M0 0 C{n(L * 0.3)} {n(-L * 0.45)} {n(L * 0.8)} {n(-L * 0.4)} {n(L)} 0 '
                   f'C{n(L * 0.8)} {n(L * 0.4)} {n(L * 0.3)} {n(L * 0.45)} 0 0 Z" fill="url(#leaf)" '
                   f'stroke="#2E6B22" stroke-width="1"/>'
                   f'<path d="M{n(L * 0.05)} 0 Q{n(L * 0.5)} {n(-L * 0.05)} {n(L * 0.9)} 0" fill="none" '
                   f'stroke="#2E6B22" stroke-width="0.9" opacity="0.7"/></g>')
    out.append(f'<g transform="translate({n(cx)} {n(cy)})">')
    count = 20
    petal = (f'M0 {n(-r * 0.45)} C{n(r * 0.16)} {n(-r * 0.62)} {n(r * 0.14)} {n(-r * 0.92)} 0 {n(-r)} '
             f'C{n(-r * 0.14)} {n(-r * 0.92)} {n(-r * 0.16)} {n(-r * 0.62)} 0 {n(-r * 0.45)} Z')
    for k in range(count):
        out.append(f'<path d="{petal}" fill="#F59E0B" transform="rotate({n(k * 360 / count + 9)})"/>')
    for k in range(count):
        out.append(f'<path d="{petal}" fill="url(#petal)" stroke="#E08E00" stroke-width="0.6" '
                   f'transform="rotate({n(k * 360 / count)}) scale(0.96)"/>')
    out.append(f'<circle r="{n(r * 0.5)}" fill="url(#seeds)" stroke="#3E2210" stroke-width="0.8"/>')
    # seeds on a golden-angle spiral
    golden = math.pi * (3 - math.sqrt(5))
    dots = int(max(8, r * 1.6))
    for i in range(1, dots):
        rr = r * 0.44 * math.sqrt(i / dots)
        a = i * golden
        out.append(f'<circle cx="{n(rr * math.cos(a))}" cy="{n(rr * math.sin(a))}" '
                   f'r="{n(max(0.5, r * 0.03))}" fill="#C58A3E" opacity="0.75"/>')
    if face:
        out.append(f'<circle cx="{n(-r * 0.17)}" cy="{n(-r * 0.08)}" r="{n(r * 0.06)}" fill="#2B1408"/>'
                   f'<circle cx="{n(r * 0.17)}" cy="{n(-r * 0.08)}" r="{n(r * 0.06)}" fill="#2B1408"/>'
                   f'<circle cx="{n(-r * 0.15)}" cy="{n(-r * 0.1)}" r="{n(r * 0.02)}" fill="#FFFFFF"/>'
                   f'<circle cx="{n(r * 0.19)}" cy="{n(-r * 0.1)}" r="{n(r * 0.02)}" fill="#FFFFFF"/>'
                   f'<path d="M{n(-r * 0.16)} {n(r * 0.12)} Q0 {n(r * 0.3)} {n(r * 0.16)} {n(r * 0.12)}" '
                   f'fill="none" stroke="#2B1408" stroke-width="{n(max(1, r * 0.045))}" stroke-linecap="round"/>'
                   f'<circle cx="{n(-r * 0.3)}" cy="{n(r * 0.1)}" r="{n(r * 0.07)}" fill="#FF8A65" opacity="0.6"/>'
                   f'<circle cx="{n(r * 0.3)}" cy="{n(r * 0.1)}" r="{n(r * 0.07)}" fill="#FF8A65" opacity="0.6"/>')
    out.append(f'<ellipse cx="{n(-r * 0.12)}" cy="{n(-r * 0.22)}" rx="{n(r * 0.2)}" ry="{n(r * 0.1)}" '
               f'fill="#FFFFFF" opacity="0.12"/>')
    out.append("</g>")
    return out


def grass_tufts(width, y0, rnd, count, colour):
    out = []
    for i in range(count):
        x = (i + rnd.uniform(0, 1)) * width / count
        h = rnd.uniform(10, 22)
        lean = rnd.uniform(-5, 5)
        out.append(f'<path d="M{n(x - 3)} {n(y0 + 2)} Q{n(x + lean * 0.5)} {n(y0 - h * 0.5)} {n(x + lean)} '
                   f'{n(y0 - h)} Q{n(x + 1 + lean * 0.3)} {n(y0 - h * 0.4)} {n(x + 3)} {n(y0 + 2)} Z" '
                   f'fill="{colour}"/>')
    return out


def butterfly(x, y, s, colour):
    return (f'<g transform="translate({n(x)} {n(y)}) rotate(-15) scale({n(s)})">'
            f'<path d="M0 0 C-10 -14 -20 -10 -16 -2 C-20 4 -12 10 0 2 Z" fill="{colour}" stroke="#5A2A6B" stroke-width="0.8"/>'
            f'<path d="M0 0 C10 -14 20 -10 16 -2 C20 4 12 10 0 2 Z" fill="{colour}" stroke="#5A2A6B" stroke-width="0.8"/>'
            f'<circle cx="-9" cy="-5" r="2" fill="#FFFFFF" opacity="0.7"/><circle cx="9" cy="-5" r="2" fill="#FFFFFF" opacity="0.7"/>'
            f'<path d="M0 -4 L0 6" stroke="#3A1A40" stroke-width="2" stroke-linecap="round"/>'
            f'<path d="M0 -4 Q-3 -10 -5 -11 M0 -4 Q3 -10 5 -11" fill="none" stroke="#3A1A40" stroke-width="0.8"/></g>')


def landscape(width, seed, mirror):
    """Sky over a sunflower field, drawn in a 768-high space.

    mirror puts the sun and the tallest flowers on the other side, so that the two
    sides frame the page like a pair.
    """
    rnd = random.Random(seed)
    W, H = width, 768
    X = (lambda x: W - x) if mirror else (lambda x: x)
    out = [f'<rect width="{W}" height="{H}" fill="url(#sky)"/>']
    if not mirror:
        out.append(f'<circle cx="{n(X(58))}" cy="86" r="70" fill="url(#sunGlow)"/>')
        out.append(f'<circle cx="{n(X(58))}" cy="86" r="30" fill="url(#sunDisc)"/>')
    else:
        # a rainbow rising behind the clouds
        bands = ["#FF6B6B", "#FFA94D", "#FFE066", "#8CE99A", "#74C0FC", "#B197FC"]
        arcs = []
        for k, col in enumerate(bands):
            rr = 96 - k * 7
            arcs.append(f'<path d="M{n(W * 0.56 - rr)} 430 A{rr} {rr} 0 0 1 {n(W * 0.56 + rr)} 430" '
                        f'fill="none" stroke="{col}" stroke-width="7.5" opacity="0.55"/>')
        out.append('<g mask="url(#rainbowMask)">' + "".join(arcs) + "</g>")
    clouds = [(150, 200, 0.9), (48, 330, 0.7), (176, 430, 0.55)] if not mirror else \
             [(70, 120, 0.85), (180, 250, 0.65), (60, 400, 0.6)]
    for x, y, sc in clouds:
        out.append(sky_cloud(X(x) if not mirror else x, y, sc))
    for x, y, sc in ([(120, 120, 1.0), (142, 132, 0.8), (100, 140, 0.7)] if not mirror else
                     [(150, 170, 1.0), (128, 182, 0.75)]):
        out.append(bird(x, y, sc))
    # hills
    out.append(f'<path d="M0 548 C{n(W * 0.3)} 520 {n(W * 0.6)} 540 {W} 512 V{H} H0 Z" fill="url(#farHill)"/>'
               if not mirror else
               f'<path d="M0 512 C{n(W * 0.4)} 540 {n(W * 0.7)} 520 {W} 548 V{H} H0 Z" fill="url(#farHill)"/>')
    # distant sunflowers: small yellow dots along the far hill
    for i in range(14):
        x = (i + rnd.uniform(0.1, 0.9)) * W / 14
        y = 560 + rnd.uniform(-6, 14)
        out.append(f'<circle cx="{n(x)}" cy="{n(y)}" r="{n(rnd.uniform(2.5, 3.6))}" fill="#FFC928"/>'
                   f'<circle cx="{n(x)}" cy="{n(y)}" r="1.2" fill="#6B3E1A"/>')
    # back row
    back = [(30, 600, 15), (84, 588, 14), (150, 596, 16), (200, 590, 13)]
    for x, y, r in back:
        out += sunflower(X(x), y, r, (X(x) + rnd.uniform(-4, 4), H), leaves=((0.5, 1, r * 1.1),))
    out.append(f'<path d="M0 650 C{n(W * 0.35)} 630 {n(W * 0.65)} 660 {W} 640 V{H} H0 Z" fill="url(#nearHill)" opacity="0.85"/>')
    # front row: big flowers, one of them smiling at the reader
    front = [(62, 640, 36, True, (0.35, 1, 34), (0.6, -1, 30)),
             (166, 676, 30, False, (0.45, -1, 28), (0.7, 1, 26)),
             (16, 712, 24, False, (0.5, 1, 22)),
             (118, 722, 20, False, (0.5, -1, 18))]
    for x, y, r, face, *lv in front:
        out += sunflower(X(x), y, r, (X(x) + rnd.uniform(-6, 6), H + 4), face=face, leaves=lv)
    out += grass_tufts(W, H, rnd, int(W / 7), "#2E7D32")
    out += grass_tufts(W, H, rnd, int(W / 9), "#4CAF50")
    if mirror:
        out.append(butterfly(X(120), 560, 0.9, "#FF8FB1"))
    else:
        out.append(butterfly(X(128), 600, 0.8, "#B197FC"))
    return out


def make_side(name, width, height, design_width, seed, mirror):
    sx, sy = width / design_width, height / 768
    parts = [f'<g transform="scale({sx:.4f} {sy:.4f})">']
    parts += landscape(design_width, seed, mirror)
    parts.append("</g>")
    body = SIDE_DEFS + "".join(f"  {p}\n" for p in parts)
    return svg_doc(width, height, body,
                   f"{name}: sky above a sunflower field, beside the page. Drawn for a "
                   f"{design_width} x 768 place and squeezed into {width} x {height}, so that it looks "
                   "right when the program stretches it back. "
                   "Generated by tools/art/make_art.py; edit the generator, not this file.")


# ---------------------------------------------------------------------------
# Reader buttons
# ---------------------------------------------------------------------------

READER_BUTTONS = [
    ("btn_prev_article", 65, 27, "上一篇"),
    ("btn_next_article", 64, 29, "下一篇"),
    ("btn_close", 63, 28, "关闭"),
    ("btn_prev_page", 65, 27, "上一页"),
    ("btn_next_page", 64, 29, "下一页"),
]


def make_reader_button(w, h, label, what):
    r = min(8, h / 2 - 2)
    defs = """  <defs>
    <linearGradient id="face" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#6FA2FF"/>
      <stop offset="0.5" stop-color="#3A74EE"/>
      <stop offset="0.52" stop-color="#2A62DC"/>
      <stop offset="1" stop-color="#1F4FC0"/>
    </linearGradient>
    <linearGradient id="gloss" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFFFFF" stop-opacity="0.65"/>
      <stop offset="1" stop-color="#FFFFFF" stop-opacity="0.08"/>
    </linearGradient>
  </defs>
"""
    parts = [
        f'<rect x="1" y="1.5" width="{w - 2}" height="{h - 2}" rx="{n(r)}" fill="#1A3A80" opacity="0.25"/>',
        f'<rect x="0.75" y="0.75" width="{n(w - 1.5)}" height="{n(h - 2.25)}" rx="{n(r)}" '
        f'fill="url(#face)" stroke="#173E9C" stroke-width="1.5"/>',
        f'<rect x="3" y="2.5" width="{w - 6}" height="{n((h - 4) * 0.45)}" rx="{n(max(2, r - 2))}" '
        f'fill="url(#gloss)"/>',
        cjk_text(w / 2 + 0.5, (h - 1.5) / 2 + 1.5, 14, label, "#0E2A6E", ' opacity="0.6"'),
        cjk_text(w / 2, (h - 1.5) / 2 + 0.5, 14, label, "#FFFFFF",
                 ' stroke="#FFFFFF" stroke-width="0.35"'),
    ]
    return svg_doc(w, h, defs + "".join(f"  {p}\n" for p in parts),
                   f"Reader button \u201c{label}\u201d ({what}), white on glossy blue; the corners "
                   "are transparent, so the button sits on any page colour. Generated by tools/art/make_art.py; edit the generator, not this file.")


# ---------------------------------------------------------------------------

def build():
    files = {}
    headings = read_headings()
    files["reader/start_background.svg"] = make_start()
    whats = {"btn_prev_article": "previous article", "btn_next_article": "next article",
             "btn_close": "close the article", "btn_prev_page": "previous page",
             "btn_next_page": "next page"}
    for name, w, h, label in READER_BUTTONS:
        files[f"reader/{name}.svg"] = make_reader_button(w, h, label, whats[name])
    files["reader/side_left.svg"] = make_side("Left side", 255, 600, 215, 5, mirror=False)
    files["reader/side_right.svg"] = make_side("Right side", 220, 760, 220, 6, mirror=True)
    files["reader/chapter_chart.svg"] = make_chart(headings)
    for k in range(2, 18):
        files[f"reader/chapter_{k:02d}_selected.svg"] = make_selected(k, headings[k])
    return files


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true",
                    help="compare with art/ instead of writing; exit 1 on any difference")
    ap.add_argument("--out", type=pathlib.Path, default=ART, metavar="DIR",
                    help="the folder to write into or compare with (default: art/)")
    args = ap.parse_args()
    files = build()

    def shown(rel):
        return f"art/{rel}" if args.out == ART else str(args.out / rel)

    stale = []
    for rel, text in sorted(files.items()):
        path = args.out / rel
        old = path.read_text(encoding="utf-8") if path.exists() else None
        if old == text:
            continue
        stale.append(rel)
        if not args.check:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8", newline="\n")
    if args.check:
        for rel in stale:
            print(f"out of date: {shown(rel)}", file=sys.stderr)
        return 1 if stale else 0
    for rel in stale:
        print(f"wrote {shown(rel)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
