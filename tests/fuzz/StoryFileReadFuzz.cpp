// Fuzz target: the input of StoryFileFuzz (a story file "story0.txt" of the
// case journal), only read and laid out: the journal's reading of its story
// (readStory) and the layout of every page, on the journal tests'
// application set up once; the book is never opened (StoryFileFuzz leafs
// through it). A story either fails with a clear error or lays out every
// paragraph it queued, with no empty page at its end.
#include "FuzzApp.h"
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
    void fillCaches() { fuzz::fillCaches(app(), m_factory, m_samples); }
    // The fakes record every call they get; one input's record is enough.
    void forgetInput() { fuzz::forgetInput(*m_pLog, *m_pPlatform->getFakeAudioDriver()); }

    void run(const std::string& sStory)
    {
        addText("story0.txt", sStory);
        JournalMode journal(0);
        try {
            journal.readStory();
            // Every page at once: the whole story leaves the queue.
            journal.layoutPages(INT_MAX - 4);
        } catch (const Orn::Exception& e) {
            fuzz::checkExpected(e);
            return;
        }
        check(journal.getQueuedCount() == 0, "every paragraph laid out");
        const int nPages = journal.getPageCount();
        check(nPages == 0 || !journal.getPage(nPages - 1).isEmpty(), "no empty last page");
    }
};

JournalWorld& world()
{
    static JournalWorld* s_pWorld = nullptr;
    if (!s_pWorld) {
        s_pWorld = new JournalWorld();
        s_pWorld->fillCaches();
    }
    return *s_pWorld;
}

} // namespace

FUZZ_READER_QUARANTINE()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::quietLog();
    JournalWorld& env = world();
    env.run(std::string(reinterpret_cast<const char*>(pData), nSize));
    env.forgetInput();
    return 0;
}
