#!/usr/bin/env python3
# Writes the save point template (content/templates/prefabs/save_point) and the loading panel template
# (content/templates/ui/loading_panel), places a save point in Level1's first corridor, and gives the main
# menu its Continue and New game buttons (Quit moves below New game), the saved game's status line and a
# loading panel. Run from the repository root: python3 tools/save_content.py. Safe to run again: it replaces what it wrote before and
# leaves every other object as it was.
import json, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jsonfmt import dump
from content_kit import read_json as load, write_json as save

PREFABS = 'content/templates/prefabs/'
UI = 'content/templates/ui/'
LEVEL1 = 'content/scenes/Level1.json'
MENU = 'content/scenes/MainMenu.json'
TEXT = [0.9, 0.92, 0.85, 1]
BUTTON = [0.18, 0.2, 0.18, 0.9]

def look(name, position, scale, color, shape="cube", texture=None):
    renderer = {"type": "MeshRenderer", "shape": shape, "color": list(color)}
    if texture: renderer["texture"] = texture
    return {"name": name, "transform": {"position": list(position), "scale": list(scale)}, "components": [renderer]}

# ---- the save point: a green lantern on a post beside the way, over a trigger across the way ------------
# The root stands on the floor in the middle of the way; the trigger spans `width` across its x axis, the
# post stands at its +x end.
def save_point(width=3.7):
    post_x = width / 2 - 0.3
    return {"name": "SavePoint", "components": [
                {"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0], "size": [width, 2, 0.8]},
                {"type": "SaveAndLove"}],
            "children": [
                look("Foot", (post_x, 0.05, 0), (0.34, 0.1, 0.34), [0.25, 0.26, 0.27, 1], texture="metal"),
                look("Post", (post_x, 1.1, 0), (0.1, 2.1, 0.1), [0.3, 0.31, 0.33, 1], texture="metal"),
                look("Arm", (post_x - 0.2, 2.12, 0), (0.45, 0.06, 0.06), [0.3, 0.31, 0.33, 1], texture="metal"),
                look("Lantern", (post_x - 0.4, 1.92, 0), (0.26, 0.34, 0.26), [0.35, 1, 0.45, 1]),
                look("Cap", (post_x - 0.4, 2.12, 0), (0.32, 0.06, 0.32), [0.22, 0.23, 0.24, 1], texture="metal"),
                {"name": "Glow", "transform": {"position": [post_x - 0.4, 1.92, 0]}, "components": [
                    {"type": "Light", "kind": "point", "color": [0.45, 1, 0.55, 1], "intensity": 1.2, "range": 6}]}]}

save(PREFABS + 'save_point.json', save_point())

# ---- the loading panel: a dark screen, a bar whose handle fills as the scene loads, and a percentage ----
def rect(anchor_min, anchor_max, size, position=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "sizeDelta": list(size), "anchoredPosition": list(position)}

def label(name, text, size, font, position=(0, 0), color=TEXT):
    return {"name": name, "components": [
        rect((0.5, 0.5), (0.5, 0.5), size, position),
        {"type": "Text", "text": text, "fontSize": font, "color": list(color), "alignment": "middleCenter"}]}

loading_panel = {"name": "Loading", "components": [
        rect((0, 0), (1, 1), (0, 0)),
        {"type": "Image", "color": [0.03, 0.035, 0.03, 1]},
        {"type": "SceneLoading", "loadingIMG": "Bar", "progressText": "Percent"}],
    "children": [
        label("Caption", "Loading", (600, 60), 40, (0, 70)),
        {"name": "Bar", "components": [
            rect((0.5, 0.5), (0.5, 0.5), (640, 28)),
            {"type": "Image", "color": [0.14, 0.15, 0.14, 1]},
            {"type": "Scrollbar", "interactable": False, "size": 0, "handleRect": "Bar/Handle"}],
         "children": [
            {"name": "Handle", "components": [
                rect((0, 0), (1, 1), (0, 0)),
                {"type": "Image", "color": [0.75, 0.1, 0.08, 1], "raycastTarget": False}]}]},
        label("Percent", "0%", (300, 50), 30, (0, -50))]}
save(UI + 'loading_panel.json', loading_panel)

# ---- Level1: the save point in the first corridor, past the weapon pad, across the whole way ----------
level = load(LEVEL1)
level['objects'] = [o for o in level['objects'] if o.get('name') != 'SavePoint0']
level['objects'].append({
    "template": "prefabs/save_point", "name": "SavePoint0", "transform": {"position": [0, 0, 15]},
    "set": [{"type": "SaveAndLove", "Player": "Player", "sceneName": "Level1", "TextWarn": "HUD/TextWarn"}]})
save(LEVEL1, level)

# ---- the main menu: Continue above Play, New game below it, a status line, the loading panel ----------
MENU_BUTTONS = ('Continue', 'ContinueCaption', 'NewGame', 'SaveStatus', 'Loading')

def button(name, text, y, target, component, method):
    return {"name": name, "components": [
                rect((0.5, 0.5), (0.5, 0.5), (360, 64), (0, y)),
                {"type": "Image", "color": BUTTON},
                {"type": "Button", "onClick": [{"target": target, "component": component, "method": method}]}],
            "children": [{"name": "Label", "components": [
                rect((0, 0), (1, 1), (0, 0)),
                {"type": "Text", "text": text, "fontSize": 34, "color": TEXT, "alignment": "middleCenter"}]}]}

menu = load(MENU)
objects = {o['name']: o for o in menu['objects']}
menu_object = objects['Menu']
menu_object['components'] = [c for c in menu_object['components'] if c['type'] not in ('SceneButtons', 'LoadContin')]
menu_object['components'] += [
    {"type": "SceneButtons", "freshStart": True},
    {"type": "LoadContin", "sceneLoading": "MenuCanvas/Loading", "scenLoad": "MenuCanvas/Loading",
     "destroyUI": ["MenuCanvas/Title", "MenuCanvas/Continue", "MenuCanvas/ContinueCaption", "MenuCanvas/Play",
                   "MenuCanvas/NewGame",
                   "MenuCanvas/QuitButton", "MenuCanvas/SaveStatus", "MenuCanvas/LevelSelect"],
     "continueButton": "MenuCanvas/Continue", "continueCaption": "MenuCanvas/ContinueCaption",
     "statusText": "MenuCanvas/SaveStatus", "newGameScene": 1}]
canvas = objects['MenuCanvas']
children = [c for c in canvas['children'] if c['name'] not in MENU_BUTTONS]
for c in children:
    if c['name'] == 'Title':
        next(x for x in c['components'] if x['type'] == 'RectTransform')['anchoredPosition'] = [0, -40]
play = next(i for i, c in enumerate(children) if c['name'] == 'Play')
continue_button = button('Continue', 'Continue', 140, 'Menu', 'LoadContin', 'Loads')
continue_button['components'].append({"type": "CanvasGroup"}) # faded while there is nothing to continue
children.insert(play, continue_button)
# Between Continue and Play: which level Continue brings back, and when it was saved.
children.insert(play + 1, label('ContinueCaption', '', (600, 28), 18, (0, 91), [0.62, 0.64, 0.6, 1]))
for c in children:
    if c['name'] == 'QuitButton':
        next(x for x in c['components'] if x['type'] == 'RectTransform')['anchoredPosition'] = [0, -160]
quit_button = next(i for i, c in enumerate(children) if c['name'] == 'QuitButton')
children.insert(quit_button, button('NewGame', 'New game', -60, 'Menu', 'LoadContin', 'NewGame'))
level_select = next(i for i, c in enumerate(children) if c['name'] == 'LevelSelect')
children[level_select:level_select] = [
    label('SaveStatus', '', (900, 40), 24, (0, -240), [0.95, 0.7, 0.35, 1])]
children.append({"template": "ui/loading_panel", "name": "Loading"})
canvas['children'] = children
save(MENU, menu)
