// The video driver's own record on a sprite (e.g. the vertex cache of a
// path); the sprite owns it and deletes it with itself.
#pragma once

class DrvSpriteData {
public:
    virtual ~DrvSpriteData() {}
};
