#!/usr/bin/env python3
# Puts to work the components no shipped content used before:
# - the Sandbox, the one level without the interaction ray, gets its own coin counter (Coins on the player's
#   camera, its count on the heads-up display) and a few coins to the left of the spawn point, out of the
#   first view;
# - the Sandbox gets a loading wedge to the right of the spawn point, a sloped block whose collision is a
#   triangle mesh (MeshCollider), the one shape a box collider cannot give;
# - the ambush template marks its trigger volume with Triger, so the debug inspector shows it as one.
# Run from the repository root: python3 tools/coverage_content.py. Safe to run again: it replaces what it
# wrote before and leaves every other object as it was.
import math, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content_kit import read_json, write_json, by_name, rect, put_component, put_object, put_child

SANDBOX = 'content/scenes/Sandbox.json'
AMBUSH = 'content/templates/prefabs/ambush.json'

# ---- the ambush's trigger volume, marked -------------------------------------------------------------------
ambush = read_json(AMBUSH)
put_component(ambush, {"type": "Triger"})
write_json(AMBUSH, ambush)

sandbox = read_json(SANDBOX)
objects = sandbox['objects']

# ---- coins and their counter -------------------------------------------------------------------------------
camera = next(c for c in by_name(objects, 'Player')['children'] if c.get('name') == 'Camera')
PLAYER_LAYER = 8  # the counter's ray passes the player's own body
put_component(camera, {"type": "Coins", "ignoreLayer": 1 << PLAYER_LAYER, "CoinsText": "HUD/Coins", "dis": 3})
put_child(by_name(objects, 'HUD'), {"name": "Coins", "components": [
    rect((200, 40), (20, -60), anchor=(0, 1), pivot=(0, 1)),
    {"type": "Text", "text": "0", "fontSize": 28, "color": [1, 0.85, 0.3, 1]}]}, after='HP')
for n, (x, z) in enumerate([(-12, -8), (-12, -6), (-12, -4)]):
    put_object(objects, {"template": "prefabs/coin", "name": "Coin%d" % n,
                         "transform": {"position": [x, 1.1, z]}}, after='Lamp' if n == 0 else 'Coin%d' % (n - 1))

# ---- the loading wedge: 2 m wide, 3 m long, rising to 0.6 m at its back --------------------------------
W, L, H = 1.0, 1.5, 0.6  # half width, half length, height
vertices = [[-W, 0, -L], [W, 0, -L], [-W, 0, L], [W, 0, L], [-W, H, L], [W, H, L]]
triangles = [0, 2, 1, 1, 2, 3,   # floor
             0, 1, 4, 1, 5, 4,   # slope
             2, 4, 3, 3, 4, 5,   # back
             0, 4, 2,  1, 3, 5]  # sides
slope = math.hypot(2 * L, H)
tilt = -math.degrees(math.atan2(H, 2 * L))
wedge = {"name": "Wedge", "tag": "LevelPart", "transform": {"position": [12, 0, -6]}, "components": [
             {"type": "MeshCollider", "vertices": vertices, "triangles": triangles}],
         "children": [
             {"name": "Slope", "transform": {"position": [0, H / 2, 0], "rotation": [round(tilt, 2), 0, 0],
                                             "scale": [2 * W, 0.04, round(slope, 3)]},
              "components": [{"type": "MeshRenderer", "color": [0.5, 0.5, 0.52, 1], "texture": "metal"}]},
             {"name": "Back", "transform": {"position": [0, H / 2, L - 0.02], "scale": [2 * W, H, 0.04]},
              "components": [{"type": "MeshRenderer", "color": [0.42, 0.42, 0.44, 1], "texture": "metal"}]}]}
put_object(objects, wedge, after='Barrel')
write_json(SANDBOX, sandbox)
