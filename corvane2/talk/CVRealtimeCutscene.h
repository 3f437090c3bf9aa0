// The game's scripted cut-scene: the framework's cut-scene with the game's
// dialogue bar and frame, a name plate on the speaking character's side,
// lines fitted in the game's fonts, skip and next buttons, and the cut-
// scene's own music.
#pragma once

#include "hoframework/scenes/screens/CutsceneMode.h"
#include "orn2/SmartPtr.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/widgets/CustomButton.h"

// Made and pushed by the case map (a cut-scene step) and by a hidden-object
// scene (its "cutscene" command), with the opener as the owner and the
// script's name. The script language, characters and timing are the
// framework's (see CutsceneMode). A character's name on the plate is the
// string-table text of "cs_char_" + its name in the script. The music is
// the soundtrack context "CutScene::" + the script's name, or "Scene"
// when the soundtrack has no such context. Main thread only.
class CVRealtimeCutscene : public CutsceneMode {
public:
    // The screen's fixed names.
    static const char* const NAME_KEY_PREFIX;
    static const char* const MUSIC_CONTEXT_PREFIX;
    static const char* const FALLBACK_MUSIC_CONTEXT;

    CVRealtimeCutscene(GameMode* pOwner, const char* pszName);
    ~CVRealtimeCutscene() override;

    // The base's, then the cut-scene's music context (music playing goes
    // on).
    void onEnter() override;
    void onActivate() override;
    // The dialogue bar "ui_cutscene_dialogue_bg", the frame
    // "ui_cutscene_frame" over the scene, the name plate "ssp_top_label",
    // the line and name labels in the theme fonts "Corvane::CutsceneText"
    // and "Corvane::CutsceneName", the skip button in the top-right corner
    // and the next button "btn_next". No menu button.
    void createButtons() override;
    // The plate at (100, 480) for a character facing the normal way
    // (horizontal scale above 0), at (605, 480) for a mirrored one; the
    // name centred on it.
    void placeNamePlateForCharacter(CSCharacter* pCharacter) override;
    // The base's sprites and the frame, so that the frame fades with the
    // scene.
    Orn::List<Orn::SmartPtr<Sprite>> collectSprites(bool bClosing) override;
    // The line's font is the largest size of "Corvane::CutsceneText" at
    // which it fits 614 x 60 (the label's wrapping width, inside the bar's
    // field); then the base shows it. Too few "|" fields fail before
    // anything is shown, as CutsceneMode::speechParts says.
    void speak(const char* pszSpec) override;
    void characterSpeak(const char* pszSpec) override;

    Orn::SmartPtr<CustomButton> getNextButton() const { return m_pNextButton; }
    Orn::SmartPtr<Sprite> getFrame() const { return m_pFrame; }
    // The soundtrack context the cut-scene plays in.
    Orn::String getMusicContext();

private:
    // The name label centred on the name plate's picture.
    void centreNameOnPlate();
    // The line's font for the text of the key.
    void fitLine(const Orn::String& sKey);
    void selectMusic();

    Orn::SmartPtr<CustomButton> m_pNextButton;
    Orn::SmartPtr<Sprite> m_pFrame;
};
