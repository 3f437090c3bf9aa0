// The game's theme "corvane.theme": its button styles and their faces, the
// tooltip frame, the cursors, the fonts (freely licensed Debian fonts under
// the names the game asks for) and the soundtrack script with its music.
#include "Art.h"
#include "DataSet.h"
#include "Media.h"
#include "Topics.h"

#include <string>

namespace {

// The game's font names and the Debian files saved under them: compact
// files, since every size of a font reads its file again at start-up.
struct FontFile {
    const char* pszName;
    const char* pszPath;
    const char* pszPackage;
};

const FontFile kFonts[] = {
    { "DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core" },
    { "DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core" },
    { "garamond.ttf", "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf", "fonts-liberation" },
    { "oldstyle.TTF", "/usr/share/fonts/truetype/freefont/FreeSerifItalic.ttf", "fonts-freefont-ttf" },
    { "garamondpremrpro-smbd.otf", "/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf",
        "fonts-liberation" },
    { "riverave.ttf", "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf", "fonts-liberation" },
};

// A font block of the theme; centred fonts centre each line in the width
// they are given.
std::string font(const std::string& sName, const std::string& sFile, int nSize, int r, int g, int b, bool bShadow,
    bool bCentred = false)
{
    return "font " + sName + "\n{\n  class TrueType " + sFile + " " + std::to_string(nSize) + "\n  textcolor "
        + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b) + "\n  drawshadow "
        + (bShadow ? "true\n  shadowcolor 0 0 0\n  shadowoffset 1\n" : "false\n")
        + (bCentred ? "  textalign hcenter\n" : "") + "}\n";
}

// The frame pieces of a style: corners, sides and the back, 8 x 8 each.
void addFrame(DataSet& data, const std::string& sStyle, Rgba back, Rgba rim, std::string* psTheme)
{
    const char* apszParts[] = { "ul", "ur", "ll", "lr", "top", "bottom", "left", "right", "back" };
    *psTheme += "framestyle " + sStyle + "\n";
    for (const char* pszPart : apszParts) {
        const std::string sPart(pszPart);
        Canvas piece(8, 8, sPart == "back" ? back : rgba(0, 0, 0, 0));
        if (sPart != "back") {
            piece.fill(back);
            bool bTop = sPart == "top" || sPart == "ul" || sPart == "ur";
            bool bBottom = sPart == "bottom" || sPart == "ll" || sPart == "lr";
            bool bLeft = sPart == "left" || sPart == "ul" || sPart == "ll";
            bool bRight = sPart == "right" || sPart == "ur" || sPart == "lr";
            if (bTop)
                piece.fillRect(0, 0, 8, 2, rim);
            if (bBottom)
                piece.fillRect(0, 6, 8, 8, rim);
            if (bLeft)
                piece.fillRect(0, 0, 2, 8, rim);
            if (bRight)
                piece.fillRect(6, 0, 8, 8, rim);
        }
        const std::string sImage = "frm_" + sStyle + "_" + sPart;
        data.addPicture("common.dat", sImage, piece);
        *psTheme += "frame " + sPart + " " + sImage + "\n";
    }
}

// A row of the player list, 280 x 38: a paper line (lighter under the
// pointer), gold with a red bookmark when chosen, faded when disabled.
Canvas playerRow(ButtonState state)
{
    const int w = 280, h = 38;
    Canvas c(w, h);
    Rgba paper = rgba(244, 232, 204);
    if (state == ButtonState::Pressed)
        paper = rgba(246, 214, 128);
    else if (state == ButtonState::Highlight)
        paper = rgba(252, 244, 222);
    else if (state == ButtonState::Disabled)
        paper = rgba(215, 210, 200);
    c.fillRoundRect(0, 1, w, h - 1, 5, rgba(150, 110, 65));
    c.fillRoundRect(1.5, 2.5, w - 1.5, h - 2.5, 4, paper);
    if (state == ButtonState::Pressed) {
        c.fillPolygon({ { 10, 0 }, { 24, 0 }, { 24, h - 4.0 }, { 17, h - 10.0 }, { 10, h - 4.0 } }, rgba(170, 35, 35));
        c.bevel(2, 3, w - 2, h - 3, 1, rgba(255, 240, 190), rgba(180, 140, 60), false);
    }
    return c;
}

} // namespace

void writeThemeData(DataSet& data)
{
    for (const FontFile& f : kFonts)
        data.add("common.dat", f.pszName, debianFont(f.pszPath, f.pszPackage));

    std::string sTheme = "# The game's theme, written by tools/demodata.\n";
    sTheme += "defaultcursor cursor_default 1 1\n";
    sTheme += "cursor drag cursor_drag 16 16\n";
    sTheme += "soundtrackscript soundtrack.txt\n";

    // The unnamed default style (the themed puzzle buttons among others),
    // the main menu's, and the puzzle launcher's slim plates in a smaller
    // type, 56 of which share one page: plates the engine stretches to
    // their captions. ("btn_menu" itself is the case shelf's menu plaque.)
    const struct {
        const char* pszStyle;
        const char* pszImages;
        Rgba base;
        int nWidth;
        int nHeight;
        const char* pszFont;
        int nCap;
        int nTextY;
    } kStyles[] = {
        { "", "btn_plain", rgba(96, 58, 30), 160, 44, "Theme::Button", 14, 10 },
        { "mainmenusfx", "btn_mainmenu", rgba(40, 62, 110), 220, 50, "Theme::Button", 14, 10 },
        { "puzzlemenu", "btn_puzzlemenu", rgba(52, 70, 96), 160, 30, "Theme::SmallButton", 10, 8 },
    };
    const char* apszStates[] = { "normal", "pushed", "highlight", "disabled" };
    for (const auto& style : kStyles) {
        if (*style.pszStyle)
            sTheme += std::string("buttonstyle ") + style.pszStyle + "\n";
        // Faces without a caption or name: the engine stretches them and
        // draws the caption on them.
        addButton(data, "common.dat", style.pszImages, "", style.nWidth, style.nHeight, style.base, kSuffixesHigh,
            false);
        for (int i = 0; i < 4; ++i)
            sTheme +=
                std::string("buttonimage ") + apszStates[i] + " " + style.pszImages + kSuffixesHigh.apsz[i] + "\n";
        sTheme += std::string("buttonfont ") + style.pszFont + "\n";
        sTheme += "resizebuttons true\nbuttoncap " + std::to_string(style.nCap) + "\n";
        // The engine centres a caption picture two lines high: half a line
        // down brings the one line to the middle of the face (the pushed
        // face a little further, as if pressed in).
        const std::string sY = std::to_string(style.nTextY), sPushedY = std::to_string(style.nTextY + 2);
        sTheme += "buttontextoffset normal 0 " + sY + "\nbuttontextoffset pushed 2 " + sPushedY
            + "\nbuttontextoffset highlight 0 " + sY + "\nbuttontextoffset disabled 0 " + sY + "\n";
    }
    // The player list's rows: paper lines of one width, the chosen one
    // gold with a red bookmark; the names in dark ink.
    sTheme += "buttonstyle playerlistboxitem\n";
    for (int i = 0; i < 4; ++i) {
        const std::string sImage = std::string("btn_player") + kSuffixesHigh.apsz[i];
        data.addPicture("common.dat", sImage, playerRow(static_cast<ButtonState>(i)));
        sTheme += std::string("buttonimage ") + apszStates[i] + " " + sImage + "\n";
    }
    sTheme += "buttonfont Corvane::PlayerListName\nresizebuttons false\n";
    // Half a line down (see above), the chosen row's name in place too; in
    // every state the names stand centred right of the bookmark (x 10 to
    // 24), between x 28 and the row's end.
    for (const char* pszState : apszStates)
        sTheme += std::string("buttontextoffset ") + pszState + " 14 11\n";
    addFrame(data, "tooltipright", rgba(250, 240, 210), rgba(110, 70, 35), &sTheme);
    // The tooltips' faces: a parchment slip with dark text, for the screens'
    // default style and the right-hand one (the HUD's suspects button).
    for (const char* pszStyle : { "tooltip", "tooltipright" }) {
        Canvas slip(40, 28);
        slip.fillRoundRect(0, 0, 40, 28, 5, rgba(110, 70, 35));
        slip.fillRoundRect(2, 2, 38, 26, 4, rgba(250, 240, 210));
        data.addPicture("common.dat", std::string(pszStyle) + "_face", slip);
        // The engine centres a caption picture two lines high: the offset
        // brings the one line to the middle.
        sTheme += std::string("buttonstyle ") + pszStyle + "\nbuttonimage normal " + pszStyle
            + "_face\nbuttonfont Theme::Tooltip\nbuttontextoffset normal 0 8\nresizebuttons true\nbuttoncap 8\n";
    }

    sTheme += font("Theme::Default", "DejaVuSans.ttf", 16, 250, 245, 230, true);
    sTheme += font("Theme::Button", "DejaVuSans-Bold.ttf", 16, 255, 250, 235, true);
    sTheme += font("Theme::SmallButton", "DejaVuSans-Bold.ttf", 12, 255, 250, 235, true);
    sTheme += font("Theme::TipQuery", "garamond.ttf", 18, 240, 225, 180, false);
    sTheme += font("Theme::Tooltip", "DejaVuSans.ttf", 13, 60, 35, 15, false);
    sTheme += font("Corvane::StandInText", "DejaVuSans.ttf", 16, 70, 40, 20, false);
    // The game's own text styles: body text in the serif, titles in the
    // semi-bold, scores and labels in the sans.
    const struct {
        const char* pszName;
        const char* pszFile;
        int nSize;
        int r, g, b;
        bool bShadow;
        bool bCentred = false;
    } kGameFonts[] = {
        { "Corvane::ScoreLabel", "riverave.ttf", 20, 250, 230, 160, true },
        { "Corvane::MenuPlayerName", "garamondpremrpro-smbd.otf", 22, 250, 235, 200, true },
        { "Corvane::CreatePlayer", "garamond.ttf", 22, 60, 35, 15, false },
        { "Corvane::DeletePlayer", "garamondpremrpro-smbd.otf", 22, 150, 35, 25, false },
        // The new-player card's type a little smaller: any name its field
        // takes (250 pixels at most) fits the list's rows right of their
        // bookmark (252 pixels).
        { "Corvane::PlayerListName", "garamond.ttf", 19, 60, 35, 15, false },
        { "Corvane::HighScoreEntry", "garamond.ttf", 20, 60, 35, 15, false },
        { "Corvane::BookCaseTitle", "garamondpremrpro-smbd.otf", 24, 70, 40, 20, false, true },
        { "Corvane::BookCaseTime", "garamond.ttf", 18, 70, 40, 20, false },
        { "Corvane::WhiteToBlackText", "garamond.ttf", 20, 255, 255, 255, false },
        { "Corvane::AbandonCaseText", "garamond.ttf", 20, 60, 35, 15, false, true },
        { "Corvane::InfoBar", "garamond.ttf", 18, 60, 35, 15, false },
        { "Corvane::InGameScore", "riverave.ttf", 18, 250, 230, 160, true },
        { "Corvane::ClueList", "garamond.ttf", 17, 245, 232, 200, true },
        { "Corvane::MinigameHelp", "garamond.ttf", 16, 245, 232, 200, true },
        { "Corvane::EvidenceItemLabel", "garamond.ttf", 16, 40, 25, 10, false },
        { "Corvane::LeftClues", "garamondpremrpro-smbd.otf", 16, 245, 232, 200, true },
        { "Corvane::CutsceneText", "oldstyle.TTF", 20, 250, 240, 220, true },
        { "Corvane::CutsceneName", "garamondpremrpro-smbd.otf", 16, 50, 30, 10, false, true },
        { "Corvane::StoryText", "garamond.ttf", 17, 90, 55, 30, false, true },
        { "Story::Body", "garamond.ttf", 17, 60, 40, 22, false },
        { "Story::Title", "garamondpremrpro-smbd.otf", 24, 110, 40, 30, false },
        { "Story::Caption", "garamond.ttf", 15, 125, 85, 50, false },
        { "Corvane::CurLocation", "garamondpremrpro-smbd.otf", 18, 70, 40, 20, false, true },
        { "Theme::SuspectNameLabels", "garamondpremrpro-smbd.otf", 15, 50, 30, 10, false, true },
        { "Corvane::SuspectsText", "garamondpremrpro-smbd.otf", 20, 250, 235, 200, true, true },
        { "Corvane::SuspectsSmallText", "garamond.ttf", 14, 245, 232, 200, true },
        { "Corvane::SuspectClues", "garamond.ttf", 15, 245, 232, 200, true },
        { "Corvane::SmallDebug", "DejaVuSans.ttf", 9, 20, 20, 20, false },
        { "Credits::Text", "garamond.ttf", 20, 240, 230, 210, true },
        { "Credits::Title", "garamondpremrpro-smbd.otf", 24, 250, 215, 130, true },
    };
    for (const auto& f : kGameFonts)
        sTheme += font(f.pszName, f.pszFile, f.nSize, f.r, f.g, f.b, f.bShadow, f.bCentred);
    data.add("common.dat", "corvane.theme", sTheme);

    // One gentle theme for every context until the screens bring their own.
    data.add("common.dat", "soundtrack.txt",
        "# The game's music, written by tools/demodata.\n"
        "Context MainMenu\n"
        "BackgroundMusic music_theme\n"
        "Loop true\n"
        "Context CaseComplete\n"
        "BackgroundMusic music_theme\n"
        "Loop false\n"
        "Context CaseMap\n"
        "BackgroundMusic music_theme\n"
        "Loop true\n"
        "Context Scene\n"
        "BackgroundMusic music_theme\n"
        "BackgroundMusicDelay 2 5\n"
        "Context CutScene::demo_cutscene.txt\n"
        "BackgroundMusic music_cutscene\n"
        "Loop true\n"
        "Context Puzzle::c16_maze\n"
        "BackgroundMusic music_theme\n"
        "Loop true\n");
    // A slow arpeggio in A minor and F major, eight seconds.
    std::vector<Note> theme;
    const double aChords[2][3] = { { 220.0, 261.6, 329.6 }, { 174.6, 220.0, 261.6 } };
    for (int bar = 0; bar < 4; ++bar)
        for (int n = 0; n < 4; ++n)
            theme.push_back({ aChords[bar % 2][n % 3] * (n == 3 ? 2.0 : 1.0), bar * 2.0 + n * 0.5, 1.4 });
    data.add("audio.dat", "music_theme.ogg", toneOgg(theme, 0.3));
}
