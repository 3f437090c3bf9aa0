// The label panel: filling it from the scene's groups, placing the labels
// down the column with items enabled as their names come into view, crossing
// labels out as their groups are found, and the panel's record.
#include "hoframework/scenes/core/LabelManager.h"

#include "hoframework/scenes/core/HOGroup.h"
#include "hoframework/scenes/core/HOItem.h"
#include "hoframework/scenes/core/HORecordIO.h"
#include "hoframework/scenes/core/HOUILabel.h"
#include "hoframework/scenes/core/HiddenObjectCore.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/ObjectStreamer.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCLinearPath.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/widgets/Label.h"

#include <initializer_list>

namespace {

// Moves and fades of the panel.
const float EFFECT_SECONDS = 0.5f;
// showLabels fades the text and icon up from this alpha.
const float SHOWN_FROM_ALPHA = 0.25f;
// A label's record: its key (2 bytes at least), state and text.
const int MIN_LABEL_BYTES = 8;

// Toward zero, as a float: the column's steps are whole pixels.
float whole(float f) { return static_cast<float>(static_cast<int>(f)); }

} // namespace

// The finish sound starts as the empty sample, so finishLabel can always call play on it. The area
// defaults to 100 by 300 at the origin.
LabelManager::LabelManager(HiddenObjectCore* pScene, const char* pszFontName)
    : m_pScene(pScene),
      m_pFinishSound(SoundSample::s_pEmptySample),
      m_bShowLabels(true),
      m_bKeepFinished(true),
      m_hColors(97),
      m_sFontName(pszFontName),
      m_rcArea(0, 0, 100, 300),
      m_nZOrder(0)
{
}

LabelManager::~LabelManager()
{
    ORN_TRACE();
    m_lLabels.clear();
    m_lShownLabels.clear();
    m_lGroups.clear();
    m_hColors.clear();
}

void LabelManager::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    if (nId != 0)
        return;
    // pData is taken to be the HOUILabel whose crossing-out effect has ended.
    Orn::SmartPtr<HOUILabel> pLabel(static_cast<HOUILabel*>(pData));
    pLabel->nState = HOUILabel::STATE_FINISHED;
    if (!m_bKeepFinished)
        removeLabel(pLabel);
}

void LabelManager::setGroups(const Orn::List<Orn::SmartPtr<HOGroup>>& lGroups)
{
    ORN_TRACE();
    m_lGroups = lGroups;
}

// The key is set before setupLabel runs and the text after it.
void LabelManager::addLabel(const char* pszKey, const char* pszText)
{
    ORN_TRACE();
    Orn::SmartPtr<HOUILabel> pLabel = createLabel();
    pLabel->sKey = pszKey;
    setupLabel(pLabel);
    pLabel->sText = pszText;
    m_lLabels.append(pLabel);
}

Orn::SmartPtr<HOUILabel> LabelManager::createLabel()
{
    ORN_TRACE();
    return Orn::SmartPtr<HOUILabel>(new HOUILabel());
}

void LabelManager::setupLabel(Orn::SmartPtr<HOUILabel> pLabel)
{
    ORN_TRACE();
    pLabel->sFontName = m_sFontName;
    pLabel->nZOrder = m_nZOrder;
    pLabel->setManager(this);
    // Images are filled only when empty, so a label made by an overridden createLabel can bring
    // its own images.
    if (pLabel->sStrikeImage.isEmpty())
        pLabel->sStrikeImage = m_sStrikeImage;
    if (pLabel->sIconImage.isEmpty())
        pLabel->sIconImage = m_sIconImage;
}

void LabelManager::addGroupLabels()
{
    ORN_TRACE();
    for (Orn::SmartPtr<HOGroup>& pGroup : m_lGroups) {
        Orn::SmartPtr<HOUILabel> pLabel = createLabel();
        pLabel->sKey = pGroup->sName;
        setupLabel(pLabel);
        pLabel->sText = pGroup->sDisplayText;
        m_lLabels.append(pLabel);
    }
}

void LabelManager::layout()
{
    ORN_TRACE();
    // The loop runs over a copy, so it is unaffected if the panel list changes while the sprites
    // are built.
    Orn::List<Orn::SmartPtr<HOUILabel>> lLabels(m_lLabels);
    for (Orn::SmartPtr<HOUILabel>& pLabel : lLabels) {
        pLabel->createLabel();
        for (Orn::SmartPtr<Sprite>& pSprite : pLabel->getSprites())
            m_pScene->addSprite(pSprite);
    }
    // The column is placed at once, before any crossing out starts, so the strike lines begin at
    // their final spots.
    refillLabels(true);
    // Labels read back finished are crossed out again; the end of the
    // effect finishes (or removes) them as before.
    for (Orn::SmartPtr<HOUILabel>& pLabel : lLabels) {
        if (pLabel->nState == HOUILabel::STATE_FINISHED) {
            pLabel->strikeThrough();
            pLabel->setHighlight();
        }
    }
}

void LabelManager::removeLabel(Orn::SmartPtr<HOUILabel> pLabel)
{
    ORN_TRACE();
    for (Orn::SmartPtr<Sprite>& pSprite : pLabel->getSprites())
        m_pScene->removeSprite(pSprite);
    m_lLabels.remove(pLabel);
    m_lShownLabels.remove(pLabel);
    // Taking the group out of the list means findGroup no longer returns it, so getLabelText and
    // dropFinishedLabels stop using it for this key.
    Orn::SmartPtr<HOGroup> pGroup = findGroup(pLabel->sKey);
    if (pGroup)
        m_lGroups.remove(pGroup);
    // The labels below slide up through placeLabel's path effects instead of jumping.
    refillLabels(false);
}

void LabelManager::showLabels(bool bShow)
{
    ORN_TRACE();
    m_bShowLabels = bShow;
    // Only labels that have been in view are touched, so labels that never fit stay at alpha 0.
    for (Orn::SmartPtr<HOUILabel>& pLabel : m_lShownLabels) {
        Orn::SmartPtr<Sprite> pText = pLabel->pLabel;
        if (!pText)
            continue;
        for (Orn::SmartPtr<Sprite> pSprite : { pLabel->pIcon, pText }) {
            if (bShow)
                pSprite->addController(new SCLinearFade(SHOWN_FROM_ALPHA, 1.0f, EFFECT_SECONDS, true));
            else
                pSprite->setAlpha(0.0f);
        }
        for (Orn::SmartPtr<Sprite>& pLine : pLabel->lStrikeLines)
            pLine->setVisible(bShow);
    }
}

void LabelManager::dropFinishedLabels(bool bImmediate)
{
    ORN_TRACE();
    Orn::List<Orn::SmartPtr<HOUILabel>> lLabels(m_lLabels);
    for (Orn::SmartPtr<HOUILabel>& pLabel : lLabels) {
        // A label added after the layout has no sprites to show.
        if (!pLabel->pLabel)
            continue;
        pLabel->refreshText();
        // Only labels still listed are tested, so a label that is already crossing out or finished
        // is not finished again and does not replay the sound.
        if (pLabel->nState != HOUILabel::STATE_LISTED)
            continue;
        Orn::SmartPtr<HOGroup> pGroup = findGroup(pLabel->sKey);
        if (pGroup && m_pScene->getRemainingCount(pGroup) == 0)
            finishLabel(pLabel);
    }
    if (bImmediate) {
        // Nothing is animated: the effects jump to their end, so a label
        // crossed out now is finished (or gone) at once and the labels
        // below it are in their places; what never ends (a pulse) stops.
        for (int nPass = 0; nPass < 2; ++nPass) {
            Orn::List<Orn::SmartPtr<HOUILabel>> lNow(m_lLabels);
            for (Orn::SmartPtr<HOUILabel>& pLabel : lNow) {
                for (Orn::SmartPtr<Sprite>& pSprite : pLabel->getSprites()) {
                    pSprite->finishControllers();
                    if (nPass == 1)
                        pSprite->removeAllControllers();
                }
            }
        }
    }
    refillLabels(bImmediate);
}

void LabelManager::refillLabels(bool bImmediate)
{
    ORN_TRACE();
    // x stays at the area's left for every label, while y walks down the column.
    float x = static_cast<float>(m_rcArea.getLeft());
    float y = static_cast<float>(m_rcArea.getTop());
    Orn::List<Orn::SmartPtr<HOUILabel>> lLabels(m_lLabels);
    for (Orn::SmartPtr<HOUILabel>& pLabel : lLabels) {
        Orn::SmartPtr<Label> pText = pLabel->pLabel;
        if (!pText)
            continue;
        pLabel->prepareLayout();
        int nHeight = pText->getHeight();
        // y advances to this label's centre. Example: top 0 and a 40-pixel label give a centre of
        // 20.
        y += whole(nHeight * 0.5f);
        // A label already aimed at this y is left alone, so its running effects continue.
        if (y != pLabel->ptPosition.y)
            placeLabel(pLabel, x, y, bImmediate);

        // The fit test uses the target position rather than the sprite's current one. The lower
        // half must end at or above the area's bottom.
        bool bFits = static_cast<float>(m_rcArea.getBottom()) >= pLabel->ptPosition.y + static_cast<float>(nHeight / 2);
        bool bFadingIn = false;
        // Each label is enabled and added to m_lShownLabels only once, so its group's items are
        // enabled only the first time it fits.
        if (bFits && !m_lShownLabels.contains(pLabel)) {
            // In view for the first time: its group's items can be found.
            m_lShownLabels.append(pLabel);
            Orn::SmartPtr<HOGroup> pGroup = findGroup(pLabel->sKey);
            if (pGroup) {
                for (Orn::SmartPtr<HOItem>& pItem : pGroup->lItems)
                    m_pScene->enableItem(pItem);
            }
            if (!bImmediate) {
                pText->addController(new SCLinearFade(0.0f, 1.0f, EFFECT_SECONDS, true));
                pLabel->pIcon->addController(new SCLinearFade(0.0f, 1.0f, EFFECT_SECONDS, true));
                bFadingIn = true;
            }
        }
        // A label that was hidden because it did not fit, and now fits again, becomes opaque at
        // once. This only happens while labels are shown.
        if (bFits && !bFadingIn && m_bShowLabels && pText->getAlpha() == 0.0f) {
            pText->setAlpha(1.0f);
            pLabel->pIcon->setAlpha(1.0f);
        }
        if (!bFits) {
            pText->setAlpha(0.0f);
            pLabel->pIcon->setAlpha(0.0f);
        }

        Orn::SmartPtr<Font> pFont = pText->getFont();
        // The step to the next label is half this height minus a quarter of the font height, so
        // neighbours overlap slightly. Example: a 40-pixel label and a 20-pixel font give 20 - 5 =
        // 15, so y goes to 35, and a next label of height 40 is centred at 55.
        y += whole(pText->getHeight() * 0.5f - pFont->getHeight() * 0.25f);
    }
}

void LabelManager::placeLabel(Orn::SmartPtr<HOUILabel> pLabel, float x, float y, bool bImmediate)
{
    ORN_TRACE();
    Orn::SmartPtr<Label> pText = pLabel->pLabel;
    for (Orn::SmartPtr<Sprite>& pSprite : pLabel->getSprites())
        pSprite->removeControllersOf<SCLinearPath>();
    pLabel->ptPosition = Point(x, y);
    // The strike lines start at the left end of each text line; the icon
    // sits beside the first line.
    Orn::SmartPtr<Font> pFont = pText->getFont();
    int nFontHeight = pFont->getHeight();
    int nSpacing = pFont->getLineSpacing();
    // Example: a font height of 30, spacing 6 and a text height of 72 give 19.8 + 6 - 36 = -10.2,
    // which whole truncates to -10.
    float fLineOffsetY = whole(0.66f * static_cast<float>(nFontHeight) + static_cast<float>(nSpacing)
        - static_cast<float>(pText->getHeight()) * 0.5f);
    Point lineOffset(static_cast<float>(-(pText->getWidth() / 2)), fLineOffsetY);
    float fLineStep = static_cast<float>(nSpacing + nFontHeight);
    Point iconAt(m_ptIconOffset.x + x, m_ptIconOffset.y + y + fLineOffsetY);
    Point textFrom = pText->getPosition();
    if (bImmediate) {
        pText->setPosition(pLabel->ptPosition);
        pLabel->pIcon->setPosition(iconAt);
    } else {
        pText->addController(new SCLinearPath(textFrom, pLabel->ptPosition, EFFECT_SECONDS, SCLinearPath::ByDuration));
        pLabel->pIcon->addController(
            new SCLinearPath(pLabel->pIcon->getPosition(), iconAt, EFFECT_SECONDS, SCLinearPath::ByDuration));
    }
    for (int i = 0; i < pLabel->lStrikeLines.size(); ++i) {
        Point step(0.0f, fLineStep * static_cast<float>(i));
        Point lineAt(pLabel->ptPosition.x + lineOffset.x + step.x, pLabel->ptPosition.y + lineOffset.y + step.y);
        Orn::SmartPtr<Sprite> pLine = pLabel->lStrikeLines[i];
        if (bImmediate) {
            pLine->setPosition(lineAt);
        } else {
            // Each strike line starts from the text's old position with the same offsets, so it
            // slides in step with the text.
            Point lineFrom(textFrom.x + lineOffset.x + step.x, textFrom.y + lineOffset.y + step.y);
            pLine->addController(new SCLinearPath(lineFrom, lineAt, EFFECT_SECONDS, SCLinearPath::ByDuration));
        }
    }
}

Orn::String LabelManager::getLabelText(Orn::SmartPtr<HOUILabel> pLabel)
{
    ORN_TRACE();
    Orn::SmartPtr<HOGroup> pGroup = findGroup(pLabel->sKey);
    if (!pGroup)
        return pLabel->sText;
    int nRemaining = m_pScene->getRemainingCount(pGroup);
    if (nRemaining <= 1)
        return pGroup->sDisplayText;
    // The script word "Group" gives plural texts " x$N$" at their end; the
    // string table's may put the count elsewhere.
    Orn::String sCount = Orn::String::format("%d", nRemaining);
    // find returns a negative value when "$N$" is absent.
    if (pGroup->sPluralText.find("$N$") >= 0)
        return pGroup->sPluralText.replaceAll("$N$", sCount.getBuffer());
    return pGroup->sPluralText + " x" + sCount;
}

Orn::SmartPtr<HOGroup> LabelManager::findGroup(const Orn::String& sName)
{
    ORN_TRACE();
    for (Orn::SmartPtr<HOGroup>& pGroup : m_lGroups) {
        if (pGroup->sName == sName)
            return pGroup;
    }
    return Orn::SmartPtr<HOGroup>();
}

Orn::SmartPtr<HOUILabel> LabelManager::findLabel(const Orn::String& sKey)
{
    ORN_TRACE();
    Orn::String sLower = sKey.toLower();
    for (Orn::SmartPtr<HOUILabel>& pLabel : m_lLabels) {
        // Both sides are lowered, so "Key" and "KEY" match. findGroup, by contrast, compares names
        // exactly.
        if (pLabel->sKey.toLower() == sLower)
            return pLabel;
    }
    return Orn::SmartPtr<HOUILabel>();
}

Orn::List<Orn::SmartPtr<HOUILabel>> LabelManager::getLabels() { return m_lLabels; }

void LabelManager::finishLabel(Orn::SmartPtr<HOUILabel> pLabel)
{
    ORN_TRACE();
    pLabel->finish();
    m_pFinishSound->play();
}

bool LabelManager::isComplete()
{
    ORN_TRACE();
    // When finished labels are removed, the panel is complete only once every label has left it.
    if (!m_bKeepFinished)
        return m_lLabels.isEmpty();
    for (Orn::SmartPtr<HOUILabel>& pLabel : m_lLabels) {
        if (pLabel->nState != HOUILabel::STATE_FINISHED)
            return false;
    }
    return true;
}

void LabelManager::setColor(const Orn::String& sName, Color color)
{
    ORN_TRACE();
    m_hColors.set(sName, color);
}

Color LabelManager::getColor(const Orn::String& sName)
{
    ORN_TRACE();
    return m_hColors.hasKey(sName) ? m_hColors.get(sName) : Color(0, 0, 0, 255);
}

void LabelManager::setArea(const Rect& rcArea) { m_rcArea = rcArea; }

void LabelManager::setZOrder(int nZOrder) { m_nZOrder = nZOrder; }

void LabelManager::setIconOffset(const Point& ptOffset) { m_ptIconOffset = ptOffset; }

void LabelManager::setIconImage(const char* pszName) { m_sIconImage = pszName; }

void LabelManager::setStrikeImage(const char* pszName) { m_sStrikeImage = pszName; }

void LabelManager::persistTo(Orn::ObjectStreamer& os)
{
    ORN_TRACE();
    os.writeInt32(m_lLabels.size());
    for (Orn::SmartPtr<HOUILabel>& pLabel : m_lLabels)
        pLabel->persistTo(os);
}

void LabelManager::persistFrom(Orn::ObjectStreamer& os)
{
    ORN_TRACE();
    int nCount;
    os.readInt32(nCount);
    int nLeft = HORecordIO::getBytesLeft(os);
    // The product is formed in long long so a huge count cannot overflow. Example: 1000 labels
    // need at least 8000 bytes left.
    if (nCount < 0 || static_cast<long long>(nCount) * MIN_LABEL_BYTES > nLeft)
        ORN_THROW(Orn::BadStreamFormatException,
            Orn::String::format("Saved label panel: %d labels do not fit in the %d bytes left", nCount, nLeft)
                .getBuffer());
    m_lLabels.clear();
    // The labels shown before are not on the panel any more.
    m_lShownLabels.clear();
    for (int i = 0; i < nCount; ++i) {
        Orn::SmartPtr<HOUILabel> pLabel = createLabel();
        setupLabel(pLabel);
        pLabel->persistFrom(os);
        // A label saved mid-effect has no effect running after loading to finish it, so it is read
        // as finished and layout crosses it out again.
        if (pLabel->nState == HOUILabel::STATE_FINISHING)
            pLabel->nState = HOUILabel::STATE_FINISHED;
        m_lLabels.append(pLabel);
    }
}

void LabelManager::finishLabelNamed(const Orn::String& sKey)
{
    ORN_TRACE();
    Orn::SmartPtr<HOUILabel> pLabel = findLabel(sKey);
    if (pLabel)
        finishLabel(pLabel);
}
