// A player's profile as the framework knows it: the player's name and the
// record the profile writes of itself. The game derives its profile from it.
#pragma once

#include "orn2/String.h"

namespace Orn {
class ObjectStreamer;
}

// Owned by the ProfileManager that made it. A default-constructed object is
// a valid new player.
class ProfileData {
public:
    ProfileData();
    virtual ~ProfileData();
    ProfileData(const ProfileData&) = delete;
    ProfileData& operator=(const ProfileData&) = delete;

    // The name as a stream string. A derived class calls the base first and
    // then writes its own fields; its reader calls the base first and reads
    // back exactly what its writer wrote (records follow one another without
    // lengths). A reader may refuse data by throwing.
    virtual void persistTo(Orn::ObjectStreamer& os) const;
    virtual void persistFrom(Orn::ObjectStreamer& os);
    // Asked by the profile manager after persistFrom: empty when every value
    // read is one the game could have written, else what is not, for the
    // log ("total score 1651469410 is not the sum of the best scores"). A
    // record that reads whole with values no play gives was damaged; the
    // manager then treats it as unreadable, so that it cannot rank above
    // honest players. The framework knows no values to doubt.
    virtual Orn::String findImpossibleValue() const;

    // Spelled as it was given when the profile was created, or as stored.
    const Orn::String& getName() const { return m_sName; }
    void setName(const Orn::String& sName) { m_sName = sName; }

protected:
    Orn::String m_sName;
};
