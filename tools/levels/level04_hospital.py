#!/usr/bin/env python3
# Level 4, the hospital: a lobby with its reception, one long tiled corridor with four wards on each side,
# the locked pharmacy (red key from ward two), and the theatre wing behind the blue door (its key in the
# pharmacy) where the lift terminal wants the hospital's old code; the emergency exit is there too.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import Level, Gap  # noqa: E402

WALL = dict(texture='plaster', color=(0.8, 0.8, 0.74))
lv = Level(4, 'Hospital', theme='hospital')
lv.start((0, 0, -8))
lv.rating((14, 11, 8, 5, 2))
lv.environment(sky=(0.3, 0.34, 0.36), fog=(0.32, 0.36, 0.36), fog_start=10, fog_end=55)
lv.music(ambience='hum')
lv.sun(rotation=(50, 30, 0), color=(0.55, 0.6, 0.65), intensity=0.35, shadows=False)

# ---- shell: floor, outer walls, ceiling -------------------------------------------------------------------
lv.floor('Floor', (-12, -10), (12, 60), 'tiles', (0.78, 0.8, 0.78), texture_scale=0.5)
lv.floor('CorridorStripe', (-0.6, 2), (0.6, 48), 'tiles', (0.45, 0.6, 0.62), y=0.01, thickness=0.02)
lv.ceiling('Ceiling', (-12.25, -10.25), (12.25, 60.25), texture='plaster', color=(0.7, 0.7, 0.66))
lv.wall('OuterSouth', (-12.25, -10), (12.25, -10), [Gap(12.25, width=3, header=True)], **WALL)
lv.wall('OuterNorth', (-12.25, 60), (12.25, 60), **WALL)
lv.wall('OuterWest', (-12, -9.75), (-12, 59.75), **WALL)
lv.wall('OuterEast', (12, -9.75), (12, 59.75), **WALL)
lv.box('EntranceShutter', (0, 1.5, -10.6), (3.2, 3, 0.3), 'metal', (0.45, 0.47, 0.5))  # shut behind the player

# ---- the lobby ---------------------------------------------------------------------------------------------
lv.wall('LobbyWest', (-11.75, 2), (-2, 2), **WALL)
lv.wall('LobbyEast', (2, 2), (11.75, 2), **WALL)
lv.prop((-6, -3), (5, 1.1, 1), 'wood', (0.5, 0.38, 0.26), name='Reception')
lv.prop((7, -7), (3, 0.5, 0.8), 'metal', (0.3, 0.4, 0.5), name='BenchA')
lv.prop((7, -4), (3, 0.5, 0.8), 'metal', (0.3, 0.4, 0.5), name='BenchB')
lv.prop((-10.5, 0.5), (1.2, 1.8, 0.6), 'metal', (0.7, 0.2, 0.2), name='VendingMachine')
lv.light((-5, 3.1, -5), (0.9, 0.95, 1), 1.3, 11)
lv.light((5, 3.1, -5), (0.9, 0.95, 1), 1.3, 11)

# ---- the corridor and the wards ------------------------------------------------------------------------------
# Ward centres along z; the corridor walls open (or have a door) into each.
WARD_Z = [8, 20, 32, 43]
west = [Gap(6, width=2.4), Gap(18, width=2.4), Gap(30, door='door'), Gap(41, width=2.4)]
east = [Gap(6, width=2.4), Gap(18, width=2.4), Gap(30, door='door_locked_1', name='PharmacyDoor'),
        Gap(41, width=2.4)]
lv.wall('CorridorWest', (-2, 2.25), (-2, 47.75), [Gap(g.at - 0.25, g.width, g.door, g.header, g.name) for g in west],
        **WALL)
lv.wall('CorridorEast', (2, 2.25), (2, 47.75), [Gap(g.at - 0.25, g.width, g.door, g.header, g.name) for g in east],
        **WALL)
for z in (14, 26, 38):
    lv.wall('WardWall%dW' % z, (-11.75, z), (-2.25, z), **WALL)
    lv.wall('WardWall%dE' % z, (2.25, z), (11.75, z), **WALL)
lv.wall('WingWall', (-11.75, 48), (11.75, 48), [Gap(11.75, door='door_locked_2', name='TheatreDoor')], **WALL)
for z in (10, 24, 38):
    lv.flicker_lamp((0, 3.2, z))

for side, x in (('W', -7), ('E', 7)):
    bed_x = -10.4 if side == 'W' else 10.4
    for n, z in enumerate(WARD_Z):
        if side == 'E' and n == 2: continue  # the pharmacy
        lv.prop((bed_x, z - 2), (1.2, 0.6, 2.1), 'plaster', (0.9, 0.9, 0.88), name='Bed%s%dA' % (side, n + 1))
        lv.prop((bed_x, z + 2.2), (1.2, 0.6, 2.1), 'plaster', (0.9, 0.9, 0.88), name='Bed%s%dB' % (side, n + 1))
        lv.box('Curtain%s%d' % (side, n + 1), (bed_x, 1.2, z + 0.1), (1.6, 2.2, 0.05), 'paper', (0.55, 0.7, 0.72),
               texture_scale=1, collider=False, shadows=False)
    lv.light((x, 3.1, 14), (0.85, 0.95, 0.9), 1.0, 9)
    lv.light((x, 3.1, 38), (0.85, 0.95, 0.9), 1.0, 9)

# The pharmacy: shelves along its walls, the blue key on the east one.
lv.prop((11.1, 32), (0.8, 0.9, 3), 'metal', (0.85, 0.85, 0.85), name='PharmacyShelfEast')
lv.prop((7, 37.3), (4, 1.8, 0.6), 'metal', (0.85, 0.85, 0.85), name='PharmacyShelfNorth')
lv.prop((7, 26.7), (4, 1.8, 0.6), 'metal', (0.85, 0.85, 0.85), name='PharmacyShelfSouth')
lv.light((7, 3.1, 32), (0.7, 1, 0.8), 1.1, 8)

# ---- the theatre wing ------------------------------------------------------------------------------------
lv.prop((-5, 54), (1, 0.9, 2.2), 'metal', (0.6, 0.65, 0.7), name='OperatingTable')
lv.prop((5, 54), (1, 0.9, 2.2), 'metal', (0.6, 0.65, 0.7), name='OperatingTable2')
lv.prop((0, 59.4), (3, 2.6, 0.6), 'metal', (0.5, 0.5, 0.52), name='LiftDoors')
lv.light((-5, 3.1, 54), (0.9, 1, 1), 1.6, 10)
lv.light((5, 3.1, 54), (0.9, 1, 1), 1.6, 10)
lv.terminal((2.4, 1.2, 59.6), (1, 9, 6, 4), yaw=180, lamp=(0, 2.9, 59))
lv.finish((11.6, 0, 56), yaw=-90)

# ---- goals -----------------------------------------------------------------------------------------------
for pos in [(-3, 1.2, -6), (9, 1.2, -1), (0, 1.2, 16), (0, 1.2, 30), (-7, 1.2, 5), (-7, 1.2, 20), (-7, 1.2, 32),
            (-8, 1.2, 45), (7, 1.2, 9), (7, 1.2, 20), (8, 1.2, 30), (7, 1.2, 44), (-9, 1.2, 51), (9, 1.2, 51)]:
    lv.coin(pos)
lv.coin_crate((4, 0, 35.5))
lv.key(1, (-10.4, 1.1, 22.2))
lv.key(2, (11.1, 1.1, 32))
lv.note((-3.5, 0, -3), yaw=180, text=(
    "Night shift:\nThe theatre lift still takes the old code: the year this hospital opened.\n"
    "The pharmacy key is in ward two, on the last bed."))
lv.note((-7, 0, 47.2), yaw=180, text=(
    "From the plaque by the chapel:\nSaint Ameline Hospital, opened 1964 for the people of the valley."))
lv.note((4, 0, 28), yaw=0, text=(
    "Whoever finds this: the blue key opens the theatre wing.\n"
    "Dr. Vale locked himself in there with the last patients. Do not let him out."))
lv.chest('medkit', (11.35, 0, 35.5), yaw=-90)
lv.chest('bandage', (-11.35, 0, 11), yaw=90)
lv.chest('ammo', (11.35, 0, 47), yaw=-90)
lv.stash((-11.35, 0, -7), ['items/bandage', 'items/ammo_assault', 'items/tape', 'items/alcohol'], yaw=90)
lv.save_point((0, 0, 0))
lv.save_point((0, 0, 46))

# ---- zombies ---------------------------------------------------------------------------------------------
for pos, yaw in [((9, 1), 0), ((0, 10), 180), ((0, 24), 180), ((0, 36), 180), ((-8, 9), 90), ((7, 6), -90),
                 ((7, 17), -90), ((-7, 30), 90), ((-6, 43), 90), ((-9, 12), 90)]:
    lv.zombie(pos, 'nurse', yaw)
lv.zombie((-9, 18), 'runner', 90)
lv.zombie((8, 43), 'runner', -90)
lv.zombie((0, 52), 'runner', 180)
lv.zombie((-6, 57), 'chaser', 180)
lv.zombie((6, 57), 'chaser', 180)
lv.zombie((-10, 35), 'crawler', 90)
lv.zombie((5, 30), 'crawler', -90)
corridor = [lv.spawner((0, 46), 180), lv.spawner((0, 41), 180)]
pharmacy = [lv.spawner((7, 22), 0), lv.spawner((9, 16), 0)]
theatre = [lv.spawner((-10, 58), 90), lv.spawner((10, 58), -90)]
lv.ambush((0, 29), corridor)
lv.ambush((7, 32), pharmacy)
lv.ambush((0, 50.5), theatre)
lv.zombie_cap(22)

# ---- things to pick up -----------------------------------------------------------------------------------
lv.pickup('ammo', (1, -7))
lv.pickup('ammo', (-9, 29))
lv.pickup('ammo', (9, 36))
lv.pickup('health', (-4, -8.5))
lv.pickup('health', (9, 28))
lv.pickup('flares', (-9, 40))
lv.weapon('automat', (9, 18), yaw=60)
lv.barrel((10, 12.5))
lv.barrel((-10.5, 24.5), explosive=True)
lv.grab_crate((3, -8))
lv.grab_crate((3.6, -7.4))
lv.crate((-4, 13))
lv.write()
