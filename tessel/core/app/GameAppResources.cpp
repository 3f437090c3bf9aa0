// GameApp: resource providers and lookup, alias tables, string tables,
// language packs and the built-in resources.
#include "tessel/core/app/GameApp.h"

#include "orn2/CallTrace.h"
#include "orn2/Directory.h"
#include "orn2/Exception.h"
#include "orn2/File.h"
#include "orn2/FilesystemResourceProvider.h"
#include "orn2/MemoryResourceProvider.h"
#include "orn2/Resource.h"
#include "orn2/ResourceFile.h"
#include "orn2/TokenFileReader.h"
#include "tessel/core/drivers/IPlatform.h"
#include "tessel/core/system/Log.h"
#include "tessel/core/resources/SystemFontPicture.h"
#include "tessel/graphics/Image.h"
#include "tessel/ui/theme/StringTableReader.h"

#include <cerrno>

using Orn::Hash;
using Orn::List;
using Orn::String;

// One empty suffix, then the null end mark. findResourceName falls back to it when a caller passes
// no list or an empty one, so the name is tried exactly as given after alias lookup.
const char* const GameApp::defaultExtensions[] = { "", nullptr };

GameApp::ProviderPosition GameApp::addResourceFile(const char* pszPath, bool bFront)
{
    ORN_TRACE();
    logPrintf("G: +%s\n", pszPath);
    // errno is cleared first, so the number in the message comes from the existence check or is 0
    // when that check set none.
    errno = 0;
    if (!Orn::File::exists(pszPath)) {
        int nError = errno;
        ORN_THROW(Orn::FatalErrorException,
            String::format("Resource file %s not found [%d]", pszPath, nError).getBuffer());
    }
    return addResourceProvider(new Orn::ResourceFile(pszPath), bFront);
}

GameApp::ProviderPosition GameApp::addResourceFolder(const char* pszPath, bool bFront)
{
    ORN_TRACE();
    logPrintf("G: +%s\n", pszPath);
    // Unlike a resource file, a folder is not checked for existence before it is registered.
    return addResourceProvider(new Orn::FilesystemResourceProvider(pszPath), bFront);
}

GameApp::ProviderPosition GameApp::addResourceProvider(Orn::ResourceProvider* pProvider, bool bFront)
{
    ORN_TRACE();
    ORN_ASSERT(pProvider);
    // A provider put at the front is searched before those already added, because findResourceName
    // takes the first match in list order. The returned position is the handle
    // removeResourceProvider needs.
    ProviderPosition pPosition = bFront ? m_lProviders.prepend(pProvider) : m_lProviders.append(pProvider);
    // Alias files are read at once, so aliases apply from this call on, whatever the provider's
    // place in the search order.
    loadAliases(pProvider);
    return pPosition;
}

Orn::ResourceProvider* GameApp::removeResourceProvider(ProviderPosition pPosition)
{
    ORN_TRACE();
    ORN_ASSERT(pPosition);
    // Takes the provider out of the search order and hands it back. The aliases it brought in stay
    // in the tables.
    return m_lProviders.removeNode(pPosition);
}

void GameApp::releaseResourceProviders()
{
    ORN_TRACE();
    m_lProviders.deleteAll();
}

void GameApp::loadAliases(Orn::ResourceProvider* pProvider)
{
    ORN_TRACE();
    // Each provider may carry its own alias files. Their pairs are merged into the tables shared
    // by all providers.
    if (pProvider->exists("image-alias.txt")) {
        Orn::SmartPtr<Orn::Resource> pResource = pProvider->getResource("image-alias.txt");
        readAliasFile(pResource.get(), m_hImageAliases);
    }
    if (pProvider->exists("resource-alias.txt")) {
        Orn::SmartPtr<Orn::Resource> pResource = pProvider->getResource("resource-alias.txt");
        readAliasFile(pResource.get(), m_hResourceAliases);
    }
}

void GameApp::readAliasFile(Orn::Resource* pResource, Hash<String, String>& hTable)
{
    ORN_TRACE();
    ORN_ASSERT(pResource);
    // The whole text is lowercased before parsing, so keys and targets are lower case. Only names
    // asked in lower case find an alias.
    String sText = pResource->asString().toLower();
    Orn::TokenFileReader reader(sText.getBuffer());
    // readAll hands back a new table, which is deleted once its pairs are copied.
    Hash<String, String>* pPairs = reader.readAll();
    hTable.setAll(*pPairs);
    delete pPairs;
    hTable.fitBuckets();
}

String GameApp::findResourceName(const char* pszName, Orn::ResourceProvider** ppProvider,
    const char* const* ppszExtensions)
{
    ORN_TRACE();
    Orn::ResourceProvider** pResFile = ppProvider;
    ORN_ASSERT(pResFile);
    *ppProvider = nullptr;
    String sName(pszName);
    // The alias is followed once. Its target is not looked up again.
    if (m_hResourceAliases.hasKey(sName))
        sName = m_hResourceAliases.get(sName);
    if (!ppszExtensions || !ppszExtensions[0])
        ppszExtensions = defaultExtensions;
    // Made once, not once a provider: a name missing from every archive is
    // asked of each of them.
    List<String> lCandidates;
    for (int i = 0; ppszExtensions[i]; ++i)
        lCandidates.append(sName + ppszExtensions[i]);
    // Providers are the outer loop, so an earlier provider wins over a preferred suffix. With
    // suffixes {".png", ".jpg"}, provider A holding "x.jpg" and a later B holding "x.png", A's
    // "x.jpg" is returned.
    for (Orn::ResourceProvider* pProvider : m_lProviders) {
        for (const String& sCandidate : lCandidates) {
            if (pProvider->exists(sCandidate.getBuffer())) {
                *ppProvider = pProvider;
                return pProvider->getName(sCandidate.getBuffer());
            }
        }
    }
    return String();
}

Orn::SmartPtr<Orn::Resource> GameApp::getResource(const char* pszName)
{
    ORN_TRACE();
    Orn::ResourceProvider* pProvider = nullptr;
    String sFound = findResourceName(pszName, &pProvider, nullptr);
    if (!sFound.isEmpty()) {
        Orn::Resource* pResource = pProvider->getResource(sFound.getBuffer());
        // An unresolved name and a provider that yields no resource both end in the throw, so the
        // returned pointer is never empty.
        if (pResource)
            return Orn::SmartPtr<Orn::Resource>(pResource);
    }
    ORN_THROW(Orn::ResourceException,
        String::format("GameApp::getResource() : Resource '%s' not found", pszName).getBuffer());
}

String GameApp::getResourcePath(const char* pszName, const char* const* ppszExtensions)
{
    ORN_TRACE();
    Orn::ResourceProvider* pProvider = nullptr;
    return findResourceName(pszName, &pProvider, ppszExtensions);
}

bool GameApp::hasResource(const char* pszName)
{
    ORN_TRACE();
    // Only the name as given, after alias lookup, is tried; no suffix is appended.
    return !getResourcePath(pszName, nullptr).isEmpty();
}

List<String> GameApp::listResourceNames()
{
    ORN_TRACE();
    List<String> lNames;
    // Names are joined in provider order: a name held by two providers appears twice, and aliases
    // are not applied.
    for (Orn::ResourceProvider* pProvider : m_lProviders)
        lNames.appendAll(pProvider->listNames());
    return lNames;
}

void GameApp::loadStringTable(const char* pszName)
{
    ORN_TRACE();
    Orn::CallTrace::setNote(pszName);
    Orn::SmartPtr<Orn::Resource> pResource = getResource(pszName);
    String sText = pResource->asString();
    String sName(pszName);
    // The format is chosen by the last four characters, in any case. Every table loads into the
    // same map; a missing resource throws from getResource.
    if (sName.right(4).toLower() == ".xml")
        readXmlStringTable(sText.getBuffer(), &m_hStrings);
    else
        readTextStringTable(sText.getBuffer(), &m_hStrings, pszName);
}

const char* GameApp::getString(const char* pszKey)
{
    ORN_TRACE();
    // Keys are matched in upper case, so "Title" and "TITLE" find the same text.
    String sKey = String(pszKey).toUpper();
    if (m_hStrings.hasKey(sKey))
        return m_hStrings.get(sKey).getBuffer();
    // An empty key shows nothing, so nothing is missing.
    if (!sKey.isEmpty() && !m_hMissingStrings.hasKey(sKey)) {
        m_hMissingStrings.set(sKey, true);
        logPrintf("G: No text for the key '%s'\n", pszKey);
    }
    // A missing key returns the caller's own pointer, and each missing key is logged only once.
    return pszKey;
}

bool GameApp::hasString(const char* pszKey)
{
    ORN_TRACE();
    return m_hStrings.hasKey(String(pszKey).toUpper());
}

List<String> GameApp::getStringKeys()
{
    ORN_TRACE();
    return m_hStrings.getKeys();
}

Hash<String, List<String>> GameApp::findInstalledLanguages(const List<String>& lKinds, const char* pszPrefix,
    bool bKeepIncomplete)
{
    ORN_TRACE();
    Hash<String, List<String>> hTable(97);
    // Scans the current working directory. With kinds {"text","voice"}, "Text_DE.dat",
    // "voice_de.dat" and "text_fr.dat" give de → {"Text_DE.dat","voice_de.dat"} and fr →
    // {"text_fr.dat",""}. Unless incomplete sets are kept, fr is then dropped.
    Orn::SmartPtr<Orn::Directory> pFolder = new Orn::Directory(".");
    for (const Orn::SmartPtr<Orn::DirEntry>& pEntry : pFolder->getEntries()) {
        const String& sOnDisk = pEntry->getName();
        String sLower = sOnDisk.replaceAll(".dat", "").toLower();
        int nUnderscore = sLower.find('_');
        // The code is everything after the first underscore. A name without one gets the prefix as
        // its code, or the empty code.
        String sCode = nUnderscore >= 0 ? sLower.mid(nUnderscore + 1) : String(pszPrefix ? pszPrefix : "");
        int nKind = -1;
        for (int k = 0; k < lKinds.size() && nKind < 0; ++k) {
            // Kinds are compared with the lowercased name, so a kind written with capitals never
            // matches. The first matching kind in list order wins.
            if (sLower.find(lKinds[k].getBuffer()) == 0)
                nKind = k;
        }
        if (nKind < 0)
            continue;
        if (!hTable.hasKey(sCode)) {
            List<String> lEmpty;
            for (int k = 0; k < lKinds.size(); ++k)
                lEmpty.append(String());
            hTable.set(sCode, lEmpty);
        }
        // A later file for the same code and kind replaces the earlier one. Empty slots mark kinds
        // not found.
        hTable.get(sCode)[nKind] = sOnDisk;
    }
    if (!bKeepIncomplete) {
        // The loop runs over a copy of the keys, so entries can be removed during it.
        for (const String& sCode : hTable.getKeys()) {
            if (hTable.get(sCode).contains(String()))
                hTable.remove(sCode);
        }
    }
    return hTable;
}

String GameApp::pickLanguage(const Hash<String, List<String>>& hTable, const List<String>& lPreferred)
{
    ORN_TRACE();
    for (const String& sCode : lPreferred) {
        if (hTable.hasKey(sCode))
            return sCode;
    }
    List<String> lCodes = hTable.getKeys();
    // With no preferred code installed, the result is the hash's first key, not a sorted first. An
    // empty table gives the empty code.
    return lCodes.isEmpty() ? String() : lCodes[0];
}

List<String> GameApp::chooseLanguage(const List<String>& lKinds, const List<String>& lPreferred, const char* pszPrefix)
{
    ORN_TRACE();
    Hash<String, List<String>> hTable = findInstalledLanguages(lKinds, pszPrefix, false);
    String sCode = requireLanguage(hTable, lPreferred);
    // The stored code is lowercased. The returned list holds one file name per kind, in the order
    // of lKinds.
    m_sLanguage = sCode.toLower();
    return hTable.get(sCode);
}

String GameApp::findLanguage(const List<String>& lKinds, const List<String>& lPreferred, const char* pszPrefix)
{
    ORN_TRACE();
    return requireLanguage(findInstalledLanguages(lKinds, pszPrefix, false), lPreferred);
}

String GameApp::requireLanguage(const Hash<String, List<String>>& hTable, const List<String>& lPreferred)
{
    ORN_TRACE();
    // Without preferences, the "--lang" argument (default "en").
    List<String> lWanted = lPreferred;
    // Preferred codes are compared as given with the lowercased codes of the scan.
    if (lWanted.isEmpty())
        lWanted.append(getLanguage());
    String sCode = pickLanguage(hTable, lWanted);
    if (sCode.isEmpty())
        ORN_THROW(Orn::FatalErrorException, "No installed languages found");
    return sCode;
}

void GameApp::registerBuiltinResources()
{
    ORN_TRACE();
    // Test platforms may have no image factory; the font picture needs none.
    if (m_pPlatform && m_pPlatform->getImageFactory()) {
        Orn::SmartPtr<Image> pOverlay = createImage(80, 60, false);
        pOverlay->setSurfaceAlpha(128);
        addImage("greyoverlaypatch", pOverlay, true);
        addImage("empty", createImage(2, 2, true), true);
    }
    Orn::MemoryResourceProvider* pMemory = new Orn::MemoryResourceProvider();
    // The memory provider goes to the front, so its names win over every provider already added.
    // The font is added after registration, so loadAliases found no alias files in it.
    addResourceProvider(pMemory, true);
    pMemory->addResource("Tessel::SystemFont.png",
        new Orn::Resource(SystemFontPicture::getPngSize(), const_cast<unsigned char*>(SystemFontPicture::getPngData()),
            false));
}
