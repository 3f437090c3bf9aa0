// Frames as tables of sprites: the table form shows what the composed frame
// image shows, sides cut to their thickness and length, the decorations of
// every part, the styles a side table refuses, and a table's frame that
// follows moves and restacks without a rebuild and is rebuilt when its size
// changes.
#include "WidgetTestSupport.h"

#include "ThrownMessage.h"
#include "orn2/Exception.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/widgets/Table.h"
#include "tessel/ui/theme/ThemeStyles.h"

using Orn::SmartPtr;

namespace {

// Counts the sprites added to it: every frame built adds its pieces.
class CountingMode : public CallbackMode {
public:
    // Counts each sprite before handing it to the base mode, so a test can tell a rebuild from a
    // move by comparing the count before and after a step.
    SmartPtr<Sprite> addSprite(SmartPtr<Sprite> pSprite) override
    {
        ++m_nAdded;
        return CallbackMode::addSprite(pSprite);
    }
    // The count is only ever raised here; tests read it as a difference from a value taken
    // earlier, never as an absolute number.
    int m_nAdded = 0;
};

// The mode's visible sprites drawn in drawing order into a w x h canvas of
// tags (see tagOf), "." where nothing was drawn.
std::vector<std::string> renderTags(GameMode* pMode, int w, int h)
{
    // Indexed as [y][x]. Sprites are painted in the order getSprites gives them, so a later sprite
    // overwrites an earlier one and the mode's drawing order decides what shows on top.
    std::vector<std::vector<std::string>> canvas(static_cast<size_t>(h), std::vector<std::string>(w, "."));
    for (const SmartPtr<Sprite>& pSprite : pMode->getSprites()) {
        SmartPtr<Image> pImage = pSprite->getImage();
        // Hidden sprites and sprites without an image leave their cells as they are.
        if (!pSprite->isVisible() || !pImage)
            continue;
        // The image's top-left corner is the sprite position minus the hot spot: a sprite at (10,
        // 10) whose hot spot is (2, 1) starts painting at (8, 9).
        const int x0 = pSprite->getX() - pImage->getHotSpotX();
        const int y0 = pSprite->getY() - pImage->getHotSpotY();
        for (int y = 0; y < pImage->getHeight(); ++y) {
            for (int x = 0; x < pImage->getWidth(); ++x) {
                // Pixels that fall outside the w x h canvas are dropped, so sprites at negative
                // positions or past the edge cannot index out of range.
                if (x0 + x >= 0 && x0 + x < w && y0 + y >= 0 && y0 + y < h)
                    canvas[y0 + y][x0 + x] = tagOf(pImage->getColorAt(x, y));
            }
        }
    }
    std::vector<std::string> rows;
    // Each row's cells are joined by single spaces, the same layout imageTags uses, so a rendered
    // canvas can be compared row for row with a composed image.
    for (const auto& row : canvas) {
        std::string s;
        for (const std::string& cell : row)
            s += (s.empty() ? "" : " ") + cell;
        rows.push_back(s);
    }
    return rows;
}

// Same row format as renderTags, but read straight from one image with no clipping or hot spot.
std::vector<std::string> imageTags(Image* pImage)
{
    std::vector<std::string> rows;
    for (int y = 0; y < pImage->getHeight(); ++y) {
        std::string s;
        for (int x = 0; x < pImage->getWidth(); ++x)
            s += (x ? " " : "") + tagOf(pImage->getColorAt(x, y));
        rows.push_back(s);
    }
    return rows;
}

// The pieces of a side table, in order: "<tag><first index along>:<length>"
// (the index is the part pixel the piece starts with).
std::string pieces(Table& side, bool bIsY)
{
    std::string s;
    // A horizontal side is one row of cells, so its pieces are counted along row 0; a vertical
    // side is one column, so its pieces are its rows.
    const int nCount = bIsY ? side.getRowCount() : side.getCellCount(0);
    for (int i = 0; i < nCount; ++i) {
        // Each piece is the sprite on layer 0 of its cell.
        SmartPtr<Sprite> pSprite = side.getLayerObject(bIsY ? i : 0, bIsY ? 0 : i, 0).dynamicCast<Sprite>();
        Image* pImage = pSprite->getImage().get();
        const std::string sTag = tagOf(pImage->getColorAt(0, 0));
        // A tag is the part's letter, then the pixel's x digit, then its y digit, so the index
        // along the side is the x digit for horizontal sides and the y digit for vertical ones.
        // Only one digit is read, which works because every part here is under ten pixels along.
        const int nIndex = bIsY ? sTag[2] - '0' : sTag[1] - '0';
        // The length is the width for a horizontal piece and the height for a vertical one, e.g.
        // "e0:3" is a top middle piece three pixels wide.
        s += (s.empty() ? "" : " ") + sTag.substr(0, 1) + std::to_string(nIndex) + ":"
            + std::to_string(pImage->getDimension(bIsY));
    }
    return s;
}

} // namespace

class FrameTableTest : public WidgetTest {
protected:
    FrameTableTest()
    {
        // "Plain": corners 4 x 4, sides 4 thick with middles 3 long, a solid
        // background. "Fixed": the same corners with fixed side pieces 2
        // long around fixed middles. "Sides": side pieces 5 long, tagged.
        for (char c : { 'a', 'b', 'c', 'd' })
            addTagged(std::string(1, c), c, 4, 4);
        // The top and bottom middles are 3 wide and 4 high; the left and right middles are 4 wide
        // and 3 high, so every side is 4 thick.
        addTagged("e", 'e', 3, 4);
        addTagged("f", 'f', 3, 4);
        addTagged("g", 'g', 4, 3);
        addTagged("h", 'h', 4, 3);
        addTagged("p", 'p', 5, 4);
        addTagged("q", 'q', 5, 4);
        // s2h gives the 2-pixel pieces beside the top and bottom middles; s2v gives those beside
        // the left and right middles.
        addTagged("s2h", 's', 2, 4);
        addTagged("s2v", 't', 4, 2);
        addSolid("z", 5, 5, Color('z', 0, 0, 255));
        const std::string sCorners = "frame ul a\nframe ur b\nframe ll c\nframe lr d\nframe back z\n";
        const std::string sMiddles = "frame top e\nframe bottom f\nframe left g\nframe right h\n";
        std::string sFixed = "framestyle Fixed\n" + sCorners;
        for (const char* pszPart : { "top e", "bottom f", "left g", "right h", "tl s2h", "tr s2h", "bl s2h", "br s2h",
                 "lt s2v", "lb s2v", "rt s2v", "rb s2v" })
            sFixed += std::string("frame ") + pszPart + " fixed\n";
        // All four styles come from one theme text, each beginning at its framestyle line.
        setTheme("framestyle Plain\n" + sCorners + sMiddles + sFixed + "framestyle Sides\n" + sCorners + sMiddles
            + "frame tl p\nframe tr q\nframestyle BackOnly\nframe back z\n");
        // The counting mode is pushed so every sprite the theme builds for these tests is added to
        // it and counted.
        m_pMode = new CountingMode();
        m_app.pushMode(m_pMode);
    }

    Theme& theme() { return *m_app.getTheme(); }
    SmartPtr<Table> side(int nSide, int nLength, int nThickness, const char* pszStyle)
    {
        // Five part indices for each side (top, bottom, left, right), passed in the order first
        // corner, first side piece, middle, second side piece, second corner. The top's row 4, 12,
        // 0, 13, 5 is the same set the image tests pass to layoutFrameSide.
        static const int s_aaParts[4][5] = { { 4, 12, 0, 13, 5 }, { 6, 14, 1, 15, 7 }, { 4, 8, 2, 9, 6 },
            { 5, 10, 3, 11, 7 } };
        const int* p = s_aaParts[nSide];
        // Sides 2 and 3 (left and right) are the vertical ones.
        return theme().createFrameSideTable(m_pMode, nSide >= 2, nLength, nThickness, p[0], p[1], p[2], p[3], p[4],
            pszStyle);
    }

    CountingMode* m_pMode = nullptr;
};

TEST_F(FrameTableTest, TheTableFormShowsWhatTheFrameImageShows)
{
    struct Case {
        const char* pszStyle;
        int w, h;
    } aCases[] = { { "Plain", 30, 20 }, { "Plain", 31, 23 }, { "Plain", 8, 8 }, { "Plain", 9, 14 }, { "Fixed", 20, 12 },
        { "Fixed", 30, 30 }, { "BackOnly", 12, 7 } };
    // With the cache off, each image is composed afresh for this theme instead of being served by
    // a key that holds only the style name and size.
    theme().setFrameCacheEnabled(false);
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::string(c.pszStyle) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
        // Cleared so the render below shows only this case's pieces.
        m_pMode->clearSprites();
        SmartPtr<Table> pFrame = theme().createFrameTable(m_pMode, c.w, c.h, c.pszStyle);
        // Laid out before rendering so every piece is at its place.
        pFrame->relayout();
        SmartPtr<Image> pImage = theme().buildFrameImage(c.w, c.h, c.pszStyle);
        EXPECT_EQ(pImage->getWidth(), pFrame->getWidth());
        EXPECT_EQ(pImage->getHeight(), pFrame->getHeight());
        // Compared over the image's own size, which for fixed styles can be larger than the w x h
        // asked for.
        EXPECT_EQ(imageTags(pImage.get()), renderTags(m_pMode, pImage->getWidth(), pImage->getHeight()));
        // Pieces are views of the part images, not copies.
        for (const SmartPtr<Sprite>& pSprite : pFrame->getSprites(true))
            EXPECT_TRUE(pSprite->getImage()->isShared() || pSprite->getImage()->getName() != "");
        // Removes the frame's pieces so they do not show in the next case's render.
        pFrame->clear();
    }
}

TEST_F(FrameTableTest, SidesAreCutToLengthAndThickness)
{
    struct Case {
        const char* pszWhat;
        const char* pszStyle;
        int nSide, nLength, nThickness;
        const char* pszPieces;
    } aCases[] = {
        { "middles fill the stretch between the corners", "Plain", 0, 20, 4, "a0:4 e0:3 e0:3 e0:3 e0:3 b0:4" },
        { "the last middle is cut from its start", "Plain", 1, 13, 4, "c0:4 f0:3 f0:2 d0:4" },
        { "a side shorter than its corners", "Plain", 0, 5, 4, "a0:4 b0:4" },
        { "vertical sides hold no corners", "Plain", 2, 14, 4, "g0:3 g0:3" },
        { "side pieces: a part piece one pixel early, whole pieces, the middle, whole pieces", "Sides", 0, 30, 4,
            "a0:4 p0:4 p0:5 e0:3 q0:5 q0:5 b0:4" },
        { "the second half ends in a piece cut from its start", "Sides", 0, 27, 4,
            "a0:4 p1:3 p0:5 e0:3 q0:5 q0:3 b0:4" },
    };
    // Worked sums for the cases: Plain top at 20 leaves 20 - 8 = 12 for four middles of 3; Plain
    // bottom at 13 leaves 5, one middle of 3 and a piece of 2 cut from its start; a top of 5 gets
    // only its corners; a left side of 14 gets two middles of 3. Sides at 30 is 4 + 4 + 5 + 3 + 5
    // + 5 + 4, and Sides at 27 is 4 + 3 + 5 + 3 + 5 + 3 + 4.
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszWhat);
        SmartPtr<Table> pSide = side(c.nSide, c.nLength, c.nThickness, c.pszStyle);
        EXPECT_EQ(c.pszPieces, pieces(*pSide, c.nSide >= 2));
        pSide->clear();
    }

    // Thinner than the parts: corners and middles keep their outer rows,
    // the top side its top rows and the bottom side its bottom rows.
    SmartPtr<Table> pTop = side(0, 11, 3, "Plain");
    // Both are 11 long and only 3 thick, against parts 4 high.
    SmartPtr<Table> pBottom = side(1, 11, 3, "Plain");
    for (int i = 0; i < pTop->getCellCount(0); ++i) {
        SmartPtr<Image> pTopPiece = pTop->getLayerObject(0, i, 0).dynamicCast<Sprite>()->getImage();
        SmartPtr<Image> pBottomPiece = pBottom->getLayerObject(0, i, 0).dynamicCast<Sprite>()->getImage();
        EXPECT_EQ(3, pTopPiece->getHeight());
        // The y digit of the first pixel shows which row a piece starts at: 0 for the top side,
        // and 1 for the bottom side, which keeps rows 1 to 3 of the 4.
        EXPECT_EQ('0', tagOf(pTopPiece->getColorAt(0, 0))[2]);
        EXPECT_EQ(3, pBottomPiece->getHeight());
        EXPECT_EQ('1', tagOf(pBottomPiece->getColorAt(0, 0))[2]);
    }
    // The left side keeps its left columns, the right side its right ones.
    SmartPtr<Image> pLeft = side(2, 11, 2, "Plain")->getLayerObject(0, 0, 0).dynamicCast<Sprite>()->getImage();
    // The right piece starts at column 2 of its 4-wide part ("h20"), so it keeps the two right
    // columns.
    SmartPtr<Image> pRight = side(3, 11, 2, "Plain")->getLayerObject(0, 0, 0).dynamicCast<Sprite>()->getImage();
    EXPECT_EQ("g00", tagOf(pLeft->getColorAt(0, 0)));
    EXPECT_EQ(2, pLeft->getWidth());
    EXPECT_EQ("h20", tagOf(pRight->getColorAt(0, 0)));
    pTop->clear();
    pBottom->clear();
}

TEST_F(FrameTableTest, TopAndBottomShareTheExcessOfAShortFrame)
{
    // Sides 15 thick in a frame 20 high: 10 each, each keeping its outer
    // rows.
    addTagged("ct", 'u', 6, 15);
    addTagged("cb", 'v', 6, 15);
    addTagged("tt", 'w', 5, 15);
    addTagged("bb", 'x', 5, 15);
    addSolid("side", 6, 2, Color('y', 0, 0, 255));
    setTheme("framestyle Thick\nframe ul ct\nframe ur ct\nframe ll cb\nframe lr cb\nframe top tt\n"
             "frame bottom bb\nframe left side\nframe right side\nframe back z\n");
    SmartPtr<Table> pFrame = theme().createFrameTable(m_pMode, 30, 20, "Thick");
    // The frame table holds the top side in row 0, the bottom side in row 2 and the centre in row
    // 1.
    SmartPtr<Table> pTop = pFrame->getLayerObject(0, 0, 0).dynamicCast<Table>();
    SmartPtr<Table> pBottom = pFrame->getLayerObject(2, 0, 0).dynamicCast<Table>();
    ASSERT_TRUE(pTop && pBottom);
    EXPECT_EQ(10, pTop->getHeight());
    EXPECT_EQ(10, pBottom->getHeight());
    for (int i = 0; i < pTop->getCellCount(0); ++i) {
        SmartPtr<Image> pTopPiece = pTop->getLayerObject(0, i, 0).dynamicCast<Sprite>()->getImage();
        SmartPtr<Image> pBottomPiece = pBottom->getLayerObject(0, i, 0).dynamicCast<Sprite>()->getImage();
        EXPECT_EQ(0, pTopPiece->getColorAt(0, 0).b / 20) << "top rows kept";
        EXPECT_EQ(5, pBottomPiece->getColorAt(0, 0).b / 20) << "bottom rows kept";
    }
    // The centre is what the sides leave: 20 - 10 - 10 high.
    EXPECT_EQ(0, pFrame->getLayerObject(1, 1, 0)->getHeight());
    // The frame stays 20 high although the two 15-thick sides would need 30 between them.
    EXPECT_EQ(20, pFrame->getHeight());
    pFrame->clear();
}

TEST_F(FrameTableTest, EveryPartCanBeDecorated)
{
    addSolid("dot", 2, 2, Color('D', 0, 0, 255));
    addSolid("big", 50, 50, Color('B', 0, 0, 255));
    std::string sText = "framestyle Deco\nframe ul a\nframe ur b\nframe ll c\nframe lr d\nframe back z\n"
                        "frame top e\nframe bottom f\nframe left g\nframe right h\n";
    // "big" comes before "dot" for every part; the 50 x 50 "big" does not fit, so each part shows
    // "dot", the first one that fits.
    for (const char* pszPart : { "top", "bottom", "left", "right", "ul", "ur", "ll", "lr" })
        sText += std::string("decoration ") + pszPart + " big\ndecoration " + pszPart + " dot\n";
    // Too big, but told to ignore the frame's size.
    sText += "decoration back big ignoresize\n";
    setTheme(sText);
    SmartPtr<Table> pFrame = theme().createFrameTable(m_pMode, 30, 20, "Deco");
    Orn::List<SmartPtr<Sprite>> lDecorations = pFrame->getAttachedSprites();
    ASSERT_EQ(8, lDecorations.size()) << "parts 0 to 7, the small one fitting";
    pFrame->setPositionI(100, 200);
    pFrame->setZOrder(40);
    // With the frame at (100, 200) and 30 x 20, in part order top, bottom, left, right, ul, ur,
    // ll, lr: the sides' decorations sit at the middle of their edge (100 + 30 / 2 = 115, 200 + 20
    // / 2 = 210), and the corners' at the frame's corners.
    const int aExpected[8][2] = { { 115, 200 }, { 115, 220 }, { 100, 210 }, { 130, 210 }, { 100, 200 }, { 130, 200 },
        { 100, 220 }, { 130, 220 } };
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ("D00", tagOf(lDecorations[i]->getImage()->getColorAt(0, 0)));
        EXPECT_TRUE(m_pMode->hasSprite(lDecorations[i]));
        EXPECT_EQ(aExpected[i][0], lDecorations[i]->getX());
        EXPECT_EQ(aExpected[i][1], lDecorations[i]->getY());
        // One above the frame's z order of 40, so the decorations draw over the frame.
        EXPECT_EQ(41, lDecorations[i]->getZOrder());
    }
    pFrame->clear();
}

TEST_F(FrameTableTest, SideTablesRefuseWhatTheirSideCannotBeBuiltFrom)
{
    struct Case {
        const char* pszWhat;
        // Alters the freshly loaded style in place, after load checking and before the side table
        // is built, so only createFrameSideTable's own checks can catch it.
        std::function<void(FrameStyle*)> spoil;
        int nSide;
        const char* pszMessage;
    } aCases[] = {
        { "no first corner", [](FrameStyle* p) { p->lFramePart[4] = nullptr; }, 0,
            "Assertion failed : notNULL(pStyle->lFramePart[nLCorner])" },
        { "no second corner", [](FrameStyle* p) { p->lFramePart[7] = nullptr; }, 1,
            "Assertion failed : notNULL(pStyle->lFramePart[nRCorner])" },
        { "one side piece", [](FrameStyle* p) { p->lFramePart[13] = nullptr; }, 0,
            "Assertion failed : isNULL(pStyle->lFramePart[nLSide]) == isNULL(pStyle->lFramePart[nRSide])" },
        { "side pieces fixed apart", [](FrameStyle* p) { p->bFrameFixed[12] = true; }, 0,
            "Assertion failed : pStyle->bFrameFixed[nLSide] == pStyle->bFrameFixed[nRSide]" },
        { "fixed side pieces around a stretched middle",
            [](FrameStyle* p) {
                p->bFrameFixed[12] = true;
                p->bFrameFixed[13] = true;
            },
            0, "Assertion failed : pStyle->bFrameFixed[nMid] || isNULL(pStyle->lFramePart[nMid])" },
        { "neither side pieces nor a middle", [](FrameStyle* p) { p->lFramePart[2] = nullptr; }, 2,
            "Assertion failed : notNULL(pMid)" },
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszWhat);
        // Reloaded for each case, so each case spoils an unaltered style.
        setTheme("framestyle Sides\nframe ul a\nframe ur b\nframe ll c\nframe lr d\nframe back z\n"
                 "frame top e\nframe bottom f\nframe left g\nframe right h\nframe tl p\nframe tr q\n");
        c.spoil(theme().getFrameStyle("Sides"));
        EXPECT_EQ(c.pszMessage, thrownMessage<Orn::AssertFailException>([&] { side(c.nSide, 30, 4, "Sides"); }));
    }
}

TEST_F(FrameTableTest, ATablesFrameFollowsMovesAndIsRebuiltOnlyWhenItsSizeChanges)
{
    SmartPtr<Table> pTable(new Table(m_pMode));
    SmartPtr<Sprite> pContent(new Sprite(m_app.createImage(10, 5, false), 0, 0, 0));
    pTable->addLayer(pContent, 0);
    pTable->setFrameStyle("Fixed");
    // The expectations read these as 1 above, 2 left, 3 below and 4 right: the width asks for 2 +
    // 4 more and the height for 1 + 3 more.
    pTable->setFramePadding(1, 2, 3, 4);
    pTable->setPositionI(100, 50);

    // Borders 4 all round; 10 + 8 + 6 by 5 + 8 + 4 asks for 24 x 17; the
    // fixed sides make 27 x 19 of it.
    SmartPtr<Table> pFrame = pTable->getFrameTable();
    ASSERT_TRUE(pFrame);
    // Fixed sides grow from 8 of corners plus a middle of 3 (11) in pairs of 2-pixel pieces: 11,
    // 15, 19, 23, 27 is the first width reaching 24, and 11, 15, 19 the first height reaching 17.
    EXPECT_EQ("(4, 4 - 4, 4) 27 19", std::string(pTable->getFrameSpec().getBuffer()));
    EXPECT_EQ("27x19", std::to_string(pFrame->getWidth()) + "x" + std::to_string(pFrame->getHeight()));
    // The content sits centred in the room the style added.
    EXPECT_EQ(Point(100.0f - 2 - 1 - 4, 50.0f - 1 - 1 - 4), pFrame->getPosition());
    EXPECT_EQ(0, pFrame->getZOrder());
    int nFrameX = 0, nFrameY = 0;
    pFrame->getPositionI(&nFrameX, &nFrameY);
    // Snapshot to compare with after moving there and back.
    const std::vector<std::string> before = renderTags(m_pMode, 200, 100);

    // Moved and restacked: the same frame, no piece added.
    const int nAdded = m_pMode->m_nAdded;
    pTable->moveBy(Point(7.0f, 3.0f));
    pTable->setZOrder(20);
    EXPECT_EQ(pFrame.get(), pTable->getFrameTable().get());
    EXPECT_EQ(nAdded, m_pMode->m_nAdded);
    EXPECT_EQ(Point(static_cast<float>(nFrameX + 7), static_cast<float>(nFrameY + 3)), pFrame->getPosition());
    EXPECT_EQ(20, pFrame->getZOrder());
    // The frame's pieces sit below the content.
    EXPECT_LT(pFrame->getSprites(true).getFirst()->getZOrder(), pContent->getZOrder()) << "the content on top";
    pTable->moveBy(Point(-7.0f, -3.0f));
    // Moving back gives the same picture, so the pieces moved with the table and no piece was left
    // behind.
    EXPECT_EQ(before, renderTags(m_pMode, 200, 100));

    // A new content size within the same fitted size: still no rebuild.
    pTable->setSizeWH(11, 0);
    // 11 + 14 = 25 still fits the 27 the fixed sides already make, so the frame is kept.
    pTable->relayout();
    EXPECT_EQ(pFrame.get(), pTable->getFrameTable().get());
    EXPECT_EQ(nAdded, m_pMode->m_nAdded);

    // Past it: a new frame, the old one's pieces out of the mode.
    pTable->setSizeWH(30, 0);
    // 30 + 14 = 44 needs 27, 31, 35, 39, 43, 47: the width becomes 47, and the height stays 19.
    pTable->relayout();
    SmartPtr<Table> pRebuilt = pTable->getFrameTable();
    EXPECT_NE(pFrame.get(), pRebuilt.get());
    EXPECT_GT(m_pMode->m_nAdded, nAdded);
    for (const SmartPtr<Sprite>& pPiece : pFrame->getSprites(true))
        EXPECT_FALSE(m_pMode->hasSprite(pPiece));
    EXPECT_EQ("(4, 4 - 4, 4) 47 19", std::string(pTable->getFrameSpec().getBuffer()));
    // The new frame takes the table's current z order, not the 0 the first frame started with.
    EXPECT_EQ(20, pRebuilt->getZOrder());

    // Hidden and laid out: the frame is dropped.
    pTable->setFrameVisible(false);
    pTable->relayout();
    EXPECT_TRUE(pTable->getFrameTable().isNull());
    // With no frame the spec is empty.
    EXPECT_EQ("", std::string(pTable->getFrameSpec().getBuffer()));
    for (const SmartPtr<Sprite>& pPiece : pRebuilt->getSprites(true))
        EXPECT_FALSE(m_pMode->hasSprite(pPiece));
    pTable->clear();
}

TEST_F(FrameTableTest, AStyleWithoutPartsGivesAnEmptyFrame)
{
    setTheme("framestyle Empty\n");
    SmartPtr<Table> pTable(new Table(m_pMode));
    pTable->addLayer(SmartPtr<Sprite>(new Sprite(m_app.createImage(10, 5, false), 0, 0, 0)), 0);
    pTable->setFrameStyle("Empty");
    // A style with no parts passes through without an assertion and gives a frame table holding no
    // sprites.
    pTable->relayout();
    ASSERT_TRUE(pTable->getFrameTable());
    EXPECT_TRUE(pTable->getFrameTable()->getSprites(true).isEmpty());
    pTable->clear();
}

TEST_F(FrameTableTest, AFrameBuiltWhereANewTableStandsIsLaidOutToo)
{
    // Borders of 4 put the frame's corner at (0, 0), where a new table
    // already stands; its pieces must still be placed.
    SmartPtr<Table> pTable(new Table(m_pMode));
    pTable->addLayer(SmartPtr<Sprite>(new Sprite(m_app.createImage(10, 5, false), 0, 0, 0)), 0);
    pTable->setFrameStyle("Plain");
    // The 4-pixel borders put the frame's corner at (0, 0), where the table stood before this
    // move.
    pTable->setPositionI(4, 4);
    ASSERT_EQ(Point(0.0f, 0.0f), pTable->getFrameTable()->getPosition());
    // The canvas is 10 + 8 wide and 5 + 8 high, the frame's full size.
    const std::vector<std::string> rows = renderTags(m_pMode, 18, 13);
    EXPECT_EQ("a00", rows[0].substr(0, 3));
    // Each cell takes four characters (a 3-letter tag and a space), so column 14 starts at
    // character 56; the 4-wide ur corner covers columns 14 to 17.
    EXPECT_EQ("b00", rows[0].substr(14 * 4, 3));
    EXPECT_EQ("c00", rows[9].substr(0, 3));
    // Column 17, row 12 is the last pixel of the frame, pixel (3, 3) of the lr corner.
    EXPECT_EQ("d33", rows[12].substr(17 * 4, 3));
    pTable->clear();
}
