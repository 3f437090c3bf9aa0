// The one harness of the puzzle tests: the started headless application with
// an owner screen, pictures, sounds, texts and a theme whose buttons have
// faces; a puzzle of any class made over a script text as the registry makes
// it (type word, argument list naming the script) with the recording
// customiser; and the mouse and key events that play it, reaching it through
// the application's input dispatch and the mode stack as the platform
// reports them, on the fake clock.
#pragma once

#include "PuzzleTestSupport.h"
#include "ThrownMessage.h"
#include "fakes/PngTestDecoder.h"
#include "orn2/Resource.h"
#include "orn2/ResourceFile.h"

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Synthetic mouse input for any started application: presses, moves and
// releases as the platform reports them during a frame, with the button
// state and the mouse position in step, and a clock to move.
class MouseInput {
public:
    explicit MouseInput(SceneEnv& env) : m_env(env) {}

    // Each happens during the next frame of the started application.
    void press(int x, int y, int nButton = 1) { input(x, y, nButton, Press); }
    void move(int x, int y) { input(x, y, 0, Move); }
    void release(int x, int y, int nButton = 1) { input(x, y, nButton, Release); }
    // Press at one point, moves through the others, release at the last.
    void drag(std::initializer_list<Point> points)
    {
        const Point* pLast = nullptr;
        for (const Point& p : points) {
            if (!pLast)
                press(static_cast<int>(p.x), static_cast<int>(p.y));
            else
                move(static_cast<int>(p.x), static_cast<int>(p.y));
            pLast = &p;
        }
        advance(300);
        release(static_cast<int>(pLast->x), static_cast<int>(pLast->y));
    }
    // Moves the clock on by that many milliseconds (more than a frame's
    // worth), so the next event comes exactly that much later.
    void advance(int nMilliseconds) { m_env.m_env.m_pPlatform->m_nTicks += nMilliseconds; }

private:
    enum Kind { Press, Move, Release };

    void input(int x, int y, int nButton, Kind kind)
    {
        GameApp* pApp = m_env.app();
        FakePlatform* pPlatform = m_env.m_env.m_pPlatform;
        pPlatform->queueEvent([pApp, pPlatform, x, y, nButton, kind] {
            // A press or release somewhere else comes after the pointer
            // moved there, as the platform reports it.
            bool bMoved = pPlatform->m_nMouseX != x || pPlatform->m_nMouseY != y;
            pPlatform->m_nMouseX = x;
            pPlatform->m_nMouseY = y;
            if (bMoved || kind == Move)
                pApp->mouseMove(x, y, true);
            if (kind == Press) {
                pPlatform->m_buttonsDown.insert(nButton);
                pApp->mouseDown(nButton, x, y);
            } else if (kind == Release) {
                pPlatform->m_buttonsDown.erase(nButton);
                pApp->mouseUp(nButton, x, y);
            }
        });
        m_env.runFor(1);
    }

    SceneEnv& m_env;
};

class PuzzleEnv {
public:
    // The theme's buttons: faces of 60 x 20.
    static constexpr const char* kButtonTheme = "buttonimage normal btn\nbuttonimage pushed btn\n"
                                                "buttonimage highlight btn\nbuttonimage disabled btn\n";

    // The owner screen at the bottom of the stack (its manager knows the
    // stock puzzles), and the pictures, sounds and texts the base puzzle
    // scripts use.
    PuzzleEnv() : m_env(true)
    {
        FakeImageFactory& factory = m_env.m_env.m_factory;
        for (const char* pszName : { "bg", "bg2", "fg", "until", "endfg", "endfg2" })
            factory.addPicture(pszName, 800, 600, true, std::vector<Color>(800 * 600, Color(10, 20, 30, 255)));
        factory.addPicture("target", 40, 40, false, std::vector<Color>(40 * 40, Color(200, 0, 0, 255)));
        factory.addPicture("btn", 60, 20, false, std::vector<Color>(60 * 20, Color(0, 0, 200, 255)));
        m_env.m_samples.m_names = { "win_fanfare", "reveal" };
        addText("p.theme", kButtonTheme);
        addText("strings.txt",
            "PZSolveLater Later\nPZSkip Skip (%d)\nPZHint Hint\nClickPuzzle_tip Click the red square\n"
            "L_TITLE The title\nL_AREA Keys x3\n");
        app()->loadStringTable("strings.txt");
        app()->setTheme("p.theme");
        m_pOwner = new RecordingOwner(&m_calls);
        app()->pushMode(m_pOwner);
    }

    GameApp* app() { return m_env.app(); }
    void addText(const std::string& sName, const std::string& sText) { m_env.m_env.addText(sName, sText); }

    // --- Making a puzzle ---

    // A puzzle of class P (a stock puzzle, a subclass of one, or any puzzle
    // built from a word and an argument list) over the script text, made
    // "<name>.txt", named pszName, with a recording customiser reporting to
    // the owner; not pushed. Arguments after the script's name (the texts
    // they name added by the test) follow it in the argument list.
    template <class P>
    P* make(const char* pszWord, const std::string& sScript, const char* pszName = "puzzle",
        const std::vector<std::string>& moreArguments = {})
    {
        std::string sFile = std::string(pszName) + ".txt";
        addText(sFile, sScript);
        Orn::List<Orn::String> lArgs(Orn::String(sFile.c_str()));
        for (const std::string& sArgument : moreArguments)
            lArgs.append(Orn::String(sArgument.c_str()));
        P* pPuzzle = new P(pszWord, lArgs);
        pPuzzle->setName(pszName);
        m_pCustomizer = new RecordingCustomizer(m_pOwner, pPuzzle, &m_calls);
        pPuzzle->setCustomizer(m_pCustomizer);
        m_pOwner->m_pLastPuzzle = pPuzzle;
        return pPuzzle;
    }
    // make, pushed (so entered: the script is read); the calls and the
    // sounds of entering are forgotten.
    template <class P>
    P* start(const char* pszWord, const std::string& sScript, const char* pszName = "puzzle",
        const std::vector<std::string>& moreArguments = {})
    {
        P* pPuzzle = make<P>(pszWord, sScript, pszName, moreArguments);
        app()->pushMode(pPuzzle);
        m_calls.clear();
        forgetPlayed();
        return pPuzzle;
    }
    // The message with which entering a puzzle over the script ("bad.txt")
    // fails, "" when it does not; the puzzle is entered by hand, never
    // pushed, and deleted.
    template <class P>
    std::string enterError(const char* pszWord, const std::string& sScript,
        const std::vector<std::string>& moreArguments = {})
    {
        P* pPuzzle = make<P>(pszWord, sScript, "bad", moreArguments);
        std::string sMessage = thrownMessage([&] { pPuzzle->onEnter(); });
        delete pPuzzle;
        return sMessage;
    }
    // The click puzzle of the base-class tests, made or started.
    ClickPuzzle* makePuzzle(const std::string& sScript, const char* pszName = "puzzle")
    {
        return make<ClickPuzzle>(ClickPuzzle::kWord, sScript, pszName);
    }
    ClickPuzzle* startPuzzle(const std::string& sScript) { return start<ClickPuzzle>(ClickPuzzle::kWord, sScript); }

    // --- Playing it ---

    void runFor(int nMilliseconds) { m_env.runFor(nMilliseconds); }
    // Frames of 20 ms at most until the condition holds; the milliseconds
    // that took, or -1 when it still fails after nMaxMs.
    template <class F> int runUntil(F&& fnDone, int nMaxMs)
    {
        int nStart = m_env.ticks();
        while (!fnDone()) {
            if (m_env.ticks() - nStart >= nMaxMs)
                return -1;
            runFor(1);
        }
        return m_env.ticks() - nStart;
    }
    // A press and release in one frame, after the mouse moved there.
    void click(int x, int y, int nButton = 1) { m_env.click(x, y, nButton); }
    // Each in a frame of its own (see MouseInput).
    void press(int x, int y, int nButton = 1) { m_mouse.press(x, y, nButton); }
    void move(int x, int y) { m_mouse.move(x, y); }
    void release(int x, int y, int nButton = 1) { m_mouse.release(x, y, nButton); }
    void drag(std::initializer_list<Point> points) { m_mouse.drag(points); }
    void advance(int nMilliseconds) { m_mouse.advance(nMilliseconds); }
    // A press and release of the key during the next frame.
    void key(int nKey)
    {
        GameApp* pApp = app();
        m_env.m_env.m_pPlatform->queueEvent([pApp, nKey] {
            pApp->keyDown(nKey, 0);
            pApp->keyUp(nKey, 0);
        });
        runFor(1);
    }
    // The centre of a button, where a click presses it.
    static Point centreOf(const Orn::SmartPtr<Button>& pButton) { return pButton->getBounds().getCenter(); }
    void clickButton(const Orn::SmartPtr<Button>& pButton)
    {
        Point p = centreOf(pButton);
        click(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    // --- Pictures and sounds ---

    // A w x h picture of one colour, registered under the name.
    void addSolid(const std::string& sName, int nWidth, int nHeight, Color color, bool bAlpha = true)
    {
        m_env.m_env.m_factory.addPicture(sName, nWidth, nHeight, bAlpha,
            std::vector<Color>(static_cast<size_t>(nWidth * nHeight), color));
    }
    // A w x h picture (with alpha) whose pixel (x, y) the function gives.
    void addPicture(const std::string& sName, int nWidth, int nHeight, const std::function<Color(int, int)>& fnPixel)
    {
        std::vector<Color> pixels;
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth; ++x)
                pixels.push_back(fnPixel(x, y));
        m_env.m_env.m_factory.addPicture(sName, nWidth, nHeight, true, pixels);
    }
    // An archive the demo data tool wrote (its path): a resource provider
    // of the application from now on (scripts, texts, ".spec" files), its
    // PNG pictures decoded into the picture factory under their names, and
    // its Ogg tones loadable by the recording audio driver by name.
    void addDemoArchive(const std::string& sPath)
    {
        Orn::ResourceFile* pArchive = new Orn::ResourceFile(sPath.c_str());
        app()->addResourceProvider(pArchive, false);
        for (const Orn::String& sName : pArchive->listNames()) {
            std::string sFile(sName.getBuffer());
            if (sFile.size() > 4 && sFile.compare(sFile.size() - 4, 4, ".ogg") == 0)
                m_env.m_samples.m_names.insert(sFile.substr(0, sFile.size() - 4));
        }
        for (const DemoPicture& picture : demoPictures(*pArchive, sPath))
            m_env.m_env.m_factory.addSharedPicture(picture.m_sName, picture.m_nWidth, picture.m_nHeight,
                picture.m_bAlpha, picture.m_pPixels);
    }
    // Sample names the recording audio driver can load.
    void addSounds(std::initializer_list<const char*> names)
    {
        for (const char* psz : names)
            m_env.m_samples.m_names.insert(psz);
    }
    // The samples started since the puzzle was started or forgetPlayed.
    std::vector<std::string> played() const
    {
        std::vector<std::string> names;
        const std::string sPrefix = "audio.playSample(";
        for (const std::string& s : m_env.m_env.m_pLog->calls()) {
            if (s.compare(0, sPrefix.size(), sPrefix) == 0)
                names.push_back(s.substr(sPrefix.size(), s.find(',') - sPrefix.size()));
        }
        return names;
    }
    void forgetPlayed() { m_env.m_env.m_pLog->clear(); }

    // A PNG picture of a demo archive, decoded.
    struct DemoPicture {
        std::string m_sName;
        int m_nWidth;
        int m_nHeight;
        bool m_bAlpha;
        std::shared_ptr<const std::vector<Color>> m_pPixels;
    };
    // The archive's pictures, decoded once for the whole test program (per
    // path, size and time written): many tests open the same archives, and
    // decoding them again for each took most of a sanitized run.
    static const std::vector<DemoPicture>& demoPictures(Orn::ResourceFile& archive, const std::string& sPath)
    {
        struct stat info {};
        if (stat(sPath.c_str(), &info) != 0)
            throw std::runtime_error("cannot read " + sPath);
        const std::string sKey = sPath + "|" + std::to_string(info.st_size) + "|" + std::to_string(info.st_mtim.tv_sec)
            + "." + std::to_string(info.st_mtim.tv_nsec);
        static std::map<std::string, std::vector<DemoPicture>> decoded;
        auto found = decoded.find(sKey);
        if (found != decoded.end())
            return found->second;
        std::vector<DemoPicture> pictures;
        for (const Orn::String& sName : archive.listNames()) {
            std::string sFile(sName.getBuffer());
            if (sFile.size() <= 4 || sFile.compare(sFile.size() - 4, 4, ".png") != 0)
                continue;
            Orn::SmartPtr<Orn::Resource> pPicture(archive.getResource(sName.getBuffer()));
            DecodedPng png = decodeTestPng(
                std::string(static_cast<const char*>(pPicture->getData()), static_cast<size_t>(pPicture->getSize())));
            auto pPixels = std::make_shared<std::vector<Color>>(png.m_rgba.size() / 4);
            Color* pOut = pPixels->data();
            for (const std::uint8_t* p = png.m_rgba.data(); p != png.m_rgba.data() + png.m_rgba.size(); p += 4)
                *pOut++ = Color(p[0], p[1], p[2], p[3]);
            pictures.push_back(DemoPicture { sFile.substr(0, sFile.size() - 4), png.m_nWidth, png.m_nHeight,
                png.m_bAlpha, std::move(pPixels) });
        }
        return decoded.emplace(sKey, std::move(pictures)).first->second;
    }

    CallList m_calls;
    SceneEnv m_env;
    MouseInput m_mouse { m_env };
    // Owned by the application's stack.
    RecordingOwner* m_pOwner;
    // Owned by the last puzzle made.
    RecordingCustomizer* m_pCustomizer = nullptr;
};

// The name of the image a sprite shows ("" without one).
inline std::string imageOf(const Orn::SmartPtr<Sprite>& pSprite)
{
    return pSprite && pSprite->getImage() ? pSprite->getImage()->getName().getBuffer() : "";
}

// A sprite's position as whole pixels, "x,y".
inline std::string positionOf(const Orn::SmartPtr<Sprite>& pSprite)
{
    Point p = pSprite->getPosition();
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}
