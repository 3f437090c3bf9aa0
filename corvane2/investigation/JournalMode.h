// The case journal: one of the four story books, opened from the case
// shelf, laying its story file out into two-page spreads with page turning.
#pragma once

#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/core/events/Point.h"
#include "tessel/core/script/ScriptReader.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Label.h"

// A full-screen book over the case shelf (live and see-through: the shelf
// stays drawn, but updates and input stop here). The story is the script
// "story%d.txt" of the book number (0 to 3): page geometry, then queued
// paragraphs of text and pictures, which the journal lays out lazily,
// spread by spread, into pages of its own; items only fade in and out,
// they are never rebuilt. The journal keeps no state of the player's and
// plays no sound of its own.
//
// Story words (any case; too short a line fails "Assertion failed :
// lTokens.size() >= N"; other words go to the base reader):
//   PageWidth w (1 to 800)          the text column's width
//   PageHeight h (1 to 600)         the usable height of a page
//   LeftPageStart x y, RightPageStart x y   each page's top-left corner
//   Linebreak style                 one line feed of vertical space
//   Text align style words...       a paragraph; style "SPRITE" is a picture
//   Sprite align image              a picture
//   MaxPageNumber n                 the counter's total
// The align word is "left", "right" or "center" in any case (a picture
// with another word sits left). A file that queues a paragraph but sets no
// PageWidth or PageHeight, or whose page is lower than one line of a text's
// style, fails naming the file and the paragraph's line instead of laying
// pages out for ever. Main thread only.
class JournalMode : public virtual GameMode, public virtual ScriptReader {
public:
    // Callback ids, all sent to the journal itself.
    enum {
        ID_PREVIOUS = 0,
        ID_NEXT = 1,
        ID_CLOSE = 2,
        ID_OPENED = 3,
        ID_CLOSED = 4,
        ID_TURNED_BACK = 5,
        ID_TURNED_FORWARD = 6,
        ID_LAYOUT_AHEAD = 7,
    };
    enum { BOOK_COUNT = 4 };

    explicit JournalMode(int nBookNumber);
    // Deletes the paragraphs still queued.
    ~JournalMode() override;

    // Builds the book, starts its opening and reads the story file (no
    // page is laid out yet).
    void onEnter() override;
    // The reading of onEnter: the story file into the queue of paragraphs;
    // a story that queues one without both page sizes fails.
    void readStory();
    void onCallback(int nId, void* pData) override;
    // Esc closes; other keys, and every key while closing, are not taken.
    bool onKeyDown(int nKey, int nModifiers) override;
    // A release outside the open book's picture (above y 650) closes;
    // every release is taken.
    bool onMouseUp(int nButton, int x, int y) override;
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;

    virtual bool hasNextPage();
    virtual bool hasPreviousPage();
    // false: next, previous and close disabled, close hidden. true: next
    // shown and enabled only with a next page, close in its place on the
    // last spread, previous enabled with a previous page.
    virtual void updateButtons(bool bEnabled);
    // Lays out through the page, then fades its items in over the seconds.
    virtual void showPage(int nPage, float fSeconds);
    virtual void hidePage(int nPage, float fSeconds);
    // The book's "forward" or "back" leaf, reporting its end.
    virtual void turnPage(bool bForward);

    // Lays queued paragraphs out until the page is complete (a later page
    // has begun) or none is left.
    void layoutPages(int nPage);
    // The height the page's items fill.
    int getPageHeight(int nPage);
    void updatePageLabel();

    int getBookNumber() const { return m_nBookNumber; }
    int getCurrentPage() const { return m_nCurrentPage; }
    int getPageCount() const { return m_lPages.size(); }
    // The items of a laid-out page, in placement order.
    const Orn::List<Orn::SmartPtr<Sprite>>& getPage(int nPage) { return m_lPages[nPage]; }
    int getQueuedCount() const { return m_lParagraphs.size(); }
    int getMaxPageNumber() const { return m_nMaxPageNumber; }
    bool isClosing() const { return m_bClosing; }
    bool isTurning() const { return m_bTurning; }
    Orn::SmartPtr<CustomButton> getPreviousButton() const { return m_pPrevious; }
    Orn::SmartPtr<CustomButton> getNextButton() const { return m_pNext; }
    Orn::SmartPtr<CustomButton> getReadLaterButton() const { return m_pReadLater; }
    Orn::SmartPtr<CustomButton> getCloseButton() const { return m_pClose; }
    Orn::SmartPtr<Label> getPageLabel() const { return m_pPageLabel; }
    Orn::SmartPtr<AnimSprite> getBook() const { return m_pBook; }
    Orn::SmartPtr<Sprite> getBlankBook() const { return m_pBlankBook; }

private:
    // One queued unit of the story: owned until it is laid out.
    struct Paragraph {
        Orn::String m_sAlign;
        // A theme font's name, or "SPRITE" for a picture.
        Orn::String m_sStyle;
        // The text, or a picture's image name.
        Orn::String m_sText;
        // "story0.txt line 7", for the errors of its layout.
        Orn::String m_sLocation;
    };

    static const ReaderWord<JournalMode> s_aWords[];
    void wordLinebreak(Orn::List<Orn::String>& lTokens);
    void wordText(Orn::List<Orn::String>& lTokens);
    void wordSprite(Orn::List<Orn::String>& lTokens);

    void addParagraph(const Orn::String& sAlign, const Orn::String& sStyle, const Orn::String& sText);
    void layoutText(const Paragraph& paragraph);
    void layoutPicture(const Paragraph& paragraph);
    // Starts a new empty page.
    void startPage();
    Point pageStart(int nPage) const;
    bool isPage(int nPage) const { return nPage >= 0 && nPage < m_lPages.size(); }
    // A fade of the sprite's alpha that replaces whatever fade it runs.
    static void fadeTo(Orn::SmartPtr<Sprite> pSprite, float fFrom, float fTo, float fSeconds);
    // The chrome that fades in when the book opens and out when it closes.
    Orn::List<Orn::SmartPtr<Sprite>> chrome();
    void reveal();
    void turnForward();
    void turnBack();
    void close();

    Orn::SmartPtr<AnimSprite> m_pBook;
    Orn::SmartPtr<Sprite> m_pBlankBook;
    bool m_bClosing;
    Orn::SmartPtr<CustomButton> m_pPrevious;
    Orn::SmartPtr<CustomButton> m_pNext;
    Orn::SmartPtr<CustomButton> m_pReadLater;
    Orn::SmartPtr<CustomButton> m_pClose;
    // 0 until the story sets them; a story that needs them without fails.
    int m_nPageHeight;
    int m_nPageWidth;
    Point m_leftPageStart;
    Point m_rightPageStart;
    Orn::List<Orn::List<Orn::SmartPtr<Sprite>>> m_lPages;
    Orn::List<Paragraph*> m_lParagraphs;
    int m_nBookNumber;
    // The left page of the spread on show; always even.
    int m_nCurrentPage;
    int m_nMaxPageNumber;
    Orn::SmartPtr<Label> m_pPageLabel;
    Orn::SmartPtr<Sprite> m_pFrame;
    // From a turn's start to the end of its leaf.
    bool m_bTurning;
    // The story file's name, for the errors of its layout.
    Orn::String m_sScript;
};
