// The pictures, animations and sounds the game's chrome and its pop-ups
// load, each picture of one colour: the HUD and clock of a case screen or a
// puzzle, the speech pop-up, the pause menu and the screens it opens, and
// the puzzle hint. For the tests and fuzz targets that show them.
#pragma once

#include "fakes/FakeImageFactory.h"
#include "fakes/FakeSoundLoaders.h"

#include <string>
#include <vector>

namespace chromeresources {

// A picture of one colour under the name.
inline void addSolid(FakeImageFactory& factory, const std::string& sName, int nWidth, int nHeight)
{
    factory.addPicture(sName, nWidth, nHeight, true,
        std::vector<Color>(static_cast<size_t>(nWidth * nHeight), Color(90, 60, 30, 255)));
}

// The normal, pressed and highlight faces of a picture button: the base
// name followed by "normal", "pressed" and "high".
inline void addButtonFaces(FakeImageFactory& factory, const std::string& sBase, int nWidth, int nHeight)
{
    for (const char* pszFace : { "normal", "pressed", "high" })
        addSolid(factory, sBase + pszFace, nWidth, nHeight);
}

// The HUD (frame, menu, suspects and hint buttons, the hint count's digits
// and its refill animation of 12 frames at 10 per second, the magnifying
// glass in both sizes, the pause menu's board) and the clock (face, hands,
// digits, two frames of looping gears), 40-pixel pictures but for the
// buttons of the glass and the digits; the two sounds; the animations
// through the function that adds a text resource (name, text).
template <class AddText> void addHud(FakeImageFactory& factory, FakeSampleLoader& samples, AddText&& addText)
{
    for (const char* pszName : { "outerframe_top", "outerframe_right", "outerframe_bottom", "levelback",
             "levelback_right", "levelback_top", "levelback_bottom", "ui_menu", "ui_menu_dn", "ui_menu_ov",
             "hints_pipe", "hints_pipe_dn", "hints_pipe_ov", "ui_suspects_normal", "ui_suspects_pressed",
             "ui_suspects_highlight", "ui_suspects_unselectable", "hintpipe", "smoke_2", "hc", "gear", "clock",
             "number_bg", "ui_relaxed_overlay", "minute_hand", "hour_hand", "ui_story_popup",
             "pz_btn_solvelater_normal", "pz_btn_solvelater_pressed", "pz_btn_solvelater_high", "smallmenu_bg" })
        addSolid(factory, pszName, 40, 40);
    for (const char* pszSet : { "mag_small_", "mag_large_" })
        for (const char* pszState : { "normal", "pressed", "high", "disabled" })
            addSolid(factory, std::string(pszSet) + pszState, 40, 30);
    for (int n = 0; n < 10; ++n) {
        addSolid(factory, "ui_" + std::to_string(n), 10, 14);
        addSolid(factory, "digit1_" + std::to_string(n), 12, 17);
        addSolid(factory, "digit1_" + std::to_string(n) + "a", 12, 17);
    }
    std::string sRefill = "load hc\nseq default fps 10\n";
    for (int i = 0; i < 12; ++i)
        sRefill += "add hc\n";
    addText("hint_change.anim", sRefill);
    addText("clockgears.anim", "load gear\nseq default loop fps 10\nadd gear\nadd gear\n");
    samples.m_names.insert("sfx_time_low");
    samples.m_names.insert("sfx_hint_used");
}

// The speech pop-up: its window, overlay, spacer and mask, its next and OK
// buttons, and its two sounds. The speakers' portraits are the caller's.
inline void addSpeechPopup(FakeImageFactory& factory, FakeSampleLoader& samples)
{
    addSolid(factory, "popup_window", 590, 480);
    addSolid(factory, "ui_dialogue_bg_overlay", 590, 480);
    addSolid(factory, "speech_dialogue_spacer", 300, 14);
    addSolid(factory, "mask_dialogs_puzzle", 800, 600);
    addButtonFaces(factory, "ui_next_", 140, 40);
    addButtonFaces(factory, "ui_ok_", 140, 40);
    samples.m_names.insert("sfx_speech_popup_open");
    samples.m_names.insert("sfx_speech_popup_close");
}

// The pause menu's buttons (its board is the HUD's) and the sound of a
// pop-up closing.
inline void addPauseMenu(FakeImageFactory& factory, FakeSampleLoader& samples)
{
    for (const char* pszButton : { "continue", "options", "save" })
        for (const char* pszState : { "normal", "pressed", "high" })
            addSolid(factory, std::string("igm_btn_") + pszButton + "_" + pszState, 120, 30);
    samples.m_names.insert("sfx_pop_up_close");
}

// The options dialog: its board, buttons, option bullets, sliders and the
// sound it plays while the sound slider moves.
inline void addOptionsDialog(FakeImageFactory& factory, FakeSampleLoader& samples)
{
    addSolid(factory, "options_bg", 480, 430);
    addButtonFaces(factory, "opt_btn_ok_", 144, 40);
    addButtonFaces(factory, "opt_btn_credits_", 144, 40);
    addSolid(factory, "bullet_normal", 24, 24);
    addSolid(factory, "bullet_pressed", 24, 24);
    addSolid(factory, "slider_empty", 158, 20);
    addSolid(factory, "slider_full_bar", 158, 20);
    addSolid(factory, "sound_slider_thumb", 12, 26);
    samples.m_names.insert("sfx_collect_pipe_cap");
}

// The credits the options dialog opens: the board, its overlay and the OK
// button.
inline void addCredits(FakeImageFactory& factory)
{
    addSolid(factory, "credits_red_bg", 800, 600);
    addSolid(factory, "credits_overlay", 800, 600);
    addButtonFaces(factory, "cred_btn_ok_", 100, 40);
}

// The puzzle hint pop-up: its board and magnifying glass (its OK button is
// the options dialog's), and the sound it opens with.
inline void addPuzzleHint(FakeImageFactory& factory, FakeSampleLoader& samples)
{
    addSolid(factory, "ui_hint_bg", 400, 300);
    addSolid(factory, "ui_hint_magnifyglass", 80, 80);
    samples.m_names.insert("sfx_tip");
}

} // namespace chromeresources
