// Making a theme current.
#include "tessel/core/GameApp.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/ui/Theme.h"

void GameApp::setThemeObject(Orn::SmartPtr<Theme> pTheme)
{
    ORN_TRACE();
    ORN_ASSERT(!pTheme.isNull());
    if (m_pTheme.get() != pTheme.get())
        m_pTheme = pTheme;
    // Also for the same theme: its cursor may have changed.
    setCursorImage(m_pTheme->getDefaultCursor());
}
