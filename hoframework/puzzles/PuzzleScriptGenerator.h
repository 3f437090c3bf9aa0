// The developer's jigsaw script generator: from a numbered series of piece
// pictures it works out which pieces touch and writes the pieces' lines of
// a jigsaw script into the log.
#pragma once

#include "hoframework/puzzles/PuzzleMode.h"
#include "orn2/BitArray.h"
#include "orn2/List.h"
#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/graphics/Rect.h"

class Image;

// One piece picture of a run, with its opaque pixels and the pieces it
// touches.
struct JigSawPiece : public Orn::RefCountedObject {
    Orn::SmartPtr<Image> m_pImage;
    // One bit per pixel of the whole picture, row by row, m_nRowLength
    // pixels a row.
    Orn::BitArray m_mask;
    int m_nRowLength = 0;
    // The rows and columns that hold set bits (right and bottom exclusive);
    // empty when none is set.
    Rect m_setBounds;
    // Indices, in the run's order, of the pieces that touch this one.
    Orn::List<int> m_lNeighbours;
};

// A puzzle screen that shows nothing and is never solved: its script's
// "JigSaw <base name>" lines each run the generator, whose output the
// developer copies from the log into a jigsaw script. The base name holds
// one "%d" for the piece number (for example "jig_piece%d"): the pictures
// numbered 1, 2, 3, ... are read until the first number without a picture.
// Every picture has the size of the whole jigsaw, only the piece's own
// pixels opaque, so pieces that meet share opaque pixels along their cut.
// Esc opens the puzzle's menu, whose Quit leaves the screen; clicks do
// nothing.
class PuzzleScriptGenerator : public PuzzleMode {
public:
    // pszName: the puzzle's name; lArgs[0] names the script, read on entering.
    PuzzleScriptGenerator(const char* pszName, const Orn::List<Orn::String>& lArgs);
    ~PuzzleScriptGenerator() override;

    // --- Own virtual operations ---

    // Does nothing.
    virtual void hook();
    // Logs "JIGSAW Script Generator: <base name>", then for each piece, in
    // number order, "ItemPiece <picture name>" and one "CanSnap\t\t<index>"
    // line per piece it touches (0-based indices in the same order, in the
    // order they were found), and an empty line. A base name with anything
    // but one integer conversion ("%d", "%i", with flags and width; "%%" is
    // a plain percent sign) fails, as does a run without a first picture;
    // both name the script line.
    virtual void generate(const Orn::String& sBaseName);
    // Some pixel is set in both masks.
    virtual bool masksOverlap(const JigSawPiece& a, const JigSawPiece& b);

    // --- Hooks of the bases ---

    void onEnter() override;
    // Every press is taken and does nothing.
    bool onMouseDown(int nButton, int x, int y) override;
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;

private:
    static const ReaderWord<PuzzleScriptGenerator> s_aWords[];

    void wordJigsaw(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens);
    // The mask of the piece's picture over the whole picture's W x H pixels:
    // a pixel is set when it lies strictly inside the rectangle of the
    // picture's stored pixels and is not transparent there.
    void buildMask(JigSawPiece& piece, int nWidth, int nHeight);
};
