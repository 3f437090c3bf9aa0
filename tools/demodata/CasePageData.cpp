// The case list and the case page: "cases.txt" with the demo case, its
// book on the shelf ("demo_book" and its faces), the open case book
// "case_book_6" with its opening and closing animation "case_book.anim",
// the shade around it "case_book_silhoutte", the start, continue and close
// buttons, the completion signature "book_signature.anim", the page's
// sounds and texts.
#include "Art.h"
#include "DataSet.h"
#include "FrameAnimation.h"
#include "Media.h"
#include "Topics.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The open book on the 800 x 600 screen: two leather boards meeting at the
// spine, each with its parchment page on it. The page's texts stand on the
// pages (left page 98..393 x 94..466, right page 406..681 x 97..476).
const int kSpine = 400;
const int kBoardTop = 64, kBoardBottom = 506;
const int kBoardWidth = 338;
const int kPageInset = 18;

const Rgba kLeather = rgba(112, 36, 30);
const Rgba kLeatherDark = rgba(70, 20, 16);
const Rgba kGold = rgba(215, 170, 80);
const Rgba kInk = rgba(80, 48, 22);
const Rgba kParchmentTop = rgba(248, 238, 212);
const Rgba kParchmentBottom = rgba(232, 214, 174);

// A parchment rectangle with a soft shadow toward the spine.
void page(Canvas& c, int x0, int y0, int x1, int y1, bool bSpineRight)
{
    c.fillRect(x0, y0, x1, y1, kParchmentBottom);
    c.verticalGradient(x0, y0, x1, y1, kParchmentTop, kParchmentBottom);
    const int nShadow = 26;
    for (int i = 0; i < nShadow; ++i) {
        const int x = bSpineRight ? x1 - 1 - i : x0 + i;
        const int nAlpha = static_cast<int>(70.0 * (1.0 - i / static_cast<double>(nShadow)));
        c.fillRect(x, y0, x + 1, y1, rgba(90, 60, 30, nAlpha));
    }
    // The edges of the pages below, at the outer side and the bottom.
    for (int i = 1; i <= 3; ++i) {
        const Rgba edge = rgba(200, 182, 140);
        if (bSpineRight)
            c.fillRect(x0 - 2 * i, y0 + i, x0 - 2 * i + 1, y1 + i, edge);
        else
            c.fillRect(x1 + 2 * i - 1, y0 + i, x1 + 2 * i, y1 + i, edge);
        c.fillRect(bSpineRight ? x0 - 2 * i : x0, y1 + 2 * i - 1, bSpineRight ? x1 : x1 + 2 * i, y1 + 2 * i, edge);
    }
}

// A leather board between two x positions (the spine at one of them), its
// outer edge stretched by fGrow pixels up and down (a board turning toward
// the viewer looks taller at its free edge).
void board(Canvas& c, double xSpine, double xOuter, double fGrow, Rgba leather)
{
    Points outline = { { xSpine, kBoardTop * 1.0 }, { xOuter, kBoardTop - fGrow }, { xOuter, kBoardBottom + fGrow },
        { xSpine, kBoardBottom * 1.0 } };
    c.fillPolygon(outline, darker(leather, 0.35));
    const double fDir = xOuter > xSpine ? 1.0 : -1.0;
    const double fInset = std::min(4.0, std::fabs(xOuter - xSpine) / 3.0);
    Points inner = { { xSpine, kBoardTop + 4.0 }, { xOuter - fDir * fInset, kBoardTop - fGrow + 4.0 },
        { xOuter - fDir * fInset, kBoardBottom + fGrow - 4.0 }, { xSpine, kBoardBottom - 4.0 } };
    c.fillPolygon(inner, leather);
}

// The front cover's tooling: a gold frame, the title and a magnifier,
// squeezed to the cover's visible width (1 when it faces the viewer).
void coverTooling(Canvas& c, double fSqueeze, double fGrow)
{
    if (fSqueeze < 0.2)
        return;
    auto x = [fSqueeze](double fOffset) { return kSpine + fOffset * fSqueeze; };
    const double fTop = kBoardTop - fGrow * 0.6, fBottom = kBoardBottom + fGrow * 0.6;
    c.line(x(22), fTop + 22, x(kBoardWidth - 22), fTop + 22, 2.5, kGold);
    c.line(x(22), fBottom - 22, x(kBoardWidth - 22), fBottom - 22, 2.5, kGold);
    c.line(x(22), fTop + 22, x(22), fBottom - 22, 2.5, kGold);
    c.line(x(kBoardWidth - 22), fTop + 22, x(kBoardWidth - 22), fBottom - 22, 2.5, kGold);
    drawMagnifier(c, x(kBoardWidth / 2.0), 300, 120 * fSqueeze, kGold);
    if (fSqueeze > 0.95) {
        c.text("CASEBOOK", Face::SerifBold, 32, x(kBoardWidth / 2.0), 150, Align::Centre, kGold, rgba(0, 0, 0, 120));
        c.text("of the Casewick detective", Face::Serif, 15, x(kBoardWidth / 2.0), 398, Align::Centre, kGold);
    }
}

// The open book's pages with their fixed ornaments (the texts come from
// the page); the same picture is the animation's last opening frame.
void openPages(Canvas& c)
{
    board(c, kSpine, kSpine - kBoardWidth, 0, kLeather);
    board(c, kSpine, kSpine + kBoardWidth, 0, kLeather);
    page(c, kSpine - kBoardWidth + kPageInset, kBoardTop + 14, kSpine - 2, kBoardBottom - 16, true);
    page(c, kSpine + 2, kBoardTop + 14, kSpine + kBoardWidth - kPageInset, kBoardBottom - 16, false);
    c.fillRect(kSpine - 2, kBoardTop + 10, kSpine + 2, kBoardBottom - 12, rgba(120, 95, 60));

    // Left page: the heading, a faint magnifier under the title, a rule
    // above the best values and a flourish at the foot.
    c.text("CASE FILE", Face::SerifBold, 13, 245, 100, Align::Centre, rgba(150, 105, 60));
    c.line(150, 122, 340, 122, 1.2, rgba(170, 130, 80));
    drawMagnifier(c, 245, 262, 78, rgba(180, 140, 95, 70));
    c.line(160, 322, 330, 322, 1.0, rgba(170, 130, 80, 160));
    // Right page: the heading over the case text and the same rule.
    c.text("The case", Face::SerifBold, 17, 544, 104, Align::Centre, kInk);
    c.line(455, 132, 633, 132, 1.2, rgba(170, 130, 80));
    for (double cx : { 245.0, 544.0 }) {
        c.line(cx - 60, 470, cx + 60, 470, 1.0, rgba(170, 130, 80));
        c.fillEllipse(cx, 470, 3.5, 3.5, rgba(170, 130, 80));
    }
}

// One frame of the book opening: the cover turned by the angle (0 closed,
// 180 degrees open) about the spine.
Canvas bookFrame(double fDegrees)
{
    Canvas c(800, 600);
    const double fAngle = fDegrees * M_PI / 180.0;
    const double fReach = kBoardWidth * std::cos(fAngle);
    const double fGrow = 22.0 * std::sin(fAngle);
    if (fDegrees >= 180.0) {
        openPages(c);
        return c;
    }
    // The book's body: the back board and the right pages under the cover.
    board(c, kSpine, kSpine + kBoardWidth, 0, kLeather);
    page(c, kSpine + 2, kBoardTop + 14, kSpine + kBoardWidth - kPageInset, kBoardBottom - 16, false);
    if (fReach > 0.5) {
        // The outside of the cover, still over the right-hand side.
        board(c, kSpine, kSpine + fReach, fGrow, lighter(kLeather, 0.12 * std::sin(fAngle)));
        coverTooling(c, fReach / kBoardWidth, fGrow);
    } else if (fReach < -0.5) {
        // Past the upright: its inside, with the first page on it.
        board(c, kSpine, kSpine + fReach, fGrow, darker(kLeather, 0.1));
        const double fSqueeze = -fReach / kBoardWidth;
        Points paper = { { kSpine - 2.0, kBoardTop + 14.0 },
            { kSpine + fReach + kPageInset * fSqueeze, kBoardTop + 14 - fGrow },
            { kSpine + fReach + kPageInset * fSqueeze, kBoardBottom - 16 + fGrow },
            { kSpine - 2.0, kBoardBottom - 16.0 } };
        c.fillPolygon(paper, kParchmentBottom);
    } else {
        // Upright: only its edge shows.
        c.fillRect(kSpine - 3, kBoardTop - 22, kSpine + 3, kBoardBottom + 22, kLeatherDark);
    }
    return c;
}

// The screen around the open book, darkened, with the book's shadow; the
// book itself stays clear (the shade lies above it).
Canvas silhouette()
{
    Canvas c(800, 600);
    const double x0 = kSpine - kBoardWidth, x1 = kSpine + kBoardWidth;
    const double fShadow = 26.0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            // Distance outside the book, and outside the book moved by the
            // shadow's offset.
            auto outside = [&](double dx, double dy) {
                const double ox = std::max({ x0 + dx - (x + 0.5), (x + 0.5) - (x1 + dx), 0.0 });
                const double oy = std::max({ kBoardTop + dy - (y + 0.5), (y + 0.5) - (kBoardBottom + dy), 0.0 });
                return std::sqrt(ox * ox + oy * oy);
            };
            const double fBook = outside(0, 0);
            if (fBook <= 0.0)
                continue;
            const double fNear = outside(8, 10);
            double fAlpha = 120.0 + 90.0 * std::max(0.0, 1.0 - fNear / fShadow);
            fAlpha *= std::min(1.0, fBook);
            c.setPixel(x, y, rgba(8, 6, 12, static_cast<int>(fAlpha)));
        }
    c.nameTag("case_book_silhoutte");
    return c;
}

// The close button: a round brass stud with a dark cross.
Canvas closeFace(ButtonState state)
{
    const int n = 34;
    Canvas c(n, n);
    Rgba brass = state == ButtonState::Pressed ? rgba(150, 110, 50) : rgba(190, 145, 70);
    if (state == ButtonState::Highlight)
        brass = rgba(235, 190, 95);
    c.fillEllipse(n / 2.0, n / 2.0, n / 2.0 - 0.5, n / 2.0 - 0.5, rgba(60, 35, 15));
    c.fillEllipse(n / 2.0, n / 2.0, n / 2.0 - 3, n / 2.0 - 3, brass);
    c.fillEllipse(n / 2.0, n / 2.0 - 4, n / 2.0 - 8, n / 2.0 - 10, rgba(255, 255, 255, 50));
    const double d = 7.5, s = state == ButtonState::Pressed ? 1.0 : 0.0;
    c.line(n / 2.0 - d + s, n / 2.0 - d + s, n / 2.0 + d + s, n / 2.0 + d + s, 3.2, rgba(70, 30, 20));
    c.line(n / 2.0 + d + s, n / 2.0 - d + s, n / 2.0 - d + s, n / 2.0 + d + s, 3.2, rgba(70, 30, 20));
    return c;
}

// One frame of the signature being written: the part of the stroke up to
// fDone (0..1), and from fStamp on the red "SOLVED" stamp over it.
Canvas signatureFrame(double fDone, bool bStamp, const std::string& sName)
{
    const int w = 250, h = 80;
    Canvas c(w, h);
    const Rgba ink = rgba(30, 40, 95);
    // A hand-written name through these points (a capital with a hook, a
    // run of small letters, a tall loop, a trailing flourish), smoothed.
    static const double kPoints[][2] = { { 20, 52 }, { 26, 30 }, { 34, 10 }, { 36, 28 }, { 30, 58 }, { 24, 64 },
        { 40, 48 }, { 48, 26 }, { 54, 46 }, { 60, 24 }, { 66, 46 }, { 74, 38 }, { 82, 30 }, { 86, 42 }, { 80, 44 },
        { 90, 44 }, { 96, 36 }, { 100, 44 }, { 106, 32 }, { 112, 42 }, { 120, 34 }, { 116, 44 }, { 126, 44 },
        { 134, 18 }, { 140, 6 }, { 138, 30 }, { 136, 48 }, { 146, 34 }, { 152, 46 }, { 170, 40 }, { 200, 30 },
        { 226, 24 } };
    const int nPoints = static_cast<int>(sizeof(kPoints) / sizeof(kPoints[0]));
    // Catmull-Rom between point i and i + 1 at u in 0..1.
    auto at = [&](double t) {
        const double f = t * (nPoints - 1);
        const int i = std::min(nPoints - 2, static_cast<int>(f));
        const double u = f - i;
        auto p = [&](int k, int d) { return kPoints[std::max(0, std::min(nPoints - 1, k))][d]; };
        auto spline = [&](int d) {
            const double p0 = p(i - 1, d), p1 = p(i, d), p2 = p(i + 1, d), p3 = p(i + 2, d);
            return 0.5
                * (2 * p1 + (-p0 + p2) * u + (2 * p0 - 5 * p1 + 4 * p2 - p3) * u * u
                    + (-p0 + 3 * p1 - 3 * p2 + p3) * u * u * u);
        };
        return std::make_pair(spline(0), spline(1));
    };
    const int nSteps = 600;
    const int nDrawn = static_cast<int>(nSteps * std::min(1.0, fDone * 1.25));
    for (int i = 1; i <= nDrawn; ++i) {
        auto a = at((i - 1) / static_cast<double>(nSteps)), b = at(i / static_cast<double>(nSteps));
        c.line(a.first, a.second, b.first, b.second, 2.2, ink);
    }
    // The underline, written last.
    if (fDone > 0.8) {
        const double f = std::min(1.0, (fDone - 0.8) / 0.2);
        c.line(22, 70, 22 + 180 * f, 68 - 6 * f, 2.0, ink);
    }
    if (bStamp) {
        const Rgba red = rgba(190, 35, 30, 210);
        c.fillRoundRect(152, 30, 246, 64, 6, red);
        c.fillRoundRect(155, 33, 243, 61, 4, rgba(245, 235, 210, 60));
        c.text("SOLVED", Face::SansBold, 17, 199, 36, Align::Centre, rgba(255, 245, 235));
    }
    c.nameTag(sName);
    return c;
}

// A book on the shelf: a leather spine with gold bands and the case's
// number, as it stands on the case selection's shelf.
Canvas shelfBook(ButtonState state, const std::string& sName)
{
    const int w = 64, h = 190;
    Canvas c(w + 16, h + 16);
    Rgba leather = rgba(40, 70, 120);
    if (state == ButtonState::Pressed)
        leather = darker(leather, 0.25);
    else if (state == ButtonState::Disabled)
        leather = rgba(110, 110, 115);
    if (state == ButtonState::Highlight) {
        c.fillRoundRect(0, 0, w + 16, h + 16, 14, rgba(255, 210, 110, 90));
        c.fillRoundRect(4, 4, w + 12, h + 12, 10, rgba(255, 225, 140, 140));
        leather = lighter(leather, 0.25);
    }
    c.fillRoundRect(8, 8, w + 8, h + 8, 6, darker(leather, 0.4));
    c.fillRoundRect(10, 10, w + 6, h + 6, 5, leather);
    const Rgba band = state == ButtonState::Disabled ? rgba(170, 170, 170) : kGold;
    for (int y : { 34, 52, 160, 178 })
        c.fillRect(12, y, w + 4, y + 4, band);
    c.text("1", Face::SerifBold, 28, w / 2.0 + 8, 82, Align::Centre, band);
    c.nameTag(sName);
    return c;
}

// The case list with the demo case.
const char* const kCaseList = "# The demo case list: one shelf group with one case.\n"
                              "casegroup 1\n"
                              "\n"
                              "case 1\n"
                              "title DEMO_TITLE\n"
                              "book demo_book\n"
                              "description DEMO_DESC\n"
                              "timelimitsec 960   # 16 minutes\n"
                              "hints 3\n";

} // namespace

void writeCasePageData(DataSet& data)
{
    data.add("cases.dat", "cases.txt", kCaseList);
    data.addMessage("DEMO_TITLE", "The Lantern Street Affair");
    data.addMessage("DEMO_DESC",
        "A lamplighter's key has gone missing, and with it the night's peace: every lantern on Lantern Street "
        "went dark at once. Find out who took the key, and why, while the river fog still hides the thief.");

    // The demo case's book on the shelf, its pictures placed on the screen.
    const struct {
        ButtonState state;
        const char* pszSuffix;
    } kBookFaces[] = { { ButtonState::Normal, "" }, { ButtonState::Pressed, "_dn" },
        { ButtonState::Highlight, "_high" }, { ButtonState::Disabled, "_disabled" } };
    for (const auto& face : kBookFaces) {
        const std::string sName = std::string("demo_book") + face.pszSuffix;
        data.addPictureAt("cases.dat", sName, shelfBook(face.state, sName), 800, 600, 112, 172);
    }

    // The open book and its animation: the cover turns in six steps, the
    // open book holds until the page's contents have faded in over it, and
    // closing holds the open book while they fade out, then turns back.
    Canvas open = bookFrame(180.0);
    Canvas picture = open;
    picture.nameTag("case_book_6");
    data.addPicture("cases.dat", "case_book_6", picture);
    data.addPicture("cases.dat", "case_book_silhoutte", silhouette());
    std::string sAnim = "# The case book opening and closing, written by tools/demodata.\n";
    const int nFrames = 7;
    const int nCropX = 40, nCropY = 30, nCropW = 720, nCropH = 510;
    for (int k = 0; k < nFrames; ++k) {
        const std::string sName = "case_book_open_" + std::to_string(k);
        Canvas frame = bookFrame(180.0 * k / (nFrames - 1)).crop(nCropX, nCropY, nCropW, nCropH);
        frame.nameTag(sName);
        data.addPicture("cases.dat", sName, frame);
        sAnim += "load " + sName + "\ninspos -" + std::to_string(nCropX) + " -" + std::to_string(nCropY) + " " + sName
            + "\n";
    }
    sAnim += "seq open fps 14\n";
    for (int k = 0; k < nFrames; ++k)
        sAnim += "add case_book_open_" + std::to_string(k) + (k == nFrames - 1 ? " repeat 5" : "") + "\n";
    sAnim += "seq close fps 14\nadd case_book_open_" + std::to_string(nFrames - 1) + " repeat 5\n";
    for (int k = nFrames - 2; k >= 0; --k)
        sAnim += "add case_book_open_" + std::to_string(k) + "\n";
    sAnim += "default open\n";
    data.add("cases.dat", "case_book.anim", sAnim);

    // The signature under a solved case: written in about a second, then
    // stamped. Placed by the page at (37, -150): its frames lie on the left
    // page from (120, 388).
    const int nSigFrames = 20;
    const std::vector<std::string> sigFrames = numberedFrames("book_signature_", nSigFrames);
    for (int k = 0; k < nSigFrames; ++k) {
        const double fDone = k / static_cast<double>(nSigFrames - 4);
        data.addPicture("cases.dat", sigFrames[k], signatureFrame(fDone, k >= nSigFrames - 3, sigFrames[k]));
    }
    data.add("cases.dat", "book_signature.anim",
        frameAnimation("The signature of a solved case, written by tools/demodata.", sigFrames, "write fps 18",
            "-83 -538", "write"));

    const ButtonSuffixes kStart = { { "_active", "_pushed", "_highlight", "_disabled" } };
    addButton(data, "cases.dat", "startcase", "Start case", 150, 48, rgba(50, 95, 60), kStart);
    const ButtonSuffixes kContinue = { { "_normal", nullptr, "_highlight", nullptr } };
    addButton(data, "cases.dat", "btn_continuecase", "Continue", 150, 48, rgba(45, 80, 125), kContinue);
    // A small pictogram: no name tag would fit on it.
    const char* apszClose[] = { "close_active", "close_pushed", "close_highlight" };
    for (int i = 0; i < 3; ++i)
        data.addPicture("cases.dat", apszClose[i], closeFace(static_cast<ButtonState>(i)));

    // A page turned (opening and closing), and the solved case's flourish.
    data.add("audio.dat", "sfx_case_select.ogg", toneOgg({ { 196.0, 0.0, 0.18 }, { 293.7, 0.07, 0.22 } }, 0.35));
    data.add("audio.dat", "zoz148.ogg",
        toneOgg({ { 523.3, 0.0, 0.3 }, { 659.3, 0.15, 0.3 }, { 784.0, 0.3, 0.3 }, { 1046.5, 0.45, 0.9 } }, 0.45));

    data.addMessage("TimeLimitFmt", "Time limit:\n%d minutes");
    data.addMessage("TimeLimitNoLimit", "Relaxed play:\nno time limit");
    data.addMessage("ThousandSep", ",");
    data.addMessage("CI_BestScoreFmt", "Best score: %s");
    data.addMessage("CI_BestTimeFmt", "Best time: %d min %02d s");
}
