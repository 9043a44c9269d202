#!/usr/bin/env python3
# Writes the item window templates (content/templates/ui/) and puts the inventory window into the levels.
# Run from the repository root: python3 tools/item_windows.py. Safe to run again: it replaces what it
# wrote before. Everything is laid out in a 1280 x 720 reference frame anchored at the screen's centre;
# the canvas follows the screen's width, so on a tall phone the same window sits in the middle, scaled.
import json, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jsonfmt import dump
from content_kit import by_name, read_json, rect, stretch, write_json

UI = 'content/templates/ui/'
SLOT_FRAME = [0.13, 0.14, 0.13, 0.92]
PANEL = [0.08, 0.09, 0.08, 0.94]
TEXT = [0.92, 0.9, 0.84, 1]
EQUIPMENT = ['Helmet', 'Chest', 'Gloves', 'Boots', 'Weapon1', 'Weapon2', 'Accessory1', 'Accessory2']
STATS = ['Strength', 'Agility', 'Intelligence', 'Vitality']
# What the shipped window's crafting offers, and what Level1's player carries in to craft with.
RECIPES = ['recipes/bandage', 'recipes/medkit', 'recipes/ammo_9mm']
STARTING_ITEMS = ['items/cloth'] * 3 + ['items/alcohol', 'items/gunpowder'] + ['items/casings'] * 2

def text(name, value, size, pos, font, align="middleCenter", color=TEXT, anchor=(0.5, 0.5)):
    return {"name": name, "components": [rect(size, pos, anchor),
            {"type": "Text", "text": value, "fontSize": font, "color": color, "alignment": align}]}

def button(name, label, size, pos, target, component, method, anchor=(0.5, 0.5)):
    return {"name": name, "components": [rect(size, pos, anchor),
            {"type": "Image", "sprite": "panel", "color": [0.25, 0.3, 0.25, 0.95]},
            {"type": "Button", "onClick": [{"target": target, "component": component, "method": method}]}],
            "children": [{"name": "Label", "components": [stretch(),
                {"type": "Text", "text": label, "fontSize": 20, "color": TEXT, "alignment": "middleCenter"}]}]}

def slot_holder(name, size, pos, slot_type="ItemSlot", extra=None):
    """A framed holder with the slot (icon, count) inside it."""
    slot = {"type": slot_type, "rarityFrame": True}
    slot.update(extra or {})
    return {"name": name, "components": [rect(size, pos), {"type": "Image", "sprite": "panel", "color": SLOT_FRAME}],
            "children": [{"name": "Slot", "components": [stretch(4), {"type": "Image", "color": [1, 1, 1, 0]}, slot],
                          "children": [{"name": "Count", "components": [stretch(2),
                              {"type": "Text", "text": "", "fontSize": 16, "color": TEXT, "alignment": "lowerRight"}]}]}]}

def panel(name, size, pos, children, components=()):
    return {"name": name, "components": [rect(size, pos), {"type": "Image", "sprite": "panel", "color": PANEL}]
            + list(components), "children": children}

def save(name, tree):
    write_json(UI + name + '.json', tree)

# ---- one slot, for inventories that make their own ----------------------------------------------------
save('item_slot', slot_holder('ItemSlot', (60, 60), (0, 0)))

# ---- the equipment panel: two columns of four around the figure's outline -----------------------------
def equipment_panel():
    slots = []
    for i, kind in enumerate(EQUIPMENT):
        col, row = i // 4, i % 4
        x, y = -90 + 180 * col, 92 - 66 * row
        slots.append(slot_holder(kind + "Holder", (52, 52), (x, y), "EquipmentSlot", {"EquipmentType": kind}))
        slots.append(text(kind + "Label", kind, (80, 14), (x, y - 33), 11, "middleCenter", [0.7, 0.7, 0.65, 1]))
    figure = {"name": "Figure", "components": [rect((80, 240), (0, -10)),
              {"type": "Image", "sprite": "panel", "color": [0.2, 0.22, 0.2, 0.6], "raycastTarget": False}]}
    return panel("Equipment", (280, 300), (0, 0), [figure, {"name": "Slots", "components": [stretch()], "children": slots},
                 text("Title", "Equipment", (280, 24), (0, 135), 18)],
                 [{"type": "EquipmentPanel", "equipmentSlotsParent": "Slots"}])

save('equipment_panel', equipment_panel())

# ---- stat rows with one shared tooltip ----------------------------------------------------------------
def stat_panel():
    rows = []
    for i, stat in enumerate(STATS):
        rows.append({"name": stat, "components": [rect((250, 26), (0, 40 - 28 * i)),
                     {"type": "Image", "color": [1, 1, 1, 0.04]}, {"type": "StatDisplay"}],
                     "children": [text("Name", stat.lower(), (150, 26), (-45, 0), 16, "middleLeft"),
                                  text("Value", "0", (90, 26), (75, 0), 16, "middleRight")]})
    tooltip = {"name": "StatTooltip", "components": [rect((260, 110), (0, 120)),
               {"type": "Image", "sprite": "panel", "color": [0.03, 0.03, 0.03, 0.96], "raycastTarget": False},
               {"type": "StatTooltip", "StatNameText": "StatTooltip/Name", "StatModifiersLabelText": "StatTooltip/Caption",
                "StatModifiersText": "StatTooltip/Modifiers"}],
               "children": [text("Name", "", (240, 24), (0, 36), 17, "middleLeft"),
                            text("Caption", "Modifiers", (240, 18), (0, 12), 13, "middleLeft", [0.7, 0.7, 0.65, 1]),
                            text("Modifiers", "", (240, 60), (0, -24), 14, "upperLeft")]}
    return panel("Stats", (280, 140), (0, 0), rows + [tooltip], [{"type": "StatPanel", "statNames": STATS}])

save('stat_panel', stat_panel())

# ---- the crafting row and window ------------------------------------------------------------------------
def crafting_row():
    # The slots and the arrow run left to right in sibling order: the row moves the arrow to sit right
    # after the materials, and hidden slots take no room.
    line = [slot_holder("Slot%d" % i, (46, 46), (0, 0), "BaseItemSlot") for i in range(6)]
    line.append(text("Arrow", "=>", (40, 46), (0, 0), 18))
    run = {"name": "Line", "components": [rect((320, 46), (-35, 0)),
           {"type": "HorizontalLayoutGroup", "spacing": 6, "childAlignment": "middleLeft"}], "children": line}
    craft = button("Craft", "Craft", (70, 42), (165, 0), ".", "CraftingRecipeUI", "OnCraftButtonClick")
    return {"name": "RecipeRow", "components": [rect((410, 54), (0, 0)), {"type": "Image", "color": [1, 1, 1, 0.04]},
            {"type": "CraftingRecipeUI", "arrowParent": "Line/Arrow"}], "children": [run, craft]}

save('crafting_row', crafting_row())

def crafting_window(rows=3):
    placed = [{"template": "ui/crafting_row", "name": "Row%d" % i} for i in range(rows)]
    return panel("Crafting", (426, 300), (0, 0),
                 [text("Title", "Crafting", (400, 24), (0, 130), 18),
                  {"name": "Rows", "components": [rect((410, 250), (0, -15)),
                   {"type": "VerticalLayoutGroup", "spacing": 8, "childAlignment": "upperCenter"}], "children": placed}],
                 [{"type": "CraftingWindow", "recipeUIPrefab": "ui/crafting_row", "recipeUIParent": "Rows",
                   "CraftingRecipes": []}])

save('crafting_window', crafting_window())

# ---- the inventory window: the bag, equipment and stats, crafting, and the hands that move items -------
# The player's weapon item slots ("Weapons" numbers) and the carrier's weapon numbers that draw them:
# axe 1 -> 4, shotgun 2 -> 2, scoped rifle 3 -> 3, flare gun 13 -> 5, assault rifle 14 -> 1.
WEAPON_NUMBERS = [0, 4, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 1]

def throw_away_dialog():
    yes = button("Yes", "Throw away", (150, 44), (-85, -40), "Frame/ThrowAway", "QuestionDialog", "YesButton")
    no = button("No", "Keep", (150, 44), (85, -40), "Frame/ThrowAway", "QuestionDialog", "NoButton")
    return {"name": "ThrowAway", "active": False,
            "components": [rect((380, 160), (0, 0)), {"type": "Image", "sprite": "panel", "color": [0.05, 0.05, 0.05, 0.97]},
                           {"type": "QuestionDialog"}],
            "children": [text("Question", "Throw this away?", (360, 40), (0, 30), 22), yes, no]}

def item_tooltip():
    return {"name": "ItemTooltip",
            "components": [rect((426, 150), (419, 268)),
                           {"type": "Image", "sprite": "panel", "color": [0.03, 0.03, 0.03, 0.96], "raycastTarget": False},
                           {"type": "ItemTooltip", "ItemNameText": "Frame/ItemTooltip/Name",
                            "ItemTypeText": "Frame/ItemTooltip/Type",
                            "ItemDescriptionText": "Frame/ItemTooltip/Description"}],
            "children": [text("Name", "", (400, 26), (0, 52), 19, "middleLeft"),
                         text("Type", "", (400, 18), (0, 30), 14, "middleLeft", [0.7, 0.7, 0.65, 1]),
                         text("Description", "", (400, 80), (0, -24), 15, "upperLeft")]}

def inventory_window():
    grid = {"name": "Grid", "components": [rect((522, 0), (0, 0), (0.5, 1), (0.5, 1)),
            {"type": "GridLayoutGroup", "cellSize": [60, 60], "spacing": [6, 6], "constraint": "fixedColumnCount",
             "constraintCount": 8}, {"type": "ContentSizeFitter", "verticalFit": "preferredSize"}]}
    view = {"name": "View", "components": [rect((522, 330), (0, -12)), {"type": "Image", "color": [0, 0, 0, 0.15]},
            {"type": "RectMask"},
            {"type": "ScrollRect", "content": "Frame/Bag/View/Grid", "horizontal": False, "vertical": True}],
            "children": [grid]}
    sort = button("Sort", "Sort", (90, 34), (210, 188), "Frame/Bag", "ItemContainer", "Sort")
    sort['children'][0]['components'][1]['fontSize'] = 16
    bag = panel("Bag", (540, 420), (-362, -10), [text("Title", "Inventory", (520, 28), (0, 188), 20), view, sort],
                [{"type": "InfiniteInventory", "itemsParent": "Frame/Bag/View/Grid", "itemSlotPrefab": "ui/item_slot",
                  "maxSlots": 40}])
    gear = {"template": "ui/equipment_panel", "name": "Equipment",
            "set": [{"type": "RectTransform", "anchoredPosition": [58, 70]}]}
    stats = {"template": "ui/stat_panel", "name": "Stats",
             "set": [{"type": "RectTransform", "anchoredPosition": [58, -160]}]}
    craft = {"template": "ui/crafting_window", "name": "Crafting",
             "set": [{"type": "RectTransform", "anchoredPosition": [419, 30]},
                     {"type": "CraftingWindow", "ItemContainer": "Frame/Bag", "CraftingRecipes": RECIPES}]}
    close = button("Close", "Close", (140, 48), (419, -160), ".", "PanelSwitch", "Close")
    hint = text("Hint", "Tap: use or wear    Drag: move    Shift-drag: split    Drag out: throw away",
                (1200, 22), (0, -300), 15, "middleCenter", [0.75, 0.75, 0.7, 1])
    # Letting an item go anywhere off the panels asks whether to throw it away: the area lies under them.
    drop_area = {"name": "DropArea", "components": [stretch(), {"type": "Image", "color": [0, 0, 0, 0]},
                 {"type": "DropItemArea"}]}
    drag_image = {"name": "DragImage", "active": False,
                  "components": [rect((56, 56), (0, 0)), {"type": "Image", "raycastTarget": False}]}
    return {"name": "InventoryWindow", "components": [
                {"type": "Canvas", "sortOrder": 12, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0},
                {"type": "Image", "color": [0, 0, 0, 0.55]}, {"type": "PanelSwitch"}],
            "children": [drop_area,
                         {"name": "Frame", "components": [rect((1280, 720), (0, 0))],
                          "children": [bag, gear, stats, craft, close, hint, item_tooltip(), throw_away_dialog(),
                                       drag_image]}]}

save('inventory_window', inventory_window())

def item_toast():
    return {"name": "ItemToast", "components": [rect((360, 34), (0, 150), (0.5, 0)),
            {"type": "Text", "text": "", "fontSize": 22, "color": [0.95, 0.9, 0.6, 1], "alignment": "middleCenter"},
            {"type": "ItemToast", "inventory": "Inventory/Frame/Bag"}]}

# ---- the levels: the window (hidden by the player at start), the button that opens it, the toast -------
def wire_level(path, starting_items):
    level = json.load(open(path))
    objs = [o for o in level['objects'] if o.get('name') != 'Inventory']
    sets = [{"object": "Frame/Bag", "type": "InfiniteInventory", "startingItems": starting_items}]
    objs.append({"template": "ui/inventory_window", "name": "Inventory", "set": sets})
    hud = by_name(objs, 'HUD')
    hud['children'] = [c for c in hud['children'] if c.get('name') not in ('BagButton', 'ItemToast')]
    hud['children'].append(button("BagButton", "Bag", (120, 44), (-20, -124), "Inventory", "PanelSwitch", "Open",
                                  anchor=(1, 1)))
    hud['children'][-1]['components'][0]['pivot'] = [1, 1]
    hud['children'].append(item_toast())
    character = next(c for c in by_name(objs, 'Player')['components'] if c['type'] == 'Character')
    character.update({"Invent": "Inventory", "Inventory": "Inventory/Frame/Bag",
                      "equipmentPanel": "Inventory/Frame/Equipment", "draggableItem": "Inventory/Frame/DragImage",
                      "dropItemArea": "Inventory/DropArea", "reallyDropItemDialog": "Inventory/Frame/ThrowAway",
                      "itemTooltip": "Inventory/Frame/ItemTooltip", "CloseItem": "sounds/pickup",
                      "weaponNumbers": WEAPON_NUMBERS})
    controller = next(c for c in by_name(objs, 'Level')['components'] if c['type'] == 'ControllerTime')
    controller['Inventory'] = 'Inventory'
    controller['dropArea'] = 'Inventory/DropArea'
    level['objects'] = objs
    with open(path, 'w') as f:
        f.write(dump(level) + '\n')

wire_level('content/scenes/Level1.json', STARTING_ITEMS)
wire_level('content/scenes/Level2.json', [])
