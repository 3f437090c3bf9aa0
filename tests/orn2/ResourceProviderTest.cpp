// Resources and the folder and memory providers.
#include "ArchiveFixture.h"
#include "TempFolder.h"

#include "orn2/Exception.h"
#include "orn2/FilesystemResourceProvider.h"
#include "orn2/MemStream.h"
#include "orn2/MemoryResourceProvider.h"
#include "orn2/Resource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

using namespace ArchiveFixture;

namespace {

// Builds a std::string from exactly getSize() bytes at getData(), so the result does not depend on
// a terminating zero. A borrowed buffer that is cut at size 8 has no terminator at that point.
std::string contentOf(Orn::Resource* pRes)
{
    return std::string(static_cast<const char*>(pRes->getData()), static_cast<size_t>(pRes->getSize()));
}

} // namespace

TEST(Resource, OwnsOrBorrowsItsBytes)
{
    // A zero-sized owning resource with no buffer is still expected to hand out a non-null data
    // pointer and an empty string.
    Orn::SmartPtr<Orn::Resource> pEmpty(new Orn::Resource(0, nullptr, true));
    EXPECT_NE(pEmpty->getData(), nullptr);
    EXPECT_EQ(pEmpty->getSize(), 0);
    EXPECT_TRUE(pEmpty->asString().isEmpty());

    static char s_acText[] = "line one\nline two";
    // Only the first 8 of the 17 text bytes are lent, so every view of the resource ends at "line
    // one". The array is static so that it stays valid for as long as the resource may point into
    // it.
    Orn::SmartPtr<Orn::Resource> pBorrowed(new Orn::Resource(8, s_acText, false));
    EXPECT_EQ(pBorrowed->asString(), "line one");
    Orn::MemStream* pReader = pBorrowed->makeReader();
    char acBuf[16] = {};
    // Asking for 16 bytes returns only the 8 the resource has. The zeroed buffer supplies the
    // terminator that EXPECT_STREQ needs.
    EXPECT_EQ(pReader->read(16, acBuf), 8);
    EXPECT_STREQ(acBuf, "line one");
    EXPECT_FALSE(pReader->canAccess(2));
    delete pReader;

    // The block comes from std::malloc and is passed with the owning flag set. The test never
    // frees it itself.
    void* pOwned = std::malloc(3);
    std::memcpy(pOwned, "abc", 3);
    Orn::SmartPtr<Orn::Resource> pOwning(new Orn::Resource(3, pOwned, true));
    EXPECT_EQ(pOwning->asString(), "abc");
}

TEST(FilesystemResourceProvider, UsesOnlyTheBaseNameWithItsCase)
{
    TempFolder dir;
    writeFile(dir.file("a.png"), "PNGDATA");
    std::string inner = dir.file("inner");
    ASSERT_EQ(mkdir(inner.c_str(), 0777), 0);
    writeFile(dir.file("secret.txt"), "outside");

    Orn::FilesystemResourceProvider provider(dir.path().c_str());
    // Each of the four names reduces to the base name a.png, whether it uses forward separators,
    // backward separators or parent steps. So each one reads the same file, and getName joins the
    // folder with that base name.
    for (const char* pszName : { "a.png", "images/a.png", "images\\a.png", "../../a.png" }) {
        SCOPED_TRACE(pszName);
        EXPECT_TRUE(provider.exists(pszName));
        Orn::SmartPtr<Orn::Resource> pRes(provider.getResource(pszName));
        EXPECT_EQ(contentOf(pRes.get()), "PNGDATA");
        EXPECT_EQ(provider.getName(pszName), (dir.path() + "/a.png").c_str());
    }
    EXPECT_TRUE(provider.listNames().isEmpty()) << "a folder is not listed";
    EXPECT_FALSE(provider.exists("images/")) << "a name that ends in a separator names no file";
    EXPECT_FALSE(provider.exists("..")) << "nor does a parent folder";

    // A provider of the inner folder cannot be talked into reading its parent.
    Orn::FilesystemResourceProvider innerProvider(inner.c_str());
    // Only the base name secret.txt is looked up, and it is looked up inside inner, where no such
    // file exists. The file of that name in the parent folder is never reached, even though
    // getName still reports the joined path.
    EXPECT_FALSE(innerProvider.exists("../secret.txt"));
    EXPECT_EQ(innerProvider.getName("../secret.txt"), (inner + "/secret.txt").c_str());
    EXPECT_THROW(innerProvider.getResource("../secret.txt"), Orn::FileAccessException);
}

TEST(FilesystemResourceProvider, AddsASeparatorOnlyWhenMissing)
{
    EXPECT_EQ(Orn::FilesystemResourceProvider(".").getFolder(), "./");
    EXPECT_EQ(Orn::FilesystemResourceProvider("data/").getFolder(), "data/");
    EXPECT_EQ(Orn::FilesystemResourceProvider("C:\\game\\").getName("x.png"), "C:\\game\\x.png");
    EXPECT_EQ(Orn::FilesystemResourceProvider(".").getName("images/a.png"), "./a.png");
    EXPECT_EQ(Orn::FilesystemResourceProvider::baseName("a\\b/c\\d.txt"), "d.txt");
    EXPECT_EQ(Orn::FilesystemResourceProvider::baseName("plain"), "plain");
}

// exists() answers false without throwing. getResource is then expected to throw a
// FileAccessException whose message contains "does not exist".
TEST(FilesystemResourceProvider, MissingFileIsTheFileStreamError)
{
    TempFolder dir;
    Orn::FilesystemResourceProvider provider(dir.path().c_str());
    EXPECT_FALSE(provider.exists("nothing.png"));
    try {
        provider.getResource("nothing.png");
        FAIL() << "no exception";
    } catch (const Orn::FileAccessException& e) {
        EXPECT_NE(std::string(e.getMessage()).find("does not exist"), std::string::npos) << e.getMessage();
    }
}

// Names are folded to lower case on insert and on lookup. getName echoes the asked name unchanged,
// listNames reports the folded names, and adding under a name that folds equal to a stored one
// replaces that entry.
TEST(MemoryResourceProvider, FindsNamesCaseFoldedAndKeepsItsResources)
{
    Orn::MemoryResourceProvider provider;
    static char s_acFirst[] = "first";
    static char s_acSecond[] = "second";
    Orn::Resource* pFirst = new Orn::Resource(5, s_acFirst, false);
    provider.addResource("intro.png", pFirst);
    // After addResource the provider holds the one reference, so the resource lives for as long as
    // it stays stored.
    EXPECT_EQ(pFirst->getRefCount(), 1);

    EXPECT_TRUE(provider.exists("Intro.PNG"));
    EXPECT_EQ(provider.getResource("Intro.PNG"), pFirst) << "the stored object itself";
    EXPECT_EQ(provider.getName("Intro.PNG"), "Intro.PNG");

    provider.addResource("INTRO.png", new Orn::Resource(6, s_acSecond, false));
    EXPECT_EQ(contentOf(provider.getResource("intro.png")), "second") << "a same-named entry is replaced";
    provider.addResource("Other.TXT", new Orn::Resource(0, nullptr, true));
    Orn::List<Orn::String> names = provider.listNames();
    // There are two entries, not three, because INTRO.png replaced intro.png.
    EXPECT_EQ(names.size(), 2);
    EXPECT_TRUE(names.contains("intro.png"));
    EXPECT_TRUE(names.contains("other.txt"));

    EXPECT_FALSE(provider.exists("missing"));
    try {
        provider.getResource("missing");
        FAIL() << "no exception";
    } catch (const Orn::FatalErrorException& e) {
        EXPECT_NE(std::string(e.getMessage()).find("Hash key not found : "), std::string::npos);
    }
}
