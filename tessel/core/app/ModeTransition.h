// A short-lived screen that hides a change of screens behind an effect: it
// plays the first half (towards black), makes the change while nothing is
// visible, and hands over to a follow-up that plays the second half.
#pragma once

#include "orn2/List.h"
#include "tessel/core/app/GameMode.h"

// Whoever makes a transition hands it over: to GameApp::pushModeWithTransition,
// GameMode::startTransition or GameMode::setCloseTransition. From its push on
// the mode stack owns it and deletes it after it closed. See-through, so the
// screen below stays visible, but neither updated nor given input.
//
// The order of activations, with activate-after-fade on (the default, which
// the follow-up inherits): the push deactivates the old top; at the switch
// the target is pushed (entered, not activated) or closed without anyone
// being activated or deactivated; the follow-up's push deactivates the
// screen now below it; its end activates that screen.
class ModeTransition : public GameMode {
public:
    ModeTransition();
    ~ModeTransition() override;

    // fadeOut: this is the first half, which ends with the switch. The
    // target is pushed at the switch, or closed with bCloseTarget. A new
    // target to push is owned until the switch: a transition deleted before
    // it deletes the target too; a target to close is never owned.
    virtual void start(bool bFadeOut, GameMode* pTarget, bool bCloseTarget);
    // Starts the transition's first half towards the target and pushes it,
    // which hands it to the stack (GameApp::pushModeWithTransition and
    // GameMode::startTransition come here). While another transition's
    // first half is on top, the new one joins it instead: its target is
    // switched at that black screen too (closes before pushes, each in the
    // order asked for) and it is deleted there, unseen. While another's
    // second half is on top, that one ends at once.
    static void launch(ModeTransition* pTransition, GameMode* pTarget, bool bCloseTarget);
    // A new transition of the same effect for the second half.
    virtual ModeTransition* createFollowUp() = 0;
    // Advances the effect by dt seconds; true while it still runs.
    virtual bool step(float dt) = 0;

    // Off: the screen revealed by the switch is activated at the switch
    // instead of when the follow-up ends.
    void setActivateAfterFade(bool bAfter) { m_bActivateAfterFade = bAfter; }
    bool getActivateAfterFade() const { return m_bActivateAfterFade; }
    bool isFadeOut() const { return m_bFadeOut; }
    GameMode* getTarget() const { return m_pTarget; }
    bool getCloseTarget() const { return m_bCloseTarget; }

    // Steps the effect, at most 1/30 s at a time, and finishes when it ends.
    void onUpdate(float dt) override;

protected:
    // The end of this half: the switch and the follow-up's push for the
    // first half, the transition's own end for the second.
    void finish();

private:
    // The targets (this one's and the joined ones') pushed or closed, with
    // activation as the stack decides; the joined transitions are deleted.
    void switchTargets();
    // Whether the destructor deletes the target: a new screen not switched.
    bool ownsTarget() const;

    GameMode* m_pTarget;
    bool m_bActivateAfterFade;
    bool m_bCloseTarget;
    bool m_bFadeOut;
    bool m_bSwitched;
    // Transitions asked for while this one went black; owned.
    Orn::List<ModeTransition*> m_lJoined;
};
