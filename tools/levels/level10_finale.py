#!/usr/bin/env python3
# Level 10, the finale: the checkpoint on the hill at night. A walled street with barricades and burnt-out
# cars climbs to the compound gate; inside, a yard with sandbags and the helicopter pad, the barracks to the
# west (the red key), the red-locked armoury to the east (the blue key) and the blue-locked radio room to
# the north. The radio terminal takes the code the notes give (2-5-2-5): the call goes out, fireworks go up
# over the pad, and a few seconds later the end panel closes the campaign (the last level: no next level,
# the way back to the menu; the stars follow the coins during play).
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import Level, Gap  # noqa: E402

STREET = dict(texture='brick', color=(0.5, 0.38, 0.33))
COMPOUND = dict(texture='concrete', color=(0.52, 0.53, 0.5))
FIREWORKS = [((-2, 14, 58), (1, 0.3, 0.2)), ((-9, 16, 63), (0.3, 1, 0.4)), ((5, 15, 53), (0.4, 0.6, 1)),
             ((0, 18, 66), (1, 0.9, 0.3))]
END_TITLE = 'You made it out'

lv = Level(10, 'Finale', theme='finale')
lv.start((0, 0, -6))
lv.rating((16, 12, 9, 6, 3))
lv.environment(sky=(0.05, 0.06, 0.12), fog=(0.08, 0.09, 0.14), fog_start=12, fog_end=70)
lv.music(ambience='night')
lv.sun(rotation=(50, 30, 0), color=(0.55, 0.6, 0.8), intensity=0.35)
# The last level's end panel says so; its next-level button is never shown (Interfase s = 10).
lv.obj('FinishPanel')['set'] = [{'object': 'Window/Title', 'type': 'Text', 'text': END_TITLE},
                                {'object': 'Window/Title', 'type': 'Localize', 'localizationKey': 'ui.youMadeItOut'}]

# ---- the street up to the gate ---------------------------------------------------------------------------
lv.floor('Street', (-12, -10), (12, 40), 'asphalt', (0.3, 0.3, 0.32), texture_scale=0.3)
lv.floor('Yard', (-26, 40), (26, 84), 'asphalt', (0.3, 0.3, 0.32), texture_scale=0.3)
lv.wall('StreetSouth', (-12.25, -10), (12.25, -10), **STREET)
lv.wall('StreetWest', (-12, -9.75), (-12, 39.75), **STREET)
lv.wall('StreetEast', (12, -9.75), (12, 39.75), **STREET)
for x, z, w in [(-7, 8, 6), (6, 16, 7), (-5, 26, 8), (7, 33, 5)]:
    lv.prop((x, z), (w, 1.2, 0.8), 'concrete', (0.6, 0.6, 0.58), name=lv.unique('Barricade'))
for x, z in [(8, 3), (-8, 20)]:
    name = lv.unique('BurntCar')
    lv.prop((x, z), (2, 1.1, 4.2), 'rust', (0.3, 0.22, 0.18), name=name)
    lv.prop((x, z + 0.3), (1.8, 0.6, 2.2), 'metal', (0.15, 0.14, 0.13), y=1.1, name=name + 'Cabin')

# ---- the compound ----------------------------------------------------------------------------------------
lv.wall('CompoundSouth', (-26.25, 40), (26.25, 40), [Gap(26.25, 5)], **COMPOUND)
lv.wall('CompoundWest', (-26, 40.25), (-26, 83.75), **COMPOUND)
lv.wall('CompoundEast', (26, 40.25), (26, 83.75), **COMPOUND)
lv.wall('CompoundNorth', (-26.25, 84), (26.25, 84), **COMPOUND)
# Barracks (west), armoury (east, red), radio room (north, blue).
lv.wall('BarracksEast', (-12, 48), (-12, 64), [Gap(8, door='door', name='BarracksDoor')], **STREET)
lv.wall('BarracksSouth', (-25.75, 48), (-12.25, 48), **STREET)
lv.wall('BarracksNorth', (-25.75, 64), (-12.25, 64), **STREET)
lv.wall('ArmouryWest', (12, 48), (12, 64), [Gap(8, door='door_locked_1', name='ArmouryDoor')], **STREET)
lv.wall('ArmourySouth', (12.25, 48), (25.75, 48), **STREET)
lv.wall('ArmouryNorth', (12.25, 64), (25.75, 64), **STREET)
lv.wall('RadioSouth', (-8.25, 72), (8.25, 72), [Gap(8.25, door='door_locked_2', name='RadioDoor')], **STREET)
lv.wall('RadioWest', (-8, 72.25), (-8, 83.75), **STREET)
lv.wall('RadioEast', (8, 72.25), (8, 83.75), **STREET)

# The yard: sandbags, the pad, the mast.
for x, z, w, d in [(-6, 46, 4, 0.8), (6, 50, 4, 0.8), (-17, 70, 0.8, 4), (17, 68, 0.8, 4), (0, 66, 5, 0.8)]:
    lv.prop((x, z), (w, 1, d), 'dirt', (0.55, 0.5, 0.38), name=lv.unique('Sandbags'))
lv.box('HelicopterPad', (-2, 0.01, 58), (8, 0.02, 8), 'concrete', (0.7, 0.7, 0.2), collider=False,
       shape='cylinder', tag=None, shadows=False)
lv.prop((10, 80), (0.4, 9, 0.4), 'metal', (0.5, 0.5, 0.5), name='RadioMast')
lv.prop((-24.5, 52), (1.2, 1, 4), 'wood', (0.45, 0.35, 0.25), name='BunksSouth')
lv.prop((-24.5, 60), (1.2, 1, 4), 'wood', (0.45, 0.35, 0.25), name='BunksNorth')
lv.prop((25, 56), (1, 2, 6), 'metal', (0.35, 0.38, 0.35), name='ArmsRack')
lv.prop((3.5, 83), (3, 1, 1.2), 'metal', (0.4, 0.42, 0.45), name='RadioDesk')
lv.prop((6.2, 83.2), (1.4, 1.8, 0.8), 'metal', (0.3, 0.34, 0.3), name='RadioSet')

# ---- lights ----------------------------------------------------------------------------------------------
SODIUM = (1, 0.78, 0.5)
for pos in [(0, 5, 0), (0, 5, 20), (0, 5, 36), (-14, 5, 76), (14, 5, 44), (0, 5, 58)]:
    lv.light(pos, SODIUM, 1.4, 18)
lv.flicker_lamp((-19, 3.2, 56), color=SODIUM, intensity=1.2, range=11)
lv.flicker_lamp((19, 3.2, 56), color=SODIUM, intensity=1.2, range=11)
lv.light((0, 3.2, 78), (0.8, 0.9, 1), 1.3, 12)

# The fireworks over the pad, switched on by the radio terminal.
for n, (pos, rgb) in enumerate(FIREWORKS):
    lv.add({'name': 'Firework%d' % n, 'active': False,
            'transform': {'position': list(pos), 'rotation': [-90, 0, 0]},
            'components': [
                {'type': 'ParticleEmitter', 'texture': 'spark', 'additive': True, 'startColor': list(rgb) + [1],
                 'endColor': list(rgb) + [0], 'startSize': 0.5, 'endSize': 0.2, 'lifetime': 1.6, 'speed': 9,
                 'spread': 180, 'gravity': 0.25, 'drag': 0.6, 'burst': 80, 'rate': 25, 'maxParticles': 160},
                {'type': 'Light', 'kind': 'point', 'color': list(rgb) + [1], 'intensity': 3, 'range': 30},
                {'type': 'AudioSource', 'clip': 'sounds/explosion', 'playOnAwake': True, 'volume': 0.6}]})

# ---- goals -----------------------------------------------------------------------------------------------
for pos in [(-9, 1.2, -8), (9, 1.2, 12), (-9, 1.2, 30), (0, 1.2, 38), (-20, 1.2, 44), (20, 1.2, 44),
            (-18, 1.2, 52), (-18, 1.2, 62), (22, 1.2, 50), (20, 1.2, 62), (-2, 1.2, 58), (-22, 1.2, 80),
            (22, 1.2, 80), (0, 1.2, 68), (-6, 1.2, 79), (6, 1.2, 79)]:
    lv.coin(pos)
lv.key(1, (-24.5, 1.1, 60))
lv.key(2, (23, 1.1, 50.5))
lv.note((-10.5, 0, -4), yaw=90, text=(
    "Checkpoint, last orders:\nThe radio room is locked; its blue key is in the armoury. The armoury takes the "
    "red key from the barracks.\nOne call on the radio brings the last flight out."))
lv.note((-14, 0, 62), yaw=180, text=(
    "Sergeant:\nThe radio code is our unit number twice: 2, 5, then 2, 5 again.\n"
    "When they answer, the signal rockets go up over the pad. Be on it."))
lv.note((18, 0, 60), yaw=180, text=(
    "If you read this, we did not make it.\nThe radio still works. Make the call, and do not look back."))
lv.terminal((-2, 1.2, 83.4), (2, 5, 2, 5), yaw=180, lamp=(-2, 3.2, 82.5), name='RadioTerminal')
radio = next(e for e in lv.objects if e['name'] == 'RadioTerminal')['set'][0]
radio.update({'FireForks': ['Firework%d' % n for n in range(len(FIREWORKS))], 'destAudio': ['Music'],
              'endPanelDelay': 5})

lv.chest('medkit', (-10.6, 0, 12), yaw=90)
lv.chest('ammo', (10.6, 0, -4), yaw=-90)
lv.chest('bandage', (4, 0, 64))
lv.stash((10.6, 0, -8), ['items/bandage', 'items/medkit', 'items/ammo_assault'], yaw=-90)
lv.save_point((0, 0, 44))
lv.save_point((0, 0, 70))

# ---- zombies: the most of the campaign, soldiers among them ----------------------------------------------
for pos, yaw in [((0, 10), 180), ((-6, 22), 90), ((6, 28), 200), ((-18, 56), 45), ((18, 44), 180),
                 ((-14, 78), 0), ((14, 78), 180), ((0, 50), 180), ((-20, 70), 90)]:
    lv.zombie(pos, 'soldier', yaw)
for pos, yaw in [((3, 20), 180), ((-4, 34), 0), ((-22, 44), 90), ((22, 58), 180), ((0, 62), 180),
                 ((-10, 68), 90), ((10, 66), -90), ((-4, 44), 0)]:
    lv.zombie(pos, 'runner', yaw)
for pos, yaw in [((-8, 14), 90), ((8, 24), -90), ((-20, 62), 0), ((20, 52), 180), ((6, 60), 180),
                 ((-18, 80), 90), ((18, 80), -90), ((3, 77), 180)]:
    lv.zombie(pos, 'chaser', yaw)
street = [lv.spawner((-9, 2), 90), lv.spawner((9, 6), -90)]
gate = [lv.spawner((-9, 36), 90), lv.spawner((9, 36), -90), lv.spawner((-20, 42), 90), lv.spawner((20, 42), -90)]
yard = [lv.spawner((-22, 76), 90), lv.spawner((22, 76), -90), lv.spawner((-14, 82), 180), lv.spawner((14, 82), 180)]
radio_room = [lv.spawner((-5, 80), 180), lv.spawner((5, 75), 180)]
lv.ambush((0, 4), street, size=(8, 3, 4))
lv.ambush((0, 41), gate, size=(6, 3, 4))
lv.ambush((0, 70), yard, size=(8, 3, 3))
lv.ambush((0, 77), radio_room, size=(8, 3, 4))
lv.zombie_cap(34)

# ---- things to pick up: the least ammunition of the campaign ---------------------------------------------
lv.pickup('ammo', (-10, -6))
lv.pickup('health', (-20, 58))
lv.pickup('health', (3, 74))
lv.pickup('grenades', (20, 60))
lv.pickup('flares', (-3, 42))
lv.barrel((-10, 38), explosive=True)
lv.barrel((10, 38), explosive=True)
lv.barrel((24, 44))
lv.write()
