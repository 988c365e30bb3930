"""The shop's character page (tab 0): the carousel of characters posing in their skins and the card
of the centred one with its one action, and the art they need (the carousel cards, the shield,
the sale ribbon, the action plates). Used by make_meta.py, which writes the scene and the art.
"""
from make_screens import icon
from uikit import BRASS, BRASS2, BRASS3, BRASS4, BRICK, BRICK_HI, BRICK_LO, CREAM, DUSK, INK, NAVY, NAVY2, NAVY3
from uikit import STEEL, STEEL2, STEEL3, svg
from uikit import BRASS_A, CREAM_A, DUSK_A, NAVY_A, STEEL_A
from uikit import image, label, node, rect, text

ART = "art/meta/"
PAGE = "Canvas/Pages/CharacterPage"
CARD_W = 300
STARS = 5


# Art ---------------------------------------------------------------------------------------------

def character_card(chosen):
    """A carousel card: a dusk sky over a brass-edged stand the character poses on."""
    edge = BRASS if chosen else BRASS3
    sky_top, sky_low = (NAVY2, DUSK) if chosen else (NAVY3, STEEL3)
    return svg(260, 440, (
        f'<rect x="8" y="16" width="244" height="420" rx="26" fill="#000" opacity="0.35"/>'
        f'<rect x="6" y="6" width="248" height="422" rx="26" fill="{NAVY2}" stroke="{edge}" stroke-width="8"/>'
        f'<clipPath id="k"><rect x="20" y="20" width="220" height="394" rx="18"/></clipPath>'
        f'<g clip-path="url(#k)">'
        f'<rect x="20" y="20" width="220" height="394" fill="{sky_top}"/>'
        f'<rect x="20" y="250" width="220" height="60" fill="{sky_low}" opacity="0.35"/>'
        f'<rect x="20" y="290" width="220" height="40" fill="{sky_low}" opacity="0.55"/>'
        f'<path d="M20 330 L70 300 L110 318 L160 292 L240 326 L240 414 L20 414 Z" fill="{NAVY3}"/>'
        f'</g>'
        f'<ellipse cx="130" cy="356" rx="92" ry="20" fill="{BRASS4}" stroke="{INK}" stroke-width="4"/>'
        f'<ellipse cx="130" cy="350" rx="80" ry="14" fill="{BRASS3 if chosen else STEEL2}"/>'
        f'<rect x="20" y="20" width="220" height="394" rx="18" fill="none" stroke="{INK}" stroke-width="5"/>'
        f'<circle cx="34" cy="400" r="6" fill="{BRASS}" stroke="{BRASS4}" stroke-width="3"/>'
        f'<circle cx="226" cy="400" r="6" fill="{BRASS}" stroke="{BRASS4}" stroke-width="3"/>'))


def shield():
    return svg(80, 90, (
        f'<path d="M40 6 L72 18 L70 48 Q66 72 40 86 Q14 72 10 48 L8 18 Z" fill="{STEEL2}" stroke="{INK}" stroke-width="5"/>'
        f'<path d="M40 16 L62 24 L60 48 Q57 64 40 75 Z" fill="{STEEL}"/>'
        f'<path d="M40 28 L40 66 M26 42 L54 42" stroke="{BRASS}" stroke-width="7" stroke-linecap="round"/>'))


def sale_ribbon():
    return svg(220, 90, (
        f'<path d="M14 10 L206 10 L190 45 L206 80 L14 80 L30 45 Z" fill="{BRICK}" stroke="{BRICK_LO}" stroke-width="5"/>'
        f'<path d="M30 20 L190 20 L184 34 L36 34 Z" fill="{BRICK_HI}" opacity="0.7"/>'))


def action_plate(kind):
    """The plate of the Selected state (brass rim, navy face, a check) and of Not available."""
    if kind == "selected":
        return svg(440, 130, (
            f'<rect x="6" y="14" width="428" height="112" rx="30" fill="#000" opacity="0.35"/>'
            f'<rect x="5" y="5" width="430" height="112" rx="30" fill="{NAVY}" stroke="{BRASS}" stroke-width="7"/>'
            f'<path d="M40 62 L62 84 L100 38" stroke="{BRASS}" stroke-width="12" fill="none" '
            f'stroke-linecap="round" stroke-linejoin="round"/>'))
    return svg(440, 130, (
        f'<rect x="5" y="5" width="430" height="112" rx="30" fill="{NAVY3}" stroke="{STEEL3}" stroke-width="7"/>'))


def art():
    return {
        "character_card.svg": character_card(False), "character_card_on.svg": character_card(True),
        "shield.svg": shield(), "sale_ribbon.svg": sale_ribbon(),
        "selected_plate.svg": action_plate("selected"), "unavailable_plate.svg": action_plate("unavailable"),
    }


# Scene objects ------------------------------------------------------------------------------------

def button(name, pos, size, sprite, method, children=(), sound="Click", active=True):
    comps = [rect(size), image(sprite), {"type": "Button", "onClickMethod": method, "onClickTarget": PAGE}]
    if sound:
        comps.append({"type": "PlaySoundOnClick", "sound": sound})
    return node(name, pos, comps, list(children), active)


def item_template():
    t = f"{PAGE}/ItemTemplate/"
    return node("ItemTemplate", (0, 0), [rect((CARD_W, 480)),
                                         {"type": "CharacterViewItem", "graphic": t + "Figure",
                                          "frameImage": t + "Frame", "frameSprite": ART + "character_card.svg",
                                          "chosenFrameSprite": ART + "character_card_on.svg",
                                          "selectButton": t + "Frame"}], [
        node("Frame", (0, 0), [rect((260, 440)), image(ART + "character_card.svg"), {"type": "Button"},
                               {"type": "PlaySoundOnClick", "sound": "Click"}]),
        node("Figure", (0, -132), [rect((220, 320)),
                                   {"type": "SkeletonGraphic", "skeletonDataAsset": "anim/soldier/Soldier.json",
                                    "animationName": "stand_idle", "loop": True, "pixelsPerUnit": 185,
                                    "raycastTarget": False}]),
    ], active=False)


def character_page():
    p = PAGE
    carousel = node("Carousel", (-450, -40), [rect((900, 500)), image("", "#00000000", True),
                                              {"type": "ScrollRect", "content": f"{p}/Carousel/Content",
                                               "paged": True, "pageSize": CARD_W, "horizontal": True,
                                               "clipContent": True}], [
        node("Content", (0, 0), [rect((CARD_W * 3, 480), (0, 0.5), (0, 0.5), (0, 0.5)),
                                    {"type": "HorizontalLayoutGroup", "spacing": 0, "childAlignment": "MiddleLeft"}]),
    ])
    stars = node("Stars", (0, 150), [rect((360, 64)), {"type": "HorizontalLayoutGroup", "spacing": 10,
                                                         "childAlignment": "MiddleCenter"}],
                 [node(f"Star{i}", (0, 0), [rect((60, 60)), image("art/ui/star.svg", raycast=False)])
                  for i in range(STARS)])
    coin_caption = [icon("Icon", "art/ui/icon_coin.svg", (-120, 4), (70, 70)),
                    node("Price", (40, 4), [rect((240, 80)), label("0", 52, NAVY_A, "MiddleCenter", False)])]
    actions = node("Actions", (0, -250), [rect((440, 130))], [
        node("BuyPanel", (0, 0), [rect((440, 130))], active=False),
        node("SelectPanel", (0, 0), [rect((440, 130))], [
            button("SelectButton", (0, 0), (440, 130), "art/ui/button_brass.svg", "OnClickSelectButton", sound=False,
                   children=[text("Text", "Select", "选择", 52, (400, 90), (0, 4), NAVY_A)]),
        ], active=False),
        node("SelectedPanel", (0, 0), [rect((440, 130))], [
            node("SelectedPlate", (0, 0), [rect((440, 130)), image(ART + "selected_plate.svg", raycast=False)], [
                text("Text", "Selected", "已选择", 52, (300, 90), (40, 4), BRASS_A),
            ]),
        ], active=False),
        node("NotAvailablePanel", (0, 0), [rect((440, 130)), image(ART + "unavailable_plate.svg", raycast=False)], [
            text("Text", "Coming soon", "敬请期待", 48, (400, 90), (0, 4), STEEL_A),
        ], active=False),
        button("CoinBuyButton", (0, 0), (440, 130), "art/ui/button_brass.svg", "CoinBuy", coin_caption, sound=False,
               active=False),
        button("WatchVideoButton", (0, 0), (440, 130), "art/ui/button_steel.svg", "WatchVedio",
               [icon("Icon", "art/ui/icon_video.svg", (-120, 4), (76, 76)),
                node("Count", (40, 4), [rect((240, 80)), label("0/1", 52, CREAM_A, "MiddleCenter", False)])],
               active=False),
    ])
    # Only a record with a coinPrice above 0 shows it (none does in the shipped list).
    old_coin = button("OldCoinButton", (250, -110), (200, 80), "art/ui/button_brass.svg", "OnClickBuyProductWithCoin",
                      [node("Price", (0, 4), [rect((180, 60)), label("0", 40, NAVY_A, "MiddleCenter", False)])],
                      active=False)
    panel = node("Panel", (480, -60), [rect((760, 680)), image(ART + "page_plate.svg", raycast=False)], [
        node("Mark", (250, 300), [rect((220, 90)), image(ART + "sale_ribbon.svg", raycast=False)], [
            node("Text", (0, 4), [rect((180, 70)), label("", 40, CREAM_A, "MiddleCenter", False)]),
        ], active=False),
        node("Name", (0, 270), [rect((700, 80)), label("", 62, BRASS_A, "MiddleCenter", False)]),
        node("Quote", (0, 206), [rect((700, 56)), label("", 38, CREAM_A, "MiddleCenter", False)]),
        stars,
        node("Shield", (-300, 66), [rect((80, 90)), image(ART + "shield.svg", raycast=False)]),
        node("ShieldText", (30, 66), [rect((560, 64)), label("", 42, CREAM_A, "MiddleLeft", False)]),
        node("Bullet", (-300, -20), [rect((84, 84)), image("", raycast=False)]),
        text("BulletText", "Starting gun", "初始武器", 42, (560, 64), (30, -20), STEEL_A, "MiddleLeft"),
        node("Bonus", (0, -104), [rect((700, 70))], [
            icon("Coin", "art/ui/icon_coin.svg", (-300, 0), (64, 64)),
            node("Text", (30, 0), [rect((560, 64)), label("", 42, BRASS_A, "MiddleLeft", False)]),
        ]),
        old_coin,
        actions,
    ])
    a = f"{p}/Panel/Actions"
    view = {
        "type": "CharacterView", "content": f"{p}/Carousel/Content", "itemTemplate": f"{p}/ItemTemplate",
        "snap": f"{p}/Carousel", "nameText": f"{p}/Panel/Name", "decriptionText": f"{p}/Panel/Quote",
        "shieldText": f"{p}/Panel/ShieldText", "shieldIcon": f"{p}/Panel/Shield",
        "coinText": f"{p}/Panel/OldCoinButton/Price", "coinBuyButton": f"{p}/Panel/OldCoinButton",
        "coinBonusText": f"{p}/Panel/Bonus/Text", "bulletIcon": f"{p}/Panel/Bullet",
        "panelsTranform": [f"{a}/BuyPanel", f"{a}/SelectPanel", f"{a}/SelectedPanel", f"{a}/NotAvailablePanel"],
        "_starItem": [f"{p}/Panel/Stars/Star{i}" for i in range(STARS)],
        "starOnSprite": "art/ui/star.svg", "starOffSprite": "art/ui/star_socket.svg",
        "Mark": f"{p}/Panel/Mark", "MarkText": f"{p}/Panel/Mark/Text",
        "select_BtnObj": f"{a}/SelectPanel/SelectButton", "selected_BtnObj": f"{a}/SelectedPanel/SelectedPlate",
        "coinBuy_BtnObj": f"{a}/CoinBuyButton", "watchVedio_BtnObj": f"{a}/WatchVideoButton",
        "ownCoin_Tex": "Canvas/Coins/Value", "coinBuy_Tex": f"{a}/CoinBuyButton/Price",
        "watchVedio_Tex": f"{a}/WatchVideoButton/Count", "itemWidth": CARD_W,
    }
    return node("CharacterPage", (0, 0), [rect((0, 0), (0, 0), (1, 1)), view], [
        carousel,
        text("Hint", "Swipe or tap a card to meet a hero", "滑动或点击卡片查看角色", 32, (900, 50), (-450, -320), STEEL_A),
        item_template(),
        panel,
    ], active=False)
