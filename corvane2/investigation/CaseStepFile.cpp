// Reading a case's step file and the map's locations: the step words, the
// words each step needs, and the checks that keep a step the runner cannot
// run out of the case.
#include "corvane2/investigation/CaseStepFile.h"

#include "corvane2/investigation/CaseStep.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Resource.h"
#include "orn2/ScopeGuard.h"
#include "orn2/SmartPtr.h"
#include "orn2/TokenFileReader.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/script/ScriptWord.h"

using Orn::String;

namespace {

typedef Orn::List<String> Tokens;

// A step word, its type and the words its line needs after the first.
struct StepWord {
    // The first word of a line is lower-cased before it is looked up, so every entry here is
    // written in lower case.
    const char* m_pszWord;
    int m_nType;
    // The fewest words a line may have after the first. Further words stay on the step, such as
    // the map's optional x and y.
    int m_nMinParams;
    // This text ends the message "'<word>' needs ...". For example, "video" with no name fails
    // with "'video' needs a video name".
    const char* m_pszNeeds;
};
// "suspects" is not in this table because read handles that word before the lookup.
const StepWord s_aStepWords[] = {
    { "map", CaseStep::MAP, 2, "a location and a label" },
    { "scene", CaseStep::SCENE, 2, "a scene kind and a scene name" },
    { "cutscene", CaseStep::CUTSCENE, 1, "a cut-scene script" },
    { "video", CaseStep::VIDEO, 1, "a video name" },
    { "minigame", CaseStep::MINIGAME, 3, "a puzzle, an instance name and an argument" },
};

// The scene kind is compared with these after it has been lower-cased; any other kind fails the
// line.
const char* const s_apszSceneKinds[] = { "evidence", "compare", "suspects" };

// A whole number within +-MAX_COORDINATE: a sign, digits and nothing else.
bool isCoordinate(const String& sToken)
{
    // Only a leading '-' or '+' is skipped. A token of just a sign, an empty token, or one like
    // "1.5" fails before any number is read.
    const char* psz = sToken.getBuffer();
    if (*psz == '-' || *psz == '+')
        ++psz;
    if (!*psz)
        return false;
    for (const char* p = psz; *p; ++p)
        if (*p < '0' || *p > '9')
            return false;
    // Digits alone do not bound the value, so the range is checked too: "5000" passes the digit
    // check but lies outside 4096.
    const int n = String::toInt(sToken.getBuffer());
    return n >= -CaseStepFile::MAX_COORDINATE && n <= CaseStepFile::MAX_COORDINATE;
}

// Every read error goes through here, so its message always ends with the file and line as
// scriptLocation gives them.
[[noreturn]] void fail(const String& sProblem, const String& sFile, int nLine)
{
    ORN_THROW(Orn::FatalErrorException, (sProblem + " in " + scriptLocation(sFile.getBuffer(), nLine)).getBuffer());
}

} // namespace

const char* const CaseStepFile::LOCATIONS_FILE = "map_locations.txt";

CaseStepFile::CaseStepFile() {}

CaseStepFile::~CaseStepFile()
{
    ORN_TRACE();
    clear();
}

// Case 7 gives "c07.txt". Case 123 gives "c123.txt", because %02d only pads and never cuts.
String CaseStepFile::fileNameFor(int nCase) { return String::format("c%02d.txt", nCase); }

// The steps are raw pointers owned by this object, so each one is deleted before the list is
// emptied; the suspect names are dropped as well.
void CaseStepFile::clear()
{
    ORN_TRACE();
    for (CaseStep* pStep : m_lSteps)
        delete pStep;
    m_lSteps.clear();
    m_lSuspectNames.clear();
}

void CaseStepFile::load(const char* pszName)
{
    ORN_TRACE();
    Orn::SmartPtr<Orn::Resource> pResource = GameApp::get()->getResource(pszName);
    // The name given is passed on as the file name, so it is the name shown in every error
    // message.
    read(pResource->asString().getBuffer(), pszName);
}

void CaseStepFile::read(const char* pszText, const char* pszFileName)
{
    ORN_TRACE();
    ORN_ASSERT(pszText);
    // Clearing first makes each read replace what was read before instead of adding to it.
    clear();
    // A null name still gives a string for the messages.
    const String sFile(pszFileName ? pszFileName : "");
    // A file that fails leaves nothing half read behind.
    Orn::ScopeGuard emptyOnFailure([this] { clear(); });
    Orn::TokenFileReader reader(pszText);
    while (!reader.isEmpty()) {
        reader.nextLine();
        // The reader's line number plus one gives the 1-based line that CaseStep keeps and the
        // messages show.
        const int nLine = reader.getLineNumber() + 1;
        noteScriptLine(sFile.getBuffer(), nLine, reader.getCurrentLine().getBuffer());
        const Tokens& lTokens = reader.getTokens();
        // Only the copy used for matching is lower-cased; the messages quote lTokens[0] as it was
        // written.
        const String sWord = lTokens[0].toLower();
        Tokens lParams;
        for (int i = 1; i < lTokens.size(); ++i)
            lParams.append(lTokens[i]);
        // These lines add no step. Names from several suspects lines are appended in file order.
        if (sWord == "suspects") {
            for (const String& sName : lParams)
                m_lSuspectNames.append(sName);
            continue;
        }
        const StepWord* pWord = findScriptWord(s_aStepWords, sWord);
        if (!pWord)
            fail("Unknown case step '" + lTokens[0] + "'", sFile, nLine);
        if (lParams.size() < pWord->m_nMinParams)
            fail("'" + lTokens[0] + "' needs " + pWord->m_pszNeeds, sFile, nLine);
        // Three words means an x without a y. Exactly two, or four and more, pass.
        if (pWord->m_nType == CaseStep::MAP && lParams.size() == 3)
            fail("The map point has an x but no y", sFile, nLine);
        if (pWord->m_nType == CaseStep::MAP && lParams.size() >= 4) {
            // Only the third and fourth words are checked as coordinates; any words after them are
            // kept unchecked.
            for (int i = 2; i < 4; ++i)
                if (!isCoordinate(lParams[i]))
                    fail(String::format("Map point coordinate '%s' is no whole number within -%d..%d",
                             lParams[i].getBuffer(), static_cast<int>(MAX_COORDINATE),
                             static_cast<int>(MAX_COORDINATE)),
                        sFile, nLine);
        }
        if (pWord->m_nType == CaseStep::SCENE) {
            // Both kind and name are lowered before the check, so "Evidence" is accepted as
            // "evidence".
            lParams[0] = lParams[0].toLower();
            lParams[1] = lParams[1].toLower();
            bool bKnown = false;
            for (const char* pszKind : s_apszSceneKinds)
                bKnown = bKnown || lParams[0] == pszKind;
            if (!bKnown)
                fail("Unknown scene kind '" + lParams[0] + "' (evidence, compare or suspects)", sFile, nLine);
        }
        // The list owns the new step until clear deletes it.
        m_lSteps.append(new CaseStep(pWord->m_nType, lParams, nLine));
    }
    Orn::CallTrace::clearNote();
    // A file holding only suspects lines still has no step and fails here. The guard then empties
    // the suspects it read.
    if (m_lSteps.isEmpty())
        ORN_THROW(Orn::FatalErrorException, ("The case step file " + sFile + " has no step").getBuffer());
    // The guard is dismissed only after every check has passed; before this, any throw leaves the
    // object empty.
    emptyOnFailure.dismiss();
}

Orn::List<String> CaseStepFile::readLocations(const char* pszText)
{
    ORN_TRACE();
    Orn::List<String> lLocations;
    // A null text reads as empty and gives an empty list.
    Orn::TokenFileReader reader(pszText ? pszText : "");
    while (!reader.isEmpty()) {
        reader.nextLine();
        // Only the first word of each line is kept, lower-cased. Duplicates stay in the list.
        lLocations.append(reader.getTokens()[0].toLower());
    }
    return lLocations;
}

Orn::List<String> CaseStepFile::loadLocations()
{
    ORN_TRACE();
    Orn::SmartPtr<Orn::Resource> pResource = GameApp::get()->getResource(LOCATIONS_FILE);
    return readLocations(pResource->asString().getBuffer());
}
