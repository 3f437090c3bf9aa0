// Glyph-sheet text tinted in the font's colours.
#include "tessel/ui/fonts/SimpleFont.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Image.h"
#include "tessel/ui/widgets/ImagePtrArrayWrapper.h"
#include "tessel/ui/fonts/SimpleFontCore.h"

SimpleFont::SimpleFont() {}

SimpleFont::~SimpleFont() {}

// The core is assigned directly rather than through setCore, so setMetrics is not called here. The
// clone shares the same glyph and tinted tables, and takes the base-class state through copyFrom.
Orn::SmartPtr<Font> SimpleFont::clone()
{
    ORN_TRACE();
    Orn::SmartPtr<SimpleFont> pClone(new SimpleFont());
    pClone->m_pCore = m_pCore;
    pClone->copyFrom(*this);
    pClone->m_sName = m_sName;
    return pClone;
}

void SimpleFont::renderText(Orn::SmartPtr<Image> pTarget, int x, int y, const char* pszText)
{
    ORN_TRACE();
    // A font with no core, one that has not loaded glyphs yet, draws nothing.
    if (m_pCore)
        m_pCore->render(pTarget, x, y, pszText, *this);
}

Orn::String SimpleFont::getName() { return m_sName; }

void SimpleFont::loadGlyphs(Orn::SmartPtr<Image> pSheet)
{
    ORN_TRACE();
    ORN_ASSERT(pSheet);
    // The name is set before the sheet is parsed, and the new core is attached only after load
    // returns. Fonts cloned earlier keep their old core.
    m_sName = pSheet->getName();
    Orn::SmartPtr<SimpleFontCore> pCore(new SimpleFontCore());
    pCore->load(pSheet);
    setCore(pCore);
}

ImagePtrArrayWrapper* SimpleFont::getGlyphs() { return m_pCore ? m_pCore->getGlyphs() : nullptr; }

void SimpleFont::setCore(const Orn::SmartPtr<SimpleFontCore>& pCore)
{
    ORN_TRACE();
    m_pCore = pCore;
    // A null core leaves the previous metrics in place.
    if (m_pCore)
        setMetrics(m_pCore->getSpacing(), m_pCore->getSpaceWidth(), m_pCore->getHeight());
}

Orn::SmartPtr<Font> SimpleFontFactory::create(const Orn::List<Orn::String>& lArgs)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    Orn::SmartPtr<SimpleFont> pFont(new SimpleFont());
    // Only the first argument is read.
    pFont->loadGlyphs(pApp->getImage(lArgs.get(0).getBuffer()));
    return pFont;
}
