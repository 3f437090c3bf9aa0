// Helpers shared by the stream tests: byte vectors in and out of memory
// streams, and a folder that removes itself.
#pragma once

#include "orn2/Exception.h"
#include "orn2/MemStream.h"

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

typedef std::vector<unsigned char> Bytes;

inline Bytes bytesOf(const Orn::MemStream& ms)
{
    Orn::MemStream& m = const_cast<Orn::MemStream&>(ms);
    return Bytes(m.getData(), m.getData() + m.getSize());
}

inline Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes r;
    for (const Bytes& p : parts)
        r.insert(r.end(), p.begin(), p.end());
    return r;
}

inline Bytes textBytes(const char* psz) { return Bytes(psz, psz + std::char_traits<char>::length(psz)); }

// The message of the E that fn throws; a marker text when it throws none.
template <class E, class F> std::string thrownMessage(F fn)
{
    try {
        fn();
    } catch (const E& e) {
        return e.getMessage();
    }
    return "<not thrown>";
}

// A fresh folder under /tmp, removed with its contents at the end.
class TempFolder {
public:
    TempFolder()
    {
        char szTemplate[] = "/tmp/orn2-test-XXXXXX";
        m_sPath = mkdtemp(szTemplate);
    }
    ~TempFolder() { std::system(("rm -rf '" + m_sPath + "'").c_str()); }
    std::string path(const char* pszName) const { return m_sPath + "/" + pszName; }
    const std::string& path() const { return m_sPath; }

private:
    std::string m_sPath;
};
