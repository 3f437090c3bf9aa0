// The pouring jars: the "Jar" word, the opening, selecting and pouring
// jars with their glows and level marks, and the two clicks on the pot
// that pour the measure in and solve it.
#include "corvane2/puzzles/PuzzleSodaGallon.h"

#include "corvane2/puzzles/IPuzzleChrome.h"
#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCPlayAnimation.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCRemove.h"
#include "tessel/graphics/controllers/SCSinusoidAlpha.h"
#include "tessel/graphics/particles/Particle.h"
#include "tessel/graphics/particles/ParticleEmitter.h"

#include <initializer_list>

namespace {

// Jars stand dimmed; the selected jar and a pour's target at full light.
const Color kDimmed(128, 128, 128, 255);
const Color kLit(255, 255, 255, 255);

// The level mark sits just above its jar, and the opening and its highlight sit above every jar
// picture.
enum { GLOW_Z = 15, JAR_Z = 16, MARK_Z = 17, POUR_Z = 17, START_Z = 17, START_HIGHLIGHT_Z = 18 };
// The pot's layers all lie below the glows at 15: steam behind the fire, then the pot, the boil's
// particles, and the pot's pour-in picture on top.
enum { STEAM_Z = 10, FIRE_Z = 11, POT_Z = 12, BOIL_Z = 13, POT_POUR_Z = 14 };

// The queue of effects: each runs when the one before it has ended.
SCQueue* queueOf(SpriteController* pFirst, SpriteController* pSecond, SpriteController* pThird = nullptr)
{
    SCQueue* pQueue = new SCQueue();
    pQueue->add(pFirst);
    pQueue->add(pSecond);
    // A null third effect is left out, so the same helper builds queues of two effects.
    if (pThird)
        pQueue->add(pThird);
    return pQueue;
}

} // namespace

// --- PSGJarGlow ---

void PSGJarGlow::start()
{
    ORN_TRACE();
    // The two glows take their first two arguments swapped, so as one brightens the other dims.
    m_pGlow1->addController(new SCSinusoidAlpha(0.0f, 1.0f, 0.5f, 0.0f));
    m_pGlow2->addController(new SCSinusoidAlpha(1.0f, 0.0f, 0.5f, 0.0f));
}

void PSGJarGlow::stop()
{
    ORN_TRACE();
    // Alpha goes to 0 after the controllers are dropped, so each glow vanishes at once instead of
    // staying at whatever level its sine had reached.
    for (Sprite* pGlow : { m_pGlow1.get(), m_pGlow2.get() }) {
        pGlow->removeAllControllers();
        pGlow->setAlpha(0.0f);
    }
}

// --- PuzzleSodaGallon ---

// The fewest tokens of each line count the word itself.
const ReaderWord<PuzzleSodaGallon> PuzzleSodaGallon::s_aWords[] = {
    { "jar", 3, &PuzzleSodaGallon::wordJar },
};

// The puzzle starts in the opening state, so the default branch of onMouseUp ignores clicks until
// onIntroDone; -1 means no jar is selected.
PuzzleSodaGallon::PuzzleSodaGallon(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs),
      m_nSelected(-1),
      m_nState(STATE_INTRO),
      m_pSfxBoil(new SoundSample("sfx_boil_loop")),
      m_pSfxFizz(new SoundSample("sfx_fizz_loop"))
{
    ORN_TRACE();
}

PuzzleSodaGallon::~PuzzleSodaGallon()
{
    // Each glow record is created in wordJar and held only through this raw-pointer list, so it is
    // deleted here; its two sprites are held by its smart pointers.
    for (PSGJarGlow* pGlow : m_lGlows)
        delete pGlow;
    m_lGlows.clear();
}

bool PuzzleSodaGallon::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    // The puzzle's own words are tried first, and any line they do not match falls through to the
    // common puzzle words.
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

void PuzzleSodaGallon::wordJar(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The level marks write the amount in two digits.
    const int nAmount = getIntInRange(lTokens, 1, 0, MAX_CAPACITY);
    // The amount is range-checked before the capacity, so a line such as "Jar 5 3" passes both
    // range checks and then fails at the comparison below.
    const int nCapacity = getIntInRange(lTokens, 2, 1, MAX_CAPACITY);
    // A jar over its brim would make a pour take more than the target holds.
    if (nAmount > nCapacity)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Jar amount %d above its capacity %d in %s", nAmount, nCapacity,
                getLocation().getBuffer())
                .getBuffer());
    // n is read before the appends, so it is the new jar's index; the amounts, capacities, glows,
    // jar sprites and marks all grow together and share that index.
    const int n = m_lAmounts.size();
    m_lAmounts.append(nAmount);
    m_lCapacities.append(nCapacity);
    Orn::SmartPtr<Sprite> pGlow1 = addSprite(
        Orn::SmartPtr<Sprite>(new Sprite(Orn::String::format("c09_s02_%d_glow_01", n).getBuffer(), m_offset, GLOW_Z)));
    Orn::SmartPtr<Sprite> pGlow2 = addSprite(
        Orn::SmartPtr<Sprite>(new Sprite(Orn::String::format("c09_s02_%d_glow_02", n).getBuffer(), m_offset, GLOW_Z)));
    pGlow1->setAlpha(0.0f);
    pGlow2->setAlpha(0.0f);
    m_lGlows.append(new PSGJarGlow(pGlow1, pGlow2));
    Orn::SmartPtr<Sprite> pJar = addSprite(Orn::SmartPtr<Sprite>(
        new Sprite(Orn::String::format("c09_s02_%d_%d", n, nAmount).getBuffer(), m_offset, JAR_Z)));
    pJar->setColor(kDimmed);
    m_lJarSprites.append(pJar);
    // The mark stays "empty" until updateLevelMarks runs at the end of the opening.
    m_lLevelMarks.append(addSprite(Orn::SmartPtr<Sprite>(new Sprite("empty", pJar->getPosition(), MARK_Z))));
}

// --- Life cycle ---

void PuzzleSodaGallon::onEnter()
{
    ORN_TRACE();
    PuzzleMode::onEnter();
    readPuzzleScript();
    // Jar 2 is hidden behind the opening and clicked for the player after
    // it: a shorter script would fail in the middle of the opening.
    if (m_lAmounts.size() < 3)
        failTooFewLines("Jar", m_lAmounts.size(), 3, "the opening ends by clicking the third jar for the player");
    // With no selection, the opening's click on jar 2 takes the select branch of clickJars.
    m_nSelected = -1;

    GameApp* pApp = GameApp::get();
    // The pot is kept because pot clicks hit-test it and the sparkles attach to it; it plays
    // "default", while the pour-in picture plays "right" from the same animation.
    m_pPotSprite = new AnimSprite(pApp->getAnimation("c09_s02_boil_wrong.anim"), m_offset, POT_Z);
    addSprite(m_pPotSprite);
    m_pPotSprite->play("default", 0.0f, -1);
    m_pPotSprite->addController(new SCPlayAnimation(false, false));
    // The steam and the fire run by themselves; nothing keeps them.
    const struct {
        const char* pszAnimation;
        int nZ;
    } aLoops[] = { { "c09_s02_steam.anim", STEAM_Z }, { "c09_s02_fire.anim", FIRE_Z } };
    for (const auto& loop : aLoops) {
        Orn::SmartPtr<AnimSprite> pSprite(new AnimSprite(pApp->getAnimation(loop.pszAnimation), m_offset, loop.nZ));
        addSprite(pSprite);
        pSprite->addController(new SCPlayAnimation(false, false));
    }
    playSound("sfx_pour_flour", false, -1);

    Orn::SmartPtr<AnimSprite> pStart(
        new AnimSprite(pApp->getAnimation("c09_s02_start_animation.anim"), m_offset, START_Z));
    addSprite(pStart);
    // Only the opening reports CB_INTRO_DONE before removing itself; its highlight just plays and
    // goes, so only the opening moves the state.
    pStart->addController(
        queueOf(new SCPlayAnimation(false, false), new SCCallback(this, CB_INTRO_DONE, nullptr), new SCRemove()));
    Orn::SmartPtr<AnimSprite> pStartHighlight(
        new AnimSprite(pApp->getAnimation("c09_s02_start_animation_highlight.anim"), m_offset, START_HIGHLIGHT_Z));
    addSprite(pStartHighlight);
    pStartHighlight->addController(queueOf(new SCPlayAnimation(false, false), new SCRemove()));
    // The check for at least three jars above keeps this index valid; onIntroDone shows the jar
    // again.
    m_lJarSprites[2]->setVisible(false);

    // The emitter is advanced only by onUpdate, and its particles are handed to the puzzle at the
    // first pot click.
    m_pBoilEmitter = new ParticleEmitter(this);
    m_pBoilEmitter->load("c09_s02_boil5.emitter");
    m_pBoilEmitter->setPosition(m_offset + Point(150.0f, 240.0f));
    m_pBoilEmitter->setBaseZ(BOIL_Z);
    m_pSfxBoil->playLooped();
}

void PuzzleSodaGallon::onUpdate(float dt)
{
    ORN_TRACE();
    // Once the measure is in the pot its particles go on by themselves.
    if (m_nState != STATE_IN_POT && m_nState != STATE_DONE && m_pBoilEmitter)
        m_pBoilEmitter->update(dt);
    // The boil advances before the base's update in each frame.
    PuzzleMode::onUpdate(dt);
}

void PuzzleSodaGallon::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    switch (nId) {
    case CB_POUR_DONE:
        onPourDone();
        break;
    case CB_INTRO_DONE:
        onIntroDone();
        break;
    case CB_POT_POUR_DONE: {
        // A single sparkle up and to the right of the pot's centre calls for the last click, after
        // the six of the measure were cleared.
        const Point offsets[] = { Point(20.0f, -20.0f) };
        highlightPot(offsets, 1);
        break;
    }
    default:
        PuzzleMode::onCallback(nId, pData);
        break;
    }
}

void PuzzleSodaGallon::onIntroDone()
{
    ORN_TRACE();
    m_nState = STATE_PLAYING;
    m_lJarSprites[2]->setVisible(true);
    updateLevelMarks();
    // Jar 2 comes up selected when it holds anything.
    Point centre = m_lJarSprites[2]->getPhysicalBounds().getCenter();
    // The click goes through the whole onMouseUp path in the playing state, so jar 2 is selected
    // only if the centre of its bounds passes the pixel test and the jar is not empty.
    onMouseUp(MOUSE_LEFT, static_cast<int>(centre.x), static_cast<int>(centre.y));
}

// --- Play ---

bool PuzzleSodaGallon::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    // Every release is consumed, whether or not any branch below acts on it.
    if (PuzzleMode::onMouseUp(nButton, x, y) || isFinished())
        return true;
    switch (m_nState) {
    case STATE_PLAYING:
        clickJars(x, y);
        break;
    case STATE_MEASURED:
        if (!m_pPotSprite->hitTestBounds(x, y))
            break;
        clearPotHighlight();
        // Only the first jar that holds the measure changes to its measured picture, even if
        // several hold 2.
        for (int i = 0; i < m_lAmounts.size(); ++i) {
            if (m_lAmounts[i] == MEASURE) {
                m_lJarSprites[i]->setImageByName(Orn::String::format("c09_s02_correct_%d", i).getBuffer());
                m_lLevelMarks[i]->setImageByName("empty");
                break;
            }
        }
        // Once handed to the puzzle, the particles keep moving after onUpdate stops advancing the
        // emitter in the in-pot state.
        addParticles(m_pBoilEmitter->releaseParticles());
        m_pPotPourSprite =
            new AnimSprite(GameApp::get()->getAnimation("c09_s02_boil_wrong.anim"), m_offset, POT_POUR_Z);
        addSprite(m_pPotPourSprite);
        m_pPotPourSprite->play("right", 0.0f, -1);
        m_pPotPourSprite->addController(
            queueOf(new SCPlayAnimation(false, false), new SCCallback(this, CB_POT_POUR_DONE, nullptr)));
        playSound("sfx_pour_flour", false, -1);
        m_pSfxFizz->playLooped();
        m_pSfxBoil->stop();
        m_nState = STATE_IN_POT;
        break;
    case STATE_IN_POT:
        if (!m_pPotSprite->hitTestBounds(x, y))
            break;
        clearPotHighlight();
        m_nState = STATE_DONE;
        // The state changes before the solve callback, so later clicks fall to the default branch.
        onCallback(CB_SOLVED, nullptr);
        m_pSfxFizz->stop();
        break;
    default:
        // The opening, a pour, or finished: clicks are ignored.
        break;
    }
    return true;
}

void PuzzleSodaGallon::clickJars(int x, int y)
{
    ORN_TRACE();
    const Point p(static_cast<float>(x), static_cast<float>(y));
    int nTarget = -1;
    // The selected jar is skipped, so clicking it again finds no target and deselects it.
    for (int i = 0; i < m_lJarSprites.size(); ++i) {
        if (i != m_nSelected && m_lJarSprites[i]->hitTestPixel(p, 0)) {
            nTarget = i;
            break;
        }
    }
    if (nTarget < 0) {
        // Off the other jars (the selected one included): deselect.
        if (m_nSelected >= 0) {
            m_lJarSprites[m_nSelected]->setColor(kDimmed);
            m_nSelected = -1;
            stopGlows();
        }
        return;
    }
    if (m_nSelected < 0) {
        // An empty jar has nothing to pour.
        if (m_lAmounts[nTarget] == 0)
            return;
        playSound("sfx_puzzle_piece_place", false, -1);
        m_nSelected = nTarget;
        m_lJarSprites[nTarget]->setColor(kLit);
        for (int i = 0; i < m_lGlows.size(); ++i) {
            // Only the other jars with room glow, which are the jars the selection can pour into;
            // a full jar stays dark.
            if (i != nTarget && m_lAmounts[i] != m_lCapacities[i])
                m_lGlows[i]->start();
        }
        return;
    }
    // A full target takes nothing.
    if (m_lAmounts[nTarget] < m_lCapacities[nTarget])
        pour(m_nSelected, nTarget);
}

void PuzzleSodaGallon::pour(int nSource, int nTarget)
{
    ORN_TRACE();
    m_lJarSprites[nTarget]->setColor(kLit);
    stopGlows();
    // The source shows its pouring picture toward the target, and its mark is cleared until the
    // pour ends.
    m_lJarSprites[nSource]->setImageByName(Orn::String::format("c09_s02_column_%d_%d", nTarget, nSource).getBuffer());
    m_lLevelMarks[nSource]->setImageByName("empty");
    Orn::String sTarget = Orn::String::format("%d", nTarget);
    // The key joins the template name and the target, for example "c09_p03_sodapour.template1" for
    // target 1, so each target has its own key.
    Orn::String sKey = Orn::String("c09_p03_sodapour.template") + sTarget;
    m_pPourSprite = new AnimSprite(GameApp::get()->getAnimationWithParams("c09_p03_sodapour.template", sKey.getBuffer(),
                                       Orn::List<Orn::String>(sTarget)),
        m_offset, POUR_Z);
    addSprite(m_pPourSprite);
    m_pPourSprite->addController(
        queueOf(new SCPlayAnimation(false, false), new SCCallback(this, CB_POUR_DONE, nullptr)));
    playSound("sfx_pour_flour", false, -1);
    // The amounts change at once, while the pictures change only when the pour ends. For example,
    // a source holding 5 and a target of capacity 3 holding 1 give free 2 and moved 2, so the
    // target ends at 3 and the source at 3.
    const int nFree = m_lCapacities[nTarget] - m_lAmounts[nTarget];
    const int nMoved = nFree < m_lAmounts[nSource] ? nFree : m_lAmounts[nSource];
    m_lAmounts[nTarget] += nMoved;
    m_lAmounts[nSource] -= nMoved;
    // Clicks are ignored until CB_POUR_DONE returns the state to playing.
    m_nState = STATE_POURING;
}

void PuzzleSodaGallon::onPourDone()
{
    ORN_TRACE();
    m_nState = STATE_PLAYING;
    m_nSelected = -1;
    // Every jar is redrawn dimmed, which also puts out the lit source and target.
    updateJarPictures();
    removeSprite(m_pPourSprite);
    // The pour sprite is released after it is removed, so getPour returns null between pours.
    m_pPourSprite.release();
    updateLevelMarks();
    // Only the end of a pour measures: a jar that holds 2 by the script
    // does not count before then.
    if (isSolved()) {
        m_nState = STATE_MEASURED;
        const Point offsets[] = { Point(0.0f, 0.0f), Point(-50.0f, 0.0f), Point(50.0f, 0.0f), Point(0.0f, -50.0f),
            Point(-50.0f, -50.0f), Point(50.0f, -50.0f) };
        // Six sparkles in two rows around the pot's centre call for the pot click.
        highlightPot(offsets, 6);
    }
}

bool PuzzleSodaGallon::isSolved() const
{
    for (int nAmount : m_lAmounts) {
        if (nAmount == MEASURE)
            return true;
    }
    return false;
}

void PuzzleSodaGallon::stopGlows()
{
    ORN_TRACE();
    for (PSGJarGlow* pGlow : m_lGlows)
        pGlow->stop();
}

void PuzzleSodaGallon::updateJarPictures()
{
    ORN_TRACE();
    for (int i = 0; i < m_lJarSprites.size(); ++i) {
        m_lJarSprites[i]->setImageByName(Orn::String::format("c09_s02_%d_%d", i, m_lAmounts[i]).getBuffer());
        m_lJarSprites[i]->setColor(kDimmed);
    }
}

void PuzzleSodaGallon::updateLevelMarks()
{
    ORN_TRACE();
    for (int i = 0; i < m_lLevelMarks.size(); ++i) {
        // Jar letters a, b, c, ...; the amount in two digits.
        Orn::String sMark = m_lAmounts[i] == 0
            ? Orn::String("empty")
            : Orn::String::format("c09_s02_%c_%02d_highlight", static_cast<char>('a' + i), m_lAmounts[i]);
        m_lLevelMarks[i]->setImageByName(sMark.getBuffer());
    }
}

void PuzzleSodaGallon::highlightPot(const Point* pOffsets, int nCount)
{
    ORN_TRACE();
    // The game's chrome sparkles; any other customiser has none.
    IPuzzleChrome* pChrome = dynamic_cast<IPuzzleChrome*>(getCustomizer());
    // The pot is null until onEnter creates it, and in that case nothing is attached.
    if (!pChrome || !m_pPotSprite)
        return;
    Orn::List<Point> lOffsets;
    for (int i = 0; i < nCount; ++i)
        lOffsets.append(pOffsets[i]);
    pChrome->addHighlightEmitters(m_pPotSprite, lOffsets);
}

void PuzzleSodaGallon::clearPotHighlight()
{
    ORN_TRACE();
    if (IPuzzleChrome* pChrome = dynamic_cast<IPuzzleChrome*>(getCustomizer()))
        pChrome->clearHighlightEmitters();
}
