// The maker of one class of fonts ("TrueType", "BitmapFont", "SimpleFont"),
// registered with the theme by class name; theme font blocks and game code
// build fonts through it from an argument list.
#pragma once

#include "orn2/List.h"
#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"

class Font;

// Held through Orn::SmartPtr by the theme's registry and by the fonts it
// made. Parameter indices address the factory's own argument grammar; the
// defaults say "no such parameter", which is what the glyph-sheet factories
// keep. Main thread only.
class FontFactory : public Orn::RefCountedObject {
public:
    ~FontFactory() override;

    // A new font from the arguments of a font block (the words after the
    // class name).
    virtual Orn::SmartPtr<Font> create(const Orn::List<Orn::String>& lArgs) = 0;
    // Writes numeric parameter nIndex into the arguments; false (nothing
    // written) when the factory has no such parameter.
    virtual bool setIntParam(Orn::List<Orn::String>& lArgs, int nIndex, int nValue);
    virtual bool setTextParam(Orn::List<Orn::String>& lArgs, int nIndex, const char* pszValue);
    // -1 when the factory has no such parameter.
    virtual int getIntParam(const Orn::List<Orn::String>& lArgs, int nIndex);
    // Empty when the factory has no such parameter.
    virtual Orn::String getTextParam(const Orn::List<Orn::String>& lArgs, int nIndex);
};
