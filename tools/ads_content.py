#!/usr/bin/env python3
# Writes the advertising screen (content/templates/ui/ad_panel.json), adds the reward button and the
# status line to the shop panel (ui/shop_panel.json) and puts the advertising screen into Level1. Run from
# the repository root after tools/shop_content.py: python3 tools/ads_content.py. Safe to run again: it
# replaces what it wrote before and leaves every other object as it was.
#
# The shop's AdsR1 (on the panel itself) waits for a rewarded video and pays 250 of the second currency
# into the player's wallet when it is watched to the end; the outcome shows under the offers.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content_kit import by_name, put_child, put_component, put_object, read_json, rect, stretch, write_json

UI = 'content/templates/ui/'
TEXT = [0.92, 0.9, 0.84, 1]
GEM = [0.45, 0.85, 1, 1]
REWARD = [0.16, 0.36, 0.5, 0.95]
BUTTON = [0.25, 0.3, 0.25, 0.95]


def text(name, value, size, pos, font, color=TEXT):
    return {"name": name, "components": [rect(size, pos),
            {"type": "Text", "text": value, "fontSize": font, "color": color, "alignment": "middleCenter"}]}

def button(name, label, size, pos, calls, color=BUTTON, font=20, active=True):
    tree = {"name": name, "components": [rect(size, pos),
            {"type": "Image", "sprite": "panel", "color": color}, {"type": "Button", "onClick": calls}],
            "children": [{"name": "Label", "components": [stretch(),
                {"type": "Text", "text": label, "fontSize": font, "color": TEXT, "alignment": "middleCenter"}]}]}
    if not active:
        tree["active"] = False
    return tree

def call(target, component, method):
    return {"target": target, "component": component, "method": method}


# ---- the advertising screen: a placeholder video with a countdown, Skip once offered, Close -------------
def ad_panel():
    video = {"name": "Video", "components": [rect((800, 450), (0, 20)),
             {"type": "Image", "sprite": "panel", "color": [0.12, 0.16, 0.22, 1], "raycastTarget": False}],
             "children": [text("Caption", "Advertisement", (600, 60), (0, 40), 40),
                          text("Countdown", "", (600, 40), (0, -30), 26, GEM)]}
    screen = {"name": "Screen", "active": False, "components": [stretch(),
              {"type": "Image", "color": [0, 0, 0, 0.96]}],
              "children": [video,
                           button("Skip", "Skip", (140, 44), (260, -250), [call(".", "AdPanel", "Skip")],
                                  active=False),
                           button("Close", "Close", (140, 44), (420, -250), [call(".", "AdPanel", "Close")])]}
    return {"name": "AdPanel", "components": [
                {"type": "Canvas", "sortOrder": 40, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0},
                {"type": "AdPanel", "screen": "Screen", "countdown": "Screen/Video/Countdown",
                 "skipButton": "Screen/Skip"}],
            "children": [screen]}

write_json(UI + 'ad_panel.json', ad_panel())


# ---- the shop: the reward button beside the tabs, below the second currency; the status line under the offers
shop = read_json(UI + 'shop_panel.json')
window = by_name(shop['children'], 'Window')
put_child(window, button("WatchVideo", "Watch a video: +250", (124, 40), (245, 200),
                         [call(".", "AdsR1", "ShowAdNagrada")], REWARD, font=12), after="Gems")
put_child(window, text("AdStatus", "", (600, 22), (0, -268), 16, GEM), after="WatchVideo")
put_component(shop, {"type": "AdsR1", "status": "Window/AdStatus"})
write_json(UI + 'shop_panel.json', shop)


# ---- Level1: the advertising screen above everything else -------------------------------------------------
LEVEL1 = 'content/scenes/Level1.json'
level = read_json(LEVEL1)
put_object(level['objects'], {"template": "ui/ad_panel", "name": "AdPanel"})
write_json(LEVEL1, level)
