// Shortcuts every screen carries to the application's images, texts, sounds
// and cursors (the font helpers beside them are in tessel/ui/fonts/FontFitting.h).
#pragma once

#include "orn2/SmartPtr.h"
#include "orn2/String.h"

class GameApp;
class Image;
class Sample;

// A mixin without data (the last base of GameMode). Each shortcut forwards
// to the application (GameApp::get), which must exist. Main thread only.
class MethodShortcuts {
public:
    virtual ~MethodShortcuts() {}

    virtual GameApp* getApp();
    // A new image through the video driver: flags 0 opaque black, any other
    // value transparent with an alpha channel.
    virtual Orn::SmartPtr<Image> createImage(int nWidth, int nHeight, int nFlags);
    // The cached image of that resource name.
    virtual Orn::SmartPtr<Image> getImage(const char* pszName);
    // The localised text of the key; the key itself when there is none.
    virtual const char* getString(const char* pszKey);
    virtual Orn::SmartPtr<Sample> getSample(const char* pszName);
    // The theme's cursor of that name (its default cursor for unknown names).
    virtual Orn::SmartPtr<Image> getCursor(const char* pszName);
};
