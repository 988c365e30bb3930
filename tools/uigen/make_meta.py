#!/usr/bin/env python3
"""Writes the zone map and the shop: the scenes data/scenes/MainMenu.json and Shop.json, their
animation controllers (data/anim/meta) and their art (data/art/meta, from meta_art.py).

The zone records (prices, descriptions, milestones) and the layouts live here. Edit and rerun:
    python3 tools/uigen/make_meta.py
"""
import json
import os

import character_page
import make_promo
import make_rewards
import meta_art
import try_panels
from make_screens import button, icon
from uikit import BRASS_A as BRASS, CREAM_A as CREAM, DATA, DUSK_A as DUSK, NAVY_A as NAVY, STEEL_A as STEEL
from uikit import bilingual, full, image, label, map_objects, node, properties, rect, text, write_json, write_text

ART = "art/meta/"

ZONES = [
    {"ZoneDetail": "Location: (-19.09 19.89) Harbour docks\nObjective: Protect the expert\nDifficulty: Medium",
     "CoinToUnlock": 0, "ZoneRequest": "Open from the start",
     "_zoneTarget": [{"Percent": 0.25, "_bonusTarget": "Gold", "BonusNumber": 100},
                     {"Percent": 0.5, "_bonusTarget": "Gold", "BonusNumber": 150},
                     {"Percent": 1.0, "_bonusTarget": "Gold", "BonusNumber": 300}]},
    {"ZoneDetail": "Location: (18.01 -19.93) The foundry\nObjective: Break the fortress\nDifficulty: Hard",
     "CoinToUnlock": 1500, "ZoneRequest": "Finish 80% of mission 1 to unlock",
     "_zoneTarget": [{"Percent": 0.25, "_bonusTarget": "Gold", "BonusNumber": 150},
                     {"Percent": 0.5, "_bonusTarget": "Gold", "BonusNumber": 200},
                     {"Percent": 1.0, "_bonusTarget": "Gold", "BonusNumber": 400}]},
    {"ZoneDetail": "Location: (25.10 -19.90) Marsh ruins\nObjective: The alien nest\nDifficulty: Hard",
     "CoinToUnlock": 3000, "ZoneRequest": "Finish 80% of mission 2 to unlock",
     "_zoneTarget": [{"Percent": 0.3, "_bonusTarget": "Gold", "BonusNumber": 200},
                     {"Percent": 0.6, "_bonusTarget": "Gold", "BonusNumber": 300},
                     {"Percent": 1.0, "_bonusTarget": "Character", "BonusNumber": 2}]},
    {"ZoneDetail": "Location: (-20.06 -19.91) Mountain airfield\nObjective: The alien tank\nDifficulty: Hard",
     "CoinToUnlock": 5000, "ZoneRequest": "Finish 80% of mission 3 to unlock",
     "_zoneTarget": [{"Percent": 0.3, "_bonusTarget": "Gold", "BonusNumber": 250},
                     {"Percent": 0.6, "_bonusTarget": "Gold", "BonusNumber": 350},
                     {"Percent": 1.0, "_bonusTarget": "Gold", "BonusNumber": 600}]},
    {"ZoneDetail": "Location: (23.08 -19.88) Iron citadel\nObjective: Undisclosed\nDifficulty: Nightmare",
     "CoinToUnlock": 8000, "ZoneRequest": "Can only be unlocked with coins",
     "_zoneTarget": [{"Percent": 0.3, "_bonusTarget": "Gold", "BonusNumber": 300},
                     {"Percent": 0.6, "_bonusTarget": "Gold", "BonusNumber": 400},
                     {"Percent": 1.0, "_bonusTarget": "Gold", "BonusNumber": 1000}]},
]


def enemy_reward(name):
    """The coins an enemy template pays when it dies ("dollarRewared" of its enemy component)."""
    with open(os.path.join(DATA, "resources", "Enemies", name + ".json"), encoding="utf-8") as f:
        doc = json.load(f)
    for c in doc.get("components", []):
        if "dollarRewared" in c:
            return c["dollarRewared"]
    return 0


def star_targets():
    """Coins to earn in each zone's level to fill its three stars: four fifths of what the
    enemies of its map pay (every spawn point's enemy times its number), to the nearest 50."""
    targets = []
    for zone in range(1, 6):
        paid = 0
        for o in map_objects(f"levels/zone{zone}.tmj"):
            p = properties(o)
            if "EnableEnemy.name" in p:
                paid += enemy_reward(p["EnableEnemy.name"]) * max(1, int(p.get("EnableEnemy.number", 1)))
        targets.append(round(paid * 0.8 / 50) * 50)
    return targets


ZONE_OFFSET = 800
MILESTONE_BUTTONS = 4


def write_data(path, doc):
    write_json(os.path.join(DATA, path), doc)


def camera():
    return {"name": "Main Camera", "tag": "MainCamera",
            "components": [{"type": "Camera", "backgroundColor": [0.08, 0.11, 0.17, 1]}]}


def canvas(children, comps=()):
    return node("Canvas", (0, 0), [{"type": "Canvas"}, full()] + list(comps), children)


def act(name, pos, size, sprite, target, method, argument=None, children=(), sound=None, caption=None, active=True):
    """A button wired by name to `method` on `target`."""
    b = button(name, pos, size, sprite, caption=caption, target=target, method=method, argument=argument,
               children=children, active=active, **({"sound": sound} if sound else {}))
    if sound is False:
        b["components"] = [c for c in b["components"] if c["type"] != "PlaySoundOnClick"]
    return b


def round_icon(name, pos, icon_sprite, target, method, argument=None, sound="Click"):
    return act(name, pos, (110, 110), "art/ui/switch_off.svg", target, method, argument, sound=sound,
               children=[icon("Icon", icon_sprite, (0, -4), (62, 62))])


def counter(name, pos, icon_sprite, value_name):
    return node(name, pos, [rect((300, 90)), image(ART + "counter_plate.svg", raycast=False)], [
        icon("Icon", icon_sprite, (-108, 4), (78, 78)),
        node(value_name, (30, 4), [rect((190, 70)), label("0", 48, CREAM, "MiddleLeft", False)]),
    ])


def popup(name, board_name, width, height, children, active=False):
    """A menu popup: a dim layer and a board that plays Show and Hide."""
    return node(name, (0, 0), [full()], [
        node("Dim", (0, 0), [full(), image("", "#0A0E16A8", True)]),
        node(board_name, (0, 0), [rect((width, height)), {"type": "CanvasGroup"}, image("art/ui/box_panel.svg"),
                                  {"type": "Animator", "controller": "anim/meta/Popup.json", "unscaledTime": True}],
             children),
    ], active)


def yes_no(target, yes, no, y=-150):
    return node("Buttons", (0, y), [rect((760, 110)), {"type": "HorizontalLayoutGroup", "spacing": 60,
                                                       "childAlignment": "MiddleCenter"}], [
        act("Yes", (0, 0), (300, 104), "art/ui/button_brass.svg", target, yes, caption=("Yes", "是"), sound=False),
        act("No", (0, 0), (300, 104), "art/ui/button_steel.svg", target, no, caption=("No", "否"), sound=False),
    ])


# Zone map ------------------------------------------------------------------------------------

def zone_card(i):
    return node(f"Zone{i + 1}", (ZONE_OFFSET * i, 0), [rect((720, 440)), image(ART + f"zone_card_{i + 1}.svg",
                                                                             raycast=False)], [
        node("Lock", (0, -10), [rect((140, 166)), image(ART + "lock.svg", raycast=False)], active=False),
    ])


def milestone_button(j):
    p = f"Canvas/TargetPanel/Target{j}/"
    return node(f"Target{j}", (0, 0), [rect((96, 96)), image(ART + "milestone.svg"), {"type": "Button"},
                                        {"type": "PlaySoundOnClick", "sound": "Reward"},
                                        {"type": "ProgressBtn", "gift": p + "Gift", "Character": p + "Character",
                                         "Coin": p + "Coin", "PercentText": p + "PercentText",
                                         "PlayerAvatar": p + "Character/Avatar"}], [
        node("Coin", (0, 0), [rect((96, 96))], [
            icon("Icon", "art/ui/icon_coin.svg", (0, 2), (58, 58)),
            node("Text", (0, -64), [rect((160, 44)), label("+0", 34, BRASS, "MiddleCenter", False)]),
        ]),
        node("Character", (0, 0), [rect((96, 96))], [
            node("Avatar", (0, 0), [rect((80, 80)), image(ART + "avatar.svg", raycast=False)]),
        ], active=False),
        node("PercentText", (0, 64), [rect((140, 44)), label("0%", 32, CREAM, "MiddleCenter", False)]),
        node("Gift", (0, 110), [rect((110, 100)), image(ART + "gift.svg", raycast=False)], active=False),
    ], active=False)


def main_menu():
    m = "MainMenu"
    top = [
        counter("Coins", (-760, 480), "art/ui/icon_coin.svg", "Value"),
        counter("Hearts", (-430, 480), "art/ui/icon_heart.svg", "Value"),
        node("ZoneName", (0, 478), [rect((600, 100)), label("MISSION 1", 66, BRASS, "MiddleCenter", False)]),
        make_promo.more_games_button((470, 480), "Canvas/MoreGames"),
        round_icon("RateButton", (600, 480), "art/ui/icon_rate.svg", m, "OnClickLike"),
        round_icon("SettingButton", (730, 480), "art/shell/gear.svg", m, "OnClickSetting", sound=False),
        round_icon("QuitButton", (860, 480), "art/ui/icon_home.svg", m, "Quit", sound=False),
    ]
    # Invisible taps of the hidden unlock: the title and the compass rose.
    hidden = [
        act("HiddenUnlock", (0, 478), (600, 100), "", m, "ClickUnlockHiddenButton", sound=False),
        act("KeyUnlock", (740, -320), (220, 220), "", m, "ClickUnlockKeyButton", sound=False),
    ]
    for h in hidden:
        h["components"][1]["color"] = "#00000000"
    zone_view = node("ZoneView", (0, 130), [rect((1920, 480)), {"type": "CanvasGroup"},
                                            image("", "#00000000", True),
                                            {"type": "ZoneSwipe", "menu": "MainMenu"}], [
        node("Zones", (0, 0), [rect((720, 440))], [zone_card(i) for i in range(5)]),
    ])
    arrows = [
        act("PreviousButton", (-470, 130), (100, 134), ART + "arrow_left.svg", m, "ChooZone", "false", active=False),
        act("NextButton", (470, 130), (100, 134), ART + "arrow_right.svg", m, "ChooZone", "true"),
    ]
    bar = node("ProgressBar", (0, -175), [rect((900, 56)), image("art/ui/bar_frame.svg"),
                                          {"type": "Slider", "fillRect": "Canvas/ProgressBar/FillArea/Fill",
                                           "interactable": False, "disabledColor": "#FFFFFFFF", "value": 0}], [
        node("FillArea", (0, 0), [rect((-16, -18), (0, 0), (1, 1))], [
            node("Fill", (0, 0), [rect((0, 0), (0, 0), (0, 1)), image("art/ui/bar_fill.svg", raycast=False)]),
        ]),
    ])
    targets = node("TargetPanel", (0, -175), [rect((900, 56))], [milestone_button(j) for j in range(MILESTONE_BUTTONS)])
    progress = [
        bar, targets,
        node("Percent", (630, -175), [rect((170, 70)), label("0 %", 46, CREAM, "MiddleLeft", False)]),
        round_icon("ResetButton", (-560, -175), "art/ui/icon_restart.svg", m, "OnClickReset", sound=False),
        node("Cleared", (-580, -175), [rect((200, 70)), {"type": "Label", "text": "CLEARED", "fontSize": 40,
                                                          "color": "#A8432CFF", "alignment": "MiddleCenter",
                                                          "font": "Fonts/SIMHEI"},
                                       bilingual("通关", "CLEARED")], active=False),
    ]
    detail = node("Detail", (-470, -350), [rect((760, 170)), image(ART + "detail_plate.svg", raycast=False)], [
        node("Text", (10, 0), [rect((700, 150)), label("", 34, CREAM, "MiddleLeft")]),
    ])
    play = act("PlayButton", (330, -340), (440, 140), "art/ui/button_brass.svg", m, "OnClickPlay", sound=False,
               caption=("PLAY", "开始"))
    buy = node("BuyPanel", (330, -325), [rect((560, 240)), {"type": "CanvasGroup", "alpha": 0, "interactable": False,
                                                             "blocksRaycasts": False}], [
        node("Request", (0, 80), [rect((560, 70)), image(ART + "request_plate.svg", raycast=False)], [
            node("Text", (0, 2), [rect((520, 60)), label("", 30, DUSK, "MiddleCenter")]),
        ]),
        act("UnlockButton", (-40, -40), (400, 130), "art/ui/button_brass.svg", m, "OnClickUnlockNowBtn", children=[
            icon("Icon", "art/ui/icon_coin.svg", (-140, 4), (70, 70)),
            node("Text", (36, 4), [rect((280, 110)), label("Unlock Now\n0", 38, NAVY, "MiddleCenter")]),
        ]),
        act("InfoButton", (220, -40), (96, 96), "art/ui/switch_off.svg", m, "OnClickUnlockRequest",
            children=[node("Q", (0, -2), [rect((80, 80)), label("?", 56, BRASS, "MiddleCenter", False)])]),
    ])
    bottom = [
        act("CoinVideo", (-780, -485), (300, 96), "art/ui/button_steel.svg", m, "OnClickWatchRewardVideo", sound="Click",
            children=[icon("Icon", "art/ui/icon_video.svg", (-100, 2), (62, 62)),
                      icon("Coin", "art/ui/icon_coin.svg", (-30, 2), (52, 52)),
                      node("Text", (60, 2), [rect((130, 70)), label("+200", 40, BRASS, "MiddleLeft", False)])]),
        act("HeartVideo", (-450, -485), (300, 96), "art/ui/button_steel.svg", m, "OnClickButtonShop", "3", sound=False,
            children=[icon("Icon", "art/ui/icon_video.svg", (-100, 2), (62, 62)),
                      icon("Heart", "art/ui/icon_heart.svg", (-30, 2), (52, 52)),
                      node("Text", (60, 2), [rect((130, 70)), label("+5", 40, BRASS, "MiddleLeft", False)])]),
        act("CharacterShopButton", (470, -485), (300, 96), "art/ui/button_steel.svg", m, "OnClickButtonShop", "0",
            sound=False, caption=("Heroes", "角色")),
        act("ShopButton", (790, -485), (300, 96), "art/ui/button_brass.svg", m, "OnClickButtonShop", "1",
            sound=False, children=[icon("Icon", "art/ui/icon_shop.svg", (-100, 2), (60, 60)),
                                   text("Text", "Weapons", "武器", 40, (180, 80), (30, 2), NAVY)]),
    ]
    reset = popup("ResetPanel", "Board", 900, 460, [
        text("Message", "Play this mission again from the start?\nIts progress and checkpoints are cleared.",
             "从头再玩这个任务吗？\n进度和检查点将被清除。", 42, (800, 200), (0, 60)),
        yes_no(m, "OnClickYes", "OnClickNo", -130),
    ])
    quit_panel = popup("QuitPanel", "Board", 900, 420, [
        text("Message", "Back to the start screen?", "返回开始画面吗？", 48, (800, 160), (0, 60)),
        yes_no(m, "OnClickYesQuit", "OnClickNoQuit", -110),
    ])
    toggles = lambda n, y, en, zh, sprite, method: node(n, (0, y), [rect((640, 140))], [
        act("Icon", (-200, 0), (120, 120), sprite, m, method, sound=False),
        text("Text", en, zh, 50, (360, 100), (110, 0), CREAM, "MiddleLeft"),
    ])
    setting = popup("SettingPanel", "Setting", 900, 620, [
        node("Ribbon", (0, 300), [rect((560, 130)), image("art/ui/ribbon.svg")], [
            text("Title", "Settings", "设置", 56, (480, 90), (0, 8), NAVY),
        ]),
        toggles("Music", 80, "Music", "音乐", "art/ui/toggle_music_on.svg", "OnClickMusic"),
        toggles("Sound", -90, "Sound", "音效", "art/ui/toggle_sound_on.svg", "OnClickSound"),
        act("CloseButton", (410, 270), (110, 110), "art/ui/button_close.svg", m, "OnClickHideSetting", sound=False),
    ])
    unlock_request = node("UnlockRequest", (0, 0), [full(), {"type": "CanvasGroup"}, {"type": "UnlockPanel"}], [
        node("Dim", (0, 0), [full(), image("", "#0A0E16A8", True)]),
        node("Board", (0, 0), [rect((960, 520)), image("art/ui/box_panel.svg")], [
            text("Title", "Opening a mission", "如何解锁任务", 52, (800, 80), (0, 190), BRASS),
            text("Message", "Finish 80% of a mission to open the next one,\nor open it at once with coins.\n"
                 "The last mission opens only with coins.",
                 "完成一个任务的80%即可解锁下一个任务，\n也可以用金币立刻解锁。\n最后一个任务只能用金币解锁。",
                 38, (860, 240), (0, 20)),
            act("OK", (0, -180), (300, 104), "art/ui/button_brass.svg", m, "OnClickCloseUnlockRequest",
                caption=("OK", "好")),
        ]),
    ])
    children = ([node("Background", (0, 0), [full(), image(ART + "map_background.svg")])] + hidden + [zone_view]
                + arrows + top + progress + [detail, play, buy] + bottom
                + [make_rewards.gift_panel(m), make_rewards.free_coin_button(), make_rewards.free_coin_box(),
                   reset, quit_panel, setting, unlock_request,
                   make_promo.more_games("Canvas/MoreGames"), make_promo.rater("Canvas/Rater"),
                   make_rewards.daily_board()])
    script = {
        "type": "MainMenuScript",
        "zoneNameText": "Canvas/ZoneName",
        "zoneObject": "Canvas/ZoneView/Zones",
        "_ZoneRequest": "Canvas/BuyPanel/Request/Text",
        "_ZoneCoin": "Canvas/BuyPanel/UnlockButton/Text",
        "resetButton": "Canvas/ResetButton",
        "clearedText": "Canvas/Cleared",
        "BuyPanel": "Canvas/BuyPanel",
        "_Rater": "Canvas/Rater",
        "nextZoneButton": "Canvas/NextButton",
        "previousZoneButton": "Canvas/PreviousButton",
        "quitPanel": "Canvas/QuitPanel",
        "playButton": "Canvas/PlayButton",
        "progressBar": "Canvas/ProgressBar",
        "percentText": "Canvas/Percent",
        "_zoneProperties": ZONES,
        "UnlockRequest": "Canvas/UnlockRequest",
        "resetPanel": "Canvas/ResetPanel",
        "ZoneDetailText": "Canvas/Detail/Text",
        "TargetPanel": "Canvas/TargetPanel",
        "settingPanel": "Canvas/SettingPanel",
        "musicBtnSprites": ["art/ui/toggle_music_on.svg", "art/ui/toggle_music_off.svg"],
        "musicBtnImage": "Canvas/SettingPanel/Setting/Music/Icon",
        "soundBtnImage": "Canvas/SettingPanel/Setting/Sound/Icon",
        "clickedBtnSound": "Click",
        "_myAnim": "Canvas",
        "MoneyText": "Canvas/Coins/Value",
        "HeartText": "Canvas/Hearts/Value",
        "_audioSource": "Sfx",
        "Avatars": [ART + "avatar.svg"] * 12,
    }
    return {"objects": [
        camera(),
        canvas(children, [{"type": "Animator", "controller": "anim/meta/MainMenu.json"}]),
        {"name": "Music", "components": [{"type": "AudioSource", "loop": True, "output": 0, "clip": "MenuTheme",
                                          "playOnAwake": True}]},
        {"name": "Sfx", "components": [{"type": "AudioSource", "output": "Sound"}]},
        {"name": "MainMenu", "components": [script, {"type": "WatchVideoReward", "moneyDatabase": {"freeCoin": 200}}]},
        {"template": "Prefabs/AudioManager", "name": "AudioManager"},
        {"template": try_panels.TEMPLATE, "name": "TryCharacter"},
        {"template": "Prefabs/Popups/PopupController", "name": "PopupController"},
    ]}


# Shop ----------------------------------------------------------------------------------------

ITEM_W = 300
PIPS = 5


def tab(i, pos, en, zh, on, extra=()):
    return node(f"Tab{i}", pos, [rect((340, 110)), image(ART + "tab_off.svg"),
                                 {"type": "Toggle", "isOn": on, "graphic": f"Canvas/Tabs/Tab{i}/On", "group": "Canvas/Tabs"},
                                 {"type": "PlaySoundOnClick", "sound": "Click"}], [
        node("On", (0, 0), [rect((340, 110)), image(ART + "tab_on.svg", raycast=False)]),
        text("Text", en, zh, 44, (300, 80), (0, -4), CREAM),
    ] + list(extra))


def gun_item_template():
    t = "Canvas/Pages/WeaponPage/ItemTemplate/"
    return node("ItemTemplate", (0, 0), [rect((ITEM_W, 420)),
                                         {"type": "GunItem", "previewImage": t + "Picture", "selectButton": t + "Frame",
                                          "frameImage": t + "Frame", "frameSprite": ART + "weapon_card.svg",
                                          "chosenFrameSprite": ART + "weapon_card_on.svg"}], [
        node("Frame", (0, 0), [rect((260, 300)), image(ART + "weapon_card.svg"), {"type": "Button"},
                               {"type": "PlaySoundOnClick", "sound": "Click"}]),
        node("Picture", (0, 20), [rect((150, 150)), image("", raycast=False)]),
    ], active=False)


def stat(name, pos, en, zh):
    return node(name, pos, [rect((300, 110))], [
        text("Caption", en, zh, 32, (300, 44), (0, 30), STEEL),
        node("Value", (0, -20), [rect((300, 60)), label("", 48, CREAM, "MiddleCenter", False)]),
    ])


def weapon_page():
    v = "Canvas/Pages/WeaponPage"
    carousel = node("Carousel", (-450, -20), [rect((900, 440)), image("", "#00000000", True),
                                              {"type": "ScrollRect", "content": f"{v}/Carousel/Content",
                                               "paged": True, "pageSize": ITEM_W, "horizontal": True,
                                               "clipContent": True}], [
        node("Content", (0, 0), [rect((ITEM_W * 3, 420), (0, 0.5), (0, 0.5), (0, 0.5)),
                                    {"type": "HorizontalLayoutGroup", "spacing": 0, "childAlignment": "MiddleLeft"}]),
    ])
    pips = node("Levels", (0, -150), [rect((420, 70)), {"type": "HorizontalLayoutGroup", "spacing": 18,
                                                          "childAlignment": "MiddleCenter"}],
                [node(f"Pip{i}", (0, 0), [rect((60, 60)), image(ART + "pip_off.svg", raycast=False)]) for i in range(PIPS)])
    panel = node("Panel", (480, -60), [rect((760, 680)), image(ART + "page_plate.svg", raycast=False)], [
        node("LargeIcon", (0, 200), [rect((200, 200)), image("", raycast=False)]),
        node("Name", (0, 70), [rect((700, 70)), label("", 54, BRASS, "MiddleCenter", False)]),
        node("Special", (0, 18), [rect((700, 50)), label("", 38, STEEL, "MiddleCenter", False)]),
        stat("Ammo", (-170, -70), "Ammo", "弹药"),
        stat("Lifetime", (170, -70), "Shot time (s)", "射程（秒）"),
        pips,
        node("Buy", (0, -260), [rect((440, 130))], [
            act("UpgradeButton", (0, 0), (440, 130), "art/ui/button_brass.svg", v, "OnClickUpgradeButton", sound=False,
                children=[text("Caption", "Upgrade", "升级", 40, (200, 60), (-100, 4), NAVY),
                          icon("Coin", "art/ui/icon_coin.svg", (40, 4), (56, 56)),
                          node("Price", (150, 4), [rect((130, 70)), label("0", 44, NAVY, "MiddleLeft", False)])]),
        ]),
        node("Max", (0, -260), [rect((440, 130)), image(ART + "request_plate.svg", raycast=False)], [
            text("Text", "TOP LEVEL", "满级", 52, (400, 90), (0, 4), BRASS),
        ], active=False),
        node("Glow", (0, 200), [rect((360, 360)), {"type": "CanvasGroup", "alpha": 0},
                                image(ART + "upgrade_glow.svg", raycast=False),
                                {"type": "Animator", "controller": "anim/meta/Burst.json"}], active=False),
    ])
    gun_view = {
        "type": "GunView", "content": f"{v}/Carousel/Content", "itemTemplate": f"{v}/ItemTemplate",
        "scrollView": f"{v}/Carousel", "nameText": f"{v}/Panel/Name", "capText": f"{v}/Panel/Ammo/Value",
        "rangeText": f"{v}/Panel/Lifetime/Value", "specialText": f"{v}/Panel/Special",
        "priceText": f"{v}/Panel/Buy/UpgradeButton/Price", "largeIcon": f"{v}/Panel/LargeIcon",
        "levels": [f"{v}/Panel/Levels/Pip{i}" for i in range(PIPS)],
        "onSprite": ART + "pip_on.svg", "offSprite": ART + "pip_off.svg",
        "buyObject": f"{v}/Panel/Buy", "maxObject": f"{v}/Panel/Max", "buyParticle": f"{v}/Panel/Glow",
        "itemWidth": ITEM_W,
    }
    return node("WeaponPage", (0, 0), [full(), gun_view], [
        carousel,
        text("Hint", "Swipe or tap a card to choose a weapon", "滑动或点击卡片选择武器", 32, (900, 50), (-450, -280), STEEL),
        gun_item_template(),
        panel,
    ])


def coin_page():
    return node("CoinPage", (0, 0), [full(), {"type": "MoneyView", "freeCoinText": "Canvas/Pages/CoinPage/Plate/Amount"}], [
        node("Plate", (0, -60), [rect((1000, 640)), image(ART + "page_plate.svg", raycast=False)], [
            icon("Coin", "art/ui/icon_coin.svg", (0, 170), (200, 200)),
            node("Amount", (0, 30), [rect((500, 90)), label("+200", 80, BRASS, "MiddleCenter", False)]),
            text("Text", "Watch a short video for free coins", "观看短视频，免费领取金币", 40, (900, 60), (0, -60)),
            act("VideoButton", (0, -200), (440, 130), "art/ui/button_brass.svg", "Canvas/Pages/CoinPage",
                "OnClickWatchRewardVideo", children=[icon("Icon", "art/ui/icon_video.svg", (-130, 4), (70, 70)),
                                                     text("Text", "Watch", "观看", 48, (240, 80), (40, 4), NAVY)]),
        ]),
    ], active=False)


def shop():
    s = "Shop"
    badge = node("Badge", (140, 40), [rect((64, 64)), {"type": "CanvasGroup", "alpha": 0},
                                     image(ART + "badge.svg", raycast=False), {"type": "NotiUpdate", "_can": "Canvas/Tabs/Tab1/Badge"}])
    tabs = node("Tabs", (0, 350), [rect((1100, 110)), {"type": "ToggleGroup"},
                                   {"type": "ShopTabChoose",
                                    "_toggle": ["Canvas/Tabs/Tab0", "Canvas/Tabs/Tab1", "Canvas/Tabs/Tab2"],
                                    "_pages": ["Canvas/Pages/CharacterPage", "Canvas/Pages/WeaponPage",
                                               "Canvas/Pages/CoinPage"]}], [
        tab(0, (-370, 0), "Heroes", "角色", False),
        tab(1, (0, 0), "Weapons", "武器", True, [badge]),
        tab(2, (370, 0), "Coins", "金币", False),
    ])
    plus = lambda name, pos, arg: act(name, pos, (80, 80), ART + "plus_button.svg", s, "OnClickButtonShop", arg,
                                      sound=False, children=[])
    top = [
        act("BackButton", (-800, 480), (240, 96), "art/ui/button_steel.svg", s, "OnClickBackButton", sound="ClickBack",
            caption=("Back", "返回")),
        act("PlayButton", (-530, 480), (240, 96), "art/ui/button_brass.svg", s, "OnClickPlayButton",
            caption=("Map", "地图")),
        counter("Coins", (280, 480), "art/ui/icon_coin.svg", "Value"),
        plus("CoinVideo", (460, 480), "2"),
        counter("Hearts", (660, 480), "art/ui/icon_heart.svg", "Value"),
        plus("HeartVideo", (840, 480), "3"),
    ]
    pages = node("Pages", (0, 0), [full()], [character_page.character_page(), weapon_page(), coin_page()])
    children = [node("Background", (0, 0), [full(), image(ART + "shop_background.svg")])] + top + [tabs, pages]
    return {"objects": [
        camera(),
        canvas(children),
        {"name": "Music", "components": [{"type": "AudioSource", "loop": True, "output": 0, "clip": "MenuTheme"}]},
        {"name": "Shop", "components": [
            {"type": "ShopModel", "freeCoin": 200},
            {"type": "ShopView", "gunView": "Canvas/Pages/WeaponPage", "moneyView": "Canvas/Pages/CoinPage",
             "characterView": "Canvas/Pages/CharacterPage", "moneyText": "Canvas/Coins/Value",
             "HeartText": "Canvas/Hearts/Value"},
            {"type": "ShopController", "bgmSource": "Music", "MoneyText": "Canvas/Coins/Value",
             "HeartText": "Canvas/Hearts/Value"},
        ]},
        {"template": "Prefabs/AudioManager", "name": "AudioManager"},
        {"template": "Prefabs/Popups/PopupController", "name": "PopupController"},
    ]}


def curve(path, prop, keys):
    """Keys as (time, [x, y]); alpha and rotation keep x only."""
    one = prop in ("alpha", "rotation")
    return {"path": path, "property": prop, "keys": [{"time": t, "value": v[0] if one else v} for t, v in keys]}


def menu_animation():
    view = "ZoneView"
    return {
        "clips": [
            {"name": "Show", "curves": [curve(view, "alpha", [(0, [0, 0]), (0.5, [1, 0])]),
                                        curve(view, "scale", [(0, [0.85, 0.85]), (0.5, [1, 1])])]},
            {"name": "FlyOut", "curves": [curve(view, "alpha", [(0, [1, 0]), (0.25, [0.35, 0])]),
                                          curve(view, "scale", [(0, [1, 1]), (0.25, [0.92, 0.92])])]},
            {"name": "FlyIn", "curves": [curve(view, "alpha", [(0, [0.35, 0]), (0.25, [1, 0])]),
                                         curve(view, "scale", [(0, [0.92, 0.92]), (0.25, [1, 1])])]},
            {"name": "ChoosedLevel", "curves": [curve(view, "scale", [(0, [1, 1]), (0.15, [1.06, 1.06]),
                                                                       (0.45, [1.2, 1.2])]),
                                                curve(view, "alpha", [(0, [1, 0]), (0.45, [0, 0])])]},
        ],
        "states": [{"name": n, "clip": n} for n in ("Show", "FlyOut", "FlyIn", "ChoosedLevel")],
        "defaultState": "Show",
    }


def popup_animation():
    return {
        "clips": [
            {"name": "Show", "curves": [curve("", "scale", [(0, [0.6, 0.6]), (0.2, [1.05, 1.05]), (0.3, [1, 1])]),
                                        curve("", "alpha", [(0, [0, 0]), (0.2, [1, 0])])]},
            {"name": "Hide", "curves": [curve("", "scale", [(0, [1, 1]), (0.3, [0.6, 0.6])]),
                                        curve("", "alpha", [(0, [1, 0]), (0.3, [0, 0])])]},
        ],
        "states": [{"name": "Show", "clip": "Show"}, {"name": "Hide", "clip": "Hide"}],
        "defaultState": "Show",
    }


def burst_animation():
    return {
        "clips": [{"name": "Burst", "curves": [
            curve("", "alpha", [(0, [0, 0]), (0.1, [1, 0]), (0.7, [0, 0])]),
            curve("", "scale", [(0, [0.4, 0.4]), (0.7, [1.4, 1.4])]),
            curve("", "rotation", [(0, [0, 0]), (0.7, [40, 0])])]}],
        "states": [{"name": "Burst", "clip": "Burst"}],
        "defaultState": "Burst",
    }


def main():
    for name, body in {**meta_art.all_art(), **character_page.art()}.items():
        write_text(os.path.join(DATA, "art", "meta", name), body)
    make_rewards.write_art()
    write_data("anim/meta/MainMenu.json", menu_animation())
    write_data("anim/meta/Popup.json", popup_animation())
    write_data("anim/meta/Burst.json", burst_animation())
    write_data("scenes/MainMenu.json", main_menu())
    write_data("scenes/Shop.json", shop())
    write_data("resources/" + try_panels.TEMPLATE + ".json", try_panels.template(star_targets()))


if __name__ == "__main__":
    main()
