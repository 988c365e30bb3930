#!/usr/bin/env python3
"""Writes the art of the level's pickups into data/art/pickups: the heart, the grenade pack, the
five weapon crates, the video-reward crate with its table, glow and tapping hand. The pickups are
the brightest things on screen (brass and cream over a dark outline), each told apart by its
emblem. Edit and rerun:
    python3 tools/uigen/make_pickup_art.py
"""
import math
import os
import sys

from uikit import (BRASS, BRASS2, BRASS3, BRASS4, BRICK, BRICK_HI, CREAM, DATA, DUSK, INK, NAVY, NAVY2, STEEL,
                   STEEL2, STEEL3, heart_path, svg, write_text)

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(DATA, "art")


def write(path, body):
    write_text(os.path.join(ROOT, path), body)


def heart():
    # A bright heart in a cream ring, so it reads against any backdrop.
    return svg(128, 128, (
        f'<circle cx="64" cy="66" r="58" fill="{CREAM}" stroke="{INK}" stroke-width="7"/>'
        f'<circle cx="64" cy="66" r="48" fill="{BRASS}"/>'
        f'<path d="{heart_path(64, 66, 36)}" fill="{BRICK}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
        f'<path d="{heart_path(64, 60, 22)}" fill="{BRICK_HI}"/>'))


def grenade_pack():
    return svg(128, 128, (
        f'<rect x="10" y="40" width="108" height="78" rx="12" fill="{BRASS2}" stroke="{INK}" stroke-width="7"/>'
        f'<rect x="16" y="46" width="96" height="22" rx="6" fill="{BRASS}"/>'
        f'<ellipse cx="64" cy="40" rx="30" ry="28" fill="{STEEL2}" stroke="{INK}" stroke-width="7"/>'
        f'<path d="M44 34 L84 34 M44 46 L84 46 M64 14 L64 66" stroke="{STEEL3}" stroke-width="5"/>'
        f'<rect x="56" y="6" width="16" height="12" rx="3" fill="{STEEL}" stroke="{INK}" stroke-width="5"/>'
        f'<path d="M72 10 Q92 4 94 22" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
        f'<rect x="40" y="80" width="48" height="26" rx="5" fill="{CREAM}" stroke="{INK}" stroke-width="5"/>'
        f'<path d="M50 93 L78 93 M64 84 L64 102" stroke="{BRICK}" stroke-width="6"/>'))


# Block letters drawn as paths (no fonts in SVG art): each in a 40x56 box.
LETTERS = {
    "M": "M4 52 L4 4 L20 28 L36 4 L36 52",
    "S": "M36 8 Q20 0 8 8 Q0 18 12 26 L28 30 Q40 36 32 48 Q20 58 4 48",
    "D": "M6 4 L6 52 L18 52 Q38 52 38 28 Q38 4 18 4 Z",
    "L": "M8 4 L8 52 L36 52",
    "C": "M36 10 Q28 2 20 2 Q4 4 4 28 Q4 54 20 54 Q28 54 36 46",
}


def weapon_crate(letter, band):
    return svg(128, 128, (
        f'<rect x="8" y="20" width="112" height="100" rx="10" fill="{BRASS2}" stroke="{INK}" stroke-width="7"/>'
        f'<rect x="14" y="26" width="100" height="26" rx="6" fill="{BRASS}"/>'
        f'<rect x="8" y="62" width="112" height="14" fill="{band}" stroke="{INK}" stroke-width="4"/>'
        f'<path d="M18 30 L18 112 M110 30 L110 112" stroke="{BRASS4}" stroke-width="4"/>'
        f'<circle cx="64" cy="68" r="34" fill="{NAVY}" stroke="{INK}" stroke-width="6"/>'
        f'<g transform="translate(44 40)"><path d="{LETTERS[letter]}" fill="none" stroke="{INK}" stroke-width="14" '
        f'stroke-linecap="round" stroke-linejoin="round"/><path d="{LETTERS[letter]}" fill="none" stroke="{CREAM}" '
        f'stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/></g>'))


def video_crate():
    # A navy strongbox with a brass frame and a big play emblem: the crate a video opens.
    return svg(160, 140, (
        f'<rect x="8" y="16" width="144" height="116" rx="14" fill="{NAVY2}" stroke="{INK}" stroke-width="8"/>'
        f'<rect x="8" y="16" width="144" height="116" rx="14" fill="none" stroke="{BRASS2}" stroke-width="5"/>'
        f'<rect x="16" y="24" width="128" height="30" rx="8" fill="{STEEL3}"/>'
        f'<path d="M20 70 L140 70" stroke="{BRASS3}" stroke-width="6"/>'
        f'<circle cx="80" cy="80" r="36" fill="{BRASS}" stroke="{INK}" stroke-width="7"/>'
        f'<path d="M68 60 L100 80 L68 100 Z" fill="{INK}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
        f'<circle cx="22" cy="28" r="6" fill="{BRASS}" stroke="{INK}" stroke-width="3"/>'
        f'<circle cx="138" cy="28" r="6" fill="{BRASS}" stroke="{INK}" stroke-width="3"/>'))


def crate_table():
    return svg(200, 80, (
        f'<rect x="6" y="8" width="188" height="22" rx="6" fill="{BRASS4}" stroke="{INK}" stroke-width="6"/>'
        f'<rect x="12" y="12" width="176" height="7" rx="3" fill="{BRASS3}"/>'
        f'<path d="M26 30 L20 76 M174 30 L180 76 M60 30 L56 76 M140 30 L144 76" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'
        f'<path d="M26 30 L20 76 M174 30 L180 76 M60 30 L56 76 M140 30 L144 76" stroke="{BRASS4}" stroke-width="4" stroke-linecap="round"/>'))


def crate_glow():
    rays = []
    for i in range(12):
        a = math.radians(i * 30)
        x1, y1 = 120 + 40 * math.cos(a), 120 + 40 * math.sin(a)
        x2, y2 = 120 + 112 * math.cos(a), 120 + 112 * math.sin(a)
        rays.append(f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="#FFE9A8" '
                    f'stroke-width="{14 if i % 2 else 8}" stroke-linecap="round" opacity="0.55"/>')
    return svg(240, 240, (
        f'<circle cx="120" cy="120" r="80" fill="#FFE9A8" opacity="0.35"/>'
        f'<circle cx="120" cy="120" r="54" fill="#FFF4D0" opacity="0.5"/>' + "".join(rays)))


def tap_hand():
    return svg(100, 120, (
        f'<path d="M38 110 L30 70 Q24 58 34 56 Q42 56 44 66 L44 20 Q44 10 52 10 Q60 10 60 20 L60 52 '
        f'Q72 48 76 56 Q88 54 90 64 Q94 62 96 70 L94 96 Q90 112 74 112 Z" fill="{CREAM}" stroke="{INK}" '
        f'stroke-width="7" stroke-linejoin="round"/>'
        f'<path d="M60 56 L60 74 M76 58 L76 76" stroke="{STEEL2}" stroke-width="4" stroke-linecap="round"/>'
        f'<path d="M32 8 L40 18 M52 0 L52 4 M72 8 L64 18" stroke="{BRASS}" stroke-width="6" stroke-linecap="round"/>'))


def reward_label():
    return svg(420, 100, (
        f'<rect x="4" y="6" width="412" height="88" rx="44" fill="{NAVY}" opacity="0.9" stroke="{BRASS2}" stroke-width="5"/>'))


def main():
    write("pickups/heart.svg", heart())
    write("pickups/grenades.svg", grenade_pack())
    for letter, band in (("M", STEEL2), ("S", DUSK), ("D", BRICK), ("L", "#4F7F9A"), ("C", "#6B7F3A")):
        write(f"pickups/weapon_{letter}.svg", weapon_crate(letter, band))
    write("pickups/video_crate.svg", video_crate())
    write("pickups/crate_table.svg", crate_table())
    write("pickups/crate_glow.svg", crate_glow())
    write("pickups/tap_hand.svg", tap_hand())
    write("pickups/reward_label.svg", reward_label())


if __name__ == "__main__":
    main()
