// Shared pieces of the case journal's tests and its fuzz target: the book's
// pictures (placed on the screen as the demo data places them), its
// animation, fonts that measure exactly (Body: lines and characters 10
// pixels; Huge: 300) and the page counter's text, over a back screen.
#pragma once

#include "GameTestSupport.h"

#include "corvane2/investigation/JournalMode.h"

#include <string>

class JournalBase : public GameTest {
protected:
    JournalBase()
    {
        m_factory.m_bReadDescriptions = true;
        addPicture("novel_bg", 800, 600);
        placed("novel_frame", 0, 0, 800, 600);
        placed("novel_blank_book", 50, 50, 700, 500);
        for (const char* pszFace : { "normal", "pressed", "highlight", "disabled" }) {
            placed(std::string("novel_previous_") + pszFace, 60, 560, 40, 30);
            placed(std::string("novel_next_") + pszFace, 700, 560, 40, 30);
            placed(std::string("novel_read_later_") + pszFace, 380, 560, 40, 30);
        }
        placed("novel_close", 700, 560, 40, 30);
        addPicture("pic_wide", 100, 30);
        addPicture("pic_tall", 60, 700);
        addPicture("bk0", 100, 100);
        addPicture("bk1", 100, 100);
        std::string sAnim = "load bk0\nload bk1\n";
        for (const char* pszSequence : { "open", "empty", "forward", "back", "close" })
            sAnim += std::string("seq ") + pszSequence + " fps 10\nadd bk0\nadd bk1\n";
        addText("novel_book.anim", sAnim);

        std::string sTheme = "buttonimage normal face\n";
        for (const char* pszFont : { "Theme::Default", "Theme::Button" })
            sTheme += std::string("font ") + pszFont + "\n{\n  class SimpleFont glyphs\n  drawshadow false\n}\n";
        sTheme += "font Body\n{\n  class TrueType garamond.ttf 10\n}\n"
                  "font Huge\n{\n  class TrueType garamond.ttf 300\n}\n"
                  "font Corvane::StoryText\n{\n  class TrueType garamond.ttf 12\n}\n";
        addText("journal.theme", sTheme);
        app()->setTheme("journal.theme");
        addStrings("JMPageFmt %d / %d\n");
        m_pBack = new BackScreen();
        app()->pushMode(m_pBack);
        frame();
    }
    // A picture drawn at its place on an 800 x 600 canvas.
    void placed(const std::string& sName, int x, int y, int w, int h)
    {
        addPicture(sName.c_str(), w, h);
        addText(sName + ".spec", "vcanvas 800 600 " + std::to_string(x) + " " + std::to_string(y) + "\n");
    }
    // Every screen above the back screen closed, even a half-built one.
    void closeAll()
    {
        while (app()->getTopMode() && app()->getTopMode() != m_pBack)
            app()->getTopMode()->endMode();
        frame();
    }

    GameMode* m_pBack = nullptr;
};
