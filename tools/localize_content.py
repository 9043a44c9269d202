#!/usr/bin/env python3
# Keys the interface texts for the player's language: every text of every scene and template whose
# designed words are an English text of content/localization/English.txt gets a Localize with that key
# (tools/string_table.py gives new words their keys first). The main menu's canvas also gets the
# MenuManager, whose methods switch the language.
# Run from the repository root after the other content scripts (focus_content.py last of them):
# python3 tools/localize_content.py. Safe to run again: it replaces the components it wrote before.
import glob, json, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content_kit import read_json, write_json, by_name, put_component
from string_table import ENGLISH, read_table

def english_keys():
    # The designed words of each key (as shown: line breaks, not backslash-n pairs); the first key of a
    # text wins, as the table's first entry does. The language row shows the language names itself.
    keys = {}
    for key, words in read_table(ENGLISH):
        if not key.startswith('language.'): keys.setdefault(words, key)
    return keys

def key_texts(obj, keys):
    comps = obj.get('components', [])
    text = next((c for c in comps if c['type'] == 'Text'), None)
    if text is not None and text.get('text') in keys:
        put_component(obj, {"type": "Localize", "localizationKey": keys[text['text']]})
    for child in obj.get('children', []):
        key_texts(child, keys)

keys = english_keys()
for path in sorted(p for p in glob.glob('content/scenes/*.json') if not p.endswith('index.json')):
    level = read_json(path)
    for obj in level['objects']:
        key_texts(obj, keys)
        if obj.get('name') == 'MenuCanvas': put_component(obj, {"type": "MenuManager"})
    write_json(path, level)
for path in sorted(glob.glob('content/templates/**/*.json', recursive=True)):
    template = read_json(path)
    before = json.dumps(template)
    key_texts(template, keys)
    if json.dumps(template) != before: write_json(path, template)  # others keep their own layout
