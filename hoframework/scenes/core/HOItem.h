// One item of a hidden-object scene: its pictures, class, state, tags,
// actions and the command lines still to run, with its saved record.
#pragma once

#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Point.h"

namespace Orn {
class ObjectStreamer;
}
class AnimSprite;
class HOAction;
class HOGroup;
class Image;
class Sprite;

// Always held through Orn::SmartPtr. Scene subclasses may derive their own
// items and make them through the scene's item factory.
class HOItem : public Orn::RefCountedObject {
public:
    // Classes ("Class" script word); 3 only for the scene's global item.
    enum { CLASS_INVENTORY = 0, CLASS_SCENE_ITEM = 1, CLASS_HIDDEN_OBJECT = 2, CLASS_GLOBAL = 3 };
    // States. A hidden object in STATE_READY is still to be found;
    // STATE_RESTORING marks a hidden item put back into play while a saved
    // scene loads.
    enum {
        STATE_READY = 0,
        STATE_SUSPENDED = 1,
        STATE_FOUND = 2,
        STATE_NOT_TO_FIND = 3,
        STATE_HIDDEN = 4,
        STATE_RESTORING = 6
    };
    // Result states applied when the item's running action completes;
    // RESULT_UNCHANGED leaves the state as it is.
    enum { RESULT_READY = 0, RESULT_SUSPENDED = 1, RESULT_FOUND = 2, RESULT_UNCHANGED = 6 };
    // The record version written; 1 is still read, 0 is refused.
    enum { RECORD_VERSION = 2 };

    HOItem();
    ~HOItem() override;
    HOItem(const HOItem&) = delete;
    HOItem& operator=(const HOItem&) = delete;

    // The item's saved record: state, tags, pending command lines and
    // queue, the three result snapshots, the animation position and the
    // enabled flag. Name, pictures, group, class and layer come from the
    // scene script and are not part of it. Reading a found item's record
    // makes its picture transparent; a record of version 0, one whose
    // counts do not fit the data, one whose state or resume state is not
    // one of STATE_READY to STATE_HIDDEN, or one whose result or saved
    // result is neither of those nor RESULT_UNCHANGED, fails and leaves the
    // fields read so far.
    virtual void persistTo(Orn::ObjectStreamer& os) const;
    virtual void persistFrom(Orn::ObjectStreamer& os);
    // Fills and returns pt: the centre of the pixels of the animation
    // sprite, else of the sprite, else of the screen.
    virtual Point& getCenter(Point& pt);

    // Lower-case; the key of the scene's item tables.
    Orn::String sName;
    // Null for an item without a picture.
    Orn::SmartPtr<Sprite> pSprite;
    // Shown under the mouse while the item is the selected inventory item.
    Orn::SmartPtr<Image> pSelectedImage;
    // The hit-test mask; null: the sprite's own image is tested.
    Orn::SmartPtr<Image> pHitMask;
    Orn::SmartPtr<AnimSprite> pAnimSprite;
    // Sequence and frame read back from a saved scene, re-applied after
    // the scene has loaded.
    Orn::String sAnimName;
    int nAnimFrame;
    Orn::SmartPtr<HOGroup> pGroup;
    int nClass;
    int nState;
    int nLayer;
    // Keys and values lower-case.
    Orn::Hash<Orn::String, Orn::String> hTags;
    // Not owned: the scene owns every action.
    Orn::List<HOAction*> lActions;
    // Command lines still to run for the action being processed.
    Orn::List<Orn::List<Orn::String>> lActionCommands;
    // Where those lines stand in the scene script, when known (the scene
    // keeps the two lists in step); not saved, so lines read back from a
    // saved scene have no place.
    Orn::List<Orn::String> lCommandPlaces;
    // Action names queued and not yet expanded into command lines.
    Orn::List<Orn::String> lActionQueue;
    int nResultState;
    // Restored when a suspended item resumes.
    int nResumeState;
    // nResultState as it was when the item was suspended.
    int nSavedResultState;
    bool bEnabled;
    // Hot spot of pSelectedImage under the mouse; (-1, -1) centres it.
    int nSelectedOffsetX;
    int nSelectedOffsetY;
};
