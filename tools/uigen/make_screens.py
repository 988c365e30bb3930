#!/usr/bin/env python3
"""Writes the templates of the popup boxes and the level screens into data/resources.

The JSON it writes is the data the game loads; this script only keeps the layouts consistent
(one place for the palette, the fonts and the button pattern). Edit and rerun:
    python3 tools/uigen/make_screens.py
"""
import os

from uikit import BRASS_A as BRASS, CREAM_A as CREAM, DATA, DUSK_A as DUSK, NAVY_A as NAVY, STEEL_A as STEEL
from uikit import caption_colour, full, image, label, node, rect, text, write_json

ROOT = os.path.join(DATA, "resources")


# Level controller buttons that play the click themselves: their buttons add no second one.
CONTROLLER_CLICKS = {"OnClickMusic", "OnClickSound", "OnClickHome", "OnClickButtonShop"}


def button(name, pos, size, sprite, caption=None, target=None, method=None, sound="Click", children=(),
           active=True, argument=None):
    comps = [rect(size), image(sprite)]
    b = {"type": "Button"}
    if method:
        b["onClickMethod"] = method
        if target:
            b["onClickTarget"] = target
        if argument is not None:
            b["onClickArgument"] = argument
    comps.append(b)
    if sound and method not in CONTROLLER_CLICKS:
        comps.append({"type": "PlaySoundOnClick", "sound": sound})
    kids = list(children)
    if caption:
        en, zh, code_set = caption if len(caption) == 3 else (*caption, False)
        kids.append(text("Text", en, zh, 44 if size[1] >= 100 else 36, (size[0] - 30, size[1] - 20), (0, 4),
                         caption_colour(sprite), fixed=not code_set))
    return node(name, pos, comps, kids, active)


def canvas_root(name, order, comps, children, active=True):
    return node(name, (0, 0), [{"type": "Canvas", "sortingOrder": order}, full()] + comps, children, active)


def write(path, doc):
    write_json(os.path.join(ROOT, path + ".json"), doc)


# Popup boxes ------------------------------------------------------------------------------------

def confirm_popup():
    buttons = node("Buttons", (0, -160), [rect((820, 110)), {"type": "HorizontalLayoutGroup", "spacing": 60,
                                                                 "childAlignment": "MiddleCenter"}], [
        button("YesButton", (0, 0), (300, 104), "art/ui/button_brass.svg", ("OK", "好", True)),
        button("NoButton", (0, 0), (300, 104), "art/ui/button_steel.svg", ("No", "否", True)),
        button("HaoButton", (0, 0), (300, 104), "art/ui/button_brass.svg", ("OK", "好"), active=False),
    ])
    container = node("Container", (0, 0), [rect((960, 560))], [
        node("Image", (0, 0), [rect((960, 560)), image("art/ui/box_panel.svg")], [
            node("Message", (0, 60), [rect((820, 250)), label("", 46, CREAM, "MiddleCenter")]),
        ]),
        buttons,
        button("CloseButton", (440, 240), (110, 110), "art/ui/button_close.svg", sound="ClickBack", active=False),
    ])
    root = canvas_root("ConfirmPopup", 60, [{
        "type": "ConfirmBox",
        "messageLabel": "Container/Image/Message",
        "yesButton": "Container/Buttons/YesButton",
        "yesLabel": "Container/Buttons/YesButton/Text",
        "noButton": "Container/Buttons/NoButton",
        "noLabel": "Container/Buttons/NoButton/Text",
        "closeButton": "Container/CloseButton",
        "haoButton": "Container/Buttons/HaoButton",
        "blackGround": "BlackGround",
        "mainPanel": "Container",
    }], [node("BlackGround", (0, 0), [full(), image("", "#0A0E16B8", True)]), container])
    return root


def toggle_row(name, pos, en, zh, sprite):
    return node(name, pos, [rect((640, 140))], [
        node("Icon", (-200, 0), [rect((120, 120)), image(sprite), {"type": "Button"},
                                 {"type": "PlaySoundOnClick", "sound": "Click"}]),
        text("Text", en, zh, 50, (360, 100), (110, 0), CREAM, "MiddleLeft"),
    ])


def setting_box():
    panel = node("Panel", (0, 0), [rect((900, 620)), image("art/ui/box_panel.svg")], [
        node("Ribbon", (0, 300), [rect((560, 130)), image("art/ui/ribbon.svg")], [
            text("Title", "Settings", "设置", 56, (480, 90), (0, 8), NAVY),
        ]),
        toggle_row("Music", (0, 80), "Music", "音乐", "art/ui/toggle_music_on.svg"),
        toggle_row("Sound", (0, -90), "Sound", "音效", "art/ui/toggle_sound_on.svg"),
        button("CloseButton", (410, 270), (110, 110), "art/ui/button_close.svg", target="", method="OnClickCloseButton",
               sound="ClickBack"),
    ])
    panel["children"][-1]["components"][2]["onClickTarget"] = "."
    root = canvas_root("SettingBox", 50, [{
        "type": "SettingBox",
        "mainPanel": "Panel",
        "musicImage": "Panel/Music/Icon",
        "soundImage": "Panel/Sound/Icon",
        "musicBtnSprites": ["art/ui/toggle_music_on.svg", "art/ui/toggle_music_off.svg"],
        "soundBtnSprites": ["art/ui/toggle_sound_on.svg", "art/ui/toggle_sound_off.svg"],
    }, {"type": "SoundSetting"}], [node("Dim", (0, 0), [full(), image("", "#0A0E16A0", True)]), panel])
    return root


def waiting_box():
    return canvas_root("WaitingBox", 70, [{"type": "WaitingBox", "icon": "Icon", "background": "Background"}], [
        node("Background", (0, 0), [full(), image("", "#000000FF", True)]),
        node("Icon", (0, 0), [rect((180, 180)), image("art/ui/spinner.svg")]),
    ])


def popup_controller():
    popup = node("DefaultPopup", (0, 0), [full(), {"type": "CanvasGroup"}, {
        "type": "PanelDefaultPopup",
        "m_CanvasGroup": "DefaultPopup",
        "m_AnimTransform": "DefaultPopup/Panel",
        "txtContent": "DefaultPopup/Panel/Content",
        "txtTitle": "DefaultPopup/Panel/Title",
        "btOk": "DefaultPopup/Panel/Buttons/OK",
        "btYes": "DefaultPopup/Panel/Buttons/Yes",
        "btNo": "DefaultPopup/Panel/Buttons/No",
        "btExit": "DefaultPopup/Panel/Exit",
        "showTime": 0.6,
        "hideTime": 0.45,
    }], [
        node("Dim", (0, 0), [full(), image("", "#0A0E16A0", True)]),
        node("Panel", (0, 0), [rect((960, 560)), image("art/ui/box_panel.svg")], [
            node("Title", (0, 210), [rect((800, 80)), label("", 50, BRASS, "MiddleCenter")]),
            node("Content", (0, 40), [rect((820, 230)), label("", 46, CREAM, "MiddleCenter")]),
            node("Buttons", (0, -170), [rect((820, 110)), {"type": "HorizontalLayoutGroup", "spacing": 60,
                                                             "childAlignment": "MiddleCenter"}], [
                button("OK", (0, 0), (300, 104), "art/ui/button_brass.svg", ("OK", "好")),
                button("Yes", (0, 0), (300, 104), "art/ui/button_brass.svg", ("Yes", "是")),
                button("No", (0, 0), (300, 104), "art/ui/button_steel.svg", ("No", "否")),
            ]),
            button("Exit", (440, 240), (110, 110), "art/ui/button_close.svg", sound="ClickBack"),
        ]),
    ], active=False)
    toast = node("Toast", (0, 0), [rect((900, 96)), image("art/ui/toast.svg", raycast=False)], [
        node("Text", (0, 0), [rect((860, 80)), label("", 40, CREAM, "MiddleCenter", False)]),
    ], active=False)
    return canvas_root("PopupController", 90, [
        {"type": "PopupController", "defaultPopup": "DefaultPopup", "textPooling": "TextPool",
         "topPos": "TopPos", "centerPos": "CenterPos", "bottomPos": "BottomPos"},
    ], [
        popup,
        node("TextPool", (0, 0), [full(), {"type": "UITextPooling", "prefab": "TextPool/Toast"}], [toast]),
        node("TopPos", (0, 380), [rect((10, 10))]),
        node("CenterPos", (0, 0), [rect((10, 10))]),
        node("BottomPos", (0, -360), [rect((10, 10))]),
    ])


def audio_manager():
    return node("AudioManager", (0, 0), [
        {"type": "AudioSource", "output": "Sound"},
        {"type": "AudioManager", "gogoSound": ["Go_0", "Go_1"], "imReadySound": ["ImReady_0", "ImReady_1"],
         "audioSource": "."},
    ])


# Level screens ----------------------------------------------------------------------------------

def icon(name, sprite, pos, size):
    return node(name, pos, [rect(size), image(sprite, raycast=False)])


def offer_button(name, pos, sprite, icon_sprite, caption, method, price_label=None, sound="Click"):
    """A wide continue button: an icon on the left, a caption (or a price) on the right;
    `price_label` names the component that keeps the price shown."""
    kids = [icon("Icon", icon_sprite, (-120, 4), (84, 84))]
    if price_label:
        kids.append(node("Price", (44, 4), [rect((220, 84)), label("", 52, caption_colour(sprite),
                                                                    "MiddleLeft", False), {"type": price_label}]))
    else:
        en, zh = caption
        kids.append(text("Text", en, zh, 44, (240, 84), (50, 4), caption_colour(sprite), "MiddleLeft"))
    return button(name, pos, (380, 112), sprite, target=".", method=method, sound=sound, children=kids)


def round_button(name, pos, sprite, icon_sprite, method, caption):
    en, zh = caption
    return button(name, pos, (270, 112), sprite, target=".", method=method, children=[
        icon("Icon", icon_sprite, (-80, 4), (64, 64)),
        text("Text", en, zh, 40, (150, 80), (36, 4), caption_colour(sprite), "MiddleLeft"),
    ])


def lose_panel():
    continue_group = node("ContinueGroup", (0, 0), [full(), {"type": "ContinueBoard"}], [
        node("Ribbon", (0, 330), [rect((640, 148)), image("art/ui/ribbon_red.svg")], [
            text("Title", "Continue?", "继续战斗？", 60, (520, 96), (0, 8), CREAM),
        ]),
        text("Hint", "The fight goes on where you fell", "在倒下的地方继续战斗", 36, (900, 60), (0, 200), STEEL),
        node("Countdown", (0, 40), [rect((240, 240)), image("art/ui/countdown_ring.svg", raycast=False)], [
            node("Number", (0, 0), [rect((200, 200)), label("5", 120, BRASS, "MiddleCenter", False)]),
        ]),
        node("VideoRewardBuy", (-210, -200), [rect((380, 112))], [
            offer_button("VideoButton", (0, 0), "art/ui/button_brass.svg", "art/ui/icon_video.svg",
                         ("Free", "免费"), "ShowRewardedAd"),
        ]),
        node("HeartBuy", (-210, -200), [rect((380, 112))], [
            offer_button("HeartButton", (0, 0), "art/ui/button_rust.svg", "art/ui/icon_heart.svg", None,
                         "OnClickBuyHeartsToRespawn", price_label="UpdatePriceHeart"),
        ]),
        offer_button("CoinButton", (210, -200), "art/ui/button_steel.svg", "art/ui/icon_coin.svg", None,
                     "OnClickBuyToRespawn", price_label="UpdatePriceText"),
        node("NetworkError", (0, -300), [rect((900, 56)), label("No videos to show!", 36, DUSK, "MiddleCenter", False)],
             active=False),
    ])
    failed_group = node("FailedGroup", (0, 0), [full(), {"type": "MyGameOverUI", "gameOverStage": 1}], [
        node("Ribbon", (0, 330), [rect((640, 148)), image("art/ui/ribbon_red.svg")], [
            text("Title", "Mission Failed", "任务失败", 60, (520, 96), (0, 8), CREAM),
        ]),
        icon("Crest", "art/ui/crest_failed.svg", (0, 150), (220, 186)),
        node("StarSockets", (0, -10), [rect((540, 160)), {"type": "HorizontalLayoutGroup", "spacing": 30,
                                                           "childAlignment": "MiddleCenter"}],
             [icon(f"Socket{i}", "art/ui/star_socket.svg", (0, 0), (150, 150)) for i in range(3)]),
        node("StarPanel", (0, -10), [rect((540, 160)), {"type": "HorizontalLayoutGroup", "spacing": 52,
                                                         "childAlignment": "MiddleCenter"}],
             [icon(f"Star{i}", "art/ui/star.svg", (0, 0), (128, 128)) for i in range(3)]),
        node("Buttons", (0, -210), [rect((900, 120)), {"type": "HorizontalLayoutGroup", "spacing": 36,
                                                         "childAlignment": "MiddleCenter"}], [
            round_button("Home", (0, 0), "art/ui/button_steel.svg", "art/ui/icon_home.svg", "OnClickHome", ("Home", "主页")),
            round_button("Restart", (0, 0), "art/ui/button_brass.svg", "art/ui/icon_restart.svg", "AskRestart",
                         ("Retry", "重来")),
            round_button("Shop", (0, 0), "art/ui/button_steel.svg", "art/ui/icon_shop.svg", "OnClickButtonShop",
                         ("Shop", "商店")),
        ]),
    ], active=False)
    board = node("Board", (0, 0), [rect((1100, 720)), image("art/ui/board_panel.svg")], [continue_group, failed_group])
    return canvas_root("LosePanel", 40, [{
        "type": "LosePanel",
        "animPanel": "Board",
        "continueGroup": "Board/ContinueGroup",
        "failedGroup": "Board/FailedGroup",
        "continueText": "Board/ContinueGroup/Countdown/Number",
        "VideoRewardBuy": "Board/ContinueGroup/VideoRewardBuy",
        "HeartBuy": "Board/ContinueGroup/HeartBuy",
        "resumeButton": "Board/ContinueGroup/VideoRewardBuy/VideoButton",
        "ShowVideoBtn": "Board/ContinueGroup/VideoRewardBuy/VideoButton",
        "buyLifeButton": "Board/ContinueGroup/CoinButton",
        "HeartLifeBtn": "Board/ContinueGroup/HeartBuy/HeartButton",
        "heartPriceText": "Board/ContinueGroup/HeartBuy/HeartButton/Price",
        "coinPriceText": "Board/ContinueGroup/CoinButton/Price",
        "StarPanel": "Board/FailedGroup/StarPanel",
    }, {"type": "VendorVideoAds", "netWorkErrorText": "Board/ContinueGroup/NetworkError"}], [
        node("Dim", (0, 0), [full(), image("", "#0A0E1670", True)]),
        board,
    ], active=False)


def level_board(name, size, comps, children, active=False):
    """A level panel: the board itself, shown and hidden by the level controller (LevelPanel)."""
    return node(name, (0, 0), [rect(size), image("art/ui/board_panel.svg"),
                               {"type": "LevelPanel", "seconds": 0.3, "hiddenScale": 0.6},
                               {"type": "LevelScreen"}] + comps, children, active)


def pause_panel():
    switch = lambda name, pos, icon_sprite, method, en, zh: node(name, pos, [rect((400, 130))], [
        button("Switch", (-120, 0), (120, 120), "art/ui/switch_on.svg", target=".", method=method, children=[
            icon("Icon", icon_sprite, (0, -6), (70, 70)),
        ]),
        text("Text", en, zh, 46, (240, 90), (70, 0), CREAM, "MiddleLeft"),
    ])
    return level_board("PausePanel", (1100, 720), [], [
        node("Ribbon", (0, 330), [rect((560, 130)), image("art/ui/ribbon.svg")], [
            text("Title", "Paused", "暂停", 60, (480, 90), (0, 8), NAVY),
        ]),
        switch("Music", (-220, 150), "art/ui/icon_music.svg", "OnClickMusic", "Music", "音乐"),
        switch("Sound", (220, 150), "art/ui/icon_sound.svg", "OnClickSound", "Sound", "音效"),
        button("Resume", (0, -10), (460, 120), "art/ui/button_brass.svg", target=".", method="OnClickResume", children=[
            icon("Icon", "art/ui/icon_resume.svg", (-150, 4), (70, 70)),
            text("Text", "Resume", "继续", 52, (300, 90), (40, 4), NAVY),
        ]),
        node("Buttons", (0, -190), [rect((960, 120)), {"type": "HorizontalLayoutGroup", "spacing": 36,
                                                         "childAlignment": "MiddleCenter"}], [
            round_button("Home", (0, 0), "art/ui/button_steel.svg", "art/ui/icon_home.svg", "OnClickHome", ("Home", "主页")),
            round_button("Restart", (0, 0), "art/ui/button_steel.svg", "art/ui/icon_restart.svg", "AskRestart",
                         ("Retry", "重来")),
            round_button("Shop", (0, 0), "art/ui/button_steel.svg", "art/ui/icon_shop.svg", "OnClickButtonShop",
                         ("Shop", "商店")),
        ]),
        button("Rate", (470, 280), (110, 110), "art/ui/switch_off.svg", target=".", method="OnClickLike", children=[
            icon("Icon", "art/ui/icon_rate.svg", (0, -4), (62, 62)),
        ]),
        button("Layout", (-470, 280), (110, 110), "art/ui/switch_off.svg", target=".", method="OnClickConfigController",
               children=[icon("Icon", "art/hud/icon_layout.svg", (0, -4), (66, 66))]),
        keys_card(),
    ])


# The soldier's keys on a desktop, one cell per action: what it does over the keys that do it.
KEYS = [("Run, crouch, aim", "跑动、蹲下、瞄准", "Arrows / WASD", "方向键 / WASD"),
        ("Jump", "跳跃", "Space / K", "空格 / K"),
        ("Fire", "射击", "X / J / Left Ctrl", "X / J / 左 Ctrl"),
        ("Grenade", "手雷", "Z / L", "Z / L")]


def keys_card():
    """A plate under the pause board with the keys; phones (on-screen controls) hide it."""
    widths = [330, 220, 300, 220]
    cells, x = [], -sum(widths) / 2
    for (en, zh, keys_en, keys_zh), w in zip(KEYS, widths):
        cx = x + w / 2
        cells.append(node(en.split(",")[0], (cx, 0), [rect((w, 130))], [
            text("Action", en, zh, 30, (w - 10, 44), (0, 26), STEEL),
            text("Keys", keys_en, keys_zh, 36, (w - 10, 52), (0, -22), BRASS),
        ]))
        x += w
    return node("Keys", (0, -455), [rect((1100, 150)), image("", "#1B2230E8", False), {"type": "HideOnPhone"}], [
        node("Rule", (0, 74), [rect((1060, 4)), image("", BRASS, False)]),
        *cells,
    ])


def win_panel():
    from make_rewards import win_chest  # here, since make_rewards builds on this file's buttons
    return level_board("WinPanel", (1100, 720), [
        {"type": "WinPanel", "StarPanel": "StarPanel", "coinsText": "Coins/Text"},
        {"type": "MyGameOverUI", "gameOverStage": 0},
    ], [
        node("Ribbon", (0, 330), [rect((640, 148)), image("art/ui/ribbon.svg")], [
            text("Title", "Mission Complete", "任务完成", 58, (560, 96), (0, 8), NAVY),
        ]),
        icon("Crest", "art/ui/crest_win.svg", (0, 160), (300, 282)),
        node("StarSockets", (0, -40), [rect((540, 160)), {"type": "HorizontalLayoutGroup", "spacing": 30,
                                                           "childAlignment": "MiddleCenter"}],
             [icon(f"Socket{i}", "art/ui/star_socket.svg", (0, 0), (150, 150)) for i in range(3)]),
        node("StarPanel", (0, -40), [rect((540, 160)), {"type": "HorizontalLayoutGroup", "spacing": 52,
                                                         "childAlignment": "MiddleCenter"}],
             [icon(f"Star{i}", "art/ui/star.svg", (0, 0), (128, 128)) for i in range(3)]),
        node("Coins", (0, -150), [rect((400, 80))], [
            icon("Icon", "art/ui/icon_coin.svg", (-120, 0), (64, 64)),
            node("Text", (30, 0), [rect((220, 80)), label("+0", 52, BRASS, "MiddleLeft", False)]),
        ]),
        node("Buttons", (0, -255), [rect((900, 120)), {"type": "HorizontalLayoutGroup", "spacing": 60,
                                                         "childAlignment": "MiddleCenter"}], [
            round_button("Home", (0, 0), "art/ui/button_brass.svg", "art/ui/icon_home.svg", "OnClickHome", ("Home", "主页")),
            round_button("Shop", (0, 0), "art/ui/button_steel.svg", "art/ui/icon_shop.svg", "OnClickButtonShop",
                         ("Shop", "商店")),
        ]),
        win_chest(),
    ])


def restart_window():
    buttons = node("Buttons", (0, -130), [rect((760, 110)), {"type": "HorizontalLayoutGroup", "spacing": 60,
                                                             "childAlignment": "MiddleCenter"}], [
        button("Yes", (0, 0), (300, 104), "art/ui/button_brass.svg", ("Yes", "是"), target=".", method="OnClickYes"),
        button("No", (0, 0), (300, 104), "art/ui/button_steel.svg", ("No", "否"), target=".", method="OnClickNo",
               sound="ClickBack"),
    ])
    return canvas_root("RestartWindow", 55, [
        {"type": "RestartWindow", "message": "Panel/Message", "mainPanel": "Panel"},
        {"type": "OnPropWindow", "text": "Panel/Message"},
    ], [
        node("Dim", (0, 0), [full(), image("", "#0A0E16A0", True)]),
        node("Panel", (0, 0), [rect((900, 460)), image("art/ui/box_panel.svg")], [
            node("Message", (0, 60), [rect((780, 200)), label("", 48, CREAM, "MiddleCenter")]),
            buttons,
        ]),
    ], active=False)


def pause_background():
    return node("PauseBackground", (0, 0), [full(), image("", "#0A0E16A8", True)], active=False)


# Pickups (world objects) ------------------------------------------------------------------------

def sprite(art, size, order=3, pivot=(0.5, 0)):
    return {"type": "SpriteRenderer", "sprite": art, "size": list(size), "pivot": list(pivot),
            "sortingLayerName": "Characters", "sortingOrder": order}


def item(name, itype, art, sound):
    return {"name": name, "layer": "Item", "components": [
        {"type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 1.0, "mass": 1.0, "fixedRotation": True},
        {"type": "BoxCollider2D", "size": [0.7, 0.7], "offset": [0, 0.35], "isTrigger": False,
         "sharedMaterial": {"friction": 0.6, "bounciness": 0}},
        {"type": "Item", "iType": itype, "pickUpSound": sound},
    ], "children": [{"name": "Icon", "position": [0, 0], "components": [sprite(art, (0.7, 0.7))]}]}


def item_vr():
    rewards = [("add300", "art/ui/icon_coin.svg", 4), ("add500", "art/ui/icon_coin.svg", 3),
               ("add1000", "art/ui/icon_coin.svg", 1), ("add1HP", "art/ui/icon_heart.svg", 3),
               ("add2HP", "art/ui/icon_heart.svg", 1), ("addM", "art/pickups/weapon_M.svg", 2),
               ("addS", "art/pickups/weapon_S.svg", 2), ("addL", "art/pickups/weapon_L.svg", 1),
               ("addD", "art/pickups/weapon_D.svg", 1), ("addC", "art/pickups/weapon_C.svg", 1)]
    floating = node("TextShow", (0, 0), [{"type": "Canvas", "sortingOrder": 20}, full()], [
        node("Image", (0, 0), [rect((72, 72), (0, 0)), image("art/ui/icon_coin.svg", raycast=False)]),
        node("Text", (0, 0), [rect((300, 80), (0, 0)), label("", 48, BRASS, "MiddleLeft", False)]),
    ], active=False)
    return {"name": "ItemVR", "layer": "Item", "components": [
        {"type": "BoxCollider2D", "size": [1.2, 1.1], "offset": [0, 0.85], "isTrigger": True},
        sprite("art/pickups/video_crate.svg", (1.2, 1.05), 3, (0.5, -0.28)),
        {"type": "ItemVR", "_listItem": [{"_item": t, "_image": a, "percent": w} for t, a, w in rewards],
         "TextShow": "TextShow", "Hand": "Hand", "Light": "Light", "_Table": "Table"},
    ], "children": [
        {"name": "Light", "position": [0, 0.85], "components": [sprite("art/pickups/crate_glow.svg", (2.4, 2.4), 1, (0.5, 0.5))]},
        {"name": "Table", "position": [0, 0], "components": [sprite("art/pickups/crate_table.svg", (1.6, 0.64), 2)]},
        {"name": "Hand", "position": [0.45, 1.7], "active": False,
         "components": [sprite("art/pickups/tap_hand.svg", (0.6, 0.72), 5)]},
        floating,
    ]}


def item_vr_spawner():
    return {"name": "ItemVRSpawner", "components": [
        sprite("art/pickups/video_crate.svg", (0.6, 0.52), 0), {"type": "ItemVRSpawner"}]}


# The defeat course ---------------------------------------------------------------------------------

def defeat_course():
    """Zone 1's level on a short quay that ends in a pit: a soldier who keeps running right falls
    in and dies, and after a continue he falls in again. The headless run of the continue board
    plays it."""
    def solid(name, pos, size, color):
        return {"name": name, "layer": "Ground", "position": list(pos), "components": [
            {"type": "ShapeRenderer", "shape": "rect", "size": list(size), "color": color},
            {"type": "BoxCollider2D", "size": list(size)}]}

    return {"objects": [
        {"template": "Prefabs/Level/Level", "components": [{"type": "GameController", "zoneName": "zone1"}]},
        {"name": "DefeatCourse", "position": [0, 0], "components": [], "children": [
            {"name": "PlayerStart", "position": [-6, -2.5], "components": []},
            solid("Quay", (-4, -5), (16, 2), "#3C5068FF"),
            solid("FarQuay", (17, -5), (10, 2), "#3C5068FF"),
            {"name": "DeadTrigger", "tag": "Trap", "position": [7.5, -9.5], "components": [
                {"type": "ShapeRenderer", "shape": "rect", "size": [7, 1], "color": "#A8432CFF"},
                {"type": "BoxCollider2D", "size": [7, 1], "isTrigger": True}]},
        ]},
    ]}


def main():
    write("Prefabs/Boxs/ConfirmPopup", confirm_popup())
    write("Prefabs/Boxs/SettingBox", setting_box())
    write("Prefabs/Boxs/WaitingBox", waiting_box())
    write("Prefabs/Popups/PopupController", popup_controller())
    write("Prefabs/AudioManager", audio_manager())
    write("Prefabs/Level/LosePanel", lose_panel())
    write("Prefabs/Level/PausePanel", pause_panel())
    write("Prefabs/Level/WinPanel", win_panel())
    write("Prefabs/Level/RestartWindow", restart_window())
    write("Prefabs/Level/PauseBackground", pause_background())
    for name, itype, art, sound in (("Heart", "Point", "art/pickups/heart.svg", "PickupHeart"),
                                    ("Grenade", "Grenade", "art/pickups/grenades.svg", "PickupGrenade"),
                                    ("BulletM", "BulletM", "art/pickups/weapon_M.svg", "PickupAmmo"),
                                    ("BulletS", "BulletS", "art/pickups/weapon_S.svg", "PickupAmmo"),
                                    ("BulletD", "BulletD", "art/pickups/weapon_D.svg", "PickupAmmo"),
                                    ("BulletL", "BulletL", "art/pickups/weapon_L.svg", "PickupAmmo"),
                                    ("BulletC", "BulletC", "art/pickups/weapon_C.svg", "PickupAmmo")):
        write("Items/" + name, item(name, itype, art, sound))
    write("Items/ItemVR", item_vr())
    write_json(os.path.join(DATA, "scenes", "DefeatCourse.json"), defeat_course())
    write("Items/ItemVRSpawner", item_vr_spawner())


if __name__ == "__main__":
    main()
