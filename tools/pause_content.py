#!/usr/bin/env python3
# Gives Level1 and Level2 their game manager (spawn, pause, options, screenshots), the pause menu
# (Resume, Options, Screenshot, Main menu, Quit) and the options page on a canvas over everything else,
# wires both to the level's pause gate (ControllerTime) so the heads-up display hides while paused, and
# adds a pause button to the touch display. The main menu gets an Options button and the same options page
# (no pause there). On every options page the sound panel (SoundOptions) owns the master volume and the
# look sensitivity; their rows only show the values. The controls page is placed beside the options page
# only when its template exists. The Sandbox, the test ground, has no pause: its manager only puts the
# player at the spawn point, and Escape frees and locks the pointer (Cursors).
# Run from the repository root: python3 tools/pause_content.py. Safe to run again: it replaces what it
# wrote before and leaves every other object as it was.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content_kit import read_json, write_json, rect, stretch, by_name, put_child, put_object

LEVELS = ['content/scenes/Level1.json', 'content/scenes/Level2.json']
SANDBOX = 'content/scenes/Sandbox.json'
MENU = 'content/scenes/MainMenu.json'
CONTROLS_TEMPLATE = 'content/templates/ui/controls_page.json'
MANAGER = 'GameManager'
CANVAS = 'PauseCanvas'
SORT_ORDER = 30  # over the heads-up display (0), its display canvas (15) and the end panel (20)

TEXT = [0.92, 0.93, 0.9, 1]
MUTED = [0.62, 0.65, 0.64, 1]
ACCENT = [0.78, 0.12, 0.08, 1]
DIM = [0, 0, 0, 0.6]
PANEL = [0.05, 0.055, 0.065, 0.93]
BUTTON = [0.14, 0.15, 0.17, 0.96]
TRACK = [0.24, 0.25, 0.28, 1]
CLEAR = [0, 0, 0, 0]

def text(name, words, size, pos, font, align="middleCenter", color=TEXT):
    return {"name": name, "components": [
        rect(size, pos),
        {"type": "Text", "text": words, "fontSize": font, "color": list(color), "alignment": align}]}

def image(name, size, pos, color, raycast=False):
    c = {"type": "Image", "color": list(color)}
    if not raycast: c["raycastTarget"] = False
    return {"name": name, "components": [rect(size, pos), c]}

def call(target, component, method, arg=None):
    c = {"target": target, "component": component, "method": method}
    if arg is not None: c["arg"] = arg
    return c

def button(name, words, size, pos, calls, font=26, edge=True):
    return {"name": name, "components": [
                rect(size, pos), {"type": "Image", "color": BUTTON}, {"type": "Button", "onClick": calls}],
            "children": ([
                {"name": "Edge", "components": [  # a thin accent on the left edge
                    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                     "sizeDelta": [4, 0], "anchoredPosition": [0, 0]},
                    {"type": "Image", "color": ACCENT, "raycastTarget": False}]}] if edge else []) + [
                {"name": "Label", "components": [
                    stretch(),
                    {"type": "Text", "text": words, "fontSize": font, "color": TEXT, "alignment": "middleCenter"}]}]}

# ---- the rows of the options page: a label, a control, and a value on the right ----------------------
ROW_W, ROW_H = 500, 40
LABEL_X, CONTROL_X, VALUE_X = -145, 70, 215

def row(name, label, pos, children, components=()):
    return {"name": name, "components": [rect((ROW_W, ROW_H), pos)] + list(components),
            "children": [text("Label", label, (210, ROW_H), (LABEL_X, 0), 22, "middleLeft")] + children}

# The two settings the sound panel stores, by row: the method its slider's change calls.
SOUND_PANEL = {"MasterVolume": "MusicSlider", "LookSensitivity": "SensitivitySmoothing"}

def slider_row(name, label, pos, setting, path):
    me = path + '/' + name
    s = me + '/Slider'
    # A row of the sound panel only shows its value; the panel stores it.
    changed = ([call(MANAGER, "SoundOptions", SOUND_PANEL[name]), call(me, "SettingRow", "Show")]
               if name in SOUND_PANEL else [call(me, "SettingRow", "SetValue")])
    slider = {"name": "Slider", "components": [
                  rect((180, 24), (CONTROL_X, 0)), {"type": "Image", "color": CLEAR},
                  {"type": "Slider", "fillRect": s + '/Fill', "handleRect": s + '/Handle',
                   "onValueChanged": changed}],
              "children": [
                  {"name": "Track", "components": [
                      {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "pivot": [0.5, 0.5],
                       "sizeDelta": [0, 6], "anchoredPosition": [0, 0]},
                      {"type": "Image", "color": TRACK, "raycastTarget": False}]},
                  {"name": "Fill", "components": [stretch(), {"type": "Image", "color": ACCENT, "raycastTarget": False}]},
                  {"name": "Handle", "components": [stretch(), {"type": "Image", "color": TEXT, "raycastTarget": False}]}]}
    # The slider places Fill and Handle along it; these size them across: a 6-high fill, a 14x20 handle.
    slider["children"][1]["components"][0]["sizeDelta"] = [0, -18]
    slider["children"][2]["components"][0]["sizeDelta"] = [14, -4]
    value = text("Value", "", (80, ROW_H), (VALUE_X, 0), 20, "middleRight", MUTED)
    return row(name, label, pos, [slider, value],
               [{"type": "SettingRow", "setting": setting, "slider": s, "valueText": me + '/Value'}])

def check_box(path, calls):
    box = path + '/Box'
    return {"name": "Box", "components": [
                rect((30, 30), (CONTROL_X - 75, 0)), {"type": "Image", "color": TRACK},
                {"type": "Toggle", "graphic": box + '/Check', "onValueChanged": calls}],
            "children": [image("Check", (18, 18), (0, 0), ACCENT)]}

def toggle_row(name, label, pos, setting, path):
    me = path + '/' + name
    return row(name, label, pos, [check_box(me, [call(me, "SettingRow", "SetOn")])],
               [{"type": "SettingRow", "setting": setting, "toggle": me + '/Box'}])

def stepper_row(name, label, pos, decrease, increase):
    small = lambda n, w, x, m: button(n, w, (34, 34), (x, 0), [call(MANAGER, "GameManager2", m)], font=24, edge=False)
    return row(name, label, pos, [
        small("Less", "<", CONTROL_X - 73, decrease),
        text("Value", "", (130, ROW_H), (CONTROL_X + 17, 0), 22),
        small("More", ">", CONTROL_X + 107, increase)])

# The interface language, stepped like the rows above but by the row's own LanguageChoice.
def language_row(pos, panel):
    me = panel + '/Language'
    small = lambda n, w, x, m: button(n, w, (34, 34), (x, 0), [call(me, "LanguageChoice", m)], font=24, edge=False)
    return row("Language", "Language", pos, [
        small("Less", "<", CONTROL_X - 73, "Previous"),
        text("Value", "English", (130, ROW_H), (CONTROL_X + 17, 0), 22),
        small("More", ">", CONTROL_X + 107, "Next")], [{"type": "LanguageChoice", "value": me + '/Value'}])

def section(name, words, pos):
    return text(name, words, (ROW_W, 30), pos, 18, "middleLeft", ACCENT)

def options_page(canvas_path, controls):
    panel = canvas_path + '/Options/Panel'
    left, right, top, gap = -280, 280, 150, 46
    lrow = lambda i: (left, top - i * gap)
    rrow = lambda i: (right, top - i * gap)
    children = [
        image("Frame", (1120, 620), (0, 0), PANEL, raycast=True),
        text("Title", "OPTIONS", (600, 60), (0, 262), 40),
        image("Rule", (1040, 2), (0, 228), ACCENT),
        section("DisplayHeader", "DISPLAY", (left, 196)),
        stepper_row("Resolution", "Resolution", lrow(0), "ResolutionDecrease", "ResolutionIncrease"),
        row("FullScreen", "Full screen", lrow(1), [check_box(panel + '/FullScreen', [])]),
        stepper_row("Quality", "Graphics quality", lrow(2), "QualityDecrease", "QualityIncrease"),
        toggle_row("VSync", "Vertical sync", lrow(3), "vsync", panel),
        slider_row("FieldOfView", "Field of view", lrow(4), "fieldOfView", panel),
        toggle_row("ShowFps", "Frame rate counter", lrow(5), "showFps", panel),
        language_row(lrow(6), panel),
        section("SoundHeader", "SOUND", (right, 196)),
        slider_row("MasterVolume", "Master volume", rrow(0), "masterVolume", panel),
        slider_row("EffectsVolume", "Effects", rrow(1), "effectsVolume", panel),
        slider_row("MusicVolume", "Music", rrow(2), "musicVolume", panel),
        slider_row("VoicesVolume", "Voices", rrow(3), "voicesVolume", panel),
        section("ControlsHeader", "CONTROLS", (right, top - 4 * gap - 4)),
        slider_row("LookSensitivity", "Look sensitivity", rrow(5), "lookSensitivity", panel),
        slider_row("AimSensitivity", "Aimed sensitivity", rrow(6), "aimSensitivity", panel),
        toggle_row("InvertY", "Invert look", rrow(7), "invertY", panel),
        toggle_row("AimAssist", "Aim assist", rrow(8), "aimAssist", panel),
        button("Back", "Back", (240, 50), (130 if controls else 0, -278), [call(MANAGER, "GameManager2", "Back")]),
    ]
    if controls:
        children.insert(-1, button("Controls", "Controls", (240, 50), (-130, -278),
                                   [call(canvas_path + '/ControlsPage', "PanelSwitch", "Open")]))
    return {"name": "Options", "active": False, "components": [stretch(), {"type": "Image", "color": DIM}],
            "children": [{"name": "Panel", "components": [rect((1120, 620), (0, 0))], "children": children}]}

def pause_menu():
    entries = [("Resume", "Resume", [call(MANAGER, "GameManager2", "CloseMenu")]),
               ("Options", "Options", [call(MANAGER, "GameManager2", "Options")]),
               ("Screenshot", "Screenshot", [call(MANAGER, "MakeScreenshotByMouseClick", "Capture")]),
               ("MainMenu", "Main menu", [call(MANAGER, "SceneButtons", "LoadScene", "MainMenu")]),
               ("Quit", "Quit", [call(MANAGER, "GameManager2", "ExitGame")])]
    children = [image("Frame", (460, 470), (0, 12), PANEL, raycast=True),
                text("Title", "PAUSED", (400, 60), (0, 190), 44),
                image("Rule", (380, 2), (0, 156), ACCENT)]
    children += [button(n, w, (360, 54), (0, 100 - i * 66), c) for i, (n, w, c) in enumerate(entries)]
    return {"name": "Pause", "active": False, "components": [stretch(), {"type": "Image", "color": DIM}],
            "children": [{"name": "Panel", "components": [rect((460, 500), (0, 0))], "children": children}]}

def manager_fields(canvas_path):
    # No audioSlider: the sound panel alone stores the volume.
    page = canvas_path + '/Options/Panel'
    return {"resolutionsText": page + '/Resolution/Value', "fullscreenToggle": page + '/FullScreen/Box',
            "qualityText": page + '/Quality/Value', "optionsMenu": canvas_path + '/Options'}

def sound_panel(canvas_path):
    page = canvas_path + '/Options/Panel'
    return {"type": "SoundOptions", "slider": page + '/MasterVolume/Slider',
            "mouseSmoothSlider": page + '/LookSensitivity/Slider'}

def controls_page():
    return {"template": "ui/controls_page", "name": "ControlsPage"}

def find_component(obj, kind):
    return next((c for c in obj.get('components', []) if c['type'] == kind), None)

def pause_button():
    # Top middle, right of the level timer: the top right holds the ammunition, coins and shop buttons.
    b = button("PauseButton", "II", (56, 40), (0, 0), [call(MANAGER, "GameManager2", "OpenMenu")], font=22, edge=False)
    b["components"][0] = {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0, 1],
                          "sizeDelta": [56, 40], "anchoredPosition": [60, -18]}
    b["components"][1] = {"type": "Image", "sprite": "panel", "color": [0.25, 0.3, 0.25, 0.95]}  # as Shop and Bag
    return b

def wire_level(path, controls):
    level = read_json(path)
    objects = level['objects']
    manager = {"type": "GameManager2", "pauseMenu": CANVAS + '/Pause'}
    manager.update(manager_fields(CANVAS))
    put_object(objects, {"name": MANAGER, "components": [
        manager, sound_panel(CANVAS), {"type": "MakeScreenshotByMouseClick", "mainCamera": "Player/Camera"},
        {"type": "SceneButtons"}]}, after='Level')
    canvas = {"name": CANVAS, "components": [
                  {"type": "RectTransform"},
                  {"type": "Canvas", "sortOrder": SORT_ORDER, "referenceResolution": [1280, 720],
                   "matchWidthOrHeight": 0.5}],
              "children": [pause_menu(), options_page(CANVAS, controls)] + ([controls_page()] if controls else [])}
    put_object(objects, canvas, after='HUD')
    hud = by_name(objects, 'HUD')
    put_child(hud, pause_button(), after='Ammo')
    gate = find_component(by_name(objects, 'Level'), 'ControllerTime')
    gate.update({"Pause": CANVAS + '/Pause', "Options": CANVAS + '/Options', "PauseButton": 'HUD/PauseButton'})
    gate.setdefault("UIPlayerPanel", 'HUD')  # the test level's gate hides its display too
    write_json(path, level)

def move(obj, pos):
    find_component(obj, 'RectTransform')['anchoredPosition'] = list(pos)

def wire_menu(controls):
    menu = read_json(MENU)
    objects = menu['objects']
    put_object(objects, {"name": MANAGER, "components": [
        {"type": "GameManager2", **manager_fields('MenuCanvas')}, sound_panel('MenuCanvas')]}, after='Menu')
    canvas = by_name(objects, 'MenuCanvas')
    quit_at = next(c for c in canvas['children'] if c.get('name') == 'QuitButton')
    move(quit_at, (0, -260))
    move(next(c for c in canvas['children'] if c.get('name') == 'SaveStatus'), (0, -326))
    # In the main menu's own button style.
    options = button('OptionsButton', 'Options', (360, 64), (0, -160), [call(MANAGER, "GameManager2", "Options")],
                     font=34, edge=False)
    options["components"][1]["color"] = [0.18, 0.2, 0.18, 0.9]
    put_child(canvas, options, after='NewGame')
    put_child(canvas, options_page('MenuCanvas', controls), before='Loading')
    if controls: put_child(canvas, controls_page(), before='Loading')
    else: canvas['children'] = [c for c in canvas['children'] if c.get('name') != 'ControlsPage']
    write_json(MENU, menu)

def wire_sandbox():
    level = read_json(SANDBOX)
    objects = level['objects']
    put_object(objects, {"name": MANAGER, "components": [
        {"type": "GameManager", "spawn": "SpawnPoint"}, {"type": "Cursors"},
        {"type": "MakeScreenshotByMouseClick", "mainCamera": "Player/Camera"}]}, after='Level')
    level['objects'] = [o for o in objects if o.get('name') != CANVAS]
    hud = by_name(objects, 'HUD')
    hud['children'] = [c for c in hud.get('children', []) if c.get('name') != 'PauseButton']
    gate = find_component(by_name(objects, 'Level'), 'ControllerTime')
    for field in ("Pause", "Options", "PauseButton"): gate.pop(field, None)
    write_json(SANDBOX, level)

controls = os.path.exists(CONTROLS_TEMPLATE)
for path in LEVELS:
    wire_level(path, controls)
wire_menu(controls)
wire_sandbox()
