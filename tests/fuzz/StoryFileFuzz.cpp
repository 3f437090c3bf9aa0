// Fuzz target: the input is a story file "story0.txt" of the case journal
// (page geometry, text, pictures, line breaks, the counter's total, and the
// script reader's templates and includes). The journal opens over the
// journal tests' book (tests/corvane2/JournalTestSupport.h), every page is
// laid out and shown, the book is leafed through to its last spread and
// back, and closed. A story may fail with a clear error; nothing may crash,
// hang or leak, and a layout never leaves a page it could not fill.
#include "FuzzSupport.h"
#include "JournalTestSupport.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void check(bool bHolds, const char* pszWhat)
{
    if (!bHolds) {
        std::fprintf(stderr, "journal breaks: %s\n", pszWhat);
        std::abort();
    }
}

// The journal tests' started application, made once; its fixture runs no
// test of its own.
class JournalWorld : public JournalBase {
public:
    void TestBody() override {}
    void clearLog() { m_pLog->clear(); }

    void run(const std::string& sStory)
    {
        addText("story0.txt", sStory);
        try {
            JournalMode* pJournal = new JournalMode(0);
            app()->pushMode(pJournal);
            runFor(400);
            // Every page at once: the whole story leaves the queue.
            pJournal->layoutPages(INT_MAX - 4);
            check(pJournal->getQueuedCount() == 0, "every paragraph laid out");
            for (int i = 0; i < pJournal->getPageCount(); ++i) {
                check(!pJournal->getPage(i).isEmpty() || i + 1 < pJournal->getPageCount(), "no empty last page");
                pJournal->showPage(i, 0.1f);
            }
            // Through to the last spread and back one, by the buttons' ids.
            for (int i = 0; i < pJournal->getPageCount() / 2 + 1 && pJournal->hasNextPage(); ++i) {
                pJournal->onCallback(JournalMode::ID_NEXT, nullptr);
                runFor(400);
            }
            pJournal->onCallback(JournalMode::ID_PREVIOUS, nullptr);
            runFor(100);
            pJournal->onCallback(JournalMode::ID_CLOSE, nullptr);
            runFor(600);
        } catch (const Orn::Exception& e) {
            fuzz::checkExpected(e);
        }
        // Whatever is still open closes; closing never fails.
        fuzz::mustClose("journal", [this] { closeAll(); });
    }
};

JournalWorld& world()
{
    static JournalWorld* s_pWorld = nullptr;
    if (!s_pWorld)
        s_pWorld = new JournalWorld();
    return *s_pWorld;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::quietLog();
    JournalWorld& env = world();
    // The fakes record every call they get; one input's record is enough.
    env.clearLog();
    env.run(std::string(reinterpret_cast<const char*>(pData), nSize));
    return 0;
}
