// Shared pieces of the game's tests: the framework's started dialog
// application with the game's TrueType fonts measured exactly, the game's
// profile store, and stored records built byte by byte in either order.
#pragma once

#include "../hoframework/DialogTestSupport.h"
#include "../hoframework/ProfileTestSupport.h"
#include "ChromeResources.h"
#include "fakes/FakeSizedFont.h"

#include "corvane2/app/CorvaneApp.h"
#include "corvane2/player/CorvaneProfile.h"
#include "corvane2/player/ProfileManagerImpl.h"
#include "orn2/MemStream.h"
#include "orn2/ObjectStreamer.h"
#include "tessel/core/audio/SoundtrackManager.h"
#include "tessel/ui/theme/Theme.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

// The dialog application of the framework's tests, with "TrueType" fonts
// that measure every character as wide as the size (see SizedFont), a
// string table the test fills and the game's message when the settings
// cannot be written. The current player is cleared afterwards.
class GameTest : public DialogTest {
protected:
    GameTest()
    {
        m_pTrueType = new SizedFontFactory();
        Theme::registerFontFactory("TrueType", m_pTrueType.get());
        app()->m_fnConfigSaveFailed = &CorvaneApp::tellSaveFailed;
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

    // What the options dialog needs: its board, buttons, option bullets,
    // sliders and the sound it plays while the sound slider moves.
    void addOptionsResources() { chromeresources::addOptionsDialog(m_factory, m_samples); }
    // What the speech pop-up needs but the speakers' portraits (see
    // chromeresources::addSpeechPopup).
    void addSpeechPopupResources() { chromeresources::addSpeechPopup(m_factory, m_samples); }

    // What the new-player card and the player list need: the card's board,
    // buttons and bullets, and the list's board, arrows, scroll bar and
    // buttons (each also greyed out).
    void addPlayerDialogResources()
    {
        addPicture("create_bg", 460, 440);
        addButtonFaces("cpd_btn_ok_", 112, 42);
        addPicture("cpd_btn_ok_greyedout", 112, 42);
        addButtonFaces("cpd_btn_cancel_", 112, 42);
        addPicture("bullet_normal", 24, 24);
        addPicture("bullet_pressed", 24, 24);
        addPicture("changeplayer_bg", 420, 476);
        for (const char* pszName : { "arrow_up_normal", "arrow_up_pressed", "arrow_down_normal", "arrow_down_pressed" })
            addPicture(pszName, 30, 23);
        addPicture("scrollbar_slider", 20, 18);
        addPicture("scroll_bar", 8, 350);
        for (const char* pszPrefix : { "spd_btn_new_", "spd_btn_delete_", "spd_btn_cancel_", "spd_btn_play_" }) {
            addButtonFaces(pszPrefix, 90, 40);
            addPicture((std::string(pszPrefix) + "disabled").c_str(), 90, 40);
        }
    }

    // What the case page and the stand-in case screen it starts need: the
    // book picture (700 x 500, smaller than the screen: the page centres
    // it), the silhouette, the buttons, the abandon question, the book's
    // frames (60..740 x 60..500; opening and closing take 0.2 s each, the
    // signature 0.3 s), the sounds, the music contexts and the texts.
    void addCasePageResources()
    {
        addPicture("case_book_6", 700, 500);
        addPicture("case_book_silhoutte", 800, 600);
        for (const char* pszName : { "startcase_active", "startcase_pushed", "startcase_highlight",
                 "startcase_disabled", "btn_continuecase_normal", "btn_continuecase_highlight" })
            addPicture(pszName, 150, 48);
        for (const char* pszName : { "close_active", "close_pushed", "close_highlight" })
            addPicture(pszName, 34, 34);
        addButtonFaces("cpd_btn_ok_", 128, 42);
        addButtonFaces("cpd_btn_cancel_", 128, 42);
        addPicture("popup_new_case", 460, 280);
        addPicture("bk0", 680, 440);
        addPicture("bk1", 680, 440);
        addPicture("sg0", 250, 80);
        addPicture("sg1", 250, 80);
        addPicture("sg2", 250, 80);
        addText("case_book.anim",
            "load bk0\ninspos -60 -60 bk0\nload bk1\ninspos -60 -60 bk1\n"
            "seq open fps 10\nadd bk0\nadd bk1\nseq close fps 10\nadd bk1\nadd bk0\ndefault open\n");
        addText("book_signature.anim", "load sg0\nload sg1\nload sg2\nseq write fps 10\nadd sg0\nadd sg1\nadd sg2\n");
        m_samples.m_names.insert("sfx_case_select");
        m_samples.m_names.insert("zoz148");
        app()->getSoundtrackManager()->createContext("CaseComplete");
        app()->getSoundtrackManager()->createContext("Scene");
        addStrings("TimeLimitFmt Time limit: %d min\n"
                   "TimeLimitNoLimit No time limit\n"
                   "ThousandSep ,\n"
                   "CI_BestScoreFmt Best score: %s\n"
                   "CI_BestTimeFmt Best time: %d:%02d\n");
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
