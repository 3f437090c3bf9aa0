// The base of every dialog: a screen floating over the one below, with a
// shaded backdrop and a centred, framed layout table of texts, pictures and
// buttons.
#pragma once

#include "orn2/SmartPtr.h"
#include "tessel/core/app/GameMode.h"

class Font;
class Image;
class Label;
class Table;

// Pushed like any screen or run with GameApp::runModal. Items go into a
// table's current cell (its last cell; one is made when the table has
// none); callers that want a new row or cell make it on the table first.
// Alignment flags are the table's: 2 right, 4 centred, else left; 0x10
// bottom, 0x20 middle, else top. The operations call one another through
// the virtual table, so an override of one changes the others that use it.
// The table is laid out and centred when the dialog becomes the top.
class DialogMode : public GameMode {
public:
    // See-through; a dialog that is not blocking also lets the screen below
    // go on updating. The table has its frame on and a minimum size of 1 x 1.
    explicit DialogMode(bool bBlocking);
    ~DialogMode() override;

    // The half-transparent shade over the screen below.
    void onEnter() override;
    // Hides the table; the sprites stay (they go with the dialog).
    void onClose() override;
    // Shows the mouse cursor, then centres the table (relayout).
    void onActivate() override;

    virtual Orn::SmartPtr<Table> getTable();
    // Lays the table out, centres it on the screen (integer halves of what
    // is left over), shows it and lays it out again.
    virtual void relayout();
    // A sprite of the picture at (0, 0), z-order 0, added to the dialog and
    // to the table's current cell.
    virtual void addImageInTable(Orn::SmartPtr<Table> pTable, Orn::SmartPtr<Image> pImage, int nAlignment);
    // The application's picture of that name.
    virtual void addImageByNameInTable(Orn::SmartPtr<Table> pTable, const char* pszName, int nAlignment);
    virtual void addImage(Orn::SmartPtr<Image> pImage, int nAlignment);
    virtual void addImageByName(const char* pszName, int nAlignment);
    // A label of the text in the dialog's text font (when set), wrapped to
    // the maximum text width when it is wider, added to the dialog and to
    // the table's current cell.
    virtual Orn::SmartPtr<Label> addLabelInTable(Orn::SmartPtr<Table> pTable, const char* pszText, int nAlignment);
    virtual Orn::SmartPtr<Label> addLabel(const char* pszText, int nAlignment);
    // A picture when the application has one of that name (null comes
    // back); else a label of the localised text when the text is a string
    // key; else a label of the text as it stands.
    virtual Orn::SmartPtr<Label> addTextInTable(Orn::SmartPtr<Table> pTable, const char* pszText, int nAlignment);
    virtual Orn::SmartPtr<Label> addText(const char* pszText, int nAlignment);

    // Pixels; labels added later that are wider are wrapped to it (500 at
    // first).
    void setMaxTextWidth(int nWidth) { m_nMaxTextWidth = nWidth; }
    int getMaxTextWidth() const { return m_nMaxTextWidth; }
    // Given to every label added later; null: the labels' own default.
    void setTextFont(Orn::SmartPtr<Font> pFont);
    Orn::SmartPtr<Font> getTextFont() const;
    // The theme frame style of the table's frame.
    void setFrameStyle(const char* pszStyle);

protected:
    Orn::SmartPtr<Table> m_pTable;
    int m_nMaxTextWidth;
    Orn::SmartPtr<Font> m_pTextFont;
};
