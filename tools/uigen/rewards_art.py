"""The art of the rewards: the daily board's day cards and their gifts (coins, hearts, the big
seventh-day purse, the claimed seal), the zone map's timed gift (closed and open), and the win
screen's chest (closed, open, its light). Written by make_rewards.py into data/art/rewards."""
import math

from uikit import (BRASS, BRASS2, BRASS3, BRASS4, BRICK, BRICK_HI, BRICK_LO, CREAM, DUSK, INK, NAVY, NAVY2, NAVY3,
                   OLIVE, OLIVE2, STEEL3, heart_path, svg)


def shadow_rect(x, y, w, h, rx):
    return f'<rect x="{x + 2}" y="{y + 8}" width="{w}" height="{h}" rx="{rx}" fill="#000" opacity="0.35"/>'


def coin(cx, cy, r):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{BRASS2}" stroke="{INK}" stroke-width="{max(3, r // 7)}"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.7:.1f}" fill="{BRASS}" stroke="{BRASS3}" stroke-width="{max(2, r // 10)}"/>'
            f'<rect x="{cx - r * 0.15:.1f}" y="{cy - r * 0.45:.1f}" width="{r * 0.3:.1f}" height="{r * 0.9:.1f}" '
            f'rx="{r * 0.12:.1f}" fill="{BRASS3}"/>')


def coin_edge(cx, cy, w, h):
    """A coin lying flat, seen from the side (one of a stack)."""
    return (f'<ellipse cx="{cx}" cy="{cy + 6}" rx="{w}" ry="{h}" fill="{BRASS4}" stroke="{INK}" stroke-width="4"/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="{w}" ry="{h}" fill="{BRASS2}" stroke="{INK}" stroke-width="4"/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="{w * 0.65:.1f}" ry="{h * 0.6:.1f}" fill="{BRASS}"/>')


def day_card(today):
    """The card of one day: a navy plate in a brass frame, a brighter frame for a claimable day."""
    edge = BRASS if today else BRASS3
    return svg(200, 260, (
        shadow_rect(6, 6, 188, 248, 24)
        + f'<rect x="6" y="6" width="188" height="246" rx="24" fill="{NAVY2}" stroke="{edge}" stroke-width="7"/>'
        f'<path d="M13 62 L13 36 Q13 13 36 13 L164 13 Q187 13 187 36 L187 62 Z" fill="{BRASS3 if today else STEEL3}"/>'
        f'<rect x="20" y="74" width="160" height="126" rx="16" fill="{NAVY3}" stroke="{BRASS4}" stroke-width="3"/>'
        f'<circle cx="30" cy="228" r="6" fill="{BRASS}" stroke="{BRASS4}" stroke-width="3"/>'
        f'<circle cx="170" cy="228" r="6" fill="{BRASS}" stroke="{BRASS4}" stroke-width="3"/>'))


def coins_gift():
    return svg(140, 120, (
        coin_edge(46, 92, 34, 12) + coin_edge(46, 78, 34, 12) + coin_edge(46, 64, 34, 12)
        + coin_edge(98, 96, 30, 10) + coin_edge(98, 83, 30, 10)
        + coin(88, 46, 30)))


def purse_gift():
    """The seventh day: a full brass-bound purse with coins spilling over the top."""
    return svg(150, 140, (
        f'<ellipse cx="75" cy="128" rx="60" ry="10" fill="#000" opacity="0.35"/>'
        f'<path d="M30 56 Q10 124 40 128 L110 128 Q140 124 120 56 Z" fill="{BRICK}" stroke="{INK}" stroke-width="6"/>'
        f'<path d="M40 70 Q30 112 50 118" fill="none" stroke="{BRICK_HI}" stroke-width="8" stroke-linecap="round"/>'
        f'<rect x="30" y="48" width="90" height="18" rx="8" fill="{BRASS2}" stroke="{INK}" stroke-width="5"/>'
        + coin(52, 36, 20) + coin(96, 32, 22) + coin(74, 22, 20)
        + f'<circle cx="75" cy="96" r="16" fill="{BRASS}" stroke="{INK}" stroke-width="4"/>'
        f'<path d="M75 86 L75 106 M68 92 L82 92" stroke="{BRASS4}" stroke-width="5" stroke-linecap="round"/>'))


def hearts_gift():
    return svg(140, 120, (
        f'<path d="{heart_path(88, 52, 34)}" transform="translate(0,6)" fill="#000" opacity="0.35"/>'
        f'<path d="{heart_path(50, 64, 30)}" fill="{BRICK_LO}" stroke="{INK}" stroke-width="5"/>'
        f'<path d="{heart_path(88, 52, 34)}" fill="{BRICK}" stroke="{INK}" stroke-width="6"/>'
        f'<path d="M70 36 Q76 28 86 32" fill="none" stroke="{BRICK_HI}" stroke-width="7" stroke-linecap="round"/>'))


def claimed_seal():
    """A claimed day: an olive seal with a cream tick in a brass ring."""
    return svg(140, 120, (
        f'<circle cx="70" cy="66" r="48" fill="#000" opacity="0.35"/>'
        f'<circle cx="70" cy="60" r="48" fill="{BRASS3}" stroke="{INK}" stroke-width="6"/>'
        f'<circle cx="70" cy="60" r="37" fill="{OLIVE}" stroke="{OLIVE2}" stroke-width="4"/>'
        f'<path d="M50 60 L64 75 L92 44" fill="none" stroke="{CREAM}" stroke-width="11" stroke-linecap="round" '
        f'stroke-linejoin="round"/>'))


def sparkle():
    """The burst behind a gift that pays: brass rays and a warm core."""
    rays = "".join(
        f'<path d="M100 100 L{100 + 96 * math.cos(a - 0.09):.0f} {100 + 96 * math.sin(a - 0.09):.0f} '
        f'L{100 + 96 * math.cos(a + 0.09):.0f} {100 + 96 * math.sin(a + 0.09):.0f} Z" fill="{BRASS if k % 2 else DUSK}" '
        f'opacity="0.55"/>' for k, a in enumerate(k * math.pi / 8 for k in range(16)))
    return svg(200, 200, rays + f'<circle cx="100" cy="100" r="26" fill="{CREAM}" opacity="0.7"/>')


def gift_box(open_):
    """The timed gift of the zone map: a brick box tied with brass; open, its lid flies up."""
    box = (f'<rect x="26" y="78" width="128" height="86" rx="10" fill="{BRICK}" stroke="{INK}" stroke-width="7"/>'
           f'<rect x="34" y="86" width="30" height="70" rx="6" fill="{BRICK_HI}" opacity="0.6"/>'
           f'<rect x="78" y="78" width="24" height="86" fill="{BRASS}" stroke="{INK}" stroke-width="5"/>')
    if not open_:
        lid = (f'<rect x="16" y="56" width="148" height="32" rx="8" fill="{BRICK_HI}" stroke="{INK}" stroke-width="7"/>'
               f'<rect x="78" y="56" width="24" height="32" fill="{BRASS}" stroke="{INK}" stroke-width="5"/>'
               f'<path d="M90 56 Q52 16 46 40 Q50 58 90 56 Q128 16 134 40 Q130 58 90 56" fill="{BRASS}" '
               f'stroke="{INK}" stroke-width="5"/>')
        return svg(180, 176, shadow_rect(20, 60, 140, 108, 12) + box + lid)
    glow = "".join(
        f'<path d="M90 76 L{90 + 80 * math.cos(a - 0.12):.0f} {76 + 80 * math.sin(a - 0.12):.0f} '
        f'L{90 + 80 * math.cos(a + 0.12):.0f} {76 + 80 * math.sin(a + 0.12):.0f} Z" fill="{BRASS}" opacity="0.45"/>'
        for a in (math.pi * (1.1 + 0.2 * k) for k in range(5)))
    # the lid thrown up and tilted (drawn as corners, no transform)
    lid = (f'<path d="M28 44 L158 14 L165 44 L35 74 Z" fill="{BRICK_HI}" stroke="{INK}" stroke-width="7" '
           f'stroke-linejoin="round"/>'
           f'<path d="M84 31 L107 26 L114 56 L91 61 Z" fill="{BRASS}" stroke="{INK}" stroke-width="5"/>')
    return svg(180, 176, glow + shadow_rect(20, 76, 140, 92, 12) + box + coin(90, 74, 20) + lid)


def chest(open_):
    """The win screen's chest: dark wood in brass bands with a navy lock; open, it glows with coins."""
    body = (f'<rect x="16" y="92" width="188" height="96" rx="12" fill="{BRASS4}" stroke="{INK}" stroke-width="8"/>'
            f'<rect x="26" y="102" width="168" height="20" rx="6" fill="#8F6428"/>'
            f'<rect x="40" y="92" width="20" height="96" fill="{BRASS2}" stroke="{INK}" stroke-width="5"/>'
            f'<rect x="160" y="92" width="20" height="96" fill="{BRASS2}" stroke="{INK}" stroke-width="5"/>')
    if not open_:
        lid = (f'<path d="M16 96 L16 64 Q16 24 110 24 Q204 24 204 64 L204 96 Z" fill="#8F6428" stroke="{INK}" stroke-width="8"/>'
               f'<path d="M30 58 Q40 36 110 34" fill="none" stroke="{BRASS3}" stroke-width="6" stroke-linecap="round"/>'
               f'<path d="M40 96 L40 40 M180 96 L180 40" stroke="{BRASS2}" stroke-width="20"/>'
               f'<rect x="88" y="76" width="44" height="52" rx="8" fill="{NAVY}" stroke="{INK}" stroke-width="6"/>'
               f'<rect x="94" y="82" width="32" height="10" rx="4" fill="{BRASS}"/>'
               f'<circle cx="110" cy="106" r="7" fill="{BRASS}"/><rect x="107" y="108" width="6" height="12" fill="{BRASS}"/>')
        return svg(220, 200, shadow_rect(14, 24, 192, 168, 16) + body + lid)
    glow = f'<ellipse cx="110" cy="92" rx="84" ry="26" fill="{CREAM}" opacity="0.85"/>'
    coins = coin(70, 80, 18) + coin(112, 72, 22) + coin(150, 82, 18)
    lid = (f'<path d="M16 70 L30 16 Q110 -4 190 16 L204 70 Z" fill="#8F6428" stroke="{INK}" stroke-width="8"/>'
           f'<path d="M40 66 L50 20 M180 66 L170 20" stroke="{BRASS2}" stroke-width="18"/>')
    return svg(220, 200, shadow_rect(14, 60, 192, 132, 16) + lid + glow + coins + body
               + f'<rect x="88" y="92" width="44" height="36" rx="8" fill="{NAVY}" stroke="{INK}" stroke-width="6"/>')


def chest_light():
    rays = "".join(
        f'<path d="M150 150 L{150 + 146 * math.cos(a - 0.1):.0f} {150 + 146 * math.sin(a - 0.1):.0f} '
        f'L{150 + 146 * math.cos(a + 0.1):.0f} {150 + 146 * math.sin(a + 0.1):.0f} Z" fill="{BRASS}" opacity="0.35"/>'
        for a in (k * math.pi / 6 for k in range(12)))
    return svg(300, 300, rays + f'<circle cx="150" cy="150" r="60" fill="{BRASS}" opacity="0.25"/>')


def all_art():
    return {
        "day_card.svg": day_card(False), "day_card_today.svg": day_card(True),
        "day_coins.svg": coins_gift(), "day_purse.svg": purse_gift(), "day_hearts.svg": hearts_gift(),
        "day_claimed.svg": claimed_seal(), "sparkle.svg": sparkle(),
        "gift_box.svg": gift_box(False), "gift_box_open.svg": gift_box(True),
        "chest.svg": chest(False), "chest_open.svg": chest(True), "chest_light.svg": chest_light(),
    }
