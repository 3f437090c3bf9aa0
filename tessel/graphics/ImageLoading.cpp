// Image: loading by resource name with the optional ".subimage" view and
// ".spec" virtual-canvas description.
#include "tessel/graphics/Image.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Resource.h"
#include "orn2/ScopeGuard.h"
#include "orn2/TokenFileReader.h"
#include "tessel/core/app/GameApp.h"

using Orn::List;
using Orn::String;

bool Image::s_bAutoTrim = false;

namespace {

// Names (lower-cased) of the images whose ".subimage" is being followed, so
// that a sheet naming itself, directly or through others, is an error and
// not an endless recursion.
List<String>& subImageChain()
{
    static List<String>* s_pChain = new List<String>();
    return *s_pChain;
}

enum { MaxSubImageDepth = 32 };

// Coordinates and sizes in these files stay within +-2^29, so that what an
// image works out from them (an edge plus an offset minus another) cannot
// leave int.
enum { MaxCoordinate = 1 << 29 };

// C atoi rules (leading blanks, a sign, digits up to the first other
// character, none giving 0) but a value beyond +-MaxCoordinate is an error.
int parseNumber(const String& sToken, const char* pszFile, int nLine)
{
    ORN_TRACE();
    const char* p = sToken.getBuffer();
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '\v' || *p == '\f')
        ++p;
    bool bNegative = false;
    if (*p == '+' || *p == '-')
        bNegative = *p++ == '-';
    long long nValue = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        nValue = nValue * 10 + (*p - '0');
        if (nValue > MaxCoordinate)
            break;
    }
    if (bNegative)
        nValue = -nValue;
    if (nValue > MaxCoordinate || nValue < -MaxCoordinate)
        ORN_THROW(Orn::FatalErrorException,
            String::format("Number %s out of range at %s, line %d", sToken.getBuffer(), pszFile, nLine).getBuffer());
    return static_cast<int>(nValue);
}

void checkSize(int nWidth, int nHeight, const char* pszFile, int nLine)
{
    if (nWidth < 0 || nHeight < 0)
        ORN_THROW(Orn::FatalErrorException,
            String::format("Negative size %d x %d at %s, line %d", nWidth, nHeight, pszFile, nLine).getBuffer());
}

} // namespace

void Image::load(const char* pszName, bool bTrim, int nFlags)
{
    ORN_TRACE();
    setName(pszName);
    Orn::CallTrace::setNote(pszName);
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    String sSubImage = String(pszName) + ".subimage";
    if (pApp->hasResource(sSubImage.getBuffer())) {
        List<String>& lChain = subImageChain();
        String sKey = String(pszName).toLower();
        if (lChain.contains(sKey))
            ORN_THROW(Orn::FatalErrorException,
                String::format("Sub-image file %s leads back to %s (a sub-image cycle)", sSubImage.getBuffer(), pszName)
                    .getBuffer());
        if (lChain.size() >= MaxSubImageDepth)
            ORN_THROW(Orn::FatalErrorException,
                String::format("Sub-image files nested more than %d deep at %s", static_cast<int>(MaxSubImageDepth),
                    sSubImage.getBuffer())
                    .getBuffer());
        lChain.append(sKey);
        Orn::ScopeGuard popChain([&lChain] { lChain.removeLast(); });
        loadSubImageFile(sSubImage.getBuffer());
    } else {
        loadFromResource(pszName, bTrim, nFlags);
    }
    String sSpec = String(pszName) + ".spec";
    if (pApp->hasResource(sSpec.getBuffer()))
        loadDescription(sSpec.getBuffer());
    else if (bTrim && s_bAutoTrim)
        trim();
}

void Image::loadDescription(const char* pszResourceName)
{
    ORN_TRACE();
    Orn::SmartPtr<Orn::Resource> pResource = GameApp::get()->getResource(pszResourceName);
    String sText = pResource->asString();
    Orn::TokenFileReader reader(sText.getBuffer());
    while (!reader.isEmpty()) {
        reader.nextLine();
        List<String>& lToks = reader.getTokens();
        const int nLine = reader.getLineNumber();
        if (lToks[0] != "vcanvas")
            ORN_THROW(Orn::FatalErrorException,
                String::format("Unknown token %s at %s, line %d", lToks[0].getBuffer(), pszResourceName, nLine)
                    .getBuffer());
        ORN_ASSERT(lToks.getLength() == 5);
        const int nWidth = parseNumber(lToks[1], pszResourceName, nLine);
        const int nHeight = parseNumber(lToks[2], pszResourceName, nLine);
        const int x = parseNumber(lToks[3], pszResourceName, nLine);
        const int y = parseNumber(lToks[4], pszResourceName, nLine);
        checkSize(nWidth, nHeight, pszResourceName, nLine);
        setVirtualRect(x, y, nWidth, nHeight);
    }
}

void Image::loadSubImageFile(const char* pszResourceName)
{
    ORN_TRACE();
    Orn::SmartPtr<Orn::Resource> pResource = GameApp::get()->getResource(pszResourceName);
    List<String> lToks = pResource->asString().split(" ");
    // Indexing a missing token is the list's range error.
    const String sSource = lToks[0];
    const int x = parseNumber(lToks[1], pszResourceName, 0);
    const int y = parseNumber(lToks[2], pszResourceName, 0);
    const int w = parseNumber(lToks[3], pszResourceName, 0);
    const int h = parseNumber(lToks[4], pszResourceName, 0);
    checkSize(w, h, pszResourceName, 0);
    Orn::SmartPtr<Image> pSource = GameApp::get()->getImage(sSource.getBuffer());
    initSubImage(pSource.get(), x, y, w, h);
}
