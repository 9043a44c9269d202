#!/usr/bin/env python3
# Level 9, the mall: one long tiled hall under a high ceiling with a dry fountain, kiosks and benches, four
# shops down each side behind their fronts, the red-locked security office among the west shops (the blue
# key and the hall light panel, code 1-9-8-6, which also opens the shutters of the stock rooms), a pharmacy
# on the east side, and the blue-locked north service door to the loading bay, the way out.
# The most zombies of any level so far, with spawn points in the shops and three ambushes down the hall.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import Level, Gap  # noqa: E402

H = 5
HALL = dict(height=H, texture='plaster', color=(0.78, 0.76, 0.72))
SHOPS = dict(height=H, texture='plaster', color=(0.68, 0.64, 0.58))
SHOP_MIDDLES = [7, 21, 35, 49]   # z of each shop's middle, both sides

lv = Level(9, 'Mall', theme='mall')
lv.start((0, 0, 3))
lv.rating((16, 12, 9, 6, 3))
lv.environment(sky=(0.2, 0.2, 0.22), fog=(0.24, 0.23, 0.22), fog_start=14, fog_end=70)
lv.music(ambience='crowd')

# ---- the building ----------------------------------------------------------------------------------------
lv.floor('Floor', (-28, 0), (28, 56), 'tiles', (0.75, 0.74, 0.7), texture_scale=0.5)
lv.floor('BayFloor', (-6, 56), (6, 64), 'concrete', (0.5, 0.5, 0.48), texture_scale=0.5)
lv.ceiling('Ceiling', (-29, -1), (29, 65), height=H, texture='concrete', color=(0.5, 0.5, 0.48))
lv.wall('HallSouth', (-28.25, 0), (28.25, 0), **HALL)
lv.wall('HallNorth', (-28.25, 56), (28.25, 56), [Gap(28.25, door='door_locked_2', name='ServiceDoor')], **HALL)
lv.wall('OuterWest', (-28, 0.25), (-28, 55.75), **HALL)
lv.wall('OuterEast', (28, 0.25), (28, 55.75), **HALL)
# Shop fronts: wide openings, and the red-locked door of the security office (west, third).
lv.wall('FrontWest', (-16, 0.25), (-16, 55.75), [Gap(6.75, 4), Gap(20.75, 4),
        Gap(34.75, door='door_locked_1', name='SecurityDoor'), Gap(48.75, 4)], **SHOPS)
lv.wall('FrontEast', (16, 0.25), (16, 55.75), [Gap(6.75, 4), Gap(20.75, 4),
        Gap(34.75, 4), Gap(48.75, 4)], **SHOPS)
for z in (14, 28, 42):
    lv.wall(lv.unique('ShopWallWest'), (-27.75, z), (-16.25, z), **SHOPS)
    lv.wall(lv.unique('ShopWallEast'), (16.25, z), (27.75, z), **SHOPS)
# The loading bay behind the service door.
lv.wall('BayWest', (-6, 56.25), (-6, 64), **HALL)
lv.wall('BayEast', (6, 56.25), (6, 64), **HALL)
lv.wall('BayNorth', (-6.25, 64), (6.25, 64), **HALL)
lv.prop((-3.5, 62.5), (3, 2.5, 2.5), 'wood', (0.5, 0.4, 0.28), name='PalletStack')

# The hall: a dry fountain, kiosks, benches, planters.
lv.prop((0, 28), (6, 0.8, 6), 'concrete', (0.6, 0.62, 0.64), shape='cylinder', name='Fountain')
lv.box('FountainWater', (0, 0.82, 28), (5.4, 0.05, 5.4), 'water', None, 0.5, collider=False, shape='cylinder',
       tag=None, shadows=False)
for x, z in [(-8, 14), (8, 42), (-8, 44), (8, 12)]:
    lv.prop((x, z), (2.4, 1.2, 1.6), 'wood', (0.5, 0.3, 0.2), name=lv.unique('Kiosk'))
for x, z in [(-11, 26), (11, 30), (-4, 50), (4, 6)]:
    lv.prop((x, z), (0.8, 0.5, 2.4), 'wood', (0.4, 0.28, 0.18), name=lv.unique('Bench'))
for x, z in [(-12, 4), (12, 52), (-12, 52), (12, 4)]:
    lv.prop((x, z), (1.4, 1, 1.4), 'concrete', (0.4, 0.45, 0.35), name=lv.unique('Planter'))
# Each shop: a counter near its front and shelves along its back wall.
for side in (-1, 1):
    for z in SHOP_MIDDLES:
        lv.prop((side * 21, z - 4), (4, 1, 1), 'wood', (0.55, 0.45, 0.35), name=lv.unique('Counter'))
        lv.prop((side * 27, z), (0.8, 2.2, 8), 'metal', (0.5, 0.5, 0.55), name=lv.unique('Shelf'))

# ---- lights ----------------------------------------------------------------------------------------------
SHOP_LIGHT = (1, 0.95, 0.85)
for z in (8, 20, 36, 48):
    lv.light((0, 4.5, z), SHOP_LIGHT, 1.3, 16)
for x, z in [(-22, 7), (-22, 21), (22, 35), (22, 49), (-22, 49)]:
    lv.flicker_lamp((x, 4.2, z), color=SHOP_LIGHT, intensity=1.1, range=11)
lv.light((-22, 4.2, 35), (1, 0.5, 0.4), 0.9, 9, name='SecurityLamp')
lv.light((0, 4, 60), SHOP_LIGHT, 1.2, 12)
HALL_LAMPS = [lv.place('prefabs/terminal_lamp', (x, 4.6, z), name=lv.unique('HallLamp'))['name']
              for x, z in [(-8, 28), (8, 28), (22, 21), (22, 7)]]

# ---- goals -----------------------------------------------------------------------------------------------
for pos in [(-4, 1.2, 2), (10, 1.2, 10), (-10, 1.2, 20), (3.5, 1.2, 32), (10, 1.2, 38), (-3, 1.2, 46),
            (-25, 1.2, 3), (-24, 1.2, 20), (-20, 1.2, 46), (25, 1.2, 4), (23, 1.2, 25.5), (25, 1.2, 38),
            (20, 1.2, 52), (-24, 1.2, 32), (0, 1.2, 62), (-10, 1.2, 54)]:
    lv.coin(pos)
lv.key(1, (23, 1.1, 3))     # on the phone shop's counter (east, first)
lv.key(2, (-21, 1.1, 31))   # on the security office's counter
lv.note((6, 0, 1), yaw=180, text=(
    "Mall security, day three:\nThe soldiers left by the north service door and locked it. Its blue key stayed "
    "in our office.\nThe office takes the red key. The phone shop on the east side had the spare."))
lv.note((-26, 0, 40), yaw=90, text=(
    "Shift log:\nThe hall light panel is 1, 9, 8, 6, the year the mall opened.\n"
    "The stock room shutters open with the lights. Be ready before you switch them on."))
lv.note((19.5, 0, 24.5), yaw=180, text=(
    "To my sister:\nThe trucks are gone. The radio men went up to the checkpoint on the hill.\n"
    "They say one call from there brings the helicopters. I am going. Come after me."))
stock = [lv.spawner((-24, 52), 180), lv.spawner((24, 44), 180), lv.spawner((-25, 10), 0)]
lv.prop((-22.2, 37), (0.6, 0.6, 0.6), 'metal', (0.3, 0.3, 0.32), name='LightPanelStand')
lv.place('prefabs/terminal', (-22, 1.2, 37), yaw=90, name='LightPanel', set=[{
    'type': 'Terminal', 'Cod': [1, 9, 8, 6], 'objCer': HALL_LAMPS + [s['name'] for s in stock],
    'funces': ['Liga'] * len(HALL_LAMPS) + ['Insta'] * len(stock), 'useDistance': 0}])
lv.finish((0, 0, 63.7), yaw=180)

lv.chest('medkit', (25, 0, 16.5))
lv.chest('ammo', (-25.5, 0, 17), yaw=90)
lv.chest('bandage', (24, 0, 21))
lv.stash((-5, 0, 0.6), ['items/bandage', 'items/ammo_assault', 'items/cloth'])
lv.save_point((0, 0, 40))
lv.save_point((-22, 0, 24))

# ---- zombies: shoppers in the hall, runners and chasers in the shops -------------------------------------
for pos, yaw in [((-6, 20), 90), ((6, 24), 200), ((-10, 34), 45), ((10, 46), 180), ((0, 16), 180),
                 ((-24, 10), 90), ((24, 10), -90), ((-24, 46), 0), ((24, 46), 180), ((0, 52), 180)]:
    lv.zombie(pos, 'walker', yaw)
for pos, yaw in [((-6, 40), 90), ((6, 34), 180), ((-22, 24), 0), ((22, 30), 180), ((12, 18), 200),
                 ((-12, 46), 90), ((25, 52), 180)]:
    lv.zombie(pos, 'runner', yaw)
for pos, yaw in [((-3, 36), 180), ((3, 44), 180), ((-25, 20), 90), ((25, 34), -90), ((22, 22), 180),
                 ((-20, 50), 0), ((8, 50), 180)]:
    lv.zombie(pos, 'chaser', yaw)
entrance = [lv.spawner((-24, 9), 90), lv.spawner((24, 10), -90)]
fountain = [lv.spawner((-25, 30), 90), lv.spawner((25, 30), -90), lv.spawner((-12, 38), 90), lv.spawner((12, 38), -90)]
north = [lv.spawner((-22, 52.5), 90), lv.spawner((22, 52.5), -90)]
lv.ambush((0, 12), entrance, size=(10, 3, 4))
lv.ambush((0, 34), fountain, size=(10, 3, 4))
lv.ambush((0, 52), north, size=(10, 3, 4))
lv.zombie_cap(32)

# ---- things to pick up: scarce ---------------------------------------------------------------------------
lv.pickup('ammo', (5, 1))
lv.pickup('ammo', (22, 18))
lv.pickup('health', (-22, 25.5))
lv.pickup('health', (20, 45))
lv.pickup('grenades', (-20, 10))
lv.barrel((-14, 30), explosive=True)
lv.barrel((14, 24), explosive=True)
lv.grab_crate((-3, 61))
lv.write()
