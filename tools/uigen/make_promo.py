#!/usr/bin/env python3
"""The studio's marketing screens: the rating prompt, the more-games panel with its slots, the
install offer template (Prefabs/Promo/GameElement, for the free-coins box), their art
(data/art/promo) and the "PromoSheet" scene that shows all three at once for a look.

make_meta.py puts the rating prompt and the more-games panel on the zone map through
`rater()`, `more_games()` and `more_games_button()`. Edit and rerun:
    python3 tools/uigen/make_promo.py                      # art, template, sheet
    python3 tools/uigen/make_promo.py --sample-icons DIR   # also the sample game icons as SVG in DIR
"""
import os
import sys

from make_screens import button, icon
from uikit import (BRASS, BRASS2, BRASS3, BRASS4, CREAM, DATA, DUSK, INK, NAVY, NAVY2, NAVY3, OLIVE, OLIVE2, STEEL,
                   STEEL2, STEEL3, BRICK, BRICK_LO, full, image, label, node, rect, svg, text, write_json, write_text)
from uikit import BRASS_A, CREAM_A, DUSK_A, NAVY_A, STEEL_A

ART = "art/promo/"
STARS = 5
SLOTS = 3


# Art ---------------------------------------------------------------------------------------------

def icon_more_games():
    """Four game tiles, the zone map's more-games button."""
    tiles = [(14, 14, BRASS), (52, 14, DUSK), (14, 52, STEEL), (52, 52, OLIVE)]
    body = "".join(f'<rect x="{x}" y="{y}" width="34" height="34" rx="8" fill="{c}" stroke="{INK}" stroke-width="5"/>'
                   for x, y, c in tiles)
    body += f'<polygon points="63,24 75,31 63,38" fill="{INK}"/>'
    return svg(100, 100, body)


def slot_plate():
    """One promoted game's plate: a navy card with a brass rim and a well for the icon."""
    return svg(340, 440, (
        f'<rect x="8" y="14" width="326" height="420" rx="26" fill="#000" opacity="0.35"/>'
        f'<rect x="6" y="6" width="328" height="424" rx="26" fill="{NAVY2}" stroke="{INK}" stroke-width="10"/>'
        f'<rect x="6" y="6" width="328" height="424" rx="26" fill="none" stroke="{BRASS3}" stroke-width="5"/>'
        f'<rect x="60" y="34" width="220" height="220" rx="30" fill="{NAVY3}" stroke="{STEEL3}" stroke-width="5"/>'
        f'<rect x="24" y="276" width="292" height="64" rx="14" fill="{NAVY}"/>'))


def offer_plate():
    """The install offer's long plate: the icon well on the left, a coin groove on the right."""
    return svg(1000, 200, (
        f'<rect x="8" y="12" width="988" height="184" rx="28" fill="#000" opacity="0.35"/>'
        f'<rect x="6" y="6" width="988" height="184" rx="28" fill="{NAVY2}" stroke="{INK}" stroke-width="10"/>'
        f'<rect x="6" y="6" width="988" height="184" rx="28" fill="none" stroke="{BRASS3}" stroke-width="5"/>'
        f'<rect x="26" y="22" width="152" height="152" rx="24" fill="{NAVY3}" stroke="{STEEL3}" stroke-width="5"/>'
        f'<rect x="596" y="60" width="130" height="76" rx="16" fill="{NAVY}"/>'))


def sample_icon(i):
    """Icons of the studio's other games as its service would send them (the sheet serves these)."""
    backs = [(BRICK, BRICK_LO), (OLIVE, OLIVE2), (STEEL2, STEEL3), (DUSK, BRASS4)]
    back, shade = backs[i % len(backs)]
    # Square and opaque to the edge, as store icons come; the slot's well gives the frame.
    frame = (f'<rect x="0" y="0" width="256" height="256" fill="{back}"/>'
             f'<rect x="0" y="160" width="256" height="96" fill="{shade}" opacity="0.55"/>')
    motifs = [
        # a racing hull on a wave
        f'<path d="M40 150 Q128 90 216 150 L196 176 L60 176 Z" fill="{CREAM}" stroke="{INK}" stroke-width="8"/>'
        f'<circle cx="128" cy="110" r="26" fill="{BRASS}" stroke="{INK}" stroke-width="8"/>',
        # a tower with a flag
        f'<rect x="98" y="70" width="60" height="120" fill="{CREAM}" stroke="{INK}" stroke-width="8"/>'
        f'<path d="M128 70 L128 36 L170 48 L128 60" fill="{BRASS}" stroke="{INK}" stroke-width="6"/>',
        # a gear
        f'<circle cx="128" cy="124" r="58" fill="{BRASS}" stroke="{INK}" stroke-width="10" '
        f'stroke-dasharray="22 12"/><circle cx="128" cy="124" r="22" fill="{NAVY}" stroke="{INK}" stroke-width="8"/>',
        # a paper plane
        f'<polygon points="44,132 210,64 150,196 122,148" fill="{CREAM}" stroke="{INK}" stroke-width="8" '
        f'stroke-linejoin="round"/>',
    ]
    return svg(256, 256, frame + motifs[i % len(motifs)])


# Scene objects -----------------------------------------------------------------------------------

def act(name, pos, size, sprite, target, method, argument=None, caption=None, sound="Click", children=()):
    return button(name, pos, size, sprite, caption=caption, target=target, method=method, argument=argument,
                  sound=sound, children=children)


def rater(root, dismiss=True, shown=False, pos=(0, 0), scale=None):
    """The rating prompt at path `root` ("Canvas/Rater"): a dim layer (its own image, shown with the
    board) and the board with five stars, Rate and Later. `dismiss` as in the game."""
    board = root + "/Panel"
    stars = [act(f"Star{n}", (0, 0), (124, 124), "art/ui/star_socket.svg", root, "OnClickStar", str(n),
                 sound="StarTap") for n in range(1, STARS + 1)]
    panel = node("Panel", pos, [rect((860, 540)), image("art/ui/box_panel.svg"),
                                {"type": "PlayOnAwake", "audioClip": "BoardShow"}], [
        node("Ribbon", (0, 270), [rect((600, 140)), image("art/ui/ribbon.svg")], [
            text("Title", "Rate Brassfang", "给铜牙打分", 52, (520, 90), (0, 8), NAVY_A),
        ]),
        text("Message", "Enjoying the fight?\nTell us with the stars.", "喜欢这场战斗吗？\n用星星告诉我们。", 42,
             (760, 130), (0, 120)),
        node("Stars", (0, -10), [rect((760, 130)), {"type": "HorizontalLayoutGroup", "spacing": 18,
                                                     "childAlignment": "MiddleCenter"}], stars),
        node("Buttons", (0, -170), [rect((760, 110)), {"type": "HorizontalLayoutGroup", "spacing": 60,
                                                        "childAlignment": "MiddleCenter"}], [
            act("Rate", (0, 0), (300, 104), "art/ui/button_brass.svg", root, "OnClickVoteOK", caption=("Rate", "评分"),
                sound="Reward"),
            act("Later", (0, 0), (300, 104), "art/ui/button_steel.svg", root, "OnClickCancelVote",
                caption=("Later", "以后再说"), sound="ClickBack"),
        ]),
    ], active=shown, scale=scale)
    controller = {"type": "RatePanelController", "ShowAfterTime": 4, "ratePanel": board, "otherPanels": [],
                  "starObjects": [f"{board}/Stars/Star{n}" for n in range(1, STARS + 1)],
                  "starSprites": ["art/ui/star_socket.svg", "art/ui/star.svg"], "dismissOnEnable": dismiss}
    dim = image("", "#0A0E16A8", True)
    dim["enabled"] = shown
    return node("Rater", (0, 0), [full(), dim, controller], [panel])


def slot(root, i):
    path = f"{root}/Board/Slots/Slot{i}"
    return node(f"Slot{i}", (0, 0), [rect((340, 440)), image(ART + "slot_plate.svg", raycast=False),
                                      {"type": "AppInfoItem", "Icon": path + "/Icon", "Name": path + "/Name"}], [
        node("Icon", (0, 76), [rect((200, 200)), image("", "#FFFFFF00", False, preserveAspect=True)]),
        node("Name", (0, -88), [rect((280, 60)), label("", 36, CREAM_A, "MiddleCenter", False)]),
        act("Open", (0, -170), (250, 84), "art/ui/button_brass.svg", path, "OnOpenButtonClick",
            caption=("Play", "去玩")),
    ])


def more_games(root, active=False, pos=(0, 0), scale=None, dim=True):
    """The more-games panel at path `root` ("Canvas/MoreGames"): three slots and a close button."""
    board = node("Board", pos, [rect((1240, 660)), image("art/ui/box_panel.svg")], [
        node("Ribbon", (0, 330), [rect((600, 140)), image("art/ui/ribbon.svg")], [
            text("Title", "More games", "更多游戏", 52, (520, 90), (0, 8), NAVY_A),
        ]),
        node("Slots", (0, -40), [rect((1140, 460)), {"type": "HorizontalLayoutGroup", "spacing": 36,
                                                      "childAlignment": "MiddleCenter"}],
             [slot(root, i) for i in range(SLOTS)]),
        text("Empty", "No other games to show right now.", "暂时没有其他游戏。", 42, (900, 120), (0, -20), STEEL_A),
        act("Close", (580, 290), (110, 110), "art/ui/button_close.svg", root, "OnClickClose", sound="ClickBack"),
    ], scale=scale)
    board["children"][2]["active"] = False
    kids = ([node("Dim", (0, 0), [full(), image("", "#0A0E16A8", True)])] if dim else []) + [board]
    return node("MoreGames", (0, 0), [full(), {"type": "MoreGamePanel",
                                               "listGames": [f"{root}/Board/Slots/Slot{i}" for i in range(SLOTS)],
                                               "emptyNotice": f"{root}/Board/Empty"},
                                      {"type": "PlayOnAwake", "audioClip": "BoardShow"}], kids, active)


def more_games_button(pos, panel_path):
    return button("MoreGamesButton", pos, (110, 110), "art/ui/switch_off.svg", target=panel_path, method="Show",
                  children=[icon("Icon", ART + "icon_more_games.svg", (0, -2), (66, 66))])


def game_element(root=""):
    """The install offer (template root, or at path `root` in a scene)."""
    p = (root + "/") if root else ""
    return node("GameElement", (0, 0), [rect((1000, 200)), image(ART + "offer_plate.svg", raycast=False),
                                        {"type": "GameElement", "Icon": p + "Icon", "Title": p + "Title",
                                         "Description": p + "Description", "Price": p + "Price/Text",
                                         "ButtonText": p + "Open/Text"}], [
        node("Icon", (-398, 2), [rect((136, 136)), image("", "#FFFFFF00", False, preserveAspect=True)]),
        node("Title", (-80, 40), [rect((420, 60)), label("", 42, BRASS_A, "MiddleLeft", False)]),
        node("Description", (-80, -28), [rect((420, 80)), label("", 30, CREAM_A, "MiddleLeft")]),
        node("Price", (160, 2), [rect((130, 76))], [
            icon("Coin", "art/ui/icon_coin.svg", (-40, 0), (52, 52)),
            node("Text", (22, 0), [rect((90, 60)), label("+0", 36, BRASS_A, "MiddleLeft", False)]),
        ]),
        act("Open", (370, 2), (220, 96), "art/ui/button_brass.svg", root or ".", "OnOpenButtonClick",
            caption=("Try it", "试玩")),
    ])


def promo_sheet():
    """All three screens at once, as the free-coins box and the zone map show them."""
    offer = game_element("Canvas/Offer")
    offer["name"] = "Offer"
    offer["position"] = [0, -400]
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera",
         "components": [{"type": "Camera", "backgroundColor": [0.08, 0.11, 0.17, 1]}]},
        node("Canvas", (0, 0), [{"type": "Canvas"}, full()], [
            node("Background", (0, 0), [full(), image("art/meta/map_background.svg")]),
            rater("Canvas/Rater", dismiss=False, shown=True, pos=(-560, 110), scale=(0.72, 0.72)),
            more_games("Canvas/MoreGames", active=True, pos=(380, 110), scale=(0.72, 0.72), dim=False),
            offer,
            node("Preview", (0, 0), [{"type": "OfferPreview", "offer": "Canvas/Offer"}]),
        ]),
        {"template": "Prefabs/AudioManager", "name": "AudioManager"},
    ]}


def main():
    art = os.path.join(DATA, "art", "promo")
    write_text(os.path.join(art, "icon_more_games.svg"), icon_more_games())
    write_text(os.path.join(art, "slot_plate.svg"), slot_plate())
    write_text(os.path.join(art, "offer_plate.svg"), offer_plate())
    write_json(os.path.join(DATA, "resources", "Prefabs", "Promo", "GameElement.json"), game_element())
    write_json(os.path.join(DATA, "scenes", "PromoSheet.json"), promo_sheet())
    if "--sample-icons" in sys.argv:
        out = sys.argv[sys.argv.index("--sample-icons") + 1]
        os.makedirs(out, exist_ok=True)
        for i in range(4):
            write_text(os.path.join(out, f"game{i + 1}.svg"), sample_icon(i))


if __name__ == "__main__":
    main()
