"""The one TryCharacter object of a run ("Prefabs/Meta/TryCharacter"): its star targets of the
zones and its canvas with the try panel (a character not owned, played for one level after a
video) and the offer panel (a marked character, with the way to the shop's character page).
Used by make_meta.py, which writes the template.
"""
from make_screens import icon
from uikit import BRASS_A, CREAM_A, STEEL_A
from uikit import full, image, label, node, rect, text

ART = "art/meta/"
TEMPLATE = "Prefabs/Meta/TryCharacter"
STARS = 5
# Above the defeat panel (40), below the restart window (55) and the message box (60).
SORTING_ORDER = 45


def button(name, pos, size, sprite, target, method, children=(), sound="Click"):
    comps = [rect(size), image(sprite), {"type": "Button", "onClickMethod": method, "onClickTarget": target}]
    if sound:
        comps.append({"type": "PlaySoundOnClick", "sound": sound})
    return node(name, pos, comps, list(children))


def stars(name, pos):
    return node(name, pos, [rect((360, 64)), {"type": "HorizontalLayoutGroup", "spacing": 10,
                                             "childAlignment": "MiddleCenter"}],
                [node(f"Star{i}", (0, 0), [rect((60, 60)), image("art/ui/star.svg", raycast=False)])
                 for i in range(STARS)])


def figure(pos):
    return node("Figure", pos, [rect((260, 360)),
                                {"type": "SkeletonGraphic", "skeletonDataAsset": "anim/soldier/Soldier.json",
                                 "animationName": "stand_idle", "loop": True, "pixelsPerUnit": 185,
                                 "raycastTarget": False}])


def stage(pos):
    """The lit card the presented character stands on."""
    return node("Stage", pos, [rect((300, 500)), image(ART + "character_card_on.svg", raycast=False)])


def try_panel():
    root = "."
    board = node("Board", (0, 0), [rect((1300, 760)), image("art/ui/box_panel.svg")], [
        text("Title", "Try a new hero!", "试用新角色！", 60, (1000, 90), (0, 300), BRASS_A),
        stage((-380, -20)),
        figure((-380, -170)),
        node("Name", (200, 190), [rect((700, 80)), label("", 62, BRASS_A, "MiddleCenter", False)]),
        node("Quote", (200, 126), [rect((700, 56)), label("", 38, CREAM_A, "MiddleCenter", False)]),
        stars("Stars", (200, 66)),
        node("Shield", (-70, -10), [rect((70, 80)), image(ART + "shield.svg", raycast=False)]),
        node("ShieldText", (250, -10), [rect((560, 64)), label("", 42, CREAM_A, "MiddleLeft", False)]),
        node("Bullet", (-70, -90), [rect((76, 76)), image("", raycast=False)]),
        text("BulletText", "Starting gun", "初始武器", 42, (560, 64), (250, -90), STEEL_A, "MiddleLeft"),
        text("Offer", "Watch a video: this hero plays the next attempt",
             "观看视频，下一局用这个角色", 34, (820, 56), (200, -165), STEEL_A),
        button("TryButton", (330, -280), (440, 130), "art/ui/button_brass.svg", root, "OnClickTry", [
            icon("Icon", "art/ui/icon_video.svg", (-130, 4), (76, 76)),
            text("Text", "Try", "试用", 56, (240, 90), (40, 4), "#1B2230FF"),
        ], sound=False),
        button("BackButton", (-80, -280), (300, 110), "art/ui/button_steel.svg", root, "OnClickBackBtn", [
            text("Text", "No thanks", "不用了", 44, (270, 80), (0, 4), CREAM_A),
        ], sound="ClickBack"),
    ])
    return node("TryPanel", (0, 0), [full()], [
        node("Dim", (0, 0), [full(), image("", "#0A0E16B8", True)]),
        board,
    ], active=False)


def offer_panel():
    p = "TryCanvas/OfferPanel/"
    board = node("Board", (0, 0), [rect((1300, 760)), image("art/ui/box_panel.svg")], [
        text("Title", "Special offer!", "特别优惠！", 60, (1000, 90), (0, 300), BRASS_A),
        stage((-380, -20)),
        figure((-380, -170)),
        node("Sale", (-250, 200), [rect((220, 90)), image(ART + "sale_ribbon.svg", raycast=False)], [
            node("Text", (0, 4), [rect((180, 70)), label("", 40, CREAM_A, "MiddleCenter", False)]),
        ]),
        node("Name", (200, 190), [rect((700, 80)), label("", 62, BRASS_A, "MiddleCenter", False)]),
        stars("Stars", (200, 116)),
        node("Shield", (-70, 30), [rect((70, 80)), image(ART + "shield.svg", raycast=False)]),
        node("ShieldText", (250, 30), [rect((560, 64)), label("", 42, CREAM_A, "MiddleLeft", False)]),
        node("Bullet", (-70, -50), [rect((76, 76)), image("", raycast=False)]),
        text("BulletText", "Starting gun", "初始武器", 42, (560, 64), (250, -50), STEEL_A, "MiddleLeft"),
        icon("Coin", "art/ui/icon_coin.svg", (-70, -130), (64, 64)),
        node("CoinText", (250, -130), [rect((560, 64)), label("", 42, BRASS_A, "MiddleLeft", False)]),
        button("ShopButton", (330, -280), (440, 130), "art/ui/button_brass.svg", "TryCanvas/OfferPanel",
               "GoToShopAndChooseCharacter", [text("Text", "See in shop", "去商店", 48, (400, 90), (0, 4), "#1B2230FF")]),
        button("CloseButton", (560, 300), (110, 110), "art/ui/button_close.svg", "TryCanvas/OfferPanel", "OffBtn",
               sound="ClickBack"),
    ])
    view = {"type": "NewOfferPanel", "graphic": p + "Board/Figure", "PlayerName": p + "Board/Name",
            "SellOffText": p + "Board/Sale/Text", "ShieldBonus": p + "Board/ShieldText",
            "CoinBonus": p + "Board/CoinText", "StartCounter": p + "Board/Stars", "BasicWeapon": p + "Board/Bullet",
            "starOnSprite": "art/ui/star.svg", "starOffSprite": "art/ui/star_socket.svg"}
    return node("OfferPanel", (0, 0), [full(), view], [
        node("Dim", (0, 0), [full(), image("", "#0A0E16B8", True)]),
        board,
    ], active=False)


def template(star_targets):
    b = "TryCanvas/TryPanel/Board/"
    component = {
        "type": "TryCharacter", "SumGoldChest": star_targets,
        "Panel": "TryCanvas/TryPanel", "OfferPanel": "TryCanvas/OfferPanel",
        "StarCounter": [f"{b}Stars/Star{i}" for i in range(STARS)],
        "nameText": b + "Name", "decriptionText": b + "Quote", "shieldText": b + "ShieldText",
        "shieldIcon": b + "Shield", "bulletIcon": b + "Bullet", "graphic": b + "Figure",
        "starOnSprite": "art/ui/star.svg", "starOffSprite": "art/ui/star_socket.svg",
    }
    canvas = node("TryCanvas", (0, 0), [{"type": "Canvas", "sortingOrder": SORTING_ORDER}, full()],
                  [try_panel(), offer_panel()])
    return node("TryCharacter", (0, 0), [component], [canvas])
