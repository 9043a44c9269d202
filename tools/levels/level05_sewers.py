#!/usr/bin/env python3
# Level 5, the sewers: three-metre brick tunnels under a low vault, crossed by water channels the player
# wades through (weapons away while in the water), a storage chamber with the red key, the pump room
# behind the red door with the blue key, and the control room behind the blue door where the way up is.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import Level, TextMap  # noqa: E402

COLS, ROWS, CELL = 21, 15, 3
m = TextMap(COLS, ROWS)
m.carve(1, 10, 4, 13)           # the start chamber
m.carve(5, 12, 18, 12)          # south tunnel
m.carve(6, 2, 6, 11)            # west tunnel
m.carve(12, 2, 12, 11)          # middle tunnel
m.carve(18, 2, 18, 11)          # east tunnel
m.carve(6, 2, 18, 2)            # north tunnel
m.carve(6, 7, 12, 7)            # cross tunnel
m.carve(8, 4, 10, 5).put(9, 6, '.')   # storage chamber off the cross tunnel
m.carve(14, 5, 16, 8)           # pump room
m.carve(14, 11, 16, 11)         # the alcove off the south tunnel
m.carve(1, 1, 4, 5)             # control room
m.put(13, 7, 'r').put(5, 2, 'b')
for c, r in [(14, 11), (15, 11), (16, 11), (12, 4)]:
    m.put(c, r, 'w')            # where the channels cross the tunnels

lv = Level(5, 'Sewers', theme='sewers')
lv.rating((16, 13, 9, 6, 3))
lv.environment(sky=(0.12, 0.14, 0.12), fog=(0.16, 0.19, 0.16), fog_start=6, fog_end=38)
lv.music(ambience='drips')
lv.sun(rotation=(60, 20, 0), color=(0.4, 0.5, 0.45), intensity=0.2, shadows=False)
lv.floor('Floor', (0, 0), (COLS * CELL, ROWS * CELL), 'concrete', (0.4, 0.42, 0.38))
cells = lv.tiles('Tunnel', m, cell=CELL, texture='brick', color=(0.42, 0.36, 0.3))
lv.ceiling('Vault', (0, 0), (COLS * CELL, ROWS * CELL), texture='concrete', color=(0.3, 0.32, 0.3))
at = cells.centre
for a, b in cells.rects('w'):
    lv.water(a, b, depth=0.45)
lv.floor('ControlFloor', at(1, 5, -1.5, -1.5), at(4, 1, 1.5, 1.5), 'metal', (0.4, 0.42, 0.45), y=0.01, thickness=0.02)
lv.floor('PumpFloor', at(14, 8, -1.5, -1.5), at(16, 5, 1.5, 1.5), 'rust', (0.45, 0.35, 0.28), y=0.01, thickness=0.02)

lv.start((*at(2, 12)[:1], 0, at(2, 12)[1]), yaw=90)
# Pipes along the tunnel walls (no collider: the walkway stays clear).
for name, a, b in [('PipeSouth', at(5, 12, 0, 1.2), at(18, 12, 0, 1.2)), ('PipeNorth', at(6, 2, 0, 1.2), at(18, 2, 0, 1.2))]:
    (x0, z0), (x1, z1) = a, b
    lv.box(name, ((x0 + x1) / 2, 2.8, z0), (x1 - x0, 0.35, 0.35), 'rust', (0.45, 0.3, 0.2), collider=False)

# ---- rooms ----------------------------------------------------------------------------------------------
x, z = at(9, 4, 0, 0.8)
lv.prop((x, z), (1.4, 0.9, 0.9), 'wood', (0.45, 0.33, 0.2), name='StorageCrate')
for k, (c, r) in enumerate([(14, 6), (16, 6)]):
    x, z = at(c, r, 0.9 if c == 16 else -0.9)
    lv.prop((x, z), (1.0, 0.9, 1.6), 'metal', (0.35, 0.42, 0.38), name='Pump%d' % k)
x, z = at(2, 1, 0, 0.9)
lv.prop((x, z), (3, 1.1, 0.8), 'metal', (0.3, 0.32, 0.36), name='ControlDesk')
lv.finish((*at(4, 3, 1.1)[:1], 0, at(4, 3)[1]), yaw=-90)

for c, r in [(2, 11), (9, 12), (16, 12), (6, 8), (12, 4), (18, 5), (18, 10), (9, 2), (15, 7), (2, 3)]:
    lv.light((*at(c, r)[:1], 3.0, at(c, r)[1]), (0.75, 0.9, 0.7), 1.1, 10)
for c, r in [(12, 8), (6, 3)]:
    x, z = at(c, r)
    lv.flicker_lamp((x, 3.1, z))

# ---- goals -----------------------------------------------------------------------------------------------
for c, r in [(4, 10), (8, 12), (13, 12), (18, 12), (6, 4), (6, 9), (9, 7), (8, 4), (10, 5), (12, 3),
             (12, 11), (18, 4), (18, 8), (10, 2), (17, 2), (14, 5), (15, 11), (3, 4)]:
    x, z = at(c, r)
    lv.coin((x, 1.2, z))
x, z = at(1, 13, -0.6, -0.6)
lv.coin_crate((x, 0, z))
x, z = at(9, 4, 0, 0.8)
lv.key(1, (x, 1.2, z))
x, z = at(16, 6, 0.9)
lv.key(2, (x, 1.2, z))
x, z = at(1, 10, -0.8, 0.8)
lv.note((x, 0, z), yaw=135, text=(
    "Maintenance crew B:\nWe came down to get away from them. They followed the water.\n"
    "The pump room key is in the storage chamber, off the cross tunnel."))
x, z = at(14, 5, -0.8, 0.8)
lv.note((x, 0, z), yaw=45, text=(
    "Pump room.\nThe control room key is on the east pump. The ladder up is in the control room.\n"
    "Mind the channels: you cannot hold a gun and keep your footing in there."))
x, z = at(1, 1, -0.8, 0.8)
lv.note((x, 0, z), yaw=135, text="If you read this, we went up the ladder. Close the hatch behind you.")
x, z = at(14, 8, -1.15)
lv.chest('medkit', (x, 0, z), yaw=90)
x, z = at(16, 11, 1.15)
lv.chest('ammo', (x, 0, z), yaw=-90)
x, z = at(1, 12, -1.15)
lv.chest('bandage', (x, 0, z), yaw=90)
x, z = at(14, 11, -1.15)
lv.stash((x, 0, z), ['items/bandage', 'items/medkit', 'items/ammo_assault', 'items/scrap_metal'], yaw=90)
for c, r in [(7, 12), (12, 6), (6, 3)]:
    x, z = at(c, r)
    lv.save_point((x, 0, z))

# ---- zombies ---------------------------------------------------------------------------------------------
for kind, spots in [('walker', [(18, 7), (6, 10), (12, 5), (9, 2), (14, 2), (12, 9), (16, 2)]),
                    ('runner', [(18, 3), (8, 5)]),
                    ('chaser', [(2, 2)]),
                    ('crawler', [(10, 4)])]:
    for c, r in spots:
        lv.zombie(at(c, r), kind, yaw=180)
def spawns(*spots):
    return [lv.spawner(at(c, r), 180) for c, r in spots]
lv.ambush(at(9, 5), spawns((6, 6)), size=(3, 3, 3))
lv.ambush(at(15, 6), spawns((16, 8)), size=(3, 3, 3))
lv.zombie_cap(24)

# ---- things to pick up -----------------------------------------------------------------------------------
for kind, (c, r, dx, dz) in [('ammo', (3, 11, 0.8, 0)), ('ammo', (12, 3, 0.9, 0)), ('ammo', (16, 7, 0.8, 0)),
                             ('health', (4, 13, 0.8, -0.8)), ('health', (18, 11, 0.9, 0)), ('health', (11, 7, 0, 0.9)), ('health', (8, 2, 0, 0.9)), ('health', (13, 2, 0, 0.9)),
                             ('flares', (9, 5, -0.8, 0)), ('grenades', (10, 4, 0.8, 0.8))]:
    lv.pickup(kind, at(c, r, dx, dz))
lv.weapon('axe', at(3, 13, 0, -0.8), yaw=40)
lv.weapon_pad(at(2, 11))  # a head lamp for the dark tunnels
lv.barrel(at(1, 13, 0.6, 0.6))
lv.barrel(at(16, 5, 0.9, 0.9), explosive=True)
lv.barrel(at(18, 12, 0.9, 0.9))
lv.grab_crate(at(3, 10, 0.8, 0.8))
lv.write()
