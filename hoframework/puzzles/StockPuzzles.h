// The one registration of the framework's stock puzzles: a program, and a
// test, that creates puzzles by type word calls it on its manager.
#pragma once

class SuspendableModeManager;

// Registers every stock puzzle's type word with the manager ("GraphWalking",
// "ItemPlacing", "OddOneOut", "Klotski", "SwapSort", "RemoveInOrder",
// "GridRotate", "Gears", "Jigsaw", "Simon", "Differences", "Outline",
// "HiddenObjects", "Lock", "Pipes" and "RemovePairs"). A word the manager
// already has fails "Factory for '<word>' already registered".
void registerStockPuzzles(SuspendableModeManager& manager);
