// Shared pictures of the demo data: framed, bevelled buttons in their four
// states with DejaVu captions, backgrounds, and silhouettes of everyday
// objects for the hidden-object scenes.
#pragma once

#include "Canvas.h"

#include <string>

class DataSet;

// The part of a puzzle screen right of the game chrome's help column
// (which covers x below 140): its middle, and the width of a line of
// instructions there.
const int kPuzzleTextMidX = 470;
const int kPuzzleTextWidth = 620;

// Button states in the engine's order.
enum class ButtonState { Normal, Pressed, Highlight, Disabled };

// One face of a button: a rounded, framed plate of the base colour with a
// bevel (sunken when pressed, brighter with a gold rim when highlighted,
// grey when disabled) and the caption centred in DejaVu Sans Bold.
Canvas buttonFace(int nWidth, int nHeight, const std::string& sCaption, Rgba base, ButtonState state);

// The four faces as "<base><suffix>" pictures in the place, suffixes in the
// order normal, pressed, highlight, disabled; an empty suffix leaves that
// state out. Each face carries its picture name unless bNameTag is false
// (faces the engine stretches, where a tag would be smeared).
struct ButtonSuffixes {
    const char* apsz[4];
};
extern const ButtonSuffixes kSuffixesHigh; // "_normal", "_pressed", "_high", "_disabled"
extern const ButtonSuffixes kSuffixesDnOv; // "", "_dn", "_ov", "_disabled"
void addButton(DataSet& data, const std::string& sPlace, const std::string& sBase, const std::string& sCaption,
    int nWidth, int nHeight, Rgba base, const ButtonSuffixes& suffixes = kSuffixesHigh, bool bNameTag = true);

// A night street of the old town: sky gradient, moon, roofs and lit
// windows; the base of screens that need a scene behind them.
Canvas streetScene(int nWidth, int nHeight, Rgba skyTop, Rgba skyBottom);
// A framed paper card (dialog backgrounds): parchment with a dark wooden
// frame and a title line.
Canvas paperCard(int nWidth, int nHeight, const std::string& sTitle);

// A part's name in tiny text centred at (cx, y) on a dark backing, for
// pictures drawn over a whole screen or puzzle, where a corner tag would
// land on the same spot for all of them.
void tinyTag(Canvas& c, const std::string& sText, double cx, double y);

// Silhouettes, each filling about a size x size box centred on (cx, cy),
// in one colour with a lighter edge so they read on any background.
void drawKey(Canvas& c, double cx, double cy, double fSize, Rgba colour);
void drawCup(Canvas& c, double cx, double cy, double fSize, Rgba colour);
void drawHat(Canvas& c, double cx, double cy, double fSize, Rgba colour);
void drawMagnifier(Canvas& c, double cx, double cy, double fSize, Rgba colour);

// A plain five-pointed star around (cx, cy), a point up: its points fOuter
// from the centre, the notches between them fInner.
void drawStar(Canvas& c, double cx, double cy, double fOuter, double fInner, Rgba colour);

// A sliding-block board: a 6 x 6 grid of 64-pixel cells with its top-left
// corner at (x0, y0), walls all round in the frame colour, its way out on
// the right in rows 3 and 4.
void drawKlotskiBoard(Canvas& c, int x0, int y0, Rgba frame);
