#!/usr/bin/env python3
"""Writes a content folder with a "Horde" scene for measuring the window's frame rate: the first level with
its first rooms opened into one hall and 200 zombies standing in rows in front of the player, all in view.

The scene is not part of the campaign: it goes into a folder of its own (the real content linked in), run
with --content-dir. Usage: tools/perf/horde_scene.py OUT_FOLDER [ZOMBIES]
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "content")

# Walls between the first room, the corridor and the second room: taken out so the rows are seen whole.
OPENED = {"RoomA_North0", "RoomA_North1", "Corridor1_West0", "Corridor1_East0", "RoomB_South0",
          "RoomB_South1", "DoorwayA_Side0", "DoorwayA_Side1", "DoorwayA_Header", "RedDoor"}


def horde(count):
    with open(os.path.join(CONTENT, "scenes", "Level1.json")) as f:
        level = json.load(f)
    objects = [o for o in level["objects"] if o["name"] not in OPENED]
    columns = 14
    for i in range(count):
        row, column = divmod(i, columns)
        x = -6.5 + column * 1.0
        z = 5.0 + row * 1.8
        objects.append({"name": f"Horde{i}", "template": "prefabs/zombie",
                        "transform": {"position": [x, 0.9, z], "rotation": [0, 180, 0]}})
    level["objects"] = objects
    return level


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out = os.path.abspath(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    os.makedirs(os.path.join(out, "scenes"), exist_ok=True)
    for entry in os.listdir(CONTENT):
        if entry != "scenes" and not os.path.exists(os.path.join(out, entry)):
            os.symlink(os.path.join(CONTENT, entry), os.path.join(out, entry))
    for entry in os.listdir(os.path.join(CONTENT, "scenes")):
        link = os.path.join(out, "scenes", entry)
        if entry != "index.json" and not os.path.lexists(link):
            os.symlink(os.path.join(CONTENT, "scenes", entry), link)
    with open(os.path.join(CONTENT, "scenes", "index.json")) as f:
        index = json.load(f)
    if "Horde" not in index["scenes"]:
        index["scenes"].append("Horde")
    with open(os.path.join(out, "scenes", "index.json"), "w") as f:
        json.dump(index, f, indent=2)
    with open(os.path.join(out, "scenes", "Horde.json"), "w") as f:
        json.dump(horde(count), f, indent=1)


if __name__ == "__main__":
    main()
