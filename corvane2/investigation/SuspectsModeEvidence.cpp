// The suspects stage's evidence turns: the items laid out and memorised, one
// innocent's item changing each turn, accusations right and wrong, the
// suspects dealt out again, the culprit shown and the stage's end.
#include "corvane2/investigation/SuspectsMode.h"

#include "corvane2/player/CVTipManager.h"
#include "corvane2/player/CorvaneProfile.h"
#include "corvane2/player/TipData.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCDelayController.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCLinearPath.h"
#include "tessel/graphics/controllers/SCPlayAnimation.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCRemove.h"
#include "tessel/graphics/controllers/SCScale.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/fonts/FontFitting.h"

#include <algorithm>
#include <cmath>

using Orn::List;
using Orn::SmartPtr;
using Orn::String;

namespace {

// The item back and item picture stand this many pixels above the suspect's grid point, in both
// startItemsPhase and dealOut.
const float kItemRise = 110.0f;
// Every slideTo lasts this long, so suspects moved together all arrive together; accuse and
// dealOut rely on this when they put their done-callback on one portrait only.
const float kMoveSeconds = 0.5f;
const int kPlaceholderSize = 60;
// Until this tip counts as shown, changeHiddenItem makes the demo suspect's item the one that
// changes, and endChange shows the demo tip.
const char* const kChangedTip = "HELP_SuspectEvidenceChanged";
const char* const kDemoSuspect = "c01_s03";
const Point kCulpritPoint(482.0f, 310.0f);
const Point kGatherPoint(460.0f, 300.0f);
const Point kContinuePoint(468.0f, 579.0f);
const Point kArrowPoint(470.0f, 582.0f);

// Asks the current profile's tip manager whether the tip under this key has been shown.
bool tipWasShown(const char* pszKey) { return currentProfile().m_pTipManager->wasShown(pszKey); }

// The sprites of a suspect that stand at its grid point.
List<SmartPtr<Sprite>> figureOf(SMSuspect* pSuspect)
{
    // The portrait and caption back are always added; the caption is added only if a "text" line
    // created it.
    List<SmartPtr<Sprite>> l;
    l.append(pSuspect->pPortrait);
    l.append(pSuspect->pCaptionBack);
    if (pSuspect->pCaption)
        l.append(SmartPtr<Sprite>(pSuspect->pCaption));
    return l;
}

void slideTo(const SmartPtr<Sprite>& pSprite, const Point& to)
{
    // Starts from the sprite's position at this moment, so a slide begun while another is still
    // running starts from wherever the sprite stands.
    pSprite->addController(new SCLinearPath(pSprite->getPosition(), to, kMoveSeconds, SCLinearPath::ByDuration));
}

// The first suspect of the list not eliminated, or null.
SMSuspect* demoSuspect(const List<SMSuspect*>& lSuspects)
{
    // Matches only on the lowercased id and does not look at bEliminated. changeHiddenItem passes
    // the remaining suspects and showChangedItemTip passes the whole list.
    for (SMSuspect* pSuspect : lSuspects) {
        if (pSuspect->sId.toLower() == kDemoSuspect)
            return pSuspect;
    }
    return nullptr;
}

} // namespace

// Gives the bounds of the grid. Three columns span x 310..650, any other count spans 260..710.
// Three rows span y 110..475, four rows 100..475, and any other count 180..400.
Rect SuspectsMode::getItemsArea()
{
    const int nColumns = m_nCategoryCount[0];
    const int nRows = m_nCategoryCount[1];
    const int nLeft = nColumns == 3 ? 310 : 260;
    const int nRight = nColumns == 3 ? 650 : 710;
    int nTop = 180;
    int nBottom = 400;
    if (nRows == 3) {
        nTop = 110;
        nBottom = 475;
    } else if (nRows == 4) {
        nTop = 100;
        nBottom = 475;
    }
    return Rect(nLeft, nTop, nRight, nBottom);
}

// Spreads the cells evenly, with the first and last at the area's edges. For a 3 x 3 grid the area
// is 310..650 by 110..475, so dx = 340 / 2 = 170 and dy = 365 / 2 = 182 (truncated). Index 4 is
// column 1, row 1, giving (480, 292). The max(2, ...) keeps a count of 0 or 1 from dividing by
// zero.
Point SuspectsMode::getLayoutCell(int nIndex)
{
    const Rect area = getItemsArea();
    const int nColumns = std::max(2, m_nCategoryCount[0]);
    const int nRows = std::max(2, m_nCategoryCount[1]);
    const int dx = (area.getRight() - area.getLeft()) / (nColumns - 1);
    const int dy = (area.getBottom() - area.getTop()) / (nRows - 1);
    return Point(static_cast<float>(area.getLeft() + (nIndex % nColumns) * dx),
        static_cast<float>(area.getTop() + (nIndex / nColumns) * dy));
}

// sItems[nIndex] names the picture. If the app has no image by that name, a white square of
// kPlaceholderSize is drawn with the name as text and its hot spot centred.
SmartPtr<Image> SuspectsMode::getItemImage(SMSuspect* pSuspect, int nIndex)
{
    ORN_TRACE();
    const String& sName = pSuspect->sItems[nIndex];
    GameApp* pApp = getApp();
    if (pApp->hasImage(sName.getBuffer()))
        return getImage(sName.getBuffer());
    SmartPtr<Image> pImage = createImage(kPlaceholderSize, kPlaceholderSize, 1);
    pImage->fill(Color(255, 255, 255, 255));
    Rect box(0, 0, kPlaceholderSize, kPlaceholderSize);
    getThemeFont("Corvane::SmallDebug")->drawText(pImage, box, sName.getBuffer());
    pImage->alignHotSpot(Image::HOT_SPOT_CENTER);
    return pImage;
}

SmartPtr<Sprite> SuspectsMode::makeItemSprite(SmartPtr<Image> pImage, const Point& p)
{
    ORN_TRACE();
    // A copy whose hot spot is the centre of its pixels, so that it scales
    // about its middle; the sprite moves with the hot spot, so the picture
    // stands where it was.
    SmartPtr<Image> pCentred = pImage->clone(false);
    pCentred->setName(pImage->getName().getBuffer());
    const Point oldHot = pImage->getHotSpot();
    const Rect pixels = pImage->getPhysicalBounds();
    pCentred->setHotSpot((pixels.getLeft() + pixels.getRight()) / 2, (pixels.getTop() + pixels.getBottom()) / 2);
    // The 8 here lies between the 7 given to item backs and the 9 of the wrong cross.
    SmartPtr<Sprite> pItem(new Sprite(pCentred, p, 8));
    // Take a 60 x 60 picture with its hot spot at (0, 0). The copy's hot spot is (30, 30), so the
    // sprite moves by (30, 30) and its pixels cover the same screen area as before.
    pItem->moveBy(pCentred->getHotSpot() - oldHot);
    return pItem;
}

// Ends the header stage and lays out the evidence. Headers fade out and remove themselves, markers
// are removed at once, and each suspect slides to the cell of its index in m_lSuspects. Its item
// back and item, built from sItems[0], then fade in.
void SuspectsMode::startItemsPhase()
{
    ORN_TRACE();
    for (int nAxis = 0; nAxis < 2; ++nAxis) {
        // This is a copy with the labels appended. The member lists are cleared below, and the
        // fading sprites are reached through this copy.
        List<SmartPtr<Sprite>> lHeaders = m_lHeaderSprites[nAxis];
        for (const SmartPtr<Label>& pLabel : m_lHeaderLabels[nAxis])
            lHeaders.append(SmartPtr<Sprite>(pLabel));
        for (const SmartPtr<Sprite>& pSprite : lHeaders) {
            pSprite->addController(new SCLinearFade(1.0f, 0.0f, 0.33f, true));
            pSprite->addController(new SCRemoveWhenDone());
        }
        m_lHeaderLabels[nAxis].clear();
        m_lHeaderSprites[nAxis].clear();
        for (const SmartPtr<Sprite>& pMarker : m_lWrongMarkers[nAxis])
            removeSprite(pMarker);
        for (const SmartPtr<Sprite>& pMarker : m_lHintMarkers[nAxis])
            removeSprite(pMarker);
        m_lWrongMarkers[nAxis].clear();
        m_lHintMarkers[nAxis].clear();
    }
    for (int i = 0; i < m_lSuspects.size(); ++i) {
        SMSuspect* pSuspect = m_lSuspects[i];
        const Point p = getLayoutCell(i);
        for (const SmartPtr<Sprite>& pSprite : figureOf(pSuspect))
            slideTo(pSprite, p);
        const Point itemPoint(p.x, p.y - kItemRise);
        // Removing any earlier item sprites keeps a repeated call from leaving two sets on screen.
        if (pSuspect->pItemBack)
            removeSprite(pSuspect->pItemBack);
        if (pSuspect->pItem)
            removeSprite(pSuspect->pItem);
        pSuspect->pItemBack = new Sprite("sg_magnifying_bg", itemPoint, 7);
        pSuspect->pItem = makeItemSprite(getItemImage(pSuspect, 0), itemPoint);
        // The fade waits 0.5 s, the length of the slide, so items appear once the suspects have
        // arrived. updateMemorise waits for this fade to reach full alpha.
        for (const SmartPtr<Sprite>& pSprite : { pSuspect->pItemBack, pSuspect->pItem }) {
            addSprite(pSprite);
            pSprite->setAlpha(0.0f);
            pSprite->addController(new SCDelayController(0.5f, new SCLinearFade(0.0f, 1.0f, 0.5f, true)));
        }
    }
    m_pContinueButton = new CustomButton(ID_CONTINUE, "susp_btn_continue_normal", "susp_btn_continue_pressed",
        "susp_btn_continue_high", "susp_btn_continue_normal");
    m_pContinueButton->setZOrder(1116);
    // Places the button so that its centre lands on kContinuePoint.
    m_pContinueButton->setPositionI(static_cast<int>(kContinuePoint.x) - m_pContinueButton->getWidth() / 2,
        static_cast<int>(kContinuePoint.y) - m_pContinueButton->getHeight() / 2);
    addControl(m_pContinueButton);
    m_pUI->setStatusText("");
    m_pTipArrow = new AnimSprite("tip_arrow.anim", kArrowPoint, 1117);
    addSprite(m_pTipArrow);
    m_pTipArrow->play("default", 0.0f, -1);
    m_pTipArrow->addController(new SCPlayAnimation(false, false));
}

void SuspectsMode::updateLayoutWait(float dt)
{
    ORN_TRACE();
    // Counts down, clamped at zero. The body below runs once, because it moves the phase on to
    // PHASE_MEMORISE.
    m_fPhaseTime = std::max(0.0f, m_fPhaseTime - dt);
    if (m_fPhaseTime > 0.0f)
        return;
    queueSpeech(getString("StartSuspectsItems"), nullptr);
    startNextChildMode();
    startItemsPhase();
    m_nPhase = PHASE_MEMORISE;
    m_pUI->showInstructions("SuspectsMemorize");
}

void SuspectsMode::updateMemorise()
{
    ORN_TRACE();
    // The tip is shown only once the first suspect's item back has finished its fade-in, with
    // alpha exactly 1.0, and never if it was already shown or there are no suspects.
    if (tipWasShown("HELP_Memorize") || m_lSuspects.isEmpty() || !m_lSuspects[0]->pItemBack
        || m_lSuspects[0]->pItemBack->getAlpha() != 1.0f)
        return;
    TipData* pData = new TipData();
    pData->m_nX = 481;
    pData->m_nY = 270;
    pData->m_lArrows.append(kArrowPoint);
    pData->m_bOkButton = true;
    pData->m_bMirrorAreas = false;
    pData->m_bFixedPosition = true;
    currentProfile().m_pTipManager->tryShowTip(true, "HELP_Memorize", pData);
}

// m_fPhaseTime is set to -0.75 by a right accusation, so the fade-out starts 1.35 s after the
// click. lTaking includes the culprit, whose item fades along with the others; lRemaining does not
// include the culprit.
void SuspectsMode::updateChange(float dt)
{
    ORN_TRACE();
    m_fPhaseTime += dt;
    const float t = m_fPhaseTime;
    // The items of the suspects still in play fade out (0.6 s to 0.9 s),
    // one of them changes while they are hidden, and they fade back in
    // (1.5 s to 1.75 s); then the next accusation.
    List<SMSuspect*> lTaking;
    for (SMSuspect* pSuspect : m_lSuspects) {
        if (!pSuspect->bEliminated && pSuspect->pItem)
            lTaking.append(pSuspect);
    }
    List<SMSuspect*> lRemaining = getRemainingSuspects();
    if (t < 0.6f)
        return;
    if (t < 0.9f) {
        playChangeSound(1, "sfx_suspect_fade", !lRemaining.isEmpty());
        for (SMSuspect* pSuspect : lTaking)
            pSuspect->pItem->setAlpha(std::min(pSuspect->pItem->getAlpha(), 1.0f - (t - 0.6f) / 0.3f));
        return;
    }
    if (t < 1.5f) {
        for (SMSuspect* pSuspect : lTaking)
            pSuspect->pItem->setAlpha(0.0f);
        // changeHiddenItem sets m_pTarget, either to the changed suspect or to the culprit in
        // revealCulprit. Because of that, only the first frame of this window makes a change.
        if (!m_pTarget)
            changeHiddenItem(lRemaining);
        return;
    }
    if (t < 1.75f) {
        playChangeSound(2, "sfx_evidence_appear", !lRemaining.isEmpty());
        for (SMSuspect* pSuspect : lTaking)
            pSuspect->pItem->setAlpha((t - 1.5f) / 0.25f);
        return;
    }
    for (SMSuspect* pSuspect : lTaking)
        pSuspect->pItem->setAlpha(1.0f);
    endChange(lRemaining.isEmpty());
}

// Each sound is wanted once per change, but this is called every frame of its window. m_nStep
// remembers the last step reached, and accuse resets it to 0. When nobody is left, the step still
// advances but no sound plays.
void SuspectsMode::playChangeSound(int nStep, const char* pszSample, bool bAnyoneLeft)
{
    ORN_TRACE();
    if (m_nStep >= nStep)
        return;
    m_nStep = nStep;
    if (bAnyoneLeft)
        getApp()->playSample(getSample(pszSample), false, -1);
}

void SuspectsMode::changeHiddenItem(const List<SMSuspect*>& lRemaining)
{
    ORN_TRACE();
    // Undoes the grey that a wrong accusation gives to portraits.
    for (SMSuspect* pSuspect : m_lSuspects)
        pSuspect->pPortrait->setColor(Color(255, 255, 255, 255));
    m_nHintPenalty = 0;
    if (lRemaining.isEmpty()) {
        revealCulprit();
        return;
    }
    // The fewer suspects remain, the plainer the item that gives one away.
    const int nAll = m_lSuspects.size();
    const int n = lRemaining.size();
    // Items 1 to 3 are the decoys chosen by drawDecoys. With 9 suspects, 7 remaining (more than 6)
    // picks level 1, 5 remaining (more than 3) picks level 2, and 3 remaining picks level 3.
    int nLevel = 3;
    if (n > 2 * nAll / 3)
        nLevel = 1;
    else if (n > nAll / 3)
        nLevel = 2;
    // The pick comes from the remaining suspects, which never include the culprit, so the
    // culprit's item never changes.
    m_pTarget = Orn::pickRandom<SMSuspect*>(lRemaining);
    // The tutorial's first change is the demo suspect's.
    if (!tipWasShown(kChangedTip)) {
        if (SMSuspect* pDemo = demoSuspect(lRemaining))
            m_pTarget = pDemo;
    }
    SmartPtr<Sprite> pOld = m_pTarget->pItem;
    // The old position less its hot spot is passed to makeItemSprite, which adds the new picture's
    // hot-spot shift. For pictures of the same size and hot spot, the new sprite lands exactly
    // where the old one stood.
    const Point oldTopLeft = pOld->getPosition() - pOld->getImage()->getHotSpot();
    removeSprite(pOld);
    m_pTarget->pItem = makeItemSprite(getItemImage(m_pTarget, nLevel), oldTopLeft);
    m_pTarget->pItem->setAlpha(0.0f);
    addSprite(m_pTarget->pItem);
}

void SuspectsMode::revealCulprit()
{
    ORN_TRACE();
    SMSuspect* pCulprit = findCulprit();
    // checkSuspectsFile refuses files without exactly one culprit.
    ORN_ASSERT(pCulprit);
    placeSuspect(pCulprit, kCulpritPoint);
    GameApp* pApp = getApp();
    pApp->stopMusic();
    pApp->playSample(getSample("sfx_culprit_reveal"), false, -1);
    if (pCulprit->pItem)
        pCulprit->pItem->setVisible(false);
    if (pCulprit->pItemBack)
        pCulprit->pItemBack->setVisible(false);
    // Each part of the culprit's figure waits 0.5 s, grows to 1.25 and shrinks back over 1 s.
    for (const SmartPtr<Sprite>& pSprite : figureOf(pCulprit)) {
        SCQueue* pQueue = new SCQueue();
        pQueue->add(new SCScale(1.0f, 1.25f, 0.5f));
        pQueue->add(new SCScale(1.25f, 1.0f, 0.5f));
        pSprite->addController(new SCDelayController(0.5f, pQueue));
    }
    // Setting m_pTarget here keeps updateChange from calling changeHiddenItem again before
    // endChange clears it.
    m_pTarget = pCulprit;
}

void SuspectsMode::endChange(bool bCulpritRevealed)
{
    ORN_TRACE();
    // In PHASE_CULPRIT, updateCulprit counts m_fPhaseTime up from zero to 3 s.
    if (bCulpritRevealed) {
        m_nPhase = PHASE_CULPRIT;
        m_fPhaseTime = 0.0f;
        m_pTarget = nullptr;
        if (m_pClock)
            m_pClock->setTimed(false);
        return;
    }
    if (!tipWasShown(kChangedTip))
        showChangedItemTip();
    m_nPhase = PHASE_ACCUSE;
    m_pUI->setStatusText(getString("UI_SuspectsElimination"));
}

void SuspectsMode::showChangedItemTip()
{
    ORN_TRACE();
    SMSuspect* pDemo = demoSuspect(m_lSuspects);
    if (!pDemo)
        return;
    // The arrow points 20 px above the demo item. The click area runs from 60 px left of the
    // portrait's position to 60 px right, and from 60 px above it to 100 px below.
    const Point item = pDemo->pItem->getPosition();
    const Point p = pDemo->pPortrait->getPosition();
    const int x = static_cast<int>(p.x);
    const int y = static_cast<int>(p.y);
    TipData* pData = new TipData();
    pData->m_nX = 147;
    pData->m_nY = 513;
    pData->m_lArrows.append(Point(item.x, item.y - 20.0f));
    pData->m_lClickAreas.append(Rect(x - 60, y - 60, x + 60, y + 100));
    pData->m_bMirrorAreas = false;
    pData->m_bFixedPosition = true;
    currentProfile().m_pTipManager->tryShowTip(true, "HELP_SuspectsDemo1", pData);
}

void SuspectsMode::accuse(SMSuspect* pSuspect)
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    // A right accusation scores 100 + max(0, (r + 1 - m_nHintPenalty) * 50), where r is the count
    // still remaining after this one. With r = 4 and no penalty that is 350; with a penalty of 5
    // or more it is 100.
    if (pSuspect == m_pTarget) {
        m_nWrongClicks = 0;
        pSuspect->bEliminated = true;
        const int r = getRemainingSuspects().size();
        const int nPoints = 100 + std::max(0, (r + 1 - m_nHintPenalty) * 50);
        currentProfile().m_nCaseScore += nPoints;
        m_nEliminationPoints += nPoints;
        m_pUI->updateScore();
        SMSuspect* pCulprit = findCulprit();
        if (r == 0 && pCulprit) {
            // The culprit is left alone and nothing is left to click: the
            // turns' instructions and status give way to the culprit's card.
            m_pUI->showInstructionImage(pCulprit->pCard);
            m_pUI->setStatusText("");
        }
        List<SmartPtr<Sprite>> lFading = figureOf(pSuspect);
        lFading.append(pSuspect->pItemBack);
        lFading.append(pSuspect->pItem);
        for (const SmartPtr<Sprite>& pSprite : lFading)
            pSprite->addController(new SCLinearFade(1.0f, 0.0f, 0.3f, true));
        SCQueue* pQueue = new SCQueue();
        pQueue->add(new SCScale(1.0f, 1.5f, 0.15f));
        pQueue->add(new SCScale(1.5f, 1.0f, 0.15f));
        pSuspect->pItem->addController(pQueue);
        pApp->playSample(getSample(String::format("qem%d", m_random.range(78, 86)).getBuffer()), false, -1);
        pApp->playSample(getSample("sfx_suspect_right"), false, -1);
        m_pTarget = nullptr;
        m_nPhase = PHASE_CHANGE;
        // With m_fPhaseTime at -0.75, updateChange waits 1.35 s before fading items. Resetting
        // m_nStep lets both change sounds play again.
        m_fPhaseTime = -0.75f;
        m_nStep = 0;
        return;
    }
    ++m_nWrongClicks;
    m_nPhase = PHASE_REGROUP;
    pApp->playSample(getSample(String::format("qem%d", m_random.range(87, 94)).getBuffer()), false, -1);
    // The grey is undone by changeHiddenItem or dealOut.
    pSuspect->pPortrait->setColor(Color(128, 128, 128, 255));
    // pItemBack must already exist, which startItemsPhase ensures.
    SmartPtr<Sprite> pCross(new Sprite("wrong_cross", pSuspect->pItemBack->getPosition(), 9));
    addSprite(pCross);
    SCQueue* pQueue = new SCQueue();
    pQueue->add(new SCDelayController(0.3f, new SCLinearFade(1.0f, 0.0f, 0.3f, true)));
    pQueue->add(new SCRemove());
    pCross->addController(pQueue);
    bool bFirst = true;
    // Every suspect not eliminated gathers, the culprit included, and so does the accused.
    for (SMSuspect* pOther : m_lSuspects) {
        if (pOther->bEliminated)
            continue;
        const Point portrait = pOther->pPortrait->getPosition();
        for (const SmartPtr<Sprite>& pSprite : figureOf(pOther))
            slideTo(pSprite, kGatherPoint);
        const Point back = pOther->pItemBack->getPosition();
        const Point offset = back - portrait;
        // The item back keeps its distance from the portrait but is placed up and to the right of
        // the gather point. The item keeps its own offset from the back.
        const Point backTo(kGatherPoint.x + std::fabs(offset.x), kGatherPoint.y - std::fabs(offset.y));
        slideTo(pOther->pItemBack, backTo);
        slideTo(pOther->pItem, backTo + (pOther->pItem->getPosition() - back));
        if (bFirst) {
            // All slides share kMoveSeconds, so the first portrait finishing means they all have.
            pOther->pPortrait->addController(new SCCallbackWhenDone(this, ID_GATHERED, nullptr));
            bFirst = false;
        }
    }
}

void SuspectsMode::dealOut()
{
    ORN_TRACE();
    const int n = m_lSuspects.size();
    List<int> lCells;
    // Draws a random permutation of the cells by rejection. Each draw retries until it finds an
    // unused cell, which always exists because fewer than n cells are taken.
    for (int j = 0; j < n; ++j) {
        int nCell = m_random.range(0, n - 1);
        while (lCells.contains(nCell))
            nCell = m_random.range(0, n - 1);
        lCells.append(nCell);
    }
    bool bFirst = true;
    for (int j = 0; j < n; ++j) {
        SMSuspect* pSuspect = m_lSuspects[j];
        // An eliminated suspect still uses up a cell, so that cell stays empty.
        if (pSuspect->bEliminated)
            continue;
        const Point p = getLayoutCell(lCells[j]);
        pSuspect->pPortrait->setColor(Color(255, 255, 255, 255));
        for (const SmartPtr<Sprite>& pSprite : figureOf(pSuspect))
            slideTo(pSprite, p);
        const Point itemPoint(p.x, p.y - kItemRise);
        slideTo(pSuspect->pItemBack, itemPoint);
        slideTo(pSuspect->pItem, itemPoint + pSuspect->pItem->getImage()->getHotSpot());
        if (bFirst) {
            // Only the first suspect not eliminated reports ID_DEALT; every slide has the same
            // length.
            pSuspect->pPortrait->addController(new SCCallbackWhenDone(this, ID_DEALT, nullptr));
            bFirst = false;
        }
    }
}

void SuspectsMode::showEliminationHint()
{
    ORN_TRACE();
    if (!m_pTarget || !m_pTarget->pItem)
        return;
    // The sparkle appears on the current target's item. If there is no target, nothing is shown.
    SmartPtr<AnimSprite> pSparkle(new AnimSprite("hint_sparkle.anim", m_pTarget->pItem->getPosition(), 11));
    addSprite(pSparkle);
    pSparkle->addController(new SCPlayAnimation(true, false));
}

void SuspectsMode::updateCulprit(float dt)
{
    ORN_TRACE();
    // After 3 s in PHASE_CULPRIT the phase becomes PHASE_OVER. The next call takes the other
    // branch and ends the scene, one update later.
    if (m_nPhase == PHASE_CULPRIT) {
        m_fPhaseTime += dt;
        if (m_fPhaseTime >= 3.0f)
            m_nPhase = PHASE_OVER;
        return;
    }
    setSceneOver();
}

void SuspectsMode::removeTooltip()
{
    // Does nothing when no tooltip is shown.
    if (!m_pTooltip)
        return;
    removeSprite(m_pTooltip);
    m_pTooltip = nullptr;
}

void SuspectsMode::showTooltipAt(int x, int y)
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    String sText;
    // The first suspect not eliminated whose item bounds contain the point, and whose image name
    // is a string key, gives the text.
    for (SMSuspect* pSuspect : m_lSuspects) {
        if (pSuspect->bEliminated || !pSuspect->pItem || !pSuspect->pItem->getImage())
            continue;
        const String sName = pSuspect->pItem->getImage()->getName();
        if (pSuspect->pItem->getPhysicalBounds().contains(x, y) && !sName.isEmpty()
            && pApp->hasString(sName.getBuffer())) {
            sText = pApp->getString(sName.getBuffer());
            break;
        }
    }
    if (sText.isEmpty()) {
        removeTooltip();
        return;
    }
    // The label is rebuilt only when the text changes, so hovering over the same item keeps one
    // label.
    if (!m_pTooltip || m_pTooltip->getText() != sText.getBuffer()) {
        removeTooltip();
        m_pTooltip = new Label(sText.getBuffer(), 0, 0, 10);
        addSprite(m_pTooltip);
        m_pTooltip->setFont(getThemeFont("Corvane::WhiteToBlackText"));
        m_pTooltip->refreshAppearance();
        // The backdrop is 4 px larger than the label, with its hot spot at (2, 2), leaving a 2 px
        // margin on every side.
        SmartPtr<Image> pBack = createImage(m_pTooltip->getWidth() + 4, m_pTooltip->getHeight() + 4, 0);
        pBack->setHotSpot(2, 2);
        pBack->setSurfaceAlpha(192);
        m_pTooltip->setBackgroundImage(pBack);
    }
    int nX = x + 40;
    // The tooltip sits 40 px right of and 35 px below the point, and its right edge is kept at or
    // before 795. For x = 700 and a width of 120, 740 + 120 > 795, so nX becomes 675.
    if (nX + m_pTooltip->getWidth() > 795)
        nX = 795 - m_pTooltip->getWidth();
    m_pTooltip->setPositionI(nX, y + 35);
}
