// The text of the game's animation files (".anim") whose frames play once
// each, in order, as one sequence: what most of the demo data's animations
// are.
#pragma once

#include <string>
#include <vector>

// "# <comment>" (no line when the comment is empty), "load <frame>" for
// each frame (each followed by "inspos <insertion> <frame>" when an
// insertion point "x y" is given), "seq <sequence>" (its name and options,
// "default loop fps 10"), "add <frame>" for each frame, and
// "default <name>" when a default sequence is named.
std::string frameAnimation(const std::string& sComment, const std::vector<std::string>& frames,
    const std::string& sSequence, const std::string& sInsertion = "", const std::string& sDefault = "");

// nFrames names "<base><number>", numbered from nFirst, the numbers padded
// with zeros to nDigits ("lock_01" .. "lock_06").
std::vector<std::string> numberedFrames(const std::string& sBase, int nFrames, int nFirst = 0, int nDigits = 1);
