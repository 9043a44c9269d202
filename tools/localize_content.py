#!/usr/bin/env python3
# Keys the interface texts of the menus for the player's language: every text of the main menu (its
# buttons, the level select, the options page) and of the levels' pause menu and options page whose
# designed words are an English text of content/localization/English.txt gets a Localize with that key.
# The main menu's canvas also gets the MenuManager, whose methods switch the language.
# Run from the repository root after the other content scripts (focus_content.py last of them):
# python3 tools/localize_content.py. Safe to run again: it replaces the components it wrote before.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content_kit import read_json, write_json, by_name, put_component

SCENES = {  # scene file: the canvases whose texts are keyed
    'content/scenes/MainMenu.json': ['MenuCanvas'],
    'content/scenes/Level1.json': ['PauseCanvas'],
    'content/scenes/Level2.json': ['PauseCanvas'],
    'content/scenes/Sandbox.json': ['PauseCanvas'],
}
TABLE = 'content/localization/English.txt'

def english_keys():
    # The designed words of each key; the first key of a text wins, as the table's first entry does.
    keys = {}
    with open(TABLE, encoding='utf-8') as f:
        for line in f:
            cut = min((i for i in (line.find('\t'), line.find('=')) if i >= 0), default=-1)
            if cut < 0: continue
            key, words = line[:cut].strip(), line[cut + 1:].strip()
            if key.startswith('language.'): continue  # shown by the language row itself
            keys.setdefault(words, key)
    return keys

def key_texts(obj, keys):
    comps = obj.get('components', [])
    text = next((c for c in comps if c['type'] == 'Text'), None)
    if text is not None and text.get('text') in keys:
        put_component(obj, {"type": "Localize", "localizationKey": keys[text['text']]})
    for child in obj.get('children', []):
        key_texts(child, keys)

keys = english_keys()
for path, canvases in SCENES.items():
    if not os.path.exists(path): continue
    level = read_json(path)
    for name in canvases:
        canvas = next((o for o in level['objects'] if o.get('name') == name), None)
        if canvas is None: continue
        key_texts(canvas, keys)
        if name == 'MenuCanvas': put_component(canvas, {"type": "MenuManager"})
    write_json(path, level)
