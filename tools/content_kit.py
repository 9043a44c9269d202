# What the content scripts share: reading and writing JSON in the repository's style, the interface's rect
# transforms, and finding a top-level object of a level by name.
import json
from jsonfmt import dump

def read_json(path):
    with open(path) as f:
        return json.load(f)

def write_json(path, tree):
    with open(path, 'w') as f:
        f.write(dump(tree) + '\n')

def rect(size, pos=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "sizeDelta": list(size), "anchoredPosition": list(pos)}

def stretch(inset=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "sizeDelta": [-2 * inset, -2 * inset], "anchoredPosition": [0, 0]}

def by_name(objs, name):
    return next(o for o in objs if o.get('name') == name)

# Putting a piece in place again on every run. A piece of the same name (a component: of the same type)
# is replaced: where it stood (`in_place`), or taken out and put where the arguments say, for scripts
# whose neighbours other scripts move about.
def put_component(obj, component, in_place=True):
    comps = obj.setdefault('components', [])
    at = next((i for i, c in enumerate(comps) if c['type'] == component['type']), None)
    if in_place and at is not None:
        comps[at] = component
    else:
        obj['components'] = [c for c in comps if c['type'] != component['type']] + [component]

def _put_named(items, tree, after, before, in_place):
    at = next((i for i, c in enumerate(items) if c.get('name') == tree['name']), None)
    if in_place and at is not None:
        items[at] = tree
        return items
    items = [c for c in items if c.get('name') != tree['name']]
    names = [c.get('name') for c in items]
    where = names.index(after) + 1 if after in names else names.index(before) if before in names else len(items)
    items.insert(where, tree)
    return items

def put_child(parent, tree, after=None, before=None, in_place=False):
    parent['children'] = _put_named(parent.setdefault('children', []), tree, after, before, in_place)

def put_object(objects, tree, after=None, in_place=True):
    objects[:] = _put_named(objects, tree, after, None, in_place)
