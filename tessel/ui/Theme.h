// The engine's style sheet: button and frame styles, fonts, cursors and
// widget looks, filled from a ".theme" file; one is current in GameApp.
#pragma once

#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"

class Font;
class FontFactory;
class Image;

// Made with new and held through Orn::SmartPtr. The operations below are
// those the application object uses.
class Theme : public Orn::RefCountedObject {
public:
    // Holds only the built-in defaults; reads no file.
    Theme();
    ~Theme() override;

    // Reads a theme file into the theme; a bad file throws.
    void load(const char* pszFileName);
    // The theme's font of that name, else "System::DefaultFont".
    Orn::SmartPtr<Font> getFont(const char* pszName);
    // The cursor registered under the empty name; may be null.
    Orn::SmartPtr<Image> getDefaultCursor();

    // Process-wide: the factory that makes fonts of a class; a later
    // registration under the same name replaces the earlier one.
    static void registerFontFactory(const char* pszClassName, Orn::SmartPtr<FontFactory> pFactory);
};
