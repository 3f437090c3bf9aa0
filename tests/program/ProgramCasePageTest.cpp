// The project's end-to-end test: the demo case played in the running
// program by real X events. The shelf opens from the main menu's Play (with
// the tutorial question the first time), its book lights up, the locked
// vials explain themselves, the book's page starts the case on the city
// map, which is left through the pause menu and continued; then every step
// is played: the pin at each place, the evidence scene (each item found by
// clicks), a cut-scene, the compare scene, the statue (its hint asked for,
// left from its pause menu and continued, left for later and taken up again
// from the map, then solved by its twelve clicks), the video and the
// suspects stage, and the case ends on its page with the signature. The
// solved case gets its ribbon and opens the first story volume, whose
// journal is leafed through and closed; the result is still there in the
// next run, and a case left unfinished reopens its page. No screen shows a
// text key for want of its text. Each screen is kept as a screenshot.
#include "DemoCase.h"
#include "GameHarness.h"
#include "HintNote.h"
#include "PauseMenu.h"
#include "SuspectsStage.h"
#include "TalkScreens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The gold seal of the demo case's ribbon, fully faded in.
bool ribbonShows(const WindowReadBack& p) { return shelfShows(p) && near(p.at(152, 318), 215, 175, 85, 30); }
// Story volume I: red leather when it opens, grey while closed.
bool storyOneOpen(const WindowReadBack& p) { return shelfShows(p) && near(p.at(104, 120), 130, 40, 40, 30); }
// The journal over the shelf: its gilt frame at the screen's left edge and
// the paper of its right page.
bool journalShows(const WindowReadBack& p)
{
    return near(p.at(4, 300), 230, 200, 120, 40) && near(p.at(450, 500), 246, 236, 210, 12);
}
// The harbour picture of the first spread: the lighthouse's red band.
bool harbourShows(const WindowReadBack& p) { return near(p.at(617, 128), 200, 50, 40, 30); }
// The journal's round button bottom right in its gold face (normal or
// under the pointer): the next button, or close in its place; grey while
// a page turns.
bool nextReady(const WindowReadBack& p) { return near(p.at(672, 530), 219, 186, 110, 28); }
// The close button's cross on the last spread.
bool closeReady(const WindowReadBack& p) { return journalShows(p) && near(p.at(688, 514), 80, 40, 20, 30); }
// The vials' tooltip: its dark backing below the pointer, kept left of the
// screen's right edge (some of these points fall on its white letters).
bool tooltipShows(const WindowReadBack& p)
{
    int nDark = 0;
    for (int x : { 560, 610, 660, 710, 760 })
        nDark += near(p.at(x, 340), 15, 15, 15, 15) ? 1 : 0;
    return nDark >= 3;
}
// The compare scene: the portrait's wine-red ground in the upper picture
// and the brass bar between the two pictures.
bool compareShows(const WindowReadBack& p)
{
    return near(p.at(498, 41), 110, 30, 40, 20) && near(p.at(700, 288), 184, 140, 60, 25);
}
// Its five differences in the upper picture (the same place in every
// version): sun, bird, vase, tie, hat.
const int kCompareDifferences[5][2] = { { 266, 71 }, { 326, 92 }, { 666, 111 }, { 463, 126 }, { 551, 208 } };
// The statue in its alcove, and its box opened.
bool statueInAlcoveShows(const WindowReadBack& p)
{
    // Beside the statue, right of the chrome's shaded help column.
    return near(p.at(215, 300), 40, 30, 54, 12) && near(p.at(400, 300), 150, 140, 125, 15);
}
bool statueOpen(const WindowReadBack& p) { return statueInAlcoveShows(p) && near(p.at(380, 420), 131, 92, 48, 25); }
// The video letterboxed in the middle of the screen: black above, right of
// and below its picture (the video's own black, a little short of 0), and
// the moon of its night sky at its place in the picture.
bool videoWithMoonShows(const WindowReadBack& p)
{
    return near(p.at(40, 40), 12, 12, 12, 12) && near(p.at(760, 300), 12, 12, 12, 12)
        && near(p.at(400, 560), 12, 12, 12, 12) && near(p.at(591, 177), 230, 225, 200, 30);
}
// A point on arm i of the statue standing at position p: 0.8 of the way
// from its shoulder to its hand (the demo statue's geometry).
std::pair<int, int> armPoint(int nArm, int nPosition)
{
    const double aAngles[4] = { 50, 16, -18, -52 };
    const bool bLeft = nArm < 4;
    const double x0 = bLeft ? 368 : 432, y0 = 238 + 40 * (nArm % 4);
    const double a = aAngles[nPosition] * 3.14159265358979 / 180.0;
    const double dx = std::cos(a) * 118 * 0.8, dy = std::sin(a) * 118 * 0.8;
    return { static_cast<int>(bLeft ? x0 - dx : x0 + dx), static_cast<int>(y0 - dy) };
}
// Arm i stands at position p: its colour (one per height of arm) at its
// point there.
bool armShows(const WindowReadBack& p, int nArm, int nPosition)
{
    const int aColours[4][3] = { { 196, 92, 70 }, { 210, 170, 60 }, { 90, 160, 110 }, { 90, 130, 200 } };
    const std::pair<int, int> at = armPoint(nArm, nPosition);
    const int* c = aColours[nArm % 4];
    return statueInAlcoveShows(p) && near(p.at(at.first, at.second), c[0], c[1], c[2], 20);
}
// The red "SOLVED" stamp of the signature on the left page.
bool signatureShows(const WindowReadBack& p) { return casePageShows(p) && near(p.at(278, 433), 209, 106, 92, 45); }

// Waits for the screen; when it does not come up, what shows instead is
// kept as "shelf_failed_<what>".
bool caseComesUp(GameHarness& game, const std::function<bool(const WindowReadBack&)>& check, const std::string& sWhat,
    int nTimeoutMs = 8000)
{
    return game.waitForScreenOrKeep(check, "shelf_failed_" + sWhat, nTimeoutMs);
}

// On the map at rest, a click on the place; the screen of its step comes
// up (kept as the screenshot).
bool goTo(GameHarness& game, int x, int y, const std::function<bool(const WindowReadBack&)>& check,
    const std::string& sWhat)
{
    if (!caseComesUp(game, mapShows, "map_before_" + sWhat))
        return false;
    game.screenshot("map_before_" + sWhat);
    game.click(x, y);
    if (!caseComesUp(game, check, sWhat))
        return false;
    game.screenshot(sWhat);
    return true;
}

// The evidence scene's items: each lies in one of three places (the
// scene's variant picks one), given on its picture, which is shown at half
// size from (141, 3).
const int kEvidencePlaces[7][3][2] = {
    { { 250, 935 }, { 1010, 640 }, { 640, 1010 } },
    { { 700, 585 }, { 560, 585 }, { 1150, 900 } },
    { { 1060, 250 }, { 180, 420 }, { 940, 250 } },
    { { 420, 800 }, { 860, 860 }, { 320, 590 } },
    { { 880, 575 }, { 420, 990 }, { 770, 585 } },
    { { 150, 700 }, { 1180, 420 }, { 540, 250 } },
    { { 1100, 960 }, { 300, 250 }, { 120, 960 } },
};
bool pause(const WindowReadBack&) { return true; }

// Every place of every item is clicked, slowly enough that the misses never
// add up to the miss penalty (five within five seconds); a speech pop-up a
// find opens is closed by its button. The scene ends once every listed
// item is found, and the cut-scene of the next step comes.
bool playTheEvidenceScene(GameHarness& game)
{
    for (int nRound = 0; nRound < 2; ++nRound) {
        for (const auto& item : kEvidencePlaces) {
            for (const auto& place : item) {
                for (int n = 0; n < 5 && speechShows(game.screenshot()); ++n) {
                    game.click(460, 482);
                    game.screenHolds(pause, 1000);
                }
                if (cutsceneShows(game.screenshot()))
                    return true;
                game.click(141 + place[0] / 2, 3 + place[1] / 2);
                game.screenHolds(pause, 1300);
            }
        }
        game.screenshot("scene_evidence_round" + std::to_string(nRound));
    }
    return caseComesUp(game, cutsceneShows, "evidenceEnd", 15000);
}

// The stage's grid while the suspects are sorted (three columns from x 330,
// 140 apart, two rows from y 200, 170 apart) and, once sorted, the layout
// of the evidence turns (x 310, 480, 650; y 180, 400), each suspect's
// portrait centred on its point.
std::pair<int, int> gridCell(int i) { return { 330 + 140 * (i % 3), 200 + 170 * (i / 3) }; }
std::pair<int, int> layoutCell(int i) { return { 310 + 170 * (i % 3), 180 + 220 * (i / 3) }; }
// A portrait shows in its colours (the suspect stands under its own column
// and row) or in greys (misplaced): the brass ring of its oval frame, 47
// pixels left of its centre.
bool portraitInColour(const WindowReadBack& p, int i)
{
    return near(p.at(gridCell(i).first - 47, gridCell(i).second), 150, 112, 48, 18);
}
bool portraitAt(const WindowReadBack& p, int i)
{
    return portraitInColour(p, i) || near(p.at(gridCell(i).first - 47, gridCell(i).second), 147, 147, 147, 16);
}
// The grid's headers have come: the three column plates over it and the
// two row plates left of it. Only then does a misplaced suspect show grey.
bool headersShow(const WindowReadBack& p)
{
    for (int i = 0; i < 3; ++i)
        if (!near(p.at(gridCell(i).first, 97), 196, 160, 92, 20))
            return false;
    return near(p.at(241, 200), 222, 186, 104, 20) && near(p.at(241, 370), 222, 186, 104, 20);
}
bool gridAtRest(const WindowReadBack& p)
{
    for (int i = 0; i < 6; ++i)
        if (!portraitAt(p, i))
            return false;
    return boardShows(p) && headersShow(p);
}
// The pixels of the item above layout cell i (the lens it lies on, whose
// corner stands 110 above the portrait's centre) that differ between two
// reads.
int itemChange(const WindowReadBack& a, const WindowReadBack& b, int i)
{
    const std::pair<int, int> c = layoutCell(i);
    int n = 0;
    for (int y = c.second - 105; y < c.second - 25; y += 2)
        for (int x = c.first + 5; x < c.first + 85; x += 2)
            n += a.at(x, y) != b.at(x, y) ? 1 : 0;
    return n;
}

// The suspects stage by clicks, read from the screen: the start speech
// closed; each misplaced (grey) suspect swapped with the others in turn
// until its cell shows in colour; the items' speech closed and Continue
// pressed; then, each turn, the one item that differs from the last turn's
// picture names the suspect to accuse (the stage looks 20 pixels left of
// and below the pointer). The culprit is left, and the case ends.
bool playTheSuspectsStage(GameHarness& game)
{
    if (!game.actUntil(
            [&game] {
                game.click(460, 482);
                game.moveMouse(795, 590);
            },
            [](const WindowReadBack& p) { return gridAtRest(p) && !speechShows(p); }, 20000, 4000))
        return caseComesUp(game, gridAtRest, "suspects_grid");
    game.screenshot("suspects_grid");
    auto swap = [&game](int a, int b) {
        for (int i : { a, b }) {
            game.click(gridCell(i).first, gridCell(i).second);
            game.moveMouse(795, 590);
            game.screenHolds(pause, 400);
        }
        game.screenHolds(pause, 800);
        return caseComesUp(game, gridAtRest, "suspects_swap");
    };
    bool bSorted = false;
    // On a loaded machine a click can land while the grid still moves and be
    // lost, leaving half a swap: further rounds sort on from wherever it is.
    for (int nRound = 0; nRound < 6 && !bSorted; ++nRound) {
        for (int i = 0; i < 6; ++i) {
            for (int j = 0; j < 6 && !portraitInColour(game.screenshot(), i); ++j) {
                const WindowReadBack now = game.screenshot();
                if (j != i && !portraitInColour(now, j) && !swap(i, j))
                    return false;
            }
        }
        const WindowReadBack now = game.screenshot();
        bSorted = true;
        for (int i = 0; i < 6; ++i)
            bSorted = bSorted && portraitInColour(now, i);
    }
    if (!bSorted)
        return caseComesUp(
            game, [](const WindowReadBack&) { return false; }, "suspects_sorted", 1);
    game.screenshot("suspects_sorted");
    // The items' speech, then the items at rest with the Continue button.
    if (!caseComesUp(game, speechShows, "suspects_items_speech", 15000))
        return false;
    game.screenshot("suspects_items_speech");
    if (!game.actUntil(
            [&game] {
                game.click(460, 482);
                game.moveMouse(795, 590);
            },
            [](const WindowReadBack& p) { return boardShows(p) && !speechShows(p); }, 15000, 4000))
        return false;
    game.screenHolds(pause, 1500);
    WindowReadBack last = game.screenshot("suspects_memorise");
    game.click(468, 579);
    game.moveMouse(795, 590);
    std::vector<bool> gone(6, false);
    for (int nTurn = 0; nTurn < 5; ++nTurn) {
        // Exactly one item differs, and holds still: the turn's change.
        int nChanged = -1;
        auto changed = [&](const WindowReadBack& p) {
            nChanged = -1;
            for (int i = 0; i < 6; ++i) {
                if (gone[i] || itemChange(last, p, i) < 40)
                    continue;
                if (nChanged >= 0)
                    return false;
                nChanged = i;
            }
            return nChanged >= 0;
        };
        if (!game.waitForScreen(changed, 15000))
            return caseComesUp(
                game, [](const WindowReadBack&) { return false; }, "suspects_turn", 1);
        game.screenHolds(pause, 300);
        const WindowReadBack now = game.screenshot("suspects_turn_" + std::to_string(nTurn + 1));
        if (!changed(now))
            return caseComesUp(
                game, [](const WindowReadBack&) { return false; }, "suspects_turn_settled", 1);
        game.click(layoutCell(nChanged).first + 20, layoutCell(nChanged).second - 20);
        game.moveMouse(795, 590);
        gone[nChanged] = true;
        last = now;
    }
    game.screenHolds(pause, 1200);
    game.screenshot("suspects_culprit");
    return true;
}

// One click on arm i at position p, until the arm shows at its next
// position (the last one, under the tail, until the box opens). A click the
// game did not get (the arm still where it was) is sent again.
void twistArm(GameHarness& game, int nArm, int nPosition, bool bLast)
{
    auto moved = [=](const WindowReadBack& p) { return bLast ? statueOpen(p) : armShows(p, nArm, nPosition + 1); };
    for (int nTry = 0; nTry < 3; ++nTry) {
        const std::pair<int, int> at = armPoint(nArm, nPosition);
        game.click(at.first, at.second);
        if (game.waitForScreen(moved, 3000) || !armShows(game.screenshot(), nArm, nPosition))
            break;
    }
    ASSERT_TRUE(caseComesUp(game, moved, "arm" + std::to_string(nArm) + "_" + std::to_string(nPosition + 1)));
}

// The map's pause menu and its Save: the case is left to be continued.
void leaveTheCase(GameHarness& game)
{
    ASSERT_TRUE(caseComesUp(game, mapShows, "mapToLeave"));
    game.key("Escape");
    ASSERT_TRUE(caseComesUp(game, pauseMenuShows, "mapMenu"));
    game.screenshot("map_menu");
    game.click(kPauseSaveX, kPauseSaveY);
}

// From the main menu to the shelf by Play, the pointer then out of the way;
// Play again when the menu's own fade back from the shelf still had the
// click.
void openShelf(GameHarness& game)
{
    EXPECT_TRUE(game.actUntil(
        [&] {
            game.click(GameHarness::kPlayX, GameHarness::kPlayY);
            game.moveMouse(790, 300);
        },
        [](const WindowReadBack& p) { return shelfShows(p) || !mainMenuClearShows(p); }));
}

// The statue left unsolved never lets the case go on without it: saved and
// left from its pause menu, the continued case starts it again; left for
// later with an arm turned, the map marks the museum again, and the statue
// comes back from there with the arm as it was left.
void leaveTheStatueUnsolved(GameHarness& game)
{
    game.key("Escape");
    ASSERT_TRUE(caseComesUp(game, pauseMenuShows, "statueMenu"));
    game.screenshot("statue_menu");
    game.click(kPauseSaveX, kPauseSaveY);
    ASSERT_TRUE(caseComesUp(game, mainMenuClearShows, "afterLeavingTheStatue"));
    openShelf(game);
    ASSERT_TRUE(caseComesUp(game, continueShows, "continueAtTheStatue"));
    game.click(595, 345);
    ASSERT_TRUE(caseComesUp(game, statueInAlcoveShows, "statueContinued"));
    game.screenshot("statue_continued");

    twistArm(game, 1, 0, false);
    game.click(GameHarness::kLaterX, GameHarness::kLaterY);
    ASSERT_TRUE(goTo(game, kMuseumX, kMuseumY, statueInAlcoveShows, "statue_resumed"));
    EXPECT_TRUE(armShows(game.screenshot(), 1, 1));
}

// The whole case from the map at its first place to the case's end: the
// evidence scene is played, the stand-in scenes end on a click, the
// statue is left unsolved twice before it is solved, the cut-scene is
// skipped and the video plays to its end.
void playTheCase(GameHarness& game)
{
    ASSERT_TRUE(caseComesUp(game, mapShows, "map_before_scene_evidence"));
    game.screenshot("map_before_scene_evidence");
    game.click(kLanternX, kLanternY);
    ASSERT_TRUE(caseComesUp(
        game, [](const WindowReadBack& p) { return !mapShows(p); }, "sceneEvidence"));
    game.screenHolds(pause, 1500);
    game.screenshot("scene_evidence");
    ASSERT_TRUE(playTheEvidenceScene(game));
    game.screenshot("case_cutscene");
    game.click(755, 20);
    ASSERT_TRUE(goTo(game, kGalleryX, kGalleryY, compareShows, "scene_compare"));
    // Each difference clicked once, slowly enough that misses could never
    // add up to the penalty; the scene ends after the last one.
    for (const auto& place : kCompareDifferences) {
        game.click(place[0], place[1]);
        game.screenHolds(pause, 1300);
    }
    game.screenshot("scene_compare_done");
    ASSERT_TRUE(goTo(game, kMuseumX, kMuseumY, statueInAlcoveShows, "statue"));
    // Its hint: a note with the statue set, closed by its OK button.
    ASSERT_TRUE(game.actUntil([&game] { game.click(kHintX, kHintY); }, hintShows));
    EXPECT_TRUE(game.screenHolds(hintShows, 1200));
    game.screenshot("statue_hint");
    ASSERT_TRUE(game.actUntil([&game] { game.click(kHintOkX, kHintOkY); },
        [](const WindowReadBack& p) { return statueInAlcoveShows(p) && !hintShows(p); }));
    leaveTheStatueUnsolved(game);
    if (::testing::Test::HasFatalFailure())
        return;
    // Arm 1 has turned once already; then arm 5 once, 2 and 6 twice, 3
    // and 7 three times.
    const int aClicks[][2] = { { 2, 0 }, { 2, 1 }, { 3, 0 }, { 3, 1 }, { 3, 2 }, { 5, 0 }, { 6, 0 }, { 6, 1 }, { 7, 0 },
        { 7, 1 }, { 7, 2 } };
    for (const auto& c : aClicks) {
        twistArm(game, c[0], c[1], &c == &aClicks[10]);
        if (::testing::Test::HasFatalFailure())
            return;
    }
    ASSERT_TRUE(caseComesUp(game, statueOpen, "statueOpen"));
    game.screenshot("statue_solved");
    ASSERT_TRUE(caseComesUp(game, videoWithMoonShows, "video", 15000));
    game.screenshot("case_video");
    // The video plays to its end (ProgramTalk skips it by Escape): on a
    // loaded machine a key sent while it shows may come after its end, or
    // in the black before the map, and open the map's pause menu.
    ASSERT_TRUE(caseComesUp(game, mapShows, "afterVideo"));
    // The stage opens on its board, its start speech soon over it.
    ASSERT_TRUE(goTo(
        game, kDockX, kDockY, [](const WindowReadBack& p) { return boardShows(p) || speechShows(p); },
        "scene_suspects"));
    ASSERT_TRUE(playTheSuspectsStage(game));
}

} // namespace

TEST(ProgramCasePage, TheDemoCaseIsPlayedFromTheShelfAndItsResultIsKept)
{
    GameHarness game;
    ASSERT_TRUE(game.startToFirstScreen());
    ASSERT_TRUE(game.createFirstPlayer("Ada"));

    // The first visit asks the tutorial question over the shelf; its words
    // grow in with the card (kept as the card's paper first shows, which
    // is early in its opening).
    openShelf(game);
    ASSERT_TRUE(game.waitForScreen([](const WindowReadBack& p) { return near(p.at(330, 300), 236, 220, 185, 40); }));
    game.screenshot("tutorial_opening");
    ASSERT_TRUE(caseComesUp(
        game, [](const WindowReadBack& p) { return shelfShows(p) && GameHarness::genericCardShows(p); }, "tutorial"));
    // Its Yes and No fade in after the card's bounce.
    ASSERT_TRUE(
        game.waitForScreen([](const WindowReadBack& p) { return near(p.at(280, 345), 60, 110, 60, 35); }, 8000));
    game.screenshot("tutorial_question");
    // No, again until the book shows clickable: a click that came while
    // the buttons still faded in is lost, and one more on the shelf there
    // does nothing. The vials stay locked.
    if (!game.actUntil(
            [&game] {
                game.click(470, 342);
                game.moveMouse(790, 300);
            },
            bookOpen))
        FAIL() << "the question did not go: " << game.screenshot("shelf_failed_bookOpen").ok();
    EXPECT_FALSE(storyOneOpen(game.screenshot("shelf")));

    // The vials' tooltip, and their message on a click.
    game.moveMouse(690, 300);
    ASSERT_TRUE(caseComesUp(game, tooltipShows, "tooltip"));
    game.screenshot("shelf_vials_tooltip");
    game.click(690, 300);
    ASSERT_TRUE(caseComesUp(game, GameHarness::genericCardShows, "vialsMessage"));
    game.screenshot("shelf_vials_locked");
    game.click(400, 350);
    ASSERT_TRUE(caseComesUp(
        game, [](const WindowReadBack& p) { return bookOpen(p) && !GameHarness::genericCardShows(p); }, "back"));

    // The book opens its page; Start opens the city map at the case's
    // first place; the pause menu's Save leaves the case for the main menu.
    game.click(152, 230);
    ASSERT_TRUE(caseComesUp(game, startShows, "startShows"));
    game.screenshot("case_page");
    game.click(595, 345);
    ASSERT_TRUE(caseComesUp(game, mapShows, "map"));
    game.screenshot("map_first_place");
    leaveTheCase(game);
    ASSERT_TRUE(caseComesUp(game, mainMenuClearShows, "afterLeaving"));

    // Play goes straight to the page, which offers to continue; continued,
    // and played to its end this time: the page writes the signature.
    openShelf(game);
    ASSERT_TRUE(caseComesUp(game, continueShows, "continueShows"));
    EXPECT_FALSE(signatureShows(game.screenshot()));
    game.click(595, 345);
    playTheCase(game);
    ASSERT_TRUE(game.waitForScreen(signatureShows, 10000));
    // The best values have faded in after two seconds.
    EXPECT_TRUE(game.screenHolds(signatureShows, 2500));
    game.screenshot("case_page_completed");
    game.key("Escape");

    // Back on the shelf the ribbon fades in and the first story volume
    // opens its journal: two spreads, turned both ways by the round
    // buttons, the last closed by the cross in the next button's place.
    ASSERT_TRUE(caseComesUp(
        game, [](const WindowReadBack& p) { return ribbonShows(p) && storyOneOpen(p); }, "ribbon"));
    game.screenshot("shelf_solved");
    game.click(117, 108);
    ASSERT_TRUE(caseComesUp(
        game, [](const WindowReadBack& p) { return journalShows(p) && harbourShows(p) && nextReady(p); }, "journal"));
    game.screenshot("journal_spread_1");
    game.click(682, 520);
    ASSERT_TRUE(caseComesUp(game, closeReady, "spread2"));
    // The left page has faded in once the cross has shown for a moment.
    EXPECT_TRUE(game.screenHolds(closeReady, 400));
    game.screenshot("journal_spread_2");
    game.click(118, 520);
    ASSERT_TRUE(caseComesUp(
        game, [](const WindowReadBack& p) { return harbourShows(p) && nextReady(p) && !closeReady(p); }, "back"));
    game.click(682, 520);
    ASSERT_TRUE(caseComesUp(game, closeReady, "lastAgain"));
    game.click(682, 520);
    ASSERT_TRUE(caseComesUp(
        game, [](const WindowReadBack& p) { return ribbonShows(p) && !journalShows(p); }, "journalClosed"));

    // The menu plaque leaves for the main menu.
    game.click(690, 550);
    ASSERT_TRUE(caseComesUp(game, mainMenuClearShows, "mainMenuShows"));
    ASSERT_EQ(game.quitWithYes(), 0);
    EXPECT_NE(game.log().find("M: == END =="), std::string::npos);

    // The next run: no question; the ribbon shows at once, and the page
    // the signature.
    ASSERT_TRUE(game.startToFirstScreen());
    openShelf(game);
    ASSERT_TRUE(caseComesUp(game, ribbonShows, "ribbonAtOnce"));
    EXPECT_FALSE(GameHarness::genericCardShows(game.screenshot()));
    game.click(152, 230);
    ASSERT_TRUE(game.waitForScreen([](const WindowReadBack& p) { return startShows(p) && signatureShows(p); }, 8000));
    game.screenshot("case_page_solved");

    // Started and left unfinished: back to the main menu; the next visit to
    // the shelf goes straight to the page, which offers to continue.
    game.click(595, 345);
    leaveTheCase(game);
    ASSERT_TRUE(caseComesUp(game, mainMenuClearShows, "leftCase"));
    openShelf(game);
    ASSERT_TRUE(caseComesUp(game, continueShows, "continueShows"));
    game.screenshot("case_page_continue");
    game.key("Escape");
    ASSERT_TRUE(caseComesUp(game, ribbonShows, "shelfAgain"));
    game.key("Escape");
    ASSERT_TRUE(caseComesUp(game, mainMenuClearShows, "mainMenuShows"));
    EXPECT_EQ(game.quitWithYes(), 0);
    // No screen of the two runs showed a text key for want of its text.
    EXPECT_EQ(std::vector<std::string>(), game.missingTexts());
}
