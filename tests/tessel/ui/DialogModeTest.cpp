// Dialogs over a screen: the answers of the yes-or-no and message dialogs
// by button, Enter and Esc and what their listener hears, the shade, the
// centred table, the items a dialog takes (wrapped labels, pictures, texts
// by key), and the runtime-warnings dialog that the outermost frame runs
// modally.
#include "WidgetTestSupport.h"
#include "fakes/FakeSizedFont.h"

#include "tessel/core/events/KeyCodes.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/widgets/Button.h"
#include "tessel/ui/dialogs/DlgMessage.h"
#include "tessel/ui/dialogs/DlgYesNo.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/widgets/Label.h"
#include "tessel/ui/widgets/Table.h"

#include <string>
#include <vector>

using Orn::SmartPtr;

namespace {

// Hears the answers, and whether the dialog had closed when it did.
class Listener : public ICallbackTarget {
public:
    void onCallback(int nId, void*) override
    {
        m_ids.push_back(nId);
        m_bDialogWasOnTop.push_back(GameApp::get()->getTopMode() == m_pDialog);
    }
    GameMode* m_pDialog = nullptr;
    std::vector<int> m_ids;
    std::vector<bool> m_bDialogWasOnTop;
};

} // namespace

class DialogModeTest : public WidgetTest {
protected:
    DialogModeTest()
    {
        addSolid("n", 40, 10, Color(0, 0, 200, 255));
        addSolid("h", 40, 10, Color(0, 200, 0, 255));
        for (const char* pszPart : { "c1", "c2", "c3", "c4" })
            addSolid(pszPart, 4, 4, Color(200, 0, 0, 255));
        addSolid("sh", 3, 4, Color(200, 0, 0, 255));
        addSolid("sv", 4, 3, Color(200, 0, 0, 255));
        addSolid("bk", 5, 5, Color(9, 9, 9, 255));
        addSolid("seal", 30, 20, Color(1, 2, 3, 255));
        // Each font block is copied before the next is asked for (the
        // helper reuses one buffer).
        const std::string sButtonFont = widgetFontBlock("Theme::Button");
        const std::string sDefaultFont = widgetFontBlock("Theme::Default");
        setTheme(std::string("frame ul c1\nframe ur c2\nframe ll c3\nframe lr c4\nframe top sh\nframe bottom sh\n"
                             "frame left sv\nframe right sv\nframe back bk\n"
                             "buttonimage normal n\nbuttonimage highlight h\n")
            + sButtonFont + sDefaultFont);
        m_pScreen = new CallbackMode();
        m_app.pushMode(m_pScreen);
    }

    // The dialog's buttons in the order added.
    static std::vector<SmartPtr<Button>> buttons(CommonDialog* pDialog)
    {
        std::vector<SmartPtr<Button>> result;
        SmartPtr<Table> pRow = pDialog->getButtonTable();
        for (int i = 0; i < pRow->getCellCount(0); ++i)
            result.push_back(pRow->getLayerObject(0, i, 0).dynamicCast<Button>());
        return result;
    }
    // A click on the button through the application.
    void click(const SmartPtr<Button>& pButton)
    {
        const Rect r = pButton->getBounds();
        const int x = (r.getLeft() + r.getRight()) / 2, y = (r.getTop() + r.getBottom()) / 2;
        platform().m_nMouseX = x;
        platform().m_nMouseY = y;
        m_app.mouseMove(x, y, true);
        m_app.mouseDown(1, x, y);
        m_app.mouseUp(1, x, y);
    }

    CallbackMode* m_pScreen = nullptr;
    Listener m_listener;
};

TEST_F(DialogModeTest, YesNoAnswersByButtonEnterAndEscAfterClosing)
{
    struct Case {
        const char* pszHow;
        int nYes, nNo;
        bool bListener;
        std::vector<int> heard;
        bool bConsumed;
    };
    const Case cases[] = {
        { "yes", 10, 11, true, { 10 }, true }, { "no", 10, 11, true, { 11 }, true },
        { "enter", 10, 11, true, { 10 }, true }, { "esc", 10, 11, true, { 11 }, true },
        { "no", 10, -1, true, {}, true },   // closes, reports nothing
        { "esc", 10, -1, true, {}, false }, // no answer 2 offered: Esc is not taken
        { "yes", 10, 11, false, {}, true }, // no listener: closes silently
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszHow) + " " + std::to_string(c.nNo) + (c.bListener ? "" : " alone"));
        m_listener = Listener();
        DlgYesNo* pDialog = new DlgYesNo(c.bListener ? &m_listener : nullptr, "Close the case?", c.nYes, c.nNo);
        m_listener.m_pDialog = pDialog;
        m_app.pushMode(pDialog);
        std::vector<SmartPtr<Button>> row = buttons(pDialog);
        ASSERT_EQ(2u, row.size());
        EXPECT_EQ("yes", std::string(row[0]->getText().getBuffer()));
        EXPECT_EQ("no", std::string(row[1]->getText().getBuffer()));
        bool bConsumed = true;
        const std::string sHow = c.pszHow;
        if (sHow == "yes")
            click(row[0]);
        else if (sHow == "no")
            click(row[1]);
        else
            bConsumed = pDialog->onKeyDown(sHow == "enter" ? KeyReturn : KeyEscape, 0);
        EXPECT_EQ(c.bConsumed, bConsumed);
        EXPECT_EQ(c.heard, m_listener.m_ids);
        EXPECT_EQ(std::vector<bool>(c.heard.size(), false), m_listener.m_bDialogWasOnTop) << "closed first";
        if (c.bConsumed)
            EXPECT_EQ(m_pScreen, m_app.getTopMode());
        else
            pDialog->endMode();
        EXPECT_EQ(GameMode::MS_CLOSED, pDialog->getState());
        EXPECT_TRUE(m_pScreen->m_ids.empty()) << "the buttons report to the dialog";
    }
    // Through the application's key dispatch too.
    DlgYesNo* pDialog = new DlgYesNo(&m_listener, "", 1, 2);
    m_listener = Listener();
    m_app.pushMode(pDialog);
    m_app.keyDown(KeyEscape, 0);
    EXPECT_EQ(std::vector<int>({ 2 }), m_listener.m_ids);
}

TEST_F(DialogModeTest, MessageAnswersOkAndEnterButNotEsc)
{
    DlgMessage* pDialog = new DlgMessage(&m_listener, "", 7);
    m_app.pushMode(pDialog);
    EXPECT_EQ(0, pDialog->getTitleTable()->getRowCount()) << "an empty message shows only the button";
    std::vector<SmartPtr<Button>> row = buttons(pDialog);
    ASSERT_EQ(1u, row.size());
    EXPECT_EQ("ok", std::string(row[0]->getText().getBuffer()));
    EXPECT_FALSE(pDialog->onKeyDown(KeyEscape, 0));
    EXPECT_FALSE(pDialog->onKeyDown('a', 0));
    EXPECT_EQ(pDialog, m_app.getTopMode());
    click(row[0]);
    EXPECT_EQ(std::vector<int>({ 7 }), m_listener.m_ids);

    m_listener = Listener();
    DlgMessage* pLong = new DlgMessage(&m_listener, "A message.", 8);
    m_app.pushMode(pLong);
    SmartPtr<Label> pText = pLong->getTitleTable()->getLayerObject(0, 0, 0).dynamicCast<Label>();
    ASSERT_TRUE(pText);
    EXPECT_EQ(600, pText->getTextWidth()) << "wrapped at 600 pixels";
    EXPECT_TRUE(pLong->onKeyDown(KeyReturn, 0));
    EXPECT_EQ(std::vector<int>({ 8 }), m_listener.m_ids);
    // Other button ids do nothing.
    DlgMessage* pOther = new DlgMessage(&m_listener, "", 9);
    m_app.pushMode(pOther);
    pOther->onCallback(5, nullptr);
    EXPECT_EQ(pOther, m_app.getTopMode());
}

TEST_F(DialogModeTest, TheDialogShadesTheScreenAndCentresItsTable)
{
    DlgYesNo* pDialog = new DlgYesNo(&m_listener, "Close the case?", 1, 2);
    EXPECT_EQ(GameMode::MF_LIVE | GameMode::MF_DRAWN | GameMode::MF_SEE_THROUGH, pDialog->getFlags())
        << "blocking: the screen below is not updated";
    m_app.fakeVideo()->m_bCursorShown = false;
    m_app.pushMode(pDialog);
    EXPECT_TRUE(m_app.isCursorShown());

    // The shade: a black 10 x 10 at z-order -1000, half transparent,
    // scaled over the whole screen.
    SmartPtr<Sprite> pShade = pDialog->getSprites().getFirst();
    EXPECT_EQ(-1000, pShade->getZOrder());
    EXPECT_FLOAT_EQ(0.5f, pShade->getAlpha());
    EXPECT_EQ(Color(0, 0, 0, 255), pShade->getImage()->getColorAt(5, 5));
    EXPECT_FLOAT_EQ(800.0f / 9, pShade->getScaleX());
    EXPECT_FLOAT_EQ(600.0f / 9, pShade->getScaleY());

    // The table is centred by its laid-out size, the question over the
    // buttons.
    SmartPtr<Table> pTable = pDialog->getTable();
    int w = 0, h = 0, x = 0, y = 0;
    pTable->getSizeWH(&w, &h);
    pTable->getPositionI(&x, &y);
    EXPECT_EQ((800 - w) / 2, x);
    EXPECT_EQ((600 - h) / 2, y);
    EXPECT_TRUE(pTable->isVisible());
    EXPECT_TRUE(pTable->isFrameVisible());
    std::vector<SmartPtr<Button>> row = buttons(pDialog);
    SmartPtr<Label> pQuestion = pDialog->getTitleTable()->getLayerObject(0, 0, 0).dynamicCast<Label>();
    ASSERT_TRUE(pQuestion);
    EXPECT_LE(pQuestion->getBounds().getBottom(), row[0]->getBounds().getTop());
    EXPECT_EQ(row[0]->getBounds().getTop(), row[1]->getBounds().getTop()) << "side by side";
    EXPECT_LE(row[0]->getBounds().getRight(), row[1]->getBounds().getLeft());

    // A table wider than the screen starts at the integer half of what is
    // left over: (800 - 801) / 2 = 0.
    DialogMode* pWide = new DialogMode(false);
    EXPECT_TRUE(pWide->hasFlag(GameMode::MF_UPDATE_THROUGH));
    pWide->addLabel("wide", 0);
    pWide->getTable()->setSizeWH(801, 1);
    m_app.pushMode(pWide);
    pWide->getTable()->getSizeWH(&w, &h);
    pWide->getTable()->getPositionI(&x, &y);
    EXPECT_EQ(801, w);
    EXPECT_EQ(0, x);
    EXPECT_EQ((600 - h) / 2, y);

    // Closing hides the table and leaves the sprites to the dialog.
    pWide->endMode();
    pDialog->endMode();
    EXPECT_FALSE(pTable->isVisible());
    EXPECT_FALSE(pQuestion->isVisible());
    EXPECT_TRUE(pDialog->hasSprite(pQuestion));
}

TEST_F(DialogModeTest, ItemsWrapLabelsAndTellPicturesFromTextKeys)
{
    ::addText(m_pTexts, "t.txt", "GREETING Good evening\nSEAL A key\n");
    m_app.loadStringTable("t.txt");
    DialogMode* pDialog = new DialogMode(true);
    m_app.pushMode(pDialog);
    // Characters 10 pixels wide: 70 of them are wrapped to 500, 40 keep
    // their width.
    pDialog->setTextFont(SmartPtr<Font>(new SizedFont(10)));
    SmartPtr<Label> pWide = pDialog->addLabel(std::string(70, 'w').c_str(), 0);
    EXPECT_EQ(500, pWide->getTextWidth());
    SmartPtr<Label> pNarrow = pDialog->addLabel(std::string(40, 'n').c_str(), 0);
    EXPECT_EQ(400, pNarrow->getTextWidth());
    EXPECT_EQ(10, pNarrow->getFont()->getSize());
    pDialog->setMaxTextWidth(300);
    EXPECT_EQ(300, pDialog->addLabel(std::string(40, 'n').c_str(), 0)->getTextWidth());

    // A picture of that name wins over a text key of the same name; a key
    // gives its text; anything else stands as it is.
    SmartPtr<Table> pTable = pDialog->getTable();
    EXPECT_FALSE(pDialog->addText("seal", 0));
    SmartPtr<Sprite> pSeal = pTable->getLayerObject(0, 0, 3).dynamicCast<Sprite>();
    ASSERT_TRUE(pSeal);
    EXPECT_EQ(m_app.getImage("seal").get(), pSeal->getImage().get());
    EXPECT_TRUE(pDialog->hasSprite(pSeal));
    EXPECT_EQ("Good evening", std::string(pDialog->addText("greeting", 0)->getText().getBuffer()));
    EXPECT_EQ("plain words", std::string(pDialog->addText("plain words", 0)->getText().getBuffer()));
    EXPECT_EQ(6, pTable->getLayerCount(0, 0)) << "all in the current cell";

    // A common dialog puts each label and picture of its own in a new row
    // of its title area.
    DlgYesNo* pQuestion = new DlgYesNo(nullptr, "First", 1, 2);
    pQuestion->addLabel("Second", 0);
    pQuestion->addImageByName("seal", 0);
    EXPECT_EQ(3, pQuestion->getTitleTable()->getRowCount());
    delete pQuestion;
}

TEST_F(DialogModeTest, RuntimeWarningsRunAModalMessageUntilItIsAnswered)
{
    // Every pump of the platform's events notes the top screen; the scripted
    // ones raise a warning or press Enter.
    std::vector<GameMode*> tops;
    std::function<void()> fnPump = [&] {
        tops.push_back(m_app.getTopMode());
        const size_t nPump = tops.size();
        if (nPump == 3) {
            m_app.addPendingWarning("C");
            m_app.keyDown(KeyReturn, 0);
        } else if (nPump == 6) {
            m_app.keyDown(KeyReturn, 0);
        }
        if (nPump < 6)
            platform().queueEvent(fnPump);
    };
    platform().queueEvent(fnPump);
    m_app.addPendingWarning("A");
    m_app.addPendingWarning("B");
    const int nFrames = m_app.getFrameCount();
    int nPrevious = m_app.getTicks(), nNext = nPrevious;
    m_app.frame(&nPrevious, &nNext, false);

    // The outer frame's pump, then two nested frames with the dialog on top;
    // Enter in the second closed it.
    ASSERT_EQ(3u, tops.size());
    EXPECT_EQ(m_pScreen, tops[0]);
    DlgMessage* pDialog = dynamic_cast<DlgMessage*>(tops[1]);
    ASSERT_NE(nullptr, pDialog);
    EXPECT_EQ(pDialog, tops[2]);
    EXPECT_EQ(nFrames + 3, m_app.getFrameCount());
    EXPECT_EQ("RUNTIME WARNINGS\n\nA\nB\n", std::string(pDialog->getMessage().getBuffer()));
    EXPECT_EQ(1234, pDialog->getResultId(3));
    EXPECT_EQ(nullptr, pDialog->getListener());
    EXPECT_EQ("System::DefaultFrame", std::string(pDialog->getTable()->getFrameStyle().getBuffer()));
    EXPECT_EQ(m_app.getTheme()->getFont("System::DefaultFont")->getName(), pDialog->getTextFont()->getName());
    EXPECT_EQ(GameMode::MS_CLOSED, pDialog->getState());
    EXPECT_EQ(m_pScreen, m_app.getTopMode());
    // The warning raised meanwhile waited: no dialog opened over the first.
    EXPECT_EQ(1, m_app.getPendingWarningCount());
    EXPECT_EQ(1, m_app.getClosedModeCount()) << "deleted by the next outermost frame";

    // The next frame deletes the first dialog and shows the new warning.
    m_app.frame(&nPrevious, &nNext, false);
    ASSERT_EQ(6u, tops.size());
    DlgMessage* pSecond = dynamic_cast<DlgMessage*>(tops[5]);
    ASSERT_NE(nullptr, pSecond);
    EXPECT_EQ("RUNTIME WARNINGS\n\nC\n", std::string(pSecond->getMessage().getBuffer()));
    EXPECT_EQ(m_pScreen, m_app.getTopMode());
    EXPECT_EQ(0, m_app.getPendingWarningCount());
}
