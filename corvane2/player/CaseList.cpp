// Reading "cases.txt": the word table, the checks that keep every case
// number inside the profile's per-case arrays, and the shelf's book buttons.
#include "corvane2/player/CaseList.h"

#include "corvane2/player/CaseBook.h"
#include "corvane2/player/CorvaneProfile.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Resource.h"
#include "orn2/ScopeGuard.h"
#include "orn2/SmartPtr.h"
#include "orn2/TokenFileReader.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/core/script/ScriptWord.h"
#include "tessel/ui/widgets/CustomButton.h"

using Orn::String;

namespace {

typedef Orn::List<String> Tokens;

// Where the reading stands: the list filled, the file's name for the
// messages, the current case, and the line each case number was given on
// (0: not yet), once on a "case" line and once in a group.
struct CaseReading {
    CaseList* pList;
    Orn::TokenFileReader* pReader;
    String sFile;
    CaseBook* pCurrent;
    int anCaseLine[CorvaneProfile::CASE_COUNT + 1];
    int anGroupLine[CorvaneProfile::CASE_COUNT + 1];

    // "<file> line N" of the current line.
    String where() const { return scriptLocation(sFile.getBuffer(), pReader->getLineNumber() + 1); }
    int line() const { return pReader->getLineNumber() + 1; }
    [[noreturn]] void fail(const String& sProblem) const
    {
        ORN_THROW(Orn::FatalErrorException, (sProblem + " in " + where()).getBuffer());
    }
    // The case number of a token: 1..16.
    int caseNumber(const String& sToken) const
    {
        const int nCase = sToken.toInt();
        if (!CorvaneProfile::isCaseNumber(nCase))
            fail(String::format("Case number '%s' is outside 1..%d", sToken.getBuffer(),
                static_cast<int>(CorvaneProfile::CASE_COUNT)));
        return nCase;
    }
    // The record the detail words fill.
    CaseBook* current(const Tokens& lTokens) const
    {
        if (!pCurrent)
            fail("'" + lTokens[0] + "' comes before the first 'case' line");
        return pCurrent;
    }
};

typedef void (*WordHandler)(CaseReading& reading, const Tokens& lTokens);

// Each word with the tokens its line needs (the word included) and what its
// value is, for the message when it is missing.
struct CaseWord {
    const char* m_pszWord;
    int m_nMinTokens;
    WordHandler m_pfnHandler;
    const char* m_pszValue;
};

void wordCase(CaseReading& r, const Tokens& lTokens)
{
    const int nCase = r.caseNumber(lTokens[1]);
    if (r.anCaseLine[nCase] != 0)
        r.fail(String::format("Case %d is given twice (first on line %d)", nCase, r.anCaseLine[nCase]));
    r.anCaseLine[nCase] = r.line();
    r.pCurrent = r.pList->addCase(nCase);
}

void wordCaseGroup(CaseReading& r, const Tokens& lTokens)
{
    if (r.pList->getGroups().size() >= CaseList::MAX_GROUPS)
        r.fail(String::format("More than %d case groups", static_cast<int>(CaseList::MAX_GROUPS)));
    // Checked whole before the group joins the list.
    Orn::List<int> lCases;
    for (int i = 1; i < lTokens.size(); ++i) {
        const int nCase = r.caseNumber(lTokens[i]);
        if (r.anGroupLine[nCase] != 0)
            r.fail(String::format("Case %d is in two groups (first on line %d)", nCase, r.anGroupLine[nCase]));
        r.anGroupLine[nCase] = r.line();
        lCases.append(nCase);
    }
    r.pList->addGroup()->m_lCases = lCases;
}

void wordTitle(CaseReading& r, const Tokens& lTokens)
{
    CaseBook* pCase = r.current(lTokens);
    pCase->m_bEnabled = true;
    const String sKey = r.pReader->getRestOfLine(1);
    pCase->m_sTitle = String(GameApp::get()->getString(sKey.getBuffer())).trim().replaceAll("\\n", "\n");
}

void wordBook(CaseReading& r, const Tokens& lTokens)
{
    // A picture's name, which a language may rename; never shown.
    const String sKey = r.pReader->getRestOfLine(1);
    GameApp* pApp = GameApp::get();
    r.current(lTokens)->m_sBook = pApp->hasString(sKey.getBuffer()) ? String(pApp->getString(sKey.getBuffer())) : sKey;
}

void wordDescription(CaseReading& r, const Tokens& lTokens)
{
    CaseBook* pCase = r.current(lTokens);
    // The key as written after the word, its inner spacing kept.
    const String sKey = r.pReader->getCurrentLine().mid(lTokens[0].length()).trim();
    pCase->m_sDescription = GameApp::get()->getString(sKey.getBuffer());
}

// The line's value, refused below 0 and cut to nMost: the one place the
// case's limit and hints are bounded, so that the case page, the clock, the
// hint counter and the best time all go by the same value.
int boundedValue(const CaseReading& r, const Tokens& lTokens, int nMost)
{
    const int nValue = lTokens[1].toInt();
    if (nValue < 0)
        r.fail(String::format("'%s' value %d is below 0", lTokens[0].getBuffer(), nValue));
    return nValue > nMost ? nMost : nValue;
}

void wordTimeLimit(CaseReading& r, const Tokens& lTokens)
{
    CaseBook* pCase = r.current(lTokens);
    pCase->m_nTimeLimit = boundedValue(r, lTokens, CorvaneProfile::MAX_TIME_LIMIT);
}

void wordHints(CaseReading& r, const Tokens& lTokens)
{
    CaseBook* pCase = r.current(lTokens);
    pCase->m_nHints = boundedValue(r, lTokens, CorvaneProfile::MAX_HINTS);
}

const CaseWord s_aWords[] = {
    { "case", 2, &wordCase, "a case number" },
    { "casegroup", 1, &wordCaseGroup, "" },
    { "title", 2, &wordTitle, "a text key" },
    { "book", 2, &wordBook, "a picture name" },
    { "description", 2, &wordDescription, "a text key" },
    { "timelimitsec", 2, &wordTimeLimit, "a number of seconds" },
    { "hints", 2, &wordHints, "a number of hints" },
};

} // namespace

const char* const CaseList::FILE_NAME = "cases.txt";

CaseList::CaseList() {}

CaseList::~CaseList()
{
    ORN_TRACE();
    clear();
}

void CaseList::clear()
{
    ORN_TRACE();
    for (CaseGroup* pGroup : m_lGroups)
        delete pGroup;
    m_lGroups.clear();
    for (CaseBook* pCase : m_lCases)
        delete pCase;
    m_lCases.clear();
}

void CaseList::load(const char* pszName)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    Orn::SmartPtr<Orn::Resource> pResource = pApp->getResource(pszName);
    read(pResource->asString().getBuffer(), pszName);
}

void CaseList::read(const char* pszText, const char* pszFileName)
{
    ORN_TRACE();
    ORN_ASSERT(pszText);
    clear();
    // A file that fails leaves no half-read list behind.
    Orn::ScopeGuard emptyOnFailure([this] { clear(); });
    Orn::TokenFileReader reader(pszText);
    CaseReading reading;
    reading.pList = this;
    reading.pReader = &reader;
    reading.sFile = pszFileName ? pszFileName : FILE_NAME;
    reading.pCurrent = nullptr;
    for (int i = 0; i <= CorvaneProfile::CASE_COUNT; ++i) {
        reading.anCaseLine[i] = 0;
        reading.anGroupLine[i] = 0;
    }
    while (!reader.isEmpty()) {
        reader.nextLine();
        noteScriptLine(reading.sFile.getBuffer(), reading.line(), reader.getCurrentLine().getBuffer());
        const Tokens& lTokens = reader.getTokens();
        const CaseWord* pWord = findScriptWord(s_aWords, lTokens[0].toLower());
        if (!pWord)
            continue;
        if (lTokens.size() < pWord->m_nMinTokens)
            reading.fail("'" + lTokens[0] + "' needs " + pWord->m_pszValue);
        pWord->m_pfnHandler(reading, lTokens);
    }
    Orn::CallTrace::clearNote();
    for (int nCase = 1; nCase <= CorvaneProfile::CASE_COUNT; ++nCase) {
        if (reading.anGroupLine[nCase] != 0 && reading.anCaseLine[nCase] == 0)
            ORN_THROW(Orn::FatalErrorException,
                String::format("Case %d of the group in %s has no 'case' line", nCase,
                    scriptLocation(reading.sFile.getBuffer(), reading.anGroupLine[nCase]).getBuffer())
                    .getBuffer());
    }
    emptyOnFailure.dismiss();
}

CaseBook* CaseList::addCase(int nNumber)
{
    ORN_TRACE();
    CaseBook* pCase = new CaseBook(nNumber);
    m_lCases.append(pCase);
    return pCase;
}

CaseGroup* CaseList::addGroup()
{
    ORN_TRACE();
    CaseGroup* pGroup = new CaseGroup();
    m_lGroups.append(pGroup);
    return pGroup;
}

CaseBook* CaseList::findCase(int nNumber) const
{
    for (CaseBook* pCase : m_lCases) {
        if (pCase->m_nNumber == nNumber)
            return pCase;
    }
    return nullptr;
}

void CaseList::addBookButtons(GameMode& screen)
{
    ORN_TRACE();
    for (CaseBook* pCase : m_lCases) {
        Orn::SmartPtr<CustomButton> pButton(new CustomButton(pCase->m_nNumber + 8, pCase->m_sBook.getBuffer()));
        screen.addControl(pButton);
        pButton->setZOrder(1);
        pCase->m_pButton = pButton;
    }
}
