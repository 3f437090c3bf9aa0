// One-time tips: shown once per player in any letter case, not remembered
// while tips are off, forgettable, shown in a message dialog with the
// string table's text or the key, and kept with the player's profile
// across a save and a reload of the settings.
#include "DialogTestSupport.h"
#include "ProfileTestSupport.h"

#include "hoframework/scenes/profiles/TipManager.h"
#include "orn2/MemStream.h"
#include "orn2/ObjectStreamer.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/ui/dialogs/DlgMessage.h"

#include <memory>

// Key lists are compared as std::string vectors, so a failing check prints the keys readably.
typedef std::vector<std::string> Texts;

namespace {

// A player profile that keeps a tip manager, as the game's does.
class TipProfile : public ProfileData {
public:
    // The base profile data goes first and the tips after it; persistFrom reads in the same order,
    // so the two methods must stay in step.
    void persistTo(Orn::ObjectStreamer& os) const override
    {
        ProfileData::persistTo(os);
        m_tips.persistTo(os);
    }
    void persistFrom(Orn::ObjectStreamer& os) override
    {
        ProfileData::persistFrom(os);
        m_tips.persistFrom(os);
    }
    TipManager m_tips;
};

// Every profile this manager makes is a TipProfile, which is what makes the cast in tips() valid;
// the name must belong to an existing profile.
class TipProfiles : public ProfileManager {
public:
    ProfileData* createProfileData() override { return new TipProfile(); }
    TipManager& tips(const char* pszName) { return static_cast<TipProfile*>(getProfile(pszName))->m_tips; }
};

// Records the tips it is asked to show instead of showing them.
class QuietTips : public TipManager {
public:
    // Records the key as asked, in its own spelling, and the argument instead of opening a dialog,
    // so a test can count the times a tip is shown.
    void showTip(const char* pszKey, void* pArg) override
    {
        m_shown.push_back(pszKey);
        m_args.push_back(pArg);
    }
    Texts m_shown;
    std::vector<void*> m_args;
};

// Lists the shown keys in the order they are stored, which is lower case, as the tests below
// expect.
Texts keysOf(const TipManager& tips)
{
    Texts keys;
    for (const Orn::String& sKey : tips.getShownKeys())
        keys.push_back(sKey.getBuffer());
    return keys;
}

} // namespace

class Tips : public DialogTest {
protected:
    // A screen is pushed below any dialog, so closing a tip dialog can be checked by seeing this
    // screen on top again.
    Tips() { app()->pushMode(m_pScreen); }
    BackScreen* m_pScreen = new BackScreen();
};

TEST_F(Tips, ATipShowsOnceInAnyLetterCase)
{
    QuietTips tips;
    int nArg = 0;
    // Returns true only when it actually shows the tip; the key is remembered in lower case.
    EXPECT_TRUE(tips.tryShowTip(true, "HELP_GetPipe", &nArg));
    EXPECT_EQ(tips.m_shown, Texts { "HELP_GetPipe" }) << "shown under the key as asked";
    EXPECT_EQ(tips.m_args, std::vector<void*> { &nArg });
    EXPECT_EQ(keysOf(tips), Texts { "help_getpipe" });
    // Every spelling counts as the same tip, so none shows again and the count stays at one.
    for (const char* pszKey : { "HELP_GetPipe", "help_getpipe", "HELP_GETPIPE" }) {
        EXPECT_TRUE(tips.wasShown(pszKey)) << pszKey;
        EXPECT_FALSE(tips.tryShowTip(true, pszKey, nullptr)) << pszKey;
    }
    EXPECT_EQ(tips.m_shown.size(), 1u);

    // Tips off: nothing shown, nothing remembered, so it shows later.
    EXPECT_FALSE(tips.tryShowTip(false, "Map_tip", nullptr));
    // With tips off the call returns false and records nothing.
    EXPECT_FALSE(tips.wasShown("Map_tip"));
    EXPECT_TRUE(tips.tryShowTip(true, "Map_tip", nullptr));

    // Marked shown without showing it; forgotten, it shows again.
    tips.setShown("Journal_tip", true);
    // Marking a second spelling adds no second key.
    tips.setShown("JOURNAL_TIP", true);
    EXPECT_FALSE(tips.tryShowTip(true, "journal_tip", nullptr));
    tips.setShown("help_getpipe", false);
    // Forgetting a key never shown is harmless; the remaining keys keep the order they were first
    // marked in.
    tips.setShown("never_seen", false);
    EXPECT_EQ(keysOf(tips), (Texts { "map_tip", "journal_tip" }));
    // A forgotten tip shows again and is recorded under its new spelling.
    EXPECT_TRUE(tips.tryShowTip(true, "Help_GetPipe", nullptr));
    tips.clearShown();
    EXPECT_TRUE(keysOf(tips).empty());
    // clearShown empties the remembered keys only; the three recorded shows remain.
    EXPECT_EQ(tips.m_shown, (Texts { "HELP_GetPipe", "Map_tip", "Help_GetPipe" }));
}

TEST_F(Tips, TheTipDialogShowsTheTextOrTheKeyAndCountsAsSeenAtOnce)
{
    // Each string-table line is a key followed by its text.
    addStrings("Pipes_tip Drag the pipes into place.\n");
    TipManager tips;
    EXPECT_TRUE(tips.tryShowTip(true, "Pipes_tip", nullptr));
    frame();
    // The dialog is only on top after a frame has run.
    DlgMessage* pDialog = top<DlgMessage>();
    ASSERT_TRUE(pDialog);
    EXPECT_EQ(std::string(pDialog->getMessage().getBuffer()), "Drag the pipes into place.");
    // The tip counts as seen as soon as it is shown, not when it is dismissed.
    EXPECT_TRUE(tips.wasShown("pipes_tip")) << "seen while still on the screen";
    // Return closes the dialog, returning to the screen.
    key(KeyReturn);
    EXPECT_EQ(app()->getTopMode(), m_pScreen);

    EXPECT_TRUE(tips.tryShowTip(true, "Gears_tip", nullptr));
    frame();
    ASSERT_TRUE(top<DlgMessage>());
    // With no string for the key, the dialog shows the key itself.
    EXPECT_EQ(std::string(top<DlgMessage>()->getMessage().getBuffer()), "Gears_tip");
}

TEST_F(Tips, ATipIsRememberedWithThePlayerAcrossASaveAndAReload)
{
    {
        TipProfiles players;
        players.createProfile("Anna");
        players.createProfile("Bob");
        // Profiles are found by name in any letter case: "anna" finds "Anna".
        EXPECT_TRUE(players.tips("anna").tryShowTip(true, "HELP_GetPipe", nullptr));
        EXPECT_TRUE(players.tips("anna").tryShowTip(true, "Map_tip", nullptr));
        players.save();
    }
    // The program starts again from its settings file.
    app()->clearConfig();
    // Clearing and then loading the settings leaves only what save wrote to the settings file.
    app()->loadConfig();
    TipProfiles players;
    players.load();
    ASSERT_EQ(players.getProfileCount(), 2);
    EXPECT_EQ(keysOf(players.tips("anna")), (Texts { "help_getpipe", "map_tip" }));
    EXPECT_FALSE(players.tips("anna").tryShowTip(true, "help_GetPipe", nullptr));
    // Each profile keeps its own tips, so Bob still sees a tip Anna has seen.
    EXPECT_TRUE(players.tips("bob").tryShowTip(true, "HELP_GetPipe", nullptr)) << "once per player";
}

TEST_F(Tips, TheRecordIsVersionMarkerAndStringList)
{
    TipManager tips;
    tips.setShown("B_tip", true);
    // Keys are written lower-cased in the order they were marked, "b_tip" before "a_tip", not
    // sorted.
    tips.setShown("a_tip", true);
    Orn::MemStream stream;
    {
        Orn::ObjectStreamer os(&stream, false);
        tips.persistTo(os);
    }
    const unsigned char* p = static_cast<const unsigned char*>(stream.getData());
    const std::vector<unsigned char> bytes(p, p + stream.getSize());
    const std::vector<unsigned char> expected = { 0x05, 1, 0, 0x14, 2, 0x12, 5, 'b', '_', 't', 'i', 'p', 0x12, 5, 'a',
        '_', 't', 'i', 'p' };
    // The written record is compared byte for byte with the expected bytes.
    EXPECT_EQ(bytes, expected);

    std::unique_ptr<Orn::MemStream> pReader(stream.makeReader());
    Orn::ObjectStreamer is(pReader.get(), false);
    TipManager read;
    read.setShown("old_tip", true);
    read.persistFrom(is);
    // Reading replaces what was there: "old_tip" is gone and only the two keys read remain.
    EXPECT_EQ(keysOf(read), (Texts { "b_tip", "a_tip" }));

    // A record cut short changes nothing.
    std::vector<unsigned char> cut(bytes.begin(), bytes.end() - 3);
    Orn::MemStream shortStream;
    shortStream.write(static_cast<int>(cut.size()), cut.data());
    std::unique_ptr<Orn::MemStream> pShort(shortStream.makeReader());
    Orn::ObjectStreamer shortIs(pShort.get(), false);
    EXPECT_THROW(read.persistFrom(shortIs), Orn::Exception);
    // The failed read throws before changing anything, so the keys read earlier still stand.
    EXPECT_EQ(keysOf(read), (Texts { "b_tip", "a_tip" }));
}
