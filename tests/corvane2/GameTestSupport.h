// Shared pieces of the game's tests: the framework's started dialog
// application with the game's TrueType fonts measured exactly, the game's
// profile store, and stored records built byte by byte in either order.
#pragma once

#include "../hoframework/DialogTestSupport.h"
#include "../hoframework/ProfileTestSupport.h"
#include "fakes/FakeSizedFont.h"

#include "corvane2/shell/CorvaneProfile.h"
#include "corvane2/shell/ProfileManagerImpl.h"
#include "orn2/MemStream.h"
#include "orn2/ObjectStreamer.h"
#include "tessel/ui/theme/Theme.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

// The dialog application of the framework's tests, with "TrueType" fonts
// that measure every character as wide as the size (see SizedFont) and a
// string table the test fills. The current player is cleared afterwards.
class GameTest : public DialogTest {
protected:
    GameTest()
    {
        m_pTrueType = new SizedFontFactory();
        Theme::registerFontFactory("TrueType", m_pTrueType.get());
    }
    ~GameTest() override
    {
        g_pProfile = nullptr;
        g_pPM = nullptr;
        Theme::unregisterFontFactory("TrueType");
    }
    // A picture of one colour under the name, for the screens' images.
    void addPicture(const char* pszName, int nWidth, int nHeight)
    {
        m_factory.addPicture(pszName, nWidth, nHeight, true,
            std::vector<Color>(static_cast<size_t>(nWidth * nHeight), Color(90, 60, 30, 255)));
    }
    // The normal, pressed and highlight faces of a picture button: the
    // base name followed by "normal", "pressed" and "high".
    void addButtonFaces(const std::string& sBase, int nWidth, int nHeight)
    {
        for (const char* pszFace : { "normal", "pressed", "high" })
            addPicture((sBase + pszFace).c_str(), nWidth, nHeight);
    }

    Orn::SmartPtr<SizedFontFactory> m_pTrueType;
};

// A stored record by hand: the object streamer's header, then fields in the
// chosen byte order (floats are always little-endian, as they lie in
// memory).
class RecordBuilder : public BlobBuilder {
public:
    explicit RecordBuilder(bool bLittleEndian) : BlobBuilder(bLittleEndian) {}
    RecordBuilder& byte(int nValue)
    {
        BlobBuilder::byte(nValue);
        return *this;
    }
    RecordBuilder& b(bool bValue) { return byte(bValue ? 1 : 0); }
    RecordBuilder& n(int nValue)
    {
        i32(static_cast<std::uint32_t>(nValue));
        return *this;
    }
    RecordBuilder& f(float fValue)
    {
        std::uint32_t u;
        std::memcpy(&u, &fValue, 4);
        for (int i = 0; i < 4; ++i)
            byte((u >> (8 * i)) & 0xFF);
        return *this;
    }
    RecordBuilder& s(const std::string& sText)
    {
        str(sText);
        return *this;
    }
    // List and table headers with a count below 128.
    RecordBuilder& list(int nCount) { return byte(0x14).byte(nCount); }
    RecordBuilder& table(int nCount) { return byte(0x13).byte(nCount); }
    // Pointer records.
    RecordBuilder& fresh(int nId) { return byte(0).n(nId); }
    RecordBuilder& known(int nId) { return byte(1).n(nId); }
    RecordBuilder& none() { return byte(2); }
    RecordBuilder& then(const std::function<void(RecordBuilder&)>& fn)
    {
        fn(*this);
        return *this;
    }
};

// The bytes a writer left in a stream (its header included), and a reader
// over bytes.
inline std::vector<std::uint8_t> written(const std::function<void(Orn::ObjectStreamer&)>& fnWrite)
{
    Orn::MemStream out;
    {
        Orn::ObjectStreamer os(&out, false);
        fnWrite(os);
    }
    return std::vector<std::uint8_t>(out.getData(), out.getData() + out.getSize());
}
inline void readBack(const std::vector<std::uint8_t>& bytes, const std::function<void(Orn::ObjectStreamer&)>& fnRead)
{
    Orn::MemStream view(bytes.data(), static_cast<int>(bytes.size()));
    Orn::ObjectStreamer os(&view, false);
    fnRead(os);
}

// The speech names in the order a 97-bucket table writes them.
inline std::vector<std::string> tableOrder(const std::vector<std::string>& keys)
{
    Orn::Hash<Orn::String, int> h(97);
    for (const std::string& sKey : keys)
        h.set(sKey.c_str(), 0);
    std::vector<std::string> order;
    h.forEach([&order](const Orn::String& sKey, const int&) { order.push_back(sKey.getBuffer()); });
    return order;
}

// A list's elements, for comparing and printing.
inline std::vector<int> intsOf(const Orn::List<int>& lValues)
{
    std::vector<int> result;
    for (int n : lValues)
        result.push_back(n);
    return result;
}
inline std::vector<std::string> textsOf(const Orn::List<Orn::String>& lTexts)
{
    std::vector<std::string> result;
    for (const Orn::String& s : lTexts)
        result.push_back(s.getBuffer());
    return result;
}
