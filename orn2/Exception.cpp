// Exception construction, copying and the optional report hook.
#include "orn2/Exception.h"

#include "orn2/ScopeGuard.h"

#include <cstring>

namespace Orn {

namespace {
Exception::ReportHook s_pfnReportHook = nullptr;

char* copyText(const char* pszText)
{
    if (!pszText)
        pszText = "";
    std::size_t n = std::strlen(pszText);
    char* p = new char[n + 1];
    std::memcpy(p, pszText, n + 1);
    return p;
}
} // namespace

void Exception::setReportHook(ReportHook pfnHook) { s_pfnReportHook = pfnHook; }

// The snapshot is member-initialised before the constructor's own frame is
// pushed, so its innermost entry is the function that raised the exception.
Exception::Exception(const char* pszFile, int nLine, const char* pszMessage)
    : m_trace(),
      m_pszMessage(nullptr),
      m_pszFile(nullptr),
      m_nLine(nLine)
{
    ORN_TRACE();
    m_pszMessage = copyText(pszMessage);
    m_pszFile = copyText(pszFile);
    // Reported while the object is still the base class: the report names
    // every exception "Exception".
    if (s_pfnReportHook) {
        // A failing log write goes on to the raiser; no destructor runs for
        // this half-made object, so its texts are freed here.
        ScopeGuard undo([this] {
            delete[] m_pszMessage;
            delete[] m_pszFile;
            m_pszMessage = m_pszFile = nullptr;
        });
        s_pfnReportHook(*this);
        undo.dismiss();
    }
}

Exception::Exception(const Exception& other)
    : std::exception(other),
      m_trace(),
      m_pszMessage(nullptr),
      m_pszFile(nullptr),
      m_nLine(other.m_nLine)
{
    ORN_TRACE();
    setMessage(other.m_pszMessage);
    m_pszFile = copyText(other.m_pszFile);
}

Exception::~Exception()
{
    delete[] m_pszMessage;
    delete[] m_pszFile;
}

const char* Exception::getClassName() const { return "Exception"; }
const char* Exception::getMessage() const { return m_pszMessage ? m_pszMessage : ""; }

void Exception::setMessage(const char* pszMessage)
{
    char* pszNew = copyText(pszMessage);
    delete[] m_pszMessage;
    m_pszMessage = pszNew;
}

const char* Exception::what() const noexcept { return getMessage(); }

const char* Exception::getFile() const { return m_pszFile ? m_pszFile : ""; }
int Exception::getLine() const { return m_nLine; }

} // namespace Orn
