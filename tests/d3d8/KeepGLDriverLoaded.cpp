// Mesa unloads its software rasteriser when the last window goes, taking
// the names of its own never-freed allocations with it, so the leak checker
// of the sanitizer build could neither name nor suppress them. Loading it
// once more, never to be unloaded, keeps them attributable (see
// tests/xvfb-leaks.supp).
#include <dlfcn.h>
#include <glob.h>

namespace {

struct KeepGLDriverLoaded {
    KeepGLDriverLoaded()
    {
        glob_t found;
        if (glob("/usr/lib/*/dri/swrast_dri.so", 0, nullptr, &found) == 0) {
            for (size_t i = 0; i < found.gl_pathc; ++i)
                dlopen(found.gl_pathv[i], RTLD_LAZY | RTLD_NODELETE);
        }
        globfree(&found);
    }
};

const KeepGLDriverLoaded s_keep;

} // namespace
