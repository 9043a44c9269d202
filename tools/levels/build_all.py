#!/usr/bin/env python3
# Writes every level of the campaign: runs each tools/levels/levelNN_*.py in number order, from the
# repository root, then level_select.py (the main menu's level buttons and the build list). Run after the
# other content scripts (the levels copy Level1's player and interface):
# python3 tools/levels/build_all.py. Safe to run again: each script writes its whole level afresh.
import glob, os, runpy, sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

def main():
    os.chdir(os.path.dirname(os.path.dirname(HERE)))
    for script in sorted(glob.glob(os.path.join(HERE, 'level[0-9][0-9]_*.py'))):
        runpy.run_path(script, run_name='__main__')
    runpy.run_path(os.path.join(HERE, 'level_select.py'), run_name='__main__')

if __name__ == '__main__':
    main()
