// The multi-jigsaw's entry: the script read as the stock jigsaw reads it,
// then the row layout from the stored puzzle seed.
#include "corvane2/picturepuzzles/MultiPuzzleJigsaw.h"

#include "corvane2/picturepuzzles/PzRemoveLayers.h"
#include "corvane2/player/CorvaneProfile.h"
#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Sprite.h"

MultiPuzzleJigsaw::MultiPuzzleJigsaw(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleJigsaw(pszName, lArgs)
{
}

MultiPuzzleJigsaw::~MultiPuzzleJigsaw() {}

void MultiPuzzleJigsaw::onEnter()
{
    ORN_TRACE();
    PuzzleMode::onEnter();
    readScriptAndDimPieces();
    if (g_pProfile)
        m_random.seed(static_cast<unsigned>(g_pProfile->m_nPuzzleSeed));
    if (m_startArea.isEmpty()) {
        GameApp* pApp = GameApp::get();
        m_startArea.set(0, 0, pApp->getScreenWidth(), pApp->getScreenHeight(), false);
    }
    // The same draws in the same order as the layer removal's collect
    // places and end angles.
    PzRemoveLayers::drawLayout(m_random, m_lPieces.size(), m_startArea, Point(0.0f, 0.0f), &m_lRowPositions,
        &m_lStartAngles);
    for (int i = 0; i < m_lPieces.size(); ++i) {
        Orn::SmartPtr<Sprite> pSprite = m_lPieces[i]->getSprite();
        pSprite->setRotation(m_bRotatable ? m_lStartAngles[i] : 0.0f);
        pSprite->setPosition(m_lRowPositions[i]);
    }
}
