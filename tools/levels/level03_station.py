#!/usr/bin/env python3
# Level 3, the petrol station at dusk: an open forecourt under a canopy with its pumps, the shop with its
# counter and a locked back office, a garage across the lot, and the yard behind a locked gate where the
# way out is. Keys: the red one lies in the garage (office door), the blue one in the office (yard gate).
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import Level, Gap  # noqa: E402

lv = Level(3, 'Station', theme='station')
lv.start((0, 0, -8))
lv.rating((12, 10, 7, 5, 2))
lv.environment(sky=(0.62, 0.42, 0.36), fog=(0.55, 0.4, 0.36), fog_start=18, fog_end=85)
lv.music(ambience='wind')

# ---- the lot ---------------------------------------------------------------------------------------------
lv.floor('Ground', (-22, -12), (22, 48), 'asphalt', (0.32, 0.31, 0.32))
lv.floor('IslandWest', (-4, 6), (-2, 10), 'concrete', (0.55, 0.54, 0.5), y=0.01, thickness=0.02)
lv.floor('IslandEast', (2, 6), (4, 10), 'concrete', (0.55, 0.54, 0.5), y=0.01, thickness=0.02)
for side, a, b in [('South', (-22.25, -12), (22.25, -12)), ('North', (-22.25, 48), (22.25, 48)),
                   ('West', (-22, -11.75), (-22, 47.75)), ('East', (22, -11.75), (22, 47.75))]:
    lv.wall('Fence' + side, a, b, height=3, texture='brick', color=(0.5, 0.36, 0.3))
lv.sun(rotation=(12, -70, 0), color=(1, 0.62, 0.42), intensity=0.55)

# The canopy over the pumps.
for x, z in [(-7, 3), (7, 3), (-7, 13), (7, 13)]:
    lv.pillar((x, z), 0.6, 4.6, 'metal', (0.8, 0.8, 0.78))
lv.box('CanopyRoof', (0, 4.75, 8), (17, 0.3, 13), 'metal', (0.85, 0.2, 0.15))
for x in (-3, 3):
    lv.prop((x, 8), (0.9, 1.7, 0.6), 'metal', (0.8, 0.15, 0.12), name='Pump%s' % ('West' if x < 0 else 'East'))
    lv.prop((x, 8), (1.0, 0.25, 0.7), 'metal', (0.9, 0.9, 0.88), y=1.7, name='PumpTop%s' % ('West' if x < 0 else 'East'))
lv.light((-3, 4.3, 8), (0.9, 0.95, 1), 1.6, 12)
lv.light((3, 4.3, 8), (0.9, 0.95, 1), 1.6, 12)

# Parked cars.
lv.prop((-14, 6), (2, 1.1, 4.2), 'metal', (0.2, 0.3, 0.55), name='CarBody')
lv.prop((-14, 6.3), (1.8, 0.7, 2.2), 'metal', (0.15, 0.2, 0.35), y=1.1, name='CarCabin')
lv.prop((14, -4), (4.2, 1.1, 2), 'metal', (0.55, 0.55, 0.5), name='VanBody')
lv.prop((13, -4), (2.4, 1.0, 1.8), 'metal', (0.45, 0.45, 0.42), y=1.1, name='VanCabin')

# ---- the shop: counter and shelves in front, the office behind a red door --------------------------------
lv.room('Store', (-12, 20), (6, 36), gaps={'S': [Gap(9, door='door')]}, texture='plaster', color=(0.75, 0.72, 0.62),
        floor='tiles', floor_color=(0.78, 0.78, 0.74), ceiling='concrete')
lv.wall('StoreInner', (-11.75, 30), (5.75, 30), [Gap(3.75, door='door_locked_1', name='OfficeDoor')],
        texture='plaster', color=(0.72, 0.7, 0.6))
lv.prop((1, 25), (4, 1, 1), 'wood', (0.45, 0.3, 0.2), name='ShopCounter')
lv.prop((2, 25), (0.5, 0.3, 0.4), 'metal', (0.2, 0.2, 0.22), y=1, name='CashRegister')
lv.prop((-9.5, 24), (0.8, 1.8, 4), 'metal', (0.6, 0.62, 0.65), name='ShelfWest')
lv.prop((-6.5, 24), (0.8, 1.6, 4), 'metal', (0.6, 0.62, 0.65), name='ShelfEast')
lv.prop((-2, 28.6), (3, 1.8, 0.6), 'metal', (0.3, 0.5, 0.6), name='Fridge')
lv.prop((2, 33), (1.6, 0.8, 0.8), 'wood', (0.4, 0.28, 0.18), name='OfficeDesk')
lv.flicker_lamp((-4, 3.2, 25))
lv.light((3, 3.2, 25), (1, 0.95, 0.85), 1.3, 10)
lv.light((-4, 3.2, 33), (1, 0.85, 0.6), 1.2, 9)

# ---- the garage ------------------------------------------------------------------------------------------
lv.room('Garage', (10, 20), (20, 30), gaps={'S': [Gap(5, width=3.6)]}, texture='brick', color=(0.45, 0.42, 0.4),
        floor='concrete', ceiling='metal')
lv.prop((17, 28.6), (3, 0.9, 0.8), 'wood', (0.5, 0.35, 0.2), name='Workbench')
lv.prop((12, 25), (1.2, 0.4, 2.5), 'metal', (0.3, 0.3, 0.32), name='CarLift')
lv.light((15, 3.2, 25), (1, 0.9, 0.7), 1.4, 10)

# ---- the alley and the yard behind the gate ---------------------------------------------------------------
lv.wall('YardFence', (-21.75, 40), (21.75, 40), [Gap(35.75, door='door_locked_2', name='YardGate')], height=3,
        texture='brick', color=(0.5, 0.36, 0.3))
lv.prop((-6, 44), (10, 2.5, 2.6), 'metal', (0.85, 0.85, 0.82), name='Tanker')
lv.prop((0.5, 44), (2.6, 2.2, 2.4), 'metal', (0.7, 0.15, 0.12), name='TankerCab')
lv.prop((-18, 38), (1.6, 1.3, 1.2), 'metal', (0.2, 0.35, 0.25), name='Dumpster')
lv.light((0, 3.5, 44), (1, 0.7, 0.35), 1.6, 14)
lv.light((10, 3, 38), (1, 0.7, 0.35), 1.0, 8)
lv.finish((8, 0, 47.6), yaw=180)

# ---- goals -----------------------------------------------------------------------------------------------
for pos in [(-3, 1.2, 4), (3, 1.2, 12), (-14, 1.2, 10), (16, 1.2, -6), (-18, 1.2, 22), (-8, 1.2, 24),
            (4.5, 1.2, 27), (-10, 1.2, 34), (18, 1.2, 22), (0, 1.2, 38), (-18, 1.2, 44), (18, 1.2, 46)]:
    lv.coin(pos)
lv.coin_crate((12, 0, 28.5))
lv.key(1, (17, 1.2, 28.6))
lv.key(2, (2, 1.1, 33))
lv.note((2, 0, -10), yaw=180, text=(
    "Station log, Sunday.\nThe office key hangs on the workbench in the garage.\n"
    "The yard gate key stays in the office desk. The highway is past the yard."))
lv.note((-10.5, 0, 31.2), yaw=90, text=(
    "Dani,\nthe fuel truck never left the yard. Its driver is still in the cab.\n"
    "Take the desk key, open the gate and run for the road. Do not shoot near the tanker."))
lv.chest('medkit', (-11.35, 0, 28), yaw=90)
lv.chest('ammo', (5.35, 0, 34), yaw=-90)
lv.chest('bandage', (19.35, 0, 22), yaw=-90)
lv.stash((5.35, 0, 22.5), ['items/bandage', 'items/ammo_shells', 'items/ammo_shells', 'items/cloth'], yaw=-90)
lv.save_point((-3, 0, 17))
lv.save_point((10, 0, 37))

# ---- zombies ---------------------------------------------------------------------------------------------
for pos, yaw in [((-10, 8), 90), ((10, 10), 200), ((0, 16), 180), ((-16, 16), 120), ((16, 14), 240),
                 ((14, 26), 180), ((-8, 27.5), 90), ((0, 43), 180), ((12, 44), 200)]:
    lv.zombie(pos, 'worker', yaw)
lv.zombie((-18, 37.5), 'runner', 90)
lv.zombie((18, 38), 'runner', -90)
lv.zombie((-4, 33), 'chaser', 180)
front = [lv.spawner((-18, 30), 90), lv.spawner((-19, 26), 90)]
yard = [lv.spawner((-18, 46), 90), lv.spawner((20, 46), -90), lv.spawner((-2, 46.5), 180)]
lv.ambush((-3, 23), front)
lv.ambush((14, 42.5), yard)
lv.zombie_cap(20)

# ---- things to pick up -----------------------------------------------------------------------------------
lv.pickup('ammo', (1.5, -6))
lv.pickup('ammo', (15, 23.5))
lv.pickup('ammo', (-2, 34.5))
lv.pickup('health', (-16, -6))
lv.pickup('health', (4.5, 28.5))
lv.pickup('grenades', (-20, 42))
lv.weapon('shotgun', (13, 22.5), yaw=30)
lv.barrel((-5.5, 10), explosive=True)
lv.barrel((5.5, 6), explosive=True)
lv.barrel((-20, -10))
lv.barrel((16, 44.5))
lv.grab_crate((-1.5, -10))
lv.grab_crate((-2.2, -9.4))
lv.crate((-19, 33))
lv.crate((-19.3, 34.2))
lv.write()
