// The one-line text entry: a label whose text the user edits at a caret
// while it holds its mode's keyboard focus.
#pragma once

#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/ui/widgets/Label.h"

class Image;

// Text is UTF-8; the caret, the deletions and the length limit count
// characters, so no edit splits a character. A left or right press on an
// enabled box gives it the focus; the caret then goes to the end and an
// underscore marks it in the picture (it does not blink). Typed characters
// are inserted at the caret unless they are control characters (Shift or
// Ctrl with some keys type them) or the length limit, the fixed width or
// the character sets refuse them. A character the fixed width refuses
// fills the box: it takes no character, however narrow, until its text is
// shortened or set, so the text is always what was typed up to the first
// character that did not fit. Backspace and Delete remove a character;
// Left, Right, Home and End move the caret; Tab, Return and Escape go to the
// holding mode's own onKeyDown. A key with Shift, Ctrl or Alt held only
// edits for Backspace and Delete; the lock states do not count.
//
// After every edit (and every Backspace or Delete, even one that removes
// nothing) the trigger fires, unless its id is -1, which it is at first:
// the owner sets the id to hear of changes. The holding mode becomes the
// target whenever the box is added to one.
class EditBox : public Label {
public:
    // No text at (0, 0), z-order 0, no fixed width, enabled.
    EditBox();
    // With a fixed text width (0: none), which is also the widest text the
    // box accepts.
    EditBox(int x, int y, int nZOrder, int nWidth, bool bEnabled);
    EditBox(int x, int y, int nZOrder, Orn::SmartPtr<Image> pBackground, bool bEnabled);
    ~EditBox() override;

    // A caret at or past the new text's end goes to its end; a full box
    // takes characters again.
    void setText(const char* pszText) override;
    // Clamped to 0 .. the text's length in characters.
    void setCaret(int nPosition);
    int getCaret() const { return m_nCaret; }
    // -1: no limit. Limits and sets only check what is typed from now on.
    void setMaxLength(int nLength) { m_nMaxLength = nLength; }
    int getMaxLength() const { return m_nMaxLength; }
    // When not empty, only characters found in it can be typed.
    void setAllowedChars(const char* pszChars) { m_sAllowedChars = pszChars; }
    // When not empty, characters found in it cannot be typed.
    void setForbiddenChars(const char* pszChars) { m_sForbiddenChars = pszChars; }

    // While focused, with room for the caret (the width of "__").
    int getTextWidth() override;
    // The label, then the caret while focused.
    void updateAppearance() override;

    // The caret goes to the end.
    void onFocusGained() override;
    void onFocusLost() override;
    bool onKeyDown(int nKey, int nModifiers) override;
    // A refused character is not consumed, so it reaches the mode; one
    // swallowed by the limits is.
    bool onChar(int nChar) override;
    void onAddedToHolder() override;
    // Forgets the mode as its target.
    void onRemovedFromHolder() override;

private:
    void initEditBox();
    // The change report: fires unless the id is -1.
    void notifyChange();
    // The first nCount characters as drawn (masked when the label has a mask).
    Orn::String getDisplayPrefix(int nCount) const;

    int m_nCaret;
    // A character was refused for the fixed width, and the text has not
    // been set since.
    bool m_bFull;
    int m_nMaxLength;
    Orn::String m_sAllowedChars;
    Orn::String m_sForbiddenChars;
};
