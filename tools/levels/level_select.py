#!/usr/bin/env python3
# The main menu's level select for the ten levels of the campaign: a button per level in two rows of five,
# each with its rating entry (CoinsMenu: the level's rating key, its place among the buttons, every button
# in level order) and five stars, laid out on the menu's 1280 x 720 canvas between the heading and the
# back button; and the build list (content/scenes/index.json) with the levels that exist in order, the
# main menu first and the sandbox last. Run from the repository root: python3 tools/levels/level_select.py.
# Safe to run again: it rebuilds the buttons from the first one each time.
import copy, os, sys
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from content_kit import read_json, write_json  # noqa: E402

MENU = 'content/scenes/MainMenu.json'
INDEX = 'content/scenes/index.json'
LEVELS = 10
PER_ROW = 5
BUTTON = (200, 130)
COLUMN_STEP = 220
ROW_Y = [100, -55]    # from the canvas centre, y up
HINT_Y = -160
PATH = 'MenuCanvas/LevelSelect/'


def rating_key(n):
    return 'S' if n == 1 else 'S%d' % n  # Level1 keeps the key it always had


def component(obj, kind):
    return next(c for c in obj['components'] if c['type'] == kind)


def level_button(first, n):
    button = copy.deepcopy(first)
    button['name'] = 'Level%d' % n
    row, col = divmod(n - 1, PER_ROW)
    rect = component(button, 'RectTransform')
    rect['sizeDelta'] = list(BUTTON)
    rect['anchoredPosition'] = [(col - (PER_ROW - 1) / 2) * COLUMN_STEP, ROW_Y[row]]
    component(button, 'Button')['interactable'] = n == 1
    component(button, 'Button')['onClick'][0]['arg'] = 'Level%d' % n
    entry = component(button, 'CoinsMenu')
    entry.update({'keyName': rating_key(n), 'bttns': [PATH + 'Level%d' % k for k in range(1, LEVELS + 1)],
                  'levelChanger': n - 1})
    label = next(c for c in button['children'] if c['name'] == 'Label')
    component(label, 'Text')['text'] = 'Level %d' % n
    for c in label['components']:
        if c['type'] == 'Localize': c['localizationKey'] = 'levels.level%d' % n
    return button


def main():
    menu = read_json(MENU)
    canvas = next(o for o in menu['objects'] if o['name'] == 'MenuCanvas')
    select = next(c for c in canvas['children'] if c['name'] == 'LevelSelect')
    children = select['children']
    first = next(c for c in children if c['name'] == 'Level1')
    at = children.index(first)
    rest = [c for c in children if not (c['name'].startswith('Level') and c['name'][5:].isdigit())]
    rest[at:at] = [level_button(first, n) for n in range(1, LEVELS + 1)]
    component(next(c for c in rest if c['name'] == 'Hint'), 'RectTransform')['anchoredPosition'] = [0, HINT_Y]
    select['children'] = rest
    write_json(MENU, menu)

    scenes = read_json(INDEX)['scenes']
    levels = sorted((s for s in scenes if s.startswith('Level') and s[5:].isdigit()), key=lambda s: int(s[5:]))
    levels += ['Level%d' % n for n in range(1, LEVELS + 1)
               if 'Level%d' % n not in levels and os.path.exists('content/scenes/Level%d.json' % n)]
    levels.sort(key=lambda s: int(s[5:]))
    others = [s for s in scenes if s not in levels and s not in ('MainMenu', 'Sandbox')]
    write_json(INDEX, {'scenes': ['MainMenu'] + levels + others + ['Sandbox']})


if __name__ == '__main__':
    os.chdir(os.path.dirname(os.path.dirname(HERE)))
    main()
