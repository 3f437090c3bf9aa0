// A screen built from a script it reads itself: the hidden-object scene,
// the puzzles and the cut-scene are one each.
#pragma once

#include "tessel/core/app/GameMode.h"
#include "tessel/core/script/ScriptReader.h"

// Both bases name getString and getImage (the screen's shortcuts by name,
// the reader's typed getters by token); the using-declarations here make
// both sets visible together, so that the arguments choose. Both bases are
// virtual and this class is one too, so that a screen that is a scene and a
// puzzle at once still has one of each and sees the names unambiguously;
// the most-derived class builds them. Main thread only.
class ScriptedMode : public virtual GameMode, public virtual ScriptReader {
public:
    using GameMode::getImage;
    using GameMode::getString;
    using ScriptReader::getImage;
    using ScriptReader::getString;
};
