// A screen on the application's mode stack: flags, life cycle and hooks, its
// sprites in z-ordered layers, its controls with hover and focus, its
// tooltips, and its own input handlers, update targets and event listeners.
#pragma once

#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/GlobalEventListenerHolder.h"
#include "tessel/core/events/ICallbackTarget.h"
#include "tessel/core/events/IGlobalEventListener.h"
#include "tessel/core/events/IInputHandler.h"
#include "tessel/core/app/ISpriteHolder.h"
#include "tessel/core/events/IUpdateTarget.h"
#include "tessel/core/events/InputHandlerHolder.h"
#include "tessel/core/app/MethodShortcuts.h"
#include "tessel/core/app/SpriteLayer.h"
#include "tessel/core/app/Tooltip.h"
#include "tessel/core/events/Point.h"
#include "tessel/core/events/UpdateTargetHolder.h"
#include "tessel/graphics/Rect.h"

class Image;
class ModeTransition;
class Particle;
class Sprite;

// Held by raw pointers on the mode stack and deleted by the application at
// the end of the outermost frame in which it closed; neither reference count
// of its bases decides its lifetime. A mode closes itself only while it is
// the top mode. Main thread only.
class GameMode : public ICallbackTarget,
                 public ISpriteHolder,
                 public IInputHandler,
                 public InputHandlerHolder,
                 public IUpdateTarget,
                 public UpdateTargetHolder,
                 public IGlobalEventListener,
                 public GlobalEventListenerHolder,
                 public MethodShortcuts {
public:
    // Flag bits, read by the update, input and drawing walks.
    enum {
        MF_LIVE = 0x1,           // updated and takes input
        MF_DRAWN = 0x2,          // a live mode is drawn only with this too
        MF_SEE_THROUGH = 0x4,    // the modes below stay visible
        MF_UPDATE_THROUGH = 0x8, // the mode below is updated too
        MF_INPUT_THROUGH = 0x10, // unconsumed input goes on below
        MF_CLEAR_FIRST = 0x20    // the screen is cleared to black first
    };
    // Life-cycle states.
    enum { MS_NEW = 0, MS_ON_STACK = 1, MS_SUSPENDED = 2, MS_CLOSED = 3 };

    // Live and drawn, new, every mouse button; the tooltip style is
    // "Tooltip" when the application's theme has a button style of that
    // name.
    GameMode();
    // Takes the tooltips' sprites out and frees the tooltips, empties the
    // layers (no sprite hooks), deletes the close transition.
    ~GameMode() override;
    GameMode(const GameMode&) = delete;
    GameMode& operator=(const GameMode&) = delete;

    // Ends the modes above this one, top first. Throws AssertFailException
    // "Assertion failed : this" when this mode is not on the stack (after
    // every mode has been ended).
    virtual void closeModesAbove();
    // Pushed for the first time: the mode builds its screen here.
    virtual void onEnter() {}
    // Before the mode leaves the stack for good; empties the layers here.
    virtual void onClose();
    // After it left.
    virtual void onClosed() {}
    // Before a suspended mode leaves the stack.
    virtual void onSuspend() {}
    // Became the top of the stack.
    virtual void onActivate() {}
    // Another mode was pushed over this one.
    virtual void onDeactivate(GameMode* /*pNewTop*/) {}
    // The subclass's own frame logic, first step of every frame update.
    virtual void onUpdate(float /*dt*/) {}

    // The mode's frame update, called by the application after the mode's
    // update targets: onUpdate, the effect controllers of the sprites that
    // have any, the particles, then the tooltip countdown. Subclasses put
    // their logic in onUpdate.
    void update(float dt) final;

    int getFlags() const { return m_nFlags; }
    void setFlags(int nFlags) { m_nFlags = nFlags; }
    void addFlags(int nBits) { setFlags(m_nFlags | nBits); }
    void removeFlags(int nBits) { setFlags(m_nFlags & ~nBits); }
    bool hasFlag(int nFlag) const { return (m_nFlags & nFlag) != 0; }
    bool isLive() const { return hasFlag(MF_LIVE); }
    bool isDrawn() const { return hasFlag(MF_DRAWN); }
    int getState() const { return m_nState; }
    void setState(int nState) { m_nState = nState; }
    // Mouse-button codes the mode takes (1 left, 2 middle, 4 right, 8 and 16 wheel).
    int getMouseButtonMask() const { return m_nMouseButtonMask; }
    void setMouseButtonMask(int nMask) { m_nMouseButtonMask = nMask; }
    // A mode stacked over another that keeps controls of its own under it
    // (a puzzle above the chrome it is played in) answers true for a point
    // it leaves to the modes below. Asked only of a live mode with the
    // input-through flag: the pointer's walks then pass over it at that
    // point (no hover, move, press or release), except that the mode which
    // took a press still hears the moves and the release of that press.
    // False here.
    virtual bool passesPointerAt(int /*x*/, int /*y*/) { return false; }
    // Whether the pointer's walks pass over this mode at the point, while
    // pHolder (null for none) holds the press: see passesPointerAt.
    bool isPassedOverAt(int x, int y, const GameMode* pHolder)
    {
        return this != pHolder && hasFlag(MF_INPUT_THROUGH) && passesPointerAt(x, y);
    }

    // Closes the mode: onClose, state closed, off the stack (deleted at the
    // end of the frame), onClosed. With a close transition set, that
    // transition is started instead (it closes the mode once the screen is
    // black) and belongs to the stack from then on. Only the top mode may:
    // any other throws FatalErrorException and nothing changes.
    void endMode();
    // Takes the mode off the stack without closing it; its owner may push
    // it again (it is not entered twice). Only the top mode may.
    void suspendMode();
    // The transition run when the mode ends; owned by the mode until then.
    // Replaces (and deletes) the one set before; null clears it.
    void setCloseTransition(ModeTransition* pTransition);
    ModeTransition* getCloseTransition() const { return m_pCloseTransition; }
    // Closes this mode behind the transition: starts it with this mode as
    // the target to close and pushes it, which hands it to the stack. A
    // null transition throws AssertFailException "Assertion failed :
    // pTransition".
    void startTransition(ModeTransition* pTransition);
    // Called by the application when the mode becomes the top, or when
    // pNewTop is pushed over it; both hide the tooltips first.
    void activate();
    void deactivate(GameMode* pNewTop);
    // The application's entry for a real pointer move reaching this mode:
    // restarts the tooltip countdown and moves a shown tooltip along.
    bool handleMouseMove(int x, int y);
    // The pointer's picture this mode chose while it was the top
    // (GameApp::setCursorImage); null while it has chosen none and shows
    // the pointer of the modes below. It stays with the mode off the stack
    // too, so that a suspended mode pushed again shows it again.
    void setOwnCursor(const Orn::SmartPtr<Image>& pImage);
    Orn::SmartPtr<Image> getOwnCursor() const;
    // A screen-covering black sprite at z-order -1000 with that alpha.
    Orn::SmartPtr<Sprite> addShade(float fAlpha);

    // Sprite layers. The draw layers hold every sprite, the control layers
    // the controls, the update layers the sprites with effect controllers.
    bool hasSprite(Orn::SmartPtr<Sprite> pSprite) override;
    Orn::SmartPtr<Sprite> addSprite(Orn::SmartPtr<Sprite> pSprite) override;
    // Null is ignored. Leaves every list, then the sprite's removal hook.
    void removeSprite(Orn::SmartPtr<Sprite> pSprite) override;
    bool hasControl(Orn::SmartPtr<Sprite> pControl) override;
    Orn::SmartPtr<Sprite> addControl(Orn::SmartPtr<Sprite> pControl) override;
    // Leaves the control layers (it stays drawn); a hovered or focused
    // control gets its leave or focus-lost event first.
    void removeControl(Orn::SmartPtr<Sprite> pControl) override;
    Orn::List<Orn::SmartPtr<Sprite>> getSprites() override;
    // Bulk: every layer emptied, no sprite hook, hover and focus dropped;
    // the sprites forget this mode as their holder.
    void clearSprites() override;
    // No check that the sprite is already registered.
    Orn::SmartPtr<Sprite> registerUpdate(Orn::SmartPtr<Sprite> pSprite);
    void unregisterUpdate(Orn::SmartPtr<Sprite> pSprite);
    // Re-places the sprite for its current z-order in the draw and control
    // layers (where registered); the update layers keep their order.
    void resortSprite(Orn::SmartPtr<Sprite> pSprite);
    // The control hit at the point: greatest z-order first, within a layer
    // the earliest added. Visibility is not consulted.
    Orn::SmartPtr<Sprite> getControlAt(int x, int y);
    Orn::SmartPtr<Sprite> getHover() const;
    // No events sent.
    void setHover(Orn::SmartPtr<Sprite> pControl);
    Orn::SmartPtr<Sprite> getFocus() const;
    // Focus gained on the new control, then focus lost on the old one;
    // nothing when it is already focused.
    void setFocus(Orn::SmartPtr<Sprite> pControl);
    const SpriteLayerList& getDrawLayers() const { return m_lDrawLayers; }
    const SpriteLayerList& getControlLayers() const { return m_lControlLayers; }
    const SpriteLayerList& getUpdateLayers() const { return m_lUpdateLayers; }

    // Particles the mode advances every frame (after the sprites' effect
    // controllers) until they die; typically handed over by an emitter.
    void addParticle(Orn::SmartPtr<Particle> pParticle);
    void addParticles(Orn::List<Orn::SmartPtr<Particle>> lParticles);
    // The list itself, not a copy.
    Orn::List<Orn::SmartPtr<Particle>>& getParticles() { return m_lParticles; }

    // --- Tooltips (GameModeTooltips.cpp) ---
    // A tooltip comes up when the pointer has rested for the delay over its
    // area, follows the pointer at the offset (or stays at its fixed
    // position), kept on the screen, and goes when the pointer leaves.
    // Pictures are button faces of the theme (state 0, natural width).

    // A new enabled tooltip over the area, fixed at the position unless it
    // is tooltipFollowsPointer(); its picture becomes a hidden sprite of
    // the mode at the greatest z-order.
    TooltipHandle addTooltip(const Rect& area, const char* pszText, const Point& position);
    // Takes the picture out of the mode and frees the tooltip.
    void removeTooltip(TooltipHandle hTooltip);
    // Each of these renders the picture again.
    void setTooltipText(TooltipHandle hTooltip, const char* pszText);
    // Empty: the mode's tooltip style.
    void setTooltipStyle(TooltipHandle hTooltip, const char* pszStyle);
    void setTooltipArea(TooltipHandle hTooltip, const Rect& area);
    void setTooltipEnabled(TooltipHandle hTooltip, bool bEnabled);
    void setTooltipFixed(TooltipHandle hTooltip, bool bFixed);
    // Also makes the tooltip fixed unless the position is
    // tooltipFollowsPointer() (it never clears the flag).
    void setTooltipPosition(TooltipHandle hTooltip, const Point& position);
    // Seconds; also restarts the running countdown with it.
    void setTooltipDelay(float fSeconds);
    void setTooltipOffset(const Point& offset) { m_tooltipOffset = offset; }
    void setTooltipDefaultStyle(const char* pszStyle) { m_sTooltipStyle = pszStyle; }
    Orn::String getTooltipDefaultStyle() const { return m_sTooltipStyle; }
    // Every tooltip picture of the mode hidden; the current one stays current.
    void hideTooltips();
    // Picks the tooltip under the pointer (unless the pointer is still over
    // the current one) and shows it by the pointer, or shows none.
    void showTooltip();
    // The countdown: when it runs out with no tooltip shown, showTooltip.
    void updateTooltips(float dt);
    // Null when none is shown.
    TooltipHandle getCurrentTooltip() const { return m_hCurrentTooltip; }
    const Orn::List<Tooltip*>& getTooltips() const { return m_lTooltips; }

private:
    typedef SpriteRegistration& (Sprite::*RegistrationOf)();

    static void insertSprite(SpriteLayerList& lLayers, const Orn::SmartPtr<Sprite>& pSprite, SpriteRegistration& reg);
    static void removeFromLayers(SpriteLayerList& lLayers, SpriteRegistration& reg);
    static void deleteLayers(SpriteLayerList& lLayers, RegistrationOf fnRegistration);
    static Orn::List<Orn::SmartPtr<Sprite>> collect(const SpriteLayerList& lLayers);
    // The top-mode check of endMode and suspendMode.
    void requireTopMode(const char* pszOperation);
    // The per-frame pass over the sprites with effect controllers.
    void updateSpriteControllers(float dt);
    // The tooltip's picture from its text and style, its visibility kept.
    void renderTooltip(Tooltip* pTooltip);
    // The destructor's part: every tooltip's picture out of the mode, then
    // every record freed.
    void freeTooltips();
    // "Tooltip" when the application's theme has that button style, else "".
    static Orn::String defaultTooltipStyle();

    int m_nFlags;
    int m_nState;
    SpriteLayerList m_lDrawLayers;
    SpriteLayerList m_lControlLayers;
    SpriteLayerList m_lUpdateLayers;
    Orn::SmartPtr<Sprite> m_pHover;
    Orn::SmartPtr<Sprite> m_pFocus;
    int m_nMouseButtonMask;
    // Records owned; removed and freed by the destructor.
    Orn::List<Tooltip*> m_lTooltips;
    TooltipHandle m_hCurrentTooltip;
    // Seconds until the tooltip under a resting pointer shows; negative:
    // run out, waiting for the next move.
    float m_fTooltipCountdown;
    float m_fTooltipDelay;
    Orn::String m_sTooltipStyle;
    Point m_tooltipOffset;
    // The transition run when this mode closes (a mode of its own); owned.
    ModeTransition* m_pCloseTransition;
    Orn::SmartPtr<Image> m_pOwnCursor;
    // Declared last so it is released first, while the layers its particles'
    // sprites leave still exist.
    Orn::List<Orn::SmartPtr<Particle>> m_lParticles;
};
