// The foundation's one warning sink.
#include "orn2/Warnings.h"

#include "orn2/CallTrace.h"

namespace Orn {

namespace {
// A file-wide pointer holds the installed sink; warn forwards each text to it only when one is
// set, turning a null text into an empty one.
WarningSink s_pfnWarningSink = nullptr;
} // namespace

void setWarningSink(WarningSink pfnSink) { s_pfnWarningSink = pfnSink; }

WarningSink getWarningSink() { return s_pfnWarningSink; }

void warn(const char* pszText)
{
    ORN_TRACE();
    if (s_pfnWarningSink)
        s_pfnWarningSink(pszText ? pszText : "");
}

} // namespace Orn
