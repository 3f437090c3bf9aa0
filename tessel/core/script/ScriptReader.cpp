// The script reader: reading loop, base words, grouping, templates, pausing
// and the typed getters.
#include "tessel/core/script/ScriptReader.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Resource.h"
#include "orn2/ScopeGuard.h"
#include "orn2/TokenFileReader.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/resources/MissingResourceException.h"
#include "tessel/core/system/Log.h"
#include "tessel/core/script/ScriptReaderContext.h"
#include "tessel/core/script/ScriptWord.h"
#include "tessel/graphics/Grid.h"
#include "tessel/graphics/Image.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

using Orn::List;
using Orn::String;

namespace {

String joinRange(const List<String>& lTokens, int nFirst)
{
    ORN_TRACE();
    String s;
    int i = 0;
    for (const String& sToken : lTokens) {
        if (i >= nFirst) {
            if (i > nFirst)
                s += ' ';
            s += sToken;
        }
        ++i;
    }
    return s;
}

// The length of s once every pszPattern in it is replaced by nValueLength
// characters, worked out before building it.
long long replacedLength(const String& s, const char* pszPattern, long long nValueLength)
{
    ORN_TRACE();
    const int nPatternLength = static_cast<int>(std::strlen(pszPattern));
    long long nLength = s.length();
    for (int i = s.find(pszPattern); i >= 0; i = s.find(pszPattern, i + nPatternLength))
        nLength += nValueLength - nPatternLength;
    return nLength;
}

[[noreturn]] void fail(const char* pszFile, int nLine, const String& sMessage)
{
    throw Orn::FatalErrorException(pszFile, nLine, sMessage.getBuffer());
}

// Whether the message names the place ("<file> line N") as such, not as the
// start of a longer line number.
bool namesLocation(const String& sMessage, const String& sLocation)
{
    ORN_TRACE();
    for (int i = sMessage.find(sLocation.getBuffer()); i >= 0; i = sMessage.find(sLocation.getBuffer(), i + 1)) {
        const char c = sMessage.getBuffer()[i + sLocation.length()];
        if (c < '0' || c > '9')
            return true;
    }
    return false;
}

// A whole number as a script writes it: a sign, digits and nothing else.
// Past the range of long long it reads as that range's end, still beyond
// any int.
bool readWholeNumber(const String& sToken, long long* pnValue)
{
    ORN_TRACE();
    const char* psz = sToken.getBuffer();
    const char* pDigits = psz + (*psz == '-' || *psz == '+' ? 1 : 0);
    if (!*pDigits)
        return false;
    for (const char* p = pDigits; *p; ++p) {
        if (*p < '0' || *p > '9')
            return false;
    }
    *pnValue = std::strtoll(psz, nullptr, 10);
    return true;
}

// A decimal number as a script writes it: a sign, digits with at most one
// point among them, and an exponent; finite and within the float range.
bool readDecimal(const String& sToken, float* pfValue)
{
    ORN_TRACE();
    const char* p = sToken.getBuffer();
    if (*p == '-' || *p == '+')
        ++p;
    int nDigits = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        ++nDigits;
    if (*p == '.') {
        for (++p; *p >= '0' && *p <= '9'; ++p)
            ++nDigits;
    }
    if (nDigits == 0)
        return false;
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '-' || *p == '+')
            ++p;
        if (*p < '0' || *p > '9')
            return false;
        while (*p >= '0' && *p <= '9')
            ++p;
    }
    return *p == '\0' && String::toFiniteFloat(sToken.getBuffer(), pfValue);
}

// The whole number a token holds, within [nMin, nMax]; else "Invalid
// number '<token>'" or "Number <token> out of range (<min> to <max>)". The
// reading that runs the line adds where.
int wholeNumberIn(const String& sToken, int nMin, int nMax)
{
    ORN_TRACE();
    const String sNumber = sToken.trim();
    long long n = 0;
    if (!readWholeNumber(sNumber, &n))
        fail(__FILE__, __LINE__, String::format("Invalid number '%s'", sNumber.getBuffer()));
    if (n < nMin || n > nMax)
        fail(__FILE__, __LINE__, String::format("Number %s out of range (%d to %d)", sNumber.getBuffer(), nMin, nMax));
    return static_cast<int>(n);
}

} // namespace

ScriptReader::ScriptReader()
    : m_bVerbose(false),
      m_bSRPaused(false),
      m_nIncludeDepth(0),
      m_nTokenIndex(0),
      m_pPausedReader(nullptr),
      m_pPausedContext(nullptr),
      m_bFailOnUnknown(true),
      m_bProcessGroups(true),
      m_bPauseInFlight(false),
      m_pCurrentReader(nullptr),
      m_nTemplateDepth(0),
      m_nExpandedLines(0)
{
}

String ScriptReader::s_sNamedFailure;

ScriptReader::~ScriptReader()
{
    ORN_TRACE();
    for (Reading* pReading : m_lSuspended)
        discard(pReading);
    m_lSuspended.clear();
}

void ScriptReader::releaseReading(const Reading& reading)
{
    ORN_TRACE();
    delete reading.m_pReader;
    if (reading.m_bOwnsContext)
        delete reading.m_pContext;
}

void ScriptReader::discard(Reading* pReading)
{
    ORN_TRACE();
    releaseReading(*pReading);
    delete pReading;
}

void ScriptReader::dropPause()
{
    ORN_TRACE();
    // Whatever the pause held belongs to the failed reading (lines of a
    // template it was expanding, scripts it included), whose reader and
    // context are going.
    for (Reading* pReading : m_lSuspended)
        discard(pReading);
    m_lSuspended.clear();
    m_bSRPaused = false;
    m_bPauseInFlight = false;
    m_pPausedReader = nullptr;
    m_pPausedContext = nullptr;
}

void ScriptReader::failMissingLine(const char* pszWord, const char* pszWhy) const
{
    ORN_TRACE();
    fail(__FILE__, __LINE__,
        String::format("No '%s' line by the end of the script in %s: %s", pszWord, m_sEndLocation.getBuffer(), pszWhy));
}

void ScriptReader::failTooFewLines(const char* pszWord, int nHave, int nNeeded, const char* pszWhy) const
{
    ORN_TRACE();
    const String sHave = nHave > 0 ? String::format("Only %d '%s' line%s", nHave, pszWord, nHave == 1 ? "" : "s")
                                   : String::format("No '%s' line", pszWord);
    fail(__FILE__, __LINE__,
        String::format("%s by the end of the script in %s, where at least %d are needed: %s", sHave.getBuffer(),
            m_sEndLocation.getBuffer(), nNeeded, pszWhy));
}

String ScriptReader::getLocation() const
{
    ORN_TRACE();
    if (!m_pCurrentReader)
        return m_sCurrentScript.isEmpty() ? String("script") : m_sCurrentScript;
    // Counted from 1 over the script's non-empty lines.
    return scriptLocation(m_sCurrentScript.getBuffer(), m_pCurrentReader->getLineNumber() + 1);
}

void ScriptReader::readScript(const char* pszName, ScriptReaderContext* pContext)
{
    ORN_TRACE();
    ORN_ASSERT(pszName);
    String sKey = String(pszName).toLower();
    if (m_lIncludeChain.contains(sKey))
        fail(__FILE__, __LINE__,
            String::format("Script '%s' includes itself (it is already being read) in %s", pszName,
                getLocation().getBuffer()));
    if (m_lIncludeChain.size() >= MaxIncludeDepth)
        fail(__FILE__, __LINE__,
            String::format("Includes nested more than %d deep at '%s' in %s", static_cast<int>(MaxIncludeDepth),
                pszName, getLocation().getBuffer()));
    Orn::SmartPtr<Orn::Resource> pResource = GameApp::get()->getResource(pszName);
    String sText = pResource->asString();
    pResource = nullptr;
    Orn::TokenFileReader* pReader = new Orn::TokenFileReader(sText.getBuffer());
    m_lIncludeChain.append(sKey);
    Orn::ScopeGuard popChain([this] { m_lIncludeChain.removeLast(); });
    m_sNextScriptName = pszName;
    processFile(pReader, pContext);
}

void ScriptReader::processFile(Orn::TokenFileReader* pReader, ScriptReaderContext* pContext)
{
    ORN_TRACE();
    ORN_ASSERT(pReader);
    Reading reading;
    reading.m_pReader = pReader;
    reading.m_bOwnsContext = pContext == nullptr;
    reading.m_pContext = pContext ? pContext : new ScriptReaderContext();
    reading.m_nIncludeDepth = m_nIncludeDepth;
    reading.m_nTemplateDepth = m_nTemplateDepth;
    reading.m_sName = m_sNextScriptName;
    reading.m_lIncludeChain = m_lIncludeChain;
    m_sNextScriptName = "";
    run(reading);
}

void ScriptReader::run(const Reading& reading)
{
    ORN_TRACE();
    Orn::TokenFileReader* pSavedReader = m_pCurrentReader;
    String sSavedScript = m_sCurrentScript;
    int nSavedDepth = m_nIncludeDepth;
    int nSavedTemplateDepth = m_nTemplateDepth;
    List<String> lSavedChain = m_lIncludeChain;
    m_pCurrentReader = reading.m_pReader;
    m_sCurrentScript = reading.m_sName;
    m_nIncludeDepth = reading.m_nIncludeDepth;
    m_nTemplateDepth = reading.m_nTemplateDepth;
    m_lIncludeChain = reading.m_lIncludeChain;
    // However the reading ends, the reader's own state is back as it was,
    // and the reading's script and context go with it unless a pause keeps
    // them (declared first, so that they go after the state is back).
    Orn::ScopeGuard release([&reading] { releaseReading(reading); });
    Orn::ScopeGuard restore([&]() {
        m_pCurrentReader = pSavedReader;
        m_sCurrentScript = sSavedScript;
        m_nIncludeDepth = nSavedDepth;
        m_nTemplateDepth = nSavedTemplateDepth;
        m_lIncludeChain = lSavedChain;
    });
    try {
        Orn::TokenFileReader* pReader = reading.m_pReader;
        ScriptReaderContext* pContext = reading.m_pContext;
        List<String>& lTokens = pReader->getTokens();
        ScriptReader* pTarget = getReader();
        while (!pReader->isEmpty() && !m_bSRPaused) {
            pReader->nextLine();
            if (m_bVerbose)
                logPrintf("Reading Line: \"%s : \"\n", lTokens.join(" ").getBuffer());
            try {
                if (pContext->m_pCurTemplate) {
                    // A definition records every line, derived words
                    // included: the base handles them before any derived
                    // reader sees them.
                    noteScriptLine(m_sCurrentScript.getBuffer(), pReader->getLineNumber() + 1,
                        lTokens.join(" ").getBuffer());
                    pTarget->ScriptReader::executeCommand(pContext, lTokens, pReader);
                } else {
                    List<String> lGrouped = groupTokens(lTokens);
                    noteScriptLine(m_sCurrentScript.getBuffer(), pReader->getLineNumber() + 1,
                        lGrouped.join(" ").getBuffer());
                    pTarget->executeCommand(pContext, lGrouped, pReader);
                }
            } catch (const Orn::ResourceException& e) {
                failResource(e);
            } catch (const MissingResourceException& e) {
                failResource(e);
            } catch (Orn::Exception& e) {
                nameLine(e);
                throw;
            }
        }
        if (m_bSRPaused) {
            // Kept as it stands; resume goes on with its next line.
            m_bPauseInFlight = false;
            m_lSuspended.append(new Reading(reading));
            release.dismiss();
            return;
        }
        if (m_nIncludeDepth == 0) {
            m_sEndLocation = getLocation();
            onLine();
        }
    } catch (...) {
        // A reading cannot fail while paused from elsewhere (it reads no
        // line then), so a pause now is its own or one inside it.
        if (m_bSRPaused)
            dropPause();
        throw;
    }
}

void ScriptReader::failResource(const Orn::Exception& e)
{
    ORN_TRACE();
    // Whatever loaded it (a word's own look-up, a sprite, an animation, an
    // included script), the line that asked for it is where to look.
    s_sNamedFailure =
        String::format("A resource cannot be loaded in %s: %s", getLocation().getBuffer(), e.getMessage());
    fail(__FILE__, __LINE__, s_sNamedFailure);
}

void ScriptReader::nameLine(Orn::Exception& e)
{
    ORN_TRACE();
    String sMessage = e.getMessage();
    const String sLocation = getLocation();
    // A failure that already names where (the handler's own words, or a
    // reading inside this line: an included script, a script another
    // reader read for this line) stays as it is.
    if (sMessage != s_sNamedFailure && !namesLocation(sMessage, sLocation)) {
        // The place ends the sentence: a line break or a full stop the
        // message ended with goes.
        sMessage = sMessage.trimRight();
        if (sMessage.right(1) == ".")
            sMessage = sMessage.left(sMessage.length() - 1);
        sMessage += " in ";
        sMessage += sLocation;
        e.setMessage(sMessage.getBuffer());
    }
    s_sNamedFailure = sMessage;
}

void ScriptReader::pause(Orn::TokenFileReader* pReader, ScriptReaderContext* pContext)
{
    ORN_TRACE();
    ORN_ASSERT(!m_bSRPaused);
    m_bSRPaused = true;
    m_bPauseInFlight = m_pCurrentReader != nullptr;
    m_pPausedReader = pReader;
    m_pPausedContext = pContext;
}

void ScriptReader::resume()
{
    ORN_TRACE();
    ORN_ASSERT(m_bSRPaused);
    m_bSRPaused = false;
    if (m_bPauseInFlight) {
        // Resumed before the paused reading came back to its loop (from the
        // handler that paused, or a frame it runs): that loop goes on by
        // itself. Running it from here as well would read it twice over,
        // and the inner run would free it under the outer one.
        m_bPauseInFlight = false;
        m_pPausedReader = nullptr;
        m_pPausedContext = nullptr;
        return;
    }
    if (m_lSuspended.isEmpty()) {
        // Paused from outside any reading of this reader: go on with what
        // the pause named.
        Orn::TokenFileReader* pReader = m_pPausedReader;
        ScriptReaderContext* pContext = m_pPausedContext;
        m_pPausedReader = nullptr;
        m_pPausedContext = nullptr;
        processFile(pReader, pContext);
        return;
    }
    m_pPausedReader = nullptr;
    m_pPausedContext = nullptr;
    // The paused script first, then each script that includes it.
    List<Reading*> lReadings = m_lSuspended;
    m_lSuspended.clear();
    while (!lReadings.isEmpty()) {
        Reading* pReading = lReadings.removeFirst();
        Reading reading(*pReading);
        delete pReading;
        try {
            run(reading);
        } catch (...) {
            for (Reading* pRest : lReadings)
                discard(pRest);
            throw;
        }
        if (m_bSRPaused) {
            m_lSuspended.appendAll(lReadings);
            return;
        }
    }
}

// The base words every reader knows.
const ScriptWord<ScriptReader::WordHandler> ScriptReader::s_aWords[] = {
    { "template", 2, &ScriptReader::wordTemplate },
    { "deftemplate", 2, &ScriptReader::wordDefTemplate },
    { "endtemplate", 1, &ScriptReader::wordEndTemplate },
    { "include", 2, &ScriptReader::wordInclude },
    { "processgroups", 2, &ScriptReader::wordProcessGroups },
};

bool ScriptReader::executeCommand(ScriptReaderContext* pContext, List<String>& lTokens, Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    ORN_ASSERT(lTokens.size() >= 1);
    String sWord = getString(lTokens, 0, true).toLower();

    if (pContext && pContext->m_pCurTemplate) {
        recordTemplateLine(pContext, sWord, lTokens);
        return true;
    }
    if (sWord.getBuffer()[0] == '@') {
        List<String> lCall(lTokens);
        lCall[0] = lTokens[0].mid(1);
        expandTemplate(pContext, lCall, pReader);
        return true;
    }
    if (const ScriptWord<WordHandler>* pWord = findScriptWord(s_aWords, sWord)) {
        requireTokens(lTokens, pWord->m_nMinTokens);
        (this->*pWord->m_pfnHandler)(pContext, lTokens, pReader);
        return true;
    }
    if (m_bFailOnUnknown)
        fail(__FILE__, __LINE__,
            String::format("Unknown command '%s' in %s", lTokens[0].getBuffer(), getLocation().getBuffer()));
    return false;
}

void ScriptReader::requireTokens(const List<String>& lTokens, int nCount)
{
    ORN_TRACE();
    if (lTokens.size() >= nCount)
        return;
    const int nValues = nCount - 1;
    fail(__FILE__, __LINE__,
        String::format("Script word '%s' needs at least %d value%s (the line has %d)", lTokens[0].getBuffer(), nValues,
            nValues == 1 ? "" : "s", lTokens.size() - 1));
}

// A definition records every line but its own end; it cannot hold another.
void ScriptReader::recordTemplateLine(ScriptReaderContext* pContext, const String& sWord, const List<String>& lTokens)
{
    ORN_TRACE();
    ScriptReaderTemplate* pTemplate = pContext->m_pCurTemplate.get();
    if (sWord == "deftemplate") {
        requireTokens(lTokens, 2);
        fail(__FILE__, __LINE__,
            String::format("Nested template definition not supported in %s", getLocation().getBuffer()));
    }
    if (sWord != "endtemplate") {
        String sLine = lTokens.join(" ");
        if (m_bVerbose)
            logPrintf("Adding to template : %s\n", sLine.getBuffer());
        pTemplate->m_lLines.append(sLine);
        return;
    }
    if (m_bVerbose) {
        logPrintf("Finished defining template %s : \n", pTemplate->m_sName.getBuffer());
        logPrintf("-------------\n");
        for (const String& sLine : pTemplate->m_lLines)
            logPrintf("%s\n", sLine.getBuffer());
        logPrintf("-------------\n");
    }
    int nParams = 0;
    for (const String& sLine : pTemplate->m_lLines) {
        const char* p = sLine.getBuffer();
        for (int i = 0; p[i]; ++i) {
            if (p[i] != '$' || p[i + 1] < '0' || p[i + 1] > '9')
                continue;
            // Read digit by digit so a huge number cannot overflow.
            int n = 0;
            for (int j = i + 1; p[j] >= '0' && p[j] <= '9'; ++j) {
                n = n * 10 + (p[j] - '0');
                if (n > MaxParam)
                    fail(__FILE__, __LINE__,
                        String::format("Template '%s' uses a parameter above $%d in %s", pTemplate->m_sName.getBuffer(),
                            static_cast<int>(MaxParam), getLocation().getBuffer()));
            }
            if (n > nParams)
                nParams = n;
        }
    }
    pTemplate->m_nParams = nParams;
    if (m_bVerbose)
        logPrintf("Template has %d parameters\n", nParams);
    pContext->m_pCurTemplate = nullptr;
}

void ScriptReader::wordTemplate(ScriptReaderContext* pContext, List<String>& lTokens, Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    List<String> lCall(lTokens);
    lCall.removeFirst();
    expandTemplate(pContext, lCall, pReader);
}

void ScriptReader::wordDefTemplate(ScriptReaderContext* pContext, List<String>& lTokens, Orn::TokenFileReader*)
{
    ORN_TRACE();
    ORN_ASSERT(pContext);
    Orn::SmartPtr<ScriptReaderTemplate> pTemplate = new ScriptReaderTemplate();
    pTemplate->m_sName = lTokens[1].toLower();
    pContext->m_pCurTemplate = pTemplate;
    pContext->m_hTemplates.set(pTemplate->m_sName, pTemplate);
    if (m_bVerbose)
        logPrintf("Started defining template %s\n", pTemplate->m_sName.getBuffer());
}

void ScriptReader::wordEndTemplate(ScriptReaderContext*, List<String>&, Orn::TokenFileReader*)
{
    ORN_TRACE();
    fail(__FILE__, __LINE__,
        String::format("EndTemplate without matching DefTemplate in %s", getLocation().getBuffer()));
}

void ScriptReader::wordInclude(ScriptReaderContext* pContext, List<String>& lTokens, Orn::TokenFileReader*)
{
    ORN_TRACE();
    ++m_nIncludeDepth;
    Orn::ScopeGuard leave([this] { --m_nIncludeDepth; });
    readScript(lTokens[1].getBuffer(), pContext);
}

void ScriptReader::wordProcessGroups(ScriptReaderContext*, List<String>& lTokens, Orn::TokenFileReader*)
{
    ORN_TRACE();
    m_bProcessGroups = getBool(lTokens, 1);
}

List<String> ScriptReader::groupTokens(const List<String>& lTokens)
{
    ORN_TRACE();
    if (!m_bProcessGroups)
        return lTokens;
    List<String> lOut;
    String sGroup;
    bool bOpen = false;
    for (const String& sToken : lTokens) {
        const char* p = sToken.getBuffer();
        if (p[0] == '[') {
            sGroup = p + 1;
            bOpen = true;
        } else if (p[0] == '(') {
            sGroup = sToken;
            bOpen = true;
        } else if (bOpen) {
            sGroup += ' ';
            sGroup += sToken;
        } else {
            lOut.append(sToken);
        }
        if (bOpen) {
            char cLast = sToken.getBuffer()[sToken.length() - 1];
            if (cLast == ']' || cLast == ')') {
                bOpen = false;
                lOut.append(cLast == ']' ? sGroup.left(sGroup.length() - 1) : sGroup);
            }
        }
    }
    return lOut;
}

void ScriptReader::beginTemplate(ScriptReaderContext* pContext, const List<String>& lTokens)
{
    ORN_TRACE();
    ORN_ASSERT(pContext);
    String sName = lTokens[0].toLower();
    if (!pContext->m_hTemplates.hasKey(sName))
        fail(__FILE__, __LINE__,
            String::format("Unknown template '%s' in %s", lTokens[0].getBuffer(), getLocation().getBuffer()));
    ScriptReaderTemplate* pTemplate = pContext->m_hTemplates.get(sName).get();
    int nIndex = 0;
    for (const String& sToken : lTokens) {
        if (sToken.getBuffer()[0] == '{') {
            String sBody = sToken.mid(1);
            int nComma = sBody.find(',');
            // A "{" argument without a comma is an ordinary argument.
            if (nComma < 0)
                return;
            String sFirst = sBody.left(nComma);
            int nWidth = 1;
            for (const char* p = sFirst.getBuffer(); *p == '0'; ++p)
                ++nWidth;
            long long nFirst = sFirst.toInt();
            long long nLast = String::toInt(sBody.getBuffer() + nComma + 1);
            long long nCount = nLast - nFirst + 1;
            if (nCount > MaxRangeCount)
                fail(__FILE__, __LINE__,
                    String::format("Template range %s has more than %d values in %s", sToken.getBuffer(),
                        static_cast<int>(MaxRangeCount), getLocation().getBuffer()));
            if (nCount <= 0)
                return;
            pTemplate->m_nRangeWidth = nWidth;
            pTemplate->m_nRangeFirst = static_cast<int>(nFirst);
            pTemplate->m_nRangeCount = static_cast<int>(nCount);
            pTemplate->m_nRangeToken = nIndex;
            return;
        }
        ++nIndex;
    }
}

void ScriptReader::expandTemplate(ScriptReaderContext* pContext, List<String>& lTokens, Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    ORN_ASSERT(pContext);
    ORN_ASSERT(lTokens.size() >= 1);
    String sName = lTokens[0].toLower();
    if (!pContext->m_hTemplates.hasKey(sName))
        fail(__FILE__, __LINE__,
            String::format("Unknown template '%s' in %s", lTokens[0].getBuffer(), getLocation().getBuffer()));
    if (m_nTemplateDepth >= MaxTemplateDepth)
        fail(__FILE__, __LINE__,
            String::format("Template '%s' nested more than %d deep (does it invoke itself?) in %s", sName.getBuffer(),
                static_cast<int>(MaxTemplateDepth), getLocation().getBuffer()));
    Orn::SmartPtr<ScriptReaderTemplate> pTemplate = pContext->m_hTemplates.get(sName);

    List<String> lArgs = groupTokens(lTokens);
    pTemplate->resetRange();
    beginTemplate(pContext, lArgs);
    // Copied, so that an invocation nested inside this one cannot change them.
    const int nRangeCount = pTemplate->m_nRangeCount;
    const int nRangeFirst = pTemplate->m_nRangeFirst;
    const int nRangeWidth = pTemplate->m_nRangeWidth;
    const int nRangeToken = pTemplate->m_nRangeToken;
    pTemplate->resetRange();
    const int n = lArgs.size() - 1;
    const int p = pTemplate->m_nParams;
    String sRest = n > p ? joinRange(lArgs, p + 1) : String();
    const bool bRange = nRangeCount > 0;
    const int nPasses = bRange ? nRangeCount : 1;
    // The body is copied too: a nested "DefTemplate" of the same name
    // replaces the table's entry, not the lines being expanded.
    List<String> lBody = pTemplate->m_lLines;

    if (m_nTemplateDepth == 0)
        m_nExpandedLines = 0;
    // Expanded lines that come after a line that paused the reading: they
    // run on after resume, before the rest of the script.
    List<String> lPending;
    bool bPaused = false;
    ++m_nTemplateDepth;
    Orn::ScopeGuard leave([this] { --m_nTemplateDepth; });
    for (int i = 0; i < nPasses; ++i) {
        for (const String& sBodyLine : lBody) {
            if (++m_nExpandedLines > MaxExpandedLines)
                fail(__FILE__, __LINE__,
                    String::format("Template '%s' expands to more than %d lines in %s", sName.getBuffer(),
                        static_cast<int>(MaxExpandedLines), getLocation().getBuffer()));
            String sLine = sBodyLine;
            auto substitute = [&](const String& sPattern, const String& sValue) {
                if (replacedLength(sLine, sPattern.getBuffer(), sValue.length()) > MaxLineLength)
                    fail(__FILE__, __LINE__,
                        String::format("Template '%s' expands a line to more than %d characters in %s",
                            sName.getBuffer(), static_cast<int>(MaxLineLength), getLocation().getBuffer()));
                sLine = sLine.replaceAll(sPattern.getBuffer(), sValue.getBuffer());
            };
            substitute("$0", pTemplate->m_sName);
            for (int N = p; N > n; --N)
                substitute(String::format("$%d", N), String());
            for (int N = n; N >= 1; --N) {
                String sValue =
                    bRange && N == nRangeToken ? String::format("%0*d", nRangeWidth, nRangeFirst + i) : lArgs[N];
                substitute(String::format("$%d", N), sValue);
            }
            substitute("$@", sRest);
            if (bPaused) {
                lPending.append(sLine);
                continue;
            }
            List<String> lLine = sLine.split(" ");
            if (lLine.isEmpty())
                continue;
            List<String> lGrouped = groupTokens(lLine);
            if (pContext->m_pCurTemplate)
                ScriptReader::executeCommand(pContext, lGrouped, pReader);
            else
                executeCommand(pContext, lGrouped, pReader);
            bPaused = m_bSRPaused && m_pCurrentReader;
        }
    }
    if (bPaused && !lPending.isEmpty())
        queueExpandedLines(pContext, lPending);
}

void ScriptReader::queueExpandedLines(ScriptReaderContext* pContext, const List<String>& lLines)
{
    ORN_TRACE();
    // The lines are already expanded: read them back as a script of their
    // own, with "#" kept literal, queued ahead of the reading that paused.
    String sText;
    for (const String& sLine : lLines) {
        sText += sLine.replaceAll("#", "\\#");
        sText += "\n";
    }
    Reading* pReading = new Reading();
    pReading->m_pReader = new Orn::TokenFileReader(sText.getBuffer());
    pReading->m_pContext = pContext;
    pReading->m_bOwnsContext = false;
    // Deeper than the script itself, so finishing it does not end the script.
    pReading->m_nIncludeDepth = m_nIncludeDepth + 1;
    // Inside the template they came from: an invocation among them nests
    // (and counts its lines) as it would have without the pause.
    pReading->m_nTemplateDepth = m_nTemplateDepth;
    pReading->m_sName = m_sCurrentScript;
    pReading->m_lIncludeChain = m_lIncludeChain;
    m_lSuspended.append(pReading);
}

int ScriptReader::takeIndex(int nIndex)
{
    if (nIndex != -1)
        m_nTokenIndex = nIndex;
    return m_nTokenIndex;
}

Point ScriptReader::getPoint(const List<String>& lTokens, int nIndex)
{
    ORN_TRACE();
    return getPointInRange(lTokens, nIndex, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
}

Rect ScriptReader::getRect(const List<String>& lTokens, int nIndex)
{
    ORN_TRACE();
    return getRectInRange(lTokens, nIndex, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
}

bool ScriptReader::getBool(const List<String>& lTokens, int nIndex)
{
    ORN_TRACE();
    int i = takeIndex(nIndex);
    String s = lTokens[i].toLower();
    m_nTokenIndex = i + 1;
    if (s == "true" || s == "yes" || s == "1")
        return true;
    if (s == "false" || s == "no" || s == "0")
        return false;
    fail(__FILE__, __LINE__, String::format("Invalid boolean value '%s'", s.getBuffer()));
}

int ScriptReader::getInt(const List<String>& lTokens, int nIndex)
{
    ORN_TRACE();
    return getIntInRange(lTokens, nIndex, INT_MIN, INT_MAX);
}

float ScriptReader::getFloat(const List<String>& lTokens, int nIndex)
{
    ORN_TRACE();
    int i = takeIndex(nIndex);
    const String sNumber = lTokens[i].trim();
    float f = 0.0f;
    if (!readDecimal(sNumber, &f))
        fail(__FILE__, __LINE__, String::format("Invalid number '%s'", sNumber.getBuffer()));
    m_nTokenIndex = i + 1;
    return f;
}

String ScriptReader::getString(const List<String>& lTokens, int nIndex, bool bLower)
{
    ORN_TRACE();
    int i = takeIndex(nIndex);
    String s = bLower ? lTokens[i].toLower() : lTokens[i];
    m_nTokenIndex = i + 1;
    return s;
}

Orn::SmartPtr<Image> ScriptReader::getImage(const List<String>& lTokens, int nIndex)
{
    ORN_TRACE();
    int i = takeIndex(nIndex);
    String sName = lTokens[i].toLower();
    m_nTokenIndex = i + 1;
    return GameApp::get()->getImage(sName.getBuffer());
}

String ScriptReader::getPictureName(const List<String>& lTokens, int nIndex, bool bLower)
{
    ORN_TRACE();
    String sName = getString(lTokens, nIndex, bLower);
    requireScriptPicture(sName, getLocation());
    return sName;
}

Orn::SmartPtr<SoundSample> ScriptReader::getSound(const List<String>& lTokens, int nIndex, bool bLower)
{
    ORN_TRACE();
    String sName = getString(lTokens, nIndex, bLower);
    requireScriptSound(sName, getLocation());
    return Orn::SmartPtr<SoundSample>(new SoundSample(sName.getBuffer()));
}

Orn::SmartPtr<Grid> ScriptReader::getGrid(const List<String>& lTokens, int nIndex)
{
    ORN_TRACE();
    takeIndex(nIndex);
    Orn::SmartPtr<Grid> pGrid(new Grid());
    pGrid->nColumns = getInt(lTokens, -1);
    pGrid->nRows = getInt(lTokens, -1);
    pGrid->fCellWidth = getFloat(lTokens, -1);
    pGrid->fCellHeight = getFloat(lTokens, -1);
    if (lTokens.size() > 5)
        pGrid->ptOrigin = getPointInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
    if (lTokens.size() > 7)
        pGrid->ptExtra = getPointInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
    // Cells under a pixel (or of no size) would put positions divided by
    // them past the int range; larger than any screen, likewise.
    const float fMaxCell = static_cast<float>(SCRIPT_MAX_PIXELS);
    if (pGrid->nColumns < 0 || pGrid->nRows < 0 || !(pGrid->fCellWidth >= 1.0f && pGrid->fCellWidth <= fMaxCell)
        || !(pGrid->fCellHeight >= 1.0f && pGrid->fCellHeight <= fMaxCell))
        fail(__FILE__, __LINE__,
            String::format(
                "Invalid grid '%s' in %s: counts must not be negative and cell sizes must be from 1 to %d pixels",
                joinRange(lTokens, 0).getBuffer(), getLocation().getBuffer(), static_cast<int>(SCRIPT_MAX_PIXELS)));
    return pGrid;
}

int ScriptReader::getIntInRange(const List<String>& lTokens, int nIndex, int nMin, int nMax)
{
    ORN_TRACE();
    int i = takeIndex(nIndex);
    int n = wholeNumberIn(lTokens[i], nMin, nMax);
    m_nTokenIndex = i + 1;
    return n;
}

float ScriptReader::getFloatInRange(const List<String>& lTokens, int nIndex, float fMin, float fMax)
{
    ORN_TRACE();
    int i = takeIndex(nIndex);
    float f = getFloat(lTokens, i);
    if (!(f >= fMin && f <= fMax))
        fail(__FILE__, __LINE__,
            String::format("Number %s out of range (%g to %g)", lTokens[i].trim().getBuffer(),
                static_cast<double>(fMin), static_cast<double>(fMax)));
    return f;
}

Point ScriptReader::getPointInRange(const List<String>& lTokens, int nIndex, int nMin, int nMax)
{
    ORN_TRACE();
    int x = getIntInRange(lTokens, nIndex, nMin, nMax);
    int y = getIntInRange(lTokens, -1, nMin, nMax);
    return Point(static_cast<float>(x), static_cast<float>(y));
}

Rect ScriptReader::getRectInRange(const List<String>& lTokens, int nIndex, int nMin, int nMax)
{
    ORN_TRACE();
    int nLeft = getIntInRange(lTokens, nIndex, nMin, nMax);
    int nTop = getIntInRange(lTokens, -1, nMin, nMax);
    int nRight = getIntInRange(lTokens, -1, nMin, nMax);
    int nBottom = getIntInRange(lTokens, -1, nMin, nMax);
    return Rect(nLeft, nTop, nRight, nBottom, true);
}

void ScriptReader::beginWord(const List<String>& lTokens, int nMinTokens)
{
    ORN_TRACE();
    requireTokens(lTokens, nMinTokens);
    m_nTokenIndex = 1;
}

String ScriptReader::getRestOfLine(const List<String>& lTokens, int nIndex)
{
    ORN_TRACE();
    int i = takeIndex(nIndex);
    return joinRange(lTokens, i);
}
