// The case journal: its story words, the lazy layout of paragraphs into
// pages, and the book's opening, page turns and closing.
#include "corvane2/investigation/JournalMode.h"

#include "corvane2/common/FormattedString.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCDelayController.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCPlayAnimation.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/fonts/FontFitting.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Label.h"

#include <memory>

using Orn::List;
using Orn::SmartPtr;
using Orn::String;

namespace {

// The z-orders of the book's layers.
const int kZBackground = 0;
const int kZFrame = 1;
const int kZBlankBook = 2;
const int kZItems = 3;
const int kZChrome = 4;
const int kZBook = 5;

// A release at or below this line never closes the book.
const int kCloseBelowY = 650;

// The style word of a picture paragraph.
const char* const kPictureStyle = "SPRITE";

// The label's alignment flags of an alignment word; 0 for none.
int alignmentFlags(const String& sAlign)
{
    // Matching is exact, so the word must already be lower case, which addParagraph ensures.
    if (sAlign == "left")
        return Font::ALIGN_LEFT;
    if (sAlign == "right")
        return Font::ALIGN_RIGHT;
    // center sets both the horizontal and the vertical centre flag.
    if (sAlign == "center")
        return Font::ALIGN_HCENTER | Font::ALIGN_VCENTER;
    // Any other word gives 0, and layoutText then keeps the label's own alignment.
    return 0;
}

// A book sequence played at its own rate and loop flag, reporting its end.
void playAndReport(SmartPtr<AnimSprite> pBook, const char* pszSequence, ICallbackTarget* pTarget, int nId)
{
    // The sequence starts first, and the queue puts a play-animation controller before the
    // callback, so pTarget gets nId only after the sequence has played.
    pBook->play(pszSequence, 0.0f, -1);
    SCQueue* pQueue = new SCQueue();
    pQueue->add(new SCPlayAnimation(false, false));
    pQueue->add(new SCCallback(pTarget, nId, nullptr));
    pBook->addController(pQueue);
}

} // namespace

// The story file's script words: value words name their member and give the allowed range as their
// last two numbers, so page width runs from 1 to 800 and page height from 1 to 600; linebreak,
// text and sprite call handlers that add paragraphs.
const ReaderWord<JournalMode> JournalMode::s_aWords[] = {
    { "pagewidth", 2, &JournalMode::m_nPageWidth, 1, 800 },
    { "pageheight", 2, &JournalMode::m_nPageHeight, 1, 600 },
    { "leftpagestart", 3, &JournalMode::m_leftPageStart, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS },
    { "rightpagestart", 3, &JournalMode::m_rightPageStart, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS },
    { "linebreak", 2, &JournalMode::wordLinebreak },
    { "text", 4, &JournalMode::wordText },
    { "sprite", 3, &JournalMode::wordSprite },
    { "maxpagenumber", 2, &JournalMode::m_nMaxPageNumber, -999999, 999999 },
};

// Page sizes start at 0, which readStory takes as unset.
JournalMode::JournalMode(int nBookNumber)
    : m_bClosing(false),
      m_nPageHeight(0),
      m_nPageWidth(0),
      m_nBookNumber(nBookNumber),
      m_nCurrentPage(0),
      m_nMaxPageNumber(0),
      m_bTurning(false)
{
    ORN_TRACE();
    addFlags(MF_LIVE | MF_SEE_THROUGH);
}

JournalMode::~JournalMode()
{
    ORN_TRACE();
    // Paragraphs not yet laid out are still owned here; layoutPages deletes each one it takes.
    m_lParagraphs.deleteAll();
}

void JournalMode::onEnter()
{
    ORN_TRACE();
    // The frame, the blank book and the chrome start transparent, and reveal fades them in once
    // the book has opened.
    addSprite(new Sprite("novel_bg", 0, 0, kZBackground));
    m_pFrame = addSprite(new Sprite("novel_frame", 0, 0, kZFrame));
    m_pFrame->setAlpha(0.0f);
    m_pBlankBook = addSprite(new Sprite("novel_blank_book", 0, 0, kZBlankBook));
    m_pBlankBook->setAlpha(0.0f);

    auto addButton = [this](CustomButton* pButton) {
        SmartPtr<CustomButton> p(pButton);
        p->setZOrder(kZChrome);
        p->setPositionI(0, 0);
        addControl(p);
        return p;
    };
    m_pPrevious = addButton(new CustomButton(ID_PREVIOUS, "novel_previous_normal", "novel_previous_pressed",
        "novel_previous_highlight", "novel_previous_disabled"));
    m_pPrevious->setAlpha(0.0f);
    m_pNext = addButton(new CustomButton(ID_NEXT, "novel_next_normal", "novel_next_pressed", "novel_next_highlight",
        "novel_next_disabled"));
    m_pNext->setAlpha(0.0f);

    // The page label shows the spread number that updatePageLabel writes.
    m_pPageLabel = new Label("", 483, 504, kZChrome, 150, true);
    addSprite(m_pPageLabel);
    m_pPageLabel->setFontByName("Corvane::StoryText");
    m_pPageLabel->setAlignment(Font::ALIGN_HCENTER | Font::ALIGN_VCENTER);
    m_pPageLabel->setAlpha(0.0f);

    // Read later and close both report ID_CLOSE.
    m_pReadLater = addButton(new CustomButton(ID_CLOSE, "novel_read_later_normal", "novel_read_later_pressed",
        "novel_read_later_highlight", "novel_read_later_disabled"));
    m_pClose = addButton(new CustomButton(ID_CLOSE, "novel_close"));
    // The close button is not faded out here; updateButtons(false) below hides it.
    m_pReadLater->setAlpha(0.0f);

    m_pBook = new AnimSprite(getApp()->getAnimation("novel_book.anim"), 0, 0, kZBook);
    addSprite(m_pBook);
    // The book plays its opening and reports ID_OPENED, which calls reveal.
    playAndReport(m_pBook, "open", this, ID_OPENED);

    // The story has to be read before updatePageLabel, which shows m_nMaxPageNumber from the
    // script.
    readStory();
    updateButtons(false);
    updatePageLabel();
}

void JournalMode::readStory()
{
    ORN_TRACE();
    // Book 3 reads story3.txt.
    m_sScript = String::format("story%d.txt", m_nBookNumber);
    readScript(m_sScript.getBuffer(), nullptr);
    // Every page needs both sizes; without them no layout could end.
    if (!m_lParagraphs.isEmpty() && (m_nPageWidth == 0 || m_nPageHeight == 0)) {
        // Width is named first when both sizes are missing.
        const String sMessage = String::format("%s is not set before the paragraph in %s",
            m_nPageWidth == 0 ? "PageWidth" : "PageHeight", m_lParagraphs.getFirst()->m_sLocation.getBuffer());
        ORN_THROW(Orn::FatalErrorException, sMessage.getBuffer());
    }
}

bool JournalMode::executeCommand(ScriptReaderContext* pContext, List<String>& lTokens, Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    // The story table is tried first; words it does not know fall through to the base reader.
    return runScriptWords(s_aWords, *this, pContext, lTokens)
        || ScriptReader::executeCommand(pContext, lTokens, pReader);
}

void JournalMode::wordLinebreak(List<String>& lTokens)
{
    ORN_TRACE();
    // A line break is a left-aligned paragraph in the given style whose text is a newline and a
    // space.
    addParagraph("left", lTokens[1], "\n ");
}

void JournalMode::wordText(List<String>& lTokens)
{
    ORN_TRACE();
    // Token 1 is the alignment, token 2 the style, and the rest of the line from token 3 on is the
    // text.
    addParagraph(lTokens[1], lTokens[2], getRestOfLine(lTokens, 3));
}

void JournalMode::wordSprite(List<String>& lTokens)
{
    ORN_TRACE();
    // Token 1 is the alignment and token 2 the image name; the SPRITE style marks it as a picture
    // for layoutPages.
    addParagraph(lTokens[1], kPictureStyle, lTokens[2]);
}

void JournalMode::addParagraph(const String& sAlign, const String& sStyle, const String& sText)
{
    ORN_TRACE();
    // The unique_ptr holds the paragraph until the list has it, so it is still freed if append
    // throws.
    std::unique_ptr<Paragraph> pParagraph(new Paragraph());
    // Lowered so Left, RIGHT or Center match alignmentFlags and layoutPicture.
    pParagraph->m_sAlign = sAlign.toLower();
    pParagraph->m_sStyle = sStyle;
    pParagraph->m_sText = sText;
    pParagraph->m_sLocation = getLocation();
    m_lParagraphs.append(pParagraph.get());
    pParagraph.release();
}

void JournalMode::startPage()
{
    ORN_TRACE();
    m_lPages.append(List<SmartPtr<Sprite>>());
}

// Even pages are left pages and odd ones right, so a spread is pages n and n+1 with n even.
Point JournalMode::pageStart(int nPage) const { return nPage % 2 == 0 ? m_leftPageStart : m_rightPageStart; }

int JournalMode::getPageHeight(int nPage)
{
    ORN_TRACE();
    int nHeight = 0;
    for (SmartPtr<Sprite>& pItem : m_lPages[nPage]) {
        // A text block is as high as its lines, whatever its text draws.
        SmartPtr<Label> pLabel = pItem.dynamicCast<Label>();
        // Three lines of a 20 pixel font with no padding count as 60 pixels; layoutText sets the
        // padding to 0.
        nHeight += pLabel ? pLabel->getLineCount() * pLabel->getFont()->getHeight() + 2 * pLabel->getPadding()
                          : pItem->getHeight();
    }
    return nHeight;
}

void JournalMode::layoutPages(int nPage)
{
    ORN_TRACE();
    // Paragraphs are laid out only until the page after nPage has started, since only then is page
    // nPage full: for nPage 1 the loop runs until page 2 exists or the story runs out.
    while (m_lPages.size() - 1 <= nPage && !m_lParagraphs.isEmpty()) {
        // The paragraph leaves the list and is deleted at the end of the iteration.
        std::unique_ptr<Paragraph> pParagraph(m_lParagraphs.removeAt(0));
        if (pParagraph->m_sStyle == kPictureStyle)
            layoutPicture(*pParagraph);
        else
            layoutText(*pParagraph);
    }
    // Trailing empty pages are dropped, so hasNextPage and isPage see only pages with items.
    while (!m_lPages.isEmpty() && m_lPages.getLast().isEmpty())
        m_lPages.removeLast();
}

void JournalMode::layoutText(const Paragraph& paragraph)
{
    ORN_TRACE();
    if (m_lPages.isEmpty())
        startPage();
    SmartPtr<Font> pFont = getThemeFont(paragraph.m_sStyle.getBuffer());
    // Lines are wrapped to the page width once, then split across pages.
    List<String> lLines = pFont->wrapLines(paragraph.m_sText.getBuffer(), m_nPageWidth);
    const int nLineHeight = pFont->getHeight();
    while (!lLines.isEmpty()) {
        const int nPage = m_lPages.size() - 1;
        const int nUsed = getPageHeight(nPage);
        // As many of the lines as fit below what the page holds.
        int n = lLines.size();
        if (nLineHeight > 0) {
            // Room is the number of whole lines left below what the page holds: height 600 with
            // 550 used and a 20 pixel line gives 2, and a full or overfull page gives 0.
            const int nRoom = m_nPageHeight > nUsed ? (m_nPageHeight - nUsed) / nLineHeight : 0;
            if (nRoom < n)
                n = nRoom;
        }
        if (n == 0) {
            // Not even an empty page takes a line: every new page would
            // stay empty too.
            if (m_lPages[nPage].isEmpty()) {
                const String sMessage =
                    String::format("PageHeight %d is lower than one line of the style '%s' (%d pixels) in %s",
                        m_nPageHeight, paragraph.m_sStyle.getBuffer(), nLineHeight, paragraph.m_sLocation.getBuffer());
                ORN_THROW(Orn::FatalErrorException, sMessage.getBuffer());
            }
            // A page with items but no room: the lines go onto a fresh page on the next pass.
            startPage();
            continue;
        }
        String sBlock;
        // The lines are joined as wrapLines gave them and the block is trimmed; setLineCount below
        // keeps getPageHeight counting n lines.
        for (int i = 0; i < n; ++i)
            sBlock = sBlock + lLines.removeAt(0);

        const Point start = pageStart(nPage);
        const int x = static_cast<int>(start.x);
        // Each block starts right below what the page already holds.
        const int y = static_cast<int>(start.y) + nUsed;
        SmartPtr<Label> pLabel(new Label(sBlock.trim().getBuffer(), x, y, kZItems, m_nPageWidth + 10, true));
        addSprite(pLabel);
        pLabel->setFont(pFont);
        pLabel->setLineCount(n);
        pLabel->setPadding(0);
        const int nFlags = alignmentFlags(paragraph.m_sAlign);
        if (nFlags != 0)
            pLabel->setAlignment(nFlags);
        m_lPages[nPage].append(pLabel);
        // Laid-out items stay invisible until showPage fades them in.
        pLabel->setAlpha(0.0f);
    }
}

void JournalMode::layoutPicture(const Paragraph& paragraph)
{
    ORN_TRACE();
    if (m_lPages.isEmpty())
        startPage();
    int nPage = m_lPages.size() - 1;
    int nUsed = getPageHeight(nPage);
    // The sprite is made before the fit test because its height decides the page.
    SmartPtr<Sprite> pSprite = addSprite(new Sprite(paragraph.m_sText.getBuffer(), 0, 0, kZItems));
    // A picture that would run past the page height starts a new page and goes at its top.
    if (nUsed + pSprite->getHeight() > m_nPageHeight) {
        startPage();
        nPage = m_lPages.size() - 1;
        nUsed = 0;
    }
    const Point start = pageStart(nPage);
    const int nStartX = static_cast<int>(start.x);
    int x = nStartX;
    // Right and center are offsets from the page start: with width 300, start x 50 and a 100 pixel
    // picture, right gives 250 and center 150.
    if (paragraph.m_sAlign == "right")
        x = m_nPageWidth + nStartX - pSprite->getWidth();
    else if (paragraph.m_sAlign == "center")
        x = m_nPageWidth / 2 + nStartX - pSprite->getWidth() / 2;
    pSprite->setPositionI(x, static_cast<int>(start.y) + nUsed);
    m_lPages[nPage].append(pSprite);
    pSprite->setAlpha(0.0f);
}

void JournalMode::fadeTo(SmartPtr<Sprite> pSprite, float fFrom, float fTo, float fSeconds)
{
    // A fade still running would fight the new one for the alpha.
    pSprite->removeAllControllers();
    pSprite->addController(new SCLinearFade(fFrom, fTo, fSeconds, true));
}

void JournalMode::showPage(int nPage, float fSeconds)
{
    ORN_TRACE();
    // Laying out first means a page can be shown before anything past it has been placed.
    layoutPages(nPage);
    // A page past the end of the story shows nothing.
    if (!isPage(nPage))
        return;
    for (SmartPtr<Sprite>& pItem : m_lPages[nPage])
        fadeTo(pItem, 0.0f, 1.0f, fSeconds);
}

void JournalMode::hidePage(int nPage, float fSeconds)
{
    ORN_TRACE();
    // Hiding does no layout; a page not laid out has no items to hide.
    if (!isPage(nPage))
        return;
    for (SmartPtr<Sprite>& pItem : m_lPages[nPage])
        fadeTo(pItem, 1.0f, 0.0f, fSeconds);
}

// True when the next spread's left page exists: at page 0 with three pages laid out it is true,
// with two it is false. Showing a right page lays out the start of the page after it, so this
// count is ready.
bool JournalMode::hasNextPage() { return m_nCurrentPage + 2 < m_lPages.size(); }

// The current page is even, so this is true from the second spread on.
bool JournalMode::hasPreviousPage() { return m_nCurrentPage >= 1; }

void JournalMode::updateButtons(bool bEnabled)
{
    ORN_TRACE();
    // Turning off disables next and previous but only hides close; next stays visible until the
    // enabled branch decides.
    if (!bEnabled) {
        m_pNext->setEnabled(false);
        m_pPrevious->setEnabled(false);
        m_pClose->setEnabled(false);
        m_pClose->setVisible(false);
        return;
    }
    // On the last spread the close button takes the next button's place.
    const bool bNext = hasNextPage();
    m_pNext->setEnabled(bNext);
    m_pNext->setVisible(bNext);
    m_pClose->setEnabled(!bNext);
    m_pClose->setVisible(!bNext);
    // Previous is only ever enabled here, so on the first spread it stays off from the earlier
    // updateButtons(false).
    if (hasPreviousPage())
        m_pPrevious->setEnabled(true);
}

void JournalMode::updatePageLabel()
{
    ORN_TRACE();
    // A translator's format: its conversions are checked before use.
    m_pPageLabel->setText(getFormattedString("JMPageFmt", m_nCurrentPage / 2 + 1, m_nMaxPageNumber).getBuffer());
}

void JournalMode::turnPage(bool bForward)
{
    ORN_TRACE();
    playAndReport(m_pBook, bForward ? "forward" : "back", this, bForward ? ID_TURNED_FORWARD : ID_TURNED_BACK);
}

// The sprites faded in by reveal and out by close; the book, the blank book and the pages are not
// among them.
List<SmartPtr<Sprite>> JournalMode::chrome()
{
    List<SmartPtr<Sprite>> lChrome;
    lChrome.append(m_pReadLater);
    lChrome.append(m_pClose);
    lChrome.append(m_pNext);
    lChrome.append(m_pPageLabel);
    lChrome.append(m_pPrevious);
    lChrome.append(m_pFrame);
    return lChrome;
}

void JournalMode::reveal()
{
    ORN_TRACE();
    m_pBlankBook->setAlpha(1.0f);
    m_pBook->play("empty", 0.0f, -1);
    // Both pages of the first spread fade in over half a second; showing page 1 also starts page
    // 2, which hasNextPage needs.
    showPage(0, 0.5f);
    showPage(1, 0.5f);
    for (SmartPtr<Sprite>& pSprite : chrome())
        fadeTo(pSprite, 0.25f, 1.0f, 0.5f);
    updateButtons(true);
}

void JournalMode::turnForward()
{
    ORN_TRACE();
    // m_bTurning blocks another turn until ID_TURNED_FORWARD arrives.
    m_bTurning = true;
    updateButtons(false);
    turnPage(true);
    // The left page fades out while the right one goes at once; only the new right page appears
    // now, and the new left page waits for the turn's end.
    hidePage(m_nCurrentPage, 0.5f);
    hidePage(m_nCurrentPage + 1, 0.0f);
    m_nCurrentPage += 2;
    showPage(m_nCurrentPage + 1, 0.5f);
    updatePageLabel();
}

void JournalMode::turnBack()
{
    ORN_TRACE();
    m_bTurning = true;
    updateButtons(false);
    turnPage(false);
    // The mirror of turnForward: the right page fades, the left goes at once, and the new right
    // page waits for ID_TURNED_BACK.
    hidePage(m_nCurrentPage, 0.0f);
    hidePage(m_nCurrentPage + 1, 0.5f);
    m_nCurrentPage -= 2;
    showPage(m_nCurrentPage, 0.5f);
    updatePageLabel();
}

void JournalMode::close()
{
    ORN_TRACE();
    m_bClosing = true;
    // An opening or a leaf still under way must not report its end to a
    // closing book (it would show the pages and buttons again), nor may
    // the layout ahead of a finished turn run.
    m_pBook->removeAllControllers();
    m_pBlankBook->removeAllControllers();
    // The closing sequence reports ID_CLOSED, which ends the mode.
    playAndReport(m_pBook, "close", this, ID_CLOSED);
    hidePage(m_nCurrentPage, 0.25f);
    hidePage(m_nCurrentPage + 1, 0.25f);
    m_pBlankBook->setAlpha(0.0f);
    updateButtons(false);
    for (SmartPtr<Sprite>& pSprite : chrome())
        fadeTo(pSprite, 0.75f, 0.0f, 0.15f);
    // fadeTo drops any running fade, so this swaps the left page's 0.25 second fade for an instant
    // one while the right page keeps fading.
    hidePage(m_nCurrentPage, 0.0f);
    // The page before the current one is the previous spread's right page.
    if (m_nCurrentPage > 0)
        hidePage(m_nCurrentPage - 1, 0.0f);
}

void JournalMode::onCallback(int nId, void* /*pData*/)
{
    ORN_TRACE();
    // Close requests are taken even while closing, but only the first starts the close; ID_CLOSED
    // ends the mode in any state.
    if (nId == ID_CLOSE) {
        if (!m_bClosing)
            close();
        return;
    }
    if (nId == ID_CLOSED) {
        endMode();
        return;
    }
    // Once closing, every other report is ignored.
    if (m_bClosing)
        return;
    switch (nId) {
    case ID_PREVIOUS:
        // The buttons are off while a turn is impossible; a stray report
        // still never turns past either end.
        if (!m_bTurning && hasPreviousPage())
            turnBack();
        break;
    case ID_NEXT:
        if (!m_bTurning && hasNextPage())
            turnForward();
        break;
    case ID_OPENED:
        reveal();
        break;
    case ID_TURNED_BACK:
        m_bTurning = false;
        updateButtons(true);
        // After a turn back the new spread's right page appears; its left page was shown when the
        // turn began.
        showPage(m_nCurrentPage + 1, 0.2f);
        break;
    case ID_TURNED_FORWARD:
        m_bTurning = false;
        updateButtons(true);
        showPage(m_nCurrentPage, 0.2f);
        m_pBlankBook->removeAllControllers();
        // The next spread is laid out 0.2 seconds later through a delay on the blank book, which
        // close clears.
        m_pBlankBook->addController(new SCDelayController(0.2f, new SCCallback(this, ID_LAYOUT_AHEAD, nullptr)));
        break;
    case ID_LAYOUT_AHEAD:
        // Laying out pages current+2 and current+3 also starts the page after them.
        layoutPages(m_nCurrentPage + 2);
        layoutPages(m_nCurrentPage + 3);
        break;
    default:
        break;
    }
}

bool JournalMode::onKeyDown(int nKey, int /*nModifiers*/)
{
    ORN_TRACE();
    if (m_bClosing)
        return false;
    if (nKey == KeyEscape) {
        // Escape closes the book the same way the close buttons do and counts as handled.
        onCallback(ID_CLOSE, nullptr);
        return true;
    }
    return false;
}

bool JournalMode::onMouseUp(int /*nButton*/, int x, int y)
{
    ORN_TRACE();
    const Point point(static_cast<float>(x), static_cast<float>(y));
    // A release outside the blank book's data rect and above y 650 closes the book; every release
    // is reported as handled.
    if (!m_pBlankBook->hitTestDataRect(point) && y < kCloseBelowY)
        onCallback(ID_CLOSE, nullptr);
    return true;
}
