// An append-only stream that opens, appends to and closes its file on every
// write, so the log survives a crash and can be deleted between writes.
#pragma once

#include "orn2/Stream.h"
#include "orn2/String.h"

namespace Orn {

class LogFile : public Stream {
public:
    // Nothing is opened or created until the first write.
    explicit LogFile(const String& sPath);

    // BadStateException: a log is only appended to.
    int read(int nCount, void* pBuffer) override;
    // Best effort: the bytes that reached the file; a file that cannot be
    // opened, or that refuses them when it is closed (a full disk), drops
    // them and gives 0.
    int write(int nCount, const void* pData) override;
    int tell() override;
    void seek(int nPosition) override;
    // 0 when the file cannot be opened.
    int getSize() override;
    bool canAccess(int nMode) override { return nMode == ACCESS_WRITE; }

    String getPath() const { return m_sPath; }

private:
    String m_sPath;
};

} // namespace Orn
