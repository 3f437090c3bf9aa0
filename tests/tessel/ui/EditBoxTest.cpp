// The edit box driven by key presses and typed characters through the mode
// stack: editing UTF-8 text at the caret, the keys that go on to the mode,
// the limits on what can be typed, the caret in the picture, and the focus.
#include "PointerTestSupport.h"

#include "tessel/core/events/KeyCodes.h"
#include "tessel/ui/widgets/EditBox.h"
#include "tessel/ui/fonts/Font.h"

using Orn::SmartPtr;

namespace {

// Records the keys (but those that type text) and characters that reach
// the mode itself.
class KeyMode : public CallbackMode {
public:
    bool onKeyDown(int nKey, int /*nModifiers*/) override
    {
        if (nKey != 0 && (nKey < 32 || nKey > 126))
            m_keys.push_back(nKey);
        return false;
    }
    bool onChar(int nChar) override
    {
        m_chars.push_back(nChar);
        return false;
    }
    std::vector<int> m_keys;
    std::vector<int> m_chars;
};

// Takes every key the mode's handlers are offered.
class GreedyHandler : public IInputHandler {
public:
    bool onKeyDown(int nKey, int /*nModifiers*/) override
    {
        m_keys.push_back(nKey);
        return true;
    }
    std::vector<int> m_keys;
};

} // namespace

class EditBoxTest : public PointerTest {
protected:
    EditBoxTest()
    {
        setTheme(widgetFontBlock("Theme::Default"));
        m_pKeys = new KeyMode();
        pushRecordingMode(m_pKeys);
        m_pFont = m_app.getTheme()->getFont("Theme::Default");
    }
    // A box at (100, 100) in the mode, reporting changes with id 21.
    SmartPtr<EditBox> addBox(EditBox* pBox = new EditBox(100, 100, 0, 0, true))
    {
        SmartPtr<EditBox> p(pBox);
        p->setId(21);
        m_pMode->addControl(p);
        return p;
    }
    static std::string text(const SmartPtr<EditBox>& pBox) { return pBox->getText().getBuffer(); }
    // How many pixels of the box's picture differ from the picture of a
    // plain label of its text (and mask) with an underscore drawn at x.
    int caretMismatch(const SmartPtr<EditBox>& pBox, int x, const char* pszMask)
    {
        SmartPtr<Label> pPlain(new Label(pBox->getText().getBuffer()));
        pPlain->setMask(pszMask);
        pPlain->refreshAppearance();
        pBox->refreshAppearance();
        SmartPtr<Image> pShown = pBox->getImage();
        SmartPtr<Image> pExpected = m_app.createImage(pShown->getWidth(), pShown->getHeight(), true);
        pExpected->copy(pPlain->getImage().get(), 0, 0);
        m_pFont->renderText(pExpected, x, pBox->getPadding(), "_");
        int nDiffering = 0;
        for (int j = 0; j < pShown->getHeight(); ++j)
            for (int i = 0; i < pShown->getWidth(); ++i)
                nDiffering += pShown->getColorAt(i, j) == pExpected->getColorAt(i, j) ? 0 : 1;
        return nDiffering;
    }
    int width(const char* pszText) { return m_pFont->getTextWidth(pszText); }
    size_t changes() const { return m_pMode->m_ids.size(); }

    KeyMode* m_pKeys = nullptr;
    SmartPtr<Font> m_pFont;
};

TEST_F(EditBoxTest, EditsUtf8TextAtTheCaretWithoutSplittingCharacters)
{
    SmartPtr<EditBox> pBox = addBox();
    EXPECT_TRUE(pBox->isFocusable());
    click(102, 102);
    ASSERT_TRUE(pBox->hasFocus());

    type(U"h\u00e9llo");
    EXPECT_EQ("h\xc3\xa9llo", text(pBox));
    EXPECT_EQ(5, pBox->getCaret());
    EXPECT_EQ(5u, changes());
    EXPECT_TRUE(m_pKeys->m_chars.empty()) << "every character was taken";

    // Two Backspaces at the end leave the caret after the two-byte letter.
    key(KeyBackspace, 0, 8);
    key(KeyBackspace, KeyModLeftShift, 8);
    EXPECT_EQ("h\xc3\xa9l", text(pBox));
    EXPECT_EQ(3, pBox->getCaret());

    // Left moves over whole characters: an insertion lands before the é.
    key(KeyLeft);
    key(KeyLeft);
    EXPECT_EQ(1, pBox->getCaret());
    type(U"\u20ac");
    EXPECT_EQ("h\xe2\x82\xac\xc3\xa9l", text(pBox));
    EXPECT_EQ(2, pBox->getCaret());
    key(KeyDelete, 0, 127);
    EXPECT_EQ("h\xe2\x82\xacl", text(pBox));
    key(KeyRight);
    key(KeyRight);
    EXPECT_EQ(3, pBox->getCaret()) << "not past the end";
    key(KeyHome);
    EXPECT_EQ(0, pBox->getCaret());
    key(KeyDelete);
    EXPECT_EQ("\xe2\x82\xacl", text(pBox));
    key(KeyEnd);
    EXPECT_EQ(2, pBox->getCaret());
    EXPECT_TRUE(m_pKeys->m_keys.empty()) << "the editing keys were all taken";

    // Backspace at the start and Delete at the end change nothing but report.
    const size_t nBefore = changes();
    key(KeyDelete);
    key(KeyHome);
    key(KeyBackspace);
    EXPECT_EQ("\xe2\x82\xacl", text(pBox));
    EXPECT_EQ(nBefore + 2, changes());

    // The text set from outside: the caret stays inside it.
    pBox->setText("ab");
    pBox->setCaret(99);
    EXPECT_EQ(2, pBox->getCaret());
    pBox->setCaret(-5);
    EXPECT_EQ(0, pBox->getCaret());
    pBox->setCaret(2);
    pBox->setText("a");
    EXPECT_EQ(1, pBox->getCaret());
}

TEST_F(EditBoxTest, ModifiedArrowsAndTheDialogKeysGoOnToTheMode)
{
    SmartPtr<EditBox> pBox = addBox();
    GreedyHandler handler;
    click(102, 102);
    type(U"abc");

    key(KeyLeft, KeyModLeftShift);
    key(KeyHome, KeyModLeftCtrl);
    EXPECT_EQ(3, pBox->getCaret());
    EXPECT_EQ((std::vector<int> { KeyLeft, KeyHome }), m_pKeys->m_keys);
    // Lock states are no modifiers.
    key(KeyLeft, KeyModNumLock | KeyModCapsLock);
    EXPECT_EQ(2, pBox->getCaret());

    // Enter, Esc and Tab reach the mode itself, before its input handlers
    // could take them, and type nothing.
    m_pMode->addInputHandler(&handler);
    m_pKeys->m_keys.clear();
    key(KeyReturn, 0, 13);
    key(KeyEscape, 0, 27);
    key(KeyTab, 0, 9);
    EXPECT_EQ((std::vector<int> { KeyReturn, KeyEscape, KeyTab }), m_pKeys->m_keys);
    EXPECT_TRUE(handler.m_keys.empty());
    EXPECT_TRUE(m_pKeys->m_chars.empty());
    EXPECT_EQ("abc", text(pBox));
    // With a modifier they are not the box's.
    key(KeyReturn, KeyModLeftShift);
    EXPECT_EQ(std::vector<int> { KeyReturn }, handler.m_keys);
    m_pMode->removeInputHandler(&handler);
}

TEST_F(EditBoxTest, LimitsSwallowCharactersAndRefusedOnesReachTheMode)
{
    SmartPtr<EditBox> pBox = addBox();
    click(102, 102);
    pBox->setMaxLength(3);
    type(U"\u00e9\u00e9\u00e9");
    EXPECT_EQ(3, pBox->getCaret()) << "three characters of six bytes";
    type(U"x");
    EXPECT_EQ("\xc3\xa9\xc3\xa9\xc3\xa9", text(pBox));
    EXPECT_EQ(3u, changes()) << "the fourth is swallowed without a report";
    EXPECT_TRUE(m_pKeys->m_chars.empty());

    pBox->setText("");
    pBox->setMaxLength(-1);
    pBox->setAllowedChars("0123456789\xc3\xa9");
    pBox->setForbiddenChars("7");
    type(U"1a7\u00e92");
    EXPECT_EQ("1\xc3\xa9"
              "2",
        text(pBox));
    EXPECT_EQ((std::vector<int> { 'a', '7' }), m_pKeys->m_chars);
    type(U"\u00e8");
    EXPECT_EQ((std::vector<int> { 'a', '7', 0xe8 }), m_pKeys->m_chars) << "no byte of another character matches";

    // A fixed width: a character that would overflow it is swallowed, and
    // the box is full: a narrower one after it is swallowed too, until a
    // Backspace makes room.
    ASSERT_GT(width("A"), width("@"));
    SmartPtr<EditBox> pFixed = addBox(new EditBox(100, 200, 0, width("AA@"), true));
    click(102, 202);
    ASSERT_TRUE(pFixed->hasFocus());
    m_pKeys->m_chars.clear();
    type(U"AAA");
    EXPECT_EQ("AA", text(pFixed));
    type(U"@");
    EXPECT_EQ("AA", text(pFixed));
    key(KeyBackspace, 0, 8);
    type(U"@@");
    EXPECT_EQ("A@@", text(pFixed));
    EXPECT_TRUE(m_pKeys->m_chars.empty());
}

// Whatever is typed into a box of fixed width, it holds what was typed up
// to the first character that did not fit, never a later narrower one, and
// its caret (the underscore drawn after the text) stays in its picture.
TEST_F(EditBoxTest, AFixedWidthBoxHoldsWhatWasTypedUpToTheFirstCharacterThatDidNotFit)
{
    ASSERT_GT(width("A"), width("@"));
    const struct {
        const char* pszFits;
        std::u32string sTyped;
        const char* pszHeld;
    } kCases[] = {
        { "AA@", U"AAA@", "AA" },
        { "AA@", U"A@A@@", "A@A" },
        { "A@A@", U"A@AA@@", "A@A" },
        { "A@@", U"A@@@@", "A@@" },
        { "@@@", U"A@@", "A@" },
        { "AAAA", U"A@", "A@" },
        { "@", U"A@@@", "" },
    };
    int y = 100;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszFits);
        SmartPtr<EditBox> pBox = addBox(new EditBox(100, y, 0, width(c.pszFits), true));
        click(102, y + 2);
        ASSERT_TRUE(pBox->hasFocus());
        type(c.sTyped);
        EXPECT_EQ(c.pszHeld, text(pBox));
        EXPECT_EQ(pBox->getText().getUtf8Length(), pBox->getCaret());
        const int nCaretRight = pBox->getPadding() + width(c.pszHeld) + width("_");
        EXPECT_LE(nCaretRight, pBox->getWidth());
        m_pMode->removeSprite(pBox);
        y += 40;
    }
    EXPECT_TRUE(m_pKeys->m_chars.empty()) << "every refused character was swallowed";
}

// Characters a modified key types (Shift+Return, Shift+Tab, Shift+Esc,
// Ctrl+B) and other control characters are no text of a one-line box: they
// are refused and reach the mode.
TEST_F(EditBoxTest, ControlCharactersAreRefused)
{
    SmartPtr<EditBox> pBox = addBox();
    click(102, 102);
    type(U"ab");
    key(KeyReturn, KeyModLeftShift, 13);
    key(KeyTab, KeyModLeftShift, 9);
    key(KeyEscape, KeyModLeftShift, 27);
    key('b', KeyModLeftCtrl, 2);
    // Delete typed as a character, without the key that deletes.
    key(0, 0, 0x7f);
    type(U"\u0085\u2028\u2029c");
    EXPECT_EQ("abc", text(pBox));
    EXPECT_EQ(3, pBox->getCaret());
    EXPECT_EQ((std::vector<int> { 13, 9, 27, 2, 0x7f, 0x85, 0x2028, 0x2029 }), m_pKeys->m_chars);
    EXPECT_EQ(3u, changes());
}

TEST_F(EditBoxTest, TheFocusedBoxDrawsItsCaretAndKeepsRoomForIt)
{
    SmartPtr<EditBox> pBox = addBox();
    // Glyphs narrower than the underscore, so a caret over them shows.
    ASSERT_LT(width("@"), width("_"));
    pBox->setText("@@@");
    const int p = pBox->getPadding();
    const int nUnfocused = pBox->getWidth();
    EXPECT_EQ(width("@@@") + 2 * p, nUnfocused);
    EXPECT_EQ(0, caretMismatch(pBox, -100, "")) << "no caret while unfocused";

    click(102, 102);
    ASSERT_TRUE(pBox->hasFocus());
    EXPECT_EQ(3, pBox->getCaret()) << "the caret goes to the end";
    EXPECT_EQ(nUnfocused + width("__"), pBox->getWidth());
    EXPECT_EQ(0, caretMismatch(pBox, p + width("@@@"), ""));
    key(KeyHome);
    EXPECT_EQ(0, caretMismatch(pBox, p, ""));
    EXPECT_LT(0, caretMismatch(pBox, p + width("@"), "")) << "the comparison tells places apart";

    // Masked: the caret follows the drawn mask.
    pBox->setMask("**");
    key(KeyRight);
    EXPECT_EQ(0, caretMismatch(pBox, p + width("**"), "**"));

    // A press beside every control ends the focus: no caret, no room, and
    // characters go to the mode.
    click(700, 500);
    EXPECT_FALSE(pBox->hasFocus());
    EXPECT_EQ(width("******") + 2 * p, pBox->getWidth());
    type(U"B");
    EXPECT_EQ(std::vector<int> { 'B' }, m_pKeys->m_chars);

    // The right button focuses too; a disabled box is not focused.
    click(102, 102, 4);
    EXPECT_TRUE(pBox->hasFocus());
    pBox->setEnabled(false);
    EXPECT_FALSE(pBox->hasFocus());
    click(102, 102);
    EXPECT_FALSE(pBox->hasFocus());
}

TEST_F(EditBoxTest, TheModeHearsOfChangesOnceItsIdIsSet)
{
    CallbackMode other;
    SmartPtr<EditBox> pBox(new EditBox());
    EXPECT_EQ(-1, pBox->getId());
    pBox->setTarget(&other);
    pBox->setPositionI(100, 100);
    m_pMode->addControl(pBox);
    EXPECT_EQ(m_pMode, pBox->getTarget()) << "the holding mode, whatever was set";
    click(102, 102);
    type(U"ab");
    EXPECT_EQ("ab", text(pBox));
    EXPECT_TRUE(m_pMode->m_ids.empty()) << "id -1 reports nothing";
    pBox->setId(4);
    key(KeyBackspace);
    EXPECT_EQ(std::vector<int> { 4 }, m_pMode->m_ids);

    m_pMode->removeSprite(pBox);
    EXPECT_FALSE(pBox->getTarget());
    EXPECT_FALSE(pBox->hasFocus());
}
