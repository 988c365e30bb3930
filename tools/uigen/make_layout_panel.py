"""The level's control layout panel (ConfigController) and its art (data/art/hud/layout_*.svg,
the pause panel's layout button icon). make_level.py puts the panel into the level template with
`layout_panel()`; `CONTROLS` is the one table of the four on-screen controls, whose default
places follow the layout panel's rule for the reference screen, so a fresh level shows them
where the panel would put them."""
import os

from uikit import BRASS, BRASS2, BRASS3, CREAM, DATA, INK, NAVY, STEEL, STEEL2
from uikit import BRASS_A, CREAM_A, NAVY_A, STEEL_A, full, image, label, node, rect, svg, text, write_text

W, H = 1920, 1080
PANEL = "Canvas/SettingControlPanel"

# Control index order: joystick, grenade, fire, jump (name, size, art, size-slider caption).
CONTROLS = [
    ("Joystick", 300, "joystick_base", ("Joystick size", "摇杆大小")),
    ("GrenadeButton", 140, "button_grenade", ("Grenade button size", "手雷按钮大小")),
    ("FireButton", 220, "button_fire", ("Fire button size", "射击按钮大小")),
    ("JumpButton", 170, "button_jump", ("Jump button size", "跳跃按钮大小")),
]
SLIDER_NAMES = ["JoystickSize", "GrenadeSize", "FireSize", "JumpSize"]


def default_places():
    """Anchored positions of the default layout: the three buttons side by side leftward from the
    bottom-right corner, fire raised by 5 % of the height; the joystick near the bottom-left."""
    w = [c[1] for c in CONTROLS]
    jump = (-w[3] / 2 - 0.01 * W, w[3] / 2 + 0.005 * H)
    fire = (jump[0] - w[3] / 2 - w[2] / 2, w[2] / 2 + 0.05 * H)
    grenade = (fire[0] - w[2] / 2 - w[1] / 2 - 0.01 * W, w[1] / 2 + 0.005 * H)
    joystick = (w[0] / 2 + 0.02 * W, w[0] / 2 + 0.02 * H)
    return [tuple(round(v, 2) for v in p) for p in (joystick, grenade, fire, jump)]


def anchor(i):
    """The joystick hangs from the bottom-left corner, the buttons from the bottom-right."""
    return (0, 0) if i == 0 else (1, 0)


def art():
    a = {}
    # A dashed brass ring around a handle: this one can be moved.
    a["layout_ring"] = svg(200, 200, f'<circle cx="100" cy="100" r="92" fill="none" stroke="{INK}" stroke-width="10"/>'
                                     f'<circle cx="100" cy="100" r="92" fill="none" stroke="{BRASS}" stroke-width="6" '
                                     f'stroke-dasharray="18 12"/>')
    # The pause panel's button: a joystick and a button with arrows, the layout to be moved.
    a["icon_layout"] = svg(100, 100, (
        f'<circle cx="34" cy="62" r="24" fill="{STEEL}" stroke="{INK}" stroke-width="6"/>'
        f'<circle cx="34" cy="58" r="11" fill="{BRASS}" stroke="{INK}" stroke-width="5"/>'
        f'<circle cx="74" cy="70" r="15" fill="{CREAM}" stroke="{INK}" stroke-width="6"/>'
        f'<path d="M62 34 L86 34 M86 34 L78 26 M86 34 L78 42 M74 20 L74 48" fill="none" stroke="{CREAM}" '
        f'stroke-width="6" stroke-linecap="round"/>'))
    # The size sliders' knob.
    a["layout_knob"] = svg(80, 80, f'<circle cx="40" cy="43" r="30" fill="#000" opacity="0.3"/>'
                                   f'<circle cx="40" cy="40" r="30" fill="{BRASS2}" stroke="{INK}" stroke-width="7"/>'
                                   f'<circle cx="40" cy="35" r="18" fill="{BRASS}"/>')
    for name, body in a.items():
        write_text(os.path.join(DATA, "art", "hud", name + ".svg"), body)


def hud(name):
    return "art/hud/" + name + ".svg"


def control_rect(i):
    _, size, _, _ = CONTROLS[i]
    return rect((size, size), anchor(i))


def size_slider(i):
    name = SLIDER_NAMES[i]
    p = f"{PANEL}/Sliders/{name}"
    en, zh = CONTROLS[i][3]
    return node(name, (0, 0), [rect((720, 56)), image("art/ui/bar_frame.svg"),
                               {"type": "Slider", "fillRect": p + "/FillArea/Fill", "handleRect": p + "/HandleArea/Knob",
                                "value": 0.5}], [
        node("FillArea", (0, 0), [rect((-16, -18), (0, 0), (1, 1))], [
            node("Fill", (0, 0), [rect((0, 0), (0, 0), (0, 1)), image("art/ui/bar_fill.svg", raycast=False)]),
        ]),
        node("HandleArea", (0, 0), [rect((-40, 0), (0, 0), (1, 1))], [
            node("Knob", (0, 0), [rect((80, 24), (0, 0)), image(hud("layout_knob"), raycast=False)]),
        ]),
        text("Caption", en, zh, 36, (720, 56), (0, 62), CREAM_A),
    ], active=(i == 0))


def handle(i):
    name, size, sprite, _ = CONTROLS[i]
    kids = [node("Ring", (0, 0), [rect((size + 30, size + 30)), image(hud("layout_ring"), raycast=False)])]
    if i == 0:
        kids.append(node("Knob", (0, 0), [rect((140, 140)), image(hud("joystick_knob"), raycast=False)]))
    return node(name, default_places()[i], [control_rect(i), image(hud(sprite)), {"type": "HoldButton"}], kids)


def button(name, pos, sprite, method, caption, sound):
    en, zh = caption
    return node(name, pos, [rect((300, 104)), image(sprite),
                            {"type": "Button", "onClickTarget": PANEL, "onClickMethod": method},
                            {"type": "PlaySoundOnClick", "sound": sound}], [
        text("Text", en, zh, 44, (270, 84), (0, 4), NAVY_A if "brass" in sprite else CREAM_A),
    ])


def layout_panel():
    """Active when the level loads: the controller applies the stored layout and hides it."""
    controller = {"type": "ConfigController",
                  "joystickObj": f"{PANEL}/Handles/Joystick", "grenadeObj": f"{PANEL}/Handles/GrenadeButton",
                  "fireObj": f"{PANEL}/Handles/FireButton", "jumpObj": f"{PANEL}/Handles/JumpButton",
                  "sliders": [f"{PANEL}/Sliders/{n}" for n in SLIDER_NAMES],
                  "realControl": [f"Canvas/Controls/{c[0]}" for c in CONTROLS],
                  "pausePanel": "Canvas/PausePanel"}
    return node("SettingControlPanel", (0, 0), [full(), controller], [
        # The upper half is shaded; the lower half, where the thumbs go, stays clear and edged.
        node("Shade", (0, 0), [rect((0, 0), (0, 0.5), (1, 1)), image("", "#0A0E1690", True)]),
        node("DragArea", (0, 0), [rect((0, 0), (0, 0), (1, 0.5)), image("", "#E8C36A10", True)]),
        node("Limit", (0, 0), [rect((0, 6), (0, 0.5), (1, 0.5)), image("", "#E8C36AB0", False)]),
        text("Title", "Control layout", "按键布局", 64, (900, 90), (0, 460), BRASS_A),
        text("Hint", "Drag a control in the lower half of the screen.\nThe slider sets the size of the one you touched.",
             "在屏幕下半部拖动按键。\n滑块调整刚选中的按键的大小。", 36, (1300, 110), (0, 370), CREAM_A),
        node("Sliders", (0, 210), [rect((720, 140))], [size_slider(i) for i in range(4)]),
        button("Reset", (-190, 80), "art/ui/button_steel.svg", "ResetDefault", ("Default", "默认"), "ClickBack"),
        button("Done", (190, 80), "art/ui/button_brass.svg", "OnClickDone", ("Done", "完成"), "Click"),
        node("Handles", (0, 0), [full()], [handle(i) for i in range(4)]),
    ])
