// Reads an animation script into an Animation: lines with comments and
// parameter substitution, image commands, sequences, frames and properties,
// and the control flow (repeat, numbered commands, conditional blocks).
#pragma once

#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"

class Animation;
class Image;

// One loader per script. Either load() runs the whole script, or start()
// followed by parseLine() until isFinished() spreads it over several frames.
// Script errors throw (mostly AnimationParserException) and leave the loader
// stopped mid-script. Main thread only.
class AnimationLoader : public Orn::RefCountedObject {
public:
    // Includes nested deeper than this are refused, as are include cycles.
    static const int s_nMaxIncludeDepth = 32;
    // The most runs a "repeat" prefix or a numbered command may ask for.
    static const int s_nMaxRepeat = 10000;
    // The most frames one script may add in all ("copyseq" of a sequence
    // onto itself doubles it, so a few lines could otherwise exhaust memory).
    static const int s_nMaxFrames = 100000;
    // The most words an "if" or "elif" condition may have (each "not" and
    // operator nests the evaluation one level deeper).
    static const int s_nMaxConditionWords = 256;

    AnimationLoader();
    ~AnimationLoader() override;

    // The numbered parameters "(0)", "(1)", ...; call before start.
    void setParams(const Orn::List<Orn::String>& lParams);
    // Reads the script and makes a new animation named after it.
    void start(const char* pszName);
    // Runs one batch: up to the first command that loads or makes images or
    // reads scripts, or 101 lighter commands, or the script's end. Returns
    // the number of script lines taken.
    int parseLine();
    bool isFinished() const;
    Orn::SmartPtr<Animation> getAnimation() const;
    Orn::SmartPtr<Animation> load(const char* pszName);
    int getTotalLines() const { return m_nTotalLines; }
    int getPendingLines() const { return m_lPendingLines.getLength(); }

protected:
    // Where a script's text and a named image come from (the application's
    // resources and image cache); a missing image may come back null.
    virtual Orn::String fetchScript(const char* pszName);
    virtual Orn::SmartPtr<Image> fetchImage(const char* pszName);
    // A position word ("center", "right-4", "12") as pixels inside the image.
    virtual int alignPosition(const char* pszSpec, Image* pImage, bool bHorizontal);

private:
    AnimationLoader(const AnimationLoader&) = delete;
    AnimationLoader& operator=(const AnimationLoader&) = delete;

    // Puts the script's lines in front of the pending lines.
    void readLines(const char* pszName);
    // Takes the next non-empty line into the current line and its tokens;
    // returns the number of raw lines taken.
    int readNextLine();
    // A word of the script: the tokens its line needs, its handler, and
    // whether the batch ends after it (the word loads or makes images or
    // reads a script).
    typedef void (AnimationLoader::*WordHandler)();
    struct Word {
        const char* m_pszWord;
        int m_nMinTokens;
        WordHandler m_pfnHandler;
        bool m_bEndsBatch;
    };
    static const Word s_aWords[];

    // Runs the current tokens' command once; true for a command that lets
    // the batch go on. Lines skipped by conditional blocks add to *pnTaken.
    bool runCommand(int* pnTaken);
    void needTokens(int nCount);
    // The number of token nIndex; "nan", "inf" and numbers beyond the float
    // range are refused.
    float floatToken(int nIndex);
    Orn::SmartPtr<Image> requireImage(const Orn::String& sName);
    Orn::List<Orn::String> listNames(const Orn::String& sToken);
    void selectImages(const Orn::String& sToken);
    void checkInclude(const Orn::String& sName);
    // Refuses nCount more frames when the script would pass s_nMaxFrames.
    void checkFrameCount(int nCount);

    void cmdLoad();
    void cmdAlias();
    void cmdDefine();
    void cmdSeq();
    void cmdDefault();
    void cmdParam();
    void cmdClearParams();
    void cmdParams();
    void cmdInclude();
    void cmdCopySeq();
    void cmdRemove();
    void cmdClone();
    void cmdAdd();
    // "hflip", "vflip", "multiplyalpha" and "remap".
    void cmdImageEdit();
    void cmdInsPos();
    void cmdFps();
    // "blit" and "rblit".
    void cmdBlit();
    void cmdProp();
    void cmdFrameProp();

    // Control flow.
    void cmdIf();
    // "else" and "elif": the branch taken before ends here.
    void cmdElse();
    void cmdEndif();
    void runRepeatPrefix(int* pnRuns);
    void setupCounting();
    void nextExpansion();
    void runIf(int* pnTaken);
    void skipToEndif(int* pnTaken);
    bool evaluateCondition(Orn::List<Orn::String>& lToks);
    Orn::String evaluateExpression(Orn::List<Orn::String>& lToks);

    Orn::Hash<Orn::String, Orn::SmartPtr<Image>> m_hImages;
    Orn::List<Orn::String> m_lPendingLines;
    Orn::List<Orn::String> m_lTokens;
    Orn::List<Orn::SmartPtr<Image>> m_lSelectedImages;
    Orn::String m_sCurrentLine;
    Orn::List<Orn::String> m_lParams;
    int m_nParamCount;
    Orn::Hash<Orn::String, Orn::String> m_hDefines;
    int m_nCurrentFrame;
    Orn::String m_sCurrentSequence;
    int m_nLineNumber;
    int m_nTotalLines;
    Orn::SmartPtr<Animation> m_pAnimation;
    Orn::String m_sCommand;
    int m_nCounter;
    int m_nCounterEnd;
    int m_nCounterWidth;
    Orn::List<int> m_lTemplatePositions;
    Orn::List<Orn::String> m_lTemplateTokens;
    bool m_bCounting;
    int m_nIfBlockNesting;
    // Lines the word being run passed over (a branch not taken).
    int m_nSkippedLines;

    // Where each pending line comes from, to refuse include cycles: an index
    // into the script records (name and including record, -1 at the top).
    Orn::List<int> m_lPendingOrigins;
    // Each pending line's number in its own script (the messages count the
    // lines of all scripts read so far in m_nLineNumber).
    Orn::List<int> m_lPendingLineNumbers;
    Orn::List<Orn::String> m_lScriptNames;
    Orn::List<int> m_lScriptParents;
    int m_nCurrentOrigin;
    // The current line's number in its own script, for the call-trace note.
    int m_nScriptLine;
    // Frames added so far by the script.
    int m_nFrameCount;
};
