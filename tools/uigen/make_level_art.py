#!/usr/bin/env python3
"""Writes the art of the level screens and the pickups into data/art (flat vector, dark outline,
two-tone shading, the start screen's palette). Edit and rerun:
    python3 tools/uigen/make_level_art.py
"""
import math
import os

from uikit import (BRASS, BRASS2, BRASS3, BRASS4, BRICK, BRICK_HI, CREAM, DATA, DUSK, INK, NAVY, NAVY2,
                   NAVY3, OLIVE, OLIVE2, STEEL, STEEL2, STEEL3, heart_path, star_points, svg, write_text)

ROOT = os.path.join(DATA, "art")


def write(path, body):
    write_text(os.path.join(ROOT, path), body)


def shadow_circle(cx, cy, r):
    return f'<circle cx="{cx}" cy="{cy + 4}" r="{r}" fill="#000" opacity="0.35"/>'


# Screen icons -----------------------------------------------------------------------------------

def star():
    # White-based so the board can tint it: white (earned) shows brass, black shows an empty slot.
    return svg(160, 160, (
        f'<polygon points="{star_points(80, 86, 74, 32)}" fill="#000" opacity="0.35"/>'
        f'<polygon points="{star_points(80, 82, 72, 31)}" fill="{BRASS2}" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
        f'<polygon points="{star_points(80, 78, 50, 22)}" fill="{BRASS}"/>'
        ))


def star_socket():
    return svg(160, 160, (
        f'<polygon points="{star_points(80, 82, 76, 33)}" fill="{NAVY3}" stroke="{STEEL3}" stroke-width="6" stroke-linejoin="round"/>'))


def icon_video():
    return svg(120, 120, (
        f'<rect x="8" y="24" width="104" height="80" rx="14" fill="#000" opacity="0.35"/>'
        f'<rect x="8" y="20" width="104" height="80" rx="14" fill="{NAVY2}" stroke="{INK}" stroke-width="7"/>'
        f'<rect x="16" y="28" width="88" height="26" rx="8" fill="{STEEL3}"/>'
        f'<path d="M48 40 L82 60 L48 80 Z" fill="{CREAM}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'))


def icon_heart():
    return svg(120, 120, (
        f'<path d="{heart_path(60, 62, 50)}" fill="#000" opacity="0.35"/>'
        f'<path d="{heart_path(60, 58, 50)}" fill="{BRICK}" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
        f'<path d="{heart_path(60, 50, 32)}" fill="{BRICK_HI}"/>'))


def icon_coin():
    return svg(120, 120, (
        shadow_circle(60, 60, 50) +
        f'<circle cx="60" cy="60" r="50" fill="{BRASS2}" stroke="{INK}" stroke-width="7"/>'
        f'<circle cx="60" cy="60" r="36" fill="{BRASS}" stroke="{BRASS3}" stroke-width="5"/>'
        f'<rect x="52" y="36" width="16" height="48" rx="6" fill="{BRASS3}"/>'))


def countdown_ring():
    # A gauge: a brass bezel, a navy face and twelve tick marks, the number drawn over it.
    ticks = []
    for i in range(12):
        a = math.radians(i * 30)
        x1, y1 = 120 + 78 * math.sin(a), 120 - 78 * math.cos(a)
        x2, y2 = 120 + 90 * math.sin(a), 120 - 90 * math.cos(a)
        ticks.append(f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{BRASS4 if i else DUSK}" '
                     f'stroke-width="{8 if i % 3 == 0 else 4}" stroke-linecap="round"/>')
    return svg(240, 240, (
        shadow_circle(120, 120, 112) +
        f'<circle cx="120" cy="120" r="112" fill="{BRASS2}" stroke="{INK}" stroke-width="8"/>'
        f'<circle cx="120" cy="120" r="98" fill="{NAVY}" stroke="{BRASS3}" stroke-width="6"/>'
        f'<circle cx="120" cy="120" r="70" fill="{NAVY2}"/>'
        + "".join(ticks)))


def icon_home():
    return svg(100, 100, (
        f'<path d="M14 50 L50 16 L86 50" fill="none" stroke="{INK}" stroke-width="18" stroke-linecap="round" stroke-linejoin="round"/>'
        f'<path d="M26 46 L26 84 L74 84 L74 46" fill="{CREAM}" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
        f'<rect x="42" y="58" width="16" height="26" fill="{BRASS4}"/>'
        f'<path d="M14 50 L50 16 L86 50" fill="none" stroke="{CREAM}" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>'))


def icon_restart():
    return svg(100, 100, (
        f'<path d="M78 50 A28 28 0 1 1 64 25.8" fill="none" stroke="{INK}" stroke-width="18" stroke-linecap="round"/>'
        f'<path d="M78 50 A28 28 0 1 1 64 25.8" fill="none" stroke="{CREAM}" stroke-width="8" stroke-linecap="round"/>'
        f'<path d="M56 8 L80 24 L56 40 Z" fill="{CREAM}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'))


def icon_shop():
    return svg(100, 100, (
        f'<path d="M18 34 L82 34 L76 86 L24 86 Z" fill="{CREAM}" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
        f'<path d="M36 38 L36 26 A14 14 0 0 1 64 26 L64 38" fill="none" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>'
        f'<rect x="26" y="50" width="48" height="10" fill="{BRASS3}"/>'))


def icon_resume():
    return svg(100, 100, (
        f'<path d="M30 16 L82 50 L30 84 Z" fill="{CREAM}" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>'))


def icon_pause():
    return svg(120, 120, (
        f'<rect x="6" y="10" width="108" height="106" rx="26" fill="#000" opacity="0.35"/>'
        f'<rect x="6" y="6" width="108" height="106" rx="26" fill="{STEEL2}" stroke="{INK}" stroke-width="7"/>'
        f'<rect x="14" y="12" width="92" height="40" rx="18" fill="{STEEL}"/>'
        f'<rect x="36" y="30" width="16" height="58" rx="5" fill="{CREAM}" stroke="{INK}" stroke-width="5"/>'
        f'<rect x="68" y="30" width="16" height="58" rx="5" fill="{CREAM}" stroke="{INK}" stroke-width="5"/>'))


def laurel():
    """The win panel's crest: a brass medal with a star, flanked by leaves."""
    leaves = []
    for side in (-1, 1):
        for i in range(5):
            deg = (150 + i * 24) if side < 0 else (30 - i * 24)
            a = math.radians(deg)
            x, y = 160 + 112 * math.cos(a), 150 + 112 * math.sin(a)
            # A leaf along the tangent: two arcs between its tips.
            tx, ty = -math.sin(a), math.cos(a)
            x1, y1, x2, y2 = x - 28 * tx, y - 28 * ty, x + 28 * tx, y + 28 * ty
            leaves.append(f'<path d="M{x1:.1f} {y1:.1f} Q{x + 14 * math.cos(a):.1f} {y + 14 * math.sin(a):.1f} '
                          f'{x2:.1f} {y2:.1f} Q{x - 14 * math.cos(a):.1f} {y - 14 * math.sin(a):.1f} {x1:.1f} {y1:.1f} Z" '
                          f'fill="{OLIVE if i % 2 else OLIVE2}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
    return svg(320, 300, (
        "".join(leaves) +
        shadow_circle(160, 140, 84) +
        f'<circle cx="160" cy="140" r="84" fill="{BRASS2}" stroke="{INK}" stroke-width="8"/>'
        f'<circle cx="160" cy="140" r="64" fill="{BRASS}" stroke="{BRASS3}" stroke-width="6"/>'
        f'<polygon points="{star_points(160, 144, 50, 21)}" fill="{CREAM}" stroke="{BRASS4}" stroke-width="5" stroke-linejoin="round"/>'))


def skull_plate():
    """The failed board's crest: a cracked helmet on a dark plate."""
    return svg(260, 220, (
        f'<ellipse cx="130" cy="190" rx="92" ry="12" fill="#000" opacity="0.2"/>'
        f'<path d="M40 150 C40 70 80 30 130 30 C180 30 220 70 220 150 Z" fill="{STEEL2}" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>'
        f'<path d="M60 140 C60 84 90 50 130 50 C150 50 168 58 182 72" fill="none" stroke="{STEEL}" stroke-width="12" stroke-linecap="round"/>'
        f'<rect x="24" y="142" width="212" height="36" rx="14" fill="{STEEL3}" stroke="{INK}" stroke-width="8"/>'
        f'<path d="M128 32 L116 70 L138 88 L120 130" fill="none" stroke="{INK}" stroke-width="7" stroke-linejoin="round" stroke-linecap="round"/>'))


def switch_plate(on):
    """The pause panel's music and sound switches share one pair of plates: lamp lit or dark."""
    face, top, lamp = (BRASS2, BRASS, "#FFE9A8") if on else (STEEL3, STEEL2, INK)
    glow = f'<circle cx="98" cy="26" r="16" fill="#FFE9A8" opacity="0.35"/>' if on else ""
    return svg(120, 120, (
        f'<rect x="6" y="10" width="108" height="106" rx="26" fill="#000" opacity="0.35"/>'
        f'<rect x="6" y="6" width="108" height="106" rx="26" fill="{face}" stroke="{INK}" stroke-width="7"/>'
        f'<rect x="14" y="12" width="92" height="40" rx="18" fill="{top}"/>'
        + glow +
        f'<circle cx="98" cy="26" r="9" fill="{lamp}" stroke="{INK}" stroke-width="4"/>'))


def icon_music():
    return svg(100, 100, (
        f'<path d="M38 74 L38 22 L80 14 L80 66" fill="none" stroke="{INK}" stroke-width="16" stroke-linejoin="round"/>'
        f'<path d="M38 74 L38 22 L80 14 L80 66" fill="none" stroke="{CREAM}" stroke-width="7" stroke-linejoin="round"/>'
        f'<ellipse cx="28" cy="76" rx="14" ry="11" fill="{CREAM}" stroke="{INK}" stroke-width="6"/>'
        f'<ellipse cx="70" cy="68" rx="14" ry="11" fill="{CREAM}" stroke="{INK}" stroke-width="6"/>'))


def icon_sound():
    return svg(100, 100, (
        f'<path d="M14 38 L32 38 L54 18 L54 82 L32 62 L14 62 Z" fill="{CREAM}" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
        f'<path d="M66 36 Q78 50 66 64 M74 26 Q94 50 74 74" fill="none" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>'
        f'<path d="M66 36 Q78 50 66 64 M74 26 Q94 50 74 74" fill="none" stroke="{CREAM}" stroke-width="6" stroke-linecap="round"/>'))


def icon_rate():
    return svg(100, 100, (
        f'<polygon points="{star_points(50, 54, 44, 19)}" fill="{CREAM}" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'))


def main():
    write("ui/star.svg", star())
    write("ui/star_socket.svg", star_socket())
    write("ui/icon_video.svg", icon_video())
    write("ui/icon_heart.svg", icon_heart())
    write("ui/icon_coin.svg", icon_coin())
    write("ui/countdown_ring.svg", countdown_ring())
    write("ui/icon_home.svg", icon_home())
    write("ui/icon_restart.svg", icon_restart())
    write("ui/icon_shop.svg", icon_shop())
    write("ui/icon_resume.svg", icon_resume())
    write("ui/button_pause.svg", icon_pause())
    write("ui/crest_win.svg", laurel())
    write("ui/crest_failed.svg", skull_plate())
    write("ui/switch_on.svg", switch_plate(True))
    write("ui/switch_off.svg", switch_plate(False))
    write("ui/icon_music.svg", icon_music())
    write("ui/icon_sound.svg", icon_sound())
    write("ui/icon_rate.svg", icon_rate())


if __name__ == "__main__":
    main()
