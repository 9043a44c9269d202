#!/usr/bin/env python3
# Where the levels are heard from, and which volume slider their sounds follow: an AudioListener on the
# player's camera in every level that has one, a listener object in the main menu (it has no camera), and
# the zombies' sounds on the "voices" channel (the rest stay "effects", the default), and a "Music" object
# in the first levels with the level's theme on the "music" channel and its ambience, quiet, on "effects"
# (the level kit gives every later level its own). Run from the repository root: python3 tools/audio_content.py. Safe to run again: it sets the
# same components and fields each time and leaves everything else as it was.
import json, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content_kit import read_json, write_json

SCENES = 'content/scenes'
PLAYER_LEVELS = ['Level1', 'Level2', 'Sandbox']
MENU = 'MainMenu'
MENU_LISTENER = 'Listener'
VOICE_TEMPLATES = ['prefabs/zombie', 'prefabs/z5', 'prefabs/zombie_runner', 'prefabs/zombi',
                   'prefabs/zombie_worker', 'prefabs/zombie_nurse', 'prefabs/zombie_soldier']
# Each level's music theme and ambience ("sounds/music_<theme>", "sounds/ambience_<kind>", made by SoundSynth).
LEVEL_SOUNDS = {'Level1': ('warehouse', 'hum'), 'Level2': ('hall', 'drips')}
AMBIENCE_VOLUME = 0.3
MUSIC_VOLUME = 0.6

def walk(objs):
    for o in objs:
        yield o
        yield from walk(o.get('children', []))

def has_component(obj, kind):
    return any(c.get('type') == kind for c in obj.get('components', []))

def put_listener(obj):
    if not has_component(obj, 'AudioListener'):
        obj.setdefault('components', []).append({'type': 'AudioListener'})

def player_camera(level):
    return next(o for o in walk(level['objects']) if o.get('tag') == 'MainCamera' and has_component(o, 'Camera'))

def put_music(level, theme, ambience):
    music = next((o for o in level['objects'] if o.get('name') == 'Music'), None)
    if music is None:
        music = {'name': 'Music'}
        level['objects'].append(music)
    music['components'] = [
        {'type': 'AudioSource', 'clip': 'sounds/music_' + theme, 'channel': 'music', 'loop': True,
         'playOnAwake': True, 'volume': MUSIC_VOLUME},
        {'type': 'AudioSource', 'clip': 'sounds/ambience_' + ambience, 'channel': 'effects', 'loop': True,
         'playOnAwake': True, 'volume': AMBIENCE_VOLUME}]

def main():
    for name in PLAYER_LEVELS:
        path = os.path.join(SCENES, name + '.json')
        level = read_json(path)
        put_listener(player_camera(level))
        if name in LEVEL_SOUNDS:
            put_music(level, *LEVEL_SOUNDS[name])
        write_json(path, level)

    path = os.path.join(SCENES, MENU + '.json')
    menu = read_json(path)
    listener = next((o for o in menu['objects'] if o.get('name') == MENU_LISTENER), None)
    if listener is None:
        listener = {'name': MENU_LISTENER}
        menu['objects'].append(listener)
    put_listener(listener)
    write_json(path, menu)

    for template in VOICE_TEMPLATES:
        path = os.path.join('content/templates', template + '.json')
        tree = read_json(path)
        for obj in walk([tree]):
            for c in obj.get('components', []):
                if c.get('type') == 'AudioSource':
                    c['channel'] = 'voices'
        # The templates are kept in plain two-space JSON, not the levels' compact form.
        with open(path, 'w') as f:
            f.write(json.dumps(tree, indent=2) + '\n')

if __name__ == '__main__':
    main()
