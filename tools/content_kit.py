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
