#!/usr/bin/env python3
"""Writes the programs' pictograms as SVG files beside this script.

Every picture is put together from the few shapes below, on a 24-unit canvas with 1.5-unit outlines and
1-unit details, so that the set keeps one style: flat shapes on a transparent ground, light fills under
mid-tone outlines (readable on light and dark panels), colour kept for what a picture is about.
Run it after changing a drawing: `python3 platform/ui/icons/make_icons.py`.
"""

import pathlib

INK = "#65778b"
PAPER = "#f4f6f9"
BLUE, LIGHT_BLUE = "#3a86e0", "#cfe1f6"
GREEN, LIGHT_GREEN = "#2e9a4e", "#d2eed9"
RED, LIGHT_RED = "#d8443e", "#f7d5d3"
AMBER, LIGHT_AMBER = "#d38d0b", "#fbe7bb"
VIOLET, LIGHT_VIOLET = "#9468d4", "#e5dbf5"
WHITE = "#ffffff"


def attrs(fill, stroke, width, dash=None):
    text = f'fill="{fill}" stroke="{stroke}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'
    return text + (f' stroke-dasharray="{dash}"' if dash else "")


def path(d, fill="none", stroke=INK, width=1.5, dash=None):
    return f'<path d="{d}" {attrs(fill, stroke, width, dash)}/>'


def rect(x, y, w, h, fill=PAPER, stroke=INK, width=1.5, radius=0, dash=None):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{radius}" {attrs(fill, stroke, width, dash)}/>'


def circle(cx, cy, r, fill=PAPER, stroke=INK, width=1.5):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" {attrs(fill, stroke, width)}/>'


# Shapes -----------------------------------------------------------------------------------------------------


def page(x=4.75, y=2.75, w=14.5, h=18.5, fill=PAPER):
    f = 4
    return path(f"M{x} {y}h{w - f}l{f} {f}v{h - f}h{-w}z", fill) + path(f"M{x + w - f} {y}v{f}h{f}", width=1)


def text_lines(x, y, w, count=3, gap=3, colour=INK):
    return "".join(path(f"M{x} {y + i * gap}h{w - (i % 2) * 3}", width=1, stroke=colour) for i in range(count))


def folder(x=2.75, y=5.75, w=18.5, h=13.5, fill=LIGHT_AMBER, stroke=AMBER):
    return path(f"M{x} {y + h}V{y}h6l2 2h{w - 8}v{h - 2}z", fill, stroke)


def open_folder():
    return path("M2.75 19.25V5.75h6l2 2h7.5v3", LIGHT_AMBER, AMBER) + path(
        "M2.75 19.25l3-8.5h16l-3 8.5z", LIGHT_AMBER, AMBER)


def floppy(x=3.75, y=3.75, s=16.5, colour=BLUE, light=LIGHT_BLUE):
    return (path(f"M{x} {y}h{s - 3}l3 3v{s - 3}h{-s}z", light, colour) +
            rect(x + 3.5, y, s - 8, 5, WHITE, colour, 1) +
            rect(x + 3, y + s - 6.5, s - 6, 6.5, WHITE, colour, 1))


def badge(cx, cy, colour):
    return circle(cx, cy, 4.75, colour, WHITE, 1)


def plus_badge(cx=17.5, cy=17.5, colour=GREEN):
    return badge(cx, cy, colour) + path(f"M{cx - 2.5} {cy}h5M{cx} {cy - 2.5}v5", stroke=WHITE)


def minus_badge(cx=17.5, cy=17.5, colour=RED):
    return badge(cx, cy, colour) + path(f"M{cx - 2.5} {cy}h5", stroke=WHITE)


def cross_badge(cx=17.5, cy=17.5, colour=RED):
    return badge(cx, cy, colour) + path(f"M{cx - 2} {cy - 2}l4 4M{cx + 2} {cy - 2}l-4 4", stroke=WHITE)


def check_badge(cx=17.5, cy=17.5, colour=GREEN):
    return badge(cx, cy, colour) + path(f"M{cx - 2.5} {cy}l1.8 1.8l3.2 -3.6", stroke=WHITE)


def star_badge(cx=17.5, cy=17.5, colour=AMBER):
    return badge(cx, cy, colour) + path(f"M{cx} {cy - 2.7}v5.4M{cx - 2.3} {cy - 1.3}l4.6 2.6M{cx - 2.3} {cy + 1.3}l4.6 -2.6",
                                        stroke=WHITE, width=1.2)


def gear(cx, cy, r=4.5, colour=INK, fill=PAPER):
    teeth = []
    import math
    for i in range(8):
        a = i * math.pi / 4
        x1, y1 = cx + (r - 0.5) * math.cos(a), cy + (r - 0.5) * math.sin(a)
        x2, y2 = cx + (r + 1.6) * math.cos(a), cy + (r + 1.6) * math.sin(a)
        teeth.append(f"M{x1:.2f} {y1:.2f}L{x2:.2f} {y2:.2f}")
    return (path("".join(teeth), stroke=colour, width=2) + circle(cx, cy, r, fill, colour) +
            circle(cx, cy, r / 2.6, WHITE, colour, 1))


def gear_badge(cx=17.5, cy=17.5):
    return circle(cx, cy, 5.75, WHITE, "none", 0) + gear(cx, cy, 3.2, VIOLET, LIGHT_VIOLET)


def pencil(x=13, y=21, colour=AMBER):
    return path(f"M{x} {y}l1 -4l7 -7l3 3l-7 7z", LIGHT_AMBER, colour) + path(f"M{x + 6} {y - 10}l3 3", stroke=colour, width=1)


def magnifier(cx=10, cy=10, r=5.5, colour=INK, fill=WHITE):
    d = r * 0.71
    return (path(f"M{cx + d + 0.5} {cy + d + 0.5}l{12.5 - r - 3} {12.5 - r - 3}", stroke=colour, width=3) +
            circle(cx, cy, r, fill, colour))


def play(x=7, y=4.5, h=15, colour=GREEN, fill=LIGHT_GREEN):
    return path(f"M{x} {y}v{h}l{h * 0.8} {-h / 2}z", fill, colour)


def pause(colour=AMBER, fill=LIGHT_AMBER):
    return rect(6.25, 4.75, 4, 14.5, fill, colour, radius=1) + rect(13.75, 4.75, 4, 14.5, fill, colour, radius=1)


def stop_square(x=5.75, y=5.75, s=12.5):
    return rect(x, y, s, s, LIGHT_RED, RED, radius=1.5)


def arrow(d, colour=BLUE, head="", width=1.5):
    return path(d, stroke=colour, width=width) + (path(head, stroke=colour, width=width) if head else "")


def curved_arrow(back=False, colour=BLUE):
    if back:
        return arrow("M19.5 18.5c0-6-4-10.5-9-10.5H5", colour, "M8.5 4.5L5 8l3.5 3.5", 2.5)
    return arrow("M4.5 18.5c0-6 4-10.5 9-10.5H19", colour, "M15.5 4.5L19 8l-3.5 3.5", 2.5)


def cycle_arrows(cx=12, cy=12, r=6.5, colour=BLUE):
    return (path(f"M{cx + r} {cy}a{r} {r} 0 1 1 -2 -4.6", stroke=colour, width=2.2) +
            path(f"M{cx + r - 5} {cy - r + 0.3}l3.1 1.8l-0.3 3.7", stroke=colour, width=2.2))


def cylinder(x=4.75, y=3.75, w=14.5, h=16.5, fill=LIGHT_BLUE, colour=BLUE):
    ry = 2.5
    return (path(f"M{x} {y + ry}v{h - 2 * ry}a{w / 2} {ry} 0 0 0 {w} 0v{-(h - 2 * ry)}", fill, colour) +
            f'<ellipse cx="{x + w / 2}" cy="{y + ry}" rx="{w / 2}" ry="{ry}" {attrs(fill, colour, 1.5)}/>' +
            path(f"M{x} {y + h / 2}a{w / 2} {ry} 0 0 0 {w} 0", stroke=colour, width=1))


def window(x=2.75, y=3.75, w=18.5, h=16.5, fill=PAPER):
    return rect(x, y, w, h, fill, radius=1) + path(f"M{x} {y + 3.5}h{w}", width=1.5)


def block(x=7.75, y=4.75, w=8.5, h=14.5, fill=LIGHT_BLUE, colour=BLUE, pins=2):
    gap = h / (pins + 1)
    legs = "".join(f"M{x - 4} {y + gap * (i + 1):.2f}h4" for i in range(pins))
    return rect(x, y, w, h, fill, colour, radius=1) + path(legs + f"M{x + w} {y + h / 2}h4", stroke=colour)


def table(x=3.75, y=4.75, w=16.5, h=14.5, rows=3, fill=PAPER, colour=INK):
    gap = h / rows
    lines = "".join(f"M{x} {y + gap * i:.2f}h{w}" for i in range(1, rows))
    return rect(x, y, w, h, fill, colour) + path(lines + f"M{x + w * 0.4:.2f} {y}v{h}", stroke=colour, width=1)


def breakpoint_dot(cx=12, cy=12, r=6, enabled=True):
    return circle(cx, cy, r, RED if enabled else WHITE, RED, 1.5)


def scissors():
    return (circle(7, 17.5, 3, WHITE, INK) + circle(17, 17.5, 3, WHITE, INK) +
            path("M8.8 15.2L16 3.5M15.2 15.2L8 3.5", stroke=INK))


def sheets():
    return rect(8.75, 7.75, 11.5, 13.5, PAPER) + rect(3.75, 2.75, 11.5, 13.5, PAPER) + text_lines(6.5, 7, 6, 2)


def clipboard():
    return (rect(4.75, 4.25, 14.5, 17, LIGHT_AMBER, AMBER, radius=1) + rect(8.75, 2.75, 6.5, 3.5, WHITE, AMBER, 1, 1) +
            rect(7.75, 9.75, 8.5, 9.5, PAPER, INK, 1))


def printer():
    return (rect(6.75, 2.75, 10.5, 6, PAPER) + rect(2.75, 8.75, 18.5, 8.5, LIGHT_BLUE, BLUE, radius=1.5) +
            rect(6.75, 14.75, 10.5, 6.5, PAPER) + path("M9 17.5h6M9 19.5h4", width=1) + circle(17.5, 11.5, 0.6, BLUE, BLUE, 1))


def hand():
    return path("M8 20.5l-3.8-5.8c-0.7-1 0.6-2.3 1.6-1.4L8 15V5.5a1.2 1.2 0 0 1 2.5 0V11V3.8a1.2 1.2 0 0 1 2.5 0V11"
                "V4.8a1.2 1.2 0 0 1 2.5 0V11.5V6.8a1.2 1.2 0 0 1 2.5 0V15c0 3-1.5 5.5-4 5.5z", LIGHT_AMBER, AMBER)


def clock(cx=12, cy=12, r=8.25, colour=INK):
    return circle(cx, cy, r, WHITE, colour) + path(f"M{cx} {cy - r + 3}v{r - 3}l3.5 2.5", stroke=colour)


def stairs(colour=BLUE):
    return path("M3.75 20.25h5v-5h5v-5h5v-5h2.5v15z", LIGHT_BLUE, colour, 1.5)


def chip(x=6.75, y=6.75, s=10.5, colour=INK):
    pins = "".join(f"M{x + 2.5 + i * 2.75} {y}v-3M{x + 2.5 + i * 2.75} {y + s}v3M{x} {y + 2.5 + i * 2.75}h-3"
                   f"M{x + s} {y + 2.5 + i * 2.75}h3" for i in range(3))
    return path(pins, stroke=colour, width=1) + rect(x, y, s, s, LIGHT_VIOLET, VIOLET, radius=1)


def question_mark(cx=12, cy=12, colour=WHITE):
    return (path(f"M{cx - 2.7} {cy - 2.5}a2.7 2.7 0 1 1 3.6 2.5c-0.9 0.4-0.9 1-0.9 2", stroke=colour, width=2) +
            circle(cx, cy + 4.6, 0.5, colour, colour, 1))


def link_line(inverted=False):
    body = path("M3.5 17.5h6v-11h8" if not inverted else "M3.5 17.5h6v-11h5.5", stroke=BLUE, width=2.5) + circle(
        3.5, 17.5, 2.2, BLUE, BLUE, 1)
    end = circle(18, 6.5, 2.8, WHITE, BLUE, 1.8) if inverted else circle(19, 6.5, 2.2, BLUE, BLUE, 1)
    return body + end


def loop_frame(colour=VIOLET, fill=LIGHT_VIOLET):
    return rect(2.75, 3.75, 18.5, 16.5, fill, colour, radius=2, dash="3 1.5")


def diamond(cx=12, cy=12, r=8.5, fill=LIGHT_AMBER, colour=AMBER):
    return path(f"M{cx} {cy - r}l{r} {r}l{-r} {r}l{-r} {-r}z", fill, colour)


def cells(x=4.75, y=5.75, cols=3, rows=3, s=4.5, fill=LIGHT_BLUE, colour=BLUE):
    w, h = cols * s, rows * s
    grid = "".join(f"M{x + s * i} {y}v{h}" for i in range(1, cols)) + "".join(f"M{x} {y + s * i}h{w}"
                                                                              for i in range(1, rows))
    return rect(x, y, w, h, fill, colour) + path(grid, stroke=colour, width=1)


def dots_grid(colour=INK):
    return "".join(circle(5 + 7 * i, 5 + 7 * j, 1.6, colour, colour, 0) for i in range(3) for j in range(3))


def bug(colour=VIOLET, fill=LIGHT_VIOLET):
    legs = "M7.5 11H4M7.5 15H4M8 18.5l-2.5 2M16.5 11H20M16.5 15H20M16 18.5l2.5 2M9.5 6.5L7.5 4M14.5 6.5l2-2.5"
    return (path(legs, stroke=colour, width=1.5) + rect(7.75, 7.75, 8.5, 13, fill, colour, radius=4.25) +
            path("M12 11v8.5", stroke=colour, width=1) + rect(9.25, 4.75, 5.5, 4, fill, colour, radius=2))


def panes(highlight):
    """A window whose highlighted pane says which of the IDE's panes a command shows."""
    base = window()
    areas = {
        "left": rect(2.75, 7.25, 6.5, 13, LIGHT_BLUE, BLUE, 1),
        "bottom": rect(2.75, 14.25, 18.5, 6, LIGHT_GREEN, GREEN, 1),
    }
    return base + areas[highlight]


def padlock(open_=False, colour=AMBER, fill=LIGHT_AMBER):
    shackle = "M8 10.75V7.5a4 4 0 0 1 8 0v3.25" if not open_ else "M8 10.75V7.5a4 4 0 0 1 7.8-1.3"
    return (path(shackle, stroke=INK, width=2) + rect(5.25, 10.75, 13.5, 10.5, fill, colour, radius=1.5) +
            path("M12 14.5v3", stroke=colour, width=2))


def book(colour=BLUE, fill=LIGHT_BLUE):
    return path("M4.75 3.75h12.5v16.5H4.75z", fill, colour) + path("M7.5 3.75v16.5M10 8h5M10 10.5h4", stroke=colour,
                                                                    width=1)


def f_glyph(x=0, colour=VIOLET):
    return path(f"M{x + 15.5} 5.5c-2.5-0.8-4 0.2-4 2.5v9c0 2.3-1.5 3.3-4 2.5M{x + 8.5} 10.5h6", stroke=colour, width=2)


def wave(y=12, colour=BLUE):
    return path(f"M2.5 {y}c2.7-7.5 5.3-7.5 8 0s5.3 7.5 8 0", stroke=colour, width=2.5)


def square_wave(y=12, colour=BLUE):
    return path(f"M2.5 {y + 3.5}h3.5v-7h5.5v7h5.5v-7h3", stroke=colour, width=2.5)


def pin_arrow(out, colour=GREEN):
    if out:
        return arrow("M13 19h8.5", colour, "M18.5 16l3 3l-3 3", 2.5)
    return arrow("M2 19h8.5", colour, "M7.5 16l3 3l-3 3", 2.5)


def chain():
    return (rect(2.25, 7.75, 11.5, 8.5, "none", BLUE, 2.5, 4.25) + rect(10.25, 7.75, 11.5, 8.5, "none", GREEN, 2.5, 4.25))


def strip_chart(colour=BLUE):
    return (rect(2.75, 3.75, 18.5, 16.5, WHITE, INK, radius=1) + path("M3 9h18M3 14.5h18", stroke=LIGHT_BLUE, width=1) +
            path("M4.5 15l3.5-6l3 4l3-7l3 9l2.5-3", stroke=colour, width=1.8))


def nib(colour=BLUE, fill=LIGHT_BLUE):
    return (path("M5 19l2.5-8l8-8l5.5 5.5l-8 8z", fill, colour) + path("M5 19l5.3-5.3", stroke=colour, width=1) +
            circle(11.2, 12.8, 1.3, WHITE, colour, 1))


def eraser(colour=RED, fill=LIGHT_RED):
    return (path("M9 20.25l-5.5-5.5l9.5-9.5l7.5 7.5l-7.5 7.5z", fill, colour) +
            path("M7.5 10.75l7.5 7.5", stroke=colour, width=1.5) + path("M9 20.25h11.5", stroke=INK, width=1.5))


# Pictures ---------------------------------------------------------------------------------------------------

FBD_MARK = block(9.25, 9.25, 5.5, 7.5, LIGHT_BLUE, BLUE, 2)


def fbd_sheet():
    return page() + rect(8.75, 9.75, 6.5, 7.5, LIGHT_BLUE, BLUE, 1, 1) + path("M6.75 11.75h2M6.75 15.25h2M15.25 13.5h2",
                                                                               stroke=BLUE, width=1)


def text_sheet():
    return page() + text_lines(7.5, 9, 9, 4, 2.8, GREEN)


ICONS = {
    # Files and projects
    "file-new": page() + plus_badge(),
    "file-open": open_folder(),
    "file-close": page() + text_lines(7.5, 8, 8, 2) + cross_badge(),
    "file-save": floppy(),
    "file-save-as": floppy(2.75, 2.75, 15) + pencil(),
    "file-save-all": floppy(7.75, 7.75, 13.5) + floppy(2.75, 2.75, 13.5),
    "project-new": folder() + star_badge(),
    "project-open": open_folder() + path("M14 4l3-2l3 2", stroke=GREEN, width=1.5),
    "project-save": folder() + floppy(13.25, 13.25, 8.5),
    "project-properties": folder() + gear_badge(),
    "project-close": folder() + cross_badge(),
    "page-setup": page() + rect(7.5, 7.5, 9, 11, "none", BLUE, 1, dash="2 1.5"),
    "print-preview": page() + text_lines(7.5, 8, 6, 2) + magnifier(12.5, 14.5, 3.8),
    "print": printer(),
    "find": magnifier(),
    "find-next": magnifier(9, 9, 5) + arrow("M14 20h7", GREEN, "M18.5 17.5l2.5 2.5l-2.5 2.5", 2),
    "replace": rect(2.75, 2.75, 8.5, 8.5, LIGHT_BLUE, BLUE, radius=1) + rect(12.75, 12.75, 8.5, 8.5, LIGHT_GREEN, GREEN,
                                                                          radius=1) +
               arrow("M14 4.5h3.5a2 2 0 0 1 2 2v3", INK, "M17.5 8l2 2l2-2", 1.5) + arrow("M10 19.5H6.5a2 2 0 0 1-2-2v-3",
                                                                                             INK, "M2.5 16l2-2l2 2", 1.5),
    # Panes
    "window-project": panes("left") + path("M4.5 10h3M4.5 13h3M4.5 16h3", stroke=BLUE, width=1),
    "window-output": panes("bottom") + path("M5 16.5h9M5 18.5h6", stroke=GREEN, width=1),
    "window-variables": table() + path("M12.5 8.5h5", stroke=BLUE, width=1),
    "window-auto-variables": table() + path("M13.5 6.5l-3 6h4l-3 6", "none", AMBER, 1.5),
    "cross-references": rect(2.75, 3.75, 7.5, 6.5, LIGHT_BLUE, BLUE, radius=1) + rect(13.75, 3.75, 7.5, 6.5,
                                                                                       LIGHT_BLUE, BLUE, radius=1) +
                        rect(8.25, 14.75, 7.5, 6.5, LIGHT_GREEN, GREEN, radius=1) +
                        path("M6.5 10.5l4 4M17.5 10.5l-4 4", stroke=INK),
    # View options
    "grid-show": rect(2.75, 2.75, 18.5, 18.5, PAPER, INK, radius=1) + dots_grid(),
    "grid-attach": dots_grid() + path("M9 13.5v3.5a3 3 0 0 0 6 0v-3.5", WHITE, RED, 2.2) +
                   path("M9 13.5h1.5M13.5 13.5H15", stroke=INK, width=2.2),
    "grid-settings": dots_grid() + gear_badge(),
    "page-marking": rect(2.75, 3.75, 18.5, 16.5, PAPER, INK) + path("M12 4v16M3 12h18", stroke=BLUE, width=1,
                                                                        dash="2 1.5"),
    # Translation
    "translate-file": text_sheet() + arrow("M14 17.5h7", GREEN, "M18.5 15l2.5 2.5l-2.5 2.5", 2),
    "translate-project": folder() + arrow("M12 14.5h9", GREEN, "M18 11.5l3 3l-3 3", 2.5),
    "check-dictionaries": path("M4.75 4.75h6.5a1.5 1.5 0 0 1 1.5 1.5v13a1.5 1.5 0 0 0-1.5-1.5h-6.5z"
                               "M19.25 4.75h-6.5v14.5h6.5z", PAPER, INK) + check_badge(),
    # Debugging
    "run-project": folder(2.75, 3.75, 12, 9) + play(10, 9.5, 12),
    "run": play(),
    "pause": pause(),
    "debug-stop": stop_square(),
    "mode-manual": hand(),
    "mode-automatic": cycle_arrows() + play(10, 9, 6),
    "mode-real-time": clock(colour=BLUE),
    "mode-step": stairs(),
    "mode-cyclic": cycle_arrows(colour=VIOLET),
    "stop-at-cursor": path("M6 3.75h4M8 3.75v16.5M6 20.25h4", stroke=INK) + rect(12.75, 7.75, 8.5, 8.5, LIGHT_RED, RED,
                                                                                 radius=1),
    "rolling-output": rect(3.75, 3.75, 16.5, 16.5, PAPER, INK, radius=1) + text_lines(6.5, 8, 8, 3, 3, GREEN) +
                      arrow("M17.5 7v10", BLUE, "M15.5 15l2 2l2-2", 1.5),
    "step-over": curved_arrow() + circle(12, 19.5, 2.5, BLUE, BLUE, 1),
    "step-into": arrow("M12 3v12", BLUE, "M7.5 10.5l4.5 4.5l4.5-4.5", 2.5) + path("M4.5 20h15", stroke=INK, width=2.5),
    "step-out": arrow("M12 15V3.5", BLUE, "M7.5 8l4.5-4.5l4.5 4.5", 2.5) + path("M4.5 20h15", stroke=INK, width=2.5),
    "next-cycle": cycle_arrows() + circle(12, 12, 1.5, BLUE, BLUE, 1),
    "breakpoint-toggle": breakpoint_dot(),
    "breakpoint-remove-all": breakpoint_dot(9, 9, 5) + cross_badge(),
    "breakpoint-disable": breakpoint_dot(enabled=False),
    "breakpoint-disable-all": breakpoint_dot(9, 9, 5, False) + breakpoint_dot(15, 15, 5, False),
    "db-write": cylinder(2.75, 3.75, 13, 16.5) + arrow("M14 12h8", GREEN, "M18.5 8.5L22 12l-3.5 3.5", 2),
    "db-write-step": cylinder(2.75, 3.75, 11, 13.5) + path("M11.75 21.25h3.5v-3.5h3.5v-3.5h3", stroke=BLUE, width=2),
    "db-write-cycle": cylinder(2.75, 3.75, 11, 13.5) + cycle_arrows(17, 17, 4.2, VIOLET),
    # Tools and help
    "controller-programming": chip() + arrow("M12 1v8", GREEN, "M9 6l3 3l3-3", 2),
    "controller-db": cylinder(3.75, 2.75, 13, 15.5) + pencil(),
    "trends": path("M3.75 3.75v16.5h16.5", stroke=INK) + path("M6 16l4-5l3.5 3l6-8", stroke=BLUE, width=2),
    "customize": path("M4 7h16M4 12h16M4 17h16", stroke=INK, width=2) + circle(8, 7, 2, WHITE, BLUE) + circle(15, 12, 2, WHITE, BLUE) +
                 circle(10, 17, 2, WHITE, BLUE),
    "keyboard": rect(1.75, 6.75, 20.5, 11.5, PAPER, INK, radius=1.5) +
                path("M5 10h1M8 10h1M11 10h1M14 10h1M17 10h2M5 12.5h2M9 12.5h1M12 12.5h1M15 12.5h1M18 12.5h1M7 15h10",
                     stroke=INK, width=1.5),
    "help-ide": circle(12, 12, 9, BLUE, BLUE) + question_mark(),
    "help-functions": path("M4.75 3.75h12.5v16.5H4.75z", LIGHT_BLUE, BLUE) + path("M7.5 3.75v16.5", stroke=BLUE, width=1) +
                      circle(17.5, 17.5, 4.75, GREEN, WHITE, 1) + question_mark(17.5, 17.5),
    "about": circle(12, 12, 9, BLUE, BLUE) + path("M12 10.5v6.5", stroke=WHITE, width=2.2) + circle(12, 7.2, 0.6, WHITE,
                                                                                                  WHITE, 1.2),
    # Editing
    "cut": scissors(),
    "copy": sheets(),
    "paste": clipboard() + text_lines(9.5, 13, 5, 2),
    "undo": curved_arrow(back=True, colour=VIOLET),
    "redo": curved_arrow(colour=VIOLET),
    "delete": path("M5.5 5.5l13 13M18.5 5.5l-13 13", stroke=RED, width=3),
    "zoom-100": magnifier() + path("M7.5 10h5M7.5 8h5M7.5 12h5", stroke=BLUE, width=1),
    "zoom-in": magnifier() + path("M7 10h6M10 7v6", stroke=BLUE, width=1.8),
    "zoom-out": magnifier() + path("M7 10h6", stroke=BLUE, width=1.8),
    # Diagram elements
    "edit-mode": path("M6.5 3.5v15l4-3.5l2.7 6l2.6-1.2l-2.7-5.8h5.4z", WHITE, INK),
    "element-function": block(),
    "element-variable": path("M2.75 7.75h12l4.5 4.25l-4.5 4.25h-12z", LIGHT_GREEN, GREEN) + path("M19.5 12h3",
                                                                                               stroke=GREEN),
    "element-constant": path("M2.75 7.75h12l4.5 4.25l-4.5 4.25h-12z", LIGHT_AMBER, AMBER) +
                        path("M6.5 10.75h5M6.5 13.25h5M19.5 12h3", stroke=AMBER, width=1.2),
    "element-expression": rect(2.75, 4.75, 15.5, 14.5, LIGHT_VIOLET, VIOLET, radius=1) +
                          path("M6 9h9M6 12h6M6 15h8", stroke=VIOLET, width=1) + path("M18.5 12h3.5", stroke=VIOLET),
    "element-comment": path("M3.75 4.75h16.5v11h-9l-4.5 4v-4h-3z", PAPER, INK) + text_lines(7, 8.5, 10, 2, 3.5),
    "element-message": rect(2.75, 5.75, 18.5, 12.5, LIGHT_AMBER, AMBER, radius=1) + path("M3 6.5l9 6.5l9-6.5",
                                                                                         stroke=AMBER),
    "element-exit": path("M13.25 3.75h-9.5v16.5h9.5", stroke=INK) + arrow("M9 12h12", RED, "M17.5 8.5L21 12l-3.5 3.5", 2),
    "link": link_line(),
    "link-inverted": link_line(inverted=True),
    "element-for": loop_frame() + cycle_arrows(12, 12, 4.5, VIOLET),
    "element-data-array": cells(),
    "element-data-array-variable": cells(2.75, 2.75, 3, 3, 4) + path("M14.75 16.75h6.5l2 2l-2 2h-6.5z", LIGHT_GREEN,
                                                                      GREEN, 1.2) + path("M9 15v3.75h5", stroke=GREEN,
                                                                                        width=1.2),
    "element-break": loop_frame() + path("M7 12h4M14 9l-3 3l3 3", stroke=RED, width=2) + path("M17 7v10", stroke=RED,
                                                                                           width=2),
    "element-if": diamond() + path("M3.5 12h-2M20.5 12h2M12 20.5v2", stroke=INK, width=2) +
                  path("M9 12h6", stroke=AMBER, width=2),
    "element-procedure": rect(3.75, 5.75, 16.5, 12.5, LIGHT_BLUE, BLUE, radius=1) + path("M6.75 6v12M17.25 6v12",
                                                                                         stroke=BLUE, width=1),
    "element-order": rect(2.75, 2.75, 9.5, 5.5, LIGHT_BLUE, BLUE, radius=1) + rect(11.75, 15.75, 9.5, 5.5, LIGHT_BLUE,
                                                                                    BLUE, radius=1) +
                     arrow("M7.5 9v9.5h3", INK, "M8.5 16.5l2 2l-2 2", 1.5),
    "pin-types": block(9.75, 4.75, 6.5, 14.5, PAPER, INK, 2) + circle(4.5, 9.6, 1.8, GREEN, GREEN, 1) +
                 rect(2.75, 12.75, 3.5, 3.5, AMBER, AMBER, 1) + circle(20.5, 12, 1.8, BLUE, BLUE, 1),
    "pin-names": block(9.75, 4.75, 10.5, 14.5, PAPER, INK, 2) + path("M12 9.6h3M12 14.5h3M16.5 12h2", stroke=BLUE,
                                                                        width=1),
    "execution-order": rect(2.75, 3.75, 7.5, 5.5, LIGHT_BLUE, BLUE, radius=1) + rect(13.75, 9.25, 7.5, 5.5, LIGHT_BLUE,
                                                                                      BLUE, radius=1) +
                       rect(2.75, 14.75, 7.5, 5.5, LIGHT_BLUE, BLUE, radius=1) +
                       path("M10.5 6.5h3.5v2.5M13.5 12H6.5v2.5", stroke=AMBER, width=1.5),
    "auto-execution-order": rect(2.75, 3.75, 7.5, 5.5, LIGHT_BLUE, BLUE, radius=1) +
                            rect(2.75, 14.75, 7.5, 5.5, LIGHT_BLUE, BLUE, radius=1) +
                            path("M6.5 9.5v5", stroke=AMBER, width=1.5) + gear_badge(),
    "select-all": rect(2.75, 2.75, 18.5, 18.5, "none", BLUE, 1.5, dash="2 1.5") +
                  rect(6.75, 6.75, 10.5, 10.5, LIGHT_BLUE, BLUE, radius=1),
    "copy-picture": rect(7.75, 2.75, 13.5, 11.5, PAPER, INK, radius=1) +
                    rect(2.75, 8.75, 13.5, 11.5, WHITE, INK, radius=1) +
                    path("M4.5 18.5l3.5-4l2.5 2.5l2-2l2.5 3.5", stroke=GREEN, width=1.5) +
                    circle(12.5, 12, 1.5, AMBER, AMBER, 1),
    "scheme-style": circle(11, 12, 8.5, LIGHT_AMBER, AMBER) + circle(7.5, 10, 1.7, RED, RED, 1) +
                    circle(11.5, 7.5, 1.7, BLUE, BLUE, 1) + circle(15, 11, 1.7, GREEN, GREEN, 1) +
                    circle(10, 15.5, 1.9, WHITE, AMBER, 1),
    "variable-position": path("M12 21.5s-6.5-6.5-6.5-11a6.5 6.5 0 0 1 13 0c0 4.5-6.5 11-6.5 11z", LIGHT_RED, RED) +
                         circle(12, 10.5, 2.3, WHITE, RED, 1.2),
    "comment-out": rect(3.75, 5.75, 16.5, 12.5, "#dde3ea", INK, radius=1, dash="2.5 2") +
                   path("M7 10h10M7 14h7", stroke=INK, width=1.5, dash="2 1.5"),
    "uncomment": rect(3.75, 5.75, 16.5, 12.5, LIGHT_BLUE, BLUE, radius=1) + path("M8 12l3 3l5-6", stroke=BLUE, width=1.8),
    "row-add": table(2.75, 2.75, 15.5, 12.5, 3) + plus_badge(),
    "row-delete": table(2.75, 2.75, 15.5, 12.5, 3) + minus_badge(),
    # Project tree and the kinds of a new module
    "project": folder(2.75, 3.75, 18.5, 16.5, LIGHT_BLUE, BLUE) + rect(8.75, 10.75, 6.5, 6.5, WHITE, BLUE, 1),
    "group": folder(),
    "variables": table(3.75, 4.75, 16.5, 14.5, 3, PAPER, GREEN),
    "constants": table(3.75, 4.75, 16.5, 14.5, 3, PAPER, AMBER),
    "program-fbd": fbd_sheet(),
    "program-text": text_sheet(),
    "procedure-fbd": page() + rect(7.75, 9.75, 8.5, 7.5, LIGHT_BLUE, BLUE, 1, 1) + path("M9.75 10v7M14.25 10v7",
                                                                                          stroke=BLUE, width=1),
    "function-fbd": page() + rect(9.25, 8.75, 5.5, 9.5, LIGHT_VIOLET, VIOLET, 1, 1) +
                    path("M7 11h2.25M7 15.5h2.25M14.75 13.5H17", stroke=VIOLET, width=1),
    "algoblock-fbd": page() + gear(12, 14, 3.2, BLUE, LIGHT_BLUE),
    # The side programs: the librarian, the controller database and the trend editor
    "library": book(),
    "library-system": book() + gear_badge(),
    "move-up": arrow("M12 20V4.5", BLUE, "M6 10.5l6-6l6 6", 2.5),
    "move-down": arrow("M12 4v15.5", BLUE, "M6 13.5l6 6l6-6", 2.5),
    "function": rect(3.75, 3.75, 16.5, 16.5, LIGHT_VIOLET, VIOLET, radius=2) + f_glyph(),
    "argument": block(11.75, 4.75, 8.5, 12.5, LIGHT_VIOLET, VIOLET, 1) + arrow("M1.5 11h8", GREEN, "M6.5 8l3 3l-3 3", 2),
    "result": block(3.75, 4.75, 8.5, 12.5, LIGHT_VIOLET, VIOLET, 1) + arrow("M14 11h8", BLUE, "M19 8l3 3l-3 3", 2),
    "lock": padlock(),
    "unlock": padlock(open_=True, colour=GREEN, fill=LIGHT_GREEN),
    "bind": chain(),
    "variable-analog-input": wave(10) + pin_arrow(False),
    "variable-analog-output": wave(10) + pin_arrow(True),
    "variable-discrete-input": square_wave(8) + pin_arrow(False),
    "variable-discrete-output": square_wave(8) + pin_arrow(True),
    "variable-manual-input": rect(2.75, 6.75, 14.5, 8.5, WHITE, INK, radius=1) + path("M5.5 9v3.5", stroke=INK, width=1) +
                             pencil(),
    "plotter": strip_chart(),
    "pen": nib(),
    "eraser": eraser(),
    "auto-fill": cells(3.75, 2.75, 2, 4, 4.5, LIGHT_GREEN, GREEN) + arrow("M17.5 4v15", BLUE, "M14.5 16l3 3l3-3", 2),
    "edit": path("M3.5 20.5l1.2-5l11.5-11.5l3.8 3.8l-11.5 11.5z", LIGHT_AMBER, AMBER, 2) +
            path("M3.5 20.5l1.2-5l3.8 3.8z", INK, INK, 1) + path("M13.5 6.5l3.8 3.8", stroke=AMBER, width=1.5),
    # Output tabs
    "output-translation": gear(12, 12, 5.5, GREEN, LIGHT_GREEN),
    "output-debugging": bug(),
    "output-find": magnifier(),
    "output-journal": rect(4.75, 2.75, 14.5, 18.5, PAPER, INK, radius=1) + text_lines(7.5, 7, 9, 5, 2.8, BLUE),
}


def main():
    folder_path = pathlib.Path(__file__).resolve().parent
    for stale in folder_path.glob("*.svg"):
        stale.unlink()
    for name, body in ICONS.items():
        (folder_path / f"{name}.svg").write_text(
            f'<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">{body}</svg>\n')


if __name__ == "__main__":
    main()
