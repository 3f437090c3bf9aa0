// The scene's save data: both streams byte for byte, a hand-built version 1
// scene read back (hidden items hidden again, the work queued last resumed
// first), the checks that fail a stream, the demo scene stored in the middle
// of a "wait" into a player's profile and resumed by a fresh application,
// emitters waiting their remaining delay anew, and damaged records that are
// discarded so that the scene starts afresh and stays playable.
#include "DemoSceneResources.h"
#include "ProfileTestSupport.h"
#include "SceneTestSupport.h"
#include "TempFolder.h"
#include "ThrownMessage.h"

#include "hoframework/scenes/core/HOAction.h"
#include "hoframework/scenes/core/HOParticleEmitter.h"
#include "hoframework/scenes/core/HOSaveData.h"
#include "orn2/MemStream.h"
#include "orn2/MemoryResourceProvider.h"
#include "orn2/ObjectStreamer.h"
#include "orn2/TextUtils.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/events/Timer.h"
#include "tessel/core/system/Log.h"
#include "tessel/core/system/SettingsFile.h"
#include "tessel/graphics/AnimSprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

typedef std::vector<std::uint8_t> Bytes;

// A scene of items made in code, with the state the streams hold in reach.
class SaveScene : public TestScene {
public:
    SaveScene() : TestScene(&m_calls) {}

    // An item as the script leaves it: known by name, not in play; with a
    // picture unless it is carried.
    Orn::SmartPtr<HOItem> scriptItem(const char* pszName, int nClass)
    {
        Orn::SmartPtr<HOItem> pItem(new HOItem());
        pItem->sName = pszName;
        pItem->nClass = nClass;
        if (nClass != HOItem::CLASS_INVENTORY)
            pItem->pSprite = new Sprite(FakeImageEnv::solid(4, 4, Color(1, 2, 3, 255)), 0, 0, 0);
        m_lItems.append(pItem);
        m_hItems.set(pItem->sName, pItem);
        return pItem;
    }
    // An action of the script with one line, its tokens as given.
    void scriptAction(const char* pszName, std::initializer_list<const char*> line)
    {
        Orn::List<Orn::String> lTokens;
        for (const char* pszToken : line)
            lTokens.append(pszToken);
        addGlobalAction(pszName)->lCommands.append(lTokens);
    }

    using HiddenObjectCore::m_bEndRequested;
    using HiddenObjectCore::m_hItems;
    using HiddenObjectCore::m_lInventory;
    using HiddenObjectCore::m_lPendingItems;
    using HiddenObjectCore::m_nFoundCount;

    CallList m_calls;
};

std::vector<std::string> names(const Orn::List<Orn::SmartPtr<HOItem>>& lItems)
{
    std::vector<std::string> result;
    for (const Orn::SmartPtr<HOItem>& pItem : lItems)
        result.push_back(pItem->sName.getBuffer());
    return result;
}

std::vector<std::string> strings(const Orn::List<Orn::String>& lStrings)
{
    std::vector<std::string> result;
    for (const Orn::String& s : lStrings)
        result.push_back(s.getBuffer());
    return result;
}

Bytes decoded(const Orn::String& sText)
{
    Bytes bytes(static_cast<size_t>(sText.length()));
    int n = Orn::unescapeBinaryBytes(sText.getBuffer(), bytes.data(), static_cast<int>(bytes.size()));
    bytes.resize(static_cast<size_t>(n));
    return bytes;
}

Orn::SmartPtr<HOSaveData> recordOf(const Bytes& bytes)
{
    Orn::SmartPtr<HOSaveData> pData(new HOSaveData());
    pData->bHasData = true;
    pData->sBlob = Orn::escapeBinary(bytes.data(), static_cast<int>(bytes.size()));
    return pData;
}

// An item record: version, state, no tags, the lines, the queue, the result
// (unchanged unless given), (from version 2) the resume state and the saved
// result, no animation, enabled.
void itemRecord(BlobBuilder& b, int nVersion, int nState, const std::vector<std::vector<std::string>>& lines,
    const std::vector<std::string>& queue, int nResult = HOItem::RESULT_UNCHANGED, int nSavedResult = 0)
{
    b.byte(nVersion).i32(static_cast<std::uint32_t>(nState));
    b.byte(0).byte(0x13).byte(0);
    b.byte(0).byte(0x14).byte(static_cast<int>(lines.size()));
    for (const std::vector<std::string>& line : lines) {
        b.byte(0).byte(0x14).byte(static_cast<int>(line.size()));
        for (const std::string& s : line)
            b.str(s);
    }
    b.byte(0).byte(0x14).byte(static_cast<int>(queue.size()));
    for (const std::string& s : queue)
        b.str(s);
    b.i32(static_cast<std::uint32_t>(nResult));
    if (nVersion >= 2)
        b.i32(0).i32(static_cast<std::uint32_t>(nSavedResult));
    b.str("").i32(0).byte(1);
}

void stringList(BlobBuilder& b, const std::vector<std::string>& list)
{
    b.byte(0).byte(0x14).byte(static_cast<int>(list.size()));
    for (const std::string& s : list)
        b.str(s);
}

} // namespace

TEST(SceneSaveData, StoresTheGlobalAndTheSceneStateByteForByte)
{
    SceneEnv env;
    SaveScene scene;
    Orn::SmartPtr<HOItem> pFound = scene.addCodeItem("a", HOItem::CLASS_HIDDEN_OBJECT, HOItem::STATE_READY);
    Orn::SmartPtr<HOItem> pCarried = scene.addCodeItem("inv", HOItem::CLASS_INVENTORY, HOItem::STATE_READY);
    scene.addCodeGroup("G", { pFound });
    pFound->lActionQueue.append("click");
    scene.m_lConditions.append("c1");
    scene.m_lGlobalConditions.append("g1");
    scene.m_lGlobalConditions.append("g2");
    scene.m_pSelectedItem = pCarried;
    scene.m_nClickBlock = 1;
    scene.m_bScopeEffectsOn = true;
    scene.m_nFoundCount = 3;
    scene.m_lPendingItems.append(pFound);

    BlobBuilder expected(true);
    expected.i32(0xAA55AA55);
    stringList(expected, { "inv" });
    stringList(expected, { "g1", "g2" });
    expected.i32(0xAA55AA55).i32(2).i32(1).byte(1).str("inv");
    expected.i32(0x12345678);
    stringList(expected, { "c1" });
    expected.i32(0xF00D1234);
    itemRecord(expected, 2, 0, {}, { "click" });
    itemRecord(expected, 2, 0, {}, {});
    expected.i32(0x0C0FFEE0);
    stringList(expected, { "a" });
    expected.i32(0xBEEFD00D); // the group's record is empty
    expected.i32(0x12344321).byte(0).byte(0x13).byte(0);
    expected.i32(0xFE0FE0E5);
    stringList(expected, { "a" });
    expected.i32(0xF0F0D00D);
    stringList(expected, {});
    expected.byte(0).i32(3);

    Orn::SmartPtr<HOSaveData> pAll(new HOSaveData());
    scene.storeAllState(pAll);
    EXPECT_TRUE(pAll->bHasData);
    EXPECT_EQ(decoded(pAll->sBlob), expected.m_bytes);
    // The text holds no zero byte, and storing again changes nothing.
    EXPECT_EQ(std::string(pAll->sBlob.getBuffer()).size(), static_cast<size_t>(pAll->sBlob.length()));
    Orn::SmartPtr<HOSaveData> pAgain(new HOSaveData());
    scene.storeAllState(pAgain);
    EXPECT_EQ(pAgain->sBlob, pAll->sBlob);

    // The two parts alone: the header, then each part's bytes.
    const size_t nGlobal = 1 + 4 + 8 + 11;
    Orn::SmartPtr<HOSaveData> pGlobal(new HOSaveData());
    scene.storeSaveData(pGlobal);
    EXPECT_EQ(decoded(pGlobal->sBlob), Bytes(expected.m_bytes.begin(), expected.m_bytes.begin() + nGlobal));
    Orn::SmartPtr<HOSaveData> pScene(new HOSaveData());
    scene.storeSceneState(pScene);
    Bytes sceneOnly(expected.m_bytes.begin() + (nGlobal - 1), expected.m_bytes.end());
    sceneOnly[0] = 0x05;
    EXPECT_EQ(decoded(pScene->sBlob), sceneOnly);
}

TEST(SceneSaveData, AVersion1SceneIsReadIntoTheScriptsItemsAndItsWorkResumes)
{
    SceneEnv env;
    SaveScene scene;
    scene.m_bScopeEffectsOn = true;
    for (const char* pszName : { "a", "b", "h" })
        scene.scriptItem(pszName, HOItem::CLASS_HIDDEN_OBJECT);
    scene.scriptItem("inv", HOItem::CLASS_INVENTORY);
    scene.scriptAction("a:click", { "wait", "1" });
    scene.scriptAction("b:click", { "wait", "2" });

    BlobBuilder blob(true);
    blob.i32(0xAA55AA55);
    stringList(blob, { "inv" });
    stringList(blob, { "g1" });
    blob.i32(0xAA55AA55).i32(1).i32(0).str("inv");
    blob.i32(0x12345678);
    stringList(blob, { "c1" });
    blob.i32(0xF00D1234);
    itemRecord(blob, 1, 0, { { "wait", "1" } }, {});
    itemRecord(blob, 1, 0, { { "wait", "2" } }, {});
    itemRecord(blob, 1, HOItem::STATE_HIDDEN, {}, {});
    itemRecord(blob, 1, 0, {}, {});
    blob.i32(0x0C0FFEE0);
    stringList(blob, { "a", "h", "b" });
    blob.i32(0xBEEFD00D);
    blob.i32(0x12344321).byte(0).byte(0x13).byte(0);
    blob.i32(0xFE0FE0E5);
    stringList(blob, { "a", "b" });
    blob.i32(0xF0F0D00D);
    stringList(blob, {});
    blob.byte(1).i32(2);

    ASSERT_TRUE(scene.restoreAllState(recordOf(blob.m_bytes)));
    EXPECT_FALSE(scene.m_bScopeEffectsOn) << "version 1 has no flag";
    EXPECT_EQ(scene.getSelectedItem()->sName, Orn::String("inv"));
    EXPECT_FALSE(scene.m_pCursorSprite) << "no picture under the mouse is built";
    EXPECT_EQ(names(scene.m_lInventory), (std::vector<std::string> { "inv" }));
    EXPECT_EQ(strings(scene.m_lGlobalConditions), (std::vector<std::string> { "g1" }));
    EXPECT_EQ(strings(scene.m_lConditions), (std::vector<std::string> { "c1" }));
    EXPECT_EQ(names(scene.m_lPlacedItems), (std::vector<std::string> { "a", "h", "b" }));
    // The hidden item went into play and is hidden again.
    Orn::SmartPtr<HOItem> pHidden = scene.m_hItems.get("h");
    EXPECT_EQ(pHidden->nState, HOItem::STATE_HIDDEN);
    EXPECT_TRUE(scene.hasSprite(pHidden->pSprite));
    EXPECT_FALSE(pHidden->pSprite->isVisible());
    EXPECT_TRUE(scene.m_hItems.get("a")->pSprite->isVisible());
    EXPECT_TRUE(scene.m_bEndRequested);
    EXPECT_EQ(scene.m_nFoundCount, 2);
    // The item queued last is resumed first: its "wait" starts again.
    EXPECT_EQ(names(scene.m_lPendingItems), (std::vector<std::string> { "a", "b" }));
    ASSERT_TRUE(scene.m_pProcessingItem);
    EXPECT_EQ(scene.m_pProcessingItem->sName, Orn::String("b"));
    ASSERT_TRUE(scene.m_pWaitTimer);
    EXPECT_FALSE(scene.m_pWaitTimer->advance(1.9f));
    EXPECT_EQ(scene.m_nClickBlock, 1);
}

TEST(SceneSaveData, StreamsFailOnWrongCheckpointsAndDuplicateNames)
{
    SceneEnv env;
    SaveScene scene;
    scene.scriptItem("inv", HOItem::CLASS_INVENTORY);
    scene.scriptItem("tool", HOItem::CLASS_INVENTORY);
    scene.scriptItem("a", HOItem::CLASS_HIDDEN_OBJECT);
    auto readWith = [](const Bytes& bytes, const std::function<void(Orn::ObjectStreamer&)>& fnRead) {
        Orn::MemStream view(bytes.data(), static_cast<int>(bytes.size()));
        Orn::ObjectStreamer os(&view, false);
        fnRead(os);
    };

    // A stream that does not start with the word changes nothing.
    scene.m_nClickBlock = 5;
    BlobBuilder wrong(true);
    wrong.i32(0x12345678).i32(2).i32(0);
    EXPECT_EQ(thrownMessage([&] { readWith(wrong.m_bytes, [&](Orn::ObjectStreamer& os) { scene.loadState(os); }); }),
        "Wrong checkpoint - expected 0xAA55AA55, got 0x12345678");
    EXPECT_EQ(scene.m_nClickBlock, 5);

    // A name carried twice fails once the list is read, before the
    // inventory is emptied.
    scene.m_lInventory.append(scene.m_hItems.get("tool"));
    BlobBuilder twice(true);
    twice.i32(0xAA55AA55);
    stringList(twice, { "inv", "tool", "inv" });
    stringList(twice, {});
    EXPECT_EQ(
        thrownMessage([&] { readWith(twice.m_bytes, [&](Orn::ObjectStreamer& os) { scene.loadGlobalState(os); }); }),
        "Global Load:: Duplicate item Id: inv");
    EXPECT_EQ(names(scene.m_lInventory), (std::vector<std::string> { "tool" }));

    // A name the script does not know, and one in play twice.
    BlobBuilder unknown(true);
    unknown.i32(0xAA55AA55);
    stringList(unknown, { "saw" });
    stringList(unknown, {});
    EXPECT_EQ(
        thrownMessage([&] { readWith(unknown.m_bytes, [&](Orn::ObjectStreamer& os) { scene.loadGlobalState(os); }); }),
        "Hash key not found : \"saw\"");
    EXPECT_EQ(names(scene.m_lInventory), (std::vector<std::string> { "tool" }));
    BlobBuilder placedTwice(true);
    placedTwice.i32(0xAA55AA55).i32(2).i32(0).byte(0).str("").i32(0x12345678);
    stringList(placedTwice, {});
    placedTwice.i32(0xF00D1234);
    for (int i = 0; i < 3; ++i)
        itemRecord(placedTwice, 2, 0, {}, {});
    placedTwice.i32(0x0C0FFEE0);
    stringList(placedTwice, { "a", "a" });
    placedTwice.i32(0xBEEFD00D);
    EXPECT_EQ(
        thrownMessage([&] { readWith(placedTwice.m_bytes, [&](Orn::ObjectStreamer& os) { scene.loadState(os); }); }),
        "Duplicate item Id: a");
    EXPECT_TRUE(scene.m_lPlacedItems.isEmpty());
}

// A scene state can be read whole and still hold work the scene could not
// do: each fails reading, so that the record is discarded.
TEST(SceneSaveData, WorkTheSceneCouldNotDoFailsReading)
{
    struct Case {
        const char* pszWhat;
        std::vector<std::string> carried;
        std::string sSelected;
        int nClickBlock;
        int nState;
        std::vector<std::vector<std::string>> lines;
        std::vector<std::string> queue;
        std::vector<std::string> pending;
        int nFound;
        const char* pszMessage;
        int nResult = HOItem::RESULT_UNCHANGED;
        int nSavedResult = 0;
    };
    const Case cases[] = {
        { "a carried item that is not an inventory item", { "a" }, "", 0, 0, {}, {}, {}, 0,
            "Global Load:: 'a' is not an inventory item" },
        { "a selection that is not carried", {}, "inv", 0, 0, {}, {}, {}, 0,
            "Saved scene: the selected item 'inv' is not carried" },
        { "clicks blocked with nothing pending", { "inv" }, "inv", 1, 0, {}, {}, {}, 0,
            "Saved scene: clicks blocked (1) with no work pending" },
        { "clicks blocked for good", {}, "", 2, 0, { { "wait", "1" } }, {}, { "a" }, 0,
            "Saved scene: clicks blocked (2) with no work pending" },
        { "a state that is not a lasting one", {}, "", 0, HOItem::STATE_RESTORING, {}, {}, {}, 0,
            "Saved record: item state 6 is out of range (0 to 4)" },
        { "a line the script does not have", {}, "", 1, 0, { { "wait", "1" }, { "setbondition", "x" } }, {}, { "a" }, 0,
            "Saved scene: item 'a' holds a line the script does not have: setbondition x" },
        { "a line the script has in other tokens", {}, "", 0, 0, { { "wait 1" } }, {}, {}, 0,
            "Saved scene: item 'a' holds a line the script does not have: wait 1" },
        { "an action the script does not have", {}, "", 0, 0, {}, { "a:clack" }, { "a" }, 0,
            "Saved scene: item 'a' waits for an action the script does not have: a:clack" },
        { "a suspended item without its command", {}, "", 0, HOItem::STATE_SUSPENDED, {}, {}, {}, 0,
            "Saved scene: item 'a' is suspended without a command to resume" },
        { "more found than there are items", {}, "", 0, 0, {}, {}, {}, 3,
            "Saved scene: found count 3 is out of range (0 to 2)" },
        { "a found count that cannot count on", {}, "", 0, 0, {}, {}, {}, -1,
            "Saved scene: found count -1 is out of range (0 to 2)" },
        { "a result no item takes", {}, "", 0, 0, {}, {}, {}, 0,
            "Saved record: item result state 5 is out of range (0 to 4, or 6)", 5 },
        { "a saved result no item takes", {}, "", 0, 0, {}, {}, {}, 0,
            "Saved record: item saved result state 1651469410 is out of range (0 to 4, or 6)", HOItem::RESULT_UNCHANGED,
            1651469410 },
        // Once its wait is over, the item would be suspended with no line
        // left, and its next click would resume nothing.
        { "work that ends in a suspension", {}, "", 1, 0, { { "wait", "1" } }, {}, { "a" }, 0,
            "Saved scene: item 'a' would be left suspended without a command to resume", HOItem::RESULT_SUSPENDED },
        { "a suspended item that resumes into a suspension", {}, "", 0, HOItem::STATE_SUSPENDED, { { "wait", "1" } },
            {}, {}, 0, "Saved scene: item 'a' would be left suspended without a command to resume",
            HOItem::RESULT_UNCHANGED, HOItem::RESULT_SUSPENDED },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        SceneEnv env;
        SaveScene scene;
        scene.scriptItem("a", HOItem::CLASS_HIDDEN_OBJECT);
        scene.scriptItem("inv", HOItem::CLASS_INVENTORY);
        scene.scriptAction("a:click", { "wait", "1" });
        BlobBuilder blob(true);
        blob.i32(0xAA55AA55);
        stringList(blob, c.carried);
        stringList(blob, {});
        blob.i32(0xAA55AA55).i32(2).i32(static_cast<std::uint32_t>(c.nClickBlock)).byte(0).str(c.sSelected);
        blob.i32(0x12345678);
        stringList(blob, {});
        blob.i32(0xF00D1234);
        itemRecord(blob, 2, c.nState, c.lines, c.queue, c.nResult, c.nSavedResult);
        itemRecord(blob, 2, 0, {}, {});
        blob.i32(0x0C0FFEE0);
        stringList(blob, { "a" });
        blob.i32(0xBEEFD00D);
        blob.i32(0x12344321).byte(0).byte(0x13).byte(0);
        blob.i32(0xFE0FE0E5);
        stringList(blob, c.pending);
        blob.i32(0xF0F0D00D);
        stringList(blob, {});
        blob.byte(0).i32(static_cast<std::uint32_t>(c.nFound));
        std::string sMessage = thrownMessage([&] {
            Orn::MemStream view(blob.m_bytes.data(), static_cast<int>(blob.m_bytes.size()));
            Orn::ObjectStreamer os(&view, false);
            scene.loadGlobalState(os);
            scene.loadState(os);
        });
        EXPECT_EQ(sMessage, c.pszMessage);
    }
}

namespace {

// The demo scene as a game's scene enters it: the script, then the player's
// saved scene when there is one, else (also when the saved scene is
// discarded) a seeded find list and the global "Start". It keeps what its
// state was between reading the script and restoring.
class ResumingScene : public HiddenObjectCore {
public:
    explicit ResumingScene(Orn::SmartPtr<HOSaveData> pRecord) : m_pRecord(pRecord) {}

    void onEnter() override
    {
        HiddenObjectCore::onEnter();
        loadScene("demo.hos");
        m_pFresh = new HOSaveData();
        storeSceneState(m_pFresh);
        m_pFreshGlobal = new HOSaveData();
        storeSaveData(m_pFreshGlobal);
        m_bRestored = m_pRecord && m_pRecord->bHasData && restoreAllState(m_pRecord);
        if (!m_bRestored) {
            m_pAfter = new HOSaveData();
            storeSceneState(m_pAfter);
            m_pAfterGlobal = new HOSaveData();
            storeSaveData(m_pAfterGlobal);
            for (Orn::SmartPtr<HOItem>& pItem : m_lItems) {
                for (Orn::SmartPtr<Sprite> pSprite : { pItem->pSprite, Orn::SmartPtr<Sprite>(pItem->pAnimSprite) }) {
                    if (pSprite && (hasSprite(pSprite) || pSprite->getAlpha() != 1.0f || !pSprite->isVisible()))
                        m_lChangedSprites.push_back(pItem->sName.getBuffer());
                }
            }
            m_random.seed(7);
            chooseFindList();
            runGlobalStart();
        }
    }

    using HiddenObjectCore::m_hEmitters;
    using HiddenObjectCore::m_hItems;
    using HiddenObjectCore::m_lConditions;
    using HiddenObjectCore::m_lGlobalConditions;
    using HiddenObjectCore::m_lInventory;
    using HiddenObjectCore::m_lItems;
    using HiddenObjectCore::m_lLoopedSamples;
    using HiddenObjectCore::m_lPendingItems;
    using HiddenObjectCore::m_lPlacedItems;
    using HiddenObjectCore::m_nClickBlock;

    Orn::SmartPtr<HOSaveData> m_pRecord;
    // The scene state and the global state as the script left them, and as
    // a restore that failed left them.
    Orn::SmartPtr<HOSaveData> m_pFresh;
    Orn::SmartPtr<HOSaveData> m_pFreshGlobal;
    Orn::SmartPtr<HOSaveData> m_pAfter;
    Orn::SmartPtr<HOSaveData> m_pAfterGlobal;
    // Items whose pictures a failed restore left in the scene, faded or
    // hidden.
    std::vector<std::string> m_lChangedSprites;
    bool m_bRestored = false;
};

// A started application with the demo scene's resources; its settings file
// and log lie in the fixture's temporary folder.
class DemoApp {
public:
    explicit DemoApp(const TempFolder& temp) : m_env(true)
    {
        setConfigFilePath(temp.file("corvane2.dat").c_str());
        demo::addPictures(m_env.m_env.m_factory);
        Orn::MemoryResourceProvider* pProvider = new Orn::MemoryResourceProvider();
        demo::addTexts(pProvider);
        m_env.app()->addResourceProvider(pProvider, false);
        m_env.app()->loadStringTable("strings.txt");
        for (const char* pszSound : demo::s_apszSounds)
            m_env.m_samples.m_names.insert(pszSound);
        m_env.audio()->m_sampleSeconds["demo_creak"] = 0.8f;
    }
    ~DemoApp() { setConfigFilePath("config.dat"); }

    ResumingScene* enter(Orn::SmartPtr<HOSaveData> pRecord)
    {
        ResumingScene* pScene = new ResumingScene(pRecord);
        m_env.app()->pushMode(pScene);
        return pScene;
    }
    void leave(ResumingScene* pScene)
    {
        pScene->endMode();
        m_env.runFor(10);
    }

    SceneEnv m_env;
};

class SceneSaveDataPlay : public ::testing::Test {
protected:
    SceneSaveDataPlay() { openLog(m_temp.file("test.log").c_str()); }
    ~SceneSaveDataPlay() override { closeLog(); }
    std::string log() const { return readFile(m_temp.file("test.log")); }

    TempFolder m_temp;
};

} // namespace

TEST_F(SceneSaveDataPlay, ASceneStoredDuringAWaitIsResumedByAFreshApplication)
{
    {
        DemoApp first(m_temp);
        ResumingScene* pScene = first.enter(Orn::SmartPtr<HOSaveData>());
        ASSERT_FALSE(pScene->m_bRestored);
        // The box opens (half a second), then its "wait 0.5" holds the
        // queue; a tenth of a second of it has passed.
        first.m_env.click(2, 2);
        first.m_env.runFor(600);
        Orn::SmartPtr<HOItem> pBox = pScene->m_hItems.get("box");
        ASSERT_EQ(pBox->lActionCommands.size(), 3);
        EXPECT_EQ(pBox->lActionCommands[0].join(" "), "wait 0.5");
        EXPECT_TRUE(pScene->m_lInventory.isEmpty());

        TestProfileManager manager;
        TestProfile* pProfile = static_cast<TestProfile*>(manager.createProfile("Anna"));
        pProfile->m_pScene = new HOSaveData();
        pScene->storeAllState(pProfile->m_pScene);
        manager.save();
    }

    DemoApp second(m_temp);
    GameApp* pApp = second.m_env.app();
    pApp->loadConfig();
    ASSERT_EQ(pApp->getConfigStatus(), SettingsFile::STATUS_READ);
    TestProfileManager manager;
    manager.load();
    TestProfile* pProfile = manager.profile("anna");
    ASSERT_TRUE(pProfile->m_pScene);
    ASSERT_TRUE(pProfile->m_pScene->bHasData);
    FakeCallLogPtr pLog = second.m_env.m_env.m_pLog;
    ResumingScene* pScene = second.enter(pProfile->m_pScene);
    ASSERT_TRUE(pScene->m_bRestored);
    EXPECT_TRUE(pLog->has("audio.playSample(demo_amb,1,-1)")) << "the ambience loops again";
    Orn::SmartPtr<HOItem> pBox = pScene->m_hItems.get("box");
    EXPECT_EQ(pBox->pAnimSprite->getSequenceName(), Orn::String("open"));
    EXPECT_EQ(pScene->getRemainingCount(Orn::SmartPtr<HOGroup>()), 4);
    // The wait runs again from its start: after 0.4 s the box still holds
    // the queue and the clicks; after its half second the screwdriver comes
    // and the box fades away.
    second.m_env.runFor(400);
    EXPECT_EQ(pScene->m_nClickBlock, 1);
    EXPECT_TRUE(pScene->m_lInventory.isEmpty());
    second.m_env.runFor(200);
    ASSERT_EQ(pScene->m_lInventory.size(), 1);
    EXPECT_EQ(pScene->m_lInventory[0]->sName, Orn::String("screwdriver"));
    EXPECT_TRUE(pBox->hTags.hasKey("notclickable"));
    second.m_env.runFor(600);
    EXPECT_FALSE(pScene->hasSprite(pBox->pSprite));
    EXPECT_TRUE(pScene->isIdle());
    // The play goes on: the cup is found.
    second.m_env.click(79, 34);
    EXPECT_EQ(pScene->m_hItems.get("cup")->nState, HOItem::STATE_FOUND);
}

TEST_F(SceneSaveDataPlay, EmittersWaitTheirRemainingDelayAnew)
{
    DemoApp app(m_temp);
    ResumingScene* pScene = app.enter(Orn::SmartPtr<HOSaveData>());
    pScene->addParticleEmitter("demo_sparks.emitter", 400, 300, 5, "glow", 5);
    app.m_env.runFor(2500);
    Orn::SmartPtr<HOSaveData> pRecord(new HOSaveData());
    pScene->storeAllState(pRecord);
    app.leave(pScene);

    ResumingScene* pResumed = app.enter(pRecord);
    ASSERT_TRUE(pResumed->m_bRestored);
    ASSERT_TRUE(pResumed->m_hEmitters.hasKey("glow"));
    HOParticleEmitter* pGlow = pResumed->m_hEmitters.get("glow");
    EXPECT_EQ(pGlow->nDelay, 3);
    EXPECT_EQ(pGlow->nX, 400);
    ASSERT_TRUE(pGlow->pTimer);
    EXPECT_FLOAT_EQ(pGlow->pTimer->getElapsed(), 0.0f);
    EXPECT_TRUE(pGlow->pEmitter);
}

// A saved scene that cannot be read is discarded: the scene is as its script
// left it (the scene state stored before the restore and after it are the
// same bytes), nothing of the record is in play or sounding, the record is
// marked empty, and the scene starts afresh and can be played. A global
// state read whole before the failure stays.
TEST_F(SceneSaveDataPlay, ADamagedSavedSceneIsDiscardedAndTheSceneStartsAfresh)
{
    DemoApp app(m_temp);
    Orn::String sGood;
    {
        // In play: the screwdriver carried, the box gone, a named emitter,
        // and the drawer's creak holding the queue.
        ResumingScene* pScene = app.enter(Orn::SmartPtr<HOSaveData>());
        app.m_env.click(2, 2);
        app.m_env.runFor(2000);
        pScene->addParticleEmitter("demo_sparks.emitter", 400, 300, 5, "glow", 5);
        app.m_env.click(105, 70);
        app.m_env.runFor(300);
        ASSERT_EQ(names(pScene->m_lInventory), (std::vector<std::string> { "screwdriver" }));
        ASSERT_EQ(names(pScene->m_lPendingItems), (std::vector<std::string> { "drawer" }));
        Orn::SmartPtr<HOSaveData> pRecord(new HOSaveData());
        pScene->storeAllState(pRecord);
        sGood = pRecord->sBlob;
        app.leave(pScene);
    }
    const Bytes good = decoded(sGood);
    auto replaced = [&good](const std::string& sOld, const std::string& sNew) {
        std::string s(good.begin(), good.end());
        size_t nAt = s.find(sOld);
        EXPECT_NE(nAt, std::string::npos) << sOld;
        s.replace(nAt, sOld.size(), sNew);
        return Bytes(s.begin(), s.end());
    };
    auto le = [](std::uint32_t n) {
        return std::string { static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF),
            static_cast<char>((n >> 16) & 0xFF), static_cast<char>(n >> 24) };
    };
    struct Case {
        const char* pszName;
        Orn::String sBlob;
        bool bGlobalKept;
        const char* pszLogged;
    };
    auto text = [](const Bytes& bytes) { return Orn::escapeBinary(bytes.data(), static_cast<int>(bytes.size())); };
    const Case cases[] = {
        { "a wrong checkpoint", text(replaced(le(0x12344321), le(0x12344322))), true,
            "FatalErrorException: Wrong checkpoint - expected 0x12344321, got 0x12344322" },
        { "an unknown item in play",
            text(replaced(std::string("\x12\x03"
                                      "cup",
                              5),
                std::string("\x12\x03"
                            "cux",
                    5))),
            true, "FatalErrorException: Hash key not found : \"cux\"" },
        { "an item in play twice",
            text(replaced(std::string("\x12\x03"
                                      "cup",
                              5),
                std::string("\x12\x03"
                            "pen",
                    5))),
            true, "FatalErrorException: Duplicate item Id: pen" },
        { "an item record of version 0", text(replaced(le(0xF00D1234) + "\x02", le(0xF00D1234) + std::string(1, '\0'))),
            true, "AssertFailException: Assertion failed : nVersion >= 1" },
        { "an emitter given as a back-reference",
            text(replaced(std::string("\x12\x04"
                                      "glow",
                              6)
                    + std::string(1, '\0'),
                std::string("\x12\x04"
                            "glow\x01",
                    7))),
            true, "Saved emitter: expected a new emitter record, got reference tag 1" },
        { "a looping sound the game does not have", text(replaced("demo_amb", "demo_xyz")), true,
            "FatalErrorException: [sample] demo_xyz" },
        { "a resumed command the scene does not know", text(replaced("playsample", "playsamplx")), true,
            "the script does not have: playsamplx demo_creak wait" },
        // Lines that would only fail once the drawer's wait is over.
        { "a later command the scene does not know", text(replaced("setcondition", "setbondition")), true,
            "item 'drawer' holds a line the script does not have: setbondition drawer_open" },
        { "a later command with an unknown effect", text(replaced("fadein", "fadeen")), true,
            "item 'drawer' holds a line the script does not have: additem coin fadeen" },
        // The drawer's click gave "ready" as the result of its work; as a
        // suspension it would leave the drawer suspended with nothing to
        // resume, and its next click would end the play.
        { "work that ends in a suspension",
            text(replaced(std::string("\x12\x06"
                                      "fadein\x00\x14\x00",
                              11)
                    + le(HOItem::RESULT_READY),
                std::string("\x12\x06"
                            "fadein\x00\x14\x00",
                    11)
                    + le(HOItem::RESULT_SUSPENDED))),
            true, "item 'drawer' would be left suspended without a command to resume" },
        { "a later command on an unknown item",
            text(replaced(std::string("\x12\x04"
                                      "coin\x12\x06"
                                      "fadein",
                              14),
                std::string("\x12\x04"
                            "cohn\x12\x06"
                            "fadein",
                    14))),
            true, "item 'drawer' holds a line the script does not have: additem cohn fadein" },
        { "data cut short", text(Bytes(good.begin(), good.begin() + static_cast<long>(good.size() * 2 / 3))), true,
            "BadStreamFormatException" },
        { "a text cut after an escape byte", sGood + "\x01", false,
            "BadStreamFormatException: Saved scene: the text is cut short after an escape byte" },
        { "a broken global state", text(replaced(le(0xAA55AA55), le(0xAA55AA56))), false,
            "Wrong checkpoint - expected 0xAA55AA55, got 0xAA55AA56" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Orn::SmartPtr<HOSaveData> pRecord(new HOSaveData());
        pRecord->bHasData = true;
        pRecord->sBlob = c.sBlob;
        const size_t nLogBefore = log().size();
        ResumingScene* pScene = app.enter(pRecord);
        EXPECT_FALSE(pScene->m_bRestored);
        EXPECT_FALSE(pRecord->bHasData) << "discarded";
        const std::string sLogged = log().substr(nLogBefore);
        EXPECT_EQ(sLogged.find("P: Saved scene discarded, the scene starts afresh: "), 0u) << sLogged;
        EXPECT_NE(sLogged.find(c.pszLogged), std::string::npos) << sLogged;
        // The failed restore left the scene state as the script had; the
        // carried screwdriver stays when the global state was read whole.
        ASSERT_TRUE(pScene->m_pAfter);
        EXPECT_EQ(pScene->m_pAfter->sBlob, pScene->m_pFresh->sBlob);
        EXPECT_TRUE(pScene->m_lChangedSprites.empty()) << pScene->m_lChangedSprites.front();
        if (!c.bGlobalKept) {
            EXPECT_EQ(pScene->m_pAfterGlobal->sBlob, pScene->m_pFreshGlobal->sBlob);
        }
        EXPECT_EQ(names(pScene->m_lInventory),
            c.bGlobalKept ? std::vector<std::string> { "screwdriver" } : std::vector<std::string> {});
        EXPECT_FALSE(pScene->m_hEmitters.hasKey("glow"));
        EXPECT_TRUE(pScene->isIdle());
        // The fresh start: the seeded find list is in play, the ambience
        // loops once, and the cup can be found.
        EXPECT_EQ(pScene->m_lLoopedSamples.size(), 1);
        EXPECT_EQ(pScene->getRemainingCount(Orn::SmartPtr<HOGroup>()), 4);
        EXPECT_EQ(pScene->m_hItems.get("box")->nState, HOItem::STATE_READY);
        app.m_env.click(79, 34);
        EXPECT_EQ(pScene->m_hItems.get("cup")->nState, HOItem::STATE_FOUND);
        app.leave(pScene);
    }
}
