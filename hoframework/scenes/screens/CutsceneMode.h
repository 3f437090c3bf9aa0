// The scripted in-engine cut-scene: a background, characters drawn from
// per-emotion pictures who appear, vanish, slide and change expression, and
// lines of speech in a panel with the speaker's name, each optionally voiced.
#pragma once

#include "hoframework/scenes/screens/ScriptedMode.h"
#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/core/events/CallbackTrigger.h"
#include "tessel/core/events/Timer.h"
#include "tessel/core/script/ScriptReader.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Rect.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/widgets/Button.h"
#include "tessel/ui/widgets/Label.h"

// One character of a cut-scene; its pictures are named "<name>_<emotion>".
class CSCharacter {
public:
    CSCharacter() {}
    virtual ~CSCharacter() {}

    // As written in the script.
    Orn::String sName;
    // "normal" when the character is added.
    Orn::String sEmotion;
    // In the cut-scene's sprite holder; its position is the top centre of
    // the figure.
    Orn::SmartPtr<Sprite> pSprite;
};

// The cut-scene reads its script when it is entered and pauses the reader
// on every speech line until the line has been heard or read (a voiced line
// stays until its sample ends plus 1.5 s, 2.5 s for three or more lines of
// text; an unvoiced one 2 s per line of text) or until a left click. Skip
// and the end of the script end it (after a closing fade with FadeEnd); it
// then closes and fires its own trigger, whose target and id its creator
// sets. The Menu button opens the pause menu for the menu target.
//
// Script words (any letter case; "[...]" optional):
//   Background <image>                 FadeStart / FadeEnd
//   AddCharacter <name> <x> [<layer> [<y>]]
//   ShowCharacter <name> <seconds>     HideCharacter <name> <seconds>
//   SlideCharacter <name> <x> <seconds>
//   ChangeEmotion <name> <emotion>     AutoFlip <bool> / FadeTransitions <bool>
//   Speak <x> | <speaker's name> | <text key>
//   CharacterSpeak <name> | <text key>
// A voice is the sample named like the text key, when there is one.
//
// The framework draws plain placeholder chrome; a game derives its own look
// by replacing createButtons, the name-plate placing, collectSprites and the
// speech operations. GameMode and ScriptReader are virtual bases, built by
// the most-derived class. Main thread only.
class CutsceneMode : public virtual ScriptedMode, public CallbackTrigger {
public:
    // Callback ids of onCallback.
    enum {
        CB_OPENING_DONE = 0, // the opening fade has ended
        CB_END = 1,          // close now and fire the trigger
        CB_MENU = 2,         // the Menu button
        CB_NEXT_LINE = 3,    // a left click
        CB_SKIP = 4          // the Skip button, the end of the script
    };
    // Where the default chrome lies.
    enum { PANEL_Z = 101, TEXT_Z = 102, NAME_PLATE_Z = 103, NAME_Z = 104 };

    // Nothing is loaded before the mode is entered. pMenuTarget (not owned)
    // receives the pause menu's choices.
    CutsceneMode(ICallbackTarget* pMenuTarget, const char* pszScriptName);
    // Frees the characters.
    ~CutsceneMode() override;

    // The ids above; others are ignored.
    void onCallback(int nId, void* pData) override;
    // Builds the chrome and reads the script up to its first speech line;
    // with FadeStart the opening fade follows.
    void onEnter() override;
    // Stops the voice, then empties the layers.
    void onClose() override;
    // Resume and pause the voice while another screen (the pause menu)
    // covers the cut-scene.
    void onActivate() override;
    void onDeactivate(GameMode* pNewTop) override;

    // --- Own virtual operations, in their fixed order ---

    // A copy of one picture of the character's emotion, picked at random
    // among "<name>_<emotion>" and its variants "_2", "_3" ... (counted
    // while each next one exists). The base picture must exist.
    virtual Orn::SmartPtr<Image> getCharacterImage(const char* pszName, const char* pszEmotion);
    // The same among "<name>_<emotion>_flip" and its variants; null when
    // not even the first exists.
    virtual Orn::SmartPtr<Image> getFlippedCharacterImage(const char* pszName, const char* pszEmotion);
    // The character's picture for its emotion, facing left (its "_flip"
    // picture, else its picture mirrored) when auto flip is on and x lies
    // left of the character.
    virtual void updateCharacterImage(CSCharacter* pCharacter, int x);
    // The panel, the name plate, the text and name labels, Skip and Menu.
    virtual void createButtons();
    // (0, 0) to the screen's size, as the application reports it now.
    virtual Rect getScreenRect();
    virtual void placeNamePlateForCharacter(CSCharacter* pCharacter);
    // The plate at (x, 416), the name on it at (x + 25, 427).
    virtual void placeNamePlate(int x);
    // The sprites the fades take: the background, the Skip button and every
    // character not fully transparent (its running fades finished first).
    // bClosing tells overrides whether the closing fade asks.
    virtual Orn::List<Orn::SmartPtr<Sprite>> collectSprites(bool bClosing);
    // "x | name | key" and "character | key": one line of speech. Called
    // by the speech words, which then pause the reader.
    virtual void speak(const char* pszSpec);
    virtual void characterSpeak(const char* pszSpec);
    // Put before a character's name to form the key of its shown name.
    virtual void setTextKeyPrefix(const char* pszPrefix);

    // --- Input, frame and script ---

    // A left release goes on to the next line; every button is consumed.
    bool onMouseUp(int nButton, int x, int y) override;
    // Starts a pending voice, then times the line on screen.
    void onUpdate(float dt) override;
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;
    // The script ran out: the cut-scene ends as by Skip.
    void onLine() override;

    // Fades the scene and the chrome: in (the chrome half a second after
    // the scene) or out (then the cut-scene ends).
    void fadeAll(bool bClosing);

    // Where the cut-scene stands, for tests and subclasses.
    bool isEnding() const { return m_bEnding; }
    bool isFadingIn() const { return m_bFadingIn; }
    bool isWaitingForLine() const { return m_bWaitingForLine; }
    int getVoiceChannel() const { return m_nVoiceChannel; }
    float getVoiceDelay() const { return m_fVoiceDelay; }
    Orn::SmartPtr<Timer> getLineTimer() const { return m_pLineTimer; }
    // Null for a name never added.
    CSCharacter* findCharacter(const char* pszName);
    Orn::SmartPtr<Sprite> getBackground() const { return m_pBackground; }
    Orn::SmartPtr<Label> getTextLabel() const { return m_pTextLabel; }
    Orn::SmartPtr<Label> getNameLabel() const { return m_pNameLabel; }
    Orn::SmartPtr<Sprite> getPanel() const { return m_pPanel; }
    Orn::SmartPtr<Sprite> getNamePlate() const { return m_pNamePlate; }
    Orn::SmartPtr<Button> getSkipButton() const { return m_pSkipButton; }
    Orn::SmartPtr<Button> getMenuButton() const { return m_pMenuButton; }

protected:
    // The line's text from its key, its wrapping, timing and voice: the
    // part both speech operations share.
    void showLine(const Orn::String& sKey);
    // The character of that name; otherwise "No AddCharacter line adds
    // '<name>'".
    CSCharacter* requireCharacter(const Orn::String& sName);
    // A position or layer of the script (a token, or a part of a speech
    // spec); beyond +-2^29 it fails with "Number <token> out of range
    // (...)", so that the offsets and the layer above that the cut-scene adds
    // to it stay whole numbers; not a whole number, "Invalid number".
    int getScriptInt(const Orn::String& sToken);
    // The parts of a speech spec between its "|"s, at least nParts; fewer
    // fail "<pszWord> needs <pszShape>, <nParts> parts split by '|' (the
    // line has N)".
    static Orn::List<Orn::String> speechParts(const char* pszSpec, const char* pszWord, int nParts,
        const char* pszShape);

    void wordBackground(Orn::List<Orn::String>& lTokens);
    void wordSlideCharacter(Orn::List<Orn::String>& lTokens);
    void wordAddCharacter(Orn::List<Orn::String>& lTokens);
    void wordShowCharacter(Orn::List<Orn::String>& lTokens);
    void wordHideCharacter(Orn::List<Orn::String>& lTokens);
    void wordChangeEmotion(Orn::List<Orn::String>& lTokens);
    static const ReaderWord<CutsceneMode> s_aWords[];

    Orn::String m_sScriptName;
    // Not owned.
    ICallbackTarget* m_pMenuTarget;
    Orn::SmartPtr<Button> m_pSkipButton;
    Orn::SmartPtr<Button> m_pMenuButton;
    // The last Background line's sprite.
    Orn::SmartPtr<Sprite> m_pBackground;
    Orn::SmartPtr<Sprite> m_pPanel;
    Orn::SmartPtr<Label> m_pTextLabel;
    Orn::SmartPtr<Sprite> m_pNamePlate;
    Orn::SmartPtr<Label> m_pNameLabel;
    // Times the current line; empty while a voice is still to start.
    Orn::SmartPtr<Timer> m_pLineTimer;
    // The channel of the voice playing (or paused); -1 for none, and once
    // the voice is over.
    int m_nVoiceChannel;
    bool m_bFirstEmotionChange;
    // Set by the first frame update that finds no voice waiting to start.
    bool m_bUpdatedOnce;
    // While set, frame updates and clicks do nothing.
    bool m_bFadingIn;
    bool m_bFadeAtEnd;
    bool m_bEnding;
    // A voice sample to start in the next frame.
    Orn::String m_sPendingVoice;
    bool m_bWaitingForLine;
    bool m_bAutoFlip;
    bool m_bFadeTransitions;
    // Seconds to wait after a voice ends.
    float m_fVoiceDelay;
    // Owned; keyed by the name as written in the script.
    Orn::Hash<Orn::String, CSCharacter*> m_hCharacters;
    Orn::String m_sTextKeyPrefix;
    int m_nScreenWidth;
    int m_nScreenHeight;
};
