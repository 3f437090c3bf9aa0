// The demo word sort of the game's puzzles: "c07_wordsort.txt" (case_7.dat,
// the name the developer launcher's button opens), a torn front page of
// "The Evening Courier" whose two headlines are rebuilt from paper
// clippings, with its pictures and sounds made here.
//
// Every clipping, headline, word and article picture is drawn in place on a
// screen-sized canvas and written as a placed picture, so each clipping's
// slot is where its text stands in the printed headline. A finished
// headline's article reprints the headline cleanly over its clippings and
// adds the story below it.
#include "Canvas.h"
#include "DataSet.h"
#include "Media.h"
#include "Topics.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

const char* const kPlace = "case_7.dat";
const char* const kSounds = "audio.dat";
const int kScreenW = 800, kScreenH = 600;

// The newspaper sheet and the clippings tray.
const int kSheetX0 = 150, kSheetY0 = 84, kSheetX1 = 780, kSheetY1 = 410;
const int kTrayX0 = 160, kTrayY0 = 420, kTrayX1 = 780, kTrayY1 = 548;
// Headline type: the size, the band's height and the padding of a clipping
// around its letters.
const int kTypeSize = 30, kBandH = 42, kPad = 7, kWordGap = 20;
// The story under a finished headline, and its drawing.
const int kArticleH = 68, kDrawingW = 110, kDrawingH = 62;
const Rgba kPaper = rgba(244, 238, 222);
const Rgba kClipping = rgba(252, 248, 234);
const Rgba kInk = rgba(34, 28, 22);

struct Story {
    // Each word split into its clippings.
    std::vector<std::vector<std::string>> words;
    // Top of the headline's band on the sheet.
    int nBandY;
    const char* pszText;
    // 0 the lighthouse, 1 the pearls.
    int nDrawing;
};

const Story kStories[] = {
    { { { "HAR", "BOUR" }, { "THI", "EF" }, { "CAU", "GHT" } }, 138,
        "Constable Pryce caught the thief of the harbour master's strongbox at dawn on Pier Nine. The box lay "
        "under a coil of rope, its seal unbroken.",
        0 },
    { { { "STO", "LEN" }, { "PEA", "RLS" }, { "FOU", "ND" } }, 278,
        "Lady Ashcombe's pearls, lost at the opera on Saturday, turned up in a fishmonger's barrel. The "
        "fishmonger cannot say how they got there.",
        1 },
};

// Where a clipping stands: its rectangle on the screen.
struct Box {
    int x0, y0, x1, y1;
};

// The clippings' rectangles of a story, word by word, the headline centred
// on the sheet.
std::vector<std::vector<Box>> layout(const Story& story)
{
    int nTotal = 0;
    for (const std::vector<std::string>& word : story.words) {
        for (const std::string& sPart : word)
            nTotal += Canvas::measure(sPart, Face::SerifBold, kTypeSize).first + 2 * kPad;
        nTotal += kWordGap;
    }
    nTotal -= kWordGap;
    int x = (kSheetX0 + kSheetX1) / 2 - nTotal / 2;
    std::vector<std::vector<Box>> boxes;
    for (const std::vector<std::string>& word : story.words) {
        boxes.emplace_back();
        for (const std::string& sPart : word) {
            const int w = Canvas::measure(sPart, Face::SerifBold, kTypeSize).first + 2 * kPad;
            boxes.back().push_back(Box { x, story.nBandY, x + w, story.nBandY + kBandH });
            x += w;
        }
        x += kWordGap;
    }
    return boxes;
}

// Text lines broken at blanks to fit the width, left-aligned from (x, y);
// returns the height used.
int leftText(Canvas& c, const std::string& sText, int nSize, int x, int y, int nWidth, Rgba colour)
{
    std::vector<std::string> words;
    std::string sWord;
    for (char ch : sText + " ") {
        if (ch == ' ') {
            if (!sWord.empty())
                words.push_back(sWord);
            sWord.clear();
        } else {
            sWord += ch;
        }
    }
    const int nLine = Canvas::measure("Ag", Face::Serif, nSize).second;
    int nY = y;
    std::string sLine;
    for (const std::string& w : words) {
        const std::string sTry = sLine.empty() ? w : sLine + " " + w;
        if (!sLine.empty() && Canvas::measure(sTry, Face::Serif, nSize).first > nWidth) {
            c.text(sLine, Face::Serif, nSize, x, nY, Align::Left, colour);
            nY += nLine;
            sLine = w;
        } else {
            sLine = sTry;
        }
    }
    if (!sLine.empty()) {
        c.text(sLine, Face::Serif, nSize, x, nY, Align::Left, colour);
        nY += nLine;
    }
    return nY - y;
}

// The desk, the title and help, the newspaper sheet with its masthead and
// the tray the clippings wait in.
Canvas desk()
{
    Canvas c(kScreenW, kScreenH);
    c.verticalGradient(rgba(96, 64, 42), rgba(52, 34, 24));
    c.text("The Torn Front Page", Face::SerifBold, 30, 465, 10, Align::Centre, rgba(250, 238, 210), rgba(0, 0, 0, 160));
    c.text("Drag each clipping into its headline: a green tick marks the right place.", Face::Sans, 14, 465, 50,
        Align::Centre, rgba(240, 228, 205), rgba(0, 0, 0, 140));
    // The sheet, its shadow and its masthead.
    c.fillRect(kSheetX0 + 5, kSheetY0 + 5, kSheetX1 + 5, kSheetY1 + 5, rgba(0, 0, 0, 90));
    c.fillRect(kSheetX0, kSheetY0, kSheetX1, kSheetY1, kPaper);
    c.text("THE EVENING COURIER", Face::SerifBold, 20, (kSheetX0 + kSheetX1) / 2.0, kSheetY0 + 6, Align::Centre, kInk);
    c.fillRect(kSheetX0 + 12, kSheetY0 + 32, kSheetX1 - 12, kSheetY0 + 34, kInk);
    c.text("Thursday, the fourth of November", Face::Serif, 11, kSheetX0 + 14, kSheetY0 + 36, Align::Left,
        rgba(90, 80, 70));
    c.text("One Penny", Face::Serif, 11, kSheetX1 - 14, kSheetY0 + 36, Align::Right, rgba(90, 80, 70));
    c.fillRect(kSheetX0 + 12, 270, kSheetX1 - 12, 271, rgba(120, 110, 100));
    // The tray of clippings: a shallow cardboard box.
    c.fillRoundRect(kTrayX0, kTrayY0, kTrayX1, kTrayY1, 8, rgba(176, 142, 100));
    c.fillRoundRect(kTrayX0 + 8, kTrayY0 + 8, kTrayX1 - 8, kTrayY1 - 8, 6, rgba(150, 116, 78));
    c.text("clippings", Face::Sans, 11, kTrayX1 - 14, kTrayY1 - 22, Align::Right, rgba(235, 215, 185));
    c.nameTag("c07_s03_wordsort_bg");
    return c;
}

// A clipping: a slip of paper with a ragged edge, its letters in ink.
void drawClipping(Canvas& c, const Box& b, const std::string& sText, unsigned nSeed)
{
    Points edge;
    auto jitter = [&nSeed]() {
        nSeed = nSeed * 1103515245u + 12345u;
        return static_cast<double>((nSeed >> 16) % 5) - 2.0;
    };
    for (int x = b.x0; x < b.x1; x += 6)
        edge.push_back({ static_cast<double>(x), b.y0 + 2 + jitter() });
    for (int y = b.y0; y < b.y1; y += 6)
        edge.push_back({ b.x1 - 2 + jitter(), static_cast<double>(y) });
    for (int x = b.x1; x > b.x0; x -= 6)
        edge.push_back({ static_cast<double>(x), b.y1 - 2 + jitter() });
    for (int y = b.y1; y > b.y0; y -= 6)
        edge.push_back({ b.x0 + 2 + jitter(), static_cast<double>(y) });
    Points shadow;
    for (const auto& p : edge)
        shadow.push_back({ p.first + 2, p.second + 2 });
    c.fillPolygon(shadow, rgba(0, 0, 0, 70));
    c.fillPolygon(edge, kClipping);
    c.text(sText, Face::SerifBold, kTypeSize, (b.x0 + b.x1) / 2.0, b.y0 + 4, Align::Centre, kInk);
}

// The headline as printed: clean paper over the clippings' places and the
// words in ink, each word at its clippings.
void drawPrinted(Canvas& c, const std::vector<Box>& word, const std::vector<std::string>& parts)
{
    std::string sWord;
    for (const std::string& sPart : parts)
        sWord += sPart;
    const Box& first = word.front();
    const Box& last = word.back();
    c.fillRect(first.x0 - 2, first.y0, last.x1 + 4, first.y1 + 2, kPaper);
    c.text(sWord, Face::SerifBold, kTypeSize, (first.x0 + last.x1) / 2.0, first.y0 + 4, Align::Centre, kInk);
}

// The headline's empty places: a dotted outline for each clipping.
Canvas headline(const std::vector<std::vector<Box>>& boxes)
{
    Canvas c(kScreenW, kScreenH);
    for (const std::vector<Box>& word : boxes) {
        for (const Box& b : word) {
            c.fillRect(b.x0 + 1, b.y0 + 1, b.x1 - 1, b.y1 - 1, rgba(226, 218, 198));
            for (int x = b.x0; x < b.x1; x += 6) {
                c.fillRect(x, b.y0, x + 3, b.y0 + 1, rgba(150, 135, 115));
                c.fillRect(x, b.y1 - 1, x + 3, b.y1, rgba(150, 135, 115));
            }
            for (int y = b.y0; y < b.y1; y += 6) {
                c.fillRect(b.x0, y, b.x0 + 1, y + 3, rgba(150, 135, 115));
                c.fillRect(b.x1 - 1, y, b.x1, y + 3, rgba(150, 135, 115));
            }
        }
    }
    return c;
}

// The lighthouse of the first story, in its box at (x, y).
void drawLighthouse(Canvas& c, int x, int y)
{
    c.fillRect(x, y, x + kDrawingW, y + kDrawingH, rgba(200, 220, 235));
    c.fillRect(x, y + 48, x + kDrawingW, y + kDrawingH, rgba(60, 100, 140));
    c.fillPolygon({ { x + 46.0, y + 52.0 }, { x + 64.0, y + 52.0 }, { x + 60.0, y + 16.0 }, { x + 50.0, y + 16.0 } },
        rgba(240, 240, 235));
    c.fillRect(x + 51, y + 26, x + 60, y + 31, rgba(200, 50, 45));
    c.fillRect(x + 50, y + 38, x + 60, y + 43, rgba(200, 50, 45));
    c.fillRect(x + 48, y + 9, x + 62, y + 16, rgba(250, 210, 80));
    c.fillPolygon({ { x + 46.0, y + 9.0 }, { x + 64.0, y + 9.0 }, { x + 55.0, y + 2.0 } }, rgba(60, 50, 45));
}

// The string of pearls of the second story, in its box at (x, y).
void drawPearls(Canvas& c, int x, int y)
{
    c.fillRect(x, y, x + kDrawingW, y + kDrawingH, rgba(60, 40, 70));
    for (int i = 0; i < 13; ++i) {
        const double a = M_PI * (0.1 + 0.8 * i / 12.0);
        const double px = x + 55 - std::cos(a) * 40, py = y + 12 + std::sin(a) * 36;
        c.fillEllipse(px, py, 5.0, 5.0, rgba(245, 240, 230));
        c.fillEllipse(px - 1.5, py - 1.5, 1.6, 1.6, rgba(255, 255, 255));
    }
    c.fillEllipse(x + 55, y + 52, 6, 6, rgba(250, 246, 238));
}

// The finished story: the headline reprinted, the story's text and its
// drawing below it.
Canvas article(const Story& story, const std::vector<std::vector<Box>>& boxes)
{
    Canvas c(kScreenW, kScreenH);
    for (size_t w = 0; w < boxes.size(); ++w)
        drawPrinted(c, boxes[w], story.words[w]);
    const int y = story.nBandY + kBandH + 4;
    c.fillRect(kSheetX0 + 12, y, kSheetX1 - 12, y + kArticleH, kPaper);
    leftText(c, story.pszText, 13, kSheetX0 + 16, y + 4, 440, rgba(50, 44, 38));
    if (story.nDrawing == 0)
        drawLighthouse(c, kSheetX1 - 140, y + 3);
    else
        drawPearls(c, kSheetX1 - 140, y + 3);
    return c;
}

// A marker: a round badge with a tick or a cross.
Canvas marker(bool bRight)
{
    Canvas c(26, 26);
    c.fillEllipse(13, 13, 12, 12, bRight ? rgba(40, 150, 70, 230) : rgba(200, 50, 40, 230));
    c.ring(13, 13, 12, 10.5, rgba(255, 255, 255, 230));
    if (bRight) {
        c.line(7, 13, 11, 18, 2.5, rgba(255, 255, 255));
        c.line(11, 18, 19, 8, 2.5, rgba(255, 255, 255));
    } else {
        c.line(8, 8, 18, 18, 2.5, rgba(255, 255, 255));
        c.line(18, 8, 8, 18, 2.5, rgba(255, 255, 255));
    }
    return c;
}

} // namespace

void writeWordSortData(DataSet& data)
{
    data.addPicture(kPlace, "c07_s03_wordsort_bg", desk(), true);
    data.addPicture(kPlace, "c07_s03_wordsort_tick", marker(true));
    data.addPicture(kPlace, "c07_s03_wordsort_cross", marker(false));

    std::string sScript = "# The torn front page: rebuild both headlines from the clippings.\n"
                          "Background c07_s03_wordsort_bg\n"
                          "Correct c07_s03_wordsort_tick\n"
                          "Incorrect c07_s03_wordsort_cross\n";
    sScript += "StartArea " + std::to_string(kTrayX0) + " " + std::to_string(kTrayY0) + " " + std::to_string(kTrayX1)
        + " " + std::to_string(kTrayY1) + "\n";
    // Two rows of three places in the tray.
    for (int nRow = 0; nRow < 2; ++nRow)
        for (int nColumn = 0; nColumn < 3; ++nColumn)
            sScript +=
                "StartPosition " + std::to_string(270 + 200 * nColumn) + " " + std::to_string(454 + 62 * nRow) + "\n";
    sScript += "SfxPickUp sfx_wordsort_pick\nSfxSnap sfx_wordsort_snap\nSfxWordComplete sfx_wordsort_word\n"
               "SfxLevelComplete sfx_wordsort_level\n";
    unsigned nSeed = 7;
    for (size_t s = 0; s < sizeof(kStories) / sizeof(kStories[0]); ++s) {
        const Story& story = kStories[s];
        const std::vector<std::vector<Box>> boxes = layout(story);
        const std::string sStory = "c07_s03_headline" + std::to_string(s + 1);
        data.addPlacedPicture(kPlace, sStory, headline(boxes), false);
        sScript += "Headline " + sStory + "\n";
        for (size_t w = 0; w < boxes.size(); ++w) {
            const std::string sWord = sStory + "_word" + std::to_string(w + 1);
            Canvas word(kScreenW, kScreenH);
            drawPrinted(word, boxes[w], story.words[w]);
            data.addPlacedPicture(kPlace, sWord, word, false);
            sScript += "Word " + sWord + "\n";
            for (size_t p = 0; p < boxes[w].size(); ++p) {
                const std::string sPart = sWord + "_part" + std::to_string(p + 1);
                Canvas part(kScreenW, kScreenH);
                drawClipping(part, boxes[w][p], story.words[w][p], nSeed++);
                data.addPlacedPicture(kPlace, sPart, part, false);
                sScript += "Part " + sPart + "\n";
            }
        }
        const std::string sArticle = sStory + "_article";
        data.addPlacedPicture(kPlace, sArticle, article(story, boxes));
        sScript += "Article " + sArticle + "\n";
    }
    sScript += "TimeToEnd 1.5\n";
    data.add(kPlace, "c07_wordsort.txt", sScript);
    // The help column under the name the developer launcher gives it.
    data.addMessage("HT_c07_wordsort.txt",
        "Drag the clippings from the tray onto the torn headline. A tick marks a clipping in its own place, a cross "
        "one in the wrong place.");

    data.add(kSounds, "sfx_wordsort_pick.ogg", toneOgg({ { 1318.5, 0.0, 0.04 }, { 1760.0, 0.03, 0.04 } }, 0.2));
    data.add(kSounds, "sfx_wordsort_snap.ogg", toneOgg({ { 659.3, 0.0, 0.06 } }, 0.3));
    data.add(kSounds, "sfx_wordsort_word.ogg", toneOgg({ { 784.0, 0.0, 0.1 }, { 1046.5, 0.08, 0.2 } }, 0.3));
    data.add(kSounds, "sfx_wordsort_level.ogg",
        toneOgg({ { 523.3, 0.0, 0.12 }, { 659.3, 0.1, 0.12 }, { 784.0, 0.2, 0.12 }, { 1046.5, 0.3, 0.4 } }, 0.35));
}
