// The case page: the open case book of one case over the bookshelf. It
// shows the case's title, text and time limit (and, once solved, the
// signature and the player's best score and time), starts or continues the
// case, asks before it abandons another case in progress, and plays the
// completion presentation when the player comes back from a finished case.
#pragma once

#include "orn2/SmartPtr.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Rect.h"

class AnimSprite;
class CaseBook;
class CustomButton;
class Label;
class Sprite;

// See-through: the shelf stays visible below but is not updated while the
// page is on top. Needs the current player (g_pProfile) and the profile
// store (g_pPM). The case record is not owned; its owner (the shelf's case
// list) lies below the page on the mode stack and outlives it.
//
// States: 0 idle; 1 the completion signature is being written; 2 the
// presentation is done (only closing remains); 3 closing (the book closes,
// the contents fade out over 0.3 s, then the page ends). Esc ends the page
// at once in any state; a click beside the book closes it like the close
// button.
class CaseInfo : public GameMode {
public:
    enum {
        ID_START = 1,     // the start or continue button
        ID_START_NOW = 2, // start without asking (also the abandon question's OK)
        ID_CLOSE = 3      // the close button
    };
    enum { STATE_IDLE = 0, STATE_SIGNING = 1, STATE_PRESENTED = 2, STATE_CLOSING = 3 };

    // The owner is told (id, data 0) when the completion presentation
    // starts; it may be null. The shelf passes itself and -1.
    CaseInfo(CaseBook* pCase, ICallbackTarget* pOwner, int nOwnerCallbackId);
    ~CaseInfo() override;

    void onCallback(int nId, void* pData) override;
    // Builds the page: the book picture "case_book_6" centred, the
    // silhouette, the start (or, for the case in progress, continue) and
    // close buttons, the title, the case text in a TrueType size that fits
    // its box, the time limit ("TimeLimitFmt" with the limit in whole
    // minutes, or "TimeLimitNoLimit" in relaxed play), and for a solved case
    // the finished signature and the best values. Everything fades in after
    // 0.5 s while the book animation opens.
    void onEnter() override;
    // Back from the case: a case left unfinished closes the page at once; a
    // completed one plays the completion presentation (music "CaseComplete",
    // the sound "zoz148", the signature written anew, the old best values
    // fading out after 2 s, the new ones fading in after them), marks the
    // case completed and stores the profiles and the settings file.
    void onActivate() override;
    // The first frame plays "sfx_case_select"; every frame steps the book
    // animation, in state 1 the signature, in state 3 ends the page once the
    // book has closed.
    void onUpdate(float dt) override;
    bool onKeyUp(int nKey, int nModifiers) override;
    bool onMouseUp(int nButton, int x, int y) override;

    // The best score ("CI_BestScoreFmt" with the score grouped by the text
    // of "ThousandSep") at (129, 350) and the best time ("CI_BestTimeFmt"
    // with minutes and seconds) at (129, 330); with bAnimate they fade in
    // after the delay (seconds) over 0.5 s.
    void showBestScores(bool bAnimate, float fDelay);

    int getPageState() const { return m_nState; }
    bool hasStarted() const { return m_bStarted; }
    CaseBook* getCase() const { return m_pCase; }

private:
    // The player's case in progress is another case than this page's.
    bool anotherCaseInProgress() const;
    void startCase();
    void beginClosing();

    int m_nBookLeft;
    int m_nBookTop;
    CaseBook* m_pCase;
    bool m_bStarted;
    int m_nState;
    Orn::SmartPtr<AnimSprite> m_pSignature;
    Orn::SmartPtr<CustomButton> m_pStartButton;
    Orn::SmartPtr<Label> m_pBestScore;
    Orn::SmartPtr<Label> m_pBestTime;
    Orn::SmartPtr<AnimSprite> m_pBookAnimation;
    ICallbackTarget* m_pOwner;
    int m_nOwnerCallbackId;
    Orn::SmartPtr<Sprite> m_pBookPicture;
    bool m_bClosing;
    bool m_bFirstUpdate;
    Rect m_leftPage;
    Rect m_rightPage;
};
