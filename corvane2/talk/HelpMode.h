// The instructions pop-up of the play screens: a board with one block of
// help text fitted to a fixed box and an OK button, over the screen below.
#pragma once

#include "orn2/String.h"
#include "tessel/core/app/GameMode.h"

// Push it from any screen with a topic and a variant:
//     getApp()->pushMode(new HelpMode("Evidence", "Compare"));
// The text is the string-table text of "HT_" + topic + variant when that key
// has one, else that of "HT_" + topic (an empty variant asks for the
// topic's key alone). The board "ui_instructions_bg" stands centred on
// (480, 300), the text (font "garamondpremrpro-smbd.otf", the largest size
// up to 21 whose text wrapped to 270 pixels fits 270 x 230, white) centred
// on (475, 300) at 270 pixels wide, so a long text is set smaller and stays
// clear of the OK button "opt_btn_ok_", centred on x 480 at y 420. It opens with "sfx_pop_up_open"; OK plays
// "sfx_pop_up_close" and closes it, and the screen below resumes. The
// screen below stays drawn; keys do nothing while the pop-up is open.
class HelpMode : public GameMode {
public:
    enum { CB_OK = 0 };

    HelpMode(const char* pszTopic, const char* pszVariant);
    ~HelpMode() override;

    void onEnter() override;
    void onActivate() override;
    void onCallback(int nId, void* pData) override;
    bool onKeyUp(int nKey, int nModifiers) override;

    const Orn::String& getTopic() const { return m_sTopic; }
    const Orn::String& getVariant() const { return m_sVariant; }
    // The text the pop-up shows (empty before it entered).
    const Orn::String& getText() const { return m_sText; }

    // The string-table key whose text a topic and variant show.
    static Orn::String textKey(const char* pszTopic, const char* pszVariant);

private:
    Orn::String m_sTopic;
    Orn::String m_sVariant;
    Orn::String m_sText;
};
