#!/usr/bin/env python3
# Writes the item chest, loot and stash templates (content/templates/prefabs/chest_*, loot_*, stash and
# ui/stash_window), gives the chaser's ragdoll copy its loot roll, and places the chests and the stash in
# Level1. Run from the repository root: python3 tools/chest_content.py. Safe to run again: it replaces
# what it wrote before and leaves every other object of the level as it was.
import json, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jsonfmt import dump
from content_kit import rect, write_json as save

PREFABS = 'content/templates/prefabs/'
UI = 'content/templates/ui/'
LEVEL1 = 'content/scenes/Level1.json'
TEXT = [0.92, 0.9, 0.84, 1]
PANEL = [0.08, 0.09, 0.08, 0.94]

def look(name, position, scale, color, texture=None, rotation=None):
    """A shape that fills its object's unit box: the scale is its size."""
    transform = {"position": list(position), "scale": list(scale)}
    if rotation: transform["rotation"] = list(rotation)
    renderer = {"type": "MeshRenderer", "shape": "cube", "color": list(color)}
    if texture: renderer["texture"] = texture
    return {"name": name, "transform": transform, "components": [renderer]}

# ---- item chests: a wooden box with a lid, a coloured plate on its front saying what is inside ----------
# The root stands on the floor; its front (the plate and the latch) faces its own +z.
CHESTS = {
    'chest_medkit': ("MedkitChest", "items/medkit", 2, [0.85, 0.12, 0.1, 1]),
    'chest_bandage': ("BandageChest", "items/bandage", 3, [0.92, 0.9, 0.82, 1]),
    'chest_ammo': ("AmmoChest", "items/ammo_assault", 3, [0.75, 0.6, 0.2, 1]),
}

def chest(name, item, amount, mark):
    w, h, d = 0.9, 0.5, 0.55
    return {"name": name, "components": [
                {"type": "BoxCollider", "center": [0, 0.3, 0], "size": [w, 0.6, d]},
                {"type": "ItemChest", "item": item, "amount": amount}],
            "children": [
                look("Box", (0, h / 2, 0), (w, h, d), [0.45, 0.3, 0.16, 1], "wood"),
                look("Lid", (0, h + 0.05, 0), (w + 0.04, 0.1, d + 0.04), [0.35, 0.23, 0.12, 1], "wood"),
                look("BandLeft", (-0.3, h / 2, 0), (0.05, h + 0.01, d + 0.01), [0.3, 0.3, 0.32, 1], "metal"),
                look("BandRight", (0.3, h / 2, 0), (0.05, h + 0.01, d + 0.01), [0.3, 0.3, 0.32, 1], "metal"),
                look("Plate", (0, 0.25, d / 2 + 0.004), (0.28, 0.16, 0.01), mark),
                look("Latch", (0, h + 0.01, d / 2 + 0.02), (0.08, 0.1, 0.03), [0.6, 0.6, 0.62, 1], "metal")]}

for template, (name, item, amount, mark) in CHESTS.items():
    save(PREFABS + template + '.json', chest(name, item, amount, mark))

# ---- loot: a small box with a rigid body holding one item, taken with the use button ---------------------
LOOT = {
    'loot_bandage': ("BandageDrop", "items/bandage", "Take bandage", [0.92, 0.9, 0.82, 1]),
    'loot_ammo': ("AmmoDrop", "items/ammo_assault", "Take ammunition", [0.75, 0.6, 0.2, 1]),
    'loot_cloth': ("ClothDrop", "items/cloth", "Take cloth", [0.45, 0.5, 0.62, 1]),
}

def loot(name, item, caption, color):
    # A drop lands in the dead zombie's body: it rests on the level and the player, never shoves the corpse.
    return {"name": name, "components": [
                {"type": "BoxCollider", "size": [0.4, 0.3, 0.4], "contactLayers": ["Default", "Player"]},
                {"type": "Rigidbody", "mass": 2, "drag": 0.2},
                {"type": "ItemChest", "item": item, "amount": 1, "caption": caption}],
            "children": [look("Look", (0, 0, 0), (0.4, 0.3, 0.4), color, "paper"),
                         look("Strap", (0, 0, 0), (0.41, 0.31, 0.08), [0.3, 0.25, 0.2, 1], "wood")]}

for template, (name, item, caption, color) in LOOT.items():
    save(PREFABS + template + '.json', loot(name, item, caption, color))

# What a dead chaser leaves: the roll r (0..99) drops the first entry whose chance is below it, so
# ammunition on 61..99, a bandage on 41..60, cloth on 21..40 and nothing on 0..20.
DROP_LIST = [{"item": "prefabs/loot_ammo", "chance": 60}, {"item": "prefabs/loot_bandage", "chance": 40},
             {"item": "prefabs/loot_cloth", "chance": 20}]
RAGDOLLS = ['zombi_ragdoll']
# Zombies that fall as their own corpse carry the roll switched off; their brain switches it on at death.
CORPSES = ['zombie', 'zombie_runner']

def give_loot(template, waiting=False):
    path = PREFABS + template + '.json'
    tree = json.load(open(path))
    components = [c for c in tree['components'] if c['type'] != 'LootInRangbool']
    roll = {"type": "LootInRangbool", "dropList": DROP_LIST}
    if waiting: roll["enabled"] = False
    components.append(roll)
    tree['components'] = components
    # The zombie templates keep the plain indented form they were written in, so only the roll shows.
    with open(path, 'w') as f:
        f.write(json.dumps(tree, indent=2) + '\n')

for ragdoll in RAGDOLLS:
    give_loot(ragdoll)
for corpse in CORPSES:
    give_loot(corpse, waiting=True)

# ---- the stash window: over the right part of the screen, where the inventory window keeps its crafting --
# The inventory window (ui/inventory_window) fills the 1280 x 720 frame from side to side: the bag on the
# left, equipment and stats in the middle, crafting on the right (426 x 300 at (419, 30)). The stash takes
# the crafting panel's place while it is open, in a canvas drawn over the inventory's.
STASH_SLOTS = 8

def text(name, value, size, pos, font, color=TEXT):
    return {"name": name, "components": [rect(size, pos),
            {"type": "Text", "text": value, "fontSize": font, "color": color, "alignment": "middleCenter"}]}

# The close button for touch players; the stash that places the window gives it its target.
def close_button():
    return {"name": "Close", "components": [rect((160, 40), (0, -124)),
            {"type": "Image", "sprite": "panel", "color": [0.25, 0.3, 0.25, 0.95]}, {"type": "Button"}],
            "children": [{"name": "Label", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                 "sizeDelta": [0, 0], "anchoredPosition": [0, 0]},
                {"type": "Text", "text": "Close stash", "fontSize": 18, "color": TEXT, "alignment": "middleCenter"}]}]}

def stash_window():
    slots = [{"template": "ui/item_slot", "name": "Slot%d" % i} for i in range(STASH_SLOTS)]
    grid = {"name": "Grid", "components": [rect((258, 126), (0, 6)),
            {"type": "GridLayoutGroup", "cellSize": [60, 60], "spacing": [6, 6], "constraint": "fixedColumnCount",
             "constraintCount": 4}], "children": slots}
    panel = {"name": "Panel", "components": [rect((426, 300), (419, 30)),
             {"type": "Image", "sprite": "panel", "color": PANEL[:3] + [1]}],
             "children": [text("Title", "Stash", (400, 28), (0, 124), 20), grid,
                          text("Hint", "Tap an item to move it across", (400, 22), (0, -84), 15,
                               [0.7, 0.7, 0.65, 1]),
                          close_button()]}
    return {"name": "StashWindow", "components": [
                {"type": "Canvas", "sortOrder": 13, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0}],
            "children": [{"name": "Frame", "components": [rect((1280, 720), (0, 0))], "children": [panel]}]}

save(UI + 'stash_window.json', stash_window())

# ---- the stash: a metal locker with a walk-in reach, its marker and its window --------------------------
def stash():
    marker = {"name": "Marker", "transform": {"position": [0, 1.75, 0]}, "components": [
                  {"type": "ParticleEmitter", "texture": "spot", "additive": True, "startColor": [1, 0.85, 0.3, 0.9],
                   "endColor": [1, 0.75, 0.2, 0], "startSize": 0.45, "endSize": 0.35, "lifetime": 0.6,
                   "speed": 0, "spread": 0, "gravity": 0, "burst": 6, "rate": 14, "maxParticles": 12}],
              "children": [{"name": "Diamond", "transform": {"rotation": [45, 0, 45], "scale": [0.16, 0.16, 0.16]},
                            "components": [{"type": "MeshRenderer", "shape": "cube", "color": [1, 0.82, 0.25, 1],
                                            "castShadows": False}, {"type": "Rotate"}]}]}
    body = {"name": "Body", "transform": {"position": [0, 0.6, 0]},
            "components": [{"type": "BoxCollider", "size": [1, 1.2, 0.6]}]}
    return {"name": "Stash", "components": [
                {"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0.6], "size": [2.4, 2, 2.6]},
                {"type": "ItemStash", "itemsParent": "Window", "spriteRenderer": "Marker", "openKeyCode": "E"}],
            "children": [
                body,
                look("Locker", (0, 0.6, 0), (1, 1.2, 0.6), [0.3, 0.36, 0.32, 1], "metal"),
                look("DoorSeam", (0, 0.6, 0.302), (0.02, 1.1, 0.01), [0.12, 0.12, 0.12, 1]),
                look("Handle", (0.08, 0.65, 0.315), (0.03, 0.16, 0.03), [0.7, 0.7, 0.72, 1], "metal"),
                look("Stripe", (0, 1.05, 0.303), (0.9, 0.06, 0.01), [0.95, 0.75, 0.15, 1]),
                marker,
                {"template": "ui/stash_window", "name": "Window",
                 "set": [{"object": "Frame/Panel/Close", "type": "Button",
                          "onClick": [{"target": ".", "component": "ItemStash", "method": "Close"}]}]}]}

save(PREFABS + 'stash.json', stash())

# ---- Level1: three chests in the rooms the player walks through, a stash in the first room --------------
STASH_ITEMS = ['items/bandage', 'items/bandage', 'items/medkit', 'items/ammo_assault', 'items/tape']
PLACED = [
    # name, template, position (on the floor), yaw (the front faces into the room), fields
    ("MedkitChest0", "prefabs/chest_medkit", [-5.35, 0, 1.3], 90, {}),
    ("BandageChest0", "prefabs/chest_bandage", [-7.35, 0, 29.2], 90, {}),
    ("AmmoChest0", "prefabs/chest_ammo", [26, 0, 19.65], 0, {}),
    ("Stash0", "prefabs/stash", [5.4, 0, 4.9], -90, {"type": "ItemStash", "startingItems": STASH_ITEMS}),
]

def place_level1(path=LEVEL1):
    level = json.load(open(path))
    names = {p[0] for p in PLACED}
    objs = [o for o in level['objects'] if o.get('name') not in names]
    for name, template, position, yaw, fields in PLACED:
        entry = {"template": template, "name": name,
                 "transform": {"position": position, "rotation": [0, yaw, 0]}}
        if fields: entry["set"] = [fields]
        objs.append(entry)
    # The chests fill the player's inventory: the bag of the inventory window, unless the level already
    # names one (the player's own fields are set only where the level leaves them out).
    player = next(o for o in objs if o.get('name') == 'Player')
    character = next(c for c in player['components'] if c['type'] == 'Character')
    character.setdefault('Inventory', 'Inventory/Frame/Bag')
    # Using a chest (or taking a drop) chimes like taking a key.
    ray = next(c for c in player['components'] if c['type'] == 'DoorController')
    ray.setdefault('Peckap', 'sounds/pickup')
    level['objects'] = objs
    save(path, level)

place_level1()
