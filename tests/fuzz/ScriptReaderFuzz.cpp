// Fuzz target: any text as a script of the line-command reader, with the
// scripts it includes ("--- name" lines start them, see FuzzSupport.h).
// Templates, ranges, groups, includes and pausing must end in the script's
// end or a clear error, never a crash, a hang or runaway memory.
#include "FuzzSupport.h"
#include "TextResources.h"

#include "orn2/TokenFileReader.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/script/ScriptReader.h"
#include "tessel/core/script/ScriptReaderContext.h"

#include <cstdint>
#include <cstdlib>

namespace {

// A reader with a few words of its own that use every typed getter;
// "wait" pauses the reading, which the target then resumes.
class FuzzReader : public ScriptReader {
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
        return ScriptReader::executeCommand(pContext, lTokens, pReader);
    }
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
        while (reader.isPaused())
            reader.resume();
    } catch (const Orn::Exception& e) {
        fuzz::checkExpected(e);
    }
    return 0;
}
