#!/usr/bin/env python3
# Keeps the English string table whole: every text the code shows (src/ui/GameTexts.h) and every word the
# shipped content shows (interface texts, notes, captions, key and weapon names, item names, counter
# prefixes, terminal and key-binding words, equipment slots, quality names) gets a key in
# content/localization/English.txt. Keys already there are kept as they are; new ones are added at the end
# under a comment saying what they are. Then it lists, for each other table, the keys it lacks.
# Run from the repository root: python3 tools/string_table.py. Safe to run again.
import glob, json, os, re, sys

TABLES = 'content/localization'
ENGLISH = os.path.join(TABLES, 'English.txt')
QUALITIES = ['Low', 'Medium', 'High', 'Ultra']
EQUIPMENT = ['Helmet', 'Chest', 'Gloves', 'Boots', 'Weapon1', 'Weapon2', 'Accessory1', 'Accessory2']
# Component fields that hold words a player reads: type -> (fields, key group).
SHOWN_FIELDS = {
    'Note': (['textNote'], 'note'),
    'ItemChest': (['caption'], 'prompt'),
    'key': (['keyName'], 'key'),
    'WeaponIndex': (['title'], 'weapon'),
    'FieldCount': (['prefix'], 'hud'),
    'Terminal': (['textNull', 'textErro', 'textAccept', 'LevelN'], 'terminal'),
    'ControllerDeath': (['LevelN'], 'terminal'),
    'KeyBindingRow': (['action'], 'action'),
}

def read_table(path):
    # (key, shown words) in file order, as the game reads them (first tab or "=" splits).
    pairs = []
    with open(path, encoding='utf-8') as f:
        for line in f:
            m = re.search(r'[\t=]', line)
            if not m or line.lstrip().startswith('#'): continue
            pairs.append((line[:m.start()].strip(), line[m.start() + 1:].strip().replace('\\n', '\n')))
    return pairs

def code_texts():
    with open('src/ui/GameTexts.h', encoding='utf-8') as f:
        return re.findall(r'X\(\w+, "([^"]+)", "((?:[^"\\]|\\.)*)"\)', f.read())

def has_letters(words):
    return any(c.isalpha() for c in words)

def slug(words, most=4):
    parts = re.findall(r'[A-Za-z0-9]+', words)[:most]
    if not parts: return 'text'
    return parts[0].lower() + ''.join(p[:1].upper() + p[1:] for p in parts[1:])

def content_words():
    # (group, words, where) of everything shown, scenes first, then templates, then items.
    found = [('equipment', e, 'slot') for e in EQUIPMENT] + [('quality', q, 'quality') for q in QUALITIES]
    def walk(node, where):
        if isinstance(node, dict):
            kind = node.get('type')
            if kind == 'Text' and isinstance(node.get('text'), str):
                found.append(('ui', node['text'], where))
            if kind in SHOWN_FIELDS:
                fields, group = SHOWN_FIELDS[kind]
                for field in fields:
                    if isinstance(node.get(field), str): found.append((group, node[field], where))
            for value in node.values(): walk(value, where)
        elif isinstance(node, list):
            for value in node: walk(value, where)
    for path in sorted(glob.glob('content/scenes/*.json')) + sorted(glob.glob('content/templates/**/*.json', recursive=True)):
        with open(path) as f: walk(json.load(f), os.path.splitext(os.path.basename(path))[0])
    for path in sorted(glob.glob('content/items/*.json')):
        with open(path) as f: item = json.load(f)
        if isinstance(item.get('ItemName'), str): found.append(('item', item['ItemName'], item.get('id', 'item')))
    return [(g, w.strip(), where) for g, w, where in found if has_letters(w)]

def main():
    pairs = read_table(ENGLISH)
    keys = {k for k, _ in pairs}
    by_words = {w: k for k, w in pairs}
    added = []
    for key, english in code_texts():
        english = english.replace('\\"', '"')
        if key not in keys:
            added.append(('code', key, english)); keys.add(key); by_words.setdefault(english, key)
    for group, words, where in content_words():
        if words in by_words: continue
        if group == 'note':  # by where it lies: note.level1.1, note.level1.2 ...
            base, n = 'note.' + slug(where), 1
            key = base + '.1'
            while key in keys:
                n += 1
                key = base + '.' + str(n)
        else:
            base, n = group + '.' + slug(words), 2
            key = base
            while key in keys:
                key, n = base + str(n), n + 1
        added.append((group, key, words)); keys.add(key); by_words[words] = key
    if added:
        with open(ENGLISH, 'a', encoding='utf-8') as f:
            last = None
            groups = list(dict.fromkeys(g for g, _, _ in added))
            added.sort(key=lambda a: groups.index(a[0]))  # stable: each group's keys in the order found
            for group, key, words in added:
                if group != last: f.write('# ' + group + '\n'); last = group
                f.write(key + '\t' + words.replace('\n', '\\n') + '\n')
    print(f'{ENGLISH}: {len(added)} keys added, {len(keys)} in all')
    for path in sorted(glob.glob(os.path.join(TABLES, '*.txt'))):
        if path == ENGLISH: continue
        missing = [k for k, _ in read_table(ENGLISH) if k not in {k2 for k2, _ in read_table(path)}]
        print(f'{path}: {len(missing)} keys missing' + (': ' + ' '.join(missing) if missing else ''))

if __name__ == '__main__':
    sys.exit(main())
