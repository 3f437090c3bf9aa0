// The exception family: every failure carries file, line, message and a copy
// of the call-trace stack as it stood when the exception was made.
#pragma once

#include "orn2/CallTrace.h"

#include <exception>

namespace Orn {

// A std::exception, so that one reaching std::terminate (thrown from a
// destructor, a noexcept function or past main) still prints its message.
class Exception : public std::exception {
public:
    Exception(const char* pszFile, int nLine, const char* pszMessage);
    // Takes a fresh snapshot at the moment of copying.
    Exception(const Exception& other);
    Exception& operator=(const Exception& other) = delete;
    virtual ~Exception();

    virtual const char* getClassName() const;
    virtual const char* getMessage() const;
    virtual void setMessage(const char* pszMessage);
    virtual const char* getFile() const;
    virtual int getLine() const;
    // The message.
    const char* what() const noexcept override;

    const CallTraceSnapshot& getTrace() const { return m_trace; }

    // Called once per construction when set: the stream layer installs the
    // writer of the process-wide exception log here.
    typedef void (*ReportHook)(const Exception& e);
    static void setReportHook(ReportHook pfnHook);

private:
    CallTraceSnapshot m_trace;
    char* m_pszMessage;
    char* m_pszFile;
    int m_nLine;
};

#define ORN_DECLARE_EXCEPTION(Name)                                                                                    \
    class Name : public ::Orn::Exception {                                                                             \
    public:                                                                                                            \
        Name(const char* pszFile, int nLine, const char* pszMessage) : ::Orn::Exception(pszFile, nLine, pszMessage) {} \
        Name(const Name& other) : ::Orn::Exception(other) {}                                                           \
        ~Name() override {}                                                                                            \
        const char* getClassName() const override { return #Name; }                                                    \
    }

ORN_DECLARE_EXCEPTION(AssertFailException);
ORN_DECLARE_EXCEPTION(FatalErrorException);
ORN_DECLARE_EXCEPTION(BadStreamFormatException);
ORN_DECLARE_EXCEPTION(ResourceException);
ORN_DECLARE_EXCEPTION(BadStateException);
ORN_DECLARE_EXCEPTION(FileAccessException);
ORN_DECLARE_EXCEPTION(BadParmException);

} // namespace Orn

// Throws ExceptionClass with this source position; the message is any text
// (format values first with Orn::String::format).
#define ORN_THROW(ExceptionClass, pszMessage) throw ExceptionClass(__FILE__, __LINE__, (pszMessage))

// A failed assertion throws AssertFailException "Assertion failed : <expr>".
#define ORN_ASSERT(expr)                                                                                               \
    do {                                                                                                               \
        if (!(expr))                                                                                                   \
            throw ::Orn::AssertFailException(__FILE__, __LINE__, "Assertion failed : " #expr);                         \
    } while (0)
