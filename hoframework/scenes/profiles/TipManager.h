// The one-time tips of a player: which tip keys the player has seen, and a
// tip shown only when it has not been seen and tips are on. The player's
// profile keeps it and writes it with its own record.
#pragma once

#include "orn2/List.h"
#include "orn2/String.h"

namespace Orn {
class ObjectStreamer;
}

// A tip is named by a key of the string table. Keys are kept lower-cased,
// each once, in the order they were first shown, so a key matches in any
// letter case. The manager saves nothing itself: the profile that holds it
// is saved by its caller. A game derives its own manager to show tips its
// own way (showTip). Main thread only.
//
// Record: the byte 1 (version), the byte 0, then the keys as a string list
// (byte 0x14, the count as a variable-length integer, each key as a stream
// string). Reading does not check the two bytes.
class TipManager {
public:
    TipManager();
    virtual ~TipManager();
    TipManager(const TipManager&) = delete;
    TipManager& operator=(const TipManager&) = delete;

    virtual bool wasShown(const char* pszKey);
    virtual void persistTo(Orn::ObjectStreamer& os) const;
    // Replaces the keys by those read; a damaged record throws the stream's
    // exceptions and leaves the keys as they were.
    virtual void persistFrom(Orn::ObjectStreamer& os);
    // Pushes a message dialog with the key's text from the string table (the
    // key itself when the table lacks it), no title and no listener. The
    // argument is opaque here; a game's manager may use it (for where to
    // show the tip).
    virtual void showTip(const char* pszKey, void* pArg);

    // Nothing happens, and false comes back, when tips are off or the key
    // was shown. Otherwise the key is remembered first (so a tip counts as
    // seen even when its dialog is closed at once), then shown; true.
    bool tryShowTip(bool bEnabled, const char* pszKey, void* pArg);
    // True: remembered without being shown; false: forgotten, so it shows
    // again.
    void setShown(const char* pszKey, bool bShown);
    void clearShown();
    // The remembered keys, lower-cased, in the order first shown.
    const Orn::List<Orn::String>& getShownKeys() const { return m_lShown; }

protected:
    Orn::List<Orn::String> m_lShown;
};
