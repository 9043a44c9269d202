#!/usr/bin/env python3
# Writes the melee, grenade and explosive templates (content/templates/weapons/, prefabs/) and the hands
# animator controllers they use (content/animators/hands_axe.json, hands_empty.json). Run from the
# repository root: python3 tools/weapon_templates.py. Safe to run again: it replaces what it wrote before.
# Held looks sit on the "Weapon" layer (drawn by the weapon camera) and cast no shadow; the axe and the
# empty hands are posed from their animator's states ("idle", "run", "attack") by LimbSwing.
import json, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jsonfmt import dump

AXE_CHOP = 60  # degrees the axe turns forward at the height of a swing
T = 'content/templates'
WOOD = [0.45, 0.29, 0.15, 1]; RED = [0.75, 0.08, 0.06, 1]; SKIN = [0.78, 0.62, 0.5, 1]
SLEEVE = [0.22, 0.25, 0.2, 1]; OLIVE = [0.25, 0.3, 0.16, 1]; STEEL = [0.55, 0.56, 0.58, 1]

def look(name, shape, pos, scale, color, texture=None, rot=None, layer=None, shadows=None):
    o = {"name": name}
    if layer: o["layer"] = layer
    tr = {"position": pos, "scale": scale}
    if rot: tr["rotation"] = rot
    o["transform"] = tr
    mr = {"type": "MeshRenderer", "shape": shape, "color": color}
    if texture: mr["texture"] = texture
    if shadows is not None: mr["castShadows"] = shadows
    o["components"] = [mr]
    return o

def held(name, shape, pos, scale, color, texture=None, rot=None):
    return look(name, shape, pos, scale, color, texture, rot, layer="Weapon", shadows=False)

def arm(side_x):
    # A hand, the sleeve's cuff round the wrist and the sleeve up the forearm.
    return [held("Hand", "capsule", [side_x, -0.02, 0.0], [0.07, 0.12, 0.07], SKIN, "skin", [90, 0, 0]),
            held("Cuff", "cylinder", [side_x + 0.015, -0.05, -0.1], [0.1, 0.04, 0.1], [0.16, 0.18, 0.14, 1], "cloth", [70, 0, 0]),
            held("Arm", "capsule", [side_x + 0.03, -0.08, -0.22], [0.09, 0.22, 0.09], SLEEVE, "cloth", [70, 0, 0])]

def axe_head_model():
    return [held("Handle", "cylinder", [0, 0.2, 0], [0.03, 0.5, 0.03], WOOD, "wood"),
            held("Head", "cube", [0, 0.42, 0.05], [0.025, 0.08, 0.12], RED, "metal"),
            held("Poll", "cube", [0, 0.42, -0.02], [0.035, 0.06, 0.04], RED, "metal"),
            held("Edge", "cube", [0, 0.42, 0.12], [0.012, 0.15, 0.03], STEEL, "metal")]

def write(tid, obj):
    path = os.path.join(T, tid + '.json')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        f.write(dump(obj) + '\n')

write("weapons/axe", {
    "name": "Axe", "tag": "Axe", "layer": "Weapon",
    "transform": {"position": [0.3, -0.48, 0.7]},
    "components": [
        {"type": "AudioSource"},
        {"type": "AxeScript", "minDamage": 25, "maxDamage": 41, "Force": 300, "distanse": 2.2,
         "Swing": "sounds/axe_swing", "Ydars": "sounds/axe_hit", "bloodEffect": "effects/blood"}],
    "children": [
        {"name": "Hands", "components": [{"type": "Animator", "controller": "animators/hands_axe"}]},
        {"name": "Model", "layer": "Weapon", "transform": {"rotation": [8, -12, 0]},
         "components": [{"type": "LimbSwing", "animator": "Hands", "walkAngle": 4, "attackAngle": AXE_CHOP}],
         "children": axe_head_model() + arm(0)}]})

write("weapons/hands", {
    "name": "EmptyHands", "layer": "Weapon",
    "transform": {"position": [0, -0.3, 0.45]},
    "components": [{"type": "NoWeapon"}, {"type": "GunHands", "handsAnimator": "Hands"}],
    "children": [
        {"name": "Hands", "components": [{"type": "Animator", "controller": "animators/hands_empty"}]},
        {"name": "Right", "layer": "Weapon", "transform": {"position": [0.22, 0, 0]},
         "components": [{"type": "LimbSwing", "animator": "Hands", "walkAngle": 3, "attackAngle": -40}],
         "children": arm(0)},
        {"name": "Left", "layer": "Weapon", "transform": {"position": [-0.22, 0, 0]}, "children": arm(0)}]})

grenade_looks = [look("Body", "sphere", [0, 0, 0], [0.09, 0.11, 0.09], OLIVE, "metal"),
                 look("Lever", "cube", [0.022, 0.045, 0], [0.014, 0.04, 0.024], STEEL, "metal"),
                 look("Ring", "cylinder", [-0.012, 0.058, 0], [0.03, 0.004, 0.03], STEEL, "metal")]

write("weapons/grenade_hands", {
    "name": "GrenadeHands", "layer": "Weapon",
    "transform": {"position": [0.25, -0.32, 0.6]},
    "components": [
        {"type": "AudioSource"},
        {"type": "brosoc", "Grenade": "prefabs/grenade", "brosocForce": 14, "minInterval": 0.5, "grenades": 3,
         "throwSound": "sounds/grenade_throw"}],
    "children": [
        {"name": "Model", "layer": "Weapon",
         "children": [held(o["name"], o["components"][0]["shape"],
                           [o["transform"]["position"][0], o["transform"]["position"][1] + 0.08,
                            o["transform"]["position"][2] + 0.02],
                           o["transform"]["scale"], o["components"][0]["color"], "metal") for o in grenade_looks]
                     + arm(0)}]})

write("prefabs/grenade", {
    "name": "Grenade", "tag": "Expoz",
    "components": [
        {"type": "SphereCollider", "radius": 0.07},
        {"type": "Rigidbody", "mass": 0.4},
        {"type": "Expoz", "radius": 6, "force": 900, "Damage": 80, "makeExplosion": True,
         "explosion": "effects/explosion"},
        {"type": "GrenadeFuse", "seconds": 3}],
    "children": grenade_looks})

# Grenades lying in the world: taking them puts the grenade hands into the drawn slot of the carrier.
write("prefabs/world_grenades", {
    "name": "WorldGrenades", "layer": "WeaponPickup",
    "components": [
        {"type": "BoxCollider", "size": [0.3, 0.16, 0.2]},
        {"type": "Rigidbody", "mass": 1.2},
        {"type": "WeaponIndex", "setWeapon": 6, "title": "grenades"}],
    "children": [{"name": "G%d" % i, "transform": {"position": [x, 0, 0]}, "children": grenade_looks}
                 for i, x in enumerate((-0.08, 0.08))]})

# A physical pellet: it takes its damage off a simple enemy it strikes, and goes after a while either way.
write("prefabs/pellet", {
    "name": "Pellet",
    "components": [
        {"type": "SphereCollider", "radius": 0.06},
        {"type": "Rigidbody", "mass": 0.05},
        {"type": "pellet", "damage": 50},
        {"type": "DestroyAfterTimeParticle", "timeToDestroy": 8}],
    "children": [look("Look", "sphere", [0, 0, 0], [0.12, 0.12, 0.12], [0.3, 0.3, 0.32, 1], "metal")]})

write("prefabs/barrel_expoz", {
    "name": "ExplosiveBarrel", "tag": "Expoz",
    "components": [
        {"type": "BoxCollider", "size": [0.6, 0.9, 0.6]},
        {"type": "Rigidbody", "mass": 30},
        {"type": "Expoz", "maxHealth": 100, "radius": 6, "force": 700, "Damage": 60, "makeExplosion": True,
         "explosion": "effects/explosion"}],
    "children": [
        look("Look", "cylinder", [0, 0, 0], [0.6, 0.9, 0.6], [0.8, 0.1, 0.06, 1], "metal"),
        look("BandTop", "cylinder", [0, 0.28, 0], [0.62, 0.04, 0.62], [0.2, 0.2, 0.2, 1], "metal"),
        look("BandBottom", "cylinder", [0, -0.28, 0], [0.62, 0.04, 0.62], [0.2, 0.2, 0.2, 1], "metal"),
        look("Sign", "cube", [0, 0.05, 0.305], [0.25, 0.25, 0.01], [0.95, 0.8, 0.1, 1])]})

write("prefabs/bullet", {
    "name": "Bullet",
    "components": [
        {"type": "BulletScript", "maxDistance": 100, "decalHitWall": "effects/decal", "floatInfrontOfWall": 0.01, "iskraEffect": "effects/sparks",
         "bloodEffect": "effects/blood", "impactForce": 100, "lifetime": 5}],
    "children": [look("Look", "capsule", [0, 0, 0], [0.02, 0.02, 0.05], [0.85, 0.65, 0.2, 1], "metal",
                      [90, 0, 0])]})

write("prefabs/world_axe", {
    "name": "WorldAxe", "layer": "WeaponPickup",
    "components": [
        {"type": "BoxCollider", "size": [0.2, 0.1, 0.7], "center": [0, 0, 0.05]},
        {"type": "Rigidbody", "mass": 2},
        {"type": "WeaponIndex", "setWeapon": 4, "title": "axe"}],
    "children": [
        {"name": "Model", "transform": {"rotation": [90, 0, 0], "position": [0, 0, -0.15]},
         "children": [look("Handle", "cylinder", [0, 0.2, 0], [0.04, 0.3, 0.04], WOOD, "wood"),
                      look("Head", "cube", [0, 0.48, 0.07], [0.035, 0.12, 0.18], RED, "metal")]}]})

# The walk-in trigger sits on the object with the GrenadeBox: a collider's contacts go to its own object
# (and its body's), never to its parent.
write("prefabs/grenade_box", {
    "name": "GrenadeBox",
    "components": [
        {"type": "SphereCollider", "isTrigger": True, "radius": 0.9, "center": [0, 0.4, 0]},
        {"type": "GrenadeBox", "amount": 3, "pickupSound": "sounds/pickup"}],
    "children": [
        {"name": "Solid", "components": [{"type": "BoxCollider", "size": [0.5, 0.3, 0.35]}]},
        look("Crate", "cube", [0, 0, 0], [0.5, 0.3, 0.35], OLIVE, "wood"),
        look("Label", "cube", [0, 0.02, 0.176], [0.3, 0.1, 0.005], [0.9, 0.85, 0.6, 1], "paper")]})

def controller(path, params, entry, states, transitions):
    with open(path, 'w') as f:
        f.write(dump({"parameters": params, "entry": entry, "states": states, "transitions": transitions}) + '\n')

controller("content/animators/hands_axe.json",
           {"Run": "trigger", "Idle": "trigger", "Ydar1": "trigger"}, "idle",
           [{"name": "idle", "length": 2.0, "loop": True}, {"name": "run", "length": 0.6, "loop": True},
            {"name": "attack", "length": 0.35}],
           [{"from": "any", "to": "attack", "conditions": [["Ydar1"]]},
            {"from": "attack", "to": "idle", "exitTime": 1.0},
            {"from": "idle", "to": "run", "conditions": [["Run"]]},
            {"from": "run", "to": "idle", "conditions": [["Idle"]]}])
controller("content/animators/hands_empty.json",
           {"Run": "trigger", "Idle": "trigger", "meeleAttack": "bool"}, "idle",
           [{"name": "idle", "length": 2.0, "loop": True}, {"name": "run", "length": 0.6, "loop": True},
            {"name": "attack", "length": 0.25}],
           [{"from": "any", "to": "attack", "conditions": [["meeleAttack", True]]},
            {"from": "attack", "to": "idle", "exitTime": 1.0, "conditions": [["meeleAttack", False]]},
            {"from": "idle", "to": "run", "conditions": [["Run"]]},
            {"from": "run", "to": "idle", "conditions": [["Idle"]]}])
