# The level kit: writes a level file (content/scenes/LevelN.json) from a short description in Python.
#
#   from kit import Level
#   lv = Level(3, 'Station', theme='station')        # Level1's player, interface and managers, renamed
#   lv.start((0, 0, -4), yaw=0)                       # where the player stands
#   lv.rating((12, 9, 6, 4, 2))                       # coins for five, four, ... one star
#   lv.environment(sky=(...), fog=(...), fog_start=8, fog_end=60)
#   lv.music(ambience='wind')                         # "sounds/music_<theme>", optional ambience
#   lv.floor('Lot', (-20, -20), (20, 20), texture='asphalt')
#   lv.room('Shop', (-6, 4), (6, 14), gaps={'S': [Gap(0, door='door')]})
#   lv.coin((0, 1.2, 2)); lv.zombie((3, 0, 8), kind='runner')
#   lv.write()
#
# Coordinates are metres, y up, the floor at y = 0; rotations are yaw degrees about y. Names are made
# unique by counters per prefix (Coin0, Coin1, ...), so a level script stays short and its output
# deterministic: the same script always writes the same file. Everything placed stands on the floor or
# gives its own height, so goals stay within the player's reach.
import copy, os, sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.dirname(HERE))
from content_kit import read_json, write_json  # noqa: E402

SCENES = os.path.join(ROOT, 'content', 'scenes')
TEMPLATES = os.path.join(ROOT, 'content', 'templates')

# The objects every level takes from Level1 unchanged but for the per-level fields set below: the level's
# rating and end panel, the managers, the player with hands, weapons and inventory, the heads-up display,
# the pause and options pages, the fading display, the fog, the spawn point, the end, note and advertising
# panels, the shop and the inventory window.
SCAFFOLD = ['Level', 'GameManager', 'Player', 'HUD', 'PauseCanvas', 'Display', 'Environment', 'SpawnPoint',
            'FinishPanel', 'NotePanel', 'AdPanel', 'Shop', 'Inventory']

WALL_HEIGHT = 3.5
WALL_THICK = 0.5
DOOR_SCALE = 1.5              # door templates are 1.22 m wide at scale 1: 1.83 m doorways
DOOR_FRAME_WIDTH = 1.22
DOOR_FRAME_HEIGHT = 2.2

ZOMBIES = {  # kind -> template (looks variants fall back to the plain walker until they exist)
    'walker': 'prefabs/zombie', 'runner': 'prefabs/zombie_runner', 'chaser': 'prefabs/zombi',
    'ambusher': 'prefabs/z5', 'shambler': 'prefabs/zombie_clip', 'crawler': 'prefabs/enemy',
    'worker': 'prefabs/zombie_worker', 'nurse': 'prefabs/zombie_nurse', 'soldier': 'prefabs/zombie_soldier',
}
ZOMBIE_HEIGHT = {'crawler': 0.3}  # the crawler's body is low; the others stand with their root at 0.9
PICKUPS = {'ammo': 'prefabs/ammo_box', 'health': 'prefabs/health_box', 'flares': 'prefabs/flare_pickup',
           'grenades': 'prefabs/grenade_box'}
WEAPONS = {'shotgun': 'prefabs/world_shotgun', 'rifle': 'prefabs/world_rifle', 'automat': 'prefabs/world_automat',
           'axe': 'prefabs/world_axe', 'flare_gun': 'prefabs/world_flare_gun', 'grenades': 'prefabs/world_grenades'}
CHESTS = {'medkit': 'prefabs/chest_medkit', 'bandage': 'prefabs/chest_bandage', 'ammo': 'prefabs/chest_ammo'}

COLORS = {  # a plain tint for each texture, so a call may leave the colour out
    'concrete': (0.55, 0.55, 0.52), 'metal': (0.5, 0.52, 0.55), 'wood': (0.6, 0.45, 0.25),
    'brick': (0.6, 0.35, 0.28), 'grass': (0.35, 0.5, 0.28), 'dirt': (0.45, 0.36, 0.26),
    'tiles': (0.8, 0.82, 0.8), 'asphalt': (0.3, 0.3, 0.31), 'water': (0.25, 0.35, 0.38),
    'plaster': (0.78, 0.76, 0.7), 'rust': (0.5, 0.32, 0.2), 'gravel': (0.5, 0.48, 0.45),
    'leaves': (0.25, 0.4, 0.2), 'paper': (0.9, 0.88, 0.8), 'checker': (0.7, 0.7, 0.7),
}


def template_exists(template_id):
    return os.path.exists(os.path.join(TEMPLATES, template_id + '.json'))


def r3(v):
    # Rounded coordinates keep the files readable and the output the same on every machine.
    return [round(float(x), 3) + 0.0 for x in v]


def color4(rgb, alpha=1):
    return r3(list(rgb)[:3]) + [alpha]


class Gap:
    """An opening in a wall: its centre along the wall, its width, and what fills it.

    door: None (an open passage), 'door', 'door_locked_1' or 'door_locked_2' (prefabs/<door>); a door sets
    the width to its frame's. header: a lintel piece above the opening, up to the wall's top."""

    def __init__(self, at, width=2.4, door=None, header=True, name=None):
        self.at, self.door, self.header, self.name = at, door, header, name
        self.width = DOOR_FRAME_WIDTH * DOOR_SCALE if door else width


class Cells(dict):
    """Cell centres by map character (see Level.tiles), and the rectangles a character's cells make."""

    def __init__(self, grid, origin, cell):
        super().__init__()
        self.grid, self.origin, self.cell = grid, origin, cell

    def at(self, ch, k=0):
        return self[ch][k]

    def all(self, ch):
        return list(self.get(ch, []))

    def centre(self, col, row, dx=0, dz=0):
        """The centre (x, z) of the cell in column `col` and row `row` (row 0 northmost), moved by dx, dz."""
        ox, oz = self.origin
        return (ox + (col + 0.5) * self.cell + dx, oz + (len(self.grid) - 1 - row + 0.5) * self.cell + dz)

    def rects(self, ch):
        """The cells of `ch` merged into rectangles, each as its corners ((x0, z0), (x1, z1))."""
        ox, oz, c, h = self.origin[0], self.origin[1], self.cell, len(self.grid)
        return [((ox + j0 * c, oz + (h - 1 - i1) * c), (ox + (j1 + 1) * c, oz + (h - i0) * c))
                for i0, j0, i1, j1 in rectangles(self.grid, ch)]


class TextMap:
    """A text layout built by carving: starts solid ('#') and opens rectangles of cells, so a level script
    says where its rooms and tunnels are instead of drawing every character."""

    def __init__(self, cols, rows):
        self.cells = [['#'] * cols for _ in range(rows)]

    def carve(self, c0, r0, c1, r1, ch='.'):
        for r in range(min(r0, r1), max(r0, r1) + 1):
            for c in range(min(c0, c1), max(c0, c1) + 1):
                self.cells[r][c] = ch
        return self

    def put(self, c, r, ch):
        self.cells[r][c] = ch
        return self

    def rows(self):
        return [''.join(row) for row in self.cells]


def rectangles(grid, ch):
    """Cells of `ch` in a text grid merged into rectangles (row0, col0, row1, col1), inclusive: runs along
    each row, joined downwards while the run below is the same."""
    done, open_runs = [], {}
    for i, row in enumerate(grid + ['']):
        runs, j = [], 0
        while j < len(row):
            if row[j] == ch:
                k = j
                while k + 1 < len(row) and row[k + 1] == ch: k += 1
                runs.append((j, k)); j = k + 1
            else:
                j += 1
        next_open = {}
        for run in runs:
            next_open[run] = (open_runs[run][0], run[0], i, run[1]) if run in open_runs else (i, run[0], i, run[1])
        for run, rect in open_runs.items():
            if run not in next_open: done.append(rect)
        open_runs = next_open
    return sorted(done)


class Level:
    def __init__(self, number, name, theme):
        self.number, self.name, self.theme = number, name, theme
        self.scene = 'Level%d' % number
        source = read_json(os.path.join(SCENES, 'Level1.json'))['objects']
        by_name = {o['name']: o for o in source}
        missing = [n for n in SCAFFOLD if n not in by_name]
        if missing: raise SystemExit('Level1.json lacks ' + ', '.join(missing))
        self.objects = [copy.deepcopy(by_name[n]) for n in SCAFFOLD]
        self.names = set(SCAFFOLD)
        self.counters = {}
        self._per_level()

    # ---- what is per level ---------------------------------------------------------------------------------
    def obj(self, name):
        return next(o for o in self.objects if o['name'] == name)

    def comp(self, obj_name, kind):
        return next(c for c in self.obj(obj_name)['components'] if c['type'] == kind)

    def _per_level(self):
        death = self.comp('Level', 'ControllerDeath')
        death['LevelN'] = 'Level %d' % self.number
        self.comp('Level', 'Interfase')['keyName'] = 'S%d' % self.number
        if self.number == 10: self.comp('Level', 'Interfase')['s'] = 10

    def start(self, pos, yaw=0):
        """The player's start (feet on the floor at pos) and the spawn point a new life begins at."""
        x, y, z = pos
        player, spawn = self.obj('Player'), self.obj('SpawnPoint')
        player['transform'] = {'position': r3((x, y + 1, z))}
        spawn['transform'] = {'position': r3((x, y + 1, z))}
        if yaw:
            player['transform']['rotation'] = r3((0, yaw, 0))
            spawn['transform']['rotation'] = r3((0, yaw, 0))
            # The look controller turns the player from its own yaw each step: it starts there too.
            look = next(c for c in player['components'] if c['type'] == 'MouseLookScript')
            look['wantedYRotation'] = look['currentYRotation'] = float(yaw)

    def rating(self, targets):
        """Coins needed for five, four, three, two and one star (non-increasing)."""
        assert list(targets) == sorted(targets, reverse=True) and len(targets) == 5, targets
        rate = self.comp('Level', 'Interfase')
        for field, value in zip(['coinsTarget', 'coinsTarget2', 'coinsTarget3', 'coinsTarget4', 'coinsTarget5'],
                                targets):
            rate[field] = value

    def environment(self, sky, fog, fog_start, fog_end):
        settings = self.comp('Environment', 'RenderSettings')
        settings.update({'skyColor': r3(sky), 'fogColor': r3(fog), 'fogStart': fog_start, 'fogEnd': fog_end})

    def music(self, theme=None, ambience=None, volume=0.3):
        """The level's music ("sounds/music_<theme>") and, if given, an ambience loop on the effects channel."""
        comps = [{'type': 'AudioSource', 'clip': 'sounds/music_' + (theme or self.theme), 'channel': 'music',
                  'loop': True, 'playOnAwake': True}]
        if ambience:
            comps.append({'type': 'AudioSource', 'clip': 'sounds/ambience_' + ambience, 'channel': 'effects',
                          'loop': True, 'playOnAwake': True, 'volume': volume})
        self.add({'name': 'Music', 'components': comps})

    # ---- naming and adding ---------------------------------------------------------------------------------
    def unique(self, prefix):
        n = self.counters.get(prefix, 0)
        while prefix + str(n) in self.names: n += 1
        self.counters[prefix] = n + 1
        return prefix + str(n)

    def add(self, obj):
        if obj['name'] in self.names: raise SystemExit('%s: two objects named %s' % (self.scene, obj['name']))
        self.names.add(obj['name'])
        self.objects.append(obj)
        return obj

    def place(self, template, pos, yaw=0, name=None, set=None, scale=None, prefix=None):
        """A copy of a template; `set` is the entry's list of component overrides."""
        if not template_exists(template): raise SystemExit('%s: no template %s' % (self.scene, template))
        name = name or self.unique(prefix or template.split('/')[-1].title().replace('_', ''))
        transform = {'position': r3(pos)}
        if yaw: transform['rotation'] = r3((0, yaw, 0))
        if scale is not None: transform['scale'] = r3(scale if isinstance(scale, (list, tuple)) else (scale,) * 3)
        entry = {'template': template, 'name': name, 'transform': transform}
        if set: entry['set'] = set
        return self.add(entry)

    # ---- geometry ------------------------------------------------------------------------------------------
    def box(self, name, center, size, texture='concrete', color=None, texture_scale=0.5, collider=True,
            mass=None, shape='cube', tag='LevelPart', yaw=0, shadows=True):
        """A solid box (or another MeshRenderer shape) of the given size centred at `center`."""
        comps = []
        if collider: comps.append({'type': 'BoxCollider'})
        if mass: comps.append({'type': 'Rigidbody', 'mass': mass})
        mesh = {'type': 'MeshRenderer', 'shape': shape, 'color': color4(color or COLORS.get(texture, (0.6,) * 3))}
        if texture: mesh['texture'] = texture
        if texture and texture_scale != 1: mesh['textureScale'] = texture_scale
        if not shadows: mesh['castShadows'] = False
        comps.append(mesh)
        transform = {'position': r3(center), 'scale': r3(size)}
        if yaw: transform['rotation'] = r3((0, yaw, 0))
        obj = {'name': name or self.unique('Prop')}
        if tag: obj['tag'] = tag
        obj.update({'transform': transform, 'components': comps})
        return self.add(obj)

    def floor(self, name, a, b, texture='concrete', color=None, texture_scale=0.25, y=0, thickness=1):
        """A floor slab over the rectangle a=(x0, z0) .. b=(x1, z1), its top at height y."""
        (x0, z0), (x1, z1) = a, b
        return self.box(name, ((x0 + x1) / 2, y - thickness / 2, (z0 + z1) / 2), (abs(x1 - x0), thickness, abs(z1 - z0)),
                        texture, color, texture_scale)

    def ceiling(self, name, a, b, height=WALL_HEIGHT, texture='concrete', color=None):
        (x0, z0), (x1, z1) = a, b
        return self.box(name, ((x0 + x1) / 2, height + 0.15, (z0 + z1) / 2), (abs(x1 - x0), 0.3, abs(z1 - z0)),
                        texture, color, 0.25)

    def wall(self, name, a, b, gaps=(), height=WALL_HEIGHT, thick=WALL_THICK, texture='concrete', color=None,
             texture_scale=0.5):
        """A straight wall along x or z from a=(x, z) to b=(x, z) with openings (Gap) measured from a."""
        (x0, z0), (x1, z1) = a, b
        along_x = abs(z1 - z0) < 1e-6
        if not along_x and abs(x1 - x0) > 1e-6: raise SystemExit('%s: wall %s is not straight' % (self.scene, name))
        start, end = (min(x0, x1), max(x0, x1)) if along_x else (min(z0, z1), max(z0, z1))
        fixed = z0 if along_x else x0

        def piece(pname, lo, hi, y0, y1):
            mid, length = (lo + hi) / 2, hi - lo
            if length < 0.05 or y1 - y0 < 0.05: return
            center = (mid, (y0 + y1) / 2, fixed) if along_x else (fixed, (y0 + y1) / 2, mid)
            size = (length, y1 - y0, thick) if along_x else (thick, y1 - y0, length)
            self.box(pname, center, size, texture, color, texture_scale)

        cursor, n = start, 0
        for i, gap in enumerate(sorted(gaps, key=lambda g: g.at)):
            lo, hi = start + gap.at - gap.width / 2, start + gap.at + gap.width / 2
            if lo < cursor - 1e-6 or hi > end + 1e-6:
                raise SystemExit('%s: opening %d of %s does not fit' % (self.scene, i, name))
            piece('%s%d' % (name, n), cursor, lo, 0, height); n += 1
            top = DOOR_FRAME_HEIGHT * DOOR_SCALE if gap.door else 2.9
            if gap.header: piece('%s_Header%d' % (name, i), lo, hi, top, height)
            if gap.door:
                mid = start + gap.at
                pos = (mid, 0, fixed) if along_x else (fixed, 0, mid)
                self.place('prefabs/' + gap.door, pos, yaw=0 if along_x else 90, scale=DOOR_SCALE,
                           name=gap.name or self.unique(name + 'Door'))
            cursor = hi
        piece('%s%d' % (name, n), cursor, end, 0, height)

    def room(self, name, a, b, gaps=None, height=WALL_HEIGHT, texture='concrete', color=None, floor=None,
             floor_color=None, ceiling=None):
        """Four walls round the rectangle a..b (their centre lines on its edges); gaps maps a side 'S', 'N',
        'W', 'E' to its openings, measured from the west (S, N) or south (W, E) corner. floor/ceiling: a
        texture for a slab of its own."""
        (x0, z0), (x1, z1) = (min(a[0], b[0]), min(a[1], b[1])), (max(a[0], b[0]), max(a[1], b[1]))
        gaps = gaps or {}
        half = WALL_THICK / 2
        # The south and north walls run the full width; the west and east ones fit between them.
        self.wall(name + '_S', (x0 - half, z0), (x1 + half, z0), [Gap(g.at + half, g.width, g.door, g.header, g.name)
                  for g in gaps.get('S', [])], height, texture=texture, color=color)
        self.wall(name + '_N', (x0 - half, z1), (x1 + half, z1), [Gap(g.at + half, g.width, g.door, g.header, g.name)
                  for g in gaps.get('N', [])], height, texture=texture, color=color)
        self.wall(name + '_W', (x0, z0 + half), (x0, z1 - half), [Gap(g.at - half, g.width, g.door, g.header, g.name)
                  for g in gaps.get('W', [])], height, texture=texture, color=color)
        self.wall(name + '_E', (x1, z0 + half), (x1, z1 - half), [Gap(g.at - half, g.width, g.door, g.header, g.name)
                  for g in gaps.get('E', [])], height, texture=texture, color=color)
        if floor: self.floor(name + '_Floor', (x0, z0), (x1, z1), floor, floor_color, y=0.01, thickness=0.02)
        if ceiling: self.ceiling(name + '_Ceiling', (x0 - half, z0 - half), (x1 + half, z1 + half), height, ceiling)

    def corridor(self, name, a, b, width=3, height=WALL_HEIGHT, texture='concrete', color=None):
        """Two parallel walls along x or z enclosing a passage of `width` from a=(x, z) to b=(x, z)."""
        (x0, z0), (x1, z1) = a, b
        if abs(z1 - z0) < 1e-6:
            self.wall(name + '_L', (x0, z0 - width / 2), (x1, z0 - width / 2), (), height, texture=texture, color=color)
            self.wall(name + '_R', (x0, z0 + width / 2), (x1, z0 + width / 2), (), height, texture=texture, color=color)
        else:
            self.wall(name + '_L', (x0 - width / 2, z0), (x0 - width / 2, z1), (), height, texture=texture, color=color)
            self.wall(name + '_R', (x0 + width / 2, z0), (x0 + width / 2, z1), (), height, texture=texture, color=color)

    def pillar(self, pos, size=1, height=WALL_HEIGHT, texture='concrete', color=None, name=None):
        x, z = pos
        return self.box(name or self.unique('Pillar'), (x, height / 2, z), (size, height, size), texture, color)

    def prop(self, pos, size, texture='wood', color=None, yaw=0, name=None, shape='cube', collider=True, y=0):
        """A solid prop standing on the floor (its base at height y): counters, shelves, pumps, tents."""
        x, z = pos
        return self.box(name or self.unique('Prop'), (x, y + size[1] / 2, z), size, texture, color, 0.5,
                        collider, shape=shape, yaw=yaw)

    def crate(self, pos, size=1, mass=20, texture='wood', name=None):
        """A loose crate the player can push (a rigid body)."""
        x, z = pos
        return self.box(name or self.unique('Crate'), (x, size / 2, z), (size, size, size), texture, None, 1, mass=mass)

    # ---- maps drawn as text ---------------------------------------------------------------------------------
    def tiles(self, name, rows, origin=(0, 0), cell=3, height=WALL_HEIGHT, texture='concrete', color=None,
              texture_scale=0.5):
        """A layout drawn as text, one character per cell of `cell` metres, the first row northmost and
        column 0 westmost, the map's south-west corner at `origin`. '#' is solid wall (neighbouring wall cells
        are merged into few boxes); 'd', 'r', 'b' are a doorway across the passage with a door, the red-locked
        or the blue-locked door; every other character is open floor. Returns a Cells map from each character
        to its cell centres (x, z) in reading order, for the script to place things on."""
        rows = rows.rows() if isinstance(rows, TextMap) else rows
        height_rows = len(rows)
        width = max(len(r) for r in rows)
        grid = [r.ljust(width, '#') for r in rows]
        ox, oz = origin

        def centre(i, j):
            return (ox + (j + 0.5) * cell, oz + (height_rows - 1 - i + 0.5) * cell)

        for k, (i0, j0, i1, j1) in enumerate(rectangles(grid, '#')):
            x0, x1 = ox + j0 * cell, ox + (j1 + 1) * cell
            z1, z0 = oz + (height_rows - i0) * cell, oz + (height_rows - 1 - i1) * cell
            self.box('%s%d' % (name, k), ((x0 + x1) / 2, height / 2, (z0 + z1) / 2), (x1 - x0, height, z1 - z0),
                     texture, color, texture_scale)
        doors = {'d': 'door', 'r': 'door_locked_1', 'b': 'door_locked_2'}
        cells = Cells(grid, origin, cell)
        for i, row in enumerate(grid):
            for j, ch in enumerate(row):
                if ch == '#': continue
                x, z = centre(i, j)
                cells.setdefault(ch, []).append((x, z))
                if ch not in doors: continue
                wall_left = j > 0 and row[j - 1] == '#'
                wall_right = j + 1 < width and row[j + 1] == '#'
                # Walls west and east: the passage runs north-south and the door wall runs along x.
                if wall_left and wall_right:
                    self.wall('%s_Door%d_%d' % (name, i, j), (x - cell / 2, z), (x + cell / 2, z),
                              [Gap(cell / 2, door=doors[ch])], height, WALL_THICK,
                              texture, color, texture_scale)
                else:
                    self.wall('%s_Door%d_%d' % (name, i, j), (x, z - cell / 2), (x, z + cell / 2),
                              [Gap(cell / 2, door=doors[ch])], height, WALL_THICK, texture, color, texture_scale)
        return cells

    # ---- lights --------------------------------------------------------------------------------------------
    def sun(self, rotation=(55, -30, 0), color=(0.75, 0.72, 0.8), intensity=0.7, shadows=True):
        light = {'type': 'Light', 'kind': 'directional', 'color': color4(color), 'intensity': intensity}
        if shadows: light['shadows'] = True
        return self.add({'name': 'Sun', 'transform': {'position': [0, 20, 0], 'rotation': r3(rotation)},
                         'components': [light]})

    def light(self, pos, color=(1, 0.85, 0.6), intensity=1.4, range=12, name=None):
        return self.add({'name': name or self.unique('Lamp'), 'transform': {'position': r3(pos)},
                         'components': [{'type': 'Light', 'kind': 'point', 'color': color4(color),
                                         'intensity': intensity, 'range': range}]})

    def flicker_lamp(self, pos, **plain):
        """A flickering ceiling lamp where the template exists, else a plain point light."""
        if template_exists('prefabs/flicker_lamp'):
            return self.place('prefabs/flicker_lamp', pos, prefix='FlickerLamp')
        return self.light(pos, name=self.unique('FlickerLamp'), **plain)

    # ---- goals ---------------------------------------------------------------------------------------------
    def coin(self, pos, name=None):
        return self.place('prefabs/coin', pos, name=name, prefix='Coin')

    def coin_crate(self, pos, name=None):
        """A breakable crate with a coin inside (y is the floor)."""
        x, y, z = pos
        return self.place('prefabs/crate_breakable', (x, y + 0.35, z), name=name, prefix='CoinBox')

    def key(self, which, pos, name=None):
        """Key 1 (red) or 2 (blue), opening door_locked_1 / door_locked_2."""
        return self.place('prefabs/key_%d' % which, pos, name=name, prefix='RedKey' if which == 1 else 'BlueKey')

    def note(self, pos, text, yaw=0, name=None):
        return self.place('prefabs/note', pos, yaw, name=name, prefix='Note', set=[{'type': 'Note', 'textNote': text}])

    def chest(self, kind, pos, yaw=0, name=None):
        return self.place(CHESTS[kind], pos, yaw, name=name, prefix=kind.title() + 'Chest')

    def stash(self, pos, items, yaw=0, name=None):
        return self.place('prefabs/stash', pos, yaw, name=name, prefix='Stash',
                          set=[{'type': 'ItemStash', 'startingItems': list(items)}])

    def save_point(self, pos, name=None):
        return self.place('prefabs/save_point', pos, name=name, prefix='SavePoint',
                          set=[{'type': 'SaveAndLove', 'Player': 'Player', 'sceneName': self.scene,
                                'TextWarn': 'HUD/TextWarn'}])

    def finish(self, pos, yaw=0, name='Finish'):
        return self.place('prefabs/finish', pos, yaw, name=name)

    def terminal(self, pos, code, yaw=0, lamp=None, name='ExitTerminal', use_distance=0):
        """The exit terminal: the right code finishes the level (a lamp at `lamp` lights up)."""
        settings = {'type': 'Terminal', 'Cod': list(code), 'FinishPanel': 'FinishPanel',
                    'textComplete': 'FinishPanel/Window/Title', 'LevelNum': 'FinishPanel/Window/LevelNum',
                    'LevelN': 'Level %d' % self.number, 'LevelNINT': self.number, 'useDistance': use_distance}
        if lamp:
            lamp_name = name + 'Lamp'
            self.place('prefabs/terminal_lamp', lamp, name=lamp_name)
            settings.update({'objCer': [lamp_name], 'funces': ['Liga']})
        return self.place('prefabs/terminal', pos, yaw, name=name, set=[settings])

    # ---- zombies -------------------------------------------------------------------------------------------
    def zombie(self, pos, kind='walker', yaw=0, name=None):
        """A zombie standing at pos (x, z or x, y, z with y the floor)."""
        x, y, z = pos if len(pos) == 3 else (pos[0], 0, pos[1])
        template = ZOMBIES[kind]
        if not template_exists(template): template = ZOMBIES['walker']
        return self.place(template, (x, y + ZOMBIE_HEIGHT.get(kind, 0.9), z), yaw, name=name,
                          prefix=kind.title())

    def spawner(self, pos, yaw=0, name=None):
        x, y, z = pos if len(pos) == 3 else (pos[0], 0, pos[1])
        return self.place('prefabs/zombie_spawn', (x, y + 0.9, z), yaw, name=name, prefix='Spawn')

    def ambush(self, pos, spawns, size=(4, 3, 4), name=None):
        """A trigger volume centred at pos (x, z) that has each spawn point produce one zombie."""
        x, z = pos
        entry = self.place('prefabs/ambush', (x, 1.5, z), name=name, prefix='Ambush',
                           set=[{'type': 'TriggerInstaZomb', 'instZ': [s['name'] if isinstance(s, dict) else s
                                                                        for s in spawns]}])
        if tuple(size) != (4, 3, 4):
            entry['set'].append({'type': 'BoxCollider', 'size': r3(size)})
        return entry

    def zombie_cap(self, max_alive=20):
        return self.place('prefabs/zombie_cap', (0, 0, 0), name='ZombieCap',
                          set=[{'type': 'ZombieCap', 'maxAlive': max_alive}])

    # ---- things to pick up, break and push -----------------------------------------------------------------
    def pickup(self, kind, pos, name=None):
        """ammo, health, flares or grenades lying on the floor at (x, z)."""
        x, z = pos
        return self.place(PICKUPS[kind], (x, 0.15, z), name=name,
                          prefix={'ammo': 'AmmoBox', 'health': 'HealthBox', 'flares': 'FlarePickup',
                                  'grenades': 'GrenadeBox'}[kind])

    def weapon(self, kind, pos, yaw=0, name=None):
        x, z = pos
        return self.place(WEAPONS[kind], (x, 0.15, z), yaw, name=name, prefix='World' + kind.title().replace('_', ''))

    def weapon_rack(self, pos, yaw=0, name=None):
        x, z = pos
        return self.place('prefabs/weapon_rack', (x, 0, z), yaw, name=name, prefix='WeaponRack')

    def weapon_pad(self, pos, name=None):
        x, z = pos
        return self.place('prefabs/weapon_activate', (x, 0, z), name=name, prefix='WeaponPad',
                          set=[{'type': 'WeaponActivate', 'spawn': 'Player/Camera'}])

    def barrel(self, pos, explosive=False, name=None):
        x, z = pos
        return self.place('prefabs/barrel_expoz' if explosive else 'prefabs/barrel', (x, 0.45, z), name=name,
                          prefix='ExplosiveBarrel' if explosive else 'Barrel')

    def grab_crate(self, pos, name=None):
        x, z = pos
        return self.place('prefabs/grab_crate', (x, 0.25, z), name=name, prefix='LooseCrate')

    def water(self, a, b, depth=0.6, name=None):
        """A wading channel over a=(x0, z0) .. b=(x1, z1): a visible water surface at `depth` above the
        floor and the prefabs/water volume that puts the weapons away while the player stands in it. The
        volume is a metre high, below the eyes, so that looking and aiming across the water are not
        stopped by it."""
        (x0, z0), (x1, z1) = a, b
        cx, cz, sx, sz = (x0 + x1) / 2, (z0 + z1) / 2, abs(x1 - x0), abs(z1 - z0)
        entry = self.place('prefabs/water', (cx, 0, cz), name=name, prefix='Water',
                           set=[{'type': 'BoxCollider', 'size': r3((sx, 1, sz)), 'center': [0, 0.5, 0]}])
        self.box(entry['name'] + '_Surface', (cx, depth - 0.01, cz), (sx, 0.02, sz), 'water', None, 0.25,
                 collider=False, shadows=False)
        return entry

    # ---- output --------------------------------------------------------------------------------------------
    def check(self):
        top = len(self.objects)
        if top > 250: raise SystemExit('%s: %d top-level objects (at most 250)' % (self.scene, top))

    def write(self):
        self.check()
        path = os.path.join(SCENES, self.scene + '.json')
        write_json(path, {'objects': self.objects})
        print('%s: %d objects' % (os.path.relpath(path, ROOT), len(self.objects)))
        return path
