// The cash register: its one script word, the fixed layout of keys and tabs,
// the presses against the key order and the tab slides that lock the keys.
#include "corvane2/puzzles/PuzzleRegister.h"

#include "corvane2/common/LayoutPoints.h"
#include "corvane2/puzzles/RegisterKeys.h"

#include "orn2/CallTrace.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCDelay.h"
#include "tessel/graphics/controllers/SCLinearPath.h"
#include "tessel/graphics/controllers/SCQueue.h"

namespace {

// The key to press at each progress; entry 0 is never read.
const int kKeyOrder[PuzzleRegister::KEY_COUNT + 1] = { 0, 4, 3, 8, 7, 9, 6, 5, 1, 2 };

// onEnter reads one box per key, g_anRegisterKeyRects[0] to [KEY_COUNT - 1], so a table of any
// other length stops the build here.
static_assert(sizeof(g_anRegisterKeyRects) / sizeof(g_anRegisterKeyRects[0]) == PuzzleRegister::KEY_COUNT,
    "a box for each key");

// A higher z-order is drawn above a lower one. The tabs sit over both key rows, the no-sale tab
// over the numbered tabs, the cover over all of them, and the open drawer over everything.
enum {
    BACKGROUND_Z = 2,
    FRONT_ROW_Z = 3, // keys 1 to 5
    BACK_ROW_Z = 4,  // keys 6 to 9 and the reset key
    TAB_Z = 5,
    NO_SALE_Z = 6,
    COVER_Z = 7,
    DRAWER_Z = 8
};

// A key box (left, top, right, bottom) placed at the register's corner.
Rect boxAt(const int* anBox, int nX, int nY) { return Rect(anBox[0], anBox[1], anBox[2], anBox[3]).translate(nX, nY); }

// nKey counts from 1. For example, keyImage(3, true) names "c03_s02_register_btn3_dn" and
// keyImage(3, false) names "c03_s02_register_btn3_up".
Orn::String keyImage(int nKey, bool bPressed)
{
    return Orn::String::format("c03_s02_register_btn%d_%s", nKey, bPressed ? "dn" : "up");
}

// The 0.2 s straight slide between two points, by duration.
SpriteController* slide(const Point& from, const Point& to)
{
    return new SCLinearPath(from, to, PuzzleRegister::TAB_SLIDE_SECONDS, SCLinearPath::ByDuration);
}

} // namespace

// The fewest tokens of each line count the word itself.
const ReaderWord<PuzzleRegister> PuzzleRegister::s_aWords[] = {
    { "background", 4, &PuzzleRegister::wordBackground },
};

// Progress starts at 1 because entry 0 of the key order is never read; onEnter sets these same
// values again on each entry.
PuzzleRegister::PuzzleRegister(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs),
      m_nProgress(1),
      m_nCorrectCount(0),
      m_nLastKey(-1),
      m_bLocked(false)
{
    ORN_TRACE();
}

PuzzleRegister::~PuzzleRegister() {}

// For example, progress 1 expects key 4 and progress 9 expects key 2.
int PuzzleRegister::expectedKey(int nProgress) { return kKeyOrder[nProgress]; }

Point PuzzleRegister::hiddenTabPosition() { return LayoutPoints::g_registerTab; }

// --- Script ---

bool PuzzleRegister::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    // The register's own word is tried first; any other line goes to the puzzle base.
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

void PuzzleRegister::wordBackground(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The register's picture sets the offset everything else is laid out
    // from. It is the puzzle's background but not one of the counted
    // backgrounds of the common word.
    Orn::String sImage = getString(lTokens, -1, false);
    // The offset is read before the sprite is made, so the picture stands at the same point the
    // keys and tabs are later laid out from.
    m_offset = getPointInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
    Orn::SmartPtr<Sprite> pSprite =
        addSprite(Orn::SmartPtr<Sprite>(new Sprite(sImage.getBuffer(), m_offset, BACKGROUND_Z)));
    // Only the first "Background" line becomes m_pBackground; later lines are still drawn.
    if (!m_pBackground)
        m_pBackground = pSprite;
}

// --- Life cycle ---

void PuzzleRegister::onEnter()
{
    ORN_TRACE();
    PuzzleMode::onEnter();
    // The script is read before the layout because every key box and sprite below is placed from
    // m_offset, which the script sets.
    readPuzzleScript();
    const int nX = static_cast<int>(m_offset.x);
    const int nY = static_cast<int>(m_offset.y);
    for (int i = 0; i < KEY_COUNT; ++i) {
        // Indices 0 to 4 are keys 1 to 5 in the front row.
        int nZ = i < 5 ? FRONT_ROW_Z : BACK_ROW_Z;
        m_lKeys.append(addSprite(Orn::SmartPtr<Sprite>(new Sprite(keyImage(i + 1, false).getBuffer(), m_offset, nZ))));
        m_lKeyRects.append(boxAt(g_anRegisterKeyRects[i], nX, nY));
    }
    for (int i = 0; i < KEY_COUNT; ++i) {
        Orn::String sImage = Orn::String::format("c03_s02_register_tab_%d_up", i + 1);
        m_lTabs.append(addSprite(Orn::SmartPtr<Sprite>(new Sprite(sImage.getBuffer(), hiddenTabPosition(), TAB_Z))));
    }
    // Tab 1 starts in the window; each correct key then slides in the tab after the ones already
    // shown.
    m_lTabs[0]->setPosition(m_offset);
    addSprite(Orn::SmartPtr<Sprite>(new Sprite("c03_s02_registercover", m_offset, COVER_Z)));
    m_pNoSaleTab =
        addSprite(Orn::SmartPtr<Sprite>(new Sprite("c03_s02_register_tab_no_sale_up", hiddenTabPosition(), NO_SALE_Z)));
    m_pResetKey = addSprite(Orn::SmartPtr<Sprite>(new Sprite("c03_s02_register_btn_reset_up", m_offset, BACK_ROW_Z)));
    m_resetRect = boxAt(g_anRegisterResetRect, nX, nY);
    // These values are reset on each entry, so a second visit starts from the first key, unlocked.
    m_nLastKey = -1;
    m_nProgress = 1;
    m_nCorrectCount = 0;
    m_bLocked = false;
}

// --- Presses ---

bool PuzzleRegister::onMouseDown(int nButton, int x, int y)
{
    ORN_TRACE();
    // Every button presses, the wheel's steps too.
    if (PuzzleMode::onMouseDown(nButton, x, y) || m_bLocked)
        return true;
    // The first key whose box holds the point takes the press; the loop stops there.
    for (int i = 0; i < KEY_COUNT; ++i) {
        if (!m_lKeyRects[i].contains(x, y))
            continue;
        playSound("sfx_register_key", false, -1);
        showKey(i, true);
        m_nLastKey = i;
        if (i + 1 == expectedKey(m_nProgress)) {
            playSound("sfx_item_correct", false, -1);
            // This runs before the increment because the tab index is the old progress. At
            // progress 1, key 4 (index 3) slides m_lTabs[1], which is tab 2.
            slideCorrectTab();
            ++m_nProgress;
        } else {
            playSound("sfx_puzzle_incorrect_match", false, -1);
            showNoSale();
        }
        break;
    }
    // The reset key always counts as a wrong press.
    if (m_resetRect.contains(x, y)) {
        showResetKey(true);
        playSound("sfx_puzzle_incorrect_match", false, -1);
        showNoSale();
    }
    return true;
}

void PuzzleRegister::slideCorrectTab()
{
    ORN_TRACE();
    m_bLocked = true;
    // At progress 1 to 8 a tab slides in and reports CB_TAB_IN once it arrives; at progress 9 that
    // report comes at once.
    if (m_nProgress < KEY_COUNT) {
        SCQueue* pQueue = new SCQueue();
        pQueue->add(slide(hiddenTabPosition(), m_offset));
        pQueue->add(new SCCallback(this, CB_TAB_IN, nullptr));
        m_lTabs[m_nProgress]->addController(pQueue);
    } else {
        // The ninth key has no tab: the drawer opens at once.
        onCallback(CB_TAB_IN, nullptr);
    }
}

// The no-sale tab slides in for 0.2 s and waits 1.8 s, so it spends 2.0 s in all before
// CB_NO_SALE_DONE. Meanwhile tabs 0 to m_nProgress - 1, the ones now in the window, slide out; at
// progress 3 that is tabs 1, 2 and 3.
void PuzzleRegister::showNoSale()
{
    ORN_TRACE();
    SCQueue* pQueue = new SCQueue();
    pQueue->add(slide(hiddenTabPosition(), m_offset));
    pQueue->add(new SCDelay(NO_SALE_SECONDS - TAB_SLIDE_SECONDS));
    pQueue->add(new SCCallback(this, CB_NO_SALE_DONE, nullptr));
    m_pNoSaleTab->addController(pQueue);
    for (int i = 0; i < m_nProgress; ++i)
        m_lTabs[i]->addController(slide(m_offset, hiddenTabPosition()));
    m_bLocked = true;
}

// --- Tab effects ---

void PuzzleRegister::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    switch (nId) {
    case CB_TAB_IN:
        onTabIn();
        break;
    case CB_TAB_ONE_BACK:
        onTabOneBack();
        break;
    case CB_NO_SALE_DONE:
        onNoSaleDone();
        break;
    default:
        PuzzleMode::onCallback(nId, pData);
        break;
    }
}

// The counter rises only for a key press; the pressed key keeps its down picture.
void PuzzleRegister::onTabIn()
{
    ORN_TRACE();
    // The correct key stays pressed.
    if (m_nLastKey == -1)
        showResetKey(false);
    else
        ++m_nCorrectCount;
    m_nLastKey = -1;
    // At nine arrivals the puzzle is solved and m_bLocked stays set, so later presses are
    // swallowed.
    if (m_nCorrectCount == KEY_COUNT) {
        // Solved; the keys stay locked.
        playSound("sfx_register_open", false, -1);
        onCallback(CB_SOLVED, nullptr);
        m_pOpenDrawer = addSprite(Orn::SmartPtr<Sprite>(new Sprite("c03_s02_register_open", m_offset, DRAWER_Z)));
    } else {
        m_bLocked = false;
    }
}

// Progress and count go back to the start and every key comes up. Tab 1 slides back into the
// window while the no-sale tab leaves, and input stays locked until tab 1 reports CB_TAB_ONE_BACK.
void PuzzleRegister::onNoSaleDone()
{
    ORN_TRACE();
    m_nProgress = 1;
    m_nCorrectCount = 0;
    for (int i = 0; i < KEY_COUNT; ++i)
        showKey(i, false);
    SCQueue* pQueue = new SCQueue();
    pQueue->add(slide(hiddenTabPosition(), m_offset));
    pQueue->add(new SCCallback(this, CB_TAB_ONE_BACK, nullptr));
    m_lTabs[0]->addController(pQueue);
    m_pNoSaleTab->addController(slide(m_offset, hiddenTabPosition()));
}

// This clears the last-pressed marker and unlocks input, ending the no-sale sequence.
void PuzzleRegister::onTabOneBack()
{
    ORN_TRACE();
    if (m_nLastKey == -1)
        showResetKey(false);
    else
        showKey(m_nLastKey, false);
    m_nLastKey = -1;
    m_bLocked = false;
}

void PuzzleRegister::showKey(int nIndex, bool bPressed)
{
    m_lKeys[nIndex]->setImageByName(keyImage(nIndex + 1, bPressed).getBuffer());
}

void PuzzleRegister::showResetKey(bool bPressed)
{
    m_pResetKey->setImageByName(bPressed ? "c03_s02_register_btn_reset_dn" : "c03_s02_register_btn_reset_up");
}
