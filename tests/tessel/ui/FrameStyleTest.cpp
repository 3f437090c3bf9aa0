// Frame styles: the layout of stretched and fixed sides, the natural frame
// size, the composed frame image checked pixel by pixel, its cache, the
// corner decorations, and the styles a theme file is refused for.
#include "WidgetTestSupport.h"

#include "ThrownMessage.h"
#include "orn2/Exception.h"
#include "tessel/ui/theme/ThemeStyles.h"

#include <algorithm>
#include <set>

using Orn::SmartPtr;

namespace {

// The pixels of an image as rows of tags (see WidgetTest::tagOf).
std::vector<std::string> tagRows(Image* pImage)
{
    std::vector<std::string> rows;
    for (int y = 0; y < pImage->getHeight(); ++y) {
        std::string sRow;
        for (int x = 0; x < pImage->getWidth(); ++x)
            sRow += (x ? " " : "") + tagOf(pImage->getColorAt(x, y));
        rows.push_back(sRow);
    }
    return rows;
}

} // namespace

class FrameStyleTest : public WidgetTest {
protected:
    // Parts with the sizes of a case: corners c wide, middle m, side
    // pieces s (none for 0), each "fixed" when asked.
    // Each call names its pictures afresh (the image cache keeps the names).
    Theme& themeWithTopSide(int nCorner, int nMid, bool bMidFixed, int nSide, bool bSideFixed)
    {
        const std::string n = std::to_string(++m_nThemes);
        addSolid("c" + n, nCorner, 2, Color(1, 1, 1, 255));
        addSolid("m" + n, nMid, 2, Color(2, 2, 2, 255));
        addSolid("s" + n, nSide > 0 ? nSide : 1, 2, Color(3, 3, 3, 255));
        addSolid("v", 2, 5, Color(4, 4, 4, 255));
        std::string sText = "framestyle Case\nframe back v\nframe left v\nframe right v\n";
        for (const char* pszCorner : { "ul", "ur", "ll", "lr" })
            sText += std::string("frame ") + pszCorner + " c" + n + "\n";
        sText += "frame bottom m" + n + "\n";
        sText += "frame top m" + n + (bMidFixed ? " fixed\n" : "\n");
        if (nSide > 0) {
            const char* pszFixed = bSideFixed ? " fixed\n" : "\n";
            sText += "frame tl s" + n + pszFixed + "frame tr s" + n + pszFixed;
        }
        return setTheme(sText);
    }
    int m_nThemes = 0;
};

TEST_F(FrameStyleTest, SidesAreStretchedOrBuiltFromFixedPieces)
{
    struct Case {
        const char* pszWhat;
        int nCorner, nMid;
        bool bMidFixed;
        int nSide;
        bool bSideFixed;
        int nRequested;
        int nSize, nSidePieces, nMidPieces;
    } aCases[] = {
        { "stretched: (100 - 20) / 30 + 1 middles", 10, 30, false, 0, false, 100, 100, 0, 3 },
        { "stretched, shorter than the corners: one middle", 10, 30, false, 0, false, 15, 15, 0, 1 },
        { "stretched, the shortfall under one middle still makes one", 10, 30, false, 0, false, 21, 21, 0, 1 },
        { "fixed middle and side pieces: 20 + 30, then pairs of 20", 10, 30, true, 20, true, 100, 130, 4, 1 },
        { "fixed middle alone is repeated", 10, 30, true, 0, false, 100, 110, 0, 3 },
        { "fixed, the corners already reach it", 10, 30, true, 20, true, 15, 20, 0, 0 },
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszWhat);
        Theme& theme = themeWithTopSide(c.nCorner, c.nMid, c.bMidFixed, c.nSide, c.bSideFixed);
        int nSize = -1, nSidePieces = -1, nMidPieces = -1;
        theme.layoutFrameSide(theme.getFrameStyle("case"), false, 4, 12, 0, 13, 5, c.nRequested, &nSize, &nSidePieces,
            &nMidPieces);
        EXPECT_EQ(c.nSize, nSize);
        EXPECT_EQ(c.nSidePieces, nSidePieces);
        EXPECT_EQ(c.nMidPieces, nMidPieces);
    }
}

TEST_F(FrameStyleTest, FitFrameSizeGivesTheNaturalSizeAndTheSidesMustAgree)
{
    Theme& theme = themeWithTopSide(10, 30, true, 20, true);
    int w = 100, h = 33;
    // The fixed top reaches 130, the stretched bottom keeps 100.
    EXPECT_EQ("Assertion failed : nTopW == nBotW", thrownMessage([&] { theme.fitFrameSize(&w, &h, "Case"); }));

    addSolid("f", 4, 4, Color(9, 9, 9, 255));
    setTheme("framestyle Fixed\nframe back f\nframe ul f\nframe ur f\nframe ll f\nframe lr f\n"
             "frame top f fixed\nframe bottom f fixed\nframe left f\nframe right f\n"
             "framestyle Glass\nframe back f\n");
    w = 21;
    h = 13;
    m_app.getTheme()->fitFrameSize(&w, &h, "fixed");
    EXPECT_EQ(24, w) << "8 of corners, then whole middles of 4";
    EXPECT_EQ(13, h) << "stretched sides keep the request";
    // A style that is only a background takes any size.
    w = 21;
    m_app.getTheme()->fitFrameSize(&w, &h, "glass");
    EXPECT_EQ(21, w);
    EXPECT_TRUE(m_app.getTheme()->isFrameBackOnly("Glass"));
    EXPECT_FALSE(m_app.getTheme()->isFrameBackOnly("fixed"));
    EXPECT_TRUE(m_app.getTheme()->hasFrameBorderParts("fixed"));
    EXPECT_EQ("(4, 4 - 4, 4)", std::string(m_app.getTheme()->getFrameBorders("fixed").toString().getBuffer()));
    EXPECT_STREQ("f", m_app.getTheme()->getFrameBack("glass")->getName().getBuffer());
}

TEST_F(FrameStyleTest, FrameImageIsComposedFromTheStylesParts)
{
    // Corners 2 x 2 ('1' with alpha), fixed top and bottom with side pieces,
    // stretched left and right, a 4 x 4 background.
    addTagged("ul", '1', 2, 2, true);
    addTagged("ur", '2', 2, 2);
    addTagged("ll", '3', 2, 2);
    addTagged("lr", '4', 2, 2);
    addTagged("top", 'T', 3, 2);
    addTagged("bottom", 'B', 3, 2);
    addTagged("tl", 'p', 2, 2);
    addTagged("tr", 'q', 2, 2);
    addTagged("bl", 'r', 2, 2);
    addTagged("br", 's', 2, 2);
    addTagged("left", 'L', 2, 3);
    addTagged("right", 'R', 2, 3);
    addTagged("back", 'K', 4, 4);
    Theme& theme = setTheme("framestyle Box\n"
                            "frame ul ul\nframe ur ur\nframe ll ll\nframe lr lr\n"
                            "frame top top fixed\nframe tl tl fixed\nframe tr tr fixed\n"
                            "frame bottom bottom fixed\nframe bl bl fixed\nframe br br fixed\n"
                            "frame left left\nframe right right\nframe back back\n");

    // 9 wide asks for corners, a middle and a pair of side pieces (11);
    // the stretched sides keep 8 (two middles, the second under the corner).
    SmartPtr<Image> pFrame = theme.buildFrameImage(9, 8, "Box");
    ASSERT_EQ(11, pFrame->getWidth());
    ASSERT_EQ(8, pFrame->getHeight());
    EXPECT_TRUE(pFrame->hasAlpha()) << "a part has alpha";
    const std::vector<std::string> expected = {
        "100 110 p00 p10 T00 T10 T20 q00 q10 200 210",
        "101 111 p01 p11 T01 T11 T21 q01 q11 201 211",
        "L00 L10 K22 K32 K02 K12 K22 K32 K02 R00 R10",
        "L01 L11 K23 K33 K03 K13 K23 K33 K03 R01 R11",
        "L02 L12 K20 K30 K00 K10 K20 K30 K00 R02 R12",
        "L00 L10 K21 K31 K01 K11 K21 K31 K01 R00 R10",
        "300 310 r00 r10 B00 B10 B20 s00 s10 400 410",
        "301 311 r01 r11 B01 B11 B21 s01 s11 401 411",
    };
    EXPECT_EQ(expected, tagRows(pFrame.get()));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 11; ++x)
            EXPECT_EQ(255, pFrame->getColorAt(x, y).a) << x << "," << y;
}

TEST_F(FrameStyleTest, FramesAreCachedByStyleAndNaturalSize)
{
    addSolid("p", 2, 2, Color(50, 60, 70, 255));
    Theme& theme = setTheme("framestyle Plain\nframe back p\nframe ul p\nframe ur p\nframe ll p\nframe lr p\n"
                            "frame top p fixed\nframe bottom p fixed\nframe left p\nframe right p\n");
    SmartPtr<Image> pFirst = theme.buildFrameImage(9, 6, "Plain");
    EXPECT_EQ(10, pFirst->getWidth());
    EXPECT_TRUE(m_app.isImageCached("Frm::Plain::10x6"));
    // Another request of the same natural size is the same image.
    EXPECT_EQ(pFirst.get(), theme.buildFrameImage(10, 6, "Plain").get());
    EXPECT_NE(pFirst.get(), theme.buildFrameImage(10, 7, "Plain").get());

    theme.setFrameCacheEnabled(false);
    EXPECT_NE(pFirst.get(), theme.buildFrameImage(10, 6, "Plain").get());
    EXPECT_EQ(9, theme.buildFrameImage(10, 9, "Plain")->getHeight());
    EXPECT_FALSE(m_app.isImageCached("Frm::Plain::10x9"));

    // The key has no theme name: another theme's style of the same name and
    // size is served the earlier picture.
    theme.setFrameCacheEnabled(true);
    addSolid("q", 2, 2, Color(1, 2, 3, 255));
    Theme& other = setTheme("framestyle Plain\nframe back q\nframe ul q\nframe ur q\nframe ll q\nframe lr q\n"
                            "frame top q\nframe bottom q\nframe left q\nframe right q\n");
    EXPECT_EQ(pFirst.get(), other.buildFrameImage(10, 6, "Plain").get());
}

TEST_F(FrameStyleTest, PiecesAreChosenAmongThePartsVariants)
{
    addSolid("a", 2, 2, Color(10, 0, 0, 255));
    addSolid("b", 2, 2, Color(20, 0, 0, 255));
    addSolid("k", 2, 2, Color(0, 0, 9, 255));
    Theme& theme = setTheme("framestyle V\nframe back k\nframe ul k\nframe ur k\nframe ll k\nframe lr k\n"
                            "frame top a\nframe top b\nframe bottom k\nframe left k\nframe right k\n");
    theme.setFrameCacheEnabled(false);
    std::set<int> seen;
    for (int i = 0; i < 30; ++i) {
        SmartPtr<Image> pFrame = theme.buildFrameImage(12, 6, "v");
        for (int x = 2; x < 10; x += 2) {
            const int r = pFrame->getColorAt(x, 0).r;
            EXPECT_TRUE(r == 10 || r == 20) << r;
            seen.insert(r);
        }
    }
    EXPECT_EQ(2u, seen.size());
}

TEST_F(FrameStyleTest, CornersGetTheFirstFittingDecoration)
{
    addSolid("k", 2, 2, Color(0, 0, 0, 255));
    addSolid("big", 30, 30, Color(200, 0, 0, 255), true);
    addSolid("dot", 3, 2, Color(0, 200, 0, 255), true);
    addSolid("wide", 20, 1, Color(0, 0, 200, 255), true);
    Theme& theme = setTheme("framestyle D\nframe back k\nframe ul k\nframe ur k\nframe ll k\nframe lr k\n"
                            "frame top k\nframe bottom k\nframe left k\nframe right k\n"
                            "decoration lr big\ndecoration lr dot\n"
                            "decoration ul wide ignoresize\n"
                            "decoration top big ignoresize\n");
    theme.setFrameCacheEnabled(false);
    for (int i = 0; i < 8; ++i) {
        SmartPtr<Image> pFrame = theme.buildFrameImage(10, 8, "d");
        // The 30 x 30 one does not fit, so "dot" sits in the corner.
        EXPECT_EQ(Color(0, 200, 0, 255), pFrame->getColorAt(7, 6));
        EXPECT_EQ(Color(0, 200, 0, 255), pFrame->getColorAt(9, 7));
        EXPECT_EQ(Color(0, 0, 0, 255), pFrame->getColorAt(6, 6));
        EXPECT_EQ(Color(0, 0, 0, 255), pFrame->getColorAt(7, 5));
        // "ignoresize" is used whatever its size, clipped to the frame.
        EXPECT_EQ(Color(0, 0, 200, 255), pFrame->getColorAt(9, 0));
        // Only corners are decorated in the image form.
        EXPECT_EQ(Color(0, 0, 0, 255), pFrame->getColorAt(5, 1));
    }
}

TEST_F(FrameStyleTest, ThemeFilesWithStylesNoFrameCanBeBuiltFromAreRefused)
{
    addSolid("k", 2, 2, Color(0, 0, 0, 255));
    addSolid("row", 4, 2, Color(0, 0, 0, 255));
    m_factory.addPicture("flat", 0, 0, false, {});
    const std::string sCorners = "frame ul k\nframe ur k\nframe ll k\nframe lr k\n";
    const std::string sSides = "frame top k\nframe bottom k\nframe left k\nframe right k\n";
    struct Case {
        std::string sStyle;
        std::string sError;
    } aCases[] = {
        { "frame back k\nframe ul k\nframe ur k\nframe ll k\n" + sSides,
            "Assertion failed : notNULL(pStyle->lFramePart[nRCorner])" },
        { "frame back k\n" + sCorners + "frame top k\nframe bottom k\nframe left k\n",
            "Assertion failed : notNULL(pStyle->lFramePart[nMid])" },
        { sCorners + sSides, "Assertion failed : notNULL(pStyle->lFramePart[PartBack])" },
        { "frame back k\n" + sCorners + sSides + "frame tl k fixed\n",
            "Assertion failed : isNULL(pStyle->lFramePart[nLSide]) == isNULL(pStyle->lFramePart[nRSide])" },
        { "frame back k\n" + sCorners + sSides + "frame tl k fixed\nframe tr k\n",
            "Assertion failed : pStyle->bFrameFixed[nLSide] == pStyle->bFrameFixed[nRSide]" },
        { "frame back k\n" + sCorners + sSides + "frame tl k fixed\nframe tr k fixed\n",
            "Assertion failed : pStyle->bFrameFixed[nMid] || isNULL(pStyle->lFramePart[nMid])" },
        { "frame back k\n" + sCorners + sSides + "frame tl k fixed\nframe tr row fixed\nframe top k fixed\n",
            "Assertion failed : lSide1Size[bIsY] == lSide2Size[bIsY]" },
        // A part of size 0 (a picture whose canvas is empty) would divide by
        // zero or never end a side.
        { "frame back k\n" + sCorners + "frame top flat\nframe bottom k\nframe left k\nframe right k\n",
            "Assertion failed : pPart->getWidth() > 0 && pPart->getHeight() > 0" },
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.sStyle);
        ::addText(m_pTexts, "bad.theme", "framestyle Good\nframe back k\nframestyle Bad\n" + c.sStyle);
        SmartPtr<Theme> pTheme(new Theme());
        EXPECT_EQ(c.sError, thrownMessage<Orn::AssertFailException>([&] { pTheme->load("bad.theme"); }));
        const std::vector<std::string> notes = thrownNotes([&] { pTheme->load("bad.theme"); });
        EXPECT_NE(std::find(notes.begin(), notes.end(), "bad.theme: frame style 'bad'"), notes.end());
    }

    // A style built outside a file gets the same checks when a frame is made.
    SmartPtr<Theme> pTheme(new Theme());
    FrameStyle* pStyle = pTheme->getFrameStyle("System::DefaultFrame");
    EXPECT_EQ(103, pTheme->buildFrameImage(103, 50, "System::DefaultFrame")->getWidth());
    pTheme->setFramePart(pStyle, "top", m_app.getImage("flat"), true);
    int w = 50, h = 50;
    EXPECT_EQ("Assertion failed : pMid->getDimension(bIsY) > 0",
        thrownMessage([&] { pTheme->fitFrameSize(&w, &h, "system::defaultframe"); }));
    // The unnamed default of a file without frame parts is left alone, and
    // has nothing to build from.
    SmartPtr<Theme> pEmpty(new Theme());
    ::addText(m_pTexts, "empty.theme", "textprefix X::\n");
    pEmpty->load("empty.theme");
    EXPECT_EQ("Assertion failed : notNULL(pStyle->lFramePart[PartBack])",
        thrownMessage([&] { pEmpty->buildFrameImage(10, 10, nullptr); }));
}
