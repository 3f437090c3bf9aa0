// The animation script loader: reading lines, the batch rule and the plain
// commands. The control-flow words live in AnimationLoaderFlow.cpp.
#include "tessel/graphics/animation/AnimationLoader.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Resource.h"
#include "orn2/TextUtils.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/script/ScriptWord.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/animation/Animation.h"
#include "tessel/graphics/animation/AnimationParserException.h"
#include "tessel/graphics/Alignment.h"

#include <algorithm>

// −1 in m_nCurrentFrame means no frame yet, and −1 in m_nCurrentOrigin means no script line is
// running, so the first script read gets no parent and ends checkInclude's walk.
AnimationLoader::AnimationLoader()
    : m_hImages(97),
      m_nParamCount(0),
      m_hDefines(97),
      m_nCurrentFrame(-1),
      m_nLineNumber(0),
      m_nTotalLines(0),
      m_nCounter(0),
      m_nCounterEnd(0),
      m_nCounterWidth(-1),
      m_bCounting(false),
      m_nIfBlockNesting(0),
      m_nSkippedLines(0),
      m_nCurrentOrigin(-1),
      m_nScriptLine(0),
      m_nFrameCount(0)
{
}

AnimationLoader::~AnimationLoader() {}

// Parameters replace (0), (1), … in every line read afterwards, so they must be set before start
// or load.
void AnimationLoader::setParams(const Orn::List<Orn::String>& lParams)
{
    ORN_TRACE();
    m_lParams = lParams;
    m_nParamCount = m_lParams.getLength();
}

void AnimationLoader::start(const char* pszName)
{
    ORN_TRACE();
    // On a new loader m_nCurrentOrigin is still −1 here, so the top script records no parent; the
    // line counter is reset only after the queue is filled.
    readLines(pszName);
    m_nLineNumber = 0;
    // An fps of 0 makes the animation take the application's frame rate.
    m_pAnimation = new Animation(0.0f);
    m_pAnimation->setName(pszName);
    m_bCounting = false;
    m_nIfBlockNesting = 0;
    m_nFrameCount = 0;
}

// A running m-word counter keeps loading going even after the queue is empty.
bool AnimationLoader::isFinished() const { return m_lPendingLines.isEmpty() && !m_bCounting; }

Orn::SmartPtr<Animation> AnimationLoader::getAnimation() const { return m_pAnimation; }

Orn::SmartPtr<Animation> AnimationLoader::load(const char* pszName)
{
    ORN_TRACE();
    Orn::CallTrace::setNote(pszName);
    start(pszName);
    // Each parseLine call handles one batch of lines; the loop runs until the queue and any
    // counter are exhausted.
    while (!isFinished())
        parseLine();
    return getAnimation();
}

Orn::String AnimationLoader::fetchScript(const char* pszName)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    return pApp->getResource(pszName)->asString();
}

Orn::SmartPtr<Image> AnimationLoader::fetchImage(const char* pszName)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    return pApp->getImage(pszName);
}

int AnimationLoader::alignPosition(const char* pszSpec, Image* pImage, bool bHorizontal)
{
    ORN_TRACE();
    return parseAlignment(pszSpec, pImage, bHorizontal);
}

void AnimationLoader::readLines(const char* pszName)
{
    ORN_TRACE();
    Orn::String sText = fetchScript(pszName);
    // The new script's lines run next, remembering which script they came
    // from so that an include cycle can be recognised.
    int nOrigin = m_lScriptNames.getLength();
    // The script's index in m_lScriptNames identifies it, and its parent is the script whose line
    // is running now, so m_lScriptParents forms the chain checkInclude walks.
    m_lScriptNames.append(pszName);
    m_lScriptParents.append(m_nCurrentOrigin);
    Orn::List<Orn::String> lLines = sText.split("\r\n");
    Orn::List<int> lOrigins;
    Orn::List<int> lLineNumbers;
    // Script line numbers are 1-based: the third line of a script is tagged 3 with this script's
    // origin.
    for (int i = 0; i < lLines.getLength(); ++i) {
        lOrigins.append(nOrigin);
        lLineNumbers.append(i + 1);
    }
    // The new lines go in front of what is still pending: with [a, b] pending and an included
    // script of [x1, x2], the queue becomes [x1, x2, a, b], so the include runs before the rest of
    // the includer.
    lLines.appendAll(m_lPendingLines);
    lOrigins.appendAll(m_lPendingOrigins);
    lLineNumbers.appendAll(m_lPendingLineNumbers);
    m_lPendingLines = lLines;
    m_lPendingOrigins = lOrigins;
    m_lPendingLineNumbers = lLineNumbers;
    // Counts what is pending at this moment, not the lines already run.
    m_nTotalLines = m_lPendingLines.getLength();
}

int AnimationLoader::readNextLine()
{
    ORN_TRACE();
    // Returns how many queued lines were consumed, including comment-only and blank lines skipped
    // on the way.
    int nTaken = 0;
    m_sCurrentLine = "";
    while (!m_lPendingLines.isEmpty()) {
        m_sCurrentLine = m_lPendingLines.removeFirst();
        m_nCurrentOrigin = m_lPendingOrigins.removeFirst();
        m_nScriptLine = m_lPendingLineNumbers.removeFirst();
        ++m_nLineNumber;
        ++nTaken;
        // A '#' anywhere ends the line, even inside a token.
        int nHash = m_sCurrentLine.find('#');
        if (nHash >= 0)
            m_sCurrentLine = m_sCurrentLine.left(nHash);
        m_sCurrentLine = m_sCurrentLine.trim();
        // A line that is blank once the comment is cut is skipped before any substitution.
        if (m_sCurrentLine.isEmpty())
            continue;
        // Parameters are replaced before defines: with params [walk], "seq (0) loop" becomes "seq
        // walk loop".
        for (int i = 0; i < m_nParamCount; ++i)
            m_sCurrentLine =
                m_sCurrentLine.replaceAll(Orn::String::format("(%d)", i).getBuffer(), m_lParams[i].getBuffer());
        // Each define replaces "(name)" by its value, one name at a time in key order.
        if (!m_hDefines.isEmpty()) {
            for (const Orn::String& sName : m_hDefines.getKeys()) {
                Orn::String sPattern = Orn::String("(") + sName + ")";
                m_sCurrentLine = m_sCurrentLine.replaceAll(sPattern.getBuffer(), m_hDefines.get(sName).getBuffer());
            }
        }
        m_sCurrentLine = m_sCurrentLine.trim();
        // A line that substitution left blank is skipped as well; the loop stops at the first
        // non-empty line.
        if (!m_sCurrentLine.isEmpty())
            break;
    }
    // Tokens split on spaces and tabs; when the queue ran out, m_sCurrentLine is empty here.
    m_lTokens = m_sCurrentLine.split(" \t");
    return nTaken;
}

int AnimationLoader::parseLine()
{
    ORN_TRACE();
    // Runs commands until one that ends the batch: with "seq walk", "fps 12", "add all", "load x"
    // queued, seq, fps and add continue and load ends, so one call takes four lines.
    int nTaken = 0;
    int nContinuing = 0;
    for (;;) {
        bool bEnds = true;
        // While an m-word's counter runs, nextExpansion supplies the tokens instead of the queue.
        if (m_bCounting) {
            nextExpansion();
        } else {
            nTaken += readNextLine();
            // readNextLine leaves no tokens only when the queue ran out.
            if (m_lTokens.isEmpty())
                return nTaken;
            // Passes the script's name and the line's number within that script, not the running
            // m_nLineNumber.
            noteScriptLine(m_lScriptNames[m_nCurrentOrigin].getBuffer(), m_nScriptLine, m_sCurrentLine.getBuffer());
        }
        if (m_lTokens.isEmpty())
            return nTaken;
        m_sCommand = m_lTokens[0].toLower();
        int nRuns = 1;
        if (m_sCommand == "repeat")
            runRepeatPrefix(&nRuns);
        for (int i = 0; i < nRuns; ++i) {
            if (runCommand(&nTaken)) {
                bEnds = false;
                ++nContinuing;
            }
        }
        // After more than 100 continuing commands the call returns anyway, so one parseLine never
        // runs an unbounded stretch.
        if (nContinuing > 100)
            bEnds = true;
        if (bEnds || isFinished())
            return nTaken;
    }
}

void AnimationLoader::needTokens(int nCount)
{
    ORN_TRACE();
    // The count includes the command word: "clone a b" has the 3 tokens clone needs.
    if (m_lTokens.getLength() < nCount)
        ORN_THROW(AnimationParserException,
            Orn::String::format("AnimationLoader : Command %s in %s, line %d : need %d tokens", m_sCommand.getBuffer(),
                m_pAnimation->getName().getBuffer(), m_nLineNumber, nCount)
                .getBuffer());
}

float AnimationLoader::floatToken(int nIndex)
{
    ORN_TRACE();
    float f;
    if (!Orn::String::toFiniteFloat(m_lTokens[nIndex].getBuffer(), &f))
        ORN_THROW(AnimationParserException,
            Orn::String::format("AnimationLoader : Command %s in %s, line %d : %s is not a number",
                m_sCommand.getBuffer(), m_pAnimation->getName().getBuffer(), m_nLineNumber,
                m_lTokens[nIndex].getBuffer())
                .getBuffer());
    return f;
}

Orn::SmartPtr<Image> AnimationLoader::requireImage(const Orn::String& sName)
{
    ORN_TRACE();
    // Names refer to the loader's own table, filled by load, clone, blit and the edits, not to the
    // application's cache.
    if (!m_hImages.hasKey(sName))
        ORN_THROW(AnimationParserException,
            Orn::String::format("AnimationLoader : %s in %s, line %d : image %s not found (seq %s)",
                m_sCommand.getBuffer(), m_pAnimation->getName().getBuffer(), m_nLineNumber, sName.getBuffer(),
                m_sCurrentSequence.getBuffer())
                .getBuffer());
    return m_hImages.get(sName);
}

Orn::List<Orn::String> AnimationLoader::listNames(const Orn::String& sToken)
{
    ORN_TRACE();
    // "all" is matched in any case; a single name is not checked here, so requireImage reports it
    // later.
    if (sToken.toLower() == "all")
        return m_hImages.getKeys();
    return Orn::List<Orn::String>(sToken);
}

void AnimationLoader::selectImages(const Orn::String& sToken)
{
    ORN_TRACE();
    // With "all" the selection follows the table's value order; a single name must exist.
    if (sToken.toLower() == "all")
        m_lSelectedImages = m_hImages.getValues();
    else
        m_lSelectedImages = Orn::List<Orn::SmartPtr<Image>>(requireImage(sToken));
}

// Each word with the tokens its line needs and whether it ends the batch
// (it loads or makes images or reads a script).
const AnimationLoader::Word AnimationLoader::s_aWords[] = {
    { "load", 2, &AnimationLoader::cmdLoad, true },
    { "alias", 2, &AnimationLoader::cmdAlias, true },
    { "define", 3, &AnimationLoader::cmdDefine, true },
    { "seq", 2, &AnimationLoader::cmdSeq, false },
    { "default", 2, &AnimationLoader::cmdDefault, false },
    { "param", 1, &AnimationLoader::cmdParam, false },
    { "parm", 1, &AnimationLoader::cmdParam, false },
    { "clearparams", 1, &AnimationLoader::cmdClearParams, false },
    { "clearparms", 1, &AnimationLoader::cmdClearParams, false },
    { "params", 2, &AnimationLoader::cmdParams, false },
    { "parms", 2, &AnimationLoader::cmdParams, false },
    { "include", 2, &AnimationLoader::cmdInclude, true },
    { "copyseq", 2, &AnimationLoader::cmdCopySeq, true },
    { "remove", 2, &AnimationLoader::cmdRemove, false },
    { "clone", 3, &AnimationLoader::cmdClone, true },
    { "add", 2, &AnimationLoader::cmdAdd, false },
    { "hflip", 2, &AnimationLoader::cmdImageEdit, true },
    { "vflip", 2, &AnimationLoader::cmdImageEdit, true },
    { "multiplyalpha", 3, &AnimationLoader::cmdImageEdit, true },
    { "remap", 3, &AnimationLoader::cmdImageEdit, true },
    { "inspos", 4, &AnimationLoader::cmdInsPos, false },
    { "fps", 2, &AnimationLoader::cmdFps, false },
    { "blit", 3, &AnimationLoader::cmdBlit, true },
    { "rblit", 3, &AnimationLoader::cmdBlit, true },
    { "prop", 2, &AnimationLoader::cmdProp, false },
    { "frameprop", 3, &AnimationLoader::cmdFrameProp, false },
    { "mload", 1, &AnimationLoader::setupCounting, false },
    { "mclone", 1, &AnimationLoader::setupCounting, false },
    { "mhflip", 1, &AnimationLoader::setupCounting, false },
    { "mvflip", 1, &AnimationLoader::setupCounting, false },
    { "madd", 1, &AnimationLoader::setupCounting, false },
    { "mblit", 1, &AnimationLoader::setupCounting, false },
    { "minspos", 1, &AnimationLoader::setupCounting, false },
    { "if", 1, &AnimationLoader::cmdIf, false },
    { "else", 1, &AnimationLoader::cmdElse, false },
    { "elif", 1, &AnimationLoader::cmdElse, false },
    { "endif", 1, &AnimationLoader::cmdEndif, false },
};

bool AnimationLoader::runCommand(int* pnTaken)
{
    ORN_TRACE();
    const Word* pWord = findScriptWord(s_aWords, m_sCommand);
    if (!pWord)
        ORN_THROW(AnimationParserException,
            Orn::String::format("AnimationLoader : Unknown command '%s' in %s, line %d", m_sCommand.getBuffer(),
                m_pAnimation->getName().getBuffer(), m_nLineNumber)
                .getBuffer());
    // Token counts are checked before the handler, so handlers index up to their minimum without
    // checks.
    needTokens(pWord->m_nMinTokens);
    // Handlers that consume further lines report them in m_nSkippedLines, cleared first so each
    // run adds only its own.
    m_nSkippedLines = 0;
    (this->*pWord->m_pfnHandler)();
    *pnTaken += m_nSkippedLines;
    // True keeps parseLine's batch going; a batch-ending word returns false.
    return !pWord->m_bEndsBatch;
}

void AnimationLoader::cmdAlias()
{
    ORN_TRACE();
    // The current sequence must exist; every further token becomes another name for it, and a
    // taken name throws.
    Orn::SmartPtr<Sequence> pSequence = m_pAnimation->getSequence(m_sCurrentSequence.getBuffer());
    for (int i = 1; i < m_lTokens.getLength(); ++i)
        m_pAnimation->addSequenceAlias(m_lTokens[i].getBuffer(), pSequence);
}

void AnimationLoader::cmdDefine()
{
    ORN_TRACE();
    // Redefining a name overwrites it; only lines read after this one see the value.
    m_hDefines.set(m_lTokens[1], m_lTokens[2]);
}

void AnimationLoader::cmdDefault()
{
    ORN_TRACE();
    m_pAnimation->setDefaultSequence(m_lTokens[1].trim().getBuffer());
}

void AnimationLoader::cmdParam()
{
    ORN_TRACE();
    // mid(5) skips the word for both spellings: "param x" gives " x" and "parm x" gives "x",
    // trimmed alike; the rest of the line, inner spaces included, becomes the next numbered
    // parameter.
    m_lParams.append(m_sCurrentLine.mid(5).trim());
    m_nParamCount = m_lParams.getLength();
}

void AnimationLoader::cmdClearParams()
{
    ORN_TRACE();
    m_lParams.clear();
    m_nParamCount = 0;
}

void AnimationLoader::cmdParams()
{
    ORN_TRACE();
    // The script declares with toInt of its token that it needs at least that many parameters.
    int nNeeded = m_lTokens[1].toInt();
    if (m_nParamCount < nNeeded)
        ORN_THROW(AnimationParserException,
            Orn::String::format("AnimationLoader : %s : expected at least %d parameters, %d found",
                m_pAnimation->getName().getBuffer(), nNeeded, m_nParamCount)
                .getBuffer());
}

void AnimationLoader::cmdRemove()
{
    ORN_TRACE();
    // Only the loader's table loses the name, so frames already added keep the image; "all" is
    // matched case-sensitively here, and an unknown name is ignored.
    if (m_lTokens[1] == "all")
        m_hImages.clear();
    else if (m_hImages.hasKey(m_lTokens[1]))
        m_hImages.remove(m_lTokens[1]);
}

void AnimationLoader::cmdClone()
{
    ORN_TRACE();
    Orn::SmartPtr<Image> pSource = requireImage(m_lTokens[1]);
    // The copy goes in under the second name; the source entry stays.
    m_hImages.set(m_lTokens[2], pSource->clone(false));
}

void AnimationLoader::cmdFps()
{
    ORN_TRACE();
    float fFps = floatToken(1);
    // Inside a sequence only that sequence changes; before any seq line the animation's fps
    // changes, which reaches only sequences created afterwards.
    if (!m_sCurrentSequence.isEmpty())
        m_pAnimation->setSequenceFps(m_sCurrentSequence.getBuffer(), fFps);
    else
        m_pAnimation->setFps(fFps);
}

void AnimationLoader::cmdLoad()
{
    ORN_TRACE();
    const Orn::String& sName = m_lTokens[1];
    // The name as written is both the resource requested and the key in the loader's table;
    // loading it again replaces the entry.
    Orn::SmartPtr<Image> pImage = fetchImage(sName.getBuffer());
    // A picture the cache could not load comes back null; stop here rather
    // than carry an empty frame into the animation.
    if (pImage.isNull())
        ORN_THROW(AnimationParserException,
            Orn::String::format("AnimationLoader : %s in %s, line %d : image %s not found (seq %s)",
                m_sCommand.getBuffer(), m_pAnimation->getName().getBuffer(), m_nLineNumber, sName.getBuffer(),
                m_sCurrentSequence.getBuffer())
                .getBuffer());
    // Scripts place hot spots themselves: a cached image that has one is
    // copied so the cache keeps its own.
    if (pImage->getHotSpotX() != 0 || pImage->getHotSpotY() != 0) {
        pImage = pImage->clone(false);
        pImage->setHotSpot(0, 0);
    }
    m_hImages.set(sName, pImage);
}

void AnimationLoader::cmdSeq()
{
    ORN_TRACE();
    m_sCurrentSequence = m_lTokens[1].trim();
    const char* pszSequence = m_sCurrentSequence.getBuffer();
    // Options are read only when the sequence is new; on an existing one the rest of the line is
    // ignored.
    if (!m_pAnimation->hasSequence(pszSequence)) {
        bool bLoop = false;
        float fFps = 0.0f;
        for (int i = 2; i < m_lTokens.getLength(); ++i) {
            const Orn::String& sToken = m_lTokens[i];
            // "fps" needs a value after it: "seq walk fps 12 loop" gives 12 fps with looping,
            // while a trailing "fps" falls through to the error.
            if (sToken == "fps" && i + 1 < m_lTokens.getLength()) {
                fFps = floatToken(i + 1);
                ++i;
            } else if (sToken == "loop") {
                bLoop = true;
            } else {
                ORN_THROW(AnimationParserException,
                    Orn::String::format("AnimationLoader : Seq in %s, line %d : error at token %s",
                        m_pAnimation->getName().getBuffer(), m_nLineNumber, sToken.getBuffer())
                        .getBuffer());
            }
        }
        m_pAnimation->addSequence(pszSequence, bLoop, fFps);
    }
    // Later prop lines go to the last frame, or to the sequence itself (index −1) while it has
    // none.
    m_nCurrentFrame = m_pAnimation->getFrameCount(pszSequence) - 1;
}

void AnimationLoader::cmdInclude()
{
    ORN_TRACE();
    Orn::String sName = m_lTokens[1].trim();
    // The cycle and depth check runs before the script is read; its lines are then queued to run
    // next.
    checkInclude(sName);
    readLines(sName.getBuffer());
}

void AnimationLoader::checkInclude(const Orn::String& sName)
{
    ORN_TRACE();
    // Walk the chain of scripts that led to this line: the script must not
    // be one of them, and the chain must stay short.
    Orn::String sKey = sName.toLower();
    int nDepth = 0;
    // Walks from the running script up its parents: when A includes B and a line of B includes C,
    // the walk visits B then A, so the depth is 2; names compare case-insensitively.
    for (int nOrigin = m_nCurrentOrigin; nOrigin >= 0; nOrigin = m_lScriptParents[nOrigin]) {
        if (m_lScriptNames[nOrigin].toLower() == sKey)
            ORN_THROW(AnimationParserException,
                Orn::String::format("AnimationLoader : include in %s, line %d : script %s includes itself",
                    m_pAnimation->getName().getBuffer(), m_nLineNumber, sName.getBuffer())
                    .getBuffer());
        ++nDepth;
    }
    if (nDepth > s_nMaxIncludeDepth)
        ORN_THROW(AnimationParserException,
            Orn::String::format("AnimationLoader : include in %s, line %d : scripts nested deeper than %d",
                m_pAnimation->getName().getBuffer(), m_nLineNumber, s_nMaxIncludeDepth)
                .getBuffer());
}

void AnimationLoader::checkFrameCount(int nCount)
{
    ORN_TRACE();
    // Comparing against the remaining room rather than the sum keeps the addition from
    // overflowing; the total covers the whole load, includes and copies alike.
    if (nCount > s_nMaxFrames - m_nFrameCount)
        ORN_THROW(AnimationParserException,
            Orn::String::format("AnimationLoader : %s in %s, line %d : the script adds more than %d frames",
                m_sCommand.getBuffer(), m_pAnimation->getName().getBuffer(), m_nLineNumber, s_nMaxFrames)
                .getBuffer());
    m_nFrameCount += nCount;
}

void AnimationLoader::cmdCopySeq()
{
    ORN_TRACE();
    Orn::SmartPtr<Sequence> pSource = m_pAnimation->getSequence(m_lTokens[1].trim().getBuffer());
    const Orn::List<Orn::SmartPtr<FrameData>>& lFrames = pSource->getFrames();
    int nCount = lFrames.getLength();
    // An empty source adds nothing and is not counted against the frame limit.
    if (nCount == 0)
        return;
    bool bReverse = m_lTokens.getLength() > 2 && m_lTokens[2].trim().toLower() == "reverse";
    checkFrameCount(nCount);
    // The count is taken first, so copying a sequence onto itself doubles it once.
    Orn::List<Orn::SmartPtr<FrameData>> lSource;
    // With reverse and 3 frames, indexes 2, 1 and 0 are taken in that order.
    for (int i = 0; i < nCount; ++i)
        lSource.append(lFrames[bReverse ? nCount - 1 - i : i]);
    const char* pszTarget = m_sCurrentSequence.getBuffer();
    for (const Orn::SmartPtr<FrameData>& pFrame : lSource) {
        // Each copy is a new frame sharing the source's image and repeat count, and the property
        // names the source frame reports are set on it with their values.
        m_nCurrentFrame = m_pAnimation->addFrame(pszTarget, pFrame->getImage(), pFrame->getRepeat());
        for (const Orn::String& sProp : pFrame->getPropNames())
            m_pAnimation->setFrameProp(pszTarget, m_nCurrentFrame, sProp.getBuffer(),
                pFrame->getProp(sProp.getBuffer()).getBuffer());
    }
}

void AnimationLoader::cmdAdd()
{
    ORN_TRACE();
    if (m_sCurrentSequence.isEmpty())
        ORN_THROW(AnimationParserException,
            Orn::String::format("AnimationLoader : Add in %s, line %d : no current sequence",
                m_pAnimation->getName().getBuffer(), m_nLineNumber)
                .getBuffer());
    selectImages(m_lTokens[1]);
    int nRepeat = 1;
    int nCount = m_lTokens.getLength();
    int i = 2;
    // Each step is an optional "reverse" followed by "repeat N", and a lone "reverse" may end the
    // line: "add all reverse repeat 2" adds the images backwards, two periods each.
    while (i < nCount) {
        if (m_lTokens[i] == "reverse") {
            Orn::List<Orn::SmartPtr<Image>> lReversed;
            for (const Orn::SmartPtr<Image>& pImage : m_lSelectedImages)
                lReversed.prepend(pImage);
            m_lSelectedImages = lReversed;
            ++i;
            if (i >= nCount)
                break;
        }
        if (m_lTokens[i] != "repeat" || i + 1 >= nCount)
            ORN_THROW(AnimationParserException,
                Orn::String::format("AnimationLoader : Add in %s, line %d : error at token %s",
                    m_pAnimation->getName().getBuffer(), m_nLineNumber, m_lTokens[i].getBuffer())
                    .getBuffer());
        // A later repeat overrides an earlier one.
        nRepeat = m_lTokens[i + 1].toInt();
        i += 2;
    }
    // The limit is checked for the whole selection before any frame is added.
    checkFrameCount(m_lSelectedImages.getLength());
    // m_nCurrentFrame ends on the last added frame, so prop lines after add address it.
    for (const Orn::SmartPtr<Image>& pImage : m_lSelectedImages)
        m_nCurrentFrame = m_pAnimation->addFrame(m_sCurrentSequence.getBuffer(), pImage, nRepeat);
}

void AnimationLoader::cmdImageEdit()
{
    ORN_TRACE();
    bool bHasArgument = m_sCommand == "multiplyalpha" || m_sCommand == "remap";
    int anChannels[3] = { 0, 1, 2 };
    if (m_sCommand == "remap") {
        // Each of the first three letters picks the source of red, green and
        // blue; a shorter word leaves a channel undefined, so it is refused.
        const Orn::String& sWord = m_lTokens[1];
        if (sWord.length() < 3)
            ORN_THROW(AnimationParserException,
                Orn::String::format("AnimationLoader : remap in %s, line %d : channel word %s needs three letters",
                    m_pAnimation->getName().getBuffer(), m_nLineNumber, sWord.getBuffer())
                    .getBuffer());
        for (int i = 0; i < 3; ++i) {
            char ch = sWord.getBuffer()[i];
            // Letters map r to 0, g to 1 and any other character to 2, so "bgr" gives 2, 1, 0.
            anChannels[i] = ch == 'r' ? 0 : (ch == 'g' ? 1 : 2);
        }
    }
    int nAlphaFactor = 255;
    if (m_sCommand == "multiplyalpha") {
        // Past 256 every visible pixel is already opaque; clamped first so
        // the conversion to int stays in range.
        float fFactor = std::min(std::max(floatToken(1), 0.0f), 256.0f);
        // A factor of 0.5 gives 127 (127.5 truncated), and the clamp bounds the result to
        // 0..65280.
        nAlphaFactor = static_cast<int>(fFactor * 255.0f);
    }
    // The image name is the third token when the word takes an argument, as in "remap bgr hero"
    // against "hflip hero".
    for (const Orn::String& sName : listNames(m_lTokens[bHasArgument ? 2 : 1])) {
        Orn::SmartPtr<Image> pCopy = requireImage(sName)->clone(false);
        if (m_sCommand == "hflip")
            pCopy->hflip();
        else if (m_sCommand == "vflip")
            pCopy->vflip();
        else if (m_sCommand == "multiplyalpha")
            pCopy->multiplyAlpha(nAlphaFactor);
        else
            pCopy->remapChannels(anChannels[0], anChannels[1], anChannels[2]);
        // Each edit works on a copy stored back under the same name, so frames already added keep
        // the unedited image.
        m_hImages.set(sName, pCopy);
    }
}

void AnimationLoader::cmdInsPos()
{
    ORN_TRACE();
    // For "inspos X Y NAME" the position is worked out per image and the hot spot is set on the
    // table's image itself, so frames already holding that image see it too.
    selectImages(m_lTokens[3]);
    Orn::String sX = m_lTokens[1].trim();
    Orn::String sY = m_lTokens[2].trim();
    for (const Orn::SmartPtr<Image>& pImage : m_lSelectedImages)
        pImage->setHotSpot(alignPosition(sX.getBuffer(), pImage.get(), true),
            alignPosition(sY.getBuffer(), pImage.get(), false));
}

void AnimationLoader::cmdBlit()
{
    ORN_TRACE();
    const bool bReverse = m_sCommand == "rblit";
    // "blit T S" draws S onto a copy of T kept as T; "rblit S B" draws S
    // onto a copy of B kept as S. Positions are measured on the image drawn onto.
    Orn::SmartPtr<Image> pFirst = requireImage(m_lTokens[1]);
    Orn::SmartPtr<Image> pSecond = requireImage(m_lTokens[2]);
    Orn::SmartPtr<Image> pTarget = bReverse ? pSecond : pFirst;
    Orn::SmartPtr<Image> pSource = bReverse ? pFirst : pSecond;
    int nCount = m_lTokens.getLength();
    // A missing position defaults to 0.
    int x = nCount > 3 ? alignPosition(m_lTokens[3].getBuffer(), pTarget.get(), true) : 0;
    int y = nCount > 4 ? alignPosition(m_lTokens[4].getBuffer(), pTarget.get(), false) : 0;
    // Drawing onto a copy leaves frames that already use the target unchanged.
    Orn::SmartPtr<Image> pCopy = pTarget->clone(false);
    pCopy->drawImage(pSource.get(), x, y);
    m_hImages.set(m_lTokens[1], pCopy);
}

void AnimationLoader::cmdProp()
{
    ORN_TRACE();
    // A missing value sets the property to an empty string.
    Orn::String sValue = m_lTokens.getLength() > 2 ? m_lTokens[2] : Orn::String();
    // Before any seq line the property goes to the animation; afterwards to the current frame, or
    // to the sequence while m_nCurrentFrame is −1.
    if (m_sCurrentSequence.isEmpty())
        m_pAnimation->setProp(m_lTokens[1].getBuffer(), sValue.getBuffer());
    else
        m_pAnimation->setFrameProp(m_sCurrentSequence.getBuffer(), m_nCurrentFrame, m_lTokens[1].getBuffer(),
            sValue.getBuffer());
}

void AnimationLoader::cmdFrameProp()
{
    ORN_TRACE();
    if (m_sCurrentSequence.isEmpty())
        ORN_THROW(Orn::FatalErrorException, "FramProp must be used inside sequence.");
    Orn::String sValue = m_lTokens.getLength() > 3 ? m_lTokens[3] : Orn::String();
    // The index is toInt of the second token; a negative one addresses the sequence, and one past
    // the end throws.
    m_pAnimation->setFrameProp(m_sCurrentSequence.getBuffer(), m_lTokens[1].toInt(), m_lTokens[2].getBuffer(),
        sValue.getBuffer());
}
