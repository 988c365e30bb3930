#!/usr/bin/env python3
"""Writes the templates of the popup boxes and the level screens into data/resources.

The JSON it writes is the data the game loads; this script only keeps the layouts consistent
(one place for the palette, the fonts and the button pattern). Edit and rerun:
    python3 tools/uigen/make_screens.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "resources")

CREAM = "#F2E6C9FF"
BRASS = "#E8C36AFF"
DUSK = "#E0894AFF"
STEEL = "#8896A8FF"
NAVY = "#1B2230FF"
FONT = "Fonts/SIMHEI"


def rect(size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
            "pivot": list(pivot), "sizeDelta": list(size)}


def full():
    return rect((0, 0), (0, 0), (1, 1))


def node(name, pos=(0, 0), comps=(), children=(), active=True, scale=None):
    n = {"name": name, "position": list(pos), "components": list(comps)}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    if scale is not None:
        n["scale"] = list(scale)
    return n


def image(sprite="", color=None, raycast=None, **extra):
    c = {"type": "Image", "sprite": sprite}
    if color:
        c["color"] = color
    if raycast is not None:
        c["raycastTarget"] = raycast
    c.update(extra)
    return c


def label(text, size=40, color=CREAM, align="MiddleCenter", wrap=True):
    return {"type": "Label", "text": text, "fontSize": size, "color": color, "alignment": align,
            "font": FONT, "wrap": wrap}


def bilingual(zh, en):
    return {"type": "BilingualLabel", "zh": zh, "en": en}


def text(name, en, zh, size=40, box=(300, 80), pos=(0, 0), color=CREAM, align="MiddleCenter", fixed=True):
    """A caption; `fixed` captions switch language by themselves, others are set by code."""
    comps = [rect(box), label(en, size, color, align)]
    if fixed:
        comps.append(bilingual(zh, en))
    return node(name, pos, comps)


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
    comps.append({"type": "PlaySoundOnClick", "sound": sound})
    kids = list(children)
    if caption:
        en, zh, code_set = caption if len(caption) == 3 else (*caption, False)
        kids.append(text("Text", en, zh, 44 if size[1] >= 100 else 36, (size[0] - 30, size[1] - 20), (0, 4),
                         NAVY if "brass" in sprite else CREAM, fixed=not code_set))
    return node(name, pos, comps, kids, active)


def canvas_root(name, order, comps, children, active=True):
    return node(name, (0, 0), [{"type": "Canvas", "sortingOrder": order}, full()] + comps, children, active)


def write(path, doc):
    out = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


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


def main():
    write("Prefabs/Boxs/ConfirmPopup", confirm_popup())
    write("Prefabs/Boxs/SettingBox", setting_box())
    write("Prefabs/Boxs/WaitingBox", waiting_box())
    write("Prefabs/Popups/PopupController", popup_controller())
    write("Prefabs/AudioManager", audio_manager())


if __name__ == "__main__":
    main()
