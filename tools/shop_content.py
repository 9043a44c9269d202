#!/usr/bin/env python3
# Writes the shop and wallet templates (content/templates/ui/shop_*.json, ui/wallet.json) and puts the
# wallet, the shop and its buttons into Level1, the wallet into Level2, and a developer wallet and a look-to-take ammunition box
# into the Sandbox. Run from the repository root: python3 tools/shop_content.py. Safe to run again: it
# replaces what it wrote before and leaves every other object as it was.
#
# The shop lays out in a 1280 x 720 reference frame anchored at the screen's centre, as the inventory
# window does. Weapons are paid with coins ("Money"), ammunition and medical supplies with the second
# currency ("MoneySer"); a coin and a blue gem stand for the two on every price and on the wallet.
import json, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jsonfmt import dump
from functools import partial
import content_kit
from content_kit import by_name, rect, stretch, write_json, put_child
# This script's pieces go last among their siblings, whatever stood where before.
put_component = partial(content_kit.put_component, in_place=False)
put_object = partial(content_kit.put_object, in_place=False)

UI = 'content/templates/ui/'
PANEL = [0.08, 0.09, 0.08, 0.94]
OFFER = [0.14, 0.15, 0.14, 0.95]
TEXT = [0.92, 0.9, 0.84, 1]
DIM = [0.7, 0.7, 0.65, 1]
BUTTON = [0.25, 0.3, 0.25, 0.95]
CONFIRM = [0.55, 0.42, 0.12, 0.98]
WARN = [1, 0.45, 0.35, 1]
GEM = [0.45, 0.85, 1, 1]
SYMBOL = {'BuyItem': ('coin', [1, 1, 1, 1]), 'BuyItemPatron': ('star', GEM)}

# What Level1's shop sells: (item id, price). Weapons in coins, supplies in the second currency.
# Only weapons the player's carrier can draw in Level1 are sold (the bag draws them on a tap).
WEAPONS = [('axe', 200), ('flare_gun', 600), ('shotgun', 900), ('assault_rifle', 1100), ('scoped_rifle', 1400)]
SUPPLIES = [('bandage', 10), ('ammo_shells', 15), ('ammo_rifle', 20), ('ammo_assault', 25), ('flares', 20),
            ('medkit', 40)]
# A first game starts with enough for a sidearm and a few boxes; each coin collected in a level pays this
# many coins at its finish.
STARTING_MONEY, STARTING_MONEY_SER, COIN_RATE = 500, 100, 25


def text(name, value, size, pos, font, align="middleCenter", color=TEXT, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"name": name, "components": [rect(size, pos, anchor, pivot),
            {"type": "Text", "text": value, "fontSize": font, "color": color, "alignment": align}]}

def image(name, sprite, size, pos, color=(1, 1, 1, 1), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"name": name, "components": [rect(size, pos, anchor, pivot),
            {"type": "Image", "sprite": sprite, "color": list(color), "raycastTarget": False}]}

def button(name, label, size, pos, calls, color=BUTTON, anchor=(0.5, 0.5), pivot=(0.5, 0.5), font=20):
    return {"name": name, "components": [rect(size, pos, anchor, pivot),
            {"type": "Image", "sprite": "panel", "color": color}, {"type": "Button", "onClick": calls}],
            "children": [{"name": "Label", "components": [stretch(),
                {"type": "Text", "text": label, "fontSize": font, "color": TEXT, "alignment": "middleCenter"}]}]}

def call(target, component, method):
    return {"target": target, "component": component, "method": method}

def save(name, tree):
    write_json(UI + name + '.json', tree)


# ---- one offer: icon, name, price with its currency, buy and confirm, "Owned", the warning line -------
def offer(kind):
    symbol, tint = SYMBOL[kind]
    owned = {"name": "Owned", "active": False, "components": [rect((70, 22), (-8, -8), (1, 1), (1, 1)),
             {"type": "Image", "sprite": "panel", "color": [0.2, 0.5, 0.25, 0.95], "raycastTarget": False}],
             "children": [{"name": "Label", "components": [stretch(),
                 {"type": "Text", "text": "Owned", "fontSize": 14, "color": TEXT, "alignment": "middleCenter"}]}]}
    confirm = button("Confirm", "Confirm", (110, 36), (60, -58), [call(".", kind, "Kypit")], CONFIRM, font=18)
    confirm["active"] = False
    return {"name": "Offer", "components": [rect((270, 196)), {"type": "Image", "sprite": "panel", "color": OFFER},
            {"type": "AudioSource"},
            {"type": kind, "icon": "Icon", "itemName": "Name", "priceText": "Price/Amount", "ownedMarker": "Owned",
             "ButtonKypit": "Confirm", "TextWarn": "Warn", "Bia": "sounds/coin"}],
            "children": [
                {"name": "IconFrame", "components": [rect((84, 84), (-78, 40)),
                 {"type": "Image", "sprite": "panel", "color": [0.08, 0.08, 0.08, 0.9], "raycastTarget": False}]},
                image("Icon", "panel", (76, 76), (-78, 40)),
                text("Name", "", (150, 28), (56, 62), 19, "middleLeft"),
                {"name": "Price", "components": [rect((150, 30), (56, 26))], "children": [
                    image("Symbol", symbol, (24, 24), (0, 0), tint, (0, 0.5), (0, 0.5)),
                    text("Amount", "0", (120, 30), (30, 0), 20, "middleLeft", anchor=(0, 0.5), pivot=(0, 0.5))]},
                owned,
                text("Warn", "", (250, 22), (0, -22), 16, color=WARN),
                button("Buy", "Buy", (110, 36), (-60, -58), [call(".", kind, "ByuItems")], font=18),
                confirm]}

save('shop_offer_weapon', offer('BuyItem'))
save('shop_offer_supply', offer('BuyItemPatron'))


# ---- the shop panel: balances, the page switch, two pages of offers, close ------------------------------
def page(name, template, goods):
    offers = [{"template": template, "name": item_id,
               "set": [{"type": "BuyItem" if 'weapon' in template else "BuyItemPatron",
                        "item": "items/" + item_id, "price": price}]} for item_id, price in goods]
    return {"name": name, "components": [rect((846, 410), (0, -52)),
            {"type": "GridLayoutGroup", "cellSize": [270, 196], "spacing": [18, 14],
             "constraint": "fixedColumnCount", "constraintCount": 3, "childAlignment": "upperCenter"}],
            "children": offers}

def balance(name, sprite, tint, pos):
    return {"name": name, "components": [rect((150, 34), pos)], "children": [
        image("Symbol", sprite, (28, 28), (0, 0), tint, (0, 0.5), (0, 0.5)),
        {"name": "Count", "components": [rect((110, 34), (36, 0), (0, 0.5), (0, 0.5)),
         {"type": "Text", "text": "0", "fontSize": 22, "color": TEXT, "alignment": "middleLeft"},
         {"type": "FieldCount", "component": "MoneyIvent", "field": "Money" if name == "Coins" else "MoneySer",
          "text": "Window/%s/Count" % name}]}]}

def shop_panel():
    tabs = [button("WeaponsTab", "Weapons", (170, 40), (-95, 200), [call(".", "ControllerPanelMagazin", "PWeapon")]),
            button("SuppliesTab", "Ammunition", (170, 40), (95, 200), [call(".", "ControllerPanelMagazin", "PPatrin")])]
    for tab in tabs:  # the underline of the page that shows
        tab['children'].append(image("Mark", "panel", (150, 4), (0, 3), [1, 0.8, 0.3, 1], (0.5, 0), (0.5, 0)))
    window = {"name": "Window", "components": [rect((900, 560)), {"type": "Image", "sprite": "panel", "color": PANEL}],
              "children": [text("Title", "Shop", (300, 36), (-300, 246), 28, "middleLeft"),
                           balance("Coins", "coin", [1, 1, 1, 1], (180, 246)),
                           balance("Gems", "star", GEM, (340, 246))] + tabs +
                          [page("Weapons", "ui/shop_offer_weapon", WEAPONS),
                           page("Supplies", "ui/shop_offer_supply", SUPPLIES),
                           button("Close", "Close", (120, 40), (370, 200), [])]}
    return {"name": "Shop", "active": False, "components": [
                {"type": "Canvas", "sortOrder": 11, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0},
                {"type": "Image", "color": [0, 0, 0, 0.55]},
                {"type": "ControllerPanelMagazin", "PanelWeapon": "Window/Weapons", "PanelPatron": "Window/Supplies",
                 "markWeapon": "Window/WeaponsTab/Mark", "markPatron": "Window/SuppliesTab/Mark"}],
            "children": [window]}

save('shop_panel', shop_panel())


# ---- the heads-up wallet: both balances, each with its symbol ------------------------------------------
def wallet():
    def row(name, sprite, tint, y):
        return {"name": name, "components": [rect((150, 30), (10, y), (0, 0.5), (0, 0.5))], "children": [
            image("Symbol", sprite, (26, 26), (0, 0), tint, (0, 0.5), (0, 0.5)),
            text("Count", "0", (110, 30), (34, 0), 22, "middleLeft", anchor=(0, 0.5), pivot=(0, 0.5))]}
    return {"name": "Wallet", "components": [rect((160, 70), (-20, -176), (1, 1), (1, 1)),
            {"type": "Image", "sprite": "panel", "color": [0, 0, 0, 0.35], "raycastTarget": False}],
            "children": [row("Coins", "coin", [1, 1, 1, 1], 16), row("Gems", "star", GEM, -16)]}

save('wallet', wallet())


# ---- Level1 --------------------------------------------------------------------------------------------
def component(obj, kind):
    return next((c for c in obj.get('components', []) if c['type'] == kind), None)

def write(level, path):
    with open(path, 'w') as f:
        f.write(dump(level) + '\n')

def wire_wallet(objs):
    """The heads-up wallet, the player's MoneyIvent and the finish reward: every level with a player."""
    put_child(by_name(objs, 'HUD'), {"template": "ui/wallet", "name": "Wallet"})
    put_component(by_name(objs, 'Player'), {"type": "MoneyIvent", "txtMon": "HUD/Wallet/Coins/Count",
                                            "txtMonSer": "HUD/Wallet/Gems/Count",
                                            "startingMoney": STARTING_MONEY, "startingMoneySer": STARTING_MONEY_SER})
    put_component(by_name(objs, 'Level'), {"type": "FinishReward", "FinishPanel": "FinishPanel", "cs": "Player",
                                           "coinRate": COIN_RATE})

def wire_level1(path='content/scenes/Level1.json', bag='Inventory/Frame/Bag'):
    level = json.load(open(path))
    objs = level['objects']
    wire_wallet(objs)
    sets = [{"object": "Window/Close", "type": "Button", "onClick": [call("Player", "MoneyIvent", "Open")]},
            {"object": "Window/Coins/Count", "type": "FieldCount", "source": "Player"},
            {"object": "Window/Gems/Count", "type": "FieldCount", "source": "Player"}]
    for page_name, kind, goods in (("Weapons", "BuyItem", WEAPONS), ("Supplies", "BuyItemPatron", SUPPLIES)):
        for item_id, _ in goods:
            sets.append({"object": "Window/%s/%s" % (page_name, item_id), "type": kind, "inventory": bag,
                         "equipment": "Inventory/Frame/Equipment"})
    put_object(objs, {"template": "ui/shop_panel", "name": "Shop", "set": sets})

    hud = by_name(objs, 'HUD')
    put_child(hud, button("ShopButton", "Shop", (120, 44), (-150, -124), [call("Player", "MoneyIvent", "Open")],
                          anchor=(1, 1), pivot=(1, 1)))

    component(by_name(objs, 'Player'), 'MoneyIvent')['Shop'] = 'Shop'
    component(by_name(objs, 'Level'), 'ControllerTime')['Magazin'] = 'Shop'
    write(level, path)


# ---- Level2 has no inventory yet, so no shop: the wallet and the finish reward --------------------------
def wire_level2(path='content/scenes/Level2.json'):
    level = json.load(open(path))
    wire_wallet(level['objects'])
    write(level, path)


# ---- the Sandbox: the developer wallet, the firearms take ammunition by looking ------------------------
def wire_sandbox(path='content/scenes/Sandbox.json'):
    level = json.load(open(path))
    objs = level['objects']
    hud = by_name(objs, 'HUD')
    put_child(hud, {"template": "ui/use_prompt", "name": "UsePrompt"})
    put_child(hud, text("DevMoney", "0", (240, 34), (20, -70), 24, "middleLeft", anchor=(0, 1), pivot=(0, 1)))
    put_child(hud, button("DevGrant", "+1000000", (150, 40), (20, -108), [call("Level", "Test1", "returnToMenu")],
                          anchor=(0, 1), pivot=(0, 1), font=18))
    put_component(by_name(objs, 'Level'), {"type": "Test1", "txt": "HUD/DevMoney"})
    weapons = by_name(by_name(by_name(objs, 'Player')['children'], 'Camera')['children'], 'Weapons')
    for firearm in weapons['children']:
        if component(firearm, 'GunScript'):
            put_component(firearm, {"type": "ManagerUP", "ButtonVzat": "HUD/UsePrompt"})
    put_object(objs, {"template": "prefabs/ammo_box", "name": "AmmoBox0",
                      "transform": {"position": [-2, 0.15, -1], "rotation": [0, 0, 0], "scale": [1, 1, 1]}})
    write(level, path)


wire_level1()
wire_level2()
wire_sandbox()
