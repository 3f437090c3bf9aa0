#!/usr/bin/env python3
"""Writes the seeds of corpus/PuzzleScriptFuzz: each demo puzzle script of
tests/data/puzzles (<engine word>.txt, followed by <engine word>_board.txt
where there is one) behind the byte that picks its row of
the puzzle factory's engine table, read in order from
corvane2/shell/CVSMM.cpp."""
import os, re

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.normpath(os.path.join(here, "..", "..", ".."))
table = open(os.path.join(root, "corvane2", "shell", "CVSMM.cpp")).read()
table = table[table.index("s_aEngines[]"):table.index("s_aCustomizers[]")]
# Rows may share a line (the layout packs short ones together).
words = re.findall(r'\{ "([^"]+)",', table)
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
