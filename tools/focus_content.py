#!/usr/bin/env python3
# Gives the menu pages their keyboard and controller focus (FocusGroup): where the focus starts when keys
# or a controller first reach the page, and which button the controller's B presses. The pause menu and the
# options page of the levels, the main menu, its level select and options page, the end panel and the note
# panel. The keypad takes its own keys and the bag and the shop are worked by pointer, so they have none.
# Run from the repository root after the other content scripts: python3 tools/focus_content.py. Safe to run
# again: it replaces the groups it wrote before.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content_kit import read_json, write_json, by_name

LEVELS = ['content/scenes/Level1.json', 'content/scenes/Level2.json']
MENU = 'content/scenes/MainMenu.json'
TEMPLATES = {  # template file: (first focus, cancel button), paths inside the template
    'content/templates/ui/end_panel.json': ('Window/Menu', None),
    'content/templates/ui/note_panel.json': ('Paper/Close', 'Paper/Close'),
}

def child(obj, path):
    for name in path.split('/'):
        obj = next(c for c in obj.get('children', []) if c.get('name') == name)
    return obj

def put_group(obj, first, cancel):
    group = {"type": "FocusGroup", "firstSelected": first}
    if cancel: group["cancelButton"] = cancel
    comps = [c for c in obj.setdefault('components', []) if c['type'] != 'FocusGroup']
    obj['components'] = comps + [group]

def options_group(canvas, canvas_path):
    page = canvas_path + '/Options'
    put_group(child(canvas, 'Options'), page + '/Panel/Resolution/Less', page + '/Panel/Back')

for path in LEVELS:
    level = read_json(path)
    canvas = by_name(level['objects'], 'PauseCanvas')
    put_group(child(canvas, 'Pause'), 'PauseCanvas/Pause/Panel/Resume', 'PauseCanvas/Pause/Panel/Resume')
    options_group(canvas, 'PauseCanvas')
    write_json(path, level)

menu = read_json(MENU)
canvas = by_name(menu['objects'], 'MenuCanvas')
put_group(canvas, 'MenuCanvas/Play', None)
put_group(child(canvas, 'LevelSelect'), 'MenuCanvas/LevelSelect/Level1', 'MenuCanvas/LevelSelect/Back')
options_group(canvas, 'MenuCanvas')
write_json(MENU, menu)

for path, (first, cancel) in TEMPLATES.items():
    tree = read_json(path)
    put_group(tree, first, cancel)
    write_json(path, tree)
