// The picture buttons: their faces by state and the image names found from a
// base name.
#include "tessel/ui/widgets/CustomButton.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Image.h"

using Orn::SmartPtr;
using Orn::String;

namespace {

// Each image is looked up by name through the application.
SmartPtr<Image> imageNamed(const char* pszName) { return GameApp::require()->getImage(pszName); }

// The image of a face state; null for a state outside the four.
SmartPtr<Image> stateImage(const SmartPtr<Image> apImages[4], int nState)
{
    // Any state outside 0..3 gives a null image instead of reading past the array.
    if (nState < 0 || nState > 3)
        return SmartPtr<Image>();
    return apImages[nState];
}

// The words tried for each state, in order; each list ends with null.
const char* const kNormalWords[] = { "", "up", "normal", nullptr };
const char* const kPushedWords[] = { "dn", "down", "pressed", "pushed", nullptr };
const char* const kHighlightWords[] = { "o", "high", "highlighted", "highlight", nullptr };
const char* const kDisabledWords[] = { "grey", "gray", "disabled", nullptr };
// Indexed by state value. For example, kStateWords[ButtonPushed], which is index 1, is the pushed
// list.
const char* const* const kStateWords[4] = { kNormalWords, kPushedWords, kHighlightWords, kDisabledWords };

// The first of b + "_" + word, b + word (word by word) that the application
// has; "" when none.
String firstKnownName(const String& sBase, const char* const* apszWords)
{
    GameApp* pApp = GameApp::require();
    // Runs until the null that ends each list; earlier words win over later ones.
    for (int i = 0; apszWords[i]; ++i) {
        // For base "ok" and the word "dn", "ok_dn" is tried before "okdn". The empty normal word
        // tries "ok_" and then "ok".
        const String sWithSeparator = sBase + "_" + apszWords[i];
        if (pApp->hasImage(sWithSeparator.getBuffer()))
            return sWithSeparator;
        const String sJoined = sBase + apszWords[i];
        if (pApp->hasImage(sJoined.getBuffer()))
            return sJoined;
    }
    // An empty name tells findImageNames that no candidate was found for this state.
    return String();
}

} // namespace

// ---- PictureButton

template <class BaseButton>
PictureButton<BaseButton>::PictureButton(int nCallbackId, SmartPtr<Image> pNormal, SmartPtr<Image> pPushed,
    SmartPtr<Image> pHighlight, SmartPtr<Image> pDisabled)
    : BaseButton("", nCallbackId)
{
    ORN_TRACE();
    // setImages also rebuilds the face, so the button shows its normal image as soon as it is
    // built.
    setImages(pNormal, pPushed, pHighlight, pDisabled);
}

template <class BaseButton>
PictureButton<BaseButton>::PictureButton(int nCallbackId, const char* pszNormal, const char* pszPushed,
    const char* pszHighlight, const char* pszDisabled)
    : BaseButton("", nCallbackId)
{
    ORN_TRACE();
    // The order matches the state values 0 to 3 that setNamedImages expects.
    const char* const apszNames[4] = { pszNormal, pszPushed, pszHighlight, pszDisabled };
    setNamedImages(apszNames);
}

template <class BaseButton>
PictureButton<BaseButton>::PictureButton(int nCallbackId, const char* pszBaseName,
    void (*pfnFindNames)(const char*, String[4]))
    : BaseButton("", nCallbackId)
{
    ORN_TRACE();
    String asNames[4];
    pfnFindNames(pszBaseName, asNames);
    // The buffers belong to asNames, which lives until setNamedImages has returned.
    const char* const apszNames[4] = { asNames[0].getBuffer(), asNames[1].getBuffer(), asNames[2].getBuffer(),
        asNames[3].getBuffer() };
    setNamedImages(apszNames);
}

template <class BaseButton> void PictureButton<BaseButton>::setNamedImages(const char* const apszNames[4])
{
    ORN_TRACE();
    SmartPtr<Image> apImages[4];
    // Each of the four names is looked up, even when several are the same name.
    for (int i = 0; i < 4; ++i)
        apImages[i] = imageNamed(apszNames[i]);
    setImages(apImages[0], apImages[1], apImages[2], apImages[3]);
}

template <class BaseButton>
void PictureButton<BaseButton>::setImages(SmartPtr<Image> pNormal, SmartPtr<Image> pPushed, SmartPtr<Image> pHighlight,
    SmartPtr<Image> pDisabled)
{
    ORN_TRACE();
    m_apImages[ButtonNormal] = pNormal;
    m_apImages[ButtonPushed] = pPushed;
    m_apImages[ButtonHighlight] = pHighlight;
    m_apImages[ButtonDisabled] = pDisabled;
    // Called by its Button name, so Button's version runs whatever the base class is. It rebuilds
    // whether visible or not, through updateFace, which resolves to this class's override even
    // while a PictureButton constructor runs.
    Button::updateAppearance();
}

template <class BaseButton> void PictureButton<BaseButton>::updateFace(SmartPtr<Image>& pFace)
{
    ORN_TRACE();
    // getState is reached through this-> because it belongs to the dependent base class.
    pFace = stateImage(m_apImages, this->getState());
}

// Explicit instantiations for the two kinds the header declares extern; no other BaseButton is
// built here.
template class PictureButton<Button>;
template class PictureButton<ToggleButton>;

// ---- CustomButton

CustomButton::CustomButton(int nCallbackId, SmartPtr<Image> pNormal, SmartPtr<Image> pPushed,
    SmartPtr<Image> pHighlight, SmartPtr<Image> pDisabled)
    : PictureButton(nCallbackId, pNormal, pPushed, pHighlight, pDisabled)
{
}

CustomButton::CustomButton(int nCallbackId, const char* pszNormal, const char* pszPushed, const char* pszHighlight,
    const char* pszDisabled)
    : PictureButton(nCallbackId, pszNormal, pszPushed, pszHighlight, pszDisabled)
{
}

CustomButton::CustomButton(int nCallbackId, const char* pszBaseName)
    : PictureButton(nCallbackId, pszBaseName, &CustomButton::findImageNames)
{
}

void CustomButton::findImageNames(const char* pszBaseName, String asNames[4])
{
    ORN_TRACE();
    const String sBase(pszBaseName);
    // Base "ok" with only "ok" and "ok_dn" present gives normal "ok", pushed "ok_dn", and "" for
    // highlight and disabled until the loop below fills them.
    for (int nState = 0; nState < 4; ++nState)
        asNames[nState] = firstKnownName(sBase, kStateWords[nState]);
    // With no normal picture the base name itself is asked for, so the
    // missing-picture report names what the author wrote.
    if (asNames[ButtonNormal].isEmpty())
        asNames[ButtonNormal] = sBase;
    // Starts at 1: each state still empty takes the normal name, which is already settled.
    for (int nState = 1; nState < 4; ++nState) {
        if (asNames[nState].isEmpty())
            asNames[nState] = asNames[0];
    }
}

// ---- CustomToggleButton

CustomToggleButton::CustomToggleButton(int nCallbackId, SmartPtr<Image> pNormal, SmartPtr<Image> pPushed,
    SmartPtr<Image> pHighlight, SmartPtr<Image> pDisabled)
    : PictureButton(nCallbackId, pNormal, pPushed, pHighlight, pDisabled)
{
}

CustomToggleButton::CustomToggleButton(int nCallbackId, const char* pszNormal, const char* pszPushed,
    const char* pszHighlight, const char* pszDisabled)
    : PictureButton(nCallbackId, pszNormal, pszPushed, pszHighlight, pszDisabled)
{
}

CustomToggleButton::CustomToggleButton(int nCallbackId, const char* pszBaseName)
    : PictureButton(nCallbackId, pszBaseName, &CustomToggleButton::findImageNames)
{
}

void CustomToggleButton::findImageNames(const char* pszBaseName, String asNames[4])
{
    ORN_TRACE();
    // The word is joined to the base directly, with no separator and no other word to try.
    static const char* const kWords[4] = { "normal", "pushed", "highlight", "disabled" };
    const String sBase(pszBaseName);
    GameApp* pApp = GameApp::require();
    for (int nState = 0; nState < 4; ++nState) {
        asNames[nState] = sBase + kWords[nState];
        // The normal name is kept even when missing, so the image lookup asks for it by that name.
        if (nState > 0 && !pApp->hasImage(asNames[nState].getBuffer()))
            asNames[nState] = asNames[0];
    }
}
