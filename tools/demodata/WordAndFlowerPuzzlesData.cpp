// The demo flower bed, word search and cipher of the game's puzzles: the
// flower tiles of "c06_s01_flowers.txt" (case_6.dat), the letter grid and
// word list of "c16_s01_crosswords.txt" (case_16.dat) and the ciphered note
// of "c10_s02_cypher.txt" (case_10.dat), each a complete, solvable puzzle
// with its pictures drawn here and its sounds.
#include "Art.h"
#include "DataSet.h"
#include "Media.h"
#include "Topics.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A picture standing at (x, y) of the screen, so a sprite at (0, 0) shows it
// in its place (stored trimmed, with the description of where it stands).
void addPlaced(DataSet& data, const std::string& sPlace, const std::string& sName, const Canvas& picture, int x, int y)
{
    Canvas screen(800, 600);
    screen.paste(picture, x, y);
    data.addPlacedPicture(sPlace, sName, screen, false);
}

std::string twoDigits(int n)
{
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

// Small text centred at the bottom of a small picture, where a full name
// tag would not fit.
void smallTag(Canvas& c, const std::string& sText, double y)
{
    auto size = Canvas::measure(sText, Face::Sans, 7);
    c.fillRoundRect(c.width() / 2.0 - size.first / 2.0 - 2, y, c.width() / 2.0 + size.first / 2.0 + 2, y + size.second,
        2.0, rgba(0, 0, 0, 110));
    c.text(sText, Face::Sans, 7, c.width() / 2.0, y, Align::Centre, rgba(255, 255, 240, 230));
}

// --- The flower bed ---------------------------------------------------------

const char* const kFlowerPlace = "case_6.dat";
// The board's offset: the tiles' centres lie at (c * 40 + 122, r * 68 +
// 113) plus this, for half-column c and row r.
const int kFlowerOffsetX = 120;
const int kFlowerOffsetY = 60;

struct Flower {
    const char* pszName;
    Rgba petal;
    Rgba heart;
};
// By the tile's class on the bed: (left half-column + 1) mod 3. Three
// kinds that never touch their own kind in that pattern solve it.
const Flower kFlowers[3] = {
    { "tulip_yellow", rgba(246, 206, 40), rgba(200, 120, 20) },
    { "rose_red", rgba(214, 40, 52), rgba(120, 10, 30) },
    { "iris_blue", rgba(86, 96, 220), rgba(250, 220, 60) },
};

// Inside the pointy-top hexagon of the 80 x 90 tile, shrunk by the margin.
bool inHexagon(double x, double y, double fMargin)
{
    double dx = std::fabs(x - 40.0);
    double dy = std::fabs(y - 45.0);
    return dx <= 39.0 - fMargin && dy <= 45.0 - fMargin - 22.5 * dx / 39.0;
}

// A flower tile: soil in a hexagon, leaves, the flower; wrong tiles wilt
// under a red rim, the selected one glows gold.
Canvas flowerTile(const Flower& flower, const std::string& sKind)
{
    Canvas c(80, 90);
    const bool bWrong = sKind == "incorrect";
    const bool bHighlight = sKind == "highlight";
    Rgba rim = bWrong ? rgba(210, 40, 40) : bHighlight ? rgba(255, 214, 80) : rgba(70, 120, 50);
    for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 80; ++x) {
            double px = x + 0.5, py = y + 0.5;
            if (!inHexagon(px, py, 0.0))
                continue;
            bool bRim = !inHexagon(px, py, bHighlight || bWrong ? 4.0 : 2.5);
            Rgba soil = mix(rgba(120, 84, 52), rgba(92, 62, 38), (y % 7) / 7.0 * 0.4 + (x % 5) / 5.0 * 0.2);
            if (bHighlight)
                soil = mix(soil, rgba(255, 230, 150), 0.25);
            c.setPixel(x, y, bRim ? rim : soil);
        }
    }
    // Leaves, then the petals round the heart.
    c.fillEllipse(28, 56, 12, 5, rgba(60, 150, 60));
    c.fillEllipse(52, 56, 12, 5, rgba(60, 150, 60));
    c.line(40, 62, 40, 44, 3, rgba(50, 130, 50));
    Rgba petal = bWrong ? mix(flower.petal, rgba(120, 110, 100), 0.45) : flower.petal;
    for (int i = 0; i < 6; ++i) {
        double a = i * kPi / 3.0;
        c.fillEllipse(40 + 11 * std::cos(a), 38 + 11 * std::sin(a), 8, 8, petal);
    }
    c.fillEllipse(40, 38, 7, 7, flower.heart);
    if (bWrong) {
        c.line(24, 18, 56, 62, 3, rgba(220, 30, 30, 200));
        c.line(56, 18, 24, 62, 3, rgba(220, 30, 30, 200));
    }
    smallTag(c, flower.pszName, 70);
    return c;
}

Canvas flowerBackground()
{
    Canvas c(800, 600);
    c.verticalGradient(rgba(150, 200, 240), rgba(120, 180, 110));
    c.fillRect(0, 110, 800, 600, rgba(104, 164, 84));
    for (int y = 120; y < 600; y += 14)
        c.line(0, y, 800, y + 6, 1, rgba(90, 150, 70, 120));
    // The wooden frame round the bed.
    c.fillRoundRect(180, 112, 620, 496, 14, rgba(120, 80, 46));
    c.bevel(180, 112, 620, 496, 5, rgba(170, 120, 74), rgba(70, 44, 24), false);
    c.fillRoundRect(192, 124, 608, 484, 8, rgba(88, 60, 36));
    c.text("Plant the flower bed", Face::SerifBold, 28, 400, 18, Align::Centre, rgba(255, 252, 236),
        rgba(40, 70, 30, 200));
    // Right of the puzzle chrome's help column (x below 140).
    c.text("Click two flowers to swap them. No flower may touch another of its kind.", Face::Sans, 15, 470, 60,
        Align::Centre, rgba(255, 255, 240), rgba(30, 50, 20, 200));
    c.text("A crossed flower touches its own kind.", Face::Sans, 13, 400, 502, Align::Centre, rgba(255, 255, 240),
        rgba(30, 50, 20, 200));
    c.nameTag("c06_s01_flowers_bg");
    return c;
}

// The bed: five rows, the even ones of five tiles from half-column 0, the
// odd ones of four from half-column 1; a rose stands fixed in the corner
// and the rest are scattered from the pool.
std::string flowerScript()
{
    std::string s = "# The demo flower bed, written by tools/demodata: 23 tiles of three flowers on five\n"
                    "# rows; swap them until no flower touches another of its kind.\n"
                    "Background c06_s01_flowers_bg\n"
                    "Offset "
        + std::to_string(kFlowerOffsetX) + " " + std::to_string(kFlowerOffsetY) + "\n";
    s += "SfxSelect fl_select\nSfxSwap fl_swap\nSfxCorrect fl_correct\nSfxWin fl_win\nTimeToEnd 2\n";
    s += "Hex rose_red 0 0\n";
    int anCount[3] = { 0, 0, 0 };
    for (int r = 0; r < 5; ++r) {
        for (int c = r % 2; c <= 8; c += 2) {
            if (r == 0 && c == 0)
                continue;
            s += "Board " + std::to_string(c) + " " + std::to_string(r) + "\n";
            ++anCount[(c + 1) % 3];
        }
    }
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < anCount[k]; ++i)
            s += std::string("Hex ") + kFlowers[k].pszName + "\n";
    return s;
}

void writeFlowers(DataSet& data)
{
    for (const Flower& flower : kFlowers)
        for (const char* pszKind : { "correct", "incorrect", "highlight" })
            data.addPicture(kFlowerPlace, std::string("c06_s01_flower_") + flower.pszName + "_" + pszKind,
                flowerTile(flower, pszKind));
    data.addPicture(kFlowerPlace, "c06_s01_flowers_bg", flowerBackground(), true);
    data.add(kFlowerPlace, "c06_s01_flowers.txt", flowerScript());
    data.addMessage("HT_c06_s01_flowers.txt",
        "Click two flowers to swap them. No flower may touch another of its kind.");
    data.add("audio.dat", "fl_select.ogg", toneOgg({ { 587.3, 0.0, 0.12 } }, 0.35));
    data.add("audio.dat", "fl_swap.ogg", toneOgg({ { 392.0, 0.0, 0.1 }, { 523.3, 0.08, 0.14 } }, 0.3));
    data.add("audio.dat", "fl_correct.ogg", toneOgg({ { 784.0, 0.0, 0.1 }, { 1046.5, 0.06, 0.16 } }, 0.3));
    data.add("audio.dat", "fl_win.ogg",
        toneOgg({ { 523.3, 0.0, 0.2 }, { 659.3, 0.15, 0.2 }, { 784.0, 0.3, 0.2 }, { 1046.5, 0.45, 0.5 } }, 0.45));
}

// --- The word search --------------------------------------------------------

const char* const kWordPlace = "case_16.dat";
// The puzzle wears the case screens' frame ("levelback" and its edges, in
// common.dat), so the sheet lies inside the frame's scene area, x 150 to
// 786 and y 12 to 556.
const int kPaperX = 158;
const int kPaperY = 20;
const int kPaperW = 620;
const int kPaperH = 528;
const int kGridColumns = 8;
const int kGridRows = 8;
const int kCell = 40;
const int kGridX = 178;
const int kGridY = 104;
const int kListX = 530;
const int kListW = 228;

struct HiddenWord {
    const char* pszWord;
    // First letter's column and row, and the step to the next letter.
    int nColumn, nRow, dx, dy;
};
const HiddenWord kHiddenWords[] = {
    { "ALIBI", 1, 0, 1, 0 },
    { "CLUE", 0, 2, 0, 1 },
    { "MOTIVE", 2, 2, 1, 1 },
    { "SUSPECT", 7, 0, 0, 1 },
    { "KEY", 1, 7, 1, 0 },
    // Written backwards up the diagonal.
    { "GUN", 5, 3, -1, -1 },
};

// The letters of the grid, row by row: the words and, around them, letters
// that spell nothing of the case.
std::string gridLetters()
{
    std::string s(kGridColumns * kGridRows, ' ');
    for (const HiddenWord& word : kHiddenWords) {
        for (int i = 0; word.pszWord[i]; ++i)
            s[static_cast<std::size_t>((word.nRow + i * word.dy) * kGridColumns + word.nColumn + i * word.dx)] =
                word.pszWord[i];
    }
    const std::string sFiller = "RATHODWPMBFZQNJHXDGOWRAYLPFVHQTZRMBDWXONJAHKFGZPRDLAWQMHTRBOX";
    std::size_t nNext = 0;
    for (char& c : s)
        if (c == ' ')
            c = sFiller[nNext++ % sFiller.size()];
    return s;
}

Canvas letterCell(char c, bool bLit)
{
    Canvas cell(kCell, kCell);
    if (bLit) {
        cell.fillRoundRect(3, 3, kCell - 3, kCell - 3, 9, rgba(255, 214, 90, 235));
        cell.ring(kCell / 2.0, kCell / 2.0, kCell / 2.0 - 3, kCell / 2.0 - 5, rgba(200, 130, 20, 200));
    }
    cell.text(std::string(1, c), Face::SerifBold, 24, kCell / 2.0, 5, Align::Centre,
        bLit ? rgba(120, 40, 10) : rgba(50, 40, 36));
    return cell;
}

// A list entry: the word on a slip, or, once found, crossed out with a tick.
Canvas listEntry(const std::string& sWord, bool bFound)
{
    Canvas c(kListW, 40);
    c.fillRoundRect(2, 2, kListW - 2, 38, 8, bFound ? rgba(214, 236, 200) : rgba(252, 246, 226));
    c.bevel(2, 2, kListW - 2, 38, 2, rgba(255, 255, 255), rgba(170, 150, 110), false);
    c.text(sWord, Face::SerifBold, 22, 20, 6, Align::Left, bFound ? rgba(110, 130, 100) : rgba(60, 40, 30));
    if (bFound) {
        auto size = Canvas::measure(sWord, Face::SerifBold, 22);
        c.line(16, 20, 24 + size.first, 20, 3, rgba(60, 120, 60));
        c.line(kListW - 44, 20, kListW - 34, 30, 4, rgba(40, 150, 40));
        c.line(kListW - 34, 30, kListW - 16, 8, 4, rgba(40, 150, 40));
    }
    return c;
}

// The sheet inside the frame: its title, the grid's faint cells, the list's
// heading and the line of help.
Canvas paperSheet()
{
    Canvas c(kPaperW, kPaperH);
    c.fillRoundRect(0, 0, kPaperW, kPaperH, 12, rgba(246, 238, 214));
    for (int y = 24; y < kPaperH; y += 24)
        c.line(12, y, kPaperW - 12, y, 1, rgba(200, 210, 230, 120));
    c.bevel(0, 0, kPaperW, kPaperH, 3, rgba(255, 255, 245), rgba(180, 160, 120), false);
    c.text("The case's word search", Face::SerifBold, 26, kPaperW / 2.0, 14, Align::Centre, rgba(90, 50, 30));
    // The grid's cells, faintly.
    int x0 = kGridX - kPaperX, y0 = kGridY - kPaperY;
    c.fillRoundRect(x0 - 6, y0 - 6, x0 + kGridColumns * kCell + 6, y0 + kGridRows * kCell + 6, 6, rgba(236, 226, 196));
    for (int i = 0; i <= kGridColumns; ++i)
        c.line(x0 + i * kCell, y0, x0 + i * kCell, y0 + kGridRows * kCell, 1, rgba(190, 170, 130, 140));
    for (int i = 0; i <= kGridRows; ++i)
        c.line(x0, y0 + i * kCell, x0 + kGridColumns * kCell, y0 + i * kCell, 1, rgba(190, 170, 130, 140));
    c.text("Words to find", Face::SerifBold, 20, kListX - kPaperX + kListW / 2.0, y0 - 34, Align::Centre,
        rgba(90, 60, 40));
    c.text("Drag from a word's first letter to its last.", Face::Sans, 14, kPaperW / 2.0, kPaperH - 66, Align::Centre,
        rgba(80, 60, 45));
    c.text("Words run across, down or diagonally, some backwards.", Face::Sans, 14, kPaperW / 2.0, kPaperH - 44,
        Align::Centre, rgba(80, 60, 45));
    c.nameTag("cw_paper");
    return c;
}

void writeWordSearch(DataSet& data)
{
    const std::string sLetters = gridLetters();
    for (int n = 1; n <= kGridColumns * kGridRows; ++n) {
        char c = sLetters[static_cast<std::size_t>(n - 1)];
        int x = kGridX + (n - 1) % kGridColumns * kCell;
        int y = kGridY + (n - 1) / kGridColumns * kCell;
        addPlaced(data, kWordPlace, "cw_" + twoDigits(n), letterCell(c, false), x, y);
        addPlaced(data, kWordPlace, "cw_" + twoDigits(n) + "_correct", letterCell(c, true), x, y);
    }
    std::string sWords;
    int i = 0;
    for (const HiddenWord& word : kHiddenWords) {
        std::string sName = "cw_word" + std::to_string(i + 1);
        addPlaced(data, kWordPlace, sName, listEntry(word.pszWord, false), kListX, kGridY + 50 * i);
        addPlaced(data, kWordPlace, sName + "_found", listEntry(word.pszWord, true), kListX, kGridY + 50 * i);
        int nLength = static_cast<int>(std::string(word.pszWord).size());
        sWords += "Word " + std::to_string(word.nRow) + " " + std::to_string(word.nColumn) + " "
            + std::to_string(word.nRow + (nLength - 1) * word.dy) + " "
            + std::to_string(word.nColumn + (nLength - 1) * word.dx) + " " + sName + " " + sName + "_found\n";
        ++i;
    }
    data.addPicture(kWordPlace, "cw_paper", paperSheet());
    // The highlighter bars: 35 pixels wide (stretched along the drag).
    Canvas brush(35, 40);
    brush.fillRoundRect(0, 2, 35, 38, 6, rgba(255, 226, 60, 130));
    data.addPicture(kWordPlace, "cw_brush", brush);
    Canvas wrong(35, 40);
    wrong.fillRoundRect(0, 2, 35, 38, 6, rgba(230, 50, 40, 140));
    data.addPicture(kWordPlace, "cw_wrong", wrong);

    std::string sScript = "# The demo word search, written by tools/demodata: six words of the case hidden in\n"
                          "# an 8 x 8 grid of letters; rows and columns are counted from 0.\n"
                          "Background cw_paper "
        + std::to_string(kPaperX) + " " + std::to_string(kPaperY)
        + "\n"
          "Board "
        + std::to_string(kGridColumns) + " " + std::to_string(kGridRows) + " " + std::to_string(kCell) + " "
        + std::to_string(kCell) + " " + std::to_string(kGridX) + " " + std::to_string(kGridY) + "\n"
        + "LettersFormat cw_%02d\nSelectionBrush cw_brush\nWrongBrush cw_wrong\n"
          "SfxDrag cw_drag\nSfxCorrect cw_correct\nSfxWrong cw_wrongsel\nSfxWin cw_win\nTimeToEnd 2\n"
        + sWords;
    data.add(kWordPlace, "c16_s01_crosswords.txt", sScript);
    data.addMessage("HT_c16_s01_crosswords.txt",
        "Find the listed words in the grid: drag from a word's first letter to its last. Words run across, down or "
        "diagonally, some backwards.");
    data.add("audio.dat", "cw_drag.ogg", toneOgg({ { 330.0, 0.0, 0.25 } }, 0.15));
    data.add("audio.dat", "cw_correct.ogg", toneOgg({ { 659.3, 0.0, 0.12 }, { 880.0, 0.1, 0.2 } }, 0.35));
    data.add("audio.dat", "cw_wrongsel.ogg", toneOgg({ { 220.0, 0.0, 0.18 }, { 196.0, 0.12, 0.2 } }, 0.3));
    data.add("audio.dat", "cw_win.ogg",
        toneOgg({ { 659.3, 0.0, 0.2 }, { 784.0, 0.15, 0.2 }, { 1046.5, 0.3, 0.5 } }, 0.45));
}

// --- The cipher ---------------------------------------------------------------

const char* const kCipherPlace = "case_10.dat";
const char* const kCipherLines[] = { "look under the", "old clock" };
const int kSymbolWidth = 34;
const int kSymbolHeight = 44;
const int kSymbolGap = 6;
const int kWordGap = 34;
const int kLineTops[] = { 300, 420 };
// The note's middle: it lies right of the puzzle chrome's help column (x
// below 140).
const int kNoteMidX = 466;

// A symbol per letter: a shape (circle, square, triangle, diamond, bowl)
// with a mark inside (none, dot, bar, post, cross, ring).
void drawSymbol(Canvas& c, char letter, double cx, double cy)
{
    const int k = letter - 'a';
    const Rgba ink = rgba(60, 36, 24);
    const double r = 13;
    switch (k % 5) {
    case 0:
        c.ring(cx, cy, r, r - 3, ink);
        break;
    case 1:
        c.line(cx - r, cy - r, cx + r, cy - r, 3, ink);
        c.line(cx + r, cy - r, cx + r, cy + r, 3, ink);
        c.line(cx + r, cy + r, cx - r, cy + r, 3, ink);
        c.line(cx - r, cy + r, cx - r, cy - r, 3, ink);
        break;
    case 2:
        c.line(cx, cy - r, cx + r, cy + r, 3, ink);
        c.line(cx + r, cy + r, cx - r, cy + r, 3, ink);
        c.line(cx - r, cy + r, cx, cy - r, 3, ink);
        break;
    case 3:
        c.line(cx, cy - r, cx + r, cy, 3, ink);
        c.line(cx + r, cy, cx, cy + r, 3, ink);
        c.line(cx, cy + r, cx - r, cy, 3, ink);
        c.line(cx - r, cy, cx, cy - r, 3, ink);
        break;
    default:
        c.line(cx - r, cy - r, cx - r, cy + r, 3, ink);
        c.line(cx - r, cy + r, cx + r, cy + r, 3, ink);
        c.line(cx + r, cy + r, cx + r, cy - r, 3, ink);
        break;
    }
    switch (k / 5 % 6) {
    case 1:
        c.fillEllipse(cx, cy + 2, 3, 3, ink);
        break;
    case 2:
        c.line(cx - 6, cy + 2, cx + 6, cy + 2, 3, ink);
        break;
    case 3:
        c.line(cx, cy - 5, cx, cy + 8, 3, ink);
        break;
    case 4:
        c.line(cx - 5, cy - 3, cx + 5, cy + 7, 2, ink);
        c.line(cx + 5, cy - 3, cx - 5, cy + 7, 2, ink);
        break;
    case 5:
        c.ring(cx, cy + 2, 5, 3, ink);
        break;
    default:
        break;
    }
}

// Each character's cell on the note: its left, top, and the letter.
struct CipherCell {
    int nWord, nIndex, x, y;
    char c;
};
std::vector<CipherCell> cipherCells()
{
    std::vector<CipherCell> cells;
    int nWord = 0;
    for (int nLine = 0; nLine < 2; ++nLine) {
        const std::string sLine = kCipherLines[nLine];
        // Each line centred on the note.
        int nWidth = 0;
        std::vector<std::string> words;
        for (std::size_t nFrom = 0; nFrom <= sLine.size();) {
            std::size_t nEnd = sLine.find(' ', nFrom);
            if (nEnd == std::string::npos)
                nEnd = sLine.size();
            words.push_back(sLine.substr(nFrom, nEnd - nFrom));
            nFrom = nEnd + 1;
        }
        for (const std::string& sWord : words)
            nWidth += static_cast<int>(sWord.size()) * (kSymbolWidth + kSymbolGap) - kSymbolGap + kWordGap;
        nWidth -= kWordGap;
        int x = kNoteMidX - nWidth / 2;
        for (const std::string& sWord : words) {
            for (std::size_t i = 0; i < sWord.size(); ++i) {
                cells.push_back({ nWord, static_cast<int>(i), x, kLineTops[nLine], sWord[i] });
                x += kSymbolWidth + kSymbolGap;
            }
            x += kWordGap - kSymbolGap;
            ++nWord;
        }
    }
    return cells;
}

Canvas cipherNote(const std::vector<CipherCell>& cells)
{
    Canvas c(800, 600);
    c.verticalGradient(rgba(60, 46, 40), rgba(34, 26, 22));
    c.fillRoundRect(kNoteMidX - 320, 120, kNoteMidX + 320, 520, 10, rgba(236, 220, 178));
    c.bevel(kNoteMidX - 320, 120, kNoteMidX + 320, 520, 4, rgba(250, 240, 210), rgba(170, 140, 96), false);
    for (int i = 0; i < 5; ++i)
        c.glow(kNoteMidX - 280 + 140 * i, 140 + 70 * (i % 3), 60, rgba(200, 170, 110, 60));
    c.text("A note in a secret hand", Face::SerifBold, 28, kNoteMidX, 20, Align::Centre, rgba(250, 236, 200),
        rgba(0, 0, 0, 200));
    c.text("Click a symbol, then choose its letter. The vowels are given.", Face::Sans, 15, kNoteMidX, 62,
        Align::Centre, rgba(240, 226, 196), rgba(0, 0, 0, 200));
    c.text("The note was found in the clock maker's desk.", Face::Serif, 16, kNoteMidX, 150, Align::Centre,
        rgba(110, 80, 50));
    for (const CipherCell& cell : cells) {
        c.fillRoundRect(cell.x, cell.y, cell.x + kSymbolWidth, cell.y + kSymbolHeight, 4, rgba(226, 206, 160));
        drawSymbol(c, cell.c, cell.x + kSymbolWidth / 2.0, cell.y + kSymbolHeight / 2.0);
        // The place the letter is written in.
        c.line(cell.x + 4, cell.y - 3, cell.x + kSymbolWidth - 4, cell.y - 3, 1, rgba(150, 120, 80));
    }
    c.nameTag("c10_s02_cypher_bg");
    return c;
}

Canvas letterTile(char c, bool bHighlight)
{
    Canvas tile(24, 32);
    tile.fillRoundRect(1, 1, 23, 31, 4, bHighlight ? rgba(255, 214, 90) : rgba(250, 244, 226));
    tile.bevel(1, 1, 23, 31, 1, rgba(255, 255, 255), bHighlight ? rgba(190, 130, 30) : rgba(170, 150, 120), false);
    tile.text(std::string(1, static_cast<char>(c - 'a' + 'A')), Face::SerifBold, 19, 12, 5, Align::Centre,
        bHighlight ? rgba(120, 50, 10) : rgba(50, 40, 36));
    return tile;
}

Canvas letterPopup()
{
    Canvas c(282, 165);
    // A panel with a point at the middle of its bottom edge.
    c.fillRoundRect(2, 2, 280, 150, 12, rgba(92, 64, 40));
    c.fillPolygon({ { 126, 149 }, { 156, 149 }, { 141, 165 } }, rgba(92, 64, 40));
    c.fillRoundRect(8, 8, 274, 144, 9, rgba(238, 226, 196));
    c.text("Choose a letter", Face::SansBold, 13, 141, 13, Align::Centre, rgba(90, 60, 40));
    smallTag(c, "c10_s02_letterselect_popup", 135);
    return c;
}

void writeCipher(DataSet& data)
{
    const std::vector<CipherCell> cells = cipherCells();
    data.addPicture(kCipherPlace, "c10_s02_cypher_bg", cipherNote(cells), true);
    // The cells' places: never drawn, only their pixels' rectangle counts.
    std::string sWords;
    int nLastWord = -1;
    for (const CipherCell& cell : cells) {
        Canvas area(kSymbolWidth, kSymbolHeight, rgba(226, 206, 160));
        drawSymbol(area, cell.c, kSymbolWidth / 2.0, kSymbolHeight / 2.0);
        addPlaced(data, kCipherPlace, "c10_s02_word_" + twoDigits(cell.nWord + 1) + "_" + twoDigits(cell.nIndex + 1),
            area, cell.x, cell.y);
        if (cell.nWord != nLastWord) {
            sWords += std::string(sWords.empty() ? "" : "\n") + "Word ";
            nLastWord = cell.nWord;
        }
        sWords += cell.c;
    }
    for (char c = 'a'; c <= 'z'; ++c) {
        data.addPicture(kCipherPlace, "c10_s02_letter_normal_" + twoDigits(c - 'a' + 1), letterTile(c, false));
        data.addPicture(kCipherPlace, "c10_s02_letter_highlight_" + twoDigits(c - 'a' + 1), letterTile(c, true));
    }
    data.addPicture(kCipherPlace, "c10_s02_letterselect_popup", letterPopup());
    // The selected cell's mark: a gold frame round the place its letter is
    // written in.
    Canvas marker(kSymbolWidth, 26);
    marker.fillRoundRect(0, 0, kSymbolWidth, 26, 5, rgba(230, 160, 30, 230));
    marker.fillRoundRect(3, 3, kSymbolWidth - 3, 23, 3, rgba(255, 240, 160, 90));
    data.addPicture(kCipherPlace, "c10_s02_letter_highlight", marker);
    // The halo round the pop-up letter under the pointer (drawn under it).
    Canvas glow(40, 48);
    glow.fillRoundRect(0, 0, 40, 48, 10, rgba(255, 150, 30, 120));
    glow.fillRoundRect(3, 3, 37, 45, 8, rgba(255, 190, 60, 230));
    data.addPicture(kCipherPlace, "c10_s02_letter_glow", glow);
    data.add(kCipherPlace, "c10_s02_cypher.txt",
        "# The demo cipher, written by tools/demodata: a note of five words in symbols; the\n"
        "# vowels are given, the player finds the rest.\n"
        "Background c10_s02_cypher_bg\n"
        "SfxSelect cy_select\nSfxCorrect cy_correct\nSfxWrong cy_wrong\nSfxWin cy_win\nTimeToEnd 2\n"
            + sWords + "\n");
    data.addMessage("HT_c10_s02_cypher.txt", "Click a symbol, then choose its letter. The vowels are given.");
    data.add("audio.dat", "cy_select.ogg", toneOgg({ { 523.3, 0.0, 0.1 } }, 0.3));
    data.add("audio.dat", "cy_correct.ogg", toneOgg({ { 784.0, 0.0, 0.1 }, { 987.8, 0.08, 0.16 } }, 0.35));
    data.add("audio.dat", "cy_wrong.ogg", toneOgg({ { 233.1, 0.0, 0.2 } }, 0.3));
    data.add("audio.dat", "cy_win.ogg",
        toneOgg({ { 587.3, 0.0, 0.2 }, { 740.0, 0.15, 0.2 }, { 880.0, 0.3, 0.2 }, { 1174.7, 0.45, 0.5 } }, 0.45));
}

} // namespace

void writeWordAndFlowerPuzzlesData(DataSet& data)
{
    writeFlowers(data);
    writeWordSearch(data);
    writeCipher(data);
}
