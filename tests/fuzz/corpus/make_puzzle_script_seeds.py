#!/usr/bin/env python3
"""Writes the seeds of corpus/PuzzleScriptFuzz: each demo puzzle script of
tests/data/puzzles (<engine word>.txt, followed by <engine word>_board.txt
where there is one) behind the byte that picks its engine word
of the game's puzzle factory: its place among the words that
registerCorvanePuzzles registers, read in order from
corvane2/chrome/CorvanePuzzles.cpp."""
import os, re

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.normpath(os.path.join(here, "..", "..", ".."))
registry = open(os.path.join(root, "corvane2", "puzzles", "CorvanePuzzles.cpp")).read()
words = re.findall(r'registerFactory\("([^"]+)",', registry)
scripts = os.path.join(root, "tests", "data", "puzzles")
out = os.path.join(here, "PuzzleScriptFuzz")
os.makedirs(out, exist_ok=True)
for index, word in enumerate(words):
    path = os.path.join(scripts, word + ".txt")
    # A puzzle that plays boards after its script (the stone puzzle) reads
    # the fuzz input as both, so its seed holds the board's words as well.
    board = os.path.join(scripts, word + "_board.txt")
    if os.path.exists(path):
        with open(path, "rb") as f, open(os.path.join(out, word), "wb") as seed:
            seed.write(bytes([index]) + f.read())
            if os.path.exists(board):
                seed.write(open(board, "rb").read())
