// Fuzz target: any text as a script of the line-command reader, with the
// scripts it includes ("--- name" lines start them, see FuzzSupport.h).
// Templates, ranges, groups, includes and pausing must end in the script's
// end or a clear error, never a crash, a hang or runaway memory. The script
// is then played for a few simulated seconds: timers started by "later" run
// out and resume the reading, as a cut-scene's waits do.
#include "FuzzSupport.h"
#include "TextResources.h"

#include "orn2/TokenFileReader.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/events/ICallbackTarget.h"
#include "tessel/core/events/Timer.h"
#include "tessel/core/script/ScriptReader.h"
#include "tessel/core/script/ScriptReaderContext.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A reader with a few words of its own that use every typed getter;
// "wait" pauses the reading, which the target then resumes; "dialog" pauses
// and resumes before its handler returns (a modal dialog answered at once);
// "later N" pauses until a timer of N seconds runs out.
class FuzzReader : public ScriptReader, public ICallbackTarget {
public:
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override
    {
        Orn::String sWord = getString(lTokens, 0, true);
        if (sWord == "say") {
            getRestOfLine(lTokens, 1);
            return true;
        }
        if (sWord == "num") {
            getInt(lTokens, 1);
            getFloat(lTokens, -1);
            return true;
        }
        if (sWord == "pt") {
            getPoint(lTokens, 1);
            return true;
        }
        if (sWord == "box") {
            getRect(lTokens, 1);
            return true;
        }
        if (sWord == "flag") {
            getBool(lTokens, 1);
            return true;
        }
        if (sWord == "quiet") {
            setFailOnUnknown(false);
            return true;
        }
        if (sWord == "wait") {
            pause(pReader, pContext);
            return true;
        }
        if (sWord == "dialog") {
            pause(pReader, pContext);
            resume();
            return true;
        }
        if (sWord == "later") {
            float fSeconds = getFloat(lTokens, 1);
            pause(pReader, pContext);
            Orn::SmartPtr<Timer> pTimer = new Timer(fSeconds, 0);
            pTimer->setCallback(this, 1, nullptr);
            m_timers.push_back(pTimer);
            return true;
        }
        return ScriptReader::executeCommand(pContext, lTokens, pReader);
    }
    // A timer of "later" ran out.
    void onCallback(int, void*) override
    {
        if (isPaused())
            resume();
    }
    // Steps the running timers; expired ones are dropped.
    void step(float dt)
    {
        std::vector<Orn::SmartPtr<Timer>> running;
        running.swap(m_timers);
        for (Orn::SmartPtr<Timer>& pTimer : running) {
            pTimer->update(dt);
            if (!pTimer->isExpired())
                m_timers.push_back(pTimer);
        }
    }

    std::vector<Orn::SmartPtr<Timer>> m_timers;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::quietLog();
    GameApp app;
    Orn::MemoryResourceProvider* pScripts = new Orn::MemoryResourceProvider();
    app.addResourceProvider(pScripts, false);
    for (const auto& file : fuzz::splitFiles(pData, nSize, "main.txt"))
        addText(pScripts, file.first, file.second);

    FuzzReader reader;
    try {
        reader.readScript("main.txt", nullptr);
        // Three seconds at 60 frames a second: a reading paused by "wait"
        // goes on at the next frame. Then whatever still waits goes on.
        for (int i = 0; i < 180 && (reader.isPaused() || !reader.m_timers.empty()); ++i) {
            if (reader.isPaused() && reader.m_timers.empty())
                reader.resume();
            reader.step(1.0f / 60.0f);
        }
        while (reader.isPaused())
            reader.resume();
    } catch (const Orn::Exception& e) {
        fuzz::checkExpected(e);
    }
    return 0;
}
