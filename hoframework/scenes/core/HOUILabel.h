// One entry of the scene's label panel: a name still to find (a group of the
// scene, or a plain text), its text sprite, strike-through lines and icon,
// and its saved record.
#pragma once

#include "orn2/List.h"
#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Color.h"

namespace Orn {
class ObjectStreamer;
}
class Label;
class LabelManager;
class Sprite;

// Held through Orn::SmartPtr by its manager's lists; a game derives its own
// labels (a different look and record) and makes them in the manager's
// label factory. The manager gives a label its settings (setupLabel) before
// createLabel builds its sprites; the manager puts them into the scene.
class HOUILabel : public Orn::RefCountedObject {
public:
    // nState: on the panel; crossing out (the strike and fade running);
    // crossed out.
    enum { STATE_LISTED = 0, STATE_FINISHING = 1, STATE_FINISHED = 2 };

    HOUILabel();
    ~HOUILabel() override;
    HOUILabel(const HOUILabel&) = delete;
    HOUILabel& operator=(const HOUILabel&) = delete;

    // The text sprite (100 pixels wide, centred, in the label's font), the
    // strike lines for its text and the icon (the image "empty" unless
    // sIconImage names one that exists, hot spot centred); then the colour
    // and the pulse.
    virtual void createLabel();
    // One strike line per line of the wrapped text and one more, invisible,
    // of the image sStrikeImage (or "empty"), above the text.
    virtual void setEmpty();
    // The text sprite and the strike lines take the tint, at once or over
    // half a second (a running tint is replaced); not the icon.
    virtual void setColor(Color color, bool bImmediate);
    // 1: the text and the strike lines pulse in size (one pulse per sprite);
    // 0: no pulse, size 1.
    virtual void setPulse(int nMode);
    // The text the manager gives for the label; when it changed, the sprite
    // shows it, centred on its position.
    virtual void refreshText();
    virtual void setManager(LabelManager* pManager);
    virtual LabelManager* getManager();
    virtual void setFinishing();
    // The crossing out: after half a second the text fades to a quarter and
    // the manager hears callback 0 with this label; the pulse stops and the
    // text takes the manager's colour "highlight" over half a second.
    virtual void setHighlight();
    // Each line of the text gets its strike line grown from nothing to the
    // text's width (after a tenth of a second, over half a second).
    virtual void strikeThrough();
    // Wraps and centres the text once after each change of text.
    virtual void prepareLayout();
    // sKey, nState, sText.
    virtual void persistTo(Orn::ObjectStreamer& os) const;
    virtual void persistFrom(Orn::ObjectStreamer& os);

    // Crossing out at once: setFinishing, strikeThrough, setHighlight.
    void finish();
    // The sprites the label puts into the scene (the ones it has).
    Orn::List<Orn::SmartPtr<Sprite>> getSprites() const;

    // The name of the group the label stands for; saved.
    Orn::String sKey;
    int nState;
    // Shown when the key names no group; saved.
    Orn::String sText;
    Orn::SmartPtr<Label> pLabel;
    // Where the manager last put it: x the column's centre, y the label's.
    Point ptPosition;
    Color cTextColor;
    Orn::String sFontName;
    Orn::String sIconImage;
    Orn::String sStrikeImage;
    int nZOrder;
    Orn::SmartPtr<Sprite> pIcon;
    Orn::List<Orn::SmartPtr<Sprite>> lStrikeLines;
    // The pulse createLabel applies.
    int nPulse;
    // The current text has been wrapped and centred.
    bool bPrepared;
    // Not owned.
    LabelManager* pManager;
};
