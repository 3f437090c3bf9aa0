// The case journal's data: the desk it lies on ("novel_bg"), the gilt frame
// ("novel_frame"), the open blank book ("novel_blank_book"), its buttons
// (turn back, turn on, the read-later ribbon and close), the book's
// animation ("novel_book.anim": open, empty, forward, back, close), the
// four story files "story0.txt" .. "story3.txt" with their pictures, the
// story fonts' texts and the page counter "JMPageFmt". All in cases.dat,
// beside the shelf that opens the books.
#include "Canvas.h"
#include "DataSet.h"
#include "Topics.h"

#include <cmath>
#include <string>

namespace {

const char* const kPlace = "cases.dat";

// The book's geometry on the screen: the cover's edge, the two pages and
// the spine between them.
const int kBookLeft = 60, kBookTop = 40, kBookRight = 740, kBookBottom = 560;
const int kPageTop = 56, kPageBottom = 544;
const int kLeftPageLeft = 78, kSpine = 400, kRightPageRight = 722;

const Rgba kLeather = rgba(110, 40, 30);
const Rgba kPaper = rgba(246, 236, 210);
const Rgba kInk = rgba(70, 45, 25);
const Rgba kGold = rgba(214, 176, 90);

// The desk under the book: dark walnut with the lamp's glow.
Canvas desk()
{
    Canvas c(800, 600);
    c.verticalGradient(rgba(58, 38, 24), rgba(30, 18, 10));
    for (int y = 0; y < 600; y += 23)
        c.line(0, y + 0.5, 800, y + 8.5, 1.0, rgba(80, 52, 32, 90));
    c.glow(620, 90, 420, rgba(255, 210, 140, 70));
    c.nameTag("novel_bg");
    return c;
}

// A gilt frame around the screen's edge.
Canvas frame()
{
    Canvas c(800, 600);
    c.bevel(0, 0, 800, 600, 10, lighter(kGold, 0.3), darker(kGold, 0.4), false);
    c.bevel(12, 12, 788, 588, 3, darker(kGold, 0.4), lighter(kGold, 0.3), false);
    for (double x : { 22.0, 778.0 })
        for (double y : { 22.0, 578.0 })
            c.fillEllipse(x, y, 7, 7, kGold);
    c.text("novel_frame", Face::Sans, 9, 400, 2, Align::Centre, rgba(40, 25, 10));
    return c;
}

// The leather cover spread out under the pages.
void drawCover(Canvas& c)
{
    c.fillRoundRect(kBookLeft, kBookTop, kBookRight, kBookBottom, 14, kLeather);
    c.bevel(kBookLeft + 4, kBookTop + 4, kBookRight - 4, kBookBottom - 4, 3, lighter(kLeather, 0.25),
        darker(kLeather, 0.35), false);
}

// One page of paper between x0 and x1, darker toward the spine.
void drawPage(Canvas& c, int x0, int x1, bool bLeft)
{
    c.fillRect(x0, kPageTop, x1, kPageBottom, kPaper);
    const int nShade = 18;
    for (int i = 0; i < nShade; ++i) {
        const int x = bLeft ? x1 - 1 - i : x0 + i;
        c.fillRect(x, kPageTop, x + 1, kPageBottom, rgba(120, 90, 50, 70 - i * 70 / nShade));
    }
    c.line(x0 + 0.5, kPageTop, x0 + 0.5, kPageBottom, 1.0, rgba(190, 170, 130));
    c.line(x1 - 0.5, kPageTop, x1 - 0.5, kPageBottom, 1.0, rgba(190, 170, 130));
}

// The open book without any writing.
Canvas blankBook()
{
    Canvas c(800, 600);
    drawCover(c);
    drawPage(c, kLeftPageLeft, kSpine, true);
    drawPage(c, kSpine, kRightPageRight, false);
    c.line(kSpine, kPageTop, kSpine, kPageBottom, 2.0, rgba(90, 60, 30));
    c.text("novel_blank_book", Face::Sans, 10, kSpine + 8, kPageBottom - 14, Align::Left, rgba(150, 120, 80));
    return c;
}

// The closed cover lying over the right half, seen turned by the fraction
// (0 closed, 1 lying open on the left): its free edge sweeps past the spine.
void drawTurningCover(Canvas& c, double fTurned)
{
    const double fEdge = kSpine + (kBookRight - kSpine) * std::cos(fTurned * 3.14159265);
    const double fLift = 30.0 * std::sin(fTurned * 3.14159265);
    const double x0 = std::min<double>(kSpine, fEdge), x1 = std::max<double>(kSpine, fEdge);
    if (x1 - x0 < 2)
        return;
    c.fillPolygon(
        { { kSpine, kBookTop }, { fEdge, kBookTop - fLift }, { fEdge, kBookBottom + fLift }, { kSpine, kBookBottom } },
        fTurned < 0.5 ? kLeather : darker(kLeather, 0.2));
    if (fTurned < 0.5 && x1 - x0 > 120) {
        // The title on the cover while it still faces the reader.
        const double cx = (x0 + x1) / 2;
        c.ring(cx, 230, 46, 40, kGold);
        c.text("Casebook", Face::SerifBold, 28, cx, 320, Align::Centre, kGold);
    }
}

// A leaf turning over the spine by the fraction (0 lying right, 1 left).
void drawLeaf(Canvas& c, double fTurned)
{
    const double fEdge = kSpine + (kRightPageRight - kSpine) * std::cos(fTurned * 3.14159265);
    const double fLift = 24.0 * std::sin(fTurned * 3.14159265);
    c.fillPolygon({ { kSpine + 3.0, kPageTop + 8.0 }, { fEdge + (fEdge > kSpine ? 8 : -8), kPageTop - fLift + 14 },
                      { fEdge + (fEdge > kSpine ? 8 : -8), kPageBottom + fLift - 2 },
                      { kSpine + 3.0, kPageBottom + 2.0 } },
        rgba(40, 20, 10, 70));
    c.fillPolygon(
        { { kSpine, kPageTop }, { fEdge, kPageTop - fLift }, { fEdge, kPageBottom + fLift }, { kSpine, kPageBottom } },
        mix(kPaper, rgba(200, 180, 140), std::sin(fTurned * 3.14159265) * 0.6));
}

// The crop every animation frame keeps (the book and what rises above it).
const int kCropX = 40, kCropY = 0, kCropW = 720, kCropH = 600;

// Adds one frame of the book's animation and its lines of the script.
void addFrame(DataSet& data, std::string& sAnim, const std::string& sName, const Canvas& screen)
{
    Canvas frame = screen.crop(kCropX, kCropY, kCropW, kCropH);
    frame.nameTag(sName);
    data.addPicture(kPlace, sName, frame);
    sAnim +=
        "load " + sName + "\ninspos -" + std::to_string(kCropX) + " -" + std::to_string(kCropY) + " " + sName + "\n";
}

std::string bookAnimation(DataSet& data)
{
    std::string sAnim = "# The journal's book: opening, turning leaves and closing, written by tools/demodata.\n";
    const int nSteps = 6;
    // Opening: the cover swings over the spine; the last frame is the open
    // book the blank book then replaces.
    for (int k = 0; k < nSteps; ++k) {
        Canvas c(800, 600);
        const double f = static_cast<double>(k) / (nSteps - 1);
        c.fillRoundRect(f < 0.5 ? kSpine : kBookLeft, kBookTop, kBookRight, kBookBottom, 14, darker(kLeather, 0.3));
        if (f > 0.0) {
            drawPage(c, kSpine, kRightPageRight, false);
            if (f >= 0.5)
                drawPage(c, kLeftPageLeft, kSpine, true);
        }
        if (k < nSteps - 1)
            drawTurningCover(c, f);
        addFrame(data, sAnim, "novel_open_" + std::to_string(k), c);
    }
    for (int k = 1; k < nSteps - 1; ++k) {
        Canvas c(800, 600);
        drawLeaf(c, static_cast<double>(k) / (nSteps - 1));
        addFrame(data, sAnim, "novel_leaf_" + std::to_string(k), c);
    }
    // Nothing above the pages while the book lies open.
    Canvas empty(1, 1);
    data.addPicture(kPlace, "novel_empty", empty);
    sAnim += "load novel_empty\n";

    sAnim += "seq open fps 10\n";
    for (int k = 0; k < nSteps; ++k)
        sAnim += "add novel_open_" + std::to_string(k) + (k == 0 ? " repeat 2" : "") + "\n";
    sAnim += "seq empty fps 10\nadd novel_empty\n";
    sAnim += "seq forward fps 14\n";
    for (int k = 1; k < nSteps - 1; ++k)
        sAnim += "add novel_leaf_" + std::to_string(k) + "\n";
    sAnim += "add novel_empty\nseq back fps 14\n";
    for (int k = nSteps - 2; k >= 1; --k)
        sAnim += "add novel_leaf_" + std::to_string(k) + "\n";
    sAnim += "add novel_empty\nseq close fps 12\n";
    for (int k = nSteps - 1; k >= 0; --k)
        sAnim += "add novel_open_" + std::to_string(k) + "\n";
    sAnim += "default open\n";
    return sAnim;
}

// A round brass button with an arrow (or a cross) in its four looks,
// centred at (cx, cy) on the screen.
Canvas roundButton(double cx, double cy, int nLook, int nSymbol)
{
    Canvas c(800, 600);
    const Rgba base = nLook == 3 ? rgba(150, 140, 130) : nLook == 2 ? lighter(kGold, 0.25) : kGold;
    c.fillEllipse(cx, cy + 2, 22, 22, rgba(30, 15, 5, 110));
    c.fillEllipse(cx, cy, 21, 21, nLook == 1 ? darker(base, 0.25) : base);
    c.ring(cx, cy, 21, 18, darker(base, 0.35));
    const Rgba ink = nLook == 3 ? rgba(110, 100, 95) : rgba(80, 40, 20);
    if (nSymbol == 0)
        c.fillPolygon({ { cx + 8, cy - 10 }, { cx - 10, cy }, { cx + 8, cy + 10 } }, ink);
    else if (nSymbol == 1)
        c.fillPolygon({ { cx - 8, cy - 10 }, { cx + 10, cy }, { cx - 8, cy + 10 } }, ink);
    else {
        c.line(cx - 8, cy - 8, cx + 8, cy + 8, 4.0, ink);
        c.line(cx - 8, cy + 8, cx + 8, cy - 8, 4.0, ink);
    }
    return c;
}

// The read-later ribbon hanging from the top of the book.
Canvas ribbon(int nLook)
{
    Canvas c(800, 600);
    const Rgba red = nLook == 3 ? rgba(140, 120, 120) : nLook == 2 ? rgba(215, 60, 60) : rgba(170, 30, 40);
    const double x = 692, y0 = 14, y1 = nLook == 1 ? 104 : 96;
    c.fillPolygon({ { x, y0 }, { x + 34, y0 }, { x + 34, y1 }, { x + 17, y1 - 14 }, { x, y1 } }, red);
    c.line(x + 4, y0, x + 4, y1 - 4, 1.0, lighter(red, 0.3));
    c.text("later", Face::SansBold, 10, x + 17, y0 + 16, Align::Centre, rgba(255, 235, 200));
    return c;
}

// A small picture for a story: a framed sketch.
Canvas storyPicture(const std::string& sName, int nKind)
{
    Canvas c(220, 140, kPaper);
    c.bevel(0, 0, 220, 140, 4, rgba(150, 120, 80), rgba(90, 60, 30), false);
    if (nKind == 0) {
        // The harbour at dusk: water, the pier with the street's last
        // lanterns, and a lighthouse.
        c.verticalGradient(6, 6, 214, 80, rgba(240, 170, 110), rgba(250, 220, 170));
        c.verticalGradient(6, 80, 214, 134, rgba(70, 110, 140), rgba(40, 70, 100));
        c.fillRect(20, 74, 120, 84, rgba(90, 60, 40));
        for (int x = 32; x < 120; x += 28) {
            c.fillRect(x - 1, 56, x + 1, 74, rgba(50, 40, 35));
            c.glow(x, 54, 8, rgba(255, 220, 120, 200));
            c.fillEllipse(x, 54, 2.5, 3, rgba(255, 240, 180));
        }
        c.fillPolygon({ { 160, 30 }, { 176, 30 }, { 182, 82 }, { 154, 82 } }, rgba(240, 240, 230));
        c.fillRect(154, 46, 182, 54, rgba(200, 50, 40));
        c.glow(168, 26, 26, rgba(255, 240, 160, 200));
    } else {
        // A study: a desk, a lamp and a letter.
        c.verticalGradient(6, 6, 214, 134, rgba(120, 90, 70), rgba(80, 55, 40));
        c.fillRect(20, 86, 200, 98, rgba(60, 35, 20));
        c.fillRect(30, 98, 40, 134, rgba(60, 35, 20));
        c.fillRect(180, 98, 190, 134, rgba(60, 35, 20));
        c.fillPolygon({ { 60, 86 }, { 70, 50 }, { 90, 50 }, { 100, 86 } }, rgba(60, 110, 60));
        c.glow(80, 60, 40, rgba(255, 230, 150, 150));
        c.fillRect(120, 76, 170, 86, rgba(250, 245, 230));
    }
    c.nameTag(sName);
    return c;
}

// The page geometry every story shares: columns 270 wide from the pages'
// margins, 405 high, so the counter under the right page stays clear.
const char* const kGeometry = "PageWidth 270\nPageHeight 405\nLeftPageStart 105 78\nRightPageStart 424 78\n";

std::string storyOne()
{
    return std::string("# Book I: the story of the Lantern Street Affair, written by tools/demodata.\n") + kGeometry
        + "MaxPageNumber 2\n"
          "Text center Story::Title The Lamplighter's Key\n"
          "Linebreak Story::Body\n"
          "Text left Story::Body Every evening at dusk old Silas Penn opened the street's gas main at the harbour "
          "steps with his brass key, then walked Lantern Street up to the bank on the corner, and the lanterns "
          "woke behind him one by one until the whole street shone.\n"
          "Linebreak Story::Body\n"
          "Text left Story::Body On the night of the fog he found a letter under his door: \"Meet me under the "
          "third lamp at ten.\" No name, only a lantern drawn where the signature should be. At a quarter to "
          "ten he hung his key on its hook and went out to wait.\n"
          "Sprite center story_harbour\n"
          "Text center Story::Caption Lantern Street runs down to the harbour.\n"
          "Linebreak Story::Body\n"
          "Text left Story::Body Nobody came. At ten every lantern on the street went out at once, and when Silas "
          "hurried home through the dark the hook was bare. Only a lady's glove lay by the hearth, and the hall "
          "clock ticked on, twenty minutes fast as always.\n"
          "Linebreak Story::Body\n"
          "Text left Story::Body The key turned up in the statue of many arms at the Museum of Curiosities, shut "
          "in the box that opens only when every arm is set. Few people knew the statue's secret; one of them "
          "sits on the museum's board.\n"
          "Linebreak Story::Body\n"
          "Text left Story::Body Edgar Vane, the banker, had wanted Lantern Street dark for one hour. "
          "What he carried down it to the Old Dock in that hour, and to whom, he would not say. The lamps "
          "burn again on Lantern Street, and Silas keeps his key on a chain now.\n"
          "Linebreak Story::Body\n"
          "Text right Story::Caption To be continued in the next case.\n";
}

std::string storyTwo()
{
    return std::string("# Book II: the study at midnight, written by tools/demodata.\n") + kGeometry
        + "MaxPageNumber 2\n"
          "Text center Story::Title The Study at Midnight\n"
          "Linebreak Story::Body\n"
          "Sprite center story_study\n"
          "Text center Story::Caption The professor's study, exactly as it was found.\n"
          "Linebreak Story::Body\n"
          "Text left Story::Body The clock on the landing struck twelve as the professor laid down his "
          "pen. The letter was finished at last: three pages in his small, careful hand, every word of "
          "it weighed twice before he let it stand.\n"
          "Linebreak Story::Body\n"
          "Text left Story::Body He folded it, sealed it and set it under the lamp where the morning "
          "maid could not miss it. Then he put on his coat, took his stick from the stand, and went down "
          "the back stairs without a light, the way he had gone a hundred times before.\n"
          "Linebreak Story::Body\n"
          "Text left Story::Body When the maid came up at seven the lamp was still burning, the letter "
          "was gone, and on the blotter, pressed into the green leather, was the print of a hand that "
          "was not the professor's.\n";
}

// The later books: one spread each until their cases are written.
std::string shortStory(int nBook, const char* pszTitle)
{
    return "# Book " + std::to_string(nBook + 1) + ": a short story, written by tools/demodata.\n" + kGeometry
        + "MaxPageNumber 1\n"
          "Text center Story::Title "
        + pszTitle
        + "\nLinebreak Story::Body\n"
          "Text left Story::Body This book's story is told as its cases are solved. For now its pages "
          "hold only these few lines.\n";
}

} // namespace

void writeJournalData(DataSet& data)
{
    data.addPicture(kPlace, "novel_bg", desk(), true);
    data.addPlacedPicture(kPlace, "novel_frame", frame(), false);
    data.addPlacedPicture(kPlace, "novel_blank_book", blankBook(), false);
    data.add(kPlace, "novel_book.anim", bookAnimation(data));

    const char* const apszLooks[] = { "normal", "pressed", "highlight", "disabled" };
    for (int nLook = 0; nLook < 4; ++nLook) {
        const std::string sLook = apszLooks[nLook];
        data.addPlacedPicture(kPlace, "novel_previous_" + sLook, roundButton(118, 520, nLook, 0), false);
        data.addPlacedPicture(kPlace, "novel_next_" + sLook, roundButton(682, 520, nLook, 1), false);
        data.addPlacedPicture(kPlace, "novel_read_later_" + sLook, ribbon(nLook), false);
    }
    // The close button stands where the next button stood, on the last
    // spread (its faces found from the base name).
    data.addPlacedPicture(kPlace, "novel_close", roundButton(682, 520, 0, 2), false);
    data.addPlacedPicture(kPlace, "novel_close_dn", roundButton(682, 520, 1, 2), false);
    data.addPlacedPicture(kPlace, "novel_close_high", roundButton(682, 520, 2, 2), false);

    data.addPicture(kPlace, "story_harbour", storyPicture("story_harbour", 0));
    data.addPicture(kPlace, "story_study", storyPicture("story_study", 1));
    data.add(kPlace, "story0.txt", storyOne());
    data.add(kPlace, "story1.txt", storyTwo());
    data.add(kPlace, "story2.txt", shortStory(2, "The Third Volume"));
    data.add(kPlace, "story3.txt", shortStory(3, "The Fourth Volume"));

    data.addMessage("JMPageFmt", "%d / %d");
}
