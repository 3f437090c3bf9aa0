// The exception log and the report every exception writes to it.
#include "orn2/ExceptionLog.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"

namespace Orn {

namespace {
// Released by the static clean-up at exit.
SmartPtr<Stream> s_pExceptionLog;
// Set while a report is written, so an exception raised by the log stream
// itself makes no report of its own (and no endless recursion).
bool s_bReporting = false;

class ReportingGuard {
public:
    ReportingGuard() { s_bReporting = true; }
    ~ReportingGuard() { s_bReporting = false; }
};

// Runs inside the base-class constructor, so the class name is always
// "Exception". Failures of the log's writes go on to the raiser.
void writeReport(const Exception& e)
{
    ORN_TRACE();
    if (s_bReporting)
        return;
    SmartPtr<Stream> pLog = s_pExceptionLog;
    if (!pLog)
        return;
    ReportingGuard guard;
    pLog->writeText("---------------------\n");
    pLog->writeText(
        String::format("%s in file %s, line %d : \n", e.getClassName(), e.getFile(), e.getLine()).getBuffer());
    pLog->writeText(e.getMessage());
    pLog->writeText("\n");
    pLog->writeText("---------------------\n");
}
} // namespace

void setExceptionLog(const SmartPtr<Stream>& pStream)
{
    ORN_TRACE();
    if (pStream == s_pExceptionLog)
        return;
    s_pExceptionLog = pStream;
    Exception::setReportHook(s_pExceptionLog ? &writeReport : nullptr);
}

SmartPtr<Stream> getExceptionLog() { return s_pExceptionLog; }

} // namespace Orn
