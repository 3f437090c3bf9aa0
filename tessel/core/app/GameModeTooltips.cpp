// A screen's tooltips: the records, their pictures (themed button faces),
// the rest countdown and the placement next to the pointer.
#include "tessel/core/app/GameMode.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/theme/Theme.h"

#include <climits>

using Orn::SmartPtr;
using Orn::String;

Tooltip::Tooltip() : m_bEnabled(true), m_bFixed(false) {}

Tooltip::~Tooltip() {}

// Returns "Tooltip" only when an application exists and its theme has a button style of that name;
// otherwise an empty string.
Orn::String GameMode::defaultTooltipStyle()
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    SmartPtr<Theme> pTheme = pApp ? pApp->getTheme() : SmartPtr<Theme>();
    return pTheme && pTheme->hasButtonStyle("Tooltip") ? String("Tooltip") : String();
}

// The tooltip is fixed exactly when position differs from the tooltipFollowsPointer value (-1000,
// -1000). The sprite must exist before setTooltipText, because renderTooltip writes the picture
// into m_pSprite. It starts hidden, and only showTooltip makes it visible.
TooltipHandle GameMode::addTooltip(const Rect& area, const char* pszText, const Point& position)
{
    ORN_TRACE();
    Tooltip* pTooltip = new Tooltip();
    pTooltip->m_area = area;
    pTooltip->m_bFixed = position != tooltipFollowsPointer();
    pTooltip->m_position = position;
    TooltipHandle hTooltip = m_lTooltips.append(pTooltip);
    // Above every other sprite of the mode.
    pTooltip->m_pSprite = new Sprite();
    addSprite(pTooltip->m_pSprite);
    pTooltip->m_pSprite->setVisible(false);
    pTooltip->m_pSprite->setZOrder(INT_MAX);
    setTooltipText(hTooltip, pszText);
    return hTooltip;
}

// The handle is invalid afterwards. The sprite leaves the screen before the record is freed.
void GameMode::removeTooltip(TooltipHandle hTooltip)
{
    ORN_TRACE();
    ORN_ASSERT(hTooltip);
    Tooltip* pTooltip = hTooltip->m_value;
    removeSprite(pTooltip->m_pSprite);
    m_lTooltips.removeNode(hTooltip);
    // Without this reset, showTooltip would read the freed node through m_hCurrentTooltip.
    if (m_hCurrentTooltip == hTooltip)
        m_hCurrentTooltip = nullptr;
    delete pTooltip;
}

// Every sprite is removed before any record is deleted. Afterwards every handle of this screen is
// invalid.
void GameMode::freeTooltips()
{
    ORN_TRACE();
    for (Tooltip* pTooltip : m_lTooltips)
        removeSprite(pTooltip->m_pSprite);
    for (Tooltip* pTooltip : m_lTooltips)
        delete pTooltip;
    m_lTooltips.clear();
    m_hCurrentTooltip = nullptr;
}

// The tooltip's own style wins and the screen's m_sTooltipStyle is the fallback. For example, with
// an empty m_sStyle and m_sTooltipStyle "Tooltip", the button face is drawn in style "Tooltip". A
// theme is required here even though defaultTooltipStyle tolerates its absence.
void GameMode::renderTooltip(Tooltip* pTooltip)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    SmartPtr<Theme> pTheme = pApp ? pApp->getTheme() : SmartPtr<Theme>();
    ORN_ASSERT(pTheme);
    const String& sStyle = pTooltip->m_sStyle.isEmpty() ? m_sTooltipStyle : pTooltip->m_sStyle;
    SmartPtr<Image> pPicture = pTheme->getButtonImage(pTooltip->m_sText.getBuffer(), 0, -1, sStyle.getBuffer());
    // Setting an image shows the sprite; the tooltip keeps what it was.
    Sprite* pSprite = pTooltip->m_pSprite.get();
    const bool bVisible = pSprite->isVisible();
    pSprite->setImage(pPicture);
    pSprite->setVisible(bVisible);
}

void GameMode::setTooltipText(TooltipHandle hTooltip, const char* pszText)
{
    ORN_TRACE();
    ORN_ASSERT(hTooltip);
    // A null text is stored as an empty caption, and the picture is redrawn at once.
    hTooltip->m_value->m_sText = pszText ? pszText : "";
    renderTooltip(hTooltip->m_value);
}

void GameMode::setTooltipStyle(TooltipHandle hTooltip, const char* pszStyle)
{
    ORN_TRACE();
    ORN_ASSERT(hTooltip);
    // Null or empty means the screen's style is used at the next render, which happens here.
    hTooltip->m_value->m_sStyle = pszStyle ? pszStyle : "";
    renderTooltip(hTooltip->m_value);
}

void GameMode::setTooltipArea(TooltipHandle hTooltip, const Rect& area)
{
    ORN_ASSERT(hTooltip);
    // Takes effect at the next showTooltip; the picture is not redrawn.
    hTooltip->m_value->m_area = area;
}

void GameMode::setTooltipEnabled(TooltipHandle hTooltip, bool bEnabled)
{
    ORN_ASSERT(hTooltip);
    hTooltip->m_value->m_bEnabled = bEnabled;
}

void GameMode::setTooltipFixed(TooltipHandle hTooltip, bool bFixed)
{
    ORN_ASSERT(hTooltip);
    hTooltip->m_value->m_bFixed = bFixed;
}

void GameMode::setTooltipPosition(TooltipHandle hTooltip, const Point& position)
{
    ORN_ASSERT(hTooltip);
    hTooltip->m_value->m_position = position;
    // Passing the follow-pointer value leaves m_bFixed as it was; only setTooltipFixed(false)
    // makes the tooltip follow the pointer again.
    if (position != tooltipFollowsPointer())
        hTooltip->m_value->m_bFixed = true;
}

void GameMode::setTooltipDelay(float fSeconds)
{
    m_fTooltipDelay = fSeconds;
    // Restarts the countdown. With a negative delay, updateTooltips returns at once and never
    // shows a tooltip.
    m_fTooltipCountdown = fSeconds;
}

void GameMode::hideTooltips()
{
    ORN_TRACE();
    // Only the sprites are hidden; the current tooltip and the countdown stay as they are.
    for (Tooltip* pTooltip : m_lTooltips)
        pTooltip->m_pSprite->setVisible(false);
}

void GameMode::showTooltip()
{
    ORN_TRACE();
    // Without tooltips there is nothing to pick (the pointer is not read).
    if (m_lTooltips.isEmpty())
        return;
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    int mx = 0, my = 0;
    pApp->getMousePosition(&mx, &my);
    hideTooltips();
    // The current tooltip is kept while the pointer stays in its area, without its enabled flag
    // being checked again. Otherwise the first enabled tooltip in list order whose area holds the
    // pointer is chosen.
    if (!m_hCurrentTooltip || !m_hCurrentTooltip->m_value->m_area.contains(mx, my)) {
        m_hCurrentTooltip = nullptr;
        for (TooltipHandle hNode = m_lTooltips.getHead(); hNode; hNode = hNode->m_pNext) {
            if (hNode->m_value->m_bEnabled && hNode->m_value->m_area.contains(mx, my)) {
                m_hCurrentTooltip = hNode;
                break;
            }
        }
    }
    if (!m_hCurrentTooltip)
        return;

    Tooltip* pTooltip = m_hCurrentTooltip->m_value;
    Sprite* pSprite = pTooltip->m_pSprite.get();
    pSprite->setVisible(true);
    Point p = pTooltip->m_bFixed ? pTooltip->m_position
                                 : Point(static_cast<float>(mx), static_cast<float>(my)) + m_tooltipOffset;
    SmartPtr<Image> pPicture = pSprite->getImage();
    const int w = pPicture ? pPicture->getWidth() : 0;
    const int h = pPicture ? pPicture->getHeight() : 0;
    const int nScreenWidth = pApp->getScreenWidth();
    const int nScreenHeight = pApp->getScreenHeight();
    // Kept on the screen; a picture larger than the screen starts before it.
    if (p.x < 0.0f)
        p.x = 0.0f;
    else if (p.x + w > nScreenWidth)
        p.x = static_cast<float>(nScreenWidth - w);
    if (p.y < 0.0f)
        p.y = 0.0f;
    else if (p.y + h > nScreenHeight)
        p.y = static_cast<float>(nScreenHeight - h);
    pSprite->setPosition(p);
}

void GameMode::updateTooltips(float dt)
{
    if (m_fTooltipCountdown < 0.0f)
        return;
    m_fTooltipCountdown -= dt;
    // Shows at most once per countdown: after the countdown drops below zero, the early return
    // above stops further calls until setTooltipDelay restarts it. For example, with a delay of
    // 0.5 and dt of 0.2 the countdown goes 0.3, 0.1, -0.1, and the tooltip shows on the third
    // frame.
    if (m_fTooltipCountdown < 0.0f && !m_hCurrentTooltip)
        showTooltip();
}
