/* The C library's calls that FileFaults.h switches to failing. Written in C
   so that each definition matches the library's own declaration exactly.
   The program's own definitions come before the shared library's, so every
   call of the test program (its libraries linked in statically) lands here;
   the library's function is found behind this one with RTLD_NEXT. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static volatile int s_bRefuseMoves = 0;
/* Fixed storage: open may be called before any constructor runs. */
static char s_szRefusedPart[512];

void fileFaultsRefuseMoves(int bRefuse) { s_bRefuseMoves = bRefuse; }

void fileFaultsRefuseNewFiles(const char* pszPathPart)
{
    s_szRefusedPart[0] = 0;
    if (pszPathPart)
        snprintf(s_szRefusedPart, sizeof s_szRefusedPart, "%s", pszPathPart);
}

static void* next(const char* pszName)
{
    void* pFunction = dlsym(RTLD_NEXT, pszName);
    if (!pFunction) {
        fprintf(stderr, "FileFaults: no %s behind this one\n", pszName);
        _exit(70);
    }
    return pFunction;
}

int renameat2(int nOldFolder, const char* pszOld, int nNewFolder, const char* pszNew, unsigned int nFlags)
{
    typedef int (*Renameat2)(int, const char*, int, const char*, unsigned int);
    static Renameat2 s_pfnNext;
    if (s_bRefuseMoves) {
        errno = EINVAL;
        return -1;
    }
    if (!s_pfnNext)
        s_pfnNext = (Renameat2)next("renameat2");
    return s_pfnNext(nOldFolder, pszOld, nNewFolder, pszNew, nFlags);
}

int link(const char* pszFrom, const char* pszTo)
{
    typedef int (*Link)(const char*, const char*);
    static Link s_pfnNext;
    if (s_bRefuseMoves) {
        errno = EPERM;
        return -1;
    }
    if (!s_pfnNext)
        s_pfnNext = (Link)next("link");
    return s_pfnNext(pszFrom, pszTo);
}

typedef int (*Open)(const char*, int, ...);

static int openUnlessRefused(const char* pszName, Open* ppfnNext, const char* pszPath, int nFlags, mode_t nMode)
{
    if ((nFlags & O_CREAT) && s_szRefusedPart[0] && strstr(pszPath, s_szRefusedPart)) {
        errno = ENOSPC;
        return -1;
    }
    if (!*ppfnNext)
        *ppfnNext = (Open)next(pszName);
    return (*ppfnNext)(pszPath, nFlags, nMode);
}

/* The mode follows only for a file that may be created. */
#define MODE_OF(nFlags, nMode)                                                                                         \
    do {                                                                                                               \
        if ((nFlags) & (O_CREAT | O_TMPFILE)) {                                                                        \
            va_list args;                                                                                              \
            va_start(args, nFlags);                                                                                    \
            nMode = (mode_t)va_arg(args, int);                                                                         \
            va_end(args);                                                                                              \
        }                                                                                                              \
    } while (0)

int open(const char* pszPath, int nFlags, ...)
{
    static Open s_pfnNext;
    mode_t nMode = 0;
    MODE_OF(nFlags, nMode);
    return openUnlessRefused("open", &s_pfnNext, pszPath, nFlags, nMode);
}

int open64(const char* pszPath, int nFlags, ...)
{
    static Open s_pfnNext;
    mode_t nMode = 0;
    MODE_OF(nFlags, nMode);
    return openUnlessRefused("open64", &s_pfnNext, pszPath, nFlags, nMode);
}
