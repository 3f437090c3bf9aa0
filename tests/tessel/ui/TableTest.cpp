// The table layout: a table of layouts with the rectangles their objects get
// (spans, stretch, minimum sizes, spacing, alignment, empty rows, hot
// spots), nested framed tables, labels and buttons in cells, z steps,
// visibility, names, sprite lists, attached sprites, tear-down and the
// visual-object defaults.
#include "WidgetTestSupport.h"

#include "ThrownMessage.h"
#include "orn2/Exception.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/widgets/Button.h"
#include "tessel/ui/widgets/Label.h"
#include "tessel/ui/widgets/Table.h"

#include <functional>

using Orn::SmartPtr;

namespace {

// "x,y wxh" of an object as the layout left it.
std::string rectOf(IVisualObject* pObject)
{
    int x = 0, y = 0, w = 0, h = 0;
    pObject->getPositionI(&x, &y);
    pObject->getSizeWH(&w, &h);
    return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" + std::to_string(h);
}

std::string sizeOf(IVisualObject* pObject)
{
    int w = 0, h = 0;
    pObject->getSizeWH(&w, &h);
    // Only the "wxh" part, for checks where the position does not matter.
    return std::to_string(w) + "x" + std::to_string(h);
}

// A sprite that counts how often it is asked its size.
class CountingSprite : public Sprite {
public:
    // The counter is owned by the caller and must outlive the sprite, since every size query
    // writes through the pointer.
    CountingSprite(SmartPtr<Image> pImage, int* pnAsked) : Sprite(pImage, 0, 0, 0), m_pnAsked(pnAsked) {}
    void getSizeWH(int* pnWidth, int* pnHeight) override
    {
        // Counted before delegating, so each query counts even if the base call fails to report a
        // size.
        ++*m_pnAsked;
        Sprite::getSizeWH(pnWidth, pnHeight);
    }
    int* m_pnAsked;
};

} // namespace

// Fixture that installs a theme with the "Box" frame style and a button face, then pushes a
// CallbackMode that every table built here shares for its sprites.
class TableTest : public WidgetTest {
protected:
    TableTest()
    {
        // "Box": a stretched frame with borders top 2, left 3, bottom 4,
        // right 5.
        addSolid("ul", 3, 2, Color(1, 0, 0, 255));
        // The corner sizes match the borders: ul is 3 wide and 2 high, so the left border is 3 and
        // the top border 2; ur gives right 5, ll gives bottom 4.
        addSolid("ur", 5, 2, Color(2, 0, 0, 255));
        addSolid("ll", 3, 4, Color(3, 0, 0, 255));
        addSolid("lr", 5, 4, Color(4, 0, 0, 255));
        addSolid("top", 1, 2, Color(5, 0, 0, 255));
        addSolid("bottom", 1, 4, Color(6, 0, 0, 255));
        addSolid("left", 3, 1, Color(7, 0, 0, 255));
        addSolid("right", 5, 1, Color(8, 0, 0, 255));
        addSolid("back", 1, 1, Color(9, 0, 0, 255));
        // The 40 x 10 image is the button face named by "buttonimage normal face" in the theme
        // below.
        addSolid("face", 40, 10, Color(0, 0, 200, 255));
        // widgetFontBlock reuses one buffer.
        const std::string sFonts = std::string(widgetFontBlock("Theme::Default"));
        // "resizebuttons true" goes with the later check that a button's face is rebuilt to its
        // column width.
        setTheme(std::string("framestyle Box\nframe ul ul\nframe ur ur\nframe ll ll\nframe lr lr\n"
                             "frame top top\nframe bottom bottom\nframe left left\nframe right right\n"
                             "frame back back\n"
                             "buttonimage normal face\nresizebuttons true\n")
            + sFonts + widgetFontBlock("Theme::Button"));
        m_pMode = new CallbackMode();
        // Pushing the mode makes it the screen that objects added to the tables join.
        m_app.pushMode(m_pMode);
    }

public:
    // A sprite showing a new w x h picture (none for 0 x 0), in no screen.
    SmartPtr<Sprite> box(int w, int h)
    {
        if (w == 0 && h == 0)
            return SmartPtr<Sprite>(new Sprite());
        // The image is created by the app, so the sprite has a real size but is added to no mode
        // until a table adds it.
        return SmartPtr<Sprite>(new Sprite(m_app.createImage(w, h, false), 0, 0, 0));
    }
    // Each call gives a fresh table bound to the fixture's mode.
    SmartPtr<Table> table() { return SmartPtr<Table>(new Table(m_pMode)); }

    CallbackMode* m_pMode = nullptr;
};

TEST_F(TableTest, LayoutsGiveTheirObjectsTheExpectedRectangles)
{
    // Each layout is built at (10, 20) and reports the objects it lists.
    typedef std::vector<SmartPtr<IVisualObject>> Objects;
    // pszWhat labels the trace, build fills the table and returns the objects whose rectangles are
    // checked in the same order, pszSize is the table's size and rects the expected "x,y wxh" of
    // each object.
    struct Case {
        const char* pszWhat;
        std::function<Objects(TableTest&, Table&)> build;
        const char* pszSize;
        std::vector<std::string> rects;
    } aCases[] = {
        { "an empty table", [](TableTest&, Table&) { return Objects(); }, "0x0", {} },
        { "a spanning cell wider than its columns shares out 3000 / 80 and 5000 / 80, the rest to the last",
            [](TableTest& t, Table& tb) {
                // Columns are 30 and 50, 80 in all, while the spanning row needs 100; the 20 extra
                // goes 20 * 30 / 80 = 7 to the first column (37) and the rest, 13, to the last
                // (63), so the second box starts at 10 + 37 = 47.
                Objects o { t.box(30, 10), t.box(50, 10), t.box(100, 5) };
                tb.addLayer(o[0], 0);
                tb.addCell(1);
                tb.addLayer(o[1], 0);
                tb.addRow();
                tb.addCell(2);
                tb.addLayer(o[2], 0);
                return o;
            },
            "100x15", { "10,20 30x10", "47,20 50x10", "10,30 100x5" } },
        { "a span over untouched columns splits 101 into 50 and 51",
            [](TableTest& t, Table& tb) {
                // Imageless sprites (0 x 0) pinned to the right edges show
                // where the columns end without widening them.
                Objects o { t.box(101, 4), t.box(0, 0), t.box(0, 0) };
                tb.addCell(2);
                tb.addLayer(o[0], 0);
                tb.addRow();
                // Flag 2 puts each empty sprite on its column's right edge: 10 + 50 = 60 for the
                // first column and 10 + 101 = 111 for the second, one row down at 20 + 4.
                tb.addLayer(o[1], 2);
                tb.addCell(1);
                tb.addLayer(o[2], 2);
                return o;
            },
            "101x4", { "10,20 101x4", "60,24 0x0", "111,24 0x0" } },
        { "a minimum height of 101 gives two rows of 20 61 / 2 more each",
            [](TableTest& t, Table& tb) {
                Objects o { t.box(10, 20), t.box(10, 20) };
                tb.addLayer(o[0], 0);
                tb.addRow();
                tb.addLayer(o[1], 0);
                // Two rows of 20 measure 40; the extra 61 is split 61 / 2 = 30 per row, so rows
                // are 50 high, the second box lands at 20 + 50 = 70 and the table is 100 high, not
                // 101.
                tb.setSizeWH(0, 101);
                return o;
            },
            "10x100", { "10,20 10x20", "10,70 10x20" } },
        { "fixed-width cells keep their width under a larger minimum",
            [](TableTest& t, Table& tb) {
                Objects o { t.box(30, 5), t.box(20, 5) };
                tb.addLayer(o[0], 0);
                tb.setCellFlags(CellFixedWidth);
                tb.addCell(1);
                tb.addLayer(o[1], 0);
                tb.setCellFlags(CellFixedWidth);
                // With every column fixed there is nothing to stretch, so the asked width of 200
                // is ignored and the table stays 30 + 20 = 50 wide.
                tb.setSizeWH(200, 0);
                return o;
            },
            "50x5", { "10,20 30x5", "40,20 20x5" } },
        { "the extra width goes to the stretchable columns only",
            [](TableTest& t, Table& tb) {
                Objects o { t.box(30, 5), t.box(20, 5) };
                tb.addLayer(o[0], 0);
                tb.setCellFlags(CellFixedWidth);
                tb.addCell(1);
                tb.addLayer(o[1], 2);
                // Only the second column stretches: it grows from 20 to 70, and its right-aligned
                // box sits at 10 + 30 + 70 - 20 = 90.
                tb.setSizeWH(100, 0);
                return o;
            },
            "100x5", { "10,20 30x5", "90,20 20x5" } },
        { "alignment in a cell 51 wide and 51 high: centre 15, right 31, both 31",
            [](TableTest& t, Table& tb) {
                Objects o { t.box(51, 1), t.box(20, 2), t.box(20, 2), t.box(20, 2), t.box(1, 51), t.box(1, 20),
                    t.box(1, 20), t.box(1, 20) };
                tb.addLayer(o[0], 0);
                for (int nFlags : { 4, 2, 6 }) {
                    tb.addRow();
                    // In the 51-wide column a 20-wide box goes to 10 + (51 - 20) / 2 = 25 with
                    // flag 4 and to 10 + 31 = 41 with flag 2; flag 6, both set, also lands at 41.
                    tb.addLayer(o[nFlags == 4 ? 1 : nFlags == 2 ? 2 : 3], nFlags);
                }
                tb.addRow();
                tb.addLayer(o[4], 0);
                for (int nFlags : { 32, 16, 48 }) {
                    tb.addCell(1);
                    // In the 51-high row starting at y 27, flag 32 gives 27 + 15 = 42 and flag 16
                    // gives 27 + 31 = 58; 48, both flags, also gives 58.
                    tb.addLayer(o[nFlags == 32 ? 5 : nFlags == 16 ? 6 : 7], nFlags);
                }
                return o;
            },
            "54x58",
            { "10,20 51x1", "25,21 20x2", "41,23 20x2", "41,25 20x2", "10,27 1x51", "61,42 1x20", "62,58 1x20",
                "63,58 1x20" } },
        { "column and row spacing lie between cells",
            [](TableTest& t, Table& tb) {
                Objects o { t.box(10, 10), t.box(10, 10), t.box(10, 10), t.box(10, 10) };
                tb.addLayer(o[0], 0);
                tb.addCell(1);
                tb.addLayer(o[1], 0);
                tb.addRow();
                tb.addLayer(o[2], 0);
                tb.addCell(1);
                tb.addLayer(o[3], 0);
                tb.setColumnSpacing(4);
                // Spacing goes only between cells: the second column starts at 10 + 10 + 4 = 24
                // and the second row at 20 + 10 + 6 = 36, and the table is 24 x 26.
                tb.setRowSpacing(6);
                return o;
            },
            "24x26", { "10,20 10x10", "24,20 10x10", "10,36 10x10", "24,36 10x10" } },
        { "a row without cells is measured (spacing, extra height) but does not move the next row",
            [](TableTest& t, Table& tb) {
                Objects o { t.box(10, 10), t.box(10, 10) };
                tb.addLayer(o[0], 0);
                tb.addRow();
                tb.addRow();
                tb.addLayer(o[1], 0);
                tb.setRowSpacing(5);
                // Measured height is 10 + 5 + 0 + 5 + 10 = 30, so the 6 extra gives each of the
                // three rows 2; the first row ends at 12, one spacing of 5 follows, and the empty
                // row adds nothing, placing the second box at 20 + 12 + 5 = 37.
                tb.setSizeWH(0, 36);
                return o;
            },
            "10x36", { "10,20 10x10", "10,37 10x10" } },
        { "a hot-spot cell puts the image's top-left corner on the cell point",
            [](TableTest& t, Table& tb) {
                Objects o { t.box(32, 32), t.box(32, 32) };
                o[0].dynamicCast<Sprite>()->getImage()->setHotSpot(16, 16);
                o[1].dynamicCast<Sprite>()->getImage()->setHotSpot(16, 16);
                tb.addLayer(o[0], 0);
                // Only the first cell gets the flag: its sprite reports 26,36, the cell point
                // 10,20 plus the hot spot 16,16, while the unflagged sprite reports its own cell
                // point 42,20.
                tb.setCellFlags(CellHotSpot);
                tb.addCell(1);
                tb.addLayer(o[1], 0);
                return o;
            },
            "64x32", { "26,36 32x32", "42,20 32x32" } },
    };
    for (Case& c : aCases) {
        SCOPED_TRACE(c.pszWhat);
        SmartPtr<Table> pTable = table();
        Objects objects = c.build(*this, *pTable);
        // Positioning is what triggers the layout here, so every case is measured only after all
        // its layers are added.
        pTable->setPositionI(10, 20);
        EXPECT_EQ(c.pszSize, sizeOf(pTable.get()));
        std::vector<std::string> rects;
        for (const SmartPtr<IVisualObject>& p : objects)
            rects.push_back(rectOf(p.get()));
        EXPECT_EQ(c.rects, rects);
        // Clearing takes the case's sprites out of the shared mode before the next case builds its
        // own table.
        pTable->clear();
    }
}

TEST_F(TableTest, SpritesAndLabelsInCellsJoinTheModeAndButtonsTakeTheCellWidth)
{
    SmartPtr<Table> pTable = table();
    SmartPtr<Label> pLabel(new Label("AAAA AAAA AAAA AAAA AAAA AAAA AAAA AAAA"));
    SmartPtr<Sprite> pIcon = box(8, 30);
    SmartPtr<Button> pButton(new Button("A", 7));
    pTable->addCell(2);
    // 4 | 32 centres the label both ways in its two-column cell.
    pTable->addLayer(pLabel, 4 | 32);
    pTable->addRow();
    pTable->addLayer(pIcon, 0);
    pTable->addCell(1);
    pTable->addLayer(pButton, 32);
    // In a mode now, the button shows its face at its natural width.
    const int nButtonW = pButton->getWidth();
    const int nButtonH = pButton->getHeight();
    ASSERT_GT(nButtonW, 0);
    EXPECT_TRUE(m_pMode->hasSprite(pLabel.dynamicCast<Sprite>()));
    EXPECT_TRUE(m_pMode->hasSprite(pIcon));
    // Already in a screen: not added a second time.
    SmartPtr<Sprite> pHeld = box(1, 1);
    m_pMode->addSprite(pHeld);
    // Counted after the held sprite joined the mode, so any second addition by the table would
    // raise the count.
    const int nBefore = m_pMode->getSprites().size();
    pTable->addLayer(pHeld, 0);
    EXPECT_EQ(nBefore, m_pMode->getSprites().size());

    const int nLabelW = pLabel->getWidth();
    const int nLabelH = pLabel->getHeight();
    ASSERT_GT(nLabelW, 8 + nButtonW) << "the label is the widest object";
    pTable->setPositionI(100, 50);
    // The label's cell spans both columns, which grow in proportion; the
    // button's face is rebuilt as wide as its column.
    const int nIconColumn = nLabelW * 8 / (8 + nButtonW);
    const int nButtonColumn = nLabelW - nIconColumn;
    EXPECT_EQ(nLabelW, pTable->getWidth());
    // The second row is as high as its tallest object, the 30-high icon.
    EXPECT_EQ(nLabelH + 30, pTable->getHeight());
    EXPECT_EQ("100,50 " + std::to_string(nLabelW) + "x" + std::to_string(nLabelH), rectOf(pLabel.get()));
    EXPECT_EQ("100," + std::to_string(50 + nLabelH) + " 8x30", rectOf(pIcon.get()));
    EXPECT_EQ(nButtonColumn, pButton->getFaceWidth());
    EXPECT_EQ(nButtonColumn, pButton->getWidth());
    // Only the position part is compared: the button starts its column and, with flag 32, is
    // centred vertically in the 30-high row.
    EXPECT_EQ(std::to_string(100 + nIconColumn) + "," + std::to_string(50 + nLabelH + (30 - nButtonH) / 2),
        rectOf(pButton.get()).substr(0, rectOf(pButton.get()).find(' ')));
    pTable->clear();
}

TEST_F(TableTest, ANestedFramedTableCountsItsBordersAndFillsItsCell)
{
    SmartPtr<Table> pOuter = table();
    SmartPtr<Table> pInner = table();
    SmartPtr<Sprite> pContent = box(20, 10);
    pInner->addLayer(pContent, 0);
    pInner->setFrameStyle("Box");
    pOuter->addLayer(pInner, 0);
    pOuter->addRow();
    pOuter->addLayer(box(40, 1), 0);

    // Measured with its borders (3 + 5 across, 2 + 4 down).
    int w = 0, h = 0;
    // Content 20 x 10 plus borders 3 + 5 across and 2 + 4 down gives 28 x 16.
    pInner->getSizeWithFrame(&w, &h, true);
    EXPECT_EQ(28, w);
    EXPECT_EQ(16, h);
    pOuter->setPositionI(50, 60);
    // The outer table is as wide as the 40-wide second row and 16 + 1 high.
    EXPECT_EQ("40x17", sizeOf(pOuter.get()));
    // Asked to take the cell less its borders, placed with the frame's
    // outer corner on the cell point.
    EXPECT_EQ("53,62 32x10", rectOf(pInner.get()));
    EXPECT_EQ("53,62 20x10", rectOf(pContent.get()));
    SmartPtr<Table> pFrame = pInner->getFrameTable();
    ASSERT_TRUE(pFrame);
    // The frame covers the whole cell: the inner table's 32 x 10 plus the borders.
    EXPECT_EQ("50,60 40x16", rectOf(pFrame.get()));
    pOuter->clear();
}

// Tables nested deep, every other one framed: a layout measures each table
// a fixed number of times, however deep the nesting (each level used to
// measure the one inside it twice, so the innermost was measured 2^depth
// times), and still places the content inside every frame.
TEST_F(TableTest, NestedTablesAreMeasuredAFewTimesPerLayoutAtAnyDepth)
{
    int nAsked = 0;
    SmartPtr<Sprite> pContent(new CountingSprite(m_app.createImage(20, 10, false), &nAsked));
    SmartPtr<Table> pTable = table();
    pTable->addLayer(pContent, 0);
    const int nDepth = 16;
    // Each pass wraps the current table in a new outer one, first framing the current table on
    // even passes, so passes 2 to 14 frame seven tables.
    for (int i = 1; i < nDepth; ++i) {
        if (i % 2 == 0)
            pTable->setFrameStyle("Box");
        SmartPtr<Table> pOuter = table();
        pOuter->addLayer(pTable, 0);
        pTable = pOuter;
    }
    pTable->setPositionI(10, 20);
    // nAsked counts every size query on the content across all sixteen levels during this layout.
    EXPECT_LE(nAsked, 4) << "the first layout";
    // Seven framed tables inside: 7 x 3 to the left, 7 x 2 above.
    EXPECT_EQ("31,34 20x10", rectOf(pContent.get()));
    // 20 + 7 * 8 across and 10 + 7 * 6 down, the content plus seven frames' borders.
    EXPECT_EQ("76x52", sizeOf(pTable.get()));

    nAsked = 0;
    pTable->relayout();
    EXPECT_LE(nAsked, 4) << "a new layout";
    EXPECT_EQ("31,34 20x10", rectOf(pContent.get()));
    nAsked = 0;
    pTable->setPositionI(0, 0);
    // Moving the same tree to 0,0 shifts the content by the same 10,20 without measuring again.
    EXPECT_LE(nAsked, 2) << "a move measures nothing again";
    EXPECT_EQ("21,14 20x10", rectOf(pContent.get()));
    pTable->clear();
}

TEST_F(TableTest, CellLayersStackAboveTheTableInZSteps)
{
    SmartPtr<Table> pTable = table();
    SmartPtr<Sprite> aSprites[5];
    for (int i = 0; i < 3; ++i) {
        aSprites[i] = box(5, 5);
        pTable->addLayer(aSprites[i], 0);
    }
    pTable->addCell(1);
    aSprites[3] = box(5, 5);
    pTable->addLayer(aSprites[3], 0);
    pTable->setZOrder(100);
    // With the table at 100 each cell's layers start at 103 and step by 10, and the second cell's
    // first layer starts at 103 again.
    EXPECT_EQ(103, aSprites[0]->getZOrder());
    EXPECT_EQ(113, aSprites[1]->getZOrder());
    EXPECT_EQ(123, aSprites[2]->getZOrder());
    EXPECT_EQ(103, aSprites[3]->getZOrder()) << "every cell starts again";

    pTable->setZOrderSteps(0, 1);
    // The relayout applies the new steps: the layers then take 100, 101 and 102.
    pTable->relayout();
    EXPECT_EQ(100, aSprites[0]->getZOrder());
    EXPECT_EQ(102, aSprites[2]->getZOrder());
    pTable->clear();
}

TEST_F(TableTest, VisibilityReachesCellObjectsFrameAndAttachedSprites)
{
    SmartPtr<Table> pTable = table();
    SmartPtr<Sprite> pCell = box(10, 10);
    SmartPtr<Table> pNested = table();
    SmartPtr<Sprite> pNestedCell = box(4, 4);
    pNested->addLayer(pNestedCell, 0);
    pTable->addLayer(pCell, 0);
    pTable->addCell(1);
    pTable->addLayer(pNested, 0);
    SmartPtr<Sprite> pPinned = box(2, 2);
    m_pMode->addSprite(pPinned);
    // 2 | 16 pins the sprite to the right and bottom anchors; the last argument is added to the
    // table's z order, as the anchor test shows.
    pTable->attachSprite(pPinned, 2 | 16, 1);
    pTable->setFrameStyle("Box");
    pTable->relayout();
    ASSERT_TRUE(pTable->getFrameTable());
    EXPECT_TRUE(pTable->isVisible());

    auto frameShown = [&](bool bShown) {
        // True only if every sprite of the frame table, nested ones included, has the asked
        // visibility.
        for (const SmartPtr<Sprite>& p : pTable->getFrameTable()->getSprites(true)) {
            if (p->isVisible() != bShown)
                return false;
        }
        return true;
    };
    pTable->setVisible(false);
    EXPECT_FALSE(pCell->isVisible());
    EXPECT_FALSE(pNested->isVisible());
    EXPECT_FALSE(pNestedCell->isVisible());
    EXPECT_FALSE(pPinned->isVisible());
    EXPECT_TRUE(frameShown(false));
    // A frame built while hidden stays hidden.
    pTable->addCell(1);
    pTable->addLayer(box(30, 30), 0);
    // This relayout rebuilds the frame for the wider table while it is hidden.
    pTable->relayout();
    EXPECT_TRUE(frameShown(false));
    pTable->setVisible(true);
    EXPECT_TRUE(pCell->isVisible());
    EXPECT_TRUE(pNestedCell->isVisible());
    EXPECT_TRUE(pPinned->isVisible());
    EXPECT_TRUE(frameShown(true));

    // Clipping reaches the cells and the frame, not the attached sprites.
    pTable->setClipRect(Rect(0, 0, 5, 5));
    EXPECT_TRUE(pCell->hasClipRect());
    EXPECT_TRUE(pNestedCell->hasClipRect());
    EXPECT_TRUE(pTable->getFrameTable()->getSprites(true).getFirst()->hasClipRect());
    EXPECT_FALSE(pPinned->hasClipRect());
    pTable->clearClipRect();
    EXPECT_FALSE(pCell->hasClipRect());
    EXPECT_FALSE(pNestedCell->hasClipRect());
    pTable->clear();
}

TEST_F(TableTest, NamesAreFoundInTheTableThenInNestedTablesDepthFirst)
{
    SmartPtr<Table> pTable = table();
    SmartPtr<Table> pFirst = table();
    SmartPtr<Table> pSecond = table();
    SmartPtr<Table> pDeep = table();
    SmartPtr<Sprite> pOwn = box(1, 1), pInFirst = box(1, 1), pInSecond = box(1, 1), pInDeep = box(1, 1);

    pFirst->addLayer(pInFirst, 0);
    pFirst->setLayerName("other");
    pDeep->addLayer(pInDeep, 0);
    pDeep->setLayerName("shared");
    // pDeep is added before pInSecond, so the name set just after refers to pInSecond, the last
    // layer added.
    pSecond->addLayer(pDeep, 0);
    pSecond->addLayer(pInSecond, 0);
    pSecond->setLayerName("shared");
    pTable->addLayer(pFirst, 0);
    pTable->addLayer(pSecond, 0);
    pTable->addLayer(pOwn, 0);

    // pSecond's own "shared" (pInSecond) is found before the one inside its nested pDeep.
    EXPECT_EQ(pInSecond.get(), pTable->findObject("shared").get()) << "a table's own names before its nested tables'";
    EXPECT_EQ(pInFirst.get(), pTable->findObject("other").get());
    EXPECT_TRUE(pTable->findObject("missing").isNull());
    // Names the last layer added to pTable, pOwn.
    pTable->setLayerName("shared");
    EXPECT_EQ(pOwn.get(), pTable->findObject("shared").get());
    pTable->setLayerName("shared");
    EXPECT_EQ(pOwn.get(), pTable->findObject("shared").get()) << "registered again, replaced";
    pTable->clear();
}

TEST_F(TableTest, SpriteListsAndQueries)
{
    SmartPtr<Table> pTable = table();
    SmartPtr<Table> pNested = table();
    SmartPtr<Sprite> a = box(1, 1), b = box(1, 1), c = box(1, 1), d = box(1, 1);
    pTable->addLayer(a, 0);
    pTable->addCell(1);
    pTable->addLayer(pNested, 0);
    pNested->addLayer(b, 0);
    pTable->addLayer(c, 0);
    pTable->addRow();
    pTable->addLayer(d, 0);
    SmartPtr<Sprite> pPinned = box(1, 1);
    // Attached sprites go in neither sprite list; they are counted only by getAttachedSprites.
    pTable->attachSprite(pPinned, 0, 0);

    auto names = [&](const Orn::List<SmartPtr<Sprite>>& l) {
        std::string s;
        for (const SmartPtr<Sprite>& p : l)
            s += p == a ? "a" : p == b ? "b" : p == c ? "c" : p == d ? "d" : "?";
        return s;
    };
    // Without recursion only the table's direct sprites, in cell and layer order; with it b from
    // the nested table appears in its layer's place.
    EXPECT_EQ("acd", names(pTable->getSprites(false)));
    EXPECT_EQ("abcd", names(pTable->getSprites(true)));
    EXPECT_EQ(1, pTable->getAttachedSprites().size());
    // With a frame shown, its sprites come first in the recursive list.
    pTable->setFrameStyle("Box");
    pTable->relayout();
    Orn::List<SmartPtr<Sprite>> lAll = pTable->getSprites(true);
    const int nFrame = pTable->getFrameTable()->getSprites(true).size();
    EXPECT_GT(nFrame, 0);
    EXPECT_EQ(4 + nFrame, lAll.size());
    // The frame's sprites occupy the first nFrame slots, so a follows them.
    EXPECT_EQ(a.get(), lAll[nFrame].get());

    EXPECT_EQ(2, pTable->getRowCount());
    EXPECT_EQ(2, pTable->getCellCount(0));
    // Row 0, cell 1 holds the nested table and c, so c is layer 1.
    EXPECT_EQ(2, pTable->getLayerCount(0, 1));
    EXPECT_EQ(c.get(), pTable->getLayerObject(0, 1, 1).get());
    // The message gives the bad index and the count held.
    EXPECT_EQ("List index out of range : 2 (have 2)",
        thrownMessage<Orn::FatalErrorException>([&] { pTable->getCellCount(2); }));
    EXPECT_EQ("List index out of range : 3 (have 2)",
        thrownMessage<Orn::FatalErrorException>([&] { pTable->getLayerObject(0, 1, 3); }));
    pTable->clear();
}

TEST_F(TableTest, AttachedSpritesHangOnTheAnchorsOfTheBox)
{
    SmartPtr<Table> pTable = table();
    pTable->addLayer(box(40, 20), 0);
    struct Case {
        int nFlags;
        int x, y;
    } aCases[] = { { 0, 100, 50 }, { 1 | 8, 100, 50 }, { 2, 140, 50 }, { 4, 120, 50 }, { 16, 100, 70 }, { 32, 100, 60 },
        { 2 | 4 | 16 | 32, 140, 70 } };
    std::vector<SmartPtr<Sprite>> pinned;
    for (const Case& c : aCases) {
        pinned.push_back(box(3, 3));
        m_pMode->addSprite(pinned.back());
        pTable->attachSprite(pinned.back(), c.nFlags, 2);
    }
    pTable->setZOrder(7);
    pTable->setPositionI(100, 50);
    for (size_t i = 0; i < pinned.size(); ++i) {
        SCOPED_TRACE(aCases[i].nFlags);
        EXPECT_EQ(aCases[i].x, pinned[i]->getX());
        EXPECT_EQ(aCases[i].y, pinned[i]->getY());
        // The table's z order 7 plus the step 2 each sprite was attached with.
        EXPECT_EQ(9, pinned[i]->getZOrder());
    }
    // An animated sprite is set playing.
    SmartPtr<AnimSprite> pAnim(new AnimSprite(SmartPtr<Animation>(new Animation(10.0f)), 0, 0, 0));
    pTable->attachSprite(pAnim, 0, 0);
    // Attaching gives the animated sprite one controller, which is what sets it playing.
    EXPECT_EQ(1, pAnim->getControllerCount());
    pTable->clear();
}

TEST_F(TableTest, TearDownTakesTheSpritesOutOfTheMode)
{
    auto build = [&](SmartPtr<Sprite>* pOwn, SmartPtr<Sprite>* pDeep, SmartPtr<Sprite>* pPinned) {
        SmartPtr<Table> pTable = table();
        SmartPtr<Table> pNested = table();
        *pOwn = box(5, 5);
        *pDeep = box(5, 5);
        *pPinned = box(2, 2);
        pNested->addLayer(*pDeep, 0);
        pNested->setFrameStyle("Box");
        pTable->addLayer(*pOwn, 0);
        pTable->addLayer(pNested, 0);
        m_pMode->addSprite(*pPinned);
        pTable->attachSprite(*pPinned, 0, 0);
        pTable->setFrameStyle("Box");
        pTable->relayout();
        return pTable;
    };
    SmartPtr<Sprite> pOwn, pDeep, pPinned;
    const int nEmpty = m_pMode->getSprites().size();

    SmartPtr<Table> pTable = build(&pOwn, &pDeep, &pPinned);
    SmartPtr<Table> pNested = pTable->getLayerObject(0, 0, 1).dynamicCast<Table>();
    // Detach takes every sprite out of the mode, including the pinned one, but keeps the table's
    // layout and frames.
    pTable->detach();
    EXPECT_FALSE(m_pMode->hasSprite(pOwn));
    EXPECT_FALSE(m_pMode->hasSprite(pDeep));
    EXPECT_FALSE(m_pMode->hasSprite(pPinned));
    // Layer 0 of cell 0 still exists but now holds no object.
    EXPECT_TRUE(pTable->getLayerObject(0, 0, 0).isNull()) << "the layer stays, empty";
    EXPECT_TRUE(pTable->getAttachedSprites().isEmpty());
    EXPECT_TRUE(pTable->getFrameTable()) << "detach leaves the frames";
    EXPECT_TRUE(pNested->getFrameTable());
    pTable->clear();
    EXPECT_TRUE(pTable->getFrameTable().isNull());
    EXPECT_EQ("", std::string(pTable->getFrameSpec().getBuffer()));
    EXPECT_FALSE(pTable->isFrameVisible());
    // The nested table left the cells with detach, so its frame stays.
    EXPECT_EQ(nEmpty + pNested->getFrameTable()->getSprites(true).size(), m_pMode->getSprites().size());

    pTable = build(&pOwn, &pDeep, &pPinned);
    pNested = pTable->getLayerObject(0, 0, 1).dynamicCast<Table>();
    pTable->clear();
    // Unlike detach, clear reaches into nested tables and drops their frames too.
    EXPECT_TRUE(pNested->getFrameTable().isNull()) << "clear clears nested tables";
    EXPECT_FALSE(m_pMode->hasSprite(pDeep));

    pTable = build(&pOwn, &pDeep, &pPinned);
    pTable->setLayerName("own");
    pTable->clearRows();
    // clearRows drops the rows, the names registered in them and the sprites, leaving a 0 x 0
    // table.
    EXPECT_EQ(0, pTable->getRowCount());
    EXPECT_TRUE(pTable->findObject("own").isNull());
    EXPECT_EQ("0x0", sizeOf(pTable.get()));
    EXPECT_FALSE(m_pMode->hasSprite(pOwn));
    pTable->clear();

    // A table cleared on destruction leaves nothing behind.
    m_pMode->clearSprites();
    {
        SmartPtr<Table> pGone = build(&pOwn, &pDeep, &pPinned);
        pGone->setClearOnDestroy(true);
    }
    // With clear on destroy, releasing the last pointer removes cells, nested frames, frames and
    // attached sprites from the mode.
    EXPECT_EQ(0, m_pMode->getSprites().size());
}

TEST_F(TableTest, VisualObjectDefaultsGoThroughTheSize)
{
    SmartPtr<Table> pTable = table();
    pTable->addLayer(box(7, 3), 0);
    // Measured on the first question, through getSizeWH.
    IVisualObject* pObject = pTable.get();
    EXPECT_EQ(7, pObject->getWidth());
    EXPECT_EQ(3, pObject->getHeight());
    EXPECT_EQ(Point(7.0f, 3.0f), pObject->getSize());

    // setSize truncates; only the sizes the flags allow are recorded.
    SmartPtr<Table> pSized = table();
    pSized->setSize(Point(10.9f, 20.2f));
    // An empty table has nothing to stretch, so a size request leaves it 0 x 0.
    EXPECT_EQ("0x0", sizeOf(pSized.get())) << "no columns or rows to stretch";
    pSized->addLayer(box(1, 1), 0);
    pSized->setSize(Point(10.9f, 20.2f));
    // 10.9 and 20.2 are truncated to 10 and 20.
    EXPECT_EQ("10x20", sizeOf(pSized.get()));
    pSized->setSizeFlags(TableSizeHeight);
    pSized->setSizeWH(50, 30);
    // With only TableSizeHeight allowed, the width 50 is ignored and the earlier width 10 stays.
    EXPECT_EQ("10x30", sizeOf(pSized.get()));

    // Positions: floats kept, ints truncated, moves relative.
    pTable->setPositionF(10.75f, 20.5f);
    int x = 0, y = 0;
    pTable->getPositionI(&x, &y);
    EXPECT_EQ(10, x);
    EXPECT_EQ(20, y);
    pTable->moveBy(Point(1.0f, -2.5f));
    // moveBy adds to the float position: 10.75 + 1 and 20.5 - 2.5.
    EXPECT_EQ(Point(11.75f, 18.0f), pTable->getPosition());
    pTable->clear();
    pSized->clear();
}

TEST_F(TableTest, TheDebugOverlayIsRebuiltByEveryLayout)
{
    SmartPtr<Table> pTable = table();
    pTable->addLayer(box(20, 10), 0);
    pTable->addCell(1);
    pTable->addLayer(box(30, 10), 0);
    pTable->setZOrder(5);
    const int nPlain = m_pMode->getSprites().size();
    pTable->setDebug(true);
    pTable->relayout();
    // One sprite behind each of the two cells, one behind the row.
    Orn::List<SmartPtr<Sprite>> lSprites = m_pMode->getSprites();
    // Adding nPlain checks that the overlay's three sprites are the only new ones in the mode.
    ASSERT_EQ(nPlain + 3, lSprites.size());
    int nOverlay = 0;
    for (const SmartPtr<Sprite>& p : lSprites)
        nOverlay += p->getZOrder() == 7 ? 1 : 0;
    EXPECT_EQ(3, nOverlay);
    pTable->relayout();
    // A second layout replaces the overlay instead of adding another three sprites.
    EXPECT_EQ(nPlain + 3, m_pMode->getSprites().size()) << "the last layout's overlay goes";
    pTable->setDebug(false);
    pTable->relayout();
    EXPECT_EQ(nPlain, m_pMode->getSprites().size());
    // The indent is shared by all tables, so an empty value shows no layout is still running.
    EXPECT_EQ("", std::string(Table::getIndent().getBuffer())) << "no table is being laid out";
    pTable->clear();
}
