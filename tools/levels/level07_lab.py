#!/usr/bin/env python3
# Level 7, the underground lab: a lift lobby, a corridor into a pillared atrium, the security office to the
# west (the red key and a desk panel that lights the lab wing), the red-locked lab wing to the east with its
# specimen tanks (the blue key), and the blue-locked lift corridor to the north, where the lift panel wants
# the code the notes give (4-7-1-2) and the lift door is the way out.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import Level, Gap  # noqa: E402

WALLS = dict(texture='plaster', color=(0.72, 0.75, 0.74))
LAB_WALLS = dict(texture='tiles', color=(0.78, 0.84, 0.84))

lv = Level(7, 'Lab', theme='lab')
lv.start((0, 0, -3))
lv.rating((16, 12, 9, 6, 3))
lv.environment(sky=(0.05, 0.07, 0.08), fog=(0.07, 0.1, 0.11), fog_start=6, fog_end=38)
lv.music(ambience='hum')

# ---- shell: tiled floors under the rooms only (nothing walkable behind their walls), one low ceiling ------
ROOMS = {'Lobby': ((-6, -6), (6, 6)), 'Corridor': ((-1.5, 6), (1.5, 16)), 'Atrium': ((-12, 16), (12, 36)),
         'Security': ((-26, 16), (-12, 32)), 'LabWing': ((12, 16), (30, 36)), 'LiftCorridor': ((-1.5, 36), (1.5, 44)),
         'LiftHall': ((-6, 44), (6, 54))}
for room, (a, b) in ROOMS.items():
    lv.floor(room + 'Floor', a, b, 'tiles', (0.6, 0.64, 0.66), texture_scale=0.5)
lv.ceiling('Ceiling', (-28, -8), (32, 56), texture='concrete', color=(0.3, 0.32, 0.33))

# The lift lobby (start) and the corridor north.
lv.wall('LobbyS', (-6, -6), (6, -6), **WALLS)
lv.wall('LobbyW', (-6, -6), (-6, 6), **WALLS)
lv.wall('LobbyE', (6, -6), (6, 6), **WALLS)
lv.wall('LobbyN', (-6, 6), (6, 6), [Gap(6, 3)], **WALLS)
lv.wall('CorridorW', (-1.5, 6.25), (-1.5, 16), **WALLS)
lv.wall('CorridorE', (1.5, 6.25), (1.5, 16), **WALLS)

# The atrium: security office west, lab wing east (red), lift corridor north (blue).
lv.wall('AtriumS', (-12, 16), (12, 16), [Gap(12, 3)], **WALLS)
lv.wall('AtriumW', (-12, 16.25), (-12, 35.75), [Gap(7.75, door='door', name='SecurityDoor')], **WALLS)
lv.wall('AtriumE', (12, 16.25), (12, 35.75), [Gap(13.75, door='door_locked_1', name='LabDoor')], **WALLS)
lv.wall('AtriumN', (-12, 36), (12, 36), [Gap(12, door='door_locked_2', name='LiftDoor')], **WALLS)
for x, z in [(-6, 22), (6, 22), (-6, 30), (6, 30)]:
    lv.pillar((x, z), 1, texture='concrete', color=(0.5, 0.52, 0.52))
lv.prop((-9, 19), (3, 0.9, 0.8), 'metal', (0.55, 0.57, 0.6), name='BenchWest')
lv.prop((9, 33.5), (3, 0.9, 0.8), 'metal', (0.55, 0.57, 0.6), name='BenchEast')
lv.prop((0, 26), (2, 1, 2), 'metal', (0.3, 0.35, 0.4), name='ReceptionDesk')

# The security office.
lv.wall('SecurityS', (-26, 16), (-12.25, 16), **WALLS)
lv.wall('SecurityN', (-26, 32), (-12.25, 32), **WALLS)
lv.wall('SecurityW', (-26, 16.25), (-26, 31.75), **WALLS)
lv.prop((-19, 20), (4, 1, 1), 'wood', (0.45, 0.35, 0.25), name='SecurityDesk')
lv.prop((-25.2, 27), (1, 2, 4), 'metal', (0.4, 0.45, 0.5), name='Lockers')
lv.prop((-16, 31.2), (3, 1.6, 0.6), 'metal', (0.25, 0.28, 0.3), name='MonitorWall')

# The lab wing, a partition with a wide opening in the middle.
lv.wall('LabS', (12.25, 16), (30, 16), **LAB_WALLS)
lv.wall('LabN', (12.25, 36), (30, 36), **LAB_WALLS)
lv.wall('LabE', (30, 16.25), (30, 35.75), **LAB_WALLS)
lv.wall('LabPartition', (21, 16.25), (21, 30), [Gap(5.75, 3)], **LAB_WALLS)
for x, z in [(16, 20), (16, 26), (26, 20), (26, 26), (26, 32)]:
    lv.prop((x, z), (1.4, 2.4, 1.4), 'metal', (0.3, 0.8, 0.7), shape='cylinder', name=lv.unique('Tank'))
lv.prop((17, 33), (4, 1, 1), 'metal', (0.6, 0.62, 0.65), name='LabBenchNorth')
lv.prop((25, 17.2), (4, 1, 1), 'metal', (0.6, 0.62, 0.65), name='LabBenchSouth')
lv.prop((29.3, 28), (0.8, 2, 3), 'metal', (0.8, 0.82, 0.85), name='ColdStore')

# The lift corridor and the lift hall.
lv.wall('LiftCorridorW', (-1.5, 36.25), (-1.5, 44), **WALLS)
lv.wall('LiftCorridorE', (1.5, 36.25), (1.5, 44), **WALLS)
lv.wall('LiftHallS', (-6, 44), (6, 44), [Gap(6, 3)], **WALLS)
lv.wall('LiftHallN', (-6, 54), (6, 54), **WALLS)
lv.wall('LiftHallW', (-6, 44.25), (-6, 53.75), **WALLS)
lv.wall('LiftHallE', (6, 44.25), (6, 53.75), **WALLS)
lv.prop((-4, 53.4), (2.4, 3, 0.6), 'metal', (0.45, 0.47, 0.5), name='LiftShaft')

# ---- lights: cold and sparse; the lab wing stays dark until the security panel lights it ----------------
COLD = (0.8, 0.95, 1)
lv.light((0, 3.2, 0), COLD, 1.3, 12)
lv.flicker_lamp((0, 3.2, 11), color=COLD, intensity=1.1, range=9)
lv.light((-6, 3.2, 26), COLD, 1.2, 12)
lv.light((6, 3.2, 26), COLD, 1.2, 12)
lv.flicker_lamp((-19, 3.2, 24), color=COLD, intensity=1.2, range=12)
lv.light((17, 3.2, 33), (0.4, 1, 0.8), 0.8, 7)
lv.flicker_lamp((0, 3.2, 40), color=COLD, intensity=1.0, range=8)
lv.light((0, 3.2, 49), COLD, 1.3, 11)
lv.place('prefabs/terminal_lamp', (16, 3.2, 23), name='LabLampWest')
lv.place('prefabs/terminal_lamp', (26, 3.2, 29), name='LabLampEast')

# ---- goals -----------------------------------------------------------------------------------------------
for pos in [(-4, 1.2, -4), (4, 1.2, 4), (0, 1.2, 11), (-10, 1.2, 34), (10, 1.2, 18), (3, 1.2, 28.5),
            (-24, 1.2, 18), (-14, 1.2, 30), (-19, 1.2, 28), (14, 1.2, 18), (19, 1.2, 35), (24, 1.2, 23),
            (28, 1.2, 34), (0, 1.2, 40), (-5, 1.2, 52), (5, 1.2, 46)]:
    lv.coin(pos)
lv.key(1, (-19, 1.1, 20))
lv.key(2, (17, 1.1, 33))
lv.note((-4.5, 0, 5), yaw=135, text=(
    "Lift log, level minus three.\nThe power is back, but the lift will not move without its code.\n"
    "Dr. Varga kept the code in the lab wing. Security has the red key to it."))
lv.note((-22, 0, 20), yaw=90, text=(
    "Security, night shift:\nThe lab wing lights are off to spare the generator.\n"
    "The desk panel here turns them on: 2, 6, 0. The red key is on my desk. Do not go in alone."))
lv.note((19, 0, 31.5), yaw=180, text=(
    "Varga:\nSample 12 broke out of its tank in cold store 47. It was not dead.\n"
    "The lift panel wants the store, then the sample. The blue key opens the lift corridor."))
lv.place('prefabs/terminal', (-16, 1.2, 30.7), yaw=180, name='SecurityPanel', set=[{
    'type': 'Terminal', 'Cod': [2, 6, 0], 'objCer': ['LabLampWest', 'LabLampEast'], 'funces': ['Liga', 'Liga'],
    'useDistance': 0}])
lv.terminal((0, 1.2, 53.6), (4, 7, 1, 2), yaw=180, lamp=(0, 3.2, 53), name='LiftTerminal')
lv.finish((3.5, 0, 53.7), yaw=180)

lv.chest('medkit', (-22, 0, 31.4), yaw=180)
lv.chest('ammo', (-3.5, 0, 16.7))
lv.chest('bandage', (-9, 0, 35.4), yaw=180)
lv.stash((5.4, 0, -3), ['items/bandage', 'items/ammo_assault', 'items/tape'], yaw=-90)
lv.save_point((0, 0, 14))
lv.save_point((0, 0, 42))

# ---- zombies: lab staff, fast ones among the tanks -------------------------------------------------------
for pos, yaw in [((-8, 32), 90), ((8, 20), 200), ((-20, 25), 45), ((3, 33), 180), ((-3, 49), 0), ((-9, 27), 90),
                 ((-24, 18), 45), ((0, 39), 180)]:
    lv.zombie(pos, 'walker', yaw)
for pos, yaw in [((-22, 29), 90), ((18, 30), 180), ((24, 34), 200), ((4, 47), 180)]:
    lv.zombie(pos, 'runner', yaw)
for pos, yaw in [((27, 23), -90), ((-10, 22), 90)]:
    lv.zombie(pos, 'chaser', yaw)
atrium = [lv.spawner((-10, 18), 90), lv.spawner((10, 35), -90)]
lab = [lv.spawner((19, 18), 0), lv.spawner((28, 30), -90)]
lift = [lv.spawner((-4, 51), 180), lv.spawner((4, 51), 180)]
lv.ambush((0, 18.5), atrium)
lv.ambush((14.5, 30), lab)
lv.ambush((0, 44.5), lift)
lv.zombie_cap(24)

# ---- things to pick up: little ammunition this deep -------------------------------------------------------
lv.pickup('ammo', (3, -5))
lv.pickup('ammo', (-24, 22))
lv.pickup('health', (-16, 17))
lv.pickup('health', (10, 27))
lv.pickup('health', (23, 35))
lv.pickup('flares', (0.8, 9))
lv.weapon('shotgun', (-24.5, 30), yaw=30)
lv.barrel((10, 17), explosive=True)
lv.barrel((20, 34.5), explosive=True)
lv.barrel((-11, 17.2))
lv.grab_crate((-4.5, -4.8))
lv.grab_crate((-3.8, -5.2))
lv.crate((-2, 34))
lv.write()
