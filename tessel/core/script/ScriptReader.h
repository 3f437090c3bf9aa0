// The line-command interpreter under every scripted screen and loader:
// command words, token groups, templates with ranges, includes, pausing and
// typed argument getters.
#pragma once

#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Point.h"
#include "tessel/core/script/ScriptWord.h"
#include "tessel/graphics/Rect.h"

namespace Orn {
class Exception;
class TokenFileReader;
} // namespace Orn
class Grid;
class Image;
class ScriptReaderContext;
class SoundSample;

// A class that reads a script derives from this (as a virtual base when it
// is also a GameMode) and runs its own words through its word table
// (runScriptWords, ScriptWord.h) in executeCommand, handing the rest to the
// base version. Every line read is named in the call-trace note
// ("<file> line N: <text>"), and every failure while it runs names it in
// its message, in one place: a resource that cannot be loaded
// (Orn::ResourceException, or the application caches' MissingResourceException,
// whatever loads it) fails "A resource cannot be loaded in <file> line N:
// <its own message>"; any other Orn::Exception keeps its type and gets
// " in <file> line N" after its message, unless the message names that line
// already or a reading inside the line (an included script, a script
// another reader read for it) named its own. Handlers and getters therefore
// need not say where themselves. Main thread only.
//
// Data cannot make it recurse without bound: template expansions nest at
// most MaxTemplateDepth deep and produce at most MaxExpandedLines lines per
// outermost invocation, an expanded line holds at most MaxLineLength
// characters (arguments that hold "$N" again would otherwise grow it
// exponentially with the nesting), a range has at most MaxRangeCount
// values, a "$N" names at most parameter MaxParam, and includes nest at most
// MaxIncludeDepth deep and never re-enter a script that is being read. Each
// limit ends the reading with a FatalErrorException naming script and line.
class ScriptReader {
public:
    enum {
        MaxTemplateDepth = 64,
        MaxExpandedLines = 100000,
        MaxLineLength = 65536,
        MaxRangeCount = 10000,
        MaxParam = 999,
        MaxIncludeDepth = 32,
    };

    ScriptReader();
    // Frees readings that were paused and never resumed.
    virtual ~ScriptReader();
    ScriptReader(const ScriptReader&) = delete;
    ScriptReader& operator=(const ScriptReader&) = delete;

    // The reader whose executeCommand handles the lines; a wrapper hands
    // them to the object it wraps.
    virtual ScriptReader* getReader() { return this; }
    // Runs the reader's lines. Takes ownership of pReader (freed when the
    // script has been read to its end unpaused). A null context makes one
    // for this reading; a given one stays the caller's.
    virtual void processFile(Orn::TokenFileReader* pReader, ScriptReaderContext* pContext);
    // Reads the named resource (GameApp::getResource) and runs its lines.
    virtual void readScript(const char* pszName, ScriptReaderContext* pContext);
    // One line, already split; true when handled. Unknown words throw
    // "Unknown command '%s'" unless failing on unknown words is switched off.
    virtual bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader);
    // The first token names the template; the others are its arguments.
    virtual void expandTemplate(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader);
    // "[a b]" becomes the token "a b", "(a b)" the token "(a b)".
    virtual Orn::List<Orn::String> groupTokens(const Orn::List<Orn::String>& lTokens);
    // Finds the "{first,last}" range argument of an invocation.
    virtual void beginTemplate(ScriptReaderContext* pContext, const Orn::List<Orn::String>& lTokens);
    // Called by a command handler with the reader and context it received:
    // the reading stops before the next line until resume. Pausing inside an
    // included script also holds the scripts that include it.
    virtual void pause(Orn::TokenFileReader* pReader, ScriptReaderContext* pContext);
    // Goes on with the paused reading. Safe from inside the handler that
    // paused (or a frame it runs, such as a modal loop): the reading, still
    // under way below it, then simply does not stop.
    virtual void resume();
    // Once, when the outermost script has been read to its end unpaused.
    virtual void onLine() {}
    virtual void setVerbose(bool bVerbose) { m_bVerbose = bVerbose; }
    virtual bool isVerbose() { return m_bVerbose; }

    // Typed getters: index -1 reads at the cursor, any other index moves the
    // cursor there first; each advances the cursor past what it read. An
    // index past the last token is the list's range error. Their failures
    // need not name the place: the reading that runs the line adds it.
    // Pixels: whole numbers within SCRIPT_MAX_PIXELS either way (as
    // getPointInRange).
    virtual Point getPoint(const Orn::List<Orn::String>& lTokens, int nIndex);
    // Left, top, right, bottom, pixels as getPoint's; normalised.
    virtual Rect getRect(const Orn::List<Orn::String>& lTokens, int nIndex);
    // true/yes/1, false/no/0 in any case; else "Invalid boolean value '%s'".
    virtual bool getBool(const Orn::List<Orn::String>& lTokens, int nIndex);
    // A whole number: a sign and digits, nothing else ("x", "2.5", "" fail
    // "Invalid number '%s'"); past the int range "Number %s out of range
    // (<int min> to <int max>)".
    virtual int getInt(const Orn::List<Orn::String>& lTokens, int nIndex);
    // A decimal number (digits with a point and an exponent); anything else,
    // "nan", "inf" and numbers beyond the float range: "Invalid number '%s'".
    virtual float getFloat(const Orn::List<Orn::String>& lTokens, int nIndex);
    virtual Orn::String getString(const Orn::List<Orn::String>& lTokens, int nIndex, bool bLower);
    // Through the image cache, by the lower-cased token.
    virtual Orn::SmartPtr<Image> getImage(const Orn::List<Orn::String>& lTokens, int nIndex);
    // The name of a picture drawn later (lower-cased with bLower); its
    // picture is looked up now (requireScriptPicture, ScriptWord.h), so one
    // that cannot be loaded fails at this line.
    Orn::String getPictureName(const Orn::List<Orn::String>& lTokens, int nIndex, bool bLower);
    // A sound effect by the token (lower-cased with bLower), looked up now
    // (requireScriptSound), so one that cannot be loaded fails at this line.
    Orn::SmartPtr<SoundSample> getSound(const Orn::List<Orn::String>& lTokens, int nIndex, bool bLower);
    // A new Grid: columns, rows (ints), cell width, cell height (floats);
    // then, when the line has more than 5 tokens, the origin, and when it
    // has more than 7, the grid's extra point (both through
    // getPointInRange, within SCRIPT_MAX_PIXELS). A negative count or a
    // cell size outside 1 to SCRIPT_MAX_PIXELS pixels throws "Invalid grid
    // ..." naming the script line.
    virtual Orn::SmartPtr<Grid> getGrid(const Orn::List<Orn::String>& lTokens, int nIndex);
    // Tokens from the index on, joined by single blanks; sets the cursor
    // without advancing it.
    virtual Orn::String getRestOfLine(const Orn::List<Orn::String>& lTokens, int nIndex);

    // Range-checked getters, for numbers that later arithmetic must not
    // overflow: a value outside [min, max] throws "Number <token> out of
    // range (<min> to <max>)" (and the reading adds " in <file> line N").
    int getIntInRange(const Orn::List<Orn::String>& lTokens, int nIndex, int nMin, int nMax);
    float getFloatInRange(const Orn::List<Orn::String>& lTokens, int nIndex, float fMin, float fMax);
    // Both coordinates in [min, max].
    Point getPointInRange(const Orn::List<Orn::String>& lTokens, int nIndex, int nMin, int nMax);
    // Left, top, right, bottom, each in [min, max]; normalised.
    Rect getRectInRange(const Orn::List<Orn::String>& lTokens, int nIndex, int nMin, int nMax);

    // The start of a word of a reader's table (runScriptWords, ScriptWord.h):
    // a line of fewer than nMinTokens tokens (the word included) fails as
    // requireTokens does; the cursor of the typed getters goes to token 1.
    void beginWord(const Orn::List<Orn::String>& lTokens, int nMinTokens);
    // "name line N" of the line being read, for error messages.
    Orn::String getLocation() const;
    // "name line N" of the last line of the last script read to its end
    // (at the outermost level: an included script's lines are the Include
    // line's), for the checks made once the whole script is read, such as
    // a line the script lacks; empty before any.
    Orn::String getEndLocation() const { return m_sEndLocation; }
    // The check of a script read whole without a line it needs: throws
    // FatalErrorException "No '<word>' line by the end of the script in
    // <getEndLocation()>: <why>".
    [[noreturn]] void failMissingLine(const char* pszWord, const char* pszWhy) const;
    // The same check where the script needs at least nNeeded lines of the
    // word and has nHave: throws FatalErrorException "Only <nHave> '<word>'
    // lines by the end of the script in <getEndLocation()>, where at least
    // <nNeeded> are needed: <why>" ("No '<word>' line ..." for none).
    [[noreturn]] void failTooFewLines(const char* pszWord, int nHave, int nNeeded, const char* pszWhy) const;

    bool getFailOnUnknown() const { return m_bFailOnUnknown; }
    void setFailOnUnknown(bool bFail) { m_bFailOnUnknown = bFail; }
    bool isPaused() const { return m_bSRPaused; }

protected:
    // The word-table check: a line of fewer than nCount tokens throws
    // FatalErrorException "Script word '<word as written>' needs at least
    // <nCount - 1> values (the line has <its values>)".
    void requireTokens(const Orn::List<Orn::String>& lTokens, int nCount);

    bool m_bVerbose;
    bool m_bSRPaused;
    // How many "Include" commands are running around the current line.
    int m_nIncludeDepth;
    // The cursor of the typed getters.
    int m_nTokenIndex;
    Orn::TokenFileReader* m_pPausedReader;
    ScriptReaderContext* m_pPausedContext;
    bool m_bFailOnUnknown;
    bool m_bProcessGroups;

private:
    // One script being read: its lines, the shared context, where it stands.
    struct Reading {
        Orn::TokenFileReader* m_pReader;
        ScriptReaderContext* m_pContext;
        bool m_bOwnsContext;
        int m_nIncludeDepth;
        // The template nesting its lines run at: expanded lines held by a
        // pause keep theirs, so a template that invokes itself after a pause
        // still meets the nesting limit.
        int m_nTemplateDepth;
        Orn::String m_sName;
        Orn::List<Orn::String> m_lIncludeChain;
    };

    typedef void (ScriptReader::*WordHandler)(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader);
    static const ScriptWord<WordHandler> s_aWords[];
    void wordTemplate(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens, Orn::TokenFileReader* pReader);
    void wordDefTemplate(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens, Orn::TokenFileReader* pReader);
    void wordEndTemplate(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens, Orn::TokenFileReader* pReader);
    void wordInclude(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens, Orn::TokenFileReader* pReader);
    void wordProcessGroups(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader);
    // A line inside a template definition: recorded, or the definition's end.
    void recordTemplateLine(ScriptReaderContext* pContext, const Orn::String& sWord,
        const Orn::List<Orn::String>& lTokens);

    // Reads until the end or a pause; a paused reading is queued in
    // m_lSuspended (innermost first) with its reader kept.
    void run(const Reading& reading);
    // The FatalErrorException of a resource that cannot be loaded while the
    // current line runs, naming the line.
    [[noreturn]] void failResource(const Orn::Exception& e);
    // Puts " in <file> line N" of the current line after the message of a
    // failure raised while it runs, unless it names a place already.
    void nameLine(Orn::Exception& e);
    // Deletes the reading's script reader and, when it owns it, its context.
    static void releaseReading(const Reading& reading);
    // Releases a held reading and deletes it.
    static void discard(Reading* pReading);
    // Forgets the pause of a reading that failed, with the readings it held.
    void dropPause();
    void queueExpandedLines(ScriptReaderContext* pContext, const Orn::List<Orn::String>& lLines);
    int takeIndex(int nIndex);

    // Readings held by a pause: the paused script first, then the scripts
    // that include it, outward.
    Orn::List<Reading*> m_lSuspended;
    // A pause made while a reading runs that the reading has not yet taken
    // up: the paused reading is still under way on the call stack.
    bool m_bPauseInFlight;
    // Lower-cased names of the scripts being read, outermost first.
    Orn::List<Orn::String> m_lIncludeChain;
    // The line being read, for messages.
    Orn::TokenFileReader* m_pCurrentReader;
    Orn::String m_sCurrentScript;
    Orn::String m_sEndLocation;
    // Set by readScript for the processFile call it makes.
    Orn::String m_sNextScriptName;
    int m_nTemplateDepth;
    int m_nExpandedLines;
    // The message of the last failure a reading named its line in (of any
    // reader: a reading inside another reader's line is read by another
    // object): the readings around it pass it on unchanged.
    static Orn::String s_sNamedFailure;
};
