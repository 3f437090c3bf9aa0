// The high-score table: ranking the players and writing their rows.
#include "corvane2/dialogs/CVHighScores.h"

#include "corvane2/common/PopupParts.h"
#include "corvane2/player/CorvaneProfile.h"

#include "hoframework/scenes/profiles/ProfileManager.h"
#include "orn2/CallTrace.h"
#include "orn2/List.h"
#include "orn2/TextUtils.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/fonts/FontFitting.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Label.h"
#include "tessel/ui/widgets/Table.h"

using Orn::SmartPtr;

// The manager may be null, and then the table has no rows.
CVHighScores::CVHighScores(ProfileManager* pManager) : DialogMode(true), m_pManager(pManager) { ORN_TRACE(); }

CVHighScores::~CVHighScores() { ORN_TRACE(); }

bool CVHighScores::compareScores(CorvaneProfile* const& a, CorvaneProfile* const& b, void* /*pArg*/)
{
    // The comparison is strictly greater, so equal totals compare false both ways.
    return a->m_nTotalScore > b->m_nTotalScore;
}

void CVHighScores::onEnter()
{
    ORN_TRACE();
    DialogMode::onEnter();
    addCentredPicture(*this, "highscores_bg", 400, 300, 0);
    SmartPtr<CustomButton> pOk = makeOkButton(ID_OK);
    addControl(pOk);
    pOk->setPositionI(329, 465);
    pOk->setZOrder(1);

    Orn::List<CorvaneProfile*> lRanked;
    if (m_pManager) {
        for (const Orn::String& sName : m_pManager->getProfileNames()) {
            // Only records that are a CorvaneProfile are ranked; names whose record is of any
            // other kind are skipped.
            CorvaneProfile* pProfile = dynamic_cast<CorvaneProfile*>(m_pManager->getProfile(sName));
            if (pProfile)
                lRanked.append(pProfile);
        }
    }
    lRanked.sort(compareScores, nullptr);
    int j = 0;
    for (CorvaneProfile* pProfile : lRanked) {
        // The loop stops after MAX_ROWS rows, and the rest of the ranked list is not shown.
        if (j == MAX_ROWS)
            break;
        // Row j's y is 145 + 31 j, so row 0 is at 145 and row 9 at 424.
        const int y = 145 + 31 * j;
        // The name as typed: a label's text, never looked up or formatted.
        const char* pszName = pProfile->getName().getBuffer();
        SmartPtr<Label> pName(new Label(pszName, 260, y, 1));
        addControl(pName);
        // The font is fitted to this name alone, so each row may get its own size, and the total
        // below uses the same one.
        SmartPtr<Font> pRowFont = fitFontToText("Corvane::HighScoreEntry", NAME_WIDTH, 1, pszName, nullptr, true);
        pName->setFont(pRowFont);
        // The total in its name's type: two labels at one y share a
        // baseline only when their fonts do.
        SmartPtr<Label> pScore(
            new Label(Orn::formatThousands(pProfile->m_nTotalScore, ",").getBuffer(), 442, y, 1, 83, true));
        addControl(pScore);
        pScore->setFont(pRowFont);
        pScore->setAlignment(Font::ALIGN_RIGHT);
        ++j;
    }
}

void CVHighScores::onCallback(int nId, void* /*pData*/)
{
    ORN_TRACE();
    if (nId == ID_OK)
        endMode();
}

bool CVHighScores::onKeyDown(int nKey, int /*nModifiers*/)
{
    ORN_TRACE();
    // Only Esc closes the table, but every other key is still consumed.
    if (nKey == KeyEscape)
        endMode();
    return true;
}

void CVHighScores::relayout()
{
    ORN_TRACE();
    getTable()->setVisible(false);
}
