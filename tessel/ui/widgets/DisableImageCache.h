// A scope that switches the application's image cache off for its lifetime,
// so pictures loaded meanwhile are not kept.
#pragma once

class DisableImageCache {
public:
    DisableImageCache();
    // Restores the state the cache had when this was made.
    virtual ~DisableImageCache();
    DisableImageCache(const DisableImageCache&) = delete;
    DisableImageCache& operator=(const DisableImageCache&) = delete;

private:
    bool m_bWasEnabled;
};
