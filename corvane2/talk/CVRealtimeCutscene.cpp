// The game's cut-scene: its chrome, name plates, fitted lines and music.
#include "corvane2/talk/CVRealtimeCutscene.h"

#include "corvane2/common/PopupParts.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundtrackManager.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/fonts/FontFitting.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Label.h"

using Orn::SmartPtr;

namespace {

const int kFrameZ = 106;
const int kButtonZ = 105;
const char* const kLineFont = "Corvane::CutsceneText";
const char* const kNameFont = "Corvane::CutsceneName";
// The dialogue bar's room for a line, from x 50 and centred on y 555: it
// ends short of the next button (x 680) by the margin it keeps from the
// bar's field on its left, and within the field's height.
const int kLineX = 50;
const int kLineY = 555;
// The line's width leaves a 16-pixel gap before the next button: 50 + 614 = 664, and 680 - 664 =
// 16.
const int kLineWidth = 614;
const int kLineHeight = 60;

} // namespace

const char* const CVRealtimeCutscene::NAME_KEY_PREFIX = "cs_char_";
const char* const CVRealtimeCutscene::MUSIC_CONTEXT_PREFIX = "CutScene::";
const char* const CVRealtimeCutscene::FALLBACK_MUSIC_CONTEXT = "Scene";

CVRealtimeCutscene::CVRealtimeCutscene(GameMode* pOwner, const char* pszName) : CutsceneMode(pOwner, pszName)
{
    ORN_TRACE();
    // The prefix is set before any script line is spoken, so each name the base looks up is read
    // as "cs_char_" plus the script's name for the character.
    setTextKeyPrefix(NAME_KEY_PREFIX);
}

CVRealtimeCutscene::~CVRealtimeCutscene() {}

void CVRealtimeCutscene::onEnter()
{
    ORN_TRACE();
    CutsceneMode::onEnter();
    // The music is chosen after the base has entered, and chosen again in onActivate. When a
    // screen pushed over the cut-scene closes, the cut-scene's own context replaces whatever that
    // screen had set.
    selectMusic();
}

void CVRealtimeCutscene::onActivate()
{
    ORN_TRACE();
    CutsceneMode::onActivate();
    selectMusic();
}

Orn::String CVRealtimeCutscene::getMusicContext()
{
    ORN_TRACE();
    // For example, a script named "intro" asks for "CutScene::intro". With no soundtrack manager,
    // or with no such context, the fallback "Scene" is returned instead.
    const Orn::String sOwn = Orn::String(MUSIC_CONTEXT_PREFIX) + m_sScriptName;
    SoundtrackManager* pSoundtrack = getApp()->getSoundtrackManager();
    if (pSoundtrack && pSoundtrack->hasContext(sOwn.getBuffer()))
        return sOwn;
    return FALLBACK_MUSIC_CONTEXT;
}

void CVRealtimeCutscene::selectMusic()
{
    ORN_TRACE();
    // The context is worked out again on each call, so it follows m_sScriptName as it stands at
    // that moment.
    getApp()->setMusicContext(getMusicContext().getBuffer(), 1);
}

void CVRealtimeCutscene::createButtons()
{
    ORN_TRACE();
    m_pPanel = addSprite(new Sprite("ui_cutscene_dialogue_bg", 0, 0, PANEL_Z));
    m_pFrame = addSprite(new Sprite("ui_cutscene_frame", 0, 0, kFrameZ));

    SmartPtr<Image> pPlate = getImage("ssp_top_label")->clone(false);
    // The plate's hot spot is moved to the top-left corner, so the positions that
    // placeNamePlateForCharacter gives name the plate's top-left corner.
    pPlate->alignHotSpot(Image::HOT_SPOT_LEFT | Image::HOT_SPOT_TOP);
    m_pNamePlate = addSprite(new Sprite(pPlate, 0, 0, NAME_PLATE_Z));

    m_pTextLabel = new Label("", kLineX, kLineY, TEXT_Z);
    m_pTextLabel->setWidth(kLineWidth, true);
    addSprite(m_pTextLabel.get());
    m_pTextLabel->setFontByName(kLineFont);
    // The line is wrapped with the font that was just set. fitLine later swaps the font for each
    // line.
    m_pTextLabel->wrapText();

    // (5, 503) is only a starting place: centreNameOnPlate moves the name each time the plate is
    // placed.
    m_pNameLabel = new Label("", 5, 503, NAME_Z);
    m_pNameLabel->setWidth(130, true);
    addSprite(m_pNameLabel.get());
    m_pNameLabel->setFontByName(kNameFont);

    // The skip and next buttons share z 105, which is one below the frame's 106.
    m_pSkipButton = addSkipButton(*this, CB_SKIP, kButtonZ).get();

    m_pNextButton = new CustomButton(CB_NEXT_LINE, "btn_next");
    addControl(m_pNextButton.get());
    m_pNextButton->setPosition(Point(680.0f, 548.0f));
    m_pNextButton->setZOrder(kButtonZ);
}

void CVRealtimeCutscene::placeNamePlateForCharacter(CSCharacter* pCharacter)
{
    ORN_TRACE();
    // A scale of exactly 0 counts as mirrored.
    if (pCharacter->pSprite->getScaleX() > 0.0f)
        m_pNamePlate->setPositionI(100, 480);
    else
        m_pNamePlate->setPositionI(605, 480);
    // The name follows the plate on every move, so it is never left at its old side.
    centreNameOnPlate();
}

void CVRealtimeCutscene::centreNameOnPlate()
{
    ORN_TRACE();
    // The label's halves are integer halves. A plate centred on x 150 with a 131-wide label puts
    // the label at 150 - 65 = 85.
    const Point centre = m_pNamePlate->getPhysicalBounds().getCenter();
    m_pNameLabel->setPosition(Point(centre.x - static_cast<float>(m_pNameLabel->getWidth() / 2),
        centre.y - static_cast<float>(m_pNameLabel->getHeight() / 2)));
}

Orn::List<SmartPtr<Sprite>> CVRealtimeCutscene::collectSprites(bool bClosing)
{
    ORN_TRACE();
    Orn::List<SmartPtr<Sprite>> lSprites = CutsceneMode::collectSprites(bClosing);
    // Before createButtons runs, the frame is null and only the base's sprites are returned.
    if (m_pFrame)
        lSprites.append(m_pFrame);
    return lSprites;
}

void CVRealtimeCutscene::fitLine(const Orn::String& sKey)
{
    ORN_TRACE();
    const char* pszText = getApp()->getString(sKey.getBuffer());
    // The fitted font replaces the one set in createButtons, and it is fitted again for every line
    // spoken.
    m_pTextLabel->setFont(fitFontToText(kLineFont, kLineWidth, kLineHeight, pszText, nullptr, false));
}

void CVRealtimeCutscene::speak(const char* pszSpec)
{
    ORN_TRACE();
    // The third field is the key. For example, "120 | Inspector | cs_line_3" is fitted as
    // "cs_line_3".
    Orn::List<Orn::String> lSpec = speechParts(pszSpec, "Speak", 3, "x | name | text key");
    fitLine(lSpec[2].trim());
    // The fitting comes first so that the base shows the line in the fitted font.
    CutsceneMode::speak(pszSpec);
}

void CVRealtimeCutscene::characterSpeak(const char* pszSpec)
{
    ORN_TRACE();
    // Only two fields are read here, and the second one is the text key.
    Orn::List<Orn::String> lSpec = speechParts(pszSpec, "CharacterSpeak", 2, "character | text key");
    fitLine(lSpec[1].trim());
    CutsceneMode::characterSpeak(pszSpec);
    // The base places the plate before it sets the name: centred again on
    // the name now shown.
    centreNameOnPlate();
}
