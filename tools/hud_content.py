#!/usr/bin/env python3
# Gives the levels' heads-up display its controller and the pieces it drives: the display's own canvas
# ("Display": the death screen and the full-screen fade image, drawn over the heads-up display and under
# the end panel), the opacity groups of the on-foot display and the crosshair, a health bar beside the
# hit-point number, the safe-area margin of the display's corners, the hit marker and the strike-direction mark around the crosshair, and the death
# watch's link to the display. Run from the repository root:
# python3 tools/hud_content.py. Safe to run again: it replaces what it wrote before and leaves every
# other object of the levels as it was.
import json, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jsonfmt import dump
from content_kit import put_component, put_child

LEVELS = ['content/scenes/Level1.json', 'content/scenes/Level2.json']
DISPLAY_SORT_ORDER = 15  # over the heads-up display (0) and the item windows, under the end panel (20)

def rect(anchor_min, anchor_max, pivot, size, position):
    return {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
            "sizeDelta": size, "anchoredPosition": position}

def full_screen():
    return rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])

def child(parent, name):
    return next((c for c in parent.get('children', []) if c.get('name') == name), None)

def health_bar():
    # Beside the hit-point number (top left, 28 units high text): a dark frame with the fill inside.
    return {"name": "HealthBar", "components": [
                rect([0, 1], [0, 1], [0, 1], [164, 20], [78, -30]),
                {"type": "Image", "color": [0, 0, 0, 0.55], "raycastTarget": False}],
            "children": [
                {"name": "Fill", "components": [
                    rect([0, 0], [1, 1], [0.5, 0.5], [-4, -4], [0, 0]),
                    {"type": "Image", "color": [0.25, 0.8, 0.3, 0.9], "raycastTarget": False},
                    {"type": "HealthBar", "maximum": 100, "lowBelow": 20}]}]}

def centre_box(name, size, position, color):
    return {"name": name, "components": [
                rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], size, position),
                {"type": "Image", "color": color, "raycastTarget": False}]}

def hit_marker():
    # Four small corners around the crosshair, shown only in a flash when a shot hits a zombie.
    mark = centre_box("HitMarker", [36, 36], [0, 0], [1, 1, 1, 0])
    mark["components"] += [{"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
                           {"type": "HitMarker", "seconds": 0.2}]
    mark["children"] = [centre_box("Corner%d" % i, [6, 6], [x, y], [1, 0.95, 0.85, 1])
                        for i, (x, y) in enumerate([(-11, 11), (11, 11), (-11, -11), (11, -11)])]
    return mark

def strike_mark():
    # A red mark on the side of the crosshair a zombie's strike came from.
    mark = centre_box("StrikeMark", [30, 30], [0, 110], [0.9, 0.1, 0.05, 0.85])
    mark["components"] += [{"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
                           {"type": "DamageDirection", "character": "Player", "radius": 110, "seconds": 1}]
    return mark

def display():
    manager = {"type": "CanvasManager", "playerCanvas": "HUD", "timerUI": "HUD/Timer",
               "crossAlpha": "HUD/Prizel", "playerDead": "Display/PlayerDead", "fadeImage": "Display/Fade",
               "fadeFromBlackAtStart": True}
    return {"name": "Display", "components": [
                {"type": "RectTransform"},
                {"type": "Canvas", "sortOrder": DISPLAY_SORT_ORDER, "referenceResolution": [1280, 720],
                 "matchWidthOrHeight": 0.5},
                {"type": "CanvasGroup", "interactable": False, "blocksRaycasts": False},
                manager],
            "children": [
                {"name": "PlayerDead", "active": False, "components": [
                    # A red tint only: the end panel over it says what happened.
                    full_screen(), {"type": "Image", "color": [0.35, 0, 0, 0.45], "raycastTarget": False}]},
                {"name": "Fade", "components": [
                    full_screen(), {"type": "Image", "color": [0, 0, 0, 0], "raycastTarget": False}]}]}

def wire(level):
    objects = level['objects']
    hud = next(o for o in objects if o.get('name') == 'HUD')
    put_component(hud, {"type": "CanvasGroup"})
    # The on-foot display keeps clear of a phone's notch and rounded corners.
    next(c for c in hud['components'] if c['type'] == 'Canvas')['keepInSafeArea'] = True
    put_component(child(hud, 'Prizel'), {"type": "CanvasGroup"})
    put_child(hud, health_bar(), after='HP', in_place=True)
    put_child(hud, hit_marker(), after='Prizel', in_place=True)
    put_child(hud, strike_mark(), after='HitMarker', in_place=True)
    tree = display()
    at = next((i for i, o in enumerate(objects) if o.get('name') == 'Display'), None)
    if at is None:
        objects.insert(objects.index(hud) + 1, tree)
    else:
        objects[at] = tree
    for o in objects:
        for c in o.get('components', []):
            if c['type'] == 'ControllerDeath':
                c['display'] = 'Display'

for path in LEVELS:
    with open(path) as f:
        level = json.load(f)
    wire(level)
    with open(path, 'w') as f:
        f.write(dump(level) + '\n')
