// The push and toggle buttons with picture faces: one image per face state
// instead of a theme button style, found by name or from a base name.
#pragma once

#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/ui/widgets/Button.h"
#include "tessel/ui/widgets/ToggleButton.h"

class Image;

// What both picture buttons add to their kind of button: the face is the
// image of the current state, and a null image hides the button in that
// state. The caption is empty and the style the theme's unnamed one, whose
// sounds the button plays.
template <class BaseButton> class PictureButton : public BaseButton {
public:
    // Replaces the four images and rebuilds the face, visible or not.
    void setImages(Orn::SmartPtr<Image> pNormal, Orn::SmartPtr<Image> pPushed, Orn::SmartPtr<Image> pHighlight,
        Orn::SmartPtr<Image> pDisabled);
    // The image of the current state.
    void updateFace(Orn::SmartPtr<Image>& pFace) override;

protected:
    PictureButton(int nCallbackId, Orn::SmartPtr<Image> pNormal, Orn::SmartPtr<Image> pPushed,
        Orn::SmartPtr<Image> pHighlight, Orn::SmartPtr<Image> pDisabled);
    // Each image through the application's image cache, in this order.
    PictureButton(int nCallbackId, const char* pszNormal, const char* pszPushed, const char* pszHighlight,
        const char* pszDisabled);
    // The four names pfnFindNames gives for the base name, through the
    // application's image cache.
    PictureButton(int nCallbackId, const char* pszBaseName, void (*pfnFindNames)(const char*, Orn::String[4]));

private:
    void setNamedImages(const char* const apszNames[4]);

    Orn::SmartPtr<Image> m_apImages[4];
};

extern template class PictureButton<Button>;
extern template class PictureButton<ToggleButton>;

// Behaves exactly like Button (states, sounds, clicks, enabling); only the
// face is the image of the current state.
class CustomButton : public PictureButton<Button> {
public:
    CustomButton(int nCallbackId, Orn::SmartPtr<Image> pNormal, Orn::SmartPtr<Image> pPushed,
        Orn::SmartPtr<Image> pHighlight, Orn::SmartPtr<Image> pDisabled);
    // Each image through the application's image cache, in this order.
    CustomButton(int nCallbackId, const char* pszNormal, const char* pszPushed, const char* pszHighlight,
        const char* pszDisabled);
    // The four names found from the base name (see findImageNames).
    CustomButton(int nCallbackId, const char* pszBaseName);

    // The names of the normal, pushed, highlight and disabled images for a
    // base name b: per state, its words in order, each first as b + "_" +
    // word and then as b + word; the first the application has is taken.
    // Normal: "", "up", "normal"; pushed: "dn", "down", "pressed", "pushed";
    // highlight: "o", "high", "highlighted", "highlight"; disabled: "grey",
    // "gray", "disabled". A normal state with none takes the base name
    // itself; any other state with none takes the normal name.
    static void findImageNames(const char* pszBaseName, Orn::String asNames[4]);
};

// Behaves exactly like ToggleButton; the face is the image of the current
// state (the pushed one while checked).
class CustomToggleButton : public PictureButton<ToggleButton> {
public:
    CustomToggleButton(int nCallbackId, Orn::SmartPtr<Image> pNormal, Orn::SmartPtr<Image> pPushed,
        Orn::SmartPtr<Image> pHighlight, Orn::SmartPtr<Image> pDisabled);
    CustomToggleButton(int nCallbackId, const char* pszNormal, const char* pszPushed, const char* pszHighlight,
        const char* pszDisabled);
    // The four names are b + "normal", "pushed", "highlight" and "disabled";
    // one the application does not have is replaced by b + "normal" (used
    // even when that one is missing too).
    CustomToggleButton(int nCallbackId, const char* pszBaseName);

    static void findImageNames(const char* pszBaseName, Orn::String asNames[4]);
};
