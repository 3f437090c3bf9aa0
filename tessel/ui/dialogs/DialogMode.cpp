// The dialog base: its layout table, the items added to it, the centring
// and the shade.
#include "tessel/ui/dialogs/DialogMode.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/widgets/Label.h"
#include "tessel/ui/widgets/Table.h"

using Orn::SmartPtr;

DialogMode::DialogMode(bool bBlocking) : m_nMaxTextWidth(500)
{
    ORN_TRACE();
    // A blocking dialog only lets the screen below show; a non-blocking one also lets it keep
    // updating.
    addFlags(bBlocking ? MF_SEE_THROUGH : MF_SEE_THROUGH | MF_UPDATE_THROUGH);
    m_pTable = new Table(this);
    m_pTable->setFrameVisible(true);
    m_pTable->setSizeWH(1, 1);
}

DialogMode::~DialogMode() {}

void DialogMode::onEnter()
{
    ORN_TRACE();
    // Half-transparent.
    addShade(0.5f);
}

void DialogMode::onClose()
{
    ORN_TRACE();
    m_pTable->setVisible(false);
}

void DialogMode::onActivate()
{
    ORN_TRACE();
    // The cursor is shown on every activation, so a dialog is usable even when the screen below
    // hides the cursor.
    GameApp::get()->showCursor(true);
    relayout();
}

SmartPtr<Table> DialogMode::getTable() { return m_pTable; }

void DialogMode::relayout()
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    // The first layout gives the size used for centring. For example, a 301 x 200 table on an 800
    // x 600 screen goes to (249, 200). The table is then shown and laid out again at that
    // position.
    m_pTable->relayout();
    int w = 0, h = 0;
    m_pTable->getSizeWH(&w, &h);
    m_pTable->setPositionI((pApp->getScreenWidth() - w) / 2, (pApp->getScreenHeight() - h) / 2);
    m_pTable->setVisible(true);
    m_pTable->relayout();
}

void DialogMode::addImageInTable(SmartPtr<Table> pTable, SmartPtr<Image> pImage, int nAlignment)
{
    ORN_TRACE();
    // The position is a placeholder; the table places the sprite.
    SmartPtr<Sprite> pSprite(new Sprite(pImage, 0, 0, 0));
    // The dialog holds the sprite, and the table only arranges it.
    addSprite(pSprite);
    pTable->addLayer(pSprite, nAlignment);
}

void DialogMode::addImageByNameInTable(SmartPtr<Table> pTable, const char* pszName, int nAlignment)
{
    ORN_TRACE();
    addImageInTable(pTable, GameApp::get()->getImage(pszName), nAlignment);
}

void DialogMode::addImage(SmartPtr<Image> pImage, int nAlignment)
{
    ORN_TRACE();
    addImageInTable(getTable(), pImage, nAlignment);
}

void DialogMode::addImageByName(const char* pszName, int nAlignment)
{
    ORN_TRACE();
    addImageByNameInTable(getTable(), pszName, nAlignment);
}

SmartPtr<Label> DialogMode::addLabelInTable(SmartPtr<Table> pTable, const char* pszText, int nAlignment)
{
    ORN_TRACE();
    SmartPtr<Label> pLabel(new Label(pszText));
    if (m_pTextFont)
        pLabel->setFont(m_pTextFont);
    // For example, a label 640 pixels wide with the default maximum is rewrapped to 500.
    const Rect bounds = pLabel->getBounds();
    if (bounds.getRight() - bounds.getLeft() > m_nMaxTextWidth)
        pLabel->setWidth(m_nMaxTextWidth, true);
    addSprite(pLabel);
    pTable->addLayer(pLabel, nAlignment);
    return pLabel;
}

SmartPtr<Label> DialogMode::addLabel(const char* pszText, int nAlignment)
{
    ORN_TRACE();
    return addLabelInTable(getTable(), pszText, nAlignment);
}

SmartPtr<Label> DialogMode::addTextInTable(SmartPtr<Table> pTable, const char* pszText, int nAlignment)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    // A picture name wins over a string key of the same name.
    if (pApp->hasImage(pszText)) {
        addImageByNameInTable(pTable, pszText, nAlignment);
        // Callers must expect null here, as no label was made.
        return SmartPtr<Label>();
    }
    if (pApp->hasString(pszText))
        return addLabelInTable(pTable, pApp->getString(pszText), nAlignment);
    return addLabelInTable(pTable, pszText, nAlignment);
}

SmartPtr<Label> DialogMode::addText(const char* pszText, int nAlignment)
{
    ORN_TRACE();
    return addTextInTable(getTable(), pszText, nAlignment);
}

void DialogMode::setTextFont(SmartPtr<Font> pFont) { m_pTextFont = pFont; }

SmartPtr<Font> DialogMode::getTextFont() const { return m_pTextFont; }

void DialogMode::setFrameStyle(const char* pszStyle)
{
    ORN_TRACE();
    m_pTable->setFrameStyle(pszStyle);
}
