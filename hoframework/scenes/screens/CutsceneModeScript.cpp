// The cut-scene script: its words (background, fades, characters added,
// shown, hidden, slid and given new emotions, and the two speech words).
#include "hoframework/scenes/screens/CutsceneMode.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/script/ScriptReaderContext.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCLinearPath.h"
#include "tessel/graphics/controllers/SCRemove.h"
#include "tessel/graphics/controllers/SCWhenDone.h"

#include <memory>

namespace {

// Seconds of the cross-fade between two emotions.
const float EMOTION_FADE_TIME = 0.25f;
// SCLinearPath: the value is a duration.
const int PATH_BY_DURATION = 0;
// The largest position or layer a script may give, either way.
const int MAX_SCRIPT_INT = 1 << 29;

} // namespace

// Each word with the fewest tokens its line holds, the word included. The
// speech words are handled in executeCommand: they pause the reader.
const ReaderWord<CutsceneMode> CutsceneMode::s_aWords[] = {
    { "background", 2, &CutsceneMode::wordBackground },
    { "fadeend", 1, &CutsceneMode::m_bFadeAtEnd, true },
    { "fadestart", 1, &CutsceneMode::m_bFadingIn, true },
    { "fadetransitions", 2, &CutsceneMode::m_bFadeTransitions },
    { "autoflip", 2, &CutsceneMode::m_bAutoFlip },
    { "slidecharacter", 4, &CutsceneMode::wordSlideCharacter },
    { "addcharacter", 3, &CutsceneMode::wordAddCharacter },
    { "showcharacter", 3, &CutsceneMode::wordShowCharacter },
    { "hidecharacter", 3, &CutsceneMode::wordHideCharacter },
    { "changeemotion", 3, &CutsceneMode::wordChangeEmotion },
};

bool CutsceneMode::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    m_nTokenIndex = 1;
    if ((pContext && pContext->m_pCurTemplate) || lTokens.isEmpty())
        return ScriptReader::executeCommand(pContext, lTokens, pReader);
    Orn::String sWord = lTokens[0].toLower();
    if (sWord == "speak" || sWord == "characterspeak") {
        const bool bSpeak = sWord == "speak";
        requireTokens(lTokens, bSpeak ? 3 : 4);
        Orn::String sRest = getRestOfLine(lTokens, 1);
        if (bSpeak)
            speak(sRest.getBuffer());
        else
            characterSpeak(sRest.getBuffer());
        pause(pReader, pContext);
        return true;
    }
    return runScriptWords(s_aWords, *this, pContext, lTokens)
        || ScriptReader::executeCommand(pContext, lTokens, pReader);
}

int CutsceneMode::getScriptInt(const Orn::String& sToken)
{
    ORN_TRACE();
    return getIntInRange(Orn::List<Orn::String>(sToken), 0, -MAX_SCRIPT_INT, MAX_SCRIPT_INT);
}

void CutsceneMode::wordBackground(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // A copy of its own, so that its hot spot leaves the cached picture alone.
    Orn::SmartPtr<Image> pImage = getImage(lTokens, -1)->clone(false);
    pImage->alignHotSpot(Image::HOT_SPOT_CENTER);
    m_pBackground = addSprite(new Sprite(pImage, m_nScreenWidth / 2, m_nScreenHeight / 2, 0));
}

void CutsceneMode::wordSlideCharacter(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    CSCharacter* pCharacter = requireCharacter(lTokens[1]);
    Orn::SmartPtr<Sprite> pSprite = pCharacter->pSprite;
    Point from = pSprite->getPosition();
    int x = getScriptInt(lTokens[2]);
    float fSeconds = getFloatInRange(lTokens, 3, 0.0f, SCRIPT_MAX_SECONDS);
    pSprite->addController(new SCLinearPath(from, Point(static_cast<float>(x), from.y), fSeconds, PATH_BY_DURATION));
    updateCharacterImage(pCharacter, x);
}

void CutsceneMode::wordAddCharacter(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::String sName = lTokens[1];
    int x = getScriptInt(lTokens[2]);
    int nLayer = lTokens.size() > 3 ? getScriptInt(lTokens[3]) : 1;
    int y = lTokens.size() > 4 ? getScriptInt(lTokens[4]) : 0;
    std::unique_ptr<CSCharacter> pCharacter(new CSCharacter());
    pCharacter->sName = sName;
    pCharacter->sEmotion = "normal";
    Orn::SmartPtr<Image> pImage = getCharacterImage(sName.getBuffer(), "normal");
    pImage->alignHotSpot(Image::HOT_SPOT_HCENTER | Image::HOT_SPOT_TOP);
    pCharacter->pSprite = addSprite(new Sprite(pImage, x, y, nLayer + 1));
    // A character added again under its name replaces the earlier record;
    // the earlier figure stays on the screen.
    CSCharacter* pReplaced = m_hCharacters.hasKey(sName) ? m_hCharacters.get(sName) : nullptr;
    CSCharacter* pAdded = pCharacter.release();
    m_hCharacters.set(sName, pAdded);
    delete pReplaced;
    pAdded->pSprite->setClipRect(getScreenRect());
    updateCharacterImage(pAdded, m_nScreenWidth / 2);
}

void CutsceneMode::wordShowCharacter(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    CSCharacter* pCharacter = requireCharacter(lTokens[1]);
    pCharacter->pSprite->addController(
        new SCLinearFade(0.0f, 1.0f, getFloatInRange(lTokens, 2, 0.0f, SCRIPT_MAX_SECONDS), true));
}

void CutsceneMode::wordHideCharacter(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    CSCharacter* pCharacter = requireCharacter(lTokens[1]);
    pCharacter->pSprite->addController(
        new SCLinearFade(1.0f, 0.0f, getFloatInRange(lTokens, 2, 0.0f, SCRIPT_MAX_SECONDS), true));
}

void CutsceneMode::wordChangeEmotion(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    CSCharacter* pCharacter = requireCharacter(lTokens[1]);
    pCharacter->sEmotion = lTokens[2];
    Orn::SmartPtr<Sprite> pSprite = pCharacter->pSprite;
    Orn::SmartPtr<Image> pOld = pSprite->getImage();
    float fOldScaleX = pSprite->getScaleX();
    updateCharacterImage(pCharacter, m_nScreenWidth / 2);
    Orn::SmartPtr<Image> pNew = pSprite->getImage();
    if (pOld && pOld->getName() != pNew->getName() && !m_bFirstEmotionChange) {
        // The old face on top of the new one, fading away while the new
        // one comes up beneath it.
        Orn::SmartPtr<Sprite> pFading(new Sprite(pOld, pSprite->getPosition(), pSprite->getZOrder() + 1));
        pFading->setClipRect(getScreenRect());
        pFading->setScale(fOldScaleX, pSprite->getScaleY());
        addSprite(pFading);
        if (m_bFadeTransitions) {
            pFading->addController(new SCLinearFade(1.0f, 0.0f, EMOTION_FADE_TIME, true));
            pSprite->addController(new SCLinearFade(0.0f, 1.0f, EMOTION_FADE_TIME, true));
        }
        pFading->addController(new SCWhenDone(new SCRemove()));
    }
    m_bFirstEmotionChange = false;
}
