#!/usr/bin/env python3
# Writes the item database (content/items/database.json: every item definition, so the item files can
# name any item) and gives the players of Level1 and Level2 their item save manager. Run from the
# repository root: python3 tools/item_saving_content.py. Safe to run again: it replaces what it wrote.
import json, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jsonfmt import dump

ITEMS = 'content/items'
DATABASE = 'items/database'
LEVELS = ['content/scenes/Level1.json', 'content/scenes/Level2.json']

def item_ids():
    """Every item definition: the files directly in the items folder that are items (not the database)."""
    ids = []
    for name in sorted(os.listdir(ITEMS)):
        if not name.endswith('.json'):
            continue
        with open(os.path.join(ITEMS, name)) as f:
            kind = json.load(f).get('kind', '')
        if kind != 'ItemDatabase':
            ids.append('items/' + name[:-len('.json')])
    return ids

def write_database():
    database = {"kind": "ItemDatabase", "items": item_ids()}
    with open(os.path.join(ITEMS, 'database.json'), 'w') as f:
        f.write(dump(database) + '\n')

def wire_player(path):
    with open(path) as f:
        level = json.load(f)
    player = next(o for o in level['objects'] if o.get('name') == 'Player')
    components = player.setdefault('components', [])
    manager = next((c for c in components if c['type'] == 'ItemSaveManager'), None)
    if manager is None:
        manager = {"type": "ItemSaveManager"}
        components.append(manager)
    manager['itemDatabase'] = DATABASE
    character = next(c for c in components if c['type'] == 'Character')
    character['itemSaveManager'] = 'Player'
    with open(path, 'w') as f:
        f.write(dump(level) + '\n')

write_database()
for level in LEVELS:
    wire_player(level)
