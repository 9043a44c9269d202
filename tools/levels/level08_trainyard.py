#!/usr/bin/env python3
# Level 8, the train yard at dusk: a fenced gravel yard with four tracks of rusting wagons (cover, and long
# lanes to see down), a tin shed by the east fence with supplies, the red-locked signal box by the west
# fence (the blue key and the floodlight panel, code 3-3-8, which lights the yard and wakes what sleeps in
# the far wagons), and the blue-locked north gate to the last platform, where the way out is.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import Level, Gap  # noqa: E402

FENCE = dict(height=3, texture='rust', color=(0.45, 0.33, 0.25))
SHED = dict(texture='metal', color=(0.5, 0.52, 0.5))
TRACKS = {  # track x -> wagons as (south end, north end)
    -16: [(2, 12), (16, 26), (36, 46)],
    -6: [(-2, 8), (22, 32), (40, 50)],
    6: [(6, 16), (20, 30), (44, 54)],
    16: [(0, 10), (26, 36), (40, 50)],
}
WAGON_COLORS = [(0.5, 0.22, 0.15), (0.2, 0.3, 0.38), (0.35, 0.35, 0.3)]

lv = Level(8, 'Trainyard', theme='trainyard')
lv.start((0, 0, -6))
lv.rating((16, 12, 9, 6, 3))
lv.environment(sky=(0.46, 0.42, 0.44), fog=(0.42, 0.4, 0.42), fog_start=20, fog_end=95)
lv.music(ambience='wind')
lv.sun(rotation=(30, 140, 0), color=(0.95, 0.72, 0.55), intensity=0.65)

# ---- the yard: gravel, the fence, the tracks and their wagons --------------------------------------------
lv.floor('Ground', (-30, -10), (30, 64), 'gravel', (0.45, 0.43, 0.4), texture_scale=0.3)
lv.floor('PlatformGround', (-6, 64), (6, 72), 'gravel', (0.45, 0.43, 0.4), texture_scale=0.3)
lv.wall('FenceSouth', (-30.25, -10), (30.25, -10), **FENCE)
lv.wall('FenceWest', (-30, -9.75), (-30, 63.75), **FENCE)
lv.wall('FenceEast', (30, -9.75), (30, 63.75), **FENCE)
lv.wall('FenceNorth', (-30.25, 64), (30.25, 64), [Gap(30.25, door='door_locked_2', name='NorthGate')], **FENCE)
lv.wall('PlatformWest', (-6, 64.25), (-6, 72), **FENCE)
lv.wall('PlatformEast', (6, 64.25), (6, 72), **FENCE)
lv.wall('PlatformNorth', (-6.25, 72), (6.25, 72), **FENCE)
lv.floor('Platform', (-5.75, 64.25), (5.75, 71.75), 'concrete', (0.55, 0.55, 0.52), y=0.01, thickness=0.02)

for x in TRACKS:
    for side, dx in (('West', -0.7), ('East', 0.7)):
        lv.box(lv.unique('Rail' + side), (x + dx, 0.03, 27),
               (0.12, 0.06, 72), 'metal', (0.35, 0.3, 0.28), collider=False, tag=None, shadows=False)
wagons = [(x, south, north) for x, ends in TRACKS.items() for south, north in ends]
for n, (x, south, north) in enumerate(wagons):
    name, colour = 'Wagon%d' % n, WAGON_COLORS[n % len(WAGON_COLORS)]
    lv.box(name, (x, 1.7, (south + north) / 2), (3, 2.8, north - south), 'rust', colour, 0.4)
    lv.box(name + 'Frame', (x, 0.15, (south + north) / 2), (2.4, 0.3, north - south - 1), 'metal', (0.15, 0.15, 0.15))

# The tin shed by the east fence, open to the yard.
lv.wall('ShedWest', (22, 0.25), (22, 13.75), [Gap(6.75, 4)], **SHED)
lv.wall('ShedSouth', (22, 0), (29.75, 0), **SHED)
lv.wall('ShedNorth', (22, 14), (29.75, 14), **SHED)
lv.prop((28.8, 7), (1, 1, 4), 'metal', (0.45, 0.45, 0.45), name='ShedBench')

# The signal box by the west fence, red-locked.
lv.wall('SignalBoxEast', (-22, 40), (-22, 50), [Gap(5, door='door_locked_1', name='SignalBoxDoor')], **SHED)
lv.wall('SignalBoxSouth', (-29.75, 40), (-22.25, 40), **SHED)
lv.wall('SignalBoxNorth', (-29.75, 50), (-22.25, 50), **SHED)
lv.prop((-25.5, 45), (1, 1, 3), 'wood', (0.45, 0.35, 0.25), name='SignalDesk')
lv.prop((-29.2, 45), (0.6, 1.6, 3), 'metal', (0.3, 0.32, 0.3), name='LeverFrame')

# Crates between the tracks: cover that breaks the long lanes.
for x, z in [(-11, 5), (11, 19), (-1, 36), (11, 40), (-24, 20), (24, 30), (-11, 56)]:
    lv.prop((x, z), (1.2, 1.2, 1.2), 'wood', (0.55, 0.42, 0.25), name=lv.unique('CrateStack'))
lv.prop((21, 38), (1.6, 1.2, 1.6), 'wood', (0.55, 0.42, 0.25), name='TrackFourCrates')
lv.prop((-26, 2), (3, 2.4, 3), 'metal', (0.3, 0.35, 0.3), name='Transformer')

# ---- lights: the dusk sun, lamps over the lanes, floodlights that wait for the signal box ----------------
WARM = (1, 0.85, 0.6)
for pos in [(-11, 5, 0), (11, 5, 24), (-11, 5, 48), (26, 3.2, 7), (-26, 3.2, 45), (0, 4.5, 68)]:
    lv.light(pos, WARM, 1.4, 20)
for x, y, z in [(0, 7, 16), (0, 7, 40), (-20, 7, 30), (20, 7, 54)]:
    lamp = lv.place('prefabs/terminal_lamp', (x, y, z), name=lv.unique('Floodlight'))
    lv.prop((x, z), (0.2, y - 0.2, 0.2), 'metal', (0.3, 0.3, 0.3), name=lamp['name'] + 'Mast')

# ---- goals -----------------------------------------------------------------------------------------------
for pos in [(-2, 1.2, -8), (3, 1.2, 4), (-11, 1.2, 12), (11, 1.2, 8), (0, 1.2, 18), (-21, 1.2, 30),
            (21, 1.2, 22), (11, 1.2, 33), (-11, 1.2, 38), (0, 1.2, 46), (21, 1.2, 36.6), (26, 1.2, 12),
            (-27, 1.2, 42), (-11, 1.2, 60), (20, 1.2, 58), (0, 1.2, 70)]:
    lv.coin(pos)
lv.key(1, (21, 1.3, 38))
lv.key(2, (-25.5, 1.1, 44.5))
lv.note((3, 0, -8.6), yaw=180, text=(
    "Yard foreman:\nThe last train north waits past the far gate. The gate is chained; its blue key is in "
    "the signal box.\nThe signal box takes the red key. I left it on the crates by track four."))
lv.note((-24.5, 0, 47.5), yaw=180, text=(
    "Signal box:\nThe floodlight panel is 3, 3, 8, the yard number on the gate.\n"
    "Light the yard before you cross it. They come to the light, but at least you see them coming."))
lv.note((24.5, 0, 3), yaw=0, text=(
    "To whoever comes next:\nThe radio says soldiers hold the mall in town until the trucks come.\n"
    "Take the train north and walk from the station. Do not stop between the wagons."))
flood = sorted(n for n in lv.names if n.startswith('Floodlight'))
far = [lv.spawner((-11, 62), 180), lv.spawner((11, 62), 180), lv.spawner((-21, 60), 90)]
lv.place('prefabs/terminal', (-28.5, 1.2, 43.5), yaw=90, name='FloodlightPanel', set=[{
    'type': 'Terminal', 'Cod': [3, 3, 8], 'objCer': flood + [s['name'] for s in far],
    'funces': ['Liga'] * len(flood) + ['Insta'] * len(far), 'useDistance': 0}])
lv.finish((0, 0, 71.7), yaw=180)

lv.chest('ammo', (28.6, 0, 2))
lv.chest('bandage', (-5, 0, -9.3))
lv.chest('medkit', (28.6, 0, 12), yaw=-90)
lv.stash((29.2, 0, 9.5), ['items/bandage', 'items/ammo_assault'], yaw=-90)
lv.save_point((26, 0, 5))
lv.save_point((0, 0, 58))

# ---- zombies: yard workers, runners in the lanes, chasers between the wagons -----------------------------
for pos, yaw in [((0, 12), 180), ((-11, 20), 90), ((11, 12), 200), ((-21, 8), 45), ((21, 48), 180),
                 ((0, 40), 0), ((-11, 52), 90), ((-26, 46), 0)]:
    lv.zombie(pos, 'worker', yaw)
for pos, yaw in [((11, 30), 180), ((-21, 34), 90), ((0, 56), 180), ((-24, 12), 90), ((-11, 44), 0), ((11, 58), 180)]:
    lv.zombie(pos, 'runner', yaw)
for pos, yaw in [((11, 22), 180), ((-21, 56), 90), ((11, 50), 180), ((0, 30), 180)]:
    lv.zombie(pos, 'chaser', yaw)
lanes = [lv.spawner((-11, 28), 0), lv.spawner((11, 26), 0), lv.spawner((-21, 26), 0)]
track_four = [lv.spawner((21, 43), 180)]
gate = [lv.spawner((-11, 62.5), 180), lv.spawner((11, 62.5), 180)]
lv.ambush((0, 24), lanes, size=(8, 3, 4))
lv.ambush((21, 38), track_four)
lv.ambush((0, 60), gate, size=(8, 3, 4))
lv.zombie_cap(26)

# ---- things to pick up -----------------------------------------------------------------------------------
lv.pickup('ammo', (5, -3))
lv.pickup('ammo', (-24.5, 44))
lv.pickup('health', (-11, 30))
lv.pickup('health', (25, 11))
lv.pickup('grenades', (11, 45))
lv.weapon('rifle', (27, 3.5), yaw=60)
lv.barrel((-1, 26), explosive=True)
lv.barrel((1, 50), explosive=True)
lv.barrel((-28, 30))
lv.barrel((28, 20))
lv.grab_crate((-1.5, -9))
lv.write()
