// The demo case's evidence scene as the frame benchmarks draw it
// (EvidenceSceneFrameBench, StatueFrameBench, StatueOverMapFrameBench):
// pushed with the player's magnifying glass on and tips off, and the
// pointer circling over its picture, which the glass follows and is rebuilt
// for.
#pragma once

#include "corvane2/developer/DemoEvidenceScene.h"
#include "corvane2/player/CorvaneProfile.h"
#include "tessel/core/app/GameApp.h"

#include <cmath>

// The scene pushed onto the game's screens; null without a player.
inline DemoEvidenceScene* pushEvidenceScene(GameApp* pApp)
{
    if (!g_pProfile)
        return nullptr;
    g_pProfile->m_bMagnifierShown = true;
    g_pProfile->m_bTipsEnabled = false;
    DemoEvidenceScene* pScene = new DemoEvidenceScene("c01_s01");
    pApp->pushMode(pScene);
    return pScene;
}

// The pointer a step further round its circle (*pfAngle, radians, moves
// on), told to the scene as a move.
inline void circlePointer(GameApp* pApp, DemoEvidenceScene* pScene, float* pfAngle)
{
    *pfAngle += 0.05f;
    const int x = 460 + static_cast<int>(180.0f * std::cos(*pfAngle));
    const int y = 280 + static_cast<int>(150.0f * std::sin(*pfAngle));
    pApp->setMousePosition(x, y);
    pScene->onMouseMove(x, y);
}
