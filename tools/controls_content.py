#!/usr/bin/env python3
# Writes the controls page template (content/templates/ui/controls_page.json): a full-screen dark panel of
# its own canvas, inactive until a menu's "Controls" button opens it (PanelSwitch), with a scrolling list
# of rows, one for every button and movement key the game uses: the action, its keys and its controller
# button, each cell a button that listens for the new one. "Reset to defaults" and "Back" below; the
# keyboard and the controller work it (FocusGroup: the first row's key cell first, B goes back).
# Run from the repository root: python3 tools/controls_content.py. Safe to run again: it rewrites the file.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content_kit import rect, stretch, write_json

TEXT = [0.92, 0.9, 0.84, 1]
DIM = [0.7, 0.7, 0.65, 1]
CELL = [0.2, 0.24, 0.2, 0.95]
ROW_W, ROW_H = 940, 40
ROWS = 'Frame/View/Rows'

# (what the player reads, the binding table's name, which part of it)
ACTIONS = [
    ("Move forward", "Vertical", "positive"),
    ("Move back", "Vertical", "negative"),
    ("Move left", "Horizontal", "negative"),
    ("Move right", "Horizontal", "positive"),
    ("Fire", "Fire1", "button"),
    ("Aim", "Fire2", "button"),
    ("Reload", "Reload", "button"),
    ("Melee", "Attack", "button"),
    ("Next weapon", "Up1", "button"),
    ("Previous weapon", "Down1", "button"),
    ("Use / take", "Vzat", "button"),
    ("Jump", "Jump", "button"),
    ("Run", "Run", "button"),
    ("Inventory", "Inventory", "button"),
    ("Quick heal", "QuickHeal", "button"),
    ("Shop", "Shop", "button"),
    ("Pause", "Cancel", "button"),
]

def text(name, value, size, pos, font, align="middleCenter", color=TEXT, anchor=(0.5, 0.5)):
    return {"name": name, "components": [rect(size, pos, anchor),
            {"type": "Text", "text": value, "fontSize": font, "color": color, "alignment": align}]}

def button(name, label, size, pos, target, component, method, font=20, interactable=True):
    b = {"type": "Button", "onClick": [{"target": target, "component": component, "method": method}]}
    if not interactable:
        b["interactable"] = False
    return {"name": name, "components": [rect(size, pos), {"type": "Image", "sprite": "panel", "color": CELL}, b],
            "children": [{"name": "Label", "components": [stretch(),
                {"type": "Text", "text": "", "fontSize": font, "color": TEXT, "alignment": "middleCenter"}]}]}

def row(i, action, binding, part):
    path = "%s/Row%d" % (ROWS, i)
    key = button("Key", "", (300, 34), (85, 0), path, "KeyBindingRow", "ListenKey", 18)
    # An axis side moves with the stick: its controller cell only shows it.
    pad = button("Pad", "", (220, 34), (350, 0), path, "KeyBindingRow", "ListenPad", 18, part == "button")
    return {"name": "Row%d" % i,
            "components": [rect((ROW_W, ROW_H), (0, 0)), {"type": "Image", "color": [1, 1, 1, 0.04 if i % 2 else 0.08]},
                           {"type": "KeyBindingRow", "action": action, "binding": binding, "part": part,
                            "actionText": path + "/Action", "keyText": path + "/Key/Label",
                            "padText": path + "/Pad/Label"}],
            "children": [text("Action", action, (300, 34), (-300, 0), 20, "middleLeft"), key, pad]}

def controls_page():
    rows = {"name": "Rows", "components": [rect((ROW_W, 0), (0, 0), (0.5, 1), (0.5, 1)),
            {"type": "VerticalLayoutGroup", "spacing": 4, "childAlignment": "upperCenter"},
            {"type": "ContentSizeFitter", "verticalFit": "preferredSize"}],
            "children": [row(i, *a) for i, a in enumerate(ACTIONS)]}
    view = {"name": "View", "components": [rect((ROW_W + 20, 440), (0, 10)), {"type": "Image", "color": [0, 0, 0, 0.25]},
            {"type": "RectMask"},
            {"type": "ScrollRect", "content": ROWS, "horizontal": False, "vertical": True}],
            "children": [rows]}
    heads = [text("ActionHead", "Action", (300, 26), (-300, 250), 18, "middleLeft", DIM),
             text("KeyHead", "Keyboard / mouse", (300, 26), (85, 250), 18, "middleCenter", DIM),
             text("PadHead", "Controller", (220, 26), (350, 250), 18, "middleCenter", DIM)]
    reset = button("Reset", "", (280, 48), (-160, -300), ".", "ControlsPage", "ResetToDefaults")
    reset["children"][0]["components"][1]["text"] = "Reset to defaults"
    back = button("Back", "", (280, 48), (160, -300), ".", "PanelSwitch", "Close")
    back["children"][0]["components"][1]["text"] = "Back"
    frame = {"name": "Frame", "components": [rect((1280, 720), (0, 0))],
             "children": [text("Title", "Controls", (800, 48), (0, 310), 36), *heads, view,
                          text("Status", "", (1100, 30), (0, -240), 20, "middleCenter", [0.95, 0.85, 0.5, 1]),
                          reset, back]}
    return {"name": "ControlsPage", "active": False,
            "components": [{"type": "Canvas", "sortOrder": 30, "referenceResolution": [1280, 720],
                            "matchWidthOrHeight": 0.5},
                           {"type": "Image", "color": [0.02, 0.02, 0.03, 0.88]},
                           {"type": "PanelSwitch"},
                           {"type": "FocusGroup", "firstSelected": ROWS + "/Row0/Key", "cancelButton": "Frame/Back"},
                           {"type": "ControlsPage", "statusText": "Frame/Status"}],
            "children": [frame]}

write_json('content/templates/ui/controls_page.json', controls_page())
