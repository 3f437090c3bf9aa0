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

    // Spelled as it was given when the profile was created, or as stored.
    const Orn::String& getName() const { return m_sName; }
    void setName(const Orn::String& sName) { m_sName = sName; }

protected:
    Orn::String m_sName;
};
