#!/usr/bin/env python3
"""Writes the seeds of corpus/PuzzleScriptFuzz: for each engine word that
registerCorvanePuzzles registers (corvane2/chrome/CorvanePuzzles.cpp) and
that has a demo puzzle script in tests/data/puzzles (<engine word>.txt,
followed by <engine word>_board.txt where there is one), the seed <engine
word>: a first line naming the word, by which the fuzz target picks the
puzzle whatever the order of the registration lines, then the script."""
import os, re, sys

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.normpath(os.path.join(here, "..", "..", ".."))
registry_path = os.path.join(root, "corvane2", "chrome", "CorvanePuzzles.cpp")
registry = open(registry_path).read()
words = re.findall(r'registerFactory\("([^"]+)",', registry)
if not words:
    sys.exit("no registerFactory line found in " + registry_path)
scripts = os.path.join(root, "tests", "data", "puzzles")
out = os.path.join(here, "PuzzleScriptFuzz")
os.makedirs(out, exist_ok=True)
for word in words:
    path = os.path.join(scripts, word + ".txt")
    # A puzzle that plays boards after its script (the stone puzzle) reads
    # the fuzz input as both, so its seed holds the board's words as well.
    board = os.path.join(scripts, word + "_board.txt")
    if os.path.exists(path):
        with open(path, "rb") as f, open(os.path.join(out, word), "wb") as seed:
            seed.write(word.encode() + b"\n" + f.read())
            if os.path.exists(board):
                seed.write(open(board, "rb").read())
