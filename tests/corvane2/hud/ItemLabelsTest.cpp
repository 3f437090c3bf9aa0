// The game's item panels: the compare list's texts (blank, the plain name,
// "CMPR_Item_Of" with the found and total counts), labels revealed once by
// their first text with a flash and moved up in the order of revealing, the
// evidence list's labels revealed from the start, struck through with the
// palette and handed on, the strike lines of a label never revealed laid
// for its count text, showing the panel twice fading it once, and the
// label's record with its revealed flag.
#include "../hoframework/SceneTestSupport.h"
#include "ChromeTestSupport.h"
#include "ThrownMessage.h"

#include "corvane2/hud/CVLabelManager.h"
#include "corvane2/hud/CVUILabel.h"
#include "tessel/graphics/controllers/SCApplyPalette.h"
#include "tessel/graphics/controllers/SCGrowBounce.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCLinearTint.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Counts the sprite's controllers whose dynamic type is T or derives from it. The tests use it to
// see which animations a label's text is running, such as one tint plus one grow-bounce for a
// reveal flash.
template <class T> int countOf(Orn::SmartPtr<Sprite> pSprite)
{
    int n = 0;
    for (int i = 0; i < pSprite->getControllerCount(); ++i)
        n += dynamic_cast<T*>(pSprite->getController(i)) ? 1 : 0;
    return n;
}

// The fixture registers the strike picture at 100 pixels wide, so a strike line's x scale of
// width/100 spans the label. It also registers a two-colour palette whose last colour the struck
// text ends in, plus the count format, and pushes a TestScene that records its calls in m_calls.
class ItemLabels : public ChromeTest {
protected:
    ItemLabels()
    {
        addPicture("mag_glass_list_active", 12, 12);
        addPicture("evidence_strikethrough", 100, 4);
        addPicture("empty", 1, 1);
        m_factory.addPicture("label_fade_palette", 2, 1, false,
            std::vector<Color> { Color(255, 255, 0, 255), Color(200, 180, 150, 255) });
        addStrings("CMPR_Item_Of %d of %d\n");
        m_pScene = new TestScene(&m_calls);
        app()->pushMode(m_pScene);
    }

    // A group of hidden objects to find, with its texts.
    Orn::SmartPtr<HOGroup> group(const char* pszName, const char* pszText, const char* pszPlural, int nItems)
    {
        // Items are named by the group name plus their index, for example "G_KEYS0" to "G_KEYS2"
        // for three keys. Each is a ready hidden object.
        std::vector<Orn::SmartPtr<HOItem>> items;
        for (int i = 0; i < nItems; ++i)
            items.push_back(m_pScene->addCodeItem((std::string(pszName) + std::to_string(i)).c_str(),
                HOItem::CLASS_HIDDEN_OBJECT, HOItem::STATE_READY));
        Orn::SmartPtr<HOGroup> pGroup(new HOGroup());
        pGroup->sName = pszName;
        pGroup->sDisplayText = pszText;
        pGroup->sPluralText = pszPlural;
        // The link runs both ways: the group lists each item and each item points back to its
        // group.
        for (Orn::SmartPtr<HOItem>& pItem : items) {
            pGroup->lItems.append(pItem);
            pItem->pGroup = pGroup;
        }
        // m_groups keeps every group made so far and panel() hands them all over, so groups must
        // be made before panel() is called.
        m_groups.append(pGroup);
        return pGroup;
    }
    // Marks the group's first nItems items as found. Calling it again with the same count marks
    // the same leading items again.
    void find(Orn::SmartPtr<HOGroup> pGroup, int nItems)
    {
        for (int i = 0; i < nItems; ++i)
            m_pScene->markFound(pGroup->lItems[i]);
    }
    // Each call replaces the previous panel through reset. setGroups, addGroupLabels and layout
    // run in that order, so labels exist before they are laid out in the area.
    template <class Manager> Manager& panel()
    {
        Manager* pPanel = new Manager(m_pScene, "Corvane::EvidenceItemLabel");
        m_pPanel.reset(pPanel);
        pPanel->setArea(Rect(72, 160, 150, 465));
        pPanel->setZOrder(1116);
        pPanel->setGroups(m_groups);
        pPanel->addGroupLabels();
        pPanel->layout();
        return *pPanel;
    }
    // Label keys in the panel's current order, which the reveal tests compare after each drop.
    std::vector<std::string> keys()
    {
        std::vector<std::string> result;
        for (Orn::SmartPtr<HOUILabel>& pLabel : m_pPanel->getLabels())
            result.push_back(pLabel->sKey.getBuffer());
        return result;
    }
    Orn::SmartPtr<HOUILabel> label(const char* pszKey) { return m_pPanel->findLabel(pszKey); }
    // Reads the text the label's sprite shows, as opposed to getLabelText, which works out the
    // text from the group's state.
    static std::string textOf(Orn::SmartPtr<HOUILabel> pLabel) { return pLabel->pLabel->getText().getBuffer(); }

    CallList m_calls;
    TestScene* m_pScene = nullptr;
    Orn::List<Orn::SmartPtr<HOGroup>> m_groups;
    std::unique_ptr<CVLabelManager> m_pPanel;
};

} // namespace

// Three kinds of group: one item with a plural, three items with a plural, and two items without
// one. A label added by key alone keeps its given text from the start.
TEST_F(ItemLabels, TheCountedListShowsNothingThenTheNameOrTheCountOfTheGroup)
{
    Orn::SmartPtr<HOGroup> pCup = group("G_CUP", "Teacup", "Teacup x$N$", 1);
    Orn::SmartPtr<HOGroup> pKeys = group("G_KEYS", "Key", "Keys x$N$", 3);
    Orn::SmartPtr<HOGroup> pCoins = group("G_COINS", "Coin", "", 2);
    CVCompareLabelManager& counted = panel<CVCompareLabelManager>();
    counted.addLabel("NOTE", "A plain note");
    // Before any find, a group's label text is blank while its count text is already worked out: 0
    // found of 3, named by the plural "Keys".
    EXPECT_EQ(std::string(counted.getLabelText(label("G_CUP")).getBuffer()), "");
    EXPECT_EQ(std::string(counted.getLabelText(label("G_KEYS")).getBuffer()), "");
    EXPECT_EQ(std::string(counted.getCountText(label("G_KEYS")).getBuffer()), "0 of 3 Keys");
    EXPECT_EQ(std::string(counted.getLabelText(label("NOTE")).getBuffer()), "A plain note");

    find(pCup, 1);
    find(pKeys, 1);
    find(pCoins, 2);
    EXPECT_EQ(std::string(counted.getLabelText(label("G_CUP")).getBuffer()), "Teacup");
    EXPECT_EQ(std::string(counted.getLabelText(label("G_KEYS")).getBuffer()), "1 of 3 Keys");
    // Without a plural name the group's own name is counted.
    EXPECT_EQ(std::string(counted.getLabelText(label("G_COINS")).getBuffer()), "2 of 2 Coin");
    // The drop puts the worked-out texts onto the sprites, so textOf now matches getLabelText.
    counted.dropFinishedLabels(false);
    EXPECT_EQ(textOf(label("G_KEYS")), "1 of 3 Keys");
    EXPECT_EQ(textOf(label("G_CUP")), "Teacup");
}

TEST_F(ItemLabels, AFirstTextRevealsALabelOnceWithAFlashAndMovesItAboveTheUnrevealed)
{
    // Two items per group, so one find reveals a label without finishing its group.
    Orn::SmartPtr<HOGroup> apGroups[4] = { group("G_A", "Anchor", "", 2), group("G_B", "Bell", "", 2),
        group("G_C", "Coat", "", 2), group("G_D", "Drum", "", 2) };
    panel<CVCompareLabelManager>();
    for (Orn::SmartPtr<HOUILabel>& pLabel : m_pPanel->getLabels()) {
        EXPECT_EQ(textOf(pLabel), "");
        EXPECT_FALSE(dynamic_cast<CVUILabel*>(pLabel.get())->isRevealed());
    }
    // G_A is already first, so revealing it leaves the order as it was.
    find(apGroups[0], 1);
    m_pPanel->dropFinishedLabels(false);
    EXPECT_EQ(keys(), (std::vector<std::string> { "G_A", "G_B", "G_C", "G_D" }));
    // The fourth trades places with the first unrevealed one above it.
    find(apGroups[3], 1);
    m_pPanel->dropFinishedLabels(false);
    EXPECT_EQ(keys(), (std::vector<std::string> { "G_A", "G_D", "G_C", "G_B" }));
    Orn::SmartPtr<Sprite> pText = label("G_D")->pLabel;
    // The flash is exactly one tint and one grow-bounce on the revealed label's text.
    EXPECT_EQ(countOf<SCLinearTint>(pText), 1);
    EXPECT_EQ(countOf<SCGrowBounce>(pText), 1);
    EXPECT_TRUE(dynamic_cast<CVUILabel*>(label("G_D").get())->isRevealed());
    // A second find changes the text but reveals nothing again.
    runFor(1200);
    find(apGroups[3], 1);
    m_pPanel->dropFinishedLabels(false);
    EXPECT_EQ(countOf<SCGrowBounce>(pText), 0);
    EXPECT_EQ(keys(), (std::vector<std::string> { "G_A", "G_D", "G_C", "G_B" }));
}

TEST_F(ItemLabels, TheEvidenceListIsRevealedFromTheStartAndHandsOnStruckLabels)
{
    Orn::SmartPtr<HOGroup> pCup = group("G_CUP", "Teacup", "", 1);
    group("G_HAT", "Hat", "", 1);
    panel<CVLabelManager>();
    // The evidence list shows the display text from the start, in plain white and with no flash.
    EXPECT_EQ(textOf(label("G_CUP")), "Teacup");
    EXPECT_EQ(countOf<SCGrowBounce>(label("G_CUP")->pLabel), 0);
    EXPECT_EQ(label("G_CUP")->pLabel->getColor(), Color(255, 255, 255, 255));

    find(pCup, 1);
    m_pPanel->dropFinishedLabels(false);
    Orn::SmartPtr<HOUILabel> pStruck = label("G_CUP");
    Orn::SmartPtr<Sprite> pLine = pStruck->lStrikeLines[0];
    // A found label enters the finishing state. Its first strike line starts at x scale 0, fully
    // opaque, with the palette applied.
    EXPECT_EQ(pStruck->nState, HOUILabel::STATE_FINISHING);
    EXPECT_EQ(countOf<SCApplyPalette>(pLine), 1);
    EXPECT_FLOAT_EQ(pLine->getScaleX(), 0.0f);
    EXPECT_FLOAT_EQ(pLine->getAlpha(), 1.0f);
    runFor(600);
    EXPECT_GT(pLine->getScaleX(), 0.0f);
    // Half way through, the line is wider than 0 and still narrower than the label's full width.
    EXPECT_LT(pLine->getScaleX(), pStruck->pLabel->getWidth() / 100.0f);
    // The palette's second run (on the text) ends in its last colour, and
    // the label leaves the list.
    runFor(600);
    EXPECT_EQ(pStruck->pLabel->getColor(), Color(200, 180, 150, 255));
    EXPECT_EQ(keys(), (std::vector<std::string> { "G_HAT" }));
}

TEST_F(ItemLabels, TheCountedListKeepsAStruckLabelWithTheLineAcrossItsWidth)
{
    Orn::SmartPtr<HOGroup> pKeys = group("G_KEYS", "Key", "Keys x$N$", 2);
    panel<CVCompareLabelManager>();
    // Never revealed yet: blank, its lines laid for "0 of 2 Keys".
    EXPECT_EQ(textOf(label("G_KEYS")), "");
    // Even while the text is blank, at least two strike lines are already laid for the count text.
    EXPECT_GE(label("G_KEYS")->lStrikeLines.size(), 2);
    find(pKeys, 2);
    m_pPanel->dropFinishedLabels(false);
    runFor(1500);
    Orn::SmartPtr<HOUILabel> pStruck = label("G_KEYS");
    ASSERT_TRUE(pStruck);
    EXPECT_EQ(pStruck->nState, HOUILabel::STATE_FINISHED);
    EXPECT_EQ(textOf(pStruck), "2 of 2 Keys");
    // A finished line spans the text, for example a label 250 pixels wide gives x scale 2.5, with
    // its height unscaled.
    EXPECT_FLOAT_EQ(pStruck->lStrikeLines[0]->getScaleX(), pStruck->pLabel->getWidth() / 100.0f);
    EXPECT_FLOAT_EQ(pStruck->lStrikeLines[0]->getScaleY(), 1.0f);
    // The counted list keeps its finished label, and once all items are found the panel reports
    // itself complete.
    EXPECT_TRUE(m_pPanel->isComplete());
}

TEST_F(ItemLabels, ShowingThePanelTwiceFadesItInOnce)
{
    group("G_CUP", "Teacup", "", 1);
    CVLabelManager& list = panel<CVLabelManager>();
    Orn::SmartPtr<Sprite> pText = label("G_CUP")->pLabel;
    // Showing a panel that is already visible adds no fade.
    list.showLabels(true);
    EXPECT_EQ(countOf<SCLinearFade>(pText), 0);
    list.showLabels(false);
    // Hiding sets the alpha to 0 at once.
    EXPECT_FLOAT_EQ(pText->getAlpha(), 0.0f);
    list.showLabels(true);
    list.showLabels(true);
    // Two shows in a row from hidden add exactly one fade.
    EXPECT_EQ(countOf<SCLinearFade>(pText), 1);
}

TEST_F(ItemLabels, TheRecordKeepsTheRevealedFlag)
{
    for (bool bRevealed : { false, true }) {
        // The read-back label is built with the opposite flag, so a pass proves the flag came from
        // the stream.
        CVUILabel label(bRevealed);
        label.sKey = "G_KEYS";
        label.sText = "Keys";
        label.nState = HOUILabel::STATE_FINISHED;
        std::vector<std::uint8_t> bytes = written([&](Orn::ObjectStreamer& os) { label.persistTo(os); });
        CVUILabel back(!bRevealed);
        readBack(bytes, [&](Orn::ObjectStreamer& os) { back.persistFrom(os); });
        EXPECT_EQ(back.isRevealed(), bRevealed);
        EXPECT_EQ(std::string(back.sKey.getBuffer()), "G_KEYS");
        EXPECT_EQ(back.nState, HOUILabel::STATE_FINISHED);
        // The flag is part of the record: without it the record is short.
        bytes.pop_back();
        // Reading the shortened record must throw with a message that is not empty.
        CVUILabel cut;
        EXPECT_NE(thrownMessage([&] { readBack(bytes, [&](Orn::ObjectStreamer& os) { cut.persistFrom(os); }); }), "");
    }
}
