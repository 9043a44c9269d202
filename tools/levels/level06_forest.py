#!/usr/bin/env python3
# Level 6, the forest camp at night: a dark clearing of tents round a dying campfire, the ranger's cabin
# (red door, its key in a tent), a supply shed, and the fence with the blue gate (its key in the cabin)
# before the parking lot where the way out is. It is dark: the flare gun lies by the start and flares are
# scattered along the paths.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import Level, Gap  # noqa: E402

lv = Level(6, 'Forest', theme='forest')
lv.start((0, 0, -28))
lv.rating((16, 13, 10, 6, 3))
lv.environment(sky=(0.03, 0.04, 0.07), fog=(0.04, 0.05, 0.08), fog_start=4, fog_end=32)
lv.music(ambience='night')
lv.sun(rotation=(35, 150, 0), color=(0.35, 0.42, 0.65), intensity=0.16, shadows=False)  # too faint to cast shadows

# ---- ground, paths, the forest's edge ------------------------------------------------------------------
lv.floor('Ground', (-32, -32), (32, 32), 'grass', (0.2, 0.28, 0.16))
for name, a, b in [('PathSouth', (-1.5, -31), (1.5, -10)), ('PathWest', (-20, -1.5), (-10, 1.5)),
                   ('PathEast', (10, -1.5), (20, 1.5)), ('PathNorth', (8.5, 10), (11.5, 31)),
                   ('Clearing', (-10, -10), (10, 10))]:
    lv.floor(name, a, b, 'dirt', (0.3, 0.24, 0.17), y=0.01, thickness=0.02, texture_scale=0.5)
for side, a, b in [('South', (-32.25, -32), (32.25, -32)), ('North', (-32.25, 32), (32.25, 32)),
                   ('West', (-32, -31.75), (-32, 31.75)), ('East', (32, -31.75), (32, 31.75))]:
    lv.wall('TreeLine' + side, a, b, height=6, thick=2, texture='leaves', color=(0.1, 0.18, 0.09), texture_scale=0.3)

TREES = [(-6, -24), (6, -22), (-10, -16), (12, -17), (-18, -24), (20, -26), (-25, -12), (25, -8), (-14, -6),
         (15, -6), (-28, 10), (26, 12), (-14, 14), (-4, 16), (4, 15), (18, 16), (-24, 20), (24, 20), (-8, -30),
         (-18, -9), (22, -18), (-28, -26), (28, -28), (-16, 26), (0, 26), (24, 28)]
for k, (x, z) in enumerate(TREES):
    lv.box('Trunk%d' % k, (x, 2.5, z), (0.6, 5, 0.6), 'wood', (0.28, 0.2, 0.13), shape='cylinder')
    lv.box('Crown%d' % k, (x, 5.5, z), (3.6, 3.2, 3.6), 'leaves', (0.12, 0.22, 0.1), shape='sphere', collider=False,
           texture_scale=1)

# ---- the camp ------------------------------------------------------------------------------------------
lv.prop((0, 0), (1.4, 0.3, 1.4), 'wood', (0.25, 0.15, 0.1), name='Campfire', collider=False)
lv.light((0, 0.8, 0), (1, 0.5, 0.2), 2.2, 14, name='CampfireGlow')
TENTS = [((-6, 5), 20, (0.35, 0.45, 0.3)), ((6, 6), -25, (0.55, 0.3, 0.2)), ((-7, -5), -30, (0.3, 0.35, 0.5)),
         ((7, -5), 35, (0.5, 0.45, 0.25))]
for k, ((x, z), yaw, color) in enumerate(TENTS):
    lv.prop((x, z), (2.6, 1.6, 3.2), 'paper', color, yaw=yaw, name='Tent%d' % k)
    lv.prop((x, z), (0.3, 2.0, 3.3), 'paper', [c * 0.8 for c in color], yaw=yaw, name='TentRidge%d' % k)
lv.prop((-2.5, 1.5), (2, 0.45, 0.5), 'wood', (0.35, 0.25, 0.15), name='LogBench0')
lv.prop((2.5, -1.5), (2, 0.45, 0.5), 'wood', (0.35, 0.25, 0.15), name='LogBench1')
lv.prop((3.5, 3), (1.2, 0.8, 0.8), 'wood', (0.45, 0.33, 0.2), name='CampTable')
lv.light((-6, 2.2, 2.5), (1, 0.8, 0.5), 0.7, 6, name='Lantern0')
lv.light((7, 2.2, -2.5), (1, 0.8, 0.5), 0.7, 6, name='Lantern1')

# ---- the ranger's cabin (red door) and the supply shed -------------------------------------------------
lv.room('Cabin', (-26, -4), (-18, 6), gaps={'E': [Gap(5, door='door_locked_1', name='CabinDoor')]}, texture='wood',
        color=(0.4, 0.28, 0.18), floor='wood', floor_color=(0.35, 0.25, 0.16), ceiling='wood')
lv.prop((-24.5, 4.5), (2, 0.8, 1), 'wood', (0.5, 0.35, 0.2), name='CabinTable')
lv.prop((-25.3, -2), (0.9, 0.5, 2), 'wood', (0.45, 0.3, 0.2), name='CabinBunk')
lv.light((-22, 3.1, 1), (1, 0.75, 0.45), 1.2, 9, name='CabinLamp')
lv.room('Shed', (18, -4), (25, 4), gaps={'W': [Gap(4, door='door')]}, texture='wood', color=(0.35, 0.3, 0.22),
        floor='concrete', ceiling='metal')
lv.prop((24, 2.5), (0.8, 1.6, 2.5), 'metal', (0.4, 0.42, 0.4), name='ShedShelf')
lv.light((21.5, 3.1, 0), (1, 0.85, 0.6), 0.9, 8, name='ShedLamp')

# ---- the fence, the parking lot and the way out ----------------------------------------------------------
lv.wall('Fence', (-31, 22), (31, 22), [Gap(41, door='door_locked_2', name='Gate')], height=2.6, thick=0.3,
        texture='wood', color=(0.35, 0.27, 0.18))
lv.floor('Lot', (-14, 23), (20, 31), 'gravel', (0.36, 0.35, 0.33), y=0.01, thickness=0.02)
lv.prop((-4, 27), (2.2, 1.4, 5), 'metal', (0.25, 0.3, 0.22), name='RangerTruck')
lv.prop((-4, 26.2), (2, 0.8, 2.2), 'metal', (0.2, 0.24, 0.18), y=1.4, name='RangerTruckCab')
lv.light((-4, 1.2, 24), (1, 0.95, 0.8), 1.8, 12, name='Headlights')
lv.finish((16, 0, 30.6), yaw=180)

# ---- goals -----------------------------------------------------------------------------------------------
for pos in [(-2, -20), (2, -14), (-8, -12), (9, -11), (-4, -3), (2, 8), (-9, 8), (-15, 0), (-22, 0),
            (-21, 5), (15, 0), (22, -2), (10, 15), (10, 20), (-10, 27), (8, 28), (26, -20), (-26, -20)]:
    lv.coin((pos[0], 1.2, pos[1]))
lv.coin_crate((-24, 0, -3))
lv.key(1, (3.5, 1.1, 3))
lv.key(2, (-24.5, 1.1, 4.5))
lv.note((1.5, 0, -26), yaw=180, text=(
    "Camp notice:\nThe lights went out on Friday. Keep a flare ready: they hate the red light.\n"
    "The ranger left the cabin key on the table in the camp."))
lv.note((-25, 0, 1.5), yaw=90, text=(
    "Ranger's log:\nThe gate key is on my table. The truck has half a tank.\n"
    "If I do not come back, drive to the valley road and do not stop."))
lv.note((20, 0, 20.5), yaw=180, text="They come out of the trees when the fire burns low. Run for the gate.")
lv.chest('medkit', (-25.35, 0, 2), yaw=90)
lv.chest('ammo', (24.35, 0, -2), yaw=-90)
lv.chest('bandage', (-3, 0, -8), yaw=0)
lv.stash((19, 0, 3.35), ['items/flares', 'items/flares', 'items/bandage', 'items/ammo_shells'], yaw=180)
lv.save_point((0, 0, -12))
lv.save_point((10, 0, 18))

# ---- zombies ---------------------------------------------------------------------------------------------
for kind, spots in [('walker', [(-4, -15), (5, -14), (-12, -9), (0, 6), (-5, -1), (8, 2), (-16, 4), (20, 8), (-8, 18),
                                (12, 26)]),
                    ('soldier', [(16, -12), (-22, 12)]),
                    ('runner', [(-20, -14), (22, -14), (0, 18), (6, 26), (-18, 28)]),
                    ('chaser', [(-22, 3), (22, 0), (14, 29)]),
                    ('crawler', [(-3, 10), (18, 14)])]:
    for x, z in spots:
        lv.zombie((x, z), kind, yaw=180)
lv.ambush((0, -8), [lv.spawner(p, 0) for p in [(-14, -16), (14, -16), (0, -20)]], size=(6, 3, 4))
lv.ambush((-19, 1), [lv.spawner(p, 90) for p in [(-28, 12), (-28, -10)]])
lv.ambush((21, 0), [lv.spawner(p, -90) for p in [(28, 10), (28, -8)]])
lv.ambush((10, 24), [lv.spawner(p, 180) for p in [(-6, 30), (2, 30), (20, 28)]])
lv.zombie_cap(26)

# ---- things to pick up: the flare gun and its flares matter here ------------------------------------------
lv.weapon('flare_gun', (-1.5, -25.5), yaw=20)
for x, z in [(1.5, -25), (-2, -12), (-9, 1), (12, -1), (-20, 1), (10, 12), (19, 1.5)]:
    lv.pickup('flares', (x, z))
lv.pickup('ammo', (2, -23))
lv.pickup('ammo', (-23, -2))
lv.pickup('health', (5, -4))
lv.pickup('health', (23, 2))
lv.pickup('grenades', (-6, 24))
lv.barrel((6, 3.5), explosive=True)
lv.barrel((-11, 25), explosive=True)
lv.barrel((23, -3))
lv.grab_crate((2.5, 27))
lv.write()
