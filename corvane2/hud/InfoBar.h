// The story pop-up of a hidden-object scene: a bar that slides up from the
// bottom edge with a small picture of a found item and its story text, and
// slides away again on a click.
#pragma once

#include "corvane2/common/SpriteClickBar.h"

#include "orn2/SmartPtr.h"
#include "tessel/core/events/ICallbackTarget.h"
#include "tessel/core/events/Point.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Label.h"

class GameMode;
class Suspect;

// Made by its scene (at most one at a time; the scene deletes the previous
// one first) for the entry of a found item, whose name alone is read: the
// text is the string-table text of name + "_info", the picture the image
// name + "_sm". The parts are made below the screen and go into the owner;
// show slides them in over half a second, hide slides them out. A click on
// the bar or its button toggles the bar and tells a hidden-object scene
// (3007). Not counted: the scene holds it by a plain pointer and deletes it,
// which takes the parts out of the scene. Main thread only.
class InfoBar : public ICallbackTarget {
public:
    enum { STATE_HIDDEN = 0, STATE_SLIDING_IN = 1, STATE_SHOWN = 2, STATE_SLIDING_OUT = 3 };
    // What the bar's own callbacks mean: the slides' ends and a click.
    enum { ID_SHOWN = 0, ID_HIDDEN = 3, ID_CLICKED = 50 };
    // Sent to a hidden-object scene that owns the bar when a click closes
    // or opens it.
    enum { ID_OWNER_BAR_CLICKED = SpriteClickBar::ID_OWNER_BAR_CLICKED };
    // The z-order the scenes give it.
    enum { DEFAULT_Z = 15010 };

    // The entry and the owner are not owned and must outlive the bar. A
    // missing "_sm" picture or "ui_story_popup" fails in the image lookup.
    InfoBar(GameMode* pOwner, const Suspect* pEntry, int nZOrder);
    // Stops the slides and takes the bar, the picture, the text and the
    // button out of the owner.
    ~InfoBar() override;

    // Slides in from wherever the bar is (a slide in progress stops); the
    // state is the caller's (toggle sets it).
    void show();
    // State 3 and the slide out.
    void hide();
    // Hidden: slides in; sliding in or shown: slides out; sliding out:
    // nothing.
    void toggle();
    void onCallback(int nId, void* pData) override;
    virtual bool isHidden() const { return m_nState == STATE_HIDDEN; }
    virtual int getState() const { return m_nState; }
    // On the stored pixels of the bar or of its button: the scene keeps
    // such clicks from its items.
    bool hitTest(const Point& p);

    Orn::SmartPtr<SpriteClickBar> getBar() const { return m_pBar; }
    Orn::SmartPtr<Sprite> getPicture() const { return m_pPicture; }
    Orn::SmartPtr<Label> getText() const { return m_pText; }
    Orn::SmartPtr<CustomButton> getButton() const { return m_pButton; }

private:
    InfoBar(const InfoBar&) = delete;
    InfoBar& operator=(const InfoBar&) = delete;

    // Every part on its way to the bar's y: the bar from where it is (then
    // the callback), the others from their places relative to the bar.
    void slideTo(int nBarY, int nCallbackId);

    Orn::SmartPtr<SpriteClickBar> m_pBar;
    Orn::SmartPtr<Sprite> m_pPicture;
    // Not owned.
    const Suspect* m_pEntry;
    Orn::SmartPtr<CustomButton> m_pButton;
    Orn::SmartPtr<Label> m_pText;
    // Not owned.
    GameMode* m_pOwner;
    int m_nState;
};
