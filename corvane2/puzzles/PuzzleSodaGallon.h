// The pouring jars: jars of whole amounts beside a pot boiling on a fire;
// pours run until the source is empty or the target full, until some jar
// holds exactly 2; then two clicks on the pot pour the measure in and
// solve it. With the record of a jar's two cross-fading glow pictures.
#pragma once

#include "hoframework/puzzles/PuzzleMode.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Sprite.h"

class ParticleEmitter;
class SoundSample;

// The two glow pictures of one jar, cross-fading once every two seconds
// while the jar could take a pour.
struct PSGJarGlow {
    PSGJarGlow(Orn::SmartPtr<Sprite> pGlow1, Orn::SmartPtr<Sprite> pGlow2) : m_pGlow1(pGlow1), m_pGlow2(pGlow2) {}

    void start();
    // Drops both pictures' effects and puts them out.
    void stop();

    Orn::SmartPtr<Sprite> m_pGlow1;
    Orn::SmartPtr<Sprite> m_pGlow2;
};

// Script words (any letter case): "Jar amount capacity" (the next jar;
// capacity 1 to 99, amount 0 to the capacity; at least three jars, since
// jar 2 starts hidden behind the opening animation), and the common puzzle
// words. Pictures, at the offset: jar n holding a "c09_s02_<n>_<a>", its
// glows "c09_s02_<n>_glow_01" / "_02", its level mark
// "c09_s02_<letter>_<aa>_highlight" (a for jar 0; "empty" when empty), the
// pouring jar "c09_s02_column_<target>_<source>", the measured jar
// "c09_s02_correct_<n>". Animations: the pot "c09_s02_boil_wrong.anim"
// (sequences "default" and "right"), "c09_s02_steam.anim",
// "c09_s02_fire.anim", the opening "c09_s02_start_animation.anim" and
// "c09_s02_start_animation_highlight.anim", the pour template
// "c09_p03_sodapour.template" (its parameter the target jar); the emitter
// "c09_s02_boil5.emitter" at the offset plus (150, 240). Any mouse button
// releases. Main thread only.
class PuzzleSodaGallon : public PuzzleMode {
public:
    // The puzzle's states.
    enum {
        STATE_INTRO = 0,    // the opening animation runs; clicks ignored
        STATE_PLAYING = 1,  // jars are selected and poured
        STATE_POURING = 2,  // a pour runs; clicks ignored
        STATE_MEASURED = 3, // a jar holds 2; waiting for a click on the pot
        STATE_IN_POT = 4,   // the measure is in the pot; waiting for the last click
        STATE_DONE = 5
    };
    // Callback ids of the puzzle's own effects.
    enum { CB_POUR_DONE = 0, CB_INTRO_DONE = 1, CB_POT_POUR_DONE = 2 };
    // The amount to measure.
    enum { MEASURE = 2 };
    enum { MAX_CAPACITY = 99 };

    // pszName is the engine word; the first argument names the script, read
    // when the screen is entered.
    PuzzleSodaGallon(const char* pszName, const Orn::List<Orn::String>& lArgs);
    ~PuzzleSodaGallon() override;

    // Some jar holds exactly the measure.
    virtual bool isSolved() const;

    // Reads the script, puts the pot on the fire and starts the opening
    // animation with jar 2 hidden.
    void onEnter() override;
    // The boil's particles until the measure is in the pot; the base's.
    void onUpdate(float dt) override;
    // Selects, deselects and pours jars, and clicks the pot; always consumed.
    bool onMouseUp(int nButton, int x, int y) override;
    // The puzzle's own effects (0 to 2); the rest is the base's.
    void onCallback(int nId, void* pData) override;
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;

    int getState() const { return m_nState; }
    int getSelected() const { return m_nSelected; }
    const Orn::List<int>& getAmounts() const { return m_lAmounts; }
    const Orn::List<int>& getCapacities() const { return m_lCapacities; }
    const Orn::List<Orn::SmartPtr<Sprite>>& getJarSprites() const { return m_lJarSprites; }
    const Orn::List<Orn::SmartPtr<Sprite>>& getLevelMarks() const { return m_lLevelMarks; }
    const Orn::List<PSGJarGlow*>& getGlows() const { return m_lGlows; }
    Orn::SmartPtr<AnimSprite> getPot() const { return m_pPotSprite; }
    // Null between pours.
    Orn::SmartPtr<AnimSprite> getPour() const { return m_pPourSprite; }

private:
    static const ReaderWord<PuzzleSodaGallon> s_aWords[];

    void wordJar(Orn::List<Orn::String>& lTokens);

    void clickJars(int x, int y);
    void pour(int nSource, int nTarget);
    void stopGlows();
    // Every jar shows its amount, dimmed.
    void updateJarPictures();
    void updateLevelMarks();
    void onPourDone();
    void onIntroDone();
    // The pot's highlight at these offsets from its centre, when the
    // game's chrome is there to show it.
    void highlightPot(const Point* pOffsets, int nCount);
    void clearPotHighlight();

    Orn::List<Orn::SmartPtr<Sprite>> m_lJarSprites;
    Orn::List<Orn::SmartPtr<Sprite>> m_lLevelMarks;
    // Owned.
    Orn::List<PSGJarGlow*> m_lGlows;
    Orn::List<int> m_lAmounts;
    Orn::List<int> m_lCapacities;
    // The selected jar, -1 for none.
    int m_nSelected;
    int m_nState;
    Orn::SmartPtr<AnimSprite> m_pPourSprite;
    Orn::SmartPtr<AnimSprite> m_pPotSprite;
    Orn::SmartPtr<AnimSprite> m_pPotPourSprite;
    Orn::SmartPtr<ParticleEmitter> m_pBoilEmitter;
    Orn::SmartPtr<SoundSample> m_pSfxBoil;
    Orn::SmartPtr<SoundSample> m_pSfxFizz;
};
