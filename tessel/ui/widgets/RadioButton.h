// One option of a choice: a small table of a mark and a label, two linked
// picture toggles that always show the same checked state.
#pragma once

#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Table.h"

class Font;
class GameMode;
class Image;

// A picture toggle linked to a partner: whatever checks or unchecks one
// does the same to the other. The option's value is its callback id.
class RadioCustomButton : public CustomToggleButton {
public:
    // Takes the partner's checked state when there is a partner. The
    // partner is not owned.
    RadioCustomButton(RadioCustomButton* pPartner, int nValue, Orn::SmartPtr<Image> pNormal,
        Orn::SmartPtr<Image> pPushed, Orn::SmartPtr<Image> pHighlight, Orn::SmartPtr<Image> pDisabled);
    ~RadioCustomButton() override;

    // Also the partner, when it differs.
    void setChecked(bool bChecked) override;

    void setPartner(RadioCustomButton* pPartner) { m_pPartner = pPartner; }
    RadioCustomButton* getPartner() const { return m_pPartner; }

private:
    RadioCustomButton* m_pPartner;
};

// Built over a mode: the mark (unchecked and checked images) in the first
// cell and the label in the second, both registered with the mode as
// controls. The label is the image the key names, or else the key's text
// from the string tables (the key itself when they lack it) rendered in
// the label font. A left press on either part flips both and fires the
// option's value to the mode; the owner keeps the choice one-of-many with
// RadioGroup::select. Neither part plays the "highlighted" sound, and
// hovering shows no change. The owner lays the table out (placing it does).
class RadioButton : public Table {
public:
    // Needs a mode (AssertFailException without one).
    RadioButton(GameMode* pMode, Orn::SmartPtr<Image> pUnchecked, Orn::SmartPtr<Image> pChecked, const char* pszKey,
        int nValue);
    // With the theme's radio-button images.
    RadioButton(GameMode* pMode, const char* pszKey, int nValue);
    ~RadioButton() override;

    // An option keeps its size: a table layout does not stretch it.
    void setSizeWH(int nWidth, int nHeight) override;

    // Renders the text into the label part (in the label font, or the
    // default font of labels), replacing a label image.
    void setText(const char* pszText);
    Orn::String getText() const { return m_sLabel; }
    // Renders the current text again in the font.
    void setFont(Orn::SmartPtr<Font> pFont);

    // The label follows the mark; other options are not touched.
    void setChecked(bool bChecked);
    bool isChecked() const;
    // The callback id of both parts.
    void setValue(int nValue);
    int getValue() const;

    Orn::SmartPtr<RadioCustomButton> getMark() const { return m_pMark; }
    Orn::SmartPtr<RadioCustomButton> getLabelButton() const { return m_pLabelButton; }

private:
    void build(Orn::SmartPtr<Image> pUnchecked, Orn::SmartPtr<Image> pChecked, const char* pszKey, int nValue);

    Orn::SmartPtr<RadioCustomButton> m_pMark;
    Orn::SmartPtr<RadioCustomButton> m_pLabelButton;
    Orn::SmartPtr<Font> m_pFont;
    Orn::String m_sLabel;
};
