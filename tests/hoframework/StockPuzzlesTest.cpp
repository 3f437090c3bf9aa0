// The stock puzzles as a program gets them: registered by one call on its
// manager, made by type word in any letter case as their own classes named
// after the word as registered, and entered over the script their first
// argument names.
#include "StockPuzzleHarness.h"

#include "hoframework/puzzles/PuzzleDifferences.h"
#include "hoframework/puzzles/PuzzleGear.h"
#include "hoframework/puzzles/PuzzleGraphWalking.h"
#include "hoframework/puzzles/PuzzleGridRotate.h"
#include "hoframework/puzzles/PuzzleItemPlacing.h"
#include "hoframework/puzzles/PuzzleJigsaw.h"
#include "hoframework/puzzles/PuzzleKlotski.h"
#include "hoframework/puzzles/PuzzleOddOneOut.h"
#include "hoframework/puzzles/PuzzleOutline.h"
#include "hoframework/puzzles/PuzzlePipes.h"
#include "hoframework/puzzles/PuzzleRemovePairs.h"
#include "hoframework/puzzles/PuzzleRemoveInOrder.h"
#include "hoframework/puzzles/PuzzleSimon.h"
#include "hoframework/puzzles/PuzzleSwapSort.h"
#include "hoframework/puzzles/PzLock.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

// Each case builds a puzzle through the owner's manager from a type word written in its own letter
// case. It checks the exact class, the base name in its registered spelling and the mode name
// given. It then enters the puzzle over a script and ends it, so every word is shown to reach a
// working puzzle of the right class.
TEST(StockPuzzles, EachIsMadeByItsWordAsItsClassAndReadsTheScriptItsFirstArgumentNames)
{
    PuzzleEnv env;
    // One row per stock word: the word as a program might write it, the base name it should
    // report, and the exact class expected, which need not match the word (for example, "gears"
    // gives PuzzleGear and "LOCK" gives PzLock).
    struct Case {
        const char* pszWord;
        const char* pszBaseName;
        const std::type_info& type;
        // What the puzzle needs beyond the common words to be entered.
        const char* pszScript;
    };
    // The list is a braced initializer of Case values, so each row is a temporary that lives only
    // for the loop; a failure names its row through the trace below.
    for (const Case& c : {
             Case { "graphwalking", "GraphWalking", typeid(PuzzleGraphWalking),
                 "NodeStates target target target\nNode a 1 1\n" },
             Case { "ITEMPLACING", "ItemPlacing", typeid(PuzzleItemPlacing), "" },
             Case { "OddOneOut", "OddOneOut", typeid(PuzzleOddOneOut), "" },
             Case { "klotski", "Klotski", typeid(PuzzleKlotski),
                 "Board 1 1 64 64 0 0\nRow 2\nPiece target h target\nRow 4\n" },
             Case { "SwapSort", "SwapSort", typeid(PuzzleSwapSort), "" },
             Case { "removeinorder", "RemoveInOrder", typeid(PuzzleRemoveInOrder), "OrderItem target 0\n" },
             Case { "GRIDROTATE", "GridRotate", typeid(PuzzleGridRotate), "" },
             Case { "gears", "Gears", typeid(PuzzleGear), "Grid 2 2 40 40 100 100\n" },
             Case { "JIGSAW", "Jigsaw", typeid(PuzzleJigsaw), "ItemPiece target\n" },
             Case { "SIMON", "Simon", typeid(PuzzleSimon), "Key target target target reveal\nSong 0\n" },
             Case { "differences", "Differences", typeid(PuzzleDifferences),
                 "Marker target\nNoUImarkers\nDiff target\n" },
             Case { "Outline", "Outline", typeid(PuzzleOutline), "Line target\nOutlineMask target\nSections 2\n" },
             Case { "LOCK", "Lock", typeid(PzLock), "" },
             Case { "pipes", "Pipes", typeid(PuzzlePipes), "StartConnection right 0 0\nEndConnection left 100 0\n" },
             Case { "RemovePairs", "RemovePairs", typeid(PuzzleRemovePairs), "" },
         }) {
        SCOPED_TRACE(c.pszWord);
        // Every case rewrites the same "stock.txt": the common words first, then the case's own
        // lines, so the file named as first argument holds exactly one puzzle's script at a time.
        env.addText("stock.txt", std::string("Background bg\nNonSuspendable\nTimeToEnd 60\n") + c.pszScript);
        SuspendableMode* pMode = env.m_pOwner->m_manager.createMode(c.pszWord, "Stock::drawer",
            Orn::List<Orn::String>(Orn::String("stock.txt")));
        ASSERT_TRUE(pMode);
        // typeid on the dereferenced pointer gives the dynamic type, so a subclass of the expected
        // class would fail here; the match must be exact.
        EXPECT_EQ(typeid(*pMode), c.type);
        PuzzleMode* pPuzzle = dynamic_cast<PuzzleMode*>(pMode);
        ASSERT_TRUE(pPuzzle);
        EXPECT_EQ(std::string(pPuzzle->getBaseName().getBuffer()), c.pszBaseName);
        EXPECT_EQ(std::string(pPuzzle->getName().getBuffer()), "Stock::drawer");
        // The recording customiser reports into env.m_calls, on behalf of the owner.
        pPuzzle->setCustomizer(new RecordingCustomizer(env.m_pOwner, pPuzzle, &env.m_calls));
        // Pushing enters the puzzle, which is when the script is read; the background comes from
        // its "Background bg" line.
        env.app()->pushMode(pPuzzle);
        EXPECT_TRUE(pPuzzle->getBackground());
        pPuzzle->endMode();
        // A frame is run before the stack is checked, so the ending has taken effect and the owner
        // is back on top for the next case.
        env.runFor(1);
        EXPECT_EQ(env.app()->getTopMode(), env.m_pOwner);
    }
}
