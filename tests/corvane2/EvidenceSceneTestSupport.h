// The evidence scene of the tests: a scene like the demo case's (a picture,
// seven items in three versions, a speech and a suspect's clue, a task line
// scratched by a find whose action waits for its sound, and the hidden
// pipe) over the chrome's and the scene base's resources.
#pragma once

#include "GameSceneTestSupport.h"

#include "corvane2/investigation/EvidenceMode.h"
#include "corvane2/player/CVTipManager.h"
#include "tessel/graphics/AnimSprite.h"

#include <map>
#include <string>
#include <vector>

// The picture is 400 x 300 (shown at half size from (141, 3)); each item is
// a 24 x 24 square on a layer of the picture's size, at its place
// (SceneBase::addLayer).
struct EvidenceItemPlace {
    const char* pszName;
    int x, y;
};
const EvidenceItemPlace kEvidenceItems[] = {
    { "ev_key", 20, 20 },
    { "ev_cup", 100, 20 },
    { "ev_hat", 180, 20 },
    { "ev_glass", 260, 20 },
    { "ev_letter", 20, 150 },
    { "ev_glove", 100, 150 },
    { "ev_watch", 180, 150 },
    { "ev_pipe", 340, 250 },
};

const char* const kEvidenceScript = "Background ev_bg\n"
                                    "SpeechMark ev_letter SPEECH_LETTER\n"
                                    "SuspectMark ada SPEECH_ADA\n"
                                    "Taskline ev_time TASK_TIME\n"
                                    "Group G_KEY\nItem ev_key\nHintable true\n"
                                    "Group G_CUP\nItem ev_cup\nHintable true\n"
                                    "Group G_HAT\nItem ev_hat\nHintable true\n"
                                    "Group G_GLASS\nItem ev_glass\nHintable true\n"
                                    "Group G_LETTER\nItem ev_letter\nHintable true\nTag speech ev_letter\n"
                                    "Group G_GLOVE\nItem ev_glove\nHintable true\nTag speech ada\n"
                                    "Group G_WATCH\nItem ev_watch\nHintable true\n"
                                    "Action Click\nDo find\nDo scratchtask ev_time\nDo playsample sfx_tick wait\n"
                                    "Group G_PIPE\nItem ev_pipe\nTag pipe\n"
                                    "Global\nAction Start\nDo setglobalcondition started\n"
                                    "Action End\nDo playsample sfx_finish\n";

// The evidence scene with its conditions and items in view of the tests.
class TestEvidence : public EvidenceMode {
public:
    TestEvidence() : EvidenceMode("ev_scene", "The case", "ev_scene") {}
    using EvidenceMode::m_hItems;
    using EvidenceMode::m_lGlobalConditions;
    using EvidenceMode::m_nVariant;
    using EvidenceMode::m_pBackground;
};

class EvidenceScene : public SceneBase {
protected:
    EvidenceScene()
    {
        addScenePicture("ev_bg");
        for (const EvidenceItemPlace& item : kEvidenceItems)
            for (const char* pszVersion : { "_a_f", "_b_f", "_c_f" })
                addLayer(std::string(item.pszName) + pszVersion, item.x, item.y);
        addPicture("cursor_mag_big", 150, 150);
        for (const char* pszSample : { "sfx_object_found", "sfx_tick", "sfx_finish" })
            m_samples.m_names.insert(pszSample);
        audio()->m_sampleSeconds["sfx_tick"] = 0.5f;
        addStrings("G_KEY Key\nG_CUP Cup\nG_HAT Hat\nG_GLASS Glass\nG_LETTER Letter\nG_GLOVE Glove\nG_WATCH Watch\n"
                   "TASK_TIME Learn the hour\nSPEECH_LETTER inspector | Meet me at midnight.\n"
                   "ada_info Ada was here.\n");
        addText("ev_scene.hos", kEvidenceScript);
        giveCaseTime();
    }
    TestEvidence* enterEvidence() { return pushScene<TestEvidence>(); }
    // Where an item's square is on the screen.
    static Point screenPlace(const char* pszName)
    {
        for (const EvidenceItemPlace& item : kEvidenceItems) {
            if (std::string(item.pszName) == pszName)
                return Point(141.0f + (item.x + 12) * 0.5f, 3.0f + (item.y + 12) * 0.5f);
        }
        return Point(0.0f, 0.0f);
    }
    void clickItem(const char* pszName)
    {
        const Point p = screenPlace(pszName);
        click(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // The sprites of the scene showing the animation's frames.
    static int countAnimSprites(GameMode* pMode, const std::string& sImage)
    {
        int n = 0;
        for (Orn::SmartPtr<Sprite>& pSprite : pMode->getSprites()) {
            if (pSprite.dynamicCast<AnimSprite>() && imageOf(pSprite) == sImage)
                ++n;
        }
        return n;
    }
};
