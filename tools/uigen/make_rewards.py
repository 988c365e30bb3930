"""The rewards of the zone map and the win screen: the daily board (seven day cards, one Claim
button), the timed gift and the win screen's chest, with their art (rewards_art.py, written into
data/art/rewards). make_meta.py and make_screens.py place these into their scenes and templates;
rerun those to rebuild:
    python3 tools/uigen/make_meta.py && python3 tools/uigen/make_screens.py
"""
import os

import rewards_art
from make_screens import button, icon
from uikit import BRASS_A as BRASS, CREAM_A as CREAM, DATA, NAVY_A as NAVY
from uikit import full, image, label, node, rect, text, write_text

ART = "art/rewards/"

# One gift per day card, in day order. Coins pay MinCoin up to MaxCoin - 1; hearts pay MaxCoin.
DAILY_GIFTS = [
    {"_type": "Coin", "MinCoin": 50, "MaxCoin": 101, "picture": "day_coins.svg"},
    {"_type": "Coin", "MinCoin": 100, "MaxCoin": 151, "picture": "day_coins.svg"},
    {"_type": "AirBag", "MinCoin": 0, "MaxCoin": 1, "picture": "day_hearts.svg"},
    {"_type": "Coin", "MinCoin": 150, "MaxCoin": 201, "picture": "day_coins.svg"},
    {"_type": "Coin", "MinCoin": 200, "MaxCoin": 301, "picture": "day_coins.svg"},
    {"_type": "AirBag", "MinCoin": 0, "MaxCoin": 2, "picture": "day_hearts.svg"},
    {"_type": "Coin", "MinCoin": 400, "MaxCoin": 501, "picture": "day_purse.svg"},
]

# The chest's bonus for one, two and three stars (the last number excluded).
CHEST_BONUS = [{"minNumber": 50, "maxNumber": 101}, {"minNumber": 100, "maxNumber": 201},
               {"minNumber": 200, "maxNumber": 401}]

CARD_W, CARD_GAP = 200, 22


def write_art():
    for name, body in rewards_art.all_art().items():
        write_text(os.path.join(DATA, "art", "rewards", name), body)


def day_item(i, gift):
    p = f"Canvas/DailyReward/Board/PanelGift/Day{i + 1}/"
    return node(f"Day{i + 1}", (0, 0), [rect((CARD_W, 260)), image(ART + "day_card.svg", raycast=False),
                                         {"type": "DailyItem", "GiftImage": p + "Gift", "DayText": p + "DayText",
                                          "GoldText": p + "GoldText", "Particle": p + "Particle", "pixelsPerUnit": 40,
                                          "cardSprite": ART + "day_card.svg",
                                          "claimableCardSprite": ART + "day_card_today.svg"}], [
        node("DayText", (0, 92), [rect((180, 52)), label(f"Day {i + 1}", 36, CREAM,
                                                         "MiddleCenter", False)]),
        node("Particle", (0, -2), [rect((230, 230)), {"type": "CanvasGroup", "alpha": 0},
                                   image(ART + "sparkle.svg", raycast=False),
                                   {"type": "Animator", "controller": "anim/meta/Burst.json"}], active=False),
        node("Gift", (0, -4), [rect((140, 120)), image(ART + gift["picture"], raycast=False)]),
        node("GoldText", (0, -90), [rect((190, 56)), label("+ 0", 40, BRASS, "MiddleCenter", False)], active=False),
    ])


def daily_board(controller="Canvas/DailyReward"):
    """The board over the whole map: a dim layer (the controller's own image) and the board."""
    b = controller + "/Board"
    width = 7 * CARD_W + 6 * CARD_GAP
    board = node("Board", (0, -10), [rect((width + 120, 700)), image("art/ui/box_panel.svg"), {"type": "DailyBoard"}], [
        node("Ribbon", (0, 330), [rect((620, 140)), image("art/ui/ribbon.svg")], [
            text("Title", "Daily Reward", "每日奖励", 56, (520, 90), (0, 8), NAVY),
        ]),
        text("Hint", "Come back every day: the rewards grow with your streak",
             "每天回来领取：连续登录奖励越来越多", 34, (1300, 50), (0, 215), CREAM),
        node("Coins", (-(width + 120) / 2 + 210, 262), [rect((300, 90)), image("art/meta/counter_plate.svg", raycast=False)], [
            icon("Icon", "art/ui/icon_coin.svg", (-108, 4), (78, 78)),
            node("Value", (30, 4), [rect((190, 70)), label("0", 48, CREAM, "MiddleLeft", False)]),
        ]),
        node("PanelGift", (0, 10), [rect((width, 260)), {"type": "HorizontalLayoutGroup", "spacing": CARD_GAP,
                                                         "childAlignment": "MiddleCenter"}],
             [day_item(i, g) for i, g in enumerate(DAILY_GIFTS)]),
        button("ClaimButton", (0, -240), (420, 130), "art/ui/button_brass.svg", target=controller,
               method="OnClickedClaim", sound=None,
               children=[node("Text", (0, 4), [rect((380, 100)), label("Claim", 52, NAVY, "MiddleCenter", False)])]),
    ], active=False)
    gifts = [{"_type": g["_type"], "MinCoin": g["MinCoin"], "MaxCoin": g["MaxCoin"],
              "DoneImage": ART + "day_claimed.svg"} for g in DAILY_GIFTS]
    return node("DailyReward", (0, 0), [full(), image("", "#0A0E16C0", True, enabled=False),
                                        {"type": "DailyRewardController", "_dataGift": gifts,
                                         "PanelGift": b + "/PanelGift", "Board": b, "imagePanel": controller,
                                         "MoneyText": b + "/Coins/Value", "claimText": b + "/ClaimButton/Text"}],
                [board])


def gift_panel(menu="MainMenu", pos=(-790, 150)):
    """The timed gift beside the zone cards: the button, its flying amount and its burst."""
    g = "Canvas/GiftPanel/"
    return node("GiftPanel", pos, [rect((220, 220)),
                                   {"type": "GiftPanel", "GiftBtn": g + "GiftBtn", "TextShow": g + "TextShow",
                                    "_menu": menu, "BoomSound": "GiftOpen", "_party": g + "Party",
                                    "OpenSpt": ART + "gift_box_open.svg"}], [
        node("Party", (0, 0), [rect((300, 300)), {"type": "CanvasGroup", "alpha": 0},
                               image(ART + "sparkle.svg", raycast=False),
                               {"type": "Animator", "controller": "anim/meta/Burst.json"}], active=False),
        button("GiftBtn", (0, 0), (180, 176), ART + "gift_box.svg", target="Canvas/GiftPanel", method="GiftReceive",
               sound="Click", active=False),
        node("TextShow", (0, 120), [rect((260, 70)), label("+ 0", 52, BRASS, "MiddleCenter", False)], active=False),
    ])


def win_chest(pos=(380, 150)):
    """The win screen's chest (paths inside the win panel's template)."""
    return node("Chest", pos, [rect((220, 200))], [
        node("Light", (0, 0), [rect((250, 250)), image(ART + "chest_light.svg", raycast=False)]),
        node("Picture", (0, 0), [rect((180, 164)), image(ART + "chest.svg"), {"type": "Button"},
                                 {"type": "TreasueVideo", "_myBtn": "Chest/Picture", "Unlocker": ART + "chest_open.svg",
                                  "BonusText": "Chest/Bonus", "_bonusCoin": CHEST_BONUS, "LightImg": "Chest/Light",
                                  "BlackImage": "Chest/Flash", "_audio": "ChestOpen"},
                                 {"type": "PlaySoundOnClick", "sound": "Click"}]),
        node("Flash", (0, 0), [rect((260, 240)), image("", "#FFFFFFFF", False)], active=False),
        node("Bonus", (0, 40), [rect((260, 80)), label("+0", 60, BRASS, "MiddleCenter", False)], active=False),
    ])


def free_coin_box(root="Canvas/FreeCoins"):
    """The free-coins box: the studio's other games as install offers, in a scrolling list."""
    p = root + "/Panel/Board/"
    board = node("Board", (0, -10), [rect((1200, 820)), image("art/ui/box_panel.svg")], [
        node("Ribbon", (0, 380), [rect((620, 140)), image("art/ui/ribbon.svg")], [
            text("Title", "Free Coins", "免费金币", 56, (520, 90), (0, 8), NAVY),
        ]),
        text("Hint", "Try another game of ours for coins", "试玩我们的其他游戏，赢取金币", 34, (1000, 50), (0, 300), CREAM),
        node("List", (0, -60), [rect((1060, 660)), image("", "#00000000", True),
                                {"type": "ScrollRect", "content": p + "List/Content", "horizontal": False,
                                 "vertical": True, "clipContent": True}], [
            node("Content", (0, 330), [rect((1000, 660), (0.5, 0.5), (0.5, 0.5), (0.5, 1)),
                                       {"type": "VerticalLayoutGroup", "spacing": 20, "childAlignment": "UpperCenter"}]),
        ]),
        text("Empty", "No games to try right now.\nCome back later!", "暂时没有可以试玩的游戏，\n请稍后再来！", 42,
             (900, 160), (0, -40), CREAM),
        button("CloseButton", (560, 370), (110, 110), "art/ui/button_close.svg", target=root, method="Close",
               sound="ClickBack"),
    ])
    panel = node("Panel", (0, 0), [full()], [node("Dim", (0, 0), [full(), image("", "#0A0E16C0", True)]), board],
                 active=False)
    return node("FreeCoins", (0, 0), [full(), {"type": "FreeCoinBox", "Content": p + "List/Content",
                                               "panel": root + "/Panel", "emptyText": p + "Empty"}], [panel])


def free_coin_button(pos=(40, -485), root="Canvas/FreeCoins"):
    return button("FreeCoinsButton", pos, (300, 96), "art/ui/button_steel.svg", target=root, method="Open",
                  children=[icon("Icon", "art/ui/icon_coin.svg", (-105, 2), (60, 60)),
                            text("Text", "Free Coins", "免费金币", 36, (200, 70), (30, 2), CREAM)])
