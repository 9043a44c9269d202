#!/usr/bin/env python3
# Rewrites JSON files as the game's content is written: two-space indents, and any array or object whose
# members are plain values on one line when it fits.
import json, sys
def plain(v): return not isinstance(v, (dict, list))
def dump(v, ind=0):
    pad = '  ' * ind
    if isinstance(v, dict):
        if not v: return '{}'
        one = json.dumps(v, ensure_ascii=False)
        if all(plain(x) for x in v.values()) and len(one) <= 60: return one
        items = [pad + '  ' + json.dumps(k) + ': ' + dump(x, ind + 1) for k, x in v.items()]
        return '{\n' + ',\n'.join(items) + '\n' + pad + '}'
    if isinstance(v, list):
        if not v: return '[]'
        one = json.dumps(v, ensure_ascii=False)
        if all(plain(x) for x in v) and len(one) <= 100: return one
        return '[\n' + ',\n'.join(pad + '  ' + dump(x, ind + 1) for x in v) + '\n' + pad + ']'
    return json.dumps(v, ensure_ascii=False)
if __name__ == "__main__":
  for p in sys.argv[1:]:
    d = json.load(open(p))
    open(p, 'w').write(dump(d) + '\n')
