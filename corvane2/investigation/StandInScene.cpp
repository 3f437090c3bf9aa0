// LATER(The compare scene, the case map, the statue arms puzzle, and the demo case played end to end)
// The stand-in scene: its picture, its texts and the click that ends it.
#include "corvane2/investigation/StandInScene.h"

#include "corvane2/shell/CorvaneProfile.h"

#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/widgets/Label.h"

StandInScene::StandInScene(const char* pszKind, const char* pszName, const char* pszTitle)
    : PlayMode("GT_STANDIN_SCENE", "map"),
      m_sKind(pszKind),
      m_sName(pszName),
      m_bDone(false)
{
    ORN_TRACE();
    setTitleAndDescription(pszTitle, pszName);
}

StandInScene::~StandInScene() { ORN_TRACE(); }

void StandInScene::onEnter()
{
    ORN_TRACE();
    PlayMode::onEnter();
    getApp()->setMusicContext("Scene", 0);
    addSprite(new Sprite("standin_scene_bg", 0, 0, 0));
    // Only the scene's kind and name go into the text, each as a "%s".
    Orn::String sKind = Orn::String("STANDIN_SCENE_") + m_sKind.toUpper();
    Orn::SmartPtr<Label> pTitle(new Label(getString(sKind.getBuffer()), 120, 150, 1, 560, false));
    addSprite(pTitle);
    pTitle->setFontByName("Corvane::BookCaseTitle");
    pTitle->setAlignment(Font::ALIGN_HCENTER);
    pTitle->wrapText();
    Orn::SmartPtr<Label> pName(new Label(m_sName.getBuffer(), 120, 210, 1, 560, false));
    addSprite(pName);
    pName->setFontByName("Corvane::StandInText");
    pName->setAlignment(Font::ALIGN_HCENTER);
    Orn::SmartPtr<Label> pNote(new Label(getString("STANDIN_SCENE_TEXT"), 120, 260, 1, 560, false));
    addSprite(pNote);
    pNote->setFontByName("Corvane::StandInText");
    pNote->setAlignment(Font::ALIGN_HCENTER);
    pNote->wrapText();
}

bool StandInScene::onMouseUp(int /*nButton*/, int /*x*/, int /*y*/)
{
    ORN_TRACE();
    if (m_bDone || isOutOfTime())
        return true;
    m_bDone = true;
    g_pProfile->m_nCaseScore += SCENE_SCORE;
    setSceneOver();
    return true;
}
