// The one registration of the game's puzzles by engine word: the game's
// puzzle factory (CVSMM) fills itself with it, and the tests and the
// developer tools that walk the game's puzzles read what it registered.
#pragma once

class SuspendableModeManager;

// Registers every engine word the game's data uses with the manager, in
// lower case, each with its puzzle class (the framework's stock puzzles
// under the game's own words: "gears", "doglock", "removeorder", "swap", …).
// A word the manager already has fails "Factory for '<word>' already
// registered".
void registerCorvanePuzzles(SuspendableModeManager& manager);
