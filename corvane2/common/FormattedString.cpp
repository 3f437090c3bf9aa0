// String-table formats filled in only after their conversions were checked
// against the arguments.
#include "corvane2/common/FormattedString.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/system/Log.h"

#include <cstring>

namespace {

const int kMaxArgs = 4;
// Width and precision: at most this many digits each.
const int kMaxDigits = 2;

// One conversion as it will be handed to the formatter: '%', the flags,
// width and precision as they stood, and the conversion letter.
struct Conversion {
    char acSpec[16];
};

// Reads the conversion starting after a '%' at p; false when it is not one
// this helper formats for an argument of that kind. *ppEnd is set past it.
bool parseConversion(const char* p, FormatArg::Kind kind, Conversion* pConversion, const char** ppEnd)
{
    int n = 0;
    pConversion->acSpec[n++] = '%';
    while (*p && std::strchr("-+ #0", *p)) {
        if (n >= 8)
            return false;
        pConversion->acSpec[n++] = *p++;
    }
    for (int nDigits = 0; *p >= '0' && *p <= '9'; ++nDigits) {
        if (nDigits >= kMaxDigits)
            return false;
        pConversion->acSpec[n++] = *p++;
    }
    if (*p == '.') {
        pConversion->acSpec[n++] = *p++;
        for (int nDigits = 0; *p >= '0' && *p <= '9'; ++nDigits) {
            if (nDigits >= kMaxDigits)
                return false;
            pConversion->acSpec[n++] = *p++;
        }
    }
    const char c = *p;
    const bool bFits = kind == FormatArg::KIND_INT ? (c != 0 && std::strchr("diuxXo", c) != nullptr)
                                                   : (kind == FormatArg::KIND_TEXT && c == 's');
    if (!bFits)
        return false;
    pConversion->acSpec[n++] = c;
    pConversion->acSpec[n] = 0;
    *ppEnd = p + 1;
    return true;
}

// The format filled in, or false (nothing written) when a conversion does
// not fit its argument; *pnUsed counts the conversions filled.
bool fill(const char* pszFormat, const FormatArg* apArgs[kMaxArgs], Orn::String* psOut, int* pnUsed)
{
    Orn::String sOut;
    int nArg = 0;
    const char* p = pszFormat;
    while (*p) {
        const char* pPercent = std::strchr(p, '%');
        if (!pPercent) {
            sOut += p;
            break;
        }
        sOut += Orn::String(p).left(static_cast<int>(pPercent - p));
        if (pPercent[1] == '%') {
            sOut += "%";
            p = pPercent + 2;
            continue;
        }
        const FormatArg::Kind kind = nArg < kMaxArgs ? apArgs[nArg]->getKind() : FormatArg::KIND_NONE;
        Conversion conversion;
        if (!parseConversion(pPercent + 1, kind, &conversion, &p))
            return false;
        // The conversion was built here from checked characters, for exactly this
        // argument's type.
        if (kind == FormatArg::KIND_INT)
            sOut += Orn::String::format(conversion.acSpec, apArgs[nArg]->getInt());
        else
            sOut += Orn::String::format(conversion.acSpec, apArgs[nArg]->getText().getBuffer());
        ++nArg;
    }
    *psOut = sOut.length() > 4095 ? sOut.left(4095) : sOut;
    *pnUsed = nArg;
    return true;
}

const char* kindWord(FormatArg::Kind kind) { return kind == FormatArg::KIND_INT ? "number" : "text"; }

} // namespace

Orn::String getFormattedString(const char* pszKey, const FormatArg& a1, const FormatArg& a2, const FormatArg& a3,
    const FormatArg& a4)
{
    ORN_TRACE();
    Orn::CallTrace::setNote(pszKey);
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    const char* pszFormat = pApp->getString(pszKey);
    const FormatArg* apArgs[kMaxArgs] = { &a1, &a2, &a3, &a4 };
    Orn::String sOut;
    int nUsed = 0;
    if (fill(pszFormat, apArgs, &sOut, &nUsed))
        return sOut;
    Orn::String sExpected;
    for (const FormatArg* pArg : apArgs) {
        if (pArg->getKind() == FormatArg::KIND_NONE)
            break;
        sExpected += sExpected.isEmpty() ? "" : ", ";
        sExpected += kindWord(pArg->getKind());
    }
    logPrintf("P: String-table text %s (\"%s\") does not fit its arguments (%s); shown as it stands\n", pszKey,
        pszFormat, sExpected.isEmpty() ? "none" : sExpected.getBuffer());
    return Orn::String(pszFormat);
}

bool fillCheckedFormat(const char* pszFormat, Orn::String* psOut, int* pnUsed, const FormatArg& a1, const FormatArg& a2,
    const FormatArg& a3, const FormatArg& a4)
{
    ORN_TRACE();
    const FormatArg* apArgs[kMaxArgs] = { &a1, &a2, &a3, &a4 };
    Orn::String sOut;
    int nUsed = 0;
    if (!fill(pszFormat ? pszFormat : "", apArgs, &sOut, &nUsed))
        return false;
    *psOut = sOut;
    if (pnUsed)
        *pnUsed = nUsed;
    return true;
}
