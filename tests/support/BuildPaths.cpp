#include "BuildPaths.h"

#include <mutex>
#include <set>
#include <string>

namespace {

// Joined paths live as long as the process, so callers may keep the
// pointer as they kept the literal it replaces.
const char* keep(const std::string& sPath)
{
    static std::mutex s_lock;
    static std::set<std::string> s_paths;
    std::lock_guard<std::mutex> guard(s_lock);
    return s_paths.insert(sPath).first->c_str();
}

} // namespace

const char* casewickBuildPath(const char* pszBelow) { return keep(std::string(CASEWICK_BUILD_ROOT) + "/" + pszBelow); }

const char* casewickSourcePath(const char* pszBelow)
{
    return keep(std::string(CASEWICK_SOURCE_ROOT) + "/" + pszBelow);
}
