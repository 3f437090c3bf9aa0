// The video cut-scene screen: pre-rendered videos played one after another
// on a black backdrop, with a skip button, at 30 frames a second.
#pragma once

#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/core/events/CallbackTrigger.h"
#include "tessel/graphics/VideoSprite.h"
#include "tessel/ui/widgets/CustomButton.h"

// One queued video: where and how large it shows, and whether Escape and
// space skip it.
struct VideoNode {
    Orn::String m_sName;
    int m_nX;
    int m_nY;
    float m_fScale;
    bool m_bSkippable;
};

// Made and pushed by the case map (a video step) or a hidden-object scene
// (its "videocutscene" command, which sets the trigger to itself with 3000
// so its action goes on when the videos are over). Opaque and exclusive:
// nothing below is drawn, updated or given input while it is on the stack.
// The application runs at 30 frames a second from its construction until
// it is destroyed. The first update starts the first video; a finished or
// skipped one gives way to the next on the following update; with none
// left the screen closes and fires its trigger. A video that cannot be
// found is logged and passed over at once. A left click jumps 3 s ahead;
// a video pauses while another screen covers this one or the window has
// lost the focus. Main thread only.
class VideoCutsceneMode : public GameMode, public CallbackTrigger {
public:
    enum { FRAME_RATE = 30 };
    // Callback id of the skip button.
    enum { CB_SKIP = 0 };

    // The video (a resource name) at (x, y) in that scale; skippable: by
    // Escape and space too (the skip button always skips).
    VideoCutsceneMode(const char* pszName, int x, int y, float fScale, bool bSkippable);
    // Gives the application back the frame rate it had.
    ~VideoCutsceneMode() override;

    // Queues another video after those already queued.
    void addVideo(const char* pszName, int x, int y, float fScale, bool bSkippable);

    // The skip button (0) skips the current video.
    void onCallback(int nId, void* pData) override;
    // The black backdrop, the cursor, the music context "Scene" (music
    // playing goes on), the skip button in the top-right corner.
    void onEnter() override;
    // The video goes, the queue is emptied, the cursor shows.
    void onClose() override;
    // Off the stack: the trigger fires.
    void onClosed() override;
    void onActivate() override;
    void onDeactivate(GameMode* pNewTop) override;
    // Plays the video while the screen is on top and the window has the
    // focus, else pauses it.
    virtual void refreshPlayState();

    void onUpdate(float dt) override;
    // Escape or space skip a skippable video; every key is taken.
    bool onKeyUp(int nKey, int nModifiers) override;
    // The left button jumps 3 s ahead; every button is taken.
    bool onMouseUp(int nButton, int x, int y) override;
    void onFocusGained() override;
    void onFocusLost() override;

    // Takes the next video out of the queue and starts it.
    void startNextVideo();
    // The current video goes; with none queued the screen closes.
    void skipVideo();

    // For tests and the screens that look at the playing video.
    Orn::SmartPtr<VideoSprite> getVideo() const { return m_pVideo; }
    int getQueuedCount() const { return m_lQueue.size(); }
    bool isSkippable() const { return m_bSkippable; }
    int getSavedFrameRate() const { return m_nSavedFrameRate; }
    Orn::SmartPtr<CustomButton> getSkipButton() const { return m_pSkipButton; }

private:
    // Removes the video from the screen, when there is one.
    void dropVideo();
    // Closes the screen once (a second request in the same frame finds it
    // closed).
    void closeOnce();

    Orn::SmartPtr<VideoSprite> m_pVideo;
    bool m_bSkippable;
    // Owned.
    Orn::List<VideoNode*> m_lQueue;
    int m_nSavedFrameRate;
    bool m_bHasFocus;
    bool m_bActive;
    Orn::SmartPtr<CustomButton> m_pSkipButton;
};
