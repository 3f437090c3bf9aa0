// The keeper of all player profiles: finds them by name, creates and deletes
// them, and stores all of them as one text setting of the settings file.
#pragma once

#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/String.h"

namespace Orn {
class MemStream;
}
class ProfileData;

// Abstract: the game's manager makes its own profile class in
// createProfileData. Profiles are looked up by the key of a name: trimmed of
// blanks, tabs and line ends, then lower-cased (accented capitals folded
// too), so names that differ only in case or surrounding blanks are one
// profile; each profile keeps its name as given. The manager owns every
// profile. Main thread only.
//
// The setting holds the profile blob escaped as text (byte 0 as 1 1, byte 1
// as 1 2): an object stream of the streamer's header byte 5, the profile
// count N as a signed 32-bit integer, then N records, each the stored name
// as a stream string, one byte 0 and the profile's own record. There is no
// version and no checksum; the count tells the byte order when reading.
//
// Players must not lose their progress to one bad record: loading keeps
// every record that reads whole, reading on to the end of the data whatever
// the count says. A record starts with a name, the byte 0 and the same name
// again; it is damaged when it cannot be read, when its class refuses it or
// finds a value in it no play gives (ProfileData::findImpossibleValue), or
// when it reads whole over the start of another record. A damaged record,
// and bytes where no record starts, are skipped and logged, and reading goes
// on at the next place a record starts (which may lie inside the bytes the
// damaged record took). When the count does not fit the records, the other
// byte order is tried too (the count that tells the order may be the
// damaged part), and the order that reads more records whole is taken. A
// damaged front costs no record either: a header that cannot be read is
// passed over (the count taken from behind the one-byte header), and when
// bytes lost in front put the first record before the place the front
// gives it, the records are read from where it starts, without a count.
// The game never writes two profiles of one key, so one of two is a
// damaged record that reads whole under another's name, and nothing tells
// which: the later one is loaded under its name with " (2)" (or the first
// free number) after it. Profiles past the hundredth and a text cut short
// are handled alike. Whenever something was not loaded or was renamed, or
// the front or the count does not fit, the stored text is first kept as it
// was under a backup setting (BACKUP_KEY, then BACKUP_KEY_2, ...), which
// travels in the same settings file as every later save, and the player is
// told once.
class ProfileManager {
public:
    // At most this many profiles; a stored count within 0..100 also tells
    // the byte order it was written in.
    enum { MAX_PROFILES = 100 };
    static const char* const SETTING_KEY;
    static const char* const BACKUP_KEY;

    ProfileManager();
    // Saves (the settings file is written) when the profiles were loaded or
    // changed since construction, so that a manager that never read the
    // setting cannot store an empty list over it; then deletes every
    // profile. A failing save is logged.
    virtual ~ProfileManager();

    // The profile under the key of the name; an unknown name fails with
    // "Hash key not found : " and the key. The name is the call-trace note.
    virtual ProfileData* getProfile(const Orn::String& sName);
    // A new default profile named sName as given, entered under its key and
    // appended; the key must be free ("Assertion failed : !hasProfile(sName)")
    // and there must be fewer than MAX_PROFILES ("Too many profiles: at most
    // 100"). Does not save.
    virtual ProfileData* createProfile(const Orn::String& sName);
    // A new default profile of the game's class.
    virtual ProfileData* createProfileData() = 0;
    // Tells the player that stored profiles could not all be loaded and
    // where their text was kept; called once per damaged text. Shows a
    // message box with the string table's "PM_DamagedProfilesTitle" and
    // getDamagedProfilesText(), and logs it. A game with a screen of its own
    // for the notice adds it there.
    virtual void reportDamagedProfiles(const Orn::String& sBackupKey);
    // The notice of a damaged store: the string table's
    // "PM_DamagedProfiles", or the English text when the key is missing.
    static Orn::String getDamagedProfilesText();

    bool hasProfile(const Orn::String& sName);
    // Removes the profile that getProfile finds and deletes it. Does not
    // save.
    void deleteProfile(const Orn::String& sName);
    // The keys (not the names as given) in the order of creation or of
    // loading, which is also the order of saving.
    Orn::List<Orn::String> getProfileNames();
    int getProfileCount() const { return m_lProfiles.size(); }
    bool canCreateProfile() const { return m_lProfiles.size() < MAX_PROFILES; }

    // Writes every profile into the setting, then the settings file.
    void save();
    // save for a screen: a settings file that cannot be written does not
    // end the game (GameApp::trySaveConfig tells the player); the profiles
    // stay in memory and in the setting for the next write. False when the
    // file was not written.
    bool trySave();
    // Replaces the profiles in memory by the stored ones; an empty setting
    // leaves them as they are.
    void load();

    // The backup setting the last load kept the stored text under; empty
    // when everything was loaded.
    const Orn::String& getBackupKey() const { return m_sBackupKey; }

    // Trimmed, then lower-cased.
    static Orn::String makeKey(const Orn::String& sName);

protected:
    Orn::Hash<Orn::String, ProfileData*> m_hProfiles;
    Orn::List<ProfileData*> m_lProfiles;

private:
    ProfileManager(const ProfileManager&) = delete;
    ProfileManager& operator=(const ProfileManager&) = delete;

    struct RecordsRead;

    void deleteAllProfiles();
    // Every profile into the setting, the settings file left alone.
    void storeInSetting();
    // The records of a decoded blob; false when something was not loaded,
    // renamed, or the front or the count does not fit.
    bool readProfiles(Orn::MemStream& bytes);
    // The records from the byte nFirst to the end, integers swapped or not.
    void readRecords(Orn::MemStream& bytes, int nFirst, bool bSwap, RecordsRead& read);
    // The text under the first free backup setting, unless one holds it
    // already; the player is told when it is new.
    void keepBackup(const Orn::String& sText);

    // The profiles in memory stand for the stored ones or were changed.
    bool m_bLoadedOrChanged;
    Orn::String m_sBackupKey;
};
