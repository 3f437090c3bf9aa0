// What every reader of script words shares: the table entry that ties a word
// to its handler, the look-up in such a table, the word tables of script
// readers with their one dispatch, and the one way a reader names the line
// it is reading, "<file> line N: <text>", for every failure.
#pragma once

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/script/ScriptReaderContext.h"

#include <type_traits>

class Point;
class ScriptReader;
class SoundSample;

// What a text entry of a word table holds when the text names a picture
// drawn later: { "marker", 2, &PuzzleX::m_sMarker, SCRIPT_PICTURE }.
enum ScriptResourceKind { SCRIPT_PICTURE };

// One entry of a plain word table (a loader that is no ScriptReader): the
// word in lower case, the fewest tokens its line holds (the word included)
// and the function that handles it. A loader whose words need more (the
// animation loader's batch flag) makes its own entry type with the same
// first three fields.
template <class Handler> struct ScriptWord {
    const char* m_pszWord;
    int m_nMinTokens;
    Handler m_pfnHandler;
};

// The entry of the lower-cased word; null when the table lacks it.
template <class Word, int N> const Word* findScriptWord(const Word (&aTable)[N], const Orn::String& sWord)
{
    for (const Word& word : aTable) {
        if (sWord == word.m_pszWord)
            return &word;
    }
    return nullptr;
}

// One word of a script reader's table (Owner: the reader class, Context:
// the reading context its handlers take). Every entry names the word in
// lower case and the fewest tokens its line holds, the word included; then
// either the member that handles the word, or, for a word that only stores
// a value, the field it stores into (with the range a number must keep).
// The values are read from token 1 on:
//
//   { "item", 3, &PuzzleX::wordItem }                 a handler (with or without the context)
//   { "cellwidth", 2, &PuzzleX::m_nCellWidth, 1, 4096 } a whole number in the range
//   { "timetoend", 2, &PuzzleX::m_fTimeToEnd, 0, 3600 } a number in the range
//   { "offset", 3, &PuzzleX::m_offset, -1000, 1000 }   a point of two whole numbers, each in the range
//   { "lockitems", 2, &PuzzleX::m_bLockItems }         true/yes/1 or false/no/0
//   { "highlightboth", 1, &PuzzleX::m_bBoth, true }     the word alone sets the field to the value
//   { "suffix", 2, &PuzzleX::m_sSuffix }               a text as written
//   { "marker", 2, &PuzzleX::m_sMarker, SCRIPT_PICTURE } a picture's name as written
//   { "sfxwin", 2, &PuzzleX::m_pWinSound }             a sound effect by its name
//
// A picture or sound named by an entry is looked up as the line is read
// (ScriptReader::getPictureName, getSound), so a name the game could not
// draw or play fails at its line, not when the player reaches it.
//
// Tables are built at compile time (every constructor is constexpr), so they
// exist before any code runs. runScriptWords runs a line through a table.
template <class Owner, class Context = ScriptReaderContext> class ReaderWord {
public:
    typedef void (Owner::*Handler)(Context* pContext, Orn::List<Orn::String>& lTokens);
    typedef void (Owner::*LineHandler)(Orn::List<Orn::String>& lTokens);
    enum Kind { HANDLER, LINE_HANDLER, INT, FLOAT, POINT, BOOL, SWITCH, TEXT, PICTURE, SOUND };

    constexpr ReaderWord(const char* pszWord, int nMinTokens, Handler pfn)
        : m_pszWord(pszWord),
          m_nMinTokens(nMinTokens),
          m_nKind(HANDLER),
          m_field(pfn)
    {
    }
    constexpr ReaderWord(const char* pszWord, int nMinTokens, LineHandler pfn)
        : m_pszWord(pszWord),
          m_nMinTokens(nMinTokens),
          m_nKind(LINE_HANDLER),
          m_field(pfn)
    {
    }
    constexpr ReaderWord(const char* pszWord, int nMinTokens, int Owner::*pnField, int nMin, int nMax)
        : m_pszWord(pszWord),
          m_nMinTokens(nMinTokens),
          m_nKind(INT),
          m_fMin(nMin),
          m_fMax(nMax),
          m_field(pnField)
    {
    }
    constexpr ReaderWord(const char* pszWord, int nMinTokens, float Owner::*pfField, float fMin, float fMax)
        : m_pszWord(pszWord),
          m_nMinTokens(nMinTokens),
          m_nKind(FLOAT),
          m_fMin(fMin),
          m_fMax(fMax),
          m_field(pfField)
    {
    }
    constexpr ReaderWord(const char* pszWord, int nMinTokens, Point Owner::*pField, int nMin, int nMax)
        : m_pszWord(pszWord),
          m_nMinTokens(nMinTokens),
          m_nKind(POINT),
          m_fMin(nMin),
          m_fMax(nMax),
          m_field(pField)
    {
    }
    constexpr ReaderWord(const char* pszWord, int nMinTokens, bool Owner::*pbField)
        : m_pszWord(pszWord),
          m_nMinTokens(nMinTokens),
          m_nKind(BOOL),
          m_field(pbField)
    {
    }
    constexpr ReaderWord(const char* pszWord, int nMinTokens, bool Owner::*pbField, bool bValue)
        : m_pszWord(pszWord),
          m_nMinTokens(nMinTokens),
          m_nKind(SWITCH),
          m_bValue(bValue),
          m_field(pbField)
    {
    }
    constexpr ReaderWord(const char* pszWord, int nMinTokens, Orn::String Owner::*psField)
        : m_pszWord(pszWord),
          m_nMinTokens(nMinTokens),
          m_nKind(TEXT),
          m_field(psField)
    {
    }
    constexpr ReaderWord(const char* pszWord, int nMinTokens, Orn::String Owner::*psField, ScriptResourceKind)
        : m_pszWord(pszWord),
          m_nMinTokens(nMinTokens),
          m_nKind(PICTURE),
          m_field(psField)
    {
    }
    constexpr ReaderWord(const char* pszWord, int nMinTokens, Orn::SmartPtr<SoundSample> Owner::*ppField)
        : m_pszWord(pszWord),
          m_nMinTokens(nMinTokens),
          m_nKind(SOUND),
          m_field(ppField)
    {
    }

    const char* m_pszWord;
    int m_nMinTokens;
    Kind m_nKind;
    // The range of INT, FLOAT and POINT.
    double m_fMin = 0.0;
    double m_fMax = 0.0;
    // What SWITCH stores.
    bool m_bValue = false;
    // The handler or field, as m_nKind says.
    union Field {
        constexpr Field(Handler p) : pfnHandler(p) {}
        constexpr Field(LineHandler p) : pfnLine(p) {}
        constexpr Field(int Owner::*p) : pnInt(p) {}
        constexpr Field(float Owner::*p) : pfFloat(p) {}
        constexpr Field(Point Owner::*p) : pPoint(p) {}
        constexpr Field(bool Owner::*p) : pbBool(p) {}
        constexpr Field(Orn::String Owner::*p) : psText(p) {}
        constexpr Field(Orn::SmartPtr<SoundSample> Owner::*p) : ppSound(p) {}
        Handler pfnHandler;
        LineHandler pfnLine;
        int Owner::*pnInt;
        float Owner::*pfFloat;
        Point Owner::*pPoint;
        bool Owner::*pbBool;
        Orn::String Owner::*psText;
        Orn::SmartPtr<SoundSample> Owner::*ppSound;
    } m_field;
};

// Ranges most setter words share: positions, offsets and sizes in pixels
// (far past any screen, yet a few of them added stay inside int), z-orders
// (far above those the program gives its own sprites, yet with them added
// still an int), and durations in seconds (a day is longer than any wait).
enum { SCRIPT_MAX_PIXELS = 1 << 20, SCRIPT_MAX_Z_ORDER = 1 << 20 };
const float SCRIPT_MAX_SECONDS = 86400.0f;

// What the setter entries store, read from token 1 on through the reader's
// typed getters; a number out of [fMin, fMax] fails "Number <token> out of
// range (<min> to <max>)", a token that is no number "Invalid number
// '<token>'" (the reading adds " in <file> line N").
void readScriptSetting(ScriptReader& reader, const Orn::List<Orn::String>& lTokens, int& nField, double fMin,
    double fMax);
void readScriptSetting(ScriptReader& reader, const Orn::List<Orn::String>& lTokens, float& fField, double fMin,
    double fMax);
void readScriptSetting(ScriptReader& reader, const Orn::List<Orn::String>& lTokens, Point& field, double fMin,
    double fMax);
void readScriptSetting(ScriptReader& reader, const Orn::List<Orn::String>& lTokens, bool& bField);
void readScriptSetting(ScriptReader& reader, const Orn::List<Orn::String>& lTokens, Orn::String& sField);
// The sound is looked up now (ScriptReader::getSound, the name lower-cased).
void readScriptSetting(ScriptReader& reader, const Orn::List<Orn::String>& lTokens, Orn::SmartPtr<SoundSample>& pField);
// The name as written, its picture looked up now (ScriptReader::getPictureName).
void readScriptPicture(ScriptReader& reader, const Orn::List<Orn::String>& lTokens, Orn::String& sField);
// A picture or sound a script names, or implies by a name it derives from
// what it names, looked up as its later use looks it up (GameApp::getImage,
// GameApp::getSample, by the same name). One the application cannot load
// (above the warning level at which a missing resource is fatal; below it
// the placeholder or silence stands in, as it would later) fails
// "Picture '<name>' cannot be loaded in <location>" ("Sound ..."), where
// the location is that of the line that names or implies it. An empty
// sound name plays nothing and needs nothing.
void requireScriptPicture(const Orn::String& sName, const Orn::String& sLocation);
void requireScriptSound(const Orn::String& sName, const Orn::String& sLocation);
// "Script word '<word>' needs the reading context of its own script in
// <file> line N": a handler that takes a reader's own context was given
// another.
[[noreturn]] void failScriptWordContext(ScriptReader& reader, const Orn::String& sWord);
// The check of a word that acts on what an earlier line made (the current
// piece, group or item): unless bPresent, FatalErrorException "Script word
// '<word as written>' needs <pszEarlier> before it", where pszEarlier says
// which line ("an ItemPiece line"); the reading adds the place.
void requireEarlierScriptLine(const Orn::List<Orn::String>& lTokens, bool bPresent, const char* pszEarlier);

// The one dispatch of a script reader's words: a reader's executeCommand
// hands it the reader's table and passes on what it does not run,
//
//   return runScriptWords(s_aWords, *this, pContext, lTokens)
//       || PuzzleMode::executeCommand(pContext, lTokens, pReader);
//
// False, touching nothing, for a line being recorded into a template
// definition, an empty line and a word the table lacks. Otherwise the line
// must hold the entry's tokens ("Script word '<word>' needs at least N
// values (the line has M)", ScriptReader::requireTokens), the reader's
// cursor goes to token 1 and the entry runs; then true.
template <class Owner, class Context, int N>
bool runScriptWords(const ReaderWord<Owner, Context> (&aTable)[N], Owner& reader, ScriptReaderContext* pContext,
    Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    typedef ReaderWord<Owner, Context> Word;
    if ((pContext && pContext->m_pCurTemplate) || lTokens.isEmpty())
        return false;
    const Word* pWord = findScriptWord(aTable, lTokens[0].toLower());
    if (!pWord)
        return false;
    reader.beginWord(lTokens, pWord->m_nMinTokens);
    switch (pWord->m_nKind) {
    case Word::HANDLER: {
        Context* pOwnContext = dynamic_cast<Context*>(pContext);
        if (!pOwnContext && !std::is_same<Context, ScriptReaderContext>::value)
            failScriptWordContext(reader, lTokens[0]);
        (reader.*pWord->m_field.pfnHandler)(pOwnContext, lTokens);
        break;
    }
    case Word::LINE_HANDLER:
        (reader.*pWord->m_field.pfnLine)(lTokens);
        break;
    case Word::INT:
        readScriptSetting(reader, lTokens, reader.*pWord->m_field.pnInt, pWord->m_fMin, pWord->m_fMax);
        break;
    case Word::FLOAT:
        readScriptSetting(reader, lTokens, reader.*pWord->m_field.pfFloat, pWord->m_fMin, pWord->m_fMax);
        break;
    case Word::POINT:
        readScriptSetting(reader, lTokens, reader.*pWord->m_field.pPoint, pWord->m_fMin, pWord->m_fMax);
        break;
    case Word::BOOL:
        readScriptSetting(reader, lTokens, reader.*pWord->m_field.pbBool);
        break;
    case Word::SWITCH:
        reader.*pWord->m_field.pbBool = pWord->m_bValue;
        break;
    case Word::TEXT:
        readScriptSetting(reader, lTokens, reader.*pWord->m_field.psText);
        break;
    case Word::PICTURE:
        readScriptPicture(reader, lTokens, reader.*pWord->m_field.psText);
        break;
    case Word::SOUND:
        readScriptSetting(reader, lTokens, reader.*pWord->m_field.ppSound);
        break;
    }
    return true;
}

// "<file> line N" (N counted from 1), the place a reader's messages name.
Orn::String scriptLocation(const char* pszFile, int nLine);

// Puts "<file> line N: <text>" in the call-trace note of the calling
// function's frame (this function pushes no frame of its own), so that an
// exception raised while the line runs, and a crash report, say where it
// stands. Readers call it for every line before they act on it.
void noteScriptLine(const char* pszFile, int nLine, const char* pszText);
