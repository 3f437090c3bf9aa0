// The label panel over groups made in code: the texts (plural counts going
// down), the column's places and its fit test, labels coming into view that
// fade in and enable their items once, crossing out with its strike lines,
// fade and tint, finished labels kept or removed with the labels below
// sliding up, showing and hiding, the pulse, and the panel's record.
#include "DemoSceneResources.h"
#include "GlyphSheetPictures.h"
#include "SceneTestSupport.h"
#include "ThrownMessage.h"
#include "fakes/FakeSizedFont.h"

#include "hoframework/scenes/core/HOSaveData.h"
#include "hoframework/scenes/core/HOUILabel.h"
#include "hoframework/scenes/core/LabelManager.h"
#include "orn2/MemStream.h"
#include "orn2/MemoryResourceProvider.h"
#include "orn2/ObjectStreamer.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/controllers/SCDelayController.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCLinearPath.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCSinusoidScale.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/widgets/Label.h"
#include "tessel/ui/theme/Theme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The scene records which items the panel enables.
class PanelScene : public TestScene {
public:
    // The base receives the address of m_calls, so the calls it records land in the same list that
    // enabled() filters.
    PanelScene() : TestScene(&m_calls) {}
    // The enable is recorded before it is forwarded to the core, so m_calls keeps the order in
    // which the panel asked for items.
    void enableItem(Orn::SmartPtr<HOItem> pItem) override
    {
        add("enable " + nameOf(pItem.get()));
        HiddenObjectCore::enableItem(pItem);
    }
    // Each named item is added as a ready hidden object and points back to its group. Groups are
    // appended to m_lGroups in call order, and the fixture's panels take their labels in that
    // order.
    Orn::SmartPtr<HOGroup> group(const char* pszName, const char* pszText, std::initializer_list<const char*> items)
    {
        std::vector<Orn::SmartPtr<HOItem>> made;
        for (const char* pszItem : items)
            made.push_back(addCodeItem(pszItem, HOItem::CLASS_HIDDEN_OBJECT, HOItem::STATE_READY));
        Orn::SmartPtr<HOGroup> pGroup(new HOGroup());
        pGroup->sName = pszName;
        pGroup->sDisplayText = pszText;
        // For example "Keys" gets "Keys x$N$", which the first test sees as "Keys x3".
        pGroup->sPluralText = Orn::String(pszText) + " x$N$";
        for (Orn::SmartPtr<HOItem>& pItem : made) {
            pGroup->lItems.append(pItem);
            pItem->pGroup = pGroup;
        }
        m_lGroups.append(pGroup);
        return pGroup;
    }
    // Only calls that start with "enable " are kept, with those seven characters stripped, so
    // "enable k1" yields "k1".
    std::vector<std::string> enabled() const
    {
        std::vector<std::string> result;
        for (const std::string& s : m_calls) {
            if (s.compare(0, 7, "enable ") == 0)
                result.push_back(s.substr(7));
        }
        return result;
    }

    using HiddenObjectCore::m_hItems;
    using HiddenObjectCore::m_lGroups;

    CallList m_calls;
};

// A panel whose lists the tests read; it keeps finished labels or not.
class TestPanel : public LabelManager {
public:
    // Every test panel uses the "Panel::Text" font and the "strike" and "icon" pictures the
    // fixture registers. The highlight colour is the one the crossing-out test expects on the
    // tinted text.
    TestPanel(HiddenObjectCore* pScene, bool bKeepFinished) : LabelManager(pScene, "Panel::Text")
    {
        m_bKeepFinished = bKeepFinished;
        setStrikeImage("strike");
        setIconImage("icon");
        setColor("highlight", Color(200, 100, 0, 255));
    }
    // m_lShownLabels holds the labels that have come into view; keys() below reads m_lLabels,
    // every label in panel order.
    std::vector<std::string> shown() const
    {
        std::vector<std::string> keys;
        for (const Orn::SmartPtr<HOUILabel>& pLabel : m_lShownLabels)
            keys.push_back(pLabel->sKey.getBuffer());
        return keys;
    }
    std::vector<std::string> keys() const
    {
        std::vector<std::string> result;
        for (const Orn::SmartPtr<HOUILabel>& pLabel : m_lLabels)
            result.push_back(pLabel->sKey.getBuffer());
        return result;
    }
    // Indexes m_lLabels directly; tests call it only after a panel's labels exist.
    Orn::SmartPtr<HOUILabel> label(int i) { return m_lLabels[i]; }
};

// Counts the sprite's controllers whose dynamic type is T or derives from it, so tests can see
// whether a path, fade, delay, queue or pulse is attached.
template <class T> int countOf(Orn::SmartPtr<Sprite> pSprite)
{
    int n = 0;
    for (int i = 0; i < pSprite->getControllerCount(); ++i)
        n += dynamic_cast<T*>(pSprite->getController(i)) ? 1 : 0;
    return n;
}

// Truncates toward zero as the int cast does, so 12.75 becomes 12.
int whole(float f) { return static_cast<int>(f); }

// The next label's centre: half the label before it, less a quarter of its
// font's height, then half its own height.
float nextCentre(float fCentre, Orn::SmartPtr<HOUILabel> pBefore, Orn::SmartPtr<HOUILabel> pLabel)
{
    // Each half is truncated separately. With a 30-high label before, a 20-high font and a 30-high
    // label, the step is whole(15 - 5) + whole(15) = 25.
    int nBefore = pBefore->pLabel->getHeight();
    int nFont = pBefore->pLabel->getFont()->getHeight();
    return fCentre + static_cast<float>(whole(nBefore * 0.5f - nFont * 0.25f))
        + static_cast<float>(whole(pLabel->pLabel->getHeight() * 0.5f));
}

class LabelPanel : public ::testing::Test {
protected:
    // Pictures and the theme are registered before the scene is pushed. The three groups are made
    // in the order keys, book, pen, which is the label order every test expects.
    LabelPanel() : m_env(true)
    {
        FakeImageFactory& factory = m_env.m_env.m_factory;
        GlyphSheetPicture sheet = drawGlyphSheet(GlyphSheetLayout());
        factory.addPicture("glyphs", sheet.m_nWidth, sheet.m_nHeight, true, sheet.m_pixels);
        factory.addPicture("empty", 1, 1, true, std::vector<Color>(1, Color(0, 0, 0, 0)));
        // The strike picture is 20 wide; the crossing-out test divides the text's width by 20 to
        // get a strike line's scale.
        factory.addPicture("strike", 20, 2, false, std::vector<Color>(40, Color(90, 0, 0, 255)));
        factory.addPicture("icon", 6, 6, false, std::vector<Color>(36, Color(0, 90, 0, 255)));
        // The panel's font is a SimpleFont over the glyph sheet with no shadow.
        m_env.m_env.addText("panel.theme", "font Panel::Text\n{\n  class SimpleFont glyphs\n  drawshadow false\n}\n");
        m_env.app()->setTheme("panel.theme");
        // pushMode hands the scene to the application; the fixture keeps only a raw pointer.
        m_pScene = new PanelScene();
        m_env.app()->pushMode(m_pScene);
        m_pKeys = m_pScene->group("G_KEYS", "Keys", { "k1", "k2", "k3" });
        m_pScene->group("G_BOOK", "Book", { "book" });
        m_pScene->group("G_PEN", "Pen", { "pen" });
    }

    // A panel over the scene's groups and the extra labels (key, text),
    // laid out in the area.
    TestPanel* panel(bool bKeepFinished, const Rect& rcArea,
        std::initializer_list<std::pair<const char*, const char*>> extra = {})
    {
        // The fixture owns each panel, so one test can build several panels over the same scene,
        // as the fit tests do.
        m_panels.emplace_back(new TestPanel(m_pScene, bKeepFinished));
        TestPanel* pPanel = m_panels.back().get();
        // Layout runs last, so it sees both the group labels and the extra labels.
        pPanel->setArea(rcArea);
        pPanel->setGroups(m_pScene->m_lGroups);
        pPanel->addGroupLabels();
        for (const std::pair<const char*, const char*>& label : extra)
            pPanel->addLabel(label.first, label.second);
        pPanel->layout();
        return pPanel;
    }
    // Only the item's state changes; a panel notices when dropFinishedLabels or getLabelText runs.
    void found(const char* pszItem) { m_pScene->m_hItems.get(pszItem)->nState = HOItem::STATE_FOUND; }
    std::string text(Orn::SmartPtr<HOUILabel> pLabel) { return pLabel->pLabel->getText().getBuffer(); }

    SceneEnv m_env;
    // Owned by the application.
    PanelScene* m_pScene;
    Orn::SmartPtr<HOGroup> m_pKeys;
    std::vector<std::unique_ptr<TestPanel>> m_panels;
};

} // namespace

TEST_F(LabelPanel, PluralLabelsCountDownToTheGroupsName)
{
    // "note" names no group, so its text is its own "Plain".
    TestPanel* pPanel = panel(true, Rect(400, 100, 500, 500), { { "note", "Plain" } });
    EXPECT_EQ(text(pPanel->findLabel("note")), "Plain");
    Orn::SmartPtr<HOUILabel> pKeys = pPanel->findLabel("g_keys");
    ASSERT_TRUE(pKeys);
    // Three ready keys: the plural text with $N$ replaced by 3.
    EXPECT_EQ(text(pKeys), "Keys x3");
    found("k1");
    // The call recounts the group's unfound items; after k1 two are left.
    pPanel->dropFinishedLabels(false);
    EXPECT_EQ(text(pKeys), "Keys x2");
    found("k2");
    pPanel->dropFinishedLabels(false);
    // With one item left the display text replaces the plural text.
    EXPECT_EQ(text(pKeys), "Keys") << "one left: the group's name";
    // The label is still listed, not finishing, because k3 remains.
    EXPECT_EQ(pKeys->nState, HOUILabel::STATE_LISTED);
    // A plural text of the string table may put the count elsewhere, or
    // have none; a key that names no group shows the label's own text.
    m_pKeys->sPluralText = "Keys ($N$ left)";
    // Setting k2 back to ready makes two remain again; getLabelText recounts from the item states
    // without dropping anything.
    m_pScene->m_hItems.get("k2")->nState = HOItem::STATE_READY;
    EXPECT_EQ(pPanel->getLabelText(pKeys), Orn::String("Keys (2 left)"));
    // A plural text with no $N$ gives "Keys x2": the text followed by " x" and the count.
    m_pKeys->sPluralText = "Keys";
    EXPECT_EQ(pPanel->getLabelText(pKeys), Orn::String("Keys x2"));
    // Key lookup ignores case: "NOTE" finds "note", and "g_keys" found "G_KEYS" above.
    EXPECT_EQ(pPanel->getLabelText(pPanel->findLabel("NOTE")), Orn::String("Plain"));
    EXPECT_FALSE(pPanel->findLabel("nothing"));
}

TEST_F(LabelPanel, LabelsStackDownTheColumnAndPlacingAgainMovesNothing)
{
    TestPanel* pPanel = panel(true, Rect(400, 100, 500, 500));
    Orn::SmartPtr<HOUILabel> pFirst = pPanel->label(0);
    int nHeight = pFirst->pLabel->getHeight();
    ASSERT_GT(nHeight, 0);
    // The first centre is the area's top, 100, plus half the first label's height with integer
    // division.
    float y0 = 100.0f + static_cast<float>(nHeight / 2);
    float y1 = nextCentre(y0, pFirst, pPanel->label(1));
    float y2 = nextCentre(y1, pPanel->label(1), pPanel->label(2));
    EXPECT_EQ(pFirst->ptPosition.y, y0);
    EXPECT_EQ(pPanel->label(1)->ptPosition.y, y1);
    EXPECT_EQ(pPanel->label(2)->ptPosition.y, y2);
    // Every label sits at x = 400, the rect's first value, with its text centred there.
    for (int i = 0; i < 3; ++i) {
        Orn::SmartPtr<HOUILabel> pLabel = pPanel->label(i);
        EXPECT_EQ(pLabel->pLabel->getPosition().x, 400.0f);
        EXPECT_EQ(pLabel->pLabel->getPosition().y, pLabel->ptPosition.y);
        // The text's picture is centred on the position; the first strike
        // line starts at the text's left end.
        EXPECT_EQ(pLabel->pLabel->getBounds().getCenterX(), 400);
        EXPECT_EQ(pLabel->lStrikeLines[0]->getPosition().x,
            400.0f - static_cast<float>(pLabel->pLabel->getWidth() / 2));
        EXPECT_FLOAT_EQ(pLabel->pLabel->getAlpha(), 1.0f);
    }
    // All three labels fit, so all come into view in panel order, and every item of their groups
    // is enabled.
    EXPECT_EQ(pPanel->shown(), (std::vector<std::string> { "G_KEYS", "G_BOOK", "G_PEN" }));
    EXPECT_EQ(m_pScene->enabled(), (std::vector<std::string> { "k1", "k2", "k3", "book", "pen" }));

    // Placing again adds no path or fade, because no label changes place.
    pPanel->refillLabels(false);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(countOf<SCLinearPath>(pPanel->label(i)->pLabel), 0);
        EXPECT_EQ(countOf<SCLinearFade>(pPanel->label(i)->pLabel), 0);
    }
    EXPECT_EQ(pPanel->label(2)->ptPosition.y, y2);
    EXPECT_EQ(m_pScene->enabled().size(), 5u) << "each group is enabled once";
}

TEST_F(LabelPanel, ALabelsFontShrinksUntilItsTextFitsTheLabel)
{
    // Characters as wide as the size: "Keys x3" fits 100 x 30 on one line
    // from size 14 down (7 x 14 = 98), "Book" at the theme's 20.
    Orn::SmartPtr<SizedFontFactory> pFactory(new SizedFontFactory());
    Theme::registerFontFactory("Sized", pFactory.get());
    m_env.m_env.addText("sized.theme", "font Panel::Text\n{\n  class Sized text 20\n}\n");
    m_env.app()->setTheme("sized.theme");
    TestPanel* pPanel = panel(true, Rect(400, 100, 500, 500));
    // At size 20, "Keys x3" needs 7 x 20 = 140, and at 15 it needs 105; both are wider than 100,
    // so 14 is the first size that fits.
    EXPECT_EQ(14, pPanel->findLabel("g_keys")->pLabel->getFont()->getSize());
    EXPECT_EQ(20, pPanel->findLabel("g_book")->pLabel->getFont()->getSize());
    // As the count goes down the text grows back towards the theme's size.
    found("k1");
    found("k2");
    pPanel->dropFinishedLabels(false);
    EXPECT_EQ(text(pPanel->findLabel("g_keys")), "Keys");
    // "Keys" at 20 needs 4 x 20 = 80, which fits, so the label gets the theme's size back.
    EXPECT_EQ(20, pPanel->findLabel("g_keys")->pLabel->getFont()->getSize());
    Theme::unregisterFontFactory("Sized");
}

TEST_F(LabelPanel, ALabelFitsWhenItsLowerHalfReachesTheBottomAndNoFurther)
{
    TestPanel* pProbe = panel(true, Rect(400, 100, 500, 500));
    // The book's centre plus half its height is the lowest y its label reaches.
    int nBottom = static_cast<int>(pProbe->label(1)->ptPosition.y) + pProbe->label(1)->pLabel->getHeight() / 2;
    // The probe panel enabled all five items; clearing leaves only the next panel's enables to
    // check.
    m_pScene->m_calls.clear();

    // With the bottom exactly there, the book fits. The pen's label is placed but stays
    // transparent with its icon, and its item is not enabled.
    TestPanel* pExact = panel(true, Rect(400, 100, 500, nBottom));
    EXPECT_EQ(pExact->shown(), (std::vector<std::string> { "G_KEYS", "G_BOOK" }));
    EXPECT_FLOAT_EQ(pExact->label(1)->pLabel->getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(pExact->label(2)->pLabel->getAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(pExact->label(2)->pIcon->getAlpha(), 0.0f);
    EXPECT_EQ(m_pScene->enabled(), (std::vector<std::string> { "k1", "k2", "k3", "book" })) << "the pen waits";

    // One pixel less, the book's lower half passes the bottom, so only the keys come into view.
    TestPanel* pShort = panel(true, Rect(400, 100, 500, nBottom - 1));
    EXPECT_EQ(pShort->shown(), (std::vector<std::string> { "G_KEYS" }));
}

TEST_F(LabelPanel, ARemovedLabelLetsTheOthersSlideUpAndALabelComeIntoView)
{
    TestPanel* pProbe = panel(true, Rect(400, 100, 500, 500));
    int nBottom = static_cast<int>(pProbe->label(1)->ptPosition.y) + pProbe->label(1)->pLabel->getHeight() / 2;
    float fBookY = pProbe->label(1)->ptPosition.y;
    m_pScene->m_calls.clear();
    // This panel drops finished labels and has room for only the keys and the book.
    TestPanel* pPanel = panel(false, Rect(400, 100, 500, nBottom));
    Orn::SmartPtr<HOUILabel> pBook = pPanel->label(1);
    Orn::SmartPtr<HOUILabel> pPen = pPanel->label(2);
    ASSERT_EQ(pPanel->shown(), (std::vector<std::string> { "G_KEYS", "G_BOOK" }));

    found("book");
    pPanel->dropFinishedLabels(false);
    // The book's only item is found, so its label starts crossing out but is still listed.
    EXPECT_EQ(pBook->nState, HOUILabel::STATE_FINISHING);
    // Half a second's wait, half a second's fade, then it leaves.
    m_env.runFor(900);
    // At 900 ms the fade is still running and all three labels are listed; by 1200 ms the book's
    // label and its sprites are gone.
    EXPECT_EQ(pPanel->keys().size(), 3u);
    m_env.runFor(300);
    EXPECT_EQ(pPanel->keys(), (std::vector<std::string> { "G_KEYS", "G_PEN" }));
    EXPECT_FALSE(m_pScene->hasSprite(pBook->pLabel));
    EXPECT_FALSE(m_pScene->hasSprite(pBook->pIcon));
    // The pen's label slides into the book's place and fades in, and the pen
    // can be found now.
    EXPECT_EQ(pPen->ptPosition.y, fBookY);
    EXPECT_EQ(countOf<SCLinearPath>(pPen->pLabel), 1);
    EXPECT_EQ(countOf<SCLinearFade>(pPen->pLabel), 1);
    EXPECT_EQ(pPanel->shown(), (std::vector<std::string> { "G_KEYS", "G_PEN" }));
    // The pen is enabled only now that its label is in view.
    EXPECT_EQ(m_pScene->enabled(), (std::vector<std::string> { "k1", "k2", "k3", "book", "pen" }));
    // After 600 ms the sprite has arrived and is opaque.
    m_env.runFor(600);
    EXPECT_EQ(pPen->pLabel->getPosition().y, fBookY);
    EXPECT_FLOAT_EQ(pPen->pLabel->getAlpha(), 1.0f);
    EXPECT_FALSE(pPanel->isComplete());

    for (const char* pszItem : { "k1", "k2", "k3", "pen" })
        found(pszItem);
    // With every item found, passing true removes all labels without the timed crossing out, and
    // the empty panel is complete.
    pPanel->dropFinishedLabels(true);
    EXPECT_TRUE(pPanel->keys().empty()) << "crossed out at once";
    EXPECT_TRUE(pPanel->isComplete());
}

TEST_F(LabelPanel, CrossingOutStrikesEachLineAndFadesAndTintsTheText)
{
    // The long note wraps onto two lines in this font, and its label gets one strike line per line
    // plus one.
    TestPanel* pPanel =
        panel(true, Rect(400, 100, 500, 500), { { "note", "AAAAAA AAAAAA AAAAAA AAAAAA AAAAAA AAAAAA" } });
    Orn::SmartPtr<HOUILabel> pNote = pPanel->findLabel("note");
    ASSERT_EQ(pNote->pLabel->getLineCount(), 2);
    ASSERT_EQ(pNote->lStrikeLines.size(), 3) << "one more than the lines";
    // Strike lines stay transparent until the label is crossed out.
    for (Orn::SmartPtr<Sprite>& pLine : pNote->lStrikeLines)
        EXPECT_FLOAT_EQ(pLine->getAlpha(), 0.0f);

    // The name is matched without regard to case, so "NOTE" reaches the note's label.
    pPanel->finishLabelNamed("NOTE");
    EXPECT_EQ(pNote->nState, HOUILabel::STATE_FINISHING);
    // Only the first two strike lines get a delay; the third has none.
    EXPECT_EQ(countOf<SCDelayController>(pNote->lStrikeLines[0]), 1);
    EXPECT_EQ(countOf<SCDelayController>(pNote->lStrikeLines[1]), 1);
    EXPECT_EQ(countOf<SCDelayController>(pNote->lStrikeLines[2]), 0);
    // The text's fade and tint run through one queue of controllers.
    EXPECT_EQ(countOf<SCQueue>(pNote->pLabel), 1);
    m_env.runFor(700);
    // Each strike line is scaled so the 20-wide picture spans the text; a 140-wide text would give
    // a scale of 7.
    float fRatio = static_cast<float>(pNote->pLabel->getWidth()) / 20.0f;
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(pNote->lStrikeLines[i]->getScaleX(), fRatio) << i;
        // The strike lines end at three quarters opacity.
        EXPECT_FLOAT_EQ(pNote->lStrikeLines[i]->getAlpha(), 0.75f) << i;
    }
    EXPECT_EQ(pNote->pLabel->getColor(), Color(200, 100, 0, 255)) << "the highlight colour";
    m_env.runFor(500);
    // By 1200 ms the text has faded to a quarter and the label is finished; the panel keeps it
    // because it keeps finished labels.
    EXPECT_FLOAT_EQ(pNote->pLabel->getAlpha(), 0.25f);
    EXPECT_EQ(pNote->nState, HOUILabel::STATE_FINISHED);
    EXPECT_EQ(pPanel->keys().size(), 4u) << "kept";
    EXPECT_FALSE(pPanel->isComplete());
}

TEST_F(LabelPanel, PulsingIsOnePulsePerSpriteAndStopsAtSizeOne)
{
    TestPanel* pPanel = panel(true, Rect(400, 100, 500, 500));
    Orn::SmartPtr<HOUILabel> pLabel = pPanel->label(0);
    // Asking twice for the same pulse leaves one pulse controller per sprite, not two.
    pLabel->setPulse(1);
    pLabel->setPulse(1);
    std::vector<Orn::SmartPtr<Sprite>> sprites { pLabel->pLabel };
    for (Orn::SmartPtr<Sprite>& pLine : pLabel->lStrikeLines)
        sprites.push_back(pLine);
    for (Orn::SmartPtr<Sprite>& pSprite : sprites)
        EXPECT_EQ(countOf<SCSinusoidScale>(pSprite), 1);
    // The icon is never pulsed.
    EXPECT_EQ(countOf<SCSinusoidScale>(pLabel->pIcon), 0);
    m_env.runFor(300);
    // Stopping after 300 ms, mid-pulse, removes the pulse and puts each scale back to exactly 1.
    pLabel->setPulse(0);
    for (Orn::SmartPtr<Sprite>& pSprite : sprites) {
        EXPECT_EQ(countOf<SCSinusoidScale>(pSprite), 0);
        EXPECT_FLOAT_EQ(pSprite->getScaleX(), 1.0f);
    }
}

TEST_F(LabelPanel, HidingAndShowingTheLabelsThatHaveBeenInView)
{
    TestPanel* pPanel = panel(true, Rect(400, 100, 500, 500));
    // Hiding makes each text transparent and each strike line invisible.
    pPanel->showLabels(false);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(pPanel->label(i)->pLabel->getAlpha(), 0.0f);
        EXPECT_FALSE(pPanel->label(i)->lStrikeLines[0]->isVisible());
    }
    // A label that was in view and no longer fits stays among them.
    pPanel->setArea(Rect(400, 100, 500, static_cast<int>(pPanel->label(0)->ptPosition.y) + 20));
    // Refilling with true leaves the third label transparent, and it still counts as shown.
    pPanel->refillLabels(true);
    EXPECT_FLOAT_EQ(pPanel->label(2)->pLabel->getAlpha(), 0.0f);
    EXPECT_EQ(pPanel->shown().size(), 3u);
    // Showing fades in every label that has been in view, including the one that no longer fits.
    pPanel->showLabels(true);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(countOf<SCLinearFade>(pPanel->label(i)->pLabel), 1) << i;
        EXPECT_TRUE(pPanel->label(i)->lStrikeLines[0]->isVisible());
    }
    m_env.runFor(600);
    EXPECT_FLOAT_EQ(pPanel->label(2)->pLabel->getAlpha(), 1.0f);
}

TEST_F(LabelPanel, AnEmptyPanelIsComplete)
{
    for (bool bKeep : { true, false }) {
        // A panel with no area, groups or layout has no labels, whether or not it keeps finished
        // ones.
        TestPanel empty(m_pScene, bKeep);
        EXPECT_TRUE(empty.isComplete());
    }
}

TEST_F(LabelPanel, ThePanelsRecordBringsFinishedLabelsBackCrossedOut)
{
    TestPanel* pPanel = panel(true, Rect(400, 100, 500, 500));
    found("book");
    // The book's label is crossing out when the record is written.
    pPanel->dropFinishedLabels(false);
    ASSERT_EQ(pPanel->label(1)->nState, HOUILabel::STATE_FINISHING);
    Orn::MemStream mem;
    {
        // The streamer's block ends before the memory's data is copied.
        Orn::ObjectStreamer os(&mem, false);
        pPanel->persistTo(os);
    }
    const std::vector<std::uint8_t> bytes(mem.getData(), mem.getData() + mem.getSize());
    // After the header holding the count 3, each label adds its key with its length, then a value
    // that is 1 only for the crossing-out book, then its group's display text ("Keys", not the
    // shown "Keys x3").
    std::vector<std::uint8_t> expected { 0x05, 3, 0, 0, 0 };
    for (const char* psz : { "G_KEYS", "G_BOOK", "G_PEN" }) {
        std::string sKey(psz);
        expected.push_back(0x12);
        expected.push_back(static_cast<std::uint8_t>(sKey.size()));
        expected.insert(expected.end(), sKey.begin(), sKey.end());
        expected.insert(expected.end(), { static_cast<std::uint8_t>(sKey == "G_BOOK" ? 1 : 0), 0, 0, 0 });
        std::string sText = sKey == "G_KEYS" ? "Keys" : sKey == "G_BOOK" ? "Book" : "Pen";
        expected.push_back(0x12);
        expected.push_back(static_cast<std::uint8_t>(sText.size()));
        expected.insert(expected.end(), sText.begin(), sText.end());
    }
    EXPECT_EQ(bytes, expected);

    // This panel has an area but no groups when it reads the record.
    TestPanel again(m_pScene, true);
    again.setArea(Rect(400, 100, 500, 500));
    {
        Orn::MemStream view(bytes.data(), static_cast<int>(bytes.size()));
        Orn::ObjectStreamer os(&view, false);
        again.persistFrom(os);
    }
    EXPECT_EQ(again.keys(), (std::vector<std::string> { "G_KEYS", "G_BOOK", "G_PEN" }));
    EXPECT_EQ(again.label(1)->nState, HOUILabel::STATE_FINISHED) << "saved while crossing out";
    // Only after groups and layout does the finished label get its crossed-out look again: a
    // delayed strike line and a queue on its text. The unfinished keys get neither.
    again.setGroups(m_pScene->m_lGroups);
    again.layout();
    EXPECT_EQ(countOf<SCDelayController>(again.label(1)->lStrikeLines[0]), 1);
    EXPECT_EQ(countOf<SCQueue>(again.label(1)->pLabel), 1);
    EXPECT_EQ(countOf<SCQueue>(again.label(0)->pLabel), 0);
    // After 1100 ms the restored text is at a quarter opacity and the state is unchanged.
    m_env.runFor(1100);
    EXPECT_FLOAT_EQ(again.label(1)->pLabel->getAlpha(), 0.25f);
    EXPECT_EQ(again.label(1)->nState, HOUILabel::STATE_FINISHED);

    // A count the data cannot hold fails before a label is made.
    for (std::uint8_t nCount : { 0xFF, 40 }) {
        std::vector<std::uint8_t> bad { 0x05, nCount, 0, 0, nCount == 0xFF ? std::uint8_t(0xFF) : std::uint8_t(0) };
        // The saved labels' data is kept after the changed header, so only the count differs from
        // a good record.
        bad.insert(bad.end(), bytes.begin() + 5, bytes.end());
        Orn::MemStream view(bad.data(), static_cast<int>(bad.size()));
        Orn::ObjectStreamer os(&view, false);
        EXPECT_NE(thrownMessage([&] { again.persistFrom(os); }).find("Saved label panel: "), std::string::npos);
        // A failed read leaves the panel's three labels in place.
        EXPECT_EQ(again.keys().size(), 3u);
    }
}

namespace {

// The demo scene with its panel of what is left to find, as a game's scene
// keeps it: groups with something to find get a label; the panel holds two
// labels and drops finished ones; it is updated after every find and saved
// with the scene.
class PanelDemoScene : public HiddenObjectCore {
public:
    // A null record means a fresh start instead of a restore.
    explicit PanelDemoScene(Orn::SmartPtr<HOSaveData> pRecord) : m_pRecord(pRecord) {}

    void onEnter() override
    {
        HiddenObjectCore::onEnter();
        loadScene("demo.hos");
        // The panel is made before the restore because loadState reads the panel's record into
        // m_pPanel.
        m_pPanel.reset(new TestPanel(this, false));
        m_pPanel->setArea(Rect(700, 40, 780, 70));
        // The scene counts as restored only when a record exists and restoreAllState returns true.
        m_bRestored = m_pRecord && restoreAllState(m_pRecord);
        if (!m_bRestored) {
            // A fixed seed gives the same find list on every run, so the test can name groups and
            // click positions.
            m_random.seed(7);
            chooseFindList();
            runGlobalStart();
        }
        // Only placed groups that still have items to find are passed to the panel.
        Orn::List<Orn::SmartPtr<HOGroup>> lToFind;
        for (Orn::SmartPtr<HOGroup>& pGroup : m_lPlacedGroups) {
            if (getRemainingCount(pGroup) > 0)
                lToFind.append(pGroup);
        }
        m_pPanel->setGroups(lToFind);
        // On restore the labels come from the record, so the group labels are not added again.
        if (!m_bRestored)
            m_pPanel->addGroupLabels();
        m_pPanel->layout();
    }
    void onItemFound(Orn::SmartPtr<HOItem> pItem) override
    {
        HiddenObjectCore::onItemFound(pItem);
        // After the core handles a find, finished labels are crossed out with the timed fade, not
        // dropped at once.
        m_pPanel->dropFinishedLabels(false);
    }
    void saveState(Orn::ObjectStreamer& os) override
    {
        HiddenObjectCore::saveState(os);
        // The panel's record follows the core's in the same stream; loadState reads them in that
        // order.
        m_pPanel->persistTo(os);
    }
    void loadState(Orn::ObjectStreamer& os) override
    {
        HiddenObjectCore::loadState(os);
        m_pPanel->persistFrom(os);
    }
    std::string textOf(const char* pszKey)
    {
        Orn::SmartPtr<HOUILabel> pLabel = m_pPanel->findLabel(pszKey);
        return pLabel ? pLabel->pLabel->getText().getBuffer() : "<none>";
    }

    using HiddenObjectCore::m_hItems;

    Orn::SmartPtr<HOSaveData> m_pRecord;
    std::unique_ptr<TestPanel> m_pPanel;
    bool m_bRestored = false;
};

class LabelPanelDemo : public ::testing::Test {
protected:
    LabelPanelDemo() : m_env(true)
    {
        FakeImageFactory& factory = m_env.m_env.m_factory;
        demo::addPictures(factory);
        GlyphSheetPicture sheet = drawGlyphSheet(GlyphSheetLayout());
        factory.addPicture("glyphs", sheet.m_nWidth, sheet.m_nHeight, true, sheet.m_pixels);
        factory.addPicture("empty", 1, 1, true, std::vector<Color>(1, Color(0, 0, 0, 0)));
        factory.addPicture("strike", 20, 2, false, std::vector<Color>(40, Color(90, 0, 0, 255)));
        factory.addPicture("icon", 6, 6, false, std::vector<Color>(36, Color(0, 90, 0, 255)));
        Orn::MemoryResourceProvider* pProvider = new Orn::MemoryResourceProvider();
        demo::addTexts(pProvider);
        addText(pProvider, "panel.theme", "font Panel::Text\n{\n  class SimpleFont glyphs\n  drawshadow false\n}\n");
        m_env.app()->addResourceProvider(pProvider, false);
        // The string table and theme are loaded before any scene is entered.
        m_env.app()->loadStringTable("strings.txt");
        m_env.app()->setTheme("panel.theme");
        // Each demo sound name is registered with the fake samples.
        for (const char* pszSound : demo::s_apszSounds)
            m_env.m_samples.m_names.insert(pszSound);
    }
    PanelDemoScene* enter(Orn::SmartPtr<HOSaveData> pRecord)
    {
        PanelDemoScene* pScene = new PanelDemoScene(pRecord);
        m_env.app()->pushMode(pScene);
        return pScene;
    }

    SceneEnv m_env;
};

} // namespace

TEST_F(LabelPanelDemo, FindsCrossOutTheirGroupsAndTheNextLabelComesIntoView)
{
    PanelDemoScene* pScene = enter(Orn::SmartPtr<HOSaveData>());
    TestPanel& panel = *pScene->m_pPanel;
    // The area is 30 high, enough for two labels, so the book's label waits transparent.
    EXPECT_EQ(panel.keys(), (std::vector<std::string> { "G_KEYS", "G_CUP", "G_BOOK" }));
    EXPECT_EQ(panel.shown(), (std::vector<std::string> { "G_KEYS", "G_CUP" })) << "room for two";
    EXPECT_EQ(pScene->textOf("G_KEYS"), "Keys (2 left)");
    EXPECT_FLOAT_EQ(panel.findLabel("G_BOOK")->pLabel->getAlpha(), 0.0f);

    // The first key: the count goes; the second: the keys are crossed out
    // and leave, and the book's label comes into view.
    m_env.click(23, 22);
    EXPECT_EQ(pScene->textOf("G_KEYS"), "Keys");
    // The second key finishes the group, and its label starts crossing out.
    m_env.click(103, 18);
    EXPECT_EQ(panel.findLabel("G_KEYS")->nState, HOUILabel::STATE_FINISHING);
    // After 1100 ms the keys' label has gone and the book's label is in view; after another 600 ms
    // it is opaque.
    m_env.runFor(1100);
    EXPECT_EQ(panel.keys(), (std::vector<std::string> { "G_CUP", "G_BOOK" }));
    EXPECT_EQ(panel.shown(), (std::vector<std::string> { "G_CUP", "G_BOOK" }));
    m_env.runFor(600);
    EXPECT_FLOAT_EQ(panel.findLabel("G_BOOK")->pLabel->getAlpha(), 1.0f);

    // Saved with the scene, the panel comes back as it was.
    Orn::SmartPtr<HOSaveData> pRecord(new HOSaveData());
    pScene->storeAllState(pRecord);
    pScene->endMode();
    m_env.runFor(10);
    // Entering with the record restores the panel's labels instead of choosing a new find list.
    PanelDemoScene* pResumed = enter(pRecord);
    ASSERT_TRUE(pResumed->m_bRestored);
    EXPECT_EQ(pResumed->m_pPanel->keys(), (std::vector<std::string> { "G_CUP", "G_BOOK" }));
    EXPECT_EQ(pResumed->textOf("G_BOOK"), "The book");
    // The cup and the book are found; 1200 ms covers both crossing-outs, after which the panel is
    // complete.
    m_env.click(79, 34);
    m_env.click(57, 80);
    m_env.runFor(1200);
    EXPECT_TRUE(pResumed->m_pPanel->isComplete());
}
