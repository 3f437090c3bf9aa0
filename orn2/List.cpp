// Out-of-line pieces of the list template.
#include "orn2/List.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"

namespace Orn {

void throwListIndexOutOfRange(const char* pszFile, int nLine, int nIndex, int nCount)
{
    ORN_TRACE();
    throw FatalErrorException(pszFile, nLine,
        String::format("List index out of range : %d (have %d)", nIndex, nCount).getBuffer());
}

} // namespace Orn
