#!/usr/bin/env python3
# Gives the main menu its difficulty page: New game opens it (instead of starting the first level at once),
# its Easy, Normal and Hard buttons store the choice and start the new game (DifficultyChoice, which asks
# the menu's LoadContin), Back closes it. The page has its keyboard and controller focus (the last choice
# focused first, Back for the controller's B) and hides with the rest of the menu while a level loads.
# Run from the repository root after the level scripts, before tools/string_table.py and
# tools/localize_content.py: python3 tools/difficulty_content.py. Safe to run again: it replaces what it
# wrote before and leaves every other object as it was.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content_kit import read_json, write_json, by_name, rect, stretch, put_child

MENU = 'content/scenes/MainMenu.json'
TABLE = 'content/localization/English.txt'
PAGE = 'MenuCanvas/Difficulty'
TEXT = [0.9, 0.92, 0.85, 1]
BUTTON = [0.18, 0.2, 0.18, 0.9]
LEVELS = [('Easy', 'Easy', 70), ('Normal', 'Normal', -30), ('Hard', 'Hard', -130)]  # name, words, height

def english_keys():
    # The key of each English text, once tools/string_table.py has given it one (the first key wins).
    keys = {}
    if not os.path.exists(TABLE): return keys
    with open(TABLE, encoding='utf-8') as f:
        for line in f:
            cut = min((i for i in (line.find('\t'), line.find('=')) if i >= 0), default=-1)
            if cut < 0 or line.lstrip().startswith('#'): continue
            keys.setdefault(line[cut + 1:].strip(), line[:cut].strip())
    return keys

KEYS = english_keys()

def text(words, size, color=TEXT):
    # A text with its Localize where the words have a key already, so a second run keeps what
    # tools/localize_content.py added.
    parts = [{"type": "Text", "text": words, "fontSize": size, "color": list(color), "alignment": "middleCenter"}]
    if words in KEYS: parts.append({"type": "Localize", "localizationKey": KEYS[words]})
    return parts

def label(name, words, size, box, position, color=TEXT, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"name": name, "components": [rect(box, position, anchor, pivot)] + text(words, size, color)}

def button(name, words, box, position, click, anchor=(0.5, 0.5), pivot=(0.5, 0.5), size=34):
    return {"name": name, "components": [
                rect(box, position, anchor, pivot),
                {"type": "Image", "color": BUTTON},
                {"type": "Button", "onClick": [click]}],
            "children": [{"name": "Label", "components": [stretch()] + text(words, size)}]}

def choose(level):
    return {"target": PAGE, "component": "DifficultyChoice", "method": "Choose", "arg": level}

page = {"name": "Difficulty", "active": False, "components": [
            stretch(),
            {"type": "Image", "color": [0.04, 0.05, 0.04, 1]},
            {"type": "PanelSwitch"},
            {"type": "FocusGroup", "firstSelected": PAGE + "/Normal", "cancelButton": PAGE + "/Back"},
            {"type": "DifficultyChoice", "newGame": "Menu", "levels": [PAGE + "/" + n for n, _, _ in LEVELS]}],
        "children": [
            label("Heading", "Choose the difficulty", 52, (900, 90), (0, -90), [0.75, 0.1, 0.08, 1],
                  anchor=(0.5, 1), pivot=(0.5, 1)),
            label("Hint", "The harder, the tougher the zombies and the scarcer the ammunition.", 24, (1000, 64), (0, 150),
                  [0.7, 0.72, 0.66, 1])]
          + [button(name, words, (360, 72), (0, y), choose(level)) for level, (name, words, y) in enumerate(LEVELS)]
          + [button("Back", "Back", (260, 64), (0, 60), {"target": PAGE, "component": "PanelSwitch", "method": "Close"},
                    anchor=(0.5, 0), pivot=(0.5, 0), size=30)]}

menu = read_json(MENU)
canvas = by_name(menu['objects'], 'MenuCanvas')
put_child(canvas, page, after='LevelSelect')

# New game now opens the page; the page's buttons start the game.
new_game = next(c for c in canvas['children'] if c.get('name') == 'NewGame')
clicks = next(c for c in new_game['components'] if c['type'] == 'Button')
clicks['onClick'] = [{"target": PAGE, "component": "PanelSwitch", "method": "Open"}]

# The page hides with the menu while the level loads.
loader = next(c for c in by_name(menu['objects'], 'Menu')['components'] if c['type'] == 'LoadContin')
if PAGE not in loader['destroyUI']: loader['destroyUI'].append(PAGE)
write_json(MENU, menu)
