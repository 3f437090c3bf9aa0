// Key functions of the hash table and its error.
#include "orn2/Hash.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"

namespace Orn {

std::uint32_t hashValue(const char* pszKey)
{
    std::uint32_t h = 0;
    // A null key hashes to 0, as does "", whose only byte is the terminator: 0*31+0.
    if (!pszKey)
        return h;
    const signed char* p = reinterpret_cast<const signed char*>(pszKey);
    for (;; ++p) {
        // The terminator is folded in too, so "a" gives (0*31+97)*31+0 = 3007; bytes above 0x7F
        // count as negative and wrap modulo 2^32.
        h = h * 31u + static_cast<std::uint32_t>(static_cast<int>(*p));
        if (*p == 0)
            break;
    }
    return h;
}

String keyToString(const String& sKey) { return String("\"") + sKey + "\""; }
String keyToString(int nKey) { return String::format("%d", nKey); }
String keyToString(unsigned int nKey) { return String::format("%u", nKey); }
String keyToString(const void* pKey)
{
    // Only the low 32 bits of the pointer are shown, as eight uppercase hexadecimal digits.
    return String::format("0x%08X", static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(pKey)));
}

void throwHashKeyNotFound(const char* pszFile, int nLine, const String& sKey)
{
    ORN_TRACE();
    throw FatalErrorException(pszFile, nLine, (String("Hash key not found : ") + sKey).getBuffer());
}

} // namespace Orn
