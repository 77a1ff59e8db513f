#!/usr/bin/env python3
"""Writes the demo shell's frame band (assets/ui/demo_band.svg): a board the size of the whole 1920 x 1080 view
with a gold trim along its lower edge. The demo lays one band above each machine's window, its lower edge on the
window's top, and a mirrored one below it, so the rows above and below the window stay hidden however the machine
is sized. Run from anywhere: python3 tools/art/make_demo_frame.py
"""
import os

from svg import OUTLINE, document, linear, rect, write

UI = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "ui")

VIEW_W, VIEW_H = 1920, 1080
TRIM = 8


def band():
    defs = linear("board", [("0", "#0b2d3a"), ("0.85", "#0b525b"), ("1", "#144552")])
    body = [
        rect(0, 0, VIEW_W, VIEW_H, fill="url(#board)"),
        rect(0, VIEW_H - 2 * TRIM, VIEW_W, TRIM, fill="#ffd166"),
        rect(0, VIEW_H - TRIM, VIEW_W, TRIM, fill=OUTLINE),
    ]
    return document(defs, body, VIEW_W, VIEW_H)


def main():
    write(os.path.join(UI, "demo_band.svg"), band())


if __name__ == "__main__":
    main()
