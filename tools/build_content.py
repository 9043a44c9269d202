#!/usr/bin/env python3
# Runs every content script in the order they build on each other, from the repository root:
# python3 tools/build_content.py [--check]. With --check it runs the chain twice and fails when the second
# run changes any content file (every script must be safe to run again).
import glob, hashlib, os, subprocess, sys

ORDER = [
    'tools/weapon_templates.py',      # held weapons and their animators
    'tools/looks_content.py',         # zombie figures, weapon looks, lamps (the levels copy the player)
    'tools/item_saving_content.py',
    'tools/shop_content.py',
    'tools/chest_content.py',
    'tools/item_windows.py',
    'tools/save_content.py',
    'tools/hud_content.py',
    'tools/audio_content.py',
    'tools/controls_content.py',
    'tools/pause_content.py',
    'tools/focus_content.py',
    'tools/ads_content.py',
    'tools/coverage_content.py',
    'tools/levels/build_all.py',      # Level3..Level10 from Level1's player and interface, the level select
    'tools/difficulty_content.py',    # the main menu's New game page
    'tools/string_table.py',          # a key for every shown word
    'tools/localize_content.py',      # every text keyed
]

def content_digest():
    h = hashlib.sha256()
    for path in sorted(glob.glob('content/**/*', recursive=True)):
        if os.path.isfile(path):
            h.update(path.encode())
            with open(path, 'rb') as f: h.update(f.read())
    return h.hexdigest()

def run_chain():
    for script in ORDER:
        if not os.path.exists(script): continue
        done = subprocess.run([sys.executable, script], capture_output=True, text=True)
        if done.returncode != 0:
            sys.exit(f'{script} failed:\n{done.stdout}{done.stderr}')

run_chain()
if '--check' in sys.argv:
    first = content_digest()
    run_chain()
    if content_digest() != first: sys.exit('a second run changed the content: some script is not repeatable')
    print('content is stable')
