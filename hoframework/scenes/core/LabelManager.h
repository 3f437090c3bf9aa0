// The label panel of a hidden-object scene: the names still to find, in a
// column beside the picture, crossed out as their groups are found.
#pragma once

#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/ICallbackTarget.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Color.h"
#include "tessel/graphics/Rect.h"

namespace Orn {
class ObjectStreamer;
}
class HiddenObjectCore;
class HOGroup;
class HOUILabel;
class SoundSample;

// Made and deleted by the scene class that shows it (not counted). One label
// per entry, normally per group of the scene's find list: the group's name,
// or its plural text with the count while several of its items remain.
// Labels stack in a column of the area; a label that does not fit stays
// invisible until room is made, and the moment a label first comes into
// view the items of its group are enabled in the scene, so a scene can keep
// items unclickable until their name is on the panel. When a group has no
// item left, its label is struck through, fades and takes the "highlight"
// colour, the finish sound plays, and the label then stays, crossed out
// (m_bKeepFinished), or leaves and the labels below slide up.
//
// Use: configure (area, icon offset and image, strike image, z-order,
// colours; a subclass sets m_bKeepFinished in its constructor), fill
// (setGroups and addGroupLabels, addLabel, or persistFrom), then layout once
// the scene's sprites exist; after finds, dropFinishedLabels. A game derives
// its own manager and labels to change the look. Main thread only.
class LabelManager : public ICallbackTarget {
public:
    LabelManager(HiddenObjectCore* pScene, const char* pszFontName);
    // Releases the lists; the sprites stay in the scene.
    ~LabelManager() override;

    // Id 0 with a label: its crossing out has ended; it is finished and,
    // unless finished labels are kept, leaves the panel. Other ids pass.
    void onCallback(int nId, void* pData) override;
    virtual void setGroups(const Orn::List<Orn::SmartPtr<HOGroup>>& lGroups);
    // A label of the key and the text shown while the key names no group.
    virtual void addLabel(const char* pszKey, const char* pszText);
    // The label factory.
    virtual Orn::SmartPtr<HOUILabel> createLabel();
    // The manager's font, z-order, strike and icon images (where the label
    // has none) and the manager itself go to the label.
    virtual void setupLabel(Orn::SmartPtr<HOUILabel> pLabel);
    // One label per group, keyed by its name, with its display text.
    virtual void addGroupLabels();
    // Builds every label's sprites into the scene and places the column at
    // once; finished labels (read back from a save) are crossed out again.
    virtual void layout();
    // The label's sprites leave the scene, the label the panel and its group
    // the list; the labels below move up.
    virtual void removeLabel(Orn::SmartPtr<HOUILabel> pLabel);
    // Shows the labels that have been in view (fading in from a quarter
    // over half a second) or hides them.
    virtual void showLabels(bool bShow);
    // After finds: every label's text is brought up to date, labels whose
    // group has nothing left to find are crossed out, and the column is
    // placed again. bImmediate: nothing is animated; the crossing out of a
    // label and its sliding are done at once.
    virtual void dropFinishedLabels(bool bImmediate);
    // Places the labels down the column (see LabelManager.cpp).
    virtual void refillLabels(bool bImmediate);
    // The label's text when its key names no group; the group's display
    // text while one item or none remains; with more, the plural text with
    // the count in place of "$N$", or followed by " x<count>" when it has
    // no "$N$".
    virtual Orn::String getLabelText(Orn::SmartPtr<HOUILabel> pLabel);
    // The group of exactly that name (case counts), or null.
    virtual Orn::SmartPtr<HOGroup> findGroup(const Orn::String& sName);
    // The first label whose key is the given one in any case, or null.
    virtual Orn::SmartPtr<HOUILabel> findLabel(const Orn::String& sKey);
    virtual Orn::List<Orn::SmartPtr<HOUILabel>> getLabels();
    // Crosses the label out and plays the finish sound.
    virtual void finishLabel(Orn::SmartPtr<HOUILabel> pLabel);
    // Keeping finished labels: every label is finished; otherwise none is
    // left. An empty panel is complete.
    virtual bool isComplete();
    // Named colours; an unknown name is opaque black.
    virtual void setColor(const Orn::String& sName, Color color);
    virtual Color getColor(const Orn::String& sName);
    // The column: its left is the x of every label's centre, its top where
    // the first label starts, its bottom the lowest a label's lower half may
    // reach.
    virtual void setArea(const Rect& rcArea);
    // The text and the icons at this z-order, the strike lines one above.
    virtual void setZOrder(int nZOrder);
    virtual void setIconOffset(const Point& ptOffset);
    virtual void setIconImage(const char* pszName);
    virtual void setStrikeImage(const char* pszName);
    // The label count as int32, then every label's record in panel order.
    virtual void persistTo(Orn::ObjectStreamer& os);
    // Replaces the labels by the saved ones (a label saved while crossing
    // out is read as finished); the groups stay. The count is checked
    // against the data; the labels read before a failure stay.
    virtual void persistFrom(Orn::ObjectStreamer& os);

    // finishLabel of the label findLabel gives; a key of no label does
    // nothing.
    void finishLabelNamed(const Orn::String& sKey);

protected:
    // Not owned.
    HiddenObjectCore* m_pScene;
    // Played at each crossing out; silent unless a subclass sets one.
    Orn::SmartPtr<SoundSample> m_pFinishSound;
    // Panel order, top first.
    Orn::List<Orn::SmartPtr<HOUILabel>> m_lLabels;
    // The labels that have come into view at least once, in that order.
    Orn::List<Orn::SmartPtr<HOUILabel>> m_lShownLabels;
    Orn::List<Orn::SmartPtr<HOGroup>> m_lGroups;
    bool m_bShowLabels;
    bool m_bKeepFinished;
    Orn::Hash<Orn::String, Color> m_hColors;
    Orn::String m_sFontName;
    Orn::String m_sStrikeImage;
    Orn::String m_sIconImage;
    Point m_ptIconOffset;
    Rect m_rcArea;
    int m_nZOrder;

private:
    LabelManager(const LabelManager&) = delete;
    LabelManager& operator=(const LabelManager&) = delete;

    // Moves a label's sprites to its position (see refillLabels).
    void placeLabel(Orn::SmartPtr<HOUILabel> pLabel, float x, float y, bool bImmediate);
};
