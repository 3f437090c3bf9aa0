// The edit box: the caret, its drawing, the editing keys and typed
// characters with their limits.
#include "tessel/ui/widgets/EditBox.h"

#include "orn2/CallTrace.h"
#include "orn2/TextUtils.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/graphics/Image.h"
#include "tessel/ui/fonts/Font.h"

using Orn::SmartPtr;
using Orn::String;

namespace {

// What a one-line box never holds: the C0 controls (those a modified key
// types, as Shift+Return, Shift+Tab or Ctrl+B do), delete, the C1 controls
// and the line and paragraph separators.
bool isControlCharacter(int nChar)
{
    return nChar < 0x20 || (nChar >= 0x7F && nChar <= 0x9F) || nChar == 0x2028 || nChar == 0x2029;
}

} // namespace

EditBox::EditBox() : Label("", 0, 0, 0, 0, true)
{
    ORN_TRACE();
    initEditBox();
}

EditBox::EditBox(int x, int y, int nZOrder, int nWidth, bool bEnabled) : Label("", x, y, nZOrder, nWidth, bEnabled)
{
    ORN_TRACE();
    initEditBox();
}

EditBox::EditBox(int x, int y, int nZOrder, SmartPtr<Image> pBackground, bool bEnabled)
    : Label("", x, y, nZOrder, pBackground, bEnabled)
{
    ORN_TRACE();
    initEditBox();
}

EditBox::~EditBox() {}

void EditBox::initEditBox()
{
    ORN_TRACE();
    m_nCaret = 0;
    m_bFull = false;
    setFocusable(true);
    m_nMaxLength = -1;
    setCallback(nullptr, -1, nullptr);
}

void EditBox::setText(const char* pszText)
{
    ORN_TRACE();
    Label::setText(pszText);
    m_bFull = false;
    const int nLength = getText().getUtf8Length();
    if (m_nCaret >= nLength)
        m_nCaret = nLength;
}

void EditBox::setCaret(int nPosition)
{
    ORN_TRACE();
    const int nLength = getText().getUtf8Length();
    if (nPosition > nLength)
        nPosition = nLength;
    if (nPosition < 0)
        nPosition = 0;
    m_nCaret = nPosition;
    invalidateAppearance();
}

int EditBox::getTextWidth()
{
    ORN_TRACE();
    const int nWidth = Label::getTextWidth();
    return hasFocus() ? nWidth + getFont()->getTextWidth("__") : nWidth;
}

String EditBox::getDisplayPrefix(int nCount) const
{
    ORN_TRACE();
    const int nLength = getText().getUtf8Length();
    if (nLength == 0 || nCount <= 0)
        return String();
    // A mask stands for each character with the same run of characters.
    const String sShown = getDisplayText();
    const int nPerCharacter = sShown.getUtf8Length() / nLength;
    return sShown.utf8Left(nCount * nPerCharacter);
}

void EditBox::updateAppearance()
{
    ORN_TRACE();
    Label::updateAppearance();
    SmartPtr<Image> pImage = getImage();
    if (!hasFocus() || !pImage)
        return;
    const int nLength = getText().getUtf8Length();
    if (m_nCaret > nLength)
        m_nCaret = nLength;
    const int p = getPadding();
    SmartPtr<Font> pFont = getFont();
    const int x = p + pFont->getTextWidth(getDisplayPrefix(m_nCaret).getBuffer());
    pFont->renderText(pImage, x, p, "_");
    // The picture changed under the sprite; a box the label kept hidden
    // stays hidden.
    const bool bVisible = isVisible();
    setImage(pImage);
    if (!bVisible)
        setVisible(false);
}

void EditBox::onFocusGained()
{
    ORN_TRACE();
    Label::onFocusGained();
    setCaret(getText().getUtf8Length());
}

void EditBox::onFocusLost()
{
    ORN_TRACE();
    Label::onFocusLost();
    invalidateAppearance();
}

bool EditBox::onKeyDown(int nKey, int nModifiers)
{
    ORN_TRACE();
    const String sText = getText();
    const int nLength = sText.getUtf8Length();
    // Backspace and Delete edit whatever modifiers are held.
    if (nKey == KeyBackspace) {
        if (m_nCaret > 0) {
            --m_nCaret;
            setText((sText.utf8Left(m_nCaret) + sText.utf8Mid(m_nCaret + 1)).getBuffer());
        }
        notifyChange();
        return true;
    }
    if (nKey == KeyDelete) {
        if (m_nCaret < nLength)
            setText((sText.utf8Left(m_nCaret) + sText.utf8Mid(m_nCaret + 1)).getBuffer());
        notifyChange();
        return true;
    }
    if ((nModifiers & ~KeyModLocks) != 0)
        return false;
    switch (nKey) {
    case KeyLeft:
        setCaret(m_nCaret - 1);
        return true;
    case KeyRight:
        setCaret(m_nCaret + 1);
        return true;
    case KeyHome:
        setCaret(0);
        return true;
    case KeyEnd:
        setCaret(nLength);
        return true;
    case KeyTab:
    case KeyReturn:
    case KeyEscape:
        // Straight to the mode itself (not its input handlers): the dialog
        // decides what Enter, Esc and Tab do, whatever it answers.
        if (GameMode* pHolder = getHolder())
            pHolder->onKeyDown(nKey, nModifiers);
        return true;
    default:
        return false;
    }
}

bool EditBox::onChar(int nChar)
{
    ORN_TRACE();
    if (nChar == 0 || isControlCharacter(nChar))
        return false;
    const String sText = getText();
    if (m_bFull || (m_nMaxLength != -1 && sText.getUtf8Length() >= m_nMaxLength))
        return true;
    const String sChar = Orn::utf8FromCodepoint(static_cast<unsigned int>(nChar));
    if (!m_sAllowedChars.isEmpty() && m_sAllowedChars.find(sChar.getBuffer()) < 0)
        return false;
    if (!m_sForbiddenChars.isEmpty() && m_sForbiddenChars.find(sChar.getBuffer()) >= 0)
        return false;
    const String sNew = sText.utf8Left(m_nCaret) + sChar + sText.utf8Mid(m_nCaret);
    if (getFixedWidth() > 0 && getFont()->getTextWidth(sNew.getBuffer()) > getFixedWidth()) {
        // Full from here on, as at the length limit: a narrower character
        // typed next would fit, but taking it would leave out the one
        // before it, and the text would not be what was typed.
        m_bFull = true;
        return true;
    }
    ++m_nCaret;
    setText(sNew.getBuffer());
    notifyChange();
    return true;
}

void EditBox::notifyChange()
{
    ORN_TRACE();
    if (getId() != -1)
        fire();
}

void EditBox::onAddedToHolder()
{
    ORN_TRACE();
    Label::onAddedToHolder();
    setTarget(getHolder());
}

void EditBox::onRemovedFromHolder()
{
    ORN_TRACE();
    if (getHolder() && getTarget() == static_cast<ICallbackTarget*>(getHolder()))
        setTarget(nullptr);
    Label::onRemovedFromHolder();
}
