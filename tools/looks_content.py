#!/usr/bin/env python3
# How the zombies, the player's weapons and the lamps look. Run from the repository root:
# python3 tools/looks_content.py (after weapon_templates.py and before audio_content.py and the level
# scripts, which copy the player from Level1). Safe to run again: it rebuilds the same looks each time.
#
# - Zombie figures: every part's "Look" child is rebuilt as a group of pieces (skin, clothes, shoes, hats),
#   posed by LimbSwing from the zombie's animator: the legs step (turning at the hip), the torso and head
#   lean into each blow and the forearms reach (the lunge). Only looks change: colliders, hit zones, bodies,
#   brains and sounds stay as they are. prefabs/zombie_worker, zombie_nurse and zombie_soldier are copies of
#   prefabs/zombie with other builds and clothes.
# - The simple zombies (prefabs/zombie_clip, prefabs/enemy) get figures of their own under their looks.
# - The firearms in the player's hands (Level1, Level2, Sandbox) get their own silhouettes.
# - prefabs/flicker_lamp, a hanging lamp whose light flickers (LampFlicker); one hangs in Level1 and Level2.
# - The player's footsteps follow the floor (FootstepSurface on the player).
import copy, json, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content_kit import read_json, write_json

T = 'content/templates'
SCENES = 'content/scenes'
PLAYER_LEVELS = ['Level1', 'Level2', 'Sandbox']


def piece(name, shape, pos, scale, color, texture=None, rot=None, shadows=True):
    tr = {"position": pos, "scale": scale}
    if rot: tr["rotation"] = rot
    mr = {"type": "MeshRenderer", "shape": shape, "color": color + [1] if len(color) == 3 else color}
    if texture: mr["texture"] = texture
    if not shadows: mr["castShadows"] = False
    return {"name": name, "transform": tr, "components": [mr]}


def group(pieces, swing=None):
    g = {"name": "Look"}
    if swing:
        g["components"] = [dict({"type": "LimbSwing", "animator": "."}, **swing)]
    g["children"] = pieces
    return g


def shade(c, k):
    return [round(min(1.0, x * k), 3) for x in c[:3]]


# ---- zombie figures -------------------------------------------------------------------------------------------
# A style: colours, a build (width of torso and limbs) and extra pieces per part.
BLOOD = [0.32, 0.03, 0.03]
STYLES = {
    "civilian": dict(skin=[0.45, 0.55, 0.4], shirt=[0.42, 0.34, 0.24], trousers=[0.2, 0.25, 0.38],
                     shoes=[0.16, 0.11, 0.08], hair=[0.16, 0.12, 0.08], build=1.0,
                     extra={"torso": [piece("ShirtFront", "cube", [0, 0.36, 0.121], [0.13, 0.56, 0.01], [0.8, 0.78, 0.7], "cloth")]}),
    "ambusher": dict(skin=[0.52, 0.56, 0.46], shirt=[0.62, 0.68, 0.7], trousers=[0.42, 0.44, 0.47],
                     shoes=[0.12, 0.12, 0.12], hair=None, build=0.96, extra={}),
    "runner": dict(skin=[0.55, 0.58, 0.55], shirt=[0.45, 0.16, 0.12], trousers=[0.4, 0.14, 0.1],
                   shoes=[0.75, 0.75, 0.72], hair=[0.1, 0.09, 0.08], build=0.92,
                   extra={"arm": [piece("Stripe", "cube", [0.062, 0, 0.12], [0.01, 0.03, 0.25], [0.9, 0.9, 0.88], shadows=False)],
                          "thigh": [piece("Stripe", "cube", [0.087, 0, 0], [0.01, 0.4, 0.03], [0.9, 0.9, 0.88], shadows=False)]}),
    "worker": dict(skin=[0.5, 0.55, 0.42], shirt=[0.35, 0.38, 0.42], trousers=[0.15, 0.18, 0.3],
                   shoes=[0.3, 0.2, 0.1], hair=None, build=1.14,
                   extra={"torso": [piece("Vest", "cube", [0, 0.36, 0], [0.49, 0.5, 0.28], [0.95, 0.45, 0.08], "cloth"),
                                    piece("StripeLow", "cube", [0, 0.24, 0.141], [0.5, 0.04, 0.01], [0.92, 0.92, 0.62], shadows=False),
                                    piece("StripeHigh", "cube", [0, 0.42, 0.141], [0.5, 0.04, 0.01], [0.92, 0.92, 0.62], shadows=False)],
                          "head": [piece("HardHat", "sphere", [0, 0.07, 0], [0.3, 0.2, 0.31], [0.95, 0.78, 0.08], "metal"),
                                   piece("Brim", "cylinder", [0, 0.04, 0.02], [0.34, 0.015, 0.36], [0.95, 0.78, 0.08], "metal")]}),
    "nurse": dict(skin=[0.62, 0.66, 0.58], shirt=[0.86, 0.87, 0.84], trousers=[0.86, 0.87, 0.84],
                  shoes=[0.9, 0.9, 0.9], hair=[0.5, 0.36, 0.18], build=0.88,
                  extra={"torso": [piece("Skirt", "cube", [0, -0.2, -0.05], [0.4, 0.32, 0.3], [0.86, 0.87, 0.84], "cloth"),
                                   piece("StainBelly", "cube", [-0.07, 0.1, 0.122], [0.18, 0.2, 0.01], BLOOD, shadows=False),
                                   piece("StainSkirt", "cube", [0.08, -0.22, 0.102], [0.14, 0.16, 0.01], BLOOD, shadows=False)],
                         "head": [piece("Cap", "cube", [0, 0.13, 0.02], [0.2, 0.07, 0.14], [0.95, 0.95, 0.95], "cloth"),
                                  piece("Cross", "cube", [0, 0.13, 0.092], [0.05, 0.05, 0.005], [0.8, 0.08, 0.08], shadows=False),
                                  piece("Bun", "sphere", [0, 0.02, -0.15], [0.12, 0.12, 0.1], [0.5, 0.36, 0.18], "skin")]}),
    "soldier": dict(skin=[0.45, 0.5, 0.38], shirt=[0.3, 0.34, 0.2], trousers=[0.3, 0.34, 0.2],
                    shoes=[0.07, 0.07, 0.07], hair=None, build=1.06,
                    extra={"torso": [piece("Vest", "cube", [0, 0.38, 0], [0.46, 0.46, 0.29], [0.2, 0.23, 0.14], "cloth"),
                                     piece("PouchL", "cube", [-0.11, 0.24, 0.16], [0.09, 0.11, 0.05], [0.24, 0.27, 0.16], "cloth"),
                                     piece("PouchM", "cube", [0, 0.24, 0.16], [0.09, 0.11, 0.05], [0.24, 0.27, 0.16], "cloth"),
                                     piece("PouchR", "cube", [0.11, 0.24, 0.16], [0.09, 0.11, 0.05], [0.24, 0.27, 0.16], "cloth"),
                                     piece("Pack", "cube", [0, 0.36, -0.19], [0.32, 0.38, 0.12], [0.26, 0.28, 0.17], "cloth"),
                                     piece("Belt", "cube", [0, 0.0, 0], [0.45, 0.05, 0.27], [0.06, 0.06, 0.05])],
                           "head": [piece("Helmet", "sphere", [0, 0.06, -0.01], [0.33, 0.23, 0.34], [0.28, 0.32, 0.19], "metal"),
                                    piece("Rim", "cylinder", [0, 0.02, -0.01], [0.35, 0.02, 0.36], [0.24, 0.28, 0.16], "metal")]}),
    "chaser": dict(skin=[0.42, 0.52, 0.32], shirt=None, trousers=[0.2, 0.32, 0.18], shoes=None, hair=None,
                   build=1.25,
                   extra={"torso": [piece("Rib%d" % i, "cube", [0, 0.3 + 0.07 * i, 0.127], [0.3, 0.018, 0.01],
                                          [0.25, 0.3, 0.2], shadows=False) for i in range(4)]
                          + [piece("Wound", "sphere", [0.1, 0.12, 0.12], [0.12, 0.1, 0.03], BLOOD, shadows=False)]}),
}

# The lean into a blow and the forward reach, shared by the torso and the head so that they stay together.
LEAN = {"walkAngle": 4, "attackAngle": 10, "reach": 0.06, "phase": 0.25}
HIP = [0, -0.15, 0]  # where the torso turns, from the root
HEAD_AT = [0, 0.8, 0.02]


def torso_pieces(s):
    w = s["build"]
    top = s["shirt"] or s["skin"]
    out = [piece("Torso", "cube", [0, 0.3, 0], [0.42 * w, 0.7, 0.24], top, "cloth" if s["shirt"] else "skin"),
           piece("Hips", "cube", [0, -0.08, -0.03], [0.4 * w, 0.18, 0.25], s["trousers"], "cloth"),
           piece("Neck", "capsule", [0, 0.69, 0.01], [0.11, 0.12, 0.11], s["skin"], "skin")]
    if s["shirt"]:
        out.append(piece("Stain", "cube", [0.08, 0.18, 0.121], [0.14, 0.2, 0.01], BLOOD, shadows=False))
    return out + s["extra"].get("torso", [])


def head_pieces(s):
    skin = s["skin"]
    out = [piece("Skull", "sphere", [0, 0, 0], [0.26, 0.29, 0.27], skin, "skin"),
           piece("Jaw", "cube", [0, -0.11, 0.045], [0.16, 0.07, 0.14], shade(skin, 0.85), "skin", [18, 0, 0]),
           piece("Mouth", "cube", [0, -0.075, 0.105], [0.1, 0.03, 0.02], [0.12, 0.03, 0.03], shadows=False)]
    for side, x in (("L", -0.06), ("R", 0.06)):
        out.append(piece("Socket" + side, "sphere", [x, 0.025, 0.118], [0.07, 0.05, 0.03], [0.1, 0.08, 0.06], shadows=False))
        out.append(piece("Eye" + side, "sphere", [x, 0.025, 0.128], [0.035, 0.03, 0.015], [0.85, 0.82, 0.55], shadows=False))
    if s["hair"]:
        out.append(piece("Hair", "sphere", [0, 0.05, -0.03], [0.275, 0.24, 0.27], s["hair"], "skin"))
    return out + s["extra"].get("head", [])


def arm_pieces(s):
    w = s["build"]
    sleeve = s["shirt"] or s["skin"]
    out = [piece("Sleeve", "capsule", [0, 0, 0.12], [0.12 * w, 0.27, 0.12 * w], sleeve, "cloth" if s["shirt"] else "skin", [90, 0, 0]),
           piece("Forearm", "capsule", [0, 0, 0.33], [0.095 * w, 0.24, 0.095 * w], s["skin"], "skin", [90, 0, 0]),
           piece("Hand", "cube", [0, -0.01, 0.46], [0.09, 0.04, 0.1], shade(s["skin"], 0.9), "skin")]
    if s["shirt"]:
        out.append(piece("Cuff", "cylinder", [0, 0, 0.245], [0.128 * w, 0.03, 0.128 * w], shade(sleeve, 0.8), "cloth", [90, 0, 0]))
    return out + s["extra"].get("arm", [])


def thigh_pieces(s):
    return [piece("Thigh", "cube", [0, 0, 0], [0.17 * s["build"], 0.4, 0.17], s["trousers"], "cloth")] + s["extra"].get("thigh", [])


def shin_pieces(s):
    out = [piece("Shin", "cube", [0, 0.02, 0], [0.15 * s["build"], 0.36, 0.15], s["trousers"] if s["shoes"] else s["skin"],
                 "cloth" if s["shoes"] else "skin")]
    if s["shoes"]:
        out.append(piece("Shoe", "cube", [0, -0.17, 0.04], [0.15, 0.08, 0.26], s["shoes"], "cloth"))
    else:
        out.append(piece("Foot", "cube", [0, -0.17, 0.04], [0.13, 0.07, 0.22], shade(s["skin"], 0.8), "skin"))
    return out


# Each part: its pieces, and its swing (None on a corpse, whose parts the physics poses). A step: the thigh
# turns at the hip, the shin with it a little further and later (the knee); in a blow the left foot goes
# forward and the right back (the lunge).
def part_swings(arms_swing_on_looks):
    hip_in_head = [HIP[i] - HEAD_AT[i] for i in range(3)]
    arm = lambda phase: ({"walkAngle": 20, "attackAngle": -60, "phase": phase, "reach": 0.1} if arms_swing_on_looks
                         else {"walkAngle": 0, "attackAngle": 0, "reach": 0.1})
    return {
        None: (torso_pieces, dict(LEAN, pivot=HIP)),
        "Head": (head_pieces, dict(LEAN, pivot=hip_in_head)),
        "LeftArm": (arm_pieces, arm(0)),
        "RightArm": (arm_pieces, arm(0.5)),
        "LeftThigh": (thigh_pieces, {"walkAngle": 26, "phase": 0.5, "attackAngle": -16, "pivot": [0, 0.19, 0]}),
        "RightThigh": (thigh_pieces, {"walkAngle": 26, "phase": 0, "attackAngle": 10, "pivot": [0, 0.19, 0]}),
        "LeftShin": (shin_pieces, {"walkAngle": 32, "phase": 0.55, "attackAngle": -16, "pivot": [0, 0.57, 0]}),
        "RightShin": (shin_pieces, {"walkAngle": 32, "phase": 0.05, "attackAngle": 10, "pivot": [0, 0.57, 0]}),
    }


def child(obj, name):
    return next((c for c in obj.get("children", []) if c.get("name") == name), None)


def dress_figure(tree, style, animated=True):
    s = STYLES[style]
    has_part_swing = lambda o: any(c.get("type") == "LimbSwing" for c in o.get("components", []))
    for part_name, (make, swing) in part_swings(not has_part_swing(child(tree, "LeftArm"))).items():
        part = tree if part_name is None else child(tree, part_name)
        kept = [c for c in part.get("children", []) if c.get("name") != "Look"]
        part["children"] = [group(make(s), swing if animated else None)] + kept


# ---- the simple zombies -----------------------------------------------------------------------------------------

def dress_shambler(tree):
    # A shambler in a long, torn raincoat with its hood up, arms hanging forward; the clip chaser's Model
    # keeps its Body and Head (their clips play on the Model), the rest are looks beside them.
    model = child(tree, "Model")
    coat, skin = [0.16, 0.22, 0.38], [0.62, 0.6, 0.5]
    body, head = child(model, "Body"), child(model, "Head")
    body["components"][0].update({"color": coat + [1], "texture": "cloth"})
    head["components"][0].update({"color": skin + [1], "texture": "skin"})
    extra = [piece("Hood", "sphere", [0, 0.9, -0.03], [0.3, 0.32, 0.3], shade(coat, 0.8), "cloth"),
             piece("Hem", "cylinder", [0, -0.28, 0], [0.46, 0.1, 0.3], shade(coat, 0.85), "cloth"),
             piece("EyeL", "sphere", [-0.05, 0.88, 0.145], [0.04, 0.03, 0.015], [0.9, 0.85, 0.4], shadows=False),
             piece("EyeR", "sphere", [0.05, 0.88, 0.145], [0.04, 0.03, 0.015], [0.9, 0.85, 0.4], shadows=False)]
    for side, x in (("Left", -0.24), ("Right", 0.24)):
        extra += [piece(side + "Sleeve", "capsule", [x, 0.45, 0.14], [0.11, 0.34, 0.11], coat, "cloth", [62, 0, 0]),
                  piece(side + "Hand", "sphere", [x, 0.33, 0.32], [0.08, 0.08, 0.1], skin, "skin"),
                  piece(side + "Leg", "capsule", [x * 0.45, -0.62, 0], [0.13, 0.5, 0.13], [0.22, 0.2, 0.18], "cloth"),
                  piece(side + "Boot", "cube", [x * 0.45, -0.9, 0.04], [0.14, 0.08, 0.24], [0.1, 0.08, 0.06], "cloth")]
    model["children"] = [body, head] + extra


def dress_crawler(tree):
    # A legless crawler dragging itself along the floor on its arms, inside its old box.
    skin, rags = [0.5, 0.52, 0.44], [0.3, 0.27, 0.22]
    look = child(tree, "Look")
    tree["children"] = [c for c in tree["children"] if c.get("name") != "Look"] + [{
        "name": "Look",
        "children": [
            piece("Torso", "cube", [0, -0.13, 0.0], [0.42, 0.24, 0.6], rags, "cloth", [-8, 0, 0]),
            piece("Head", "sphere", [0, -0.02, 0.38], [0.24, 0.25, 0.26], skin, "skin"),
            piece("Jaw", "cube", [0, -0.12, 0.44], [0.15, 0.06, 0.12], shade(skin, 0.85), "skin", [20, 0, 0]),
            piece("EyeL", "sphere", [-0.055, 0.0, 0.5], [0.04, 0.03, 0.015], [0.9, 0.85, 0.4], shadows=False),
            piece("EyeR", "sphere", [0.055, 0.0, 0.5], [0.04, 0.03, 0.015], [0.9, 0.85, 0.4], shadows=False),
            piece("LeftArm", "capsule", [-0.24, -0.18, 0.36], [0.1, 0.42, 0.1], skin, "skin", [70, 20, 0]),
            piece("RightArm", "capsule", [0.24, -0.2, 0.3], [0.1, 0.42, 0.1], skin, "skin", [80, -15, 0]),
            piece("Stump", "cube", [0, -0.2, -0.36], [0.34, 0.14, 0.14], BLOOD, "skin"),
        ]}]
    del look


# ---- the firearms in the hands ------------------------------------------------------------------------------------
# Each Model keeps its Body, Barrel, Grip and Hand (and the rifle its Scope) and gains what makes it itself.
GUNMETAL, BLACK, WOOD = [0.24, 0.25, 0.27], [0.07, 0.07, 0.08], [0.42, 0.26, 0.13]
SKIN, SLEEVE = [0.78, 0.62, 0.5], [0.22, 0.25, 0.2]


def held(name, shape, pos, scale, color, texture="metal", rot=None):
    p = piece(name, shape, pos, scale, color, texture, rot, shadows=False)
    return {"name": p.pop("name"), "layer": "Weapon", **p}


def hands(support_z):
    # The trigger hand with its sleeve, and the other hand under the fore-end.
    return [held("Hand", "capsule", [0.02, -0.1, -0.05], [0.08, 0.16, 0.08], SKIN, "skin"),
            held("Sleeve", "capsule", [0.05, -0.16, -0.25], [0.11, 0.3, 0.11], SLEEVE, "cloth", [70, 0, 0]),
            held("SupportHand", "capsule", [-0.02, -0.06, support_z], [0.08, 0.15, 0.08], SKIN, "skin", [0, 0, 70]),
            held("SupportSleeve", "capsule", [-0.14, -0.13, support_z - 0.16], [0.11, 0.3, 0.11], SLEEVE, "cloth", [60, 30, 0])]


GUNS = {
    # A black automatic rifle: long curved magazine, carrying handle, muzzle brake, straight stock.
    "Automat": [held("Body", "cube", [0, 0, 0.1], [0.07, 0.1, 0.3], GUNMETAL),
                held("Barrel", "cylinder", [0, 0.025, 0.38], [0.03, 0.26, 0.03], BLACK, rot=[90, 0, 0]),
                held("Handguard", "cube", [0, 0.01, 0.34], [0.065, 0.07, 0.2], BLACK, "cloth"),
                held("Brake", "cylinder", [0, 0.025, 0.52], [0.045, 0.05, 0.045], BLACK, rot=[90, 0, 0]),
                held("Sight", "cube", [0, 0.065, 0.48], [0.01, 0.045, 0.01], BLACK),
                held("Handle", "cube", [0, 0.085, 0.07], [0.03, 0.035, 0.16], GUNMETAL),
                held("Magazine", "cube", [0, -0.11, 0.16], [0.045, 0.17, 0.07], BLACK, rot=[-14, 0, 0]),
                held("Grip", "cube", [0, -0.08, 0.0], [0.05, 0.12, 0.06], BLACK, rot=[-15, 0, 0]),
                held("Stock", "cube", [0, -0.01, -0.17], [0.05, 0.09, 0.22], BLACK)] + hands(0.32),
    # A pump shotgun: wide twin tubes, a wooden pump and stock, a bead at the muzzle.
    "Shotgun": [held("Body", "cube", [0, 0, 0.08], [0.075, 0.1, 0.22], GUNMETAL),
                held("Barrel", "cylinder", [0, 0.03, 0.4], [0.045, 0.34, 0.045], GUNMETAL, rot=[90, 0, 0]),
                held("Tube", "cylinder", [0, -0.015, 0.36], [0.04, 0.28, 0.04], BLACK, rot=[90, 0, 0]),
                held("Pump", "cube", [0, -0.015, 0.34], [0.075, 0.06, 0.16], WOOD, "wood"),
                held("Bead", "sphere", [0, 0.06, 0.73], [0.015, 0.015, 0.015], [0.8, 0.75, 0.5]),
                held("Grip", "cube", [0, -0.08, 0.0], [0.05, 0.12, 0.06], WOOD, "wood", [-20, 0, 0]),
                held("Stock", "cube", [0, -0.04, -0.2], [0.06, 0.12, 0.26], WOOD, "wood", [6, 0, 0])] + hands(0.34),
    # A bolt-action hunting rifle: long wooden stock to the muzzle, a slim barrel, a bolt handle, a big scope.
    "Rifle": [held("Body", "cube", [0, 0, 0.1], [0.06, 0.08, 0.26], GUNMETAL),
              held("Barrel", "cylinder", [0, 0.02, 0.5], [0.025, 0.42, 0.025], GUNMETAL, rot=[90, 0, 0]),
              held("Forestock", "cube", [0, -0.02, 0.36], [0.065, 0.07, 0.42], WOOD, "wood"),
              held("Bolt", "capsule", [0.05, 0.02, 0.02], [0.02, 0.07, 0.02], [0.6, 0.6, 0.62], rot=[0, 0, 80]),
              held("BoltKnob", "sphere", [0.085, 0.015, 0.02], [0.03, 0.03, 0.03], [0.6, 0.6, 0.62]),
              held("Scope", "cylinder", [0, 0.09, 0.15], [0.045, 0.22, 0.045], BLACK, rot=[90, 0, 0]),
              held("ScopeFront", "cylinder", [0, 0.09, 0.34], [0.06, 0.04, 0.06], BLACK, rot=[90, 0, 0]),
              held("ScopeMount", "cube", [0, 0.055, 0.15], [0.02, 0.03, 0.12], BLACK),
              held("Grip", "cube", [0, -0.07, -0.01], [0.05, 0.1, 0.06], WOOD, "wood", [-25, 0, 0]),
              held("Stock", "cube", [0, -0.04, -0.2], [0.06, 0.12, 0.28], WOOD, "wood", [8, 0, 0])] + hands(0.36),
}


def sleeve_flare_gun():
    # The flare gun's hands (its own template) get the same sleeves as the firearms'.
    path = os.path.join(T, "weapons/flare_gun.json")
    tree = read_json(path)
    model = child(tree, "Model")
    model["children"] = [c for c in model["children"] if c.get("name") not in ("Sleeve", "SupportSleeve")]
    model["children"] += [held("Sleeve", "capsule", [0.05, -0.17, -0.24], [0.11, 0.3, 0.11], SLEEVE, "cloth", [70, 0, 0]),
                          held("SupportSleeve", "capsule", [-0.12, -0.2, -0.2], [0.11, 0.3, 0.11], SLEEVE, "cloth", [60, 30, 0])]
    write_json(path, tree)


def find(objs, name):
    for o in objs:
        if o.get("name") == name:
            return o
        found = find(o.get("children", []), name)
        if found:
            return found
    return None


def dress_guns(level):
    weapons = find(level["objects"], "Weapons")
    for gun, looks in GUNS.items():
        model = child(find(weapons.get("children", []), gun) or {}, "Model")
        if model is not None:
            model["children"] = copy.deepcopy(looks)


# ---- the flickering lamp and footsteps ----------------------------------------------------------------------

LAMP = {
    "name": "FlickerLamp",
    "components": [{"type": "Light", "kind": "point", "color": [1.0, 0.86, 0.62, 1], "intensity": 1.2, "range": 9},
                   {"type": "LampFlicker", "bulb": "Bulb", "seed": 1, "minIntensity": 0.1, "maxIntensity": 1.2}],
    "children": [
        piece("Cord", "cylinder", [0, 0.45, 0], [0.015, 0.7, 0.015], [0.08, 0.08, 0.08], shadows=False),
        piece("Shade", "cylinder", [0, 0.1, 0], [0.42, 0.12, 0.42], [0.3, 0.34, 0.3], "metal", shadows=False),
        piece("Bulb", "sphere", [0, 0.0, 0], [0.13, 0.15, 0.13], [1.0, 0.95, 0.8], shadows=False)]}

# One lamp in each of the first levels, over the start room; each level's own seed.
LAMPS_IN = {"Level1": ([0, 3.0, 0], 7), "Level2": ([0, 3.0, 2], 11)}


def put_lamp(level, position, seed):
    entry = find(level["objects"], "FlickerLamp")
    if entry is None:
        entry = {"template": "prefabs/flicker_lamp", "name": "FlickerLamp"}
        level["objects"].append(entry)
    entry["transform"] = {"position": position}
    entry["set"] = [{"type": "LampFlicker", "seed": seed}]


def put_footsteps(level):
    player = next((o for o in level["objects"] if o.get("name") == "Player"), None)
    if player is None:
        return
    move = next((c for c in player.get("components", []) if c.get("type") == "PlayerMovementScript"), None)
    if not move or "walkSound" not in move:
        return
    steps = next((c for c in player["components"] if c.get("type") == "FootstepSurface"), None)
    if steps is None:
        steps = {"type": "FootstepSurface"}
        player["components"].append(steps)
    steps.update({"walkSound": move["walkSound"], "runSound": move["runSound"]})


def write_template(tid, tree):
    # The zombie templates are kept in plain two-space JSON, as audio_content.py writes them.
    with open(os.path.join(T, tid + ".json"), "w") as f:
        f.write(json.dumps(tree, indent=2) + "\n")


def template(tid):
    with open(os.path.join(T, tid + ".json")) as f:
        return json.load(f)


def main():
    for tid, style, animated in (("prefabs/zombie", "civilian", True), ("prefabs/z5", "ambusher", True),
                                 ("prefabs/zombie_runner", "runner", True), ("prefabs/zombi", "chaser", True),
                                 ("prefabs/zombi_ragdoll", "chaser", False)):
        tree = template(tid)
        dress_figure(tree, style, animated)
        write_template(tid, tree)
    base = template("prefabs/zombie")
    for variant, name in (("worker", "ZombieWorker"), ("nurse", "ZombieNurse"), ("soldier", "ZombieSoldier")):
        tree = copy.deepcopy(base)
        tree["name"] = name
        dress_figure(tree, variant)
        write_template("prefabs/zombie_" + variant, tree)
    for tid, dress in (("prefabs/zombie_clip", dress_shambler), ("prefabs/enemy", dress_crawler)):
        tree = template(tid)
        dress(tree)
        write_template(tid, tree)

    sleeve_flare_gun()
    with open(os.path.join(T, "prefabs/flicker_lamp.json"), "w") as f:
        f.write(json.dumps(LAMP, indent=2) + "\n")

    for name in PLAYER_LEVELS:
        path = os.path.join(SCENES, name + ".json")
        if not os.path.exists(path):
            continue
        level = read_json(path)
        dress_guns(level)
        put_footsteps(level)
        if name in LAMPS_IN:
            put_lamp(level, *LAMPS_IN[name])
        write_json(path, level)


if __name__ == "__main__":
    main()
