// The script line's place, as messages and call-trace notes give it, what
// the setter words of the readers' tables store, and the look-up of the
// pictures and sounds a script names.
#include "tessel/core/script/ScriptWord.h"

#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/events/Point.h"
#include "tessel/core/script/ScriptReader.h"

Orn::String scriptLocation(const char* pszFile, int nLine)
{
    ORN_TRACE();
    return Orn::String::format("%s line %d", pszFile && *pszFile ? pszFile : "script", nLine);
}

// No call-trace frame: the note belongs to the reader's frame.
void noteScriptLine(const char* pszFile, int nLine, const char* pszText)
{
    // setNote replaces whatever note the frame held, then the two appends extend it; a null text
    // leaves the note ending in ": ".
    Orn::CallTrace::setNote(scriptLocation(pszFile, nLine).getBuffer());
    Orn::CallTrace::appendNote(": ");
    Orn::CallTrace::appendNote(pszText ? pszText : "");
}

void readScriptSetting(ScriptReader& reader, const Orn::List<Orn::String>& lTokens, int& nField, double fMin,
    double fMax)
{
    ORN_TRACE();
    // The double bounds are truncated toward zero to int, so 2.7 becomes 2; bounds that came from
    // int values come back exactly.
    nField = reader.getIntInRange(lTokens, 1, static_cast<int>(fMin), static_cast<int>(fMax));
}

void readScriptSetting(ScriptReader& reader, const Orn::List<Orn::String>& lTokens, float& fField, double fMin,
    double fMax)
{
    ORN_TRACE();
    fField = reader.getFloatInRange(lTokens, 1, static_cast<float>(fMin), static_cast<float>(fMax));
}

void readScriptSetting(ScriptReader& reader, const Orn::List<Orn::String>& lTokens, Point& field, double fMin,
    double fMax)
{
    ORN_TRACE();
    // The same pair of bounds limits each of the point's two numbers.
    field = reader.getPointInRange(lTokens, 1, static_cast<int>(fMin), static_cast<int>(fMax));
}

void readScriptSetting(ScriptReader& reader, const Orn::List<Orn::String>& lTokens, bool& bField)
{
    ORN_TRACE();
    // Only token 1 is read; any later tokens are ignored here.
    bField = reader.getBool(lTokens, 1);
}

void readScriptSetting(ScriptReader& reader, const Orn::List<Orn::String>& lTokens, Orn::String& sField)
{
    ORN_TRACE();
    sField = reader.getString(lTokens, 1, false);
}

void readScriptSetting(ScriptReader& reader, const Orn::List<Orn::String>& lTokens, Orn::SmartPtr<SoundSample>& pField)
{
    ORN_TRACE();
    pField = reader.getSound(lTokens, 1, true);
}

void readScriptPicture(ScriptReader& reader, const Orn::List<Orn::String>& lTokens, Orn::String& sField)
{
    ORN_TRACE();
    sField = reader.getPictureName(lTokens, 1, false);
}

void requireScriptPicture(const Orn::String& sName, const Orn::String& sLocation)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    // The application has logged why (logMissingResource); the message says
    // where the name comes from.
    try {
        // The image is requested only to learn whether it throws; a successful load returns at
        // once and the result is dropped.
        pApp->getImage(sName.getBuffer());
        return;
    } catch (const Orn::Exception&) {
    }
    // Reached only after getImage threw an Orn::Exception; that exception is swallowed and
    // replaced by this fatal error, which names the line's location.
    ORN_THROW(Orn::FatalErrorException,
        Orn::String::format("Picture '%s' cannot be loaded in %s", sName.getBuffer(), sLocation.getBuffer())
            .getBuffer());
}

void requireScriptSound(const Orn::String& sName, const Orn::String& sLocation)
{
    ORN_TRACE();
    // An empty name returns before the application is asked, so an empty sound never needs a
    // GameApp.
    if (sName.isEmpty())
        return;
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    try {
        pApp->getSample(sName.getBuffer());
        return;
    } catch (const Orn::Exception&) {
    }
    ORN_THROW(Orn::FatalErrorException,
        Orn::String::format("Sound '%s' cannot be loaded in %s", sName.getBuffer(), sLocation.getBuffer()).getBuffer());
}

void failScriptWordContext(ScriptReader& reader, const Orn::String& sWord)
{
    ORN_TRACE();
    // Always throws; the location comes from the reader's current line.
    ORN_THROW(Orn::FatalErrorException,
        Orn::String::format("Script word '%s' needs the reading context of its own script in %s", sWord.getBuffer(),
            reader.getLocation().getBuffer())
            .getBuffer());
}

void requireEarlierScriptLine(const Orn::List<Orn::String>& lTokens, bool bPresent, const char* pszEarlier)
{
    ORN_TRACE();
    // When the earlier line is missing, lTokens[0] is used unchanged, so the message shows the
    // word as the script wrote it; the list must therefore hold at least one token.
    if (bPresent)
        return;
    ORN_THROW(Orn::FatalErrorException,
        Orn::String::format("Script word '%s' needs %s before it", lTokens[0].getBuffer(), pszEarlier).getBuffer());
}
