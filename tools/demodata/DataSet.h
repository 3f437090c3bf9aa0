// Everything the demo data set holds before it is written: files per place
// (an archive, a language pack, the program folder) and the string-table
// entries every topic adds to.
#pragma once

#include "Canvas.h"

#include <map>
#include <string>
#include <vector>

class DataSet {
public:
    // The program folder itself (searched last of all providers).
    static const char* const Loose;
    // The languages written: each gets "lang_<code>.dat" (searched first)
    // and the folder "cutscenes_<code>".
    static const std::vector<std::string>& languages();

    // A file in the place: an archive's name ("common.dat", one of the
    // game's 39 or "lang_<code>.dat"), Loose, or a folder of the program
    // folder ending in '/' ("cutscenes_en/"). A second file of the same
    // name in the same place is an error: two topics would fight over it.
    void add(const std::string& sPlace, const std::string& sName, const std::string& sBytes);
    // "<name>.png"; the picture should carry its name (Canvas::nameTag).
    void addPicture(const std::string& sPlace, const std::string& sName, const Canvas& picture, bool bOpaque = false);
    // A picture drawn apart that stands at (x, y) on a canvas of the size
    // (the screen, a jigsaw's whole picture): "<name>.png" and "<name>.spec"
    // ("vcanvas W H x y"), so a sprite of it at (0, 0) stands in its place.
    void addPictureAt(const std::string& sPlace, const std::string& sName, const Canvas& picture, int nCanvasWidth,
        int nCanvasHeight, int x, int y);
    // A screen-sized picture drawn in place (mostly transparent) as the
    // game's placed picture: "<name>.png" holds only the rectangle around
    // the drawn pixels, with its name tag unless bNameTag is false (pieces
    // too small to carry one), and "<name>.spec" puts it back in place
    // ("vcanvas W H x y"), so a sprite of it at (0, 0) stands where it was
    // drawn and hit tests only its pixels. Returns the rectangle's top-left.
    std::pair<int, int> addPlacedPicture(const std::string& sPlace, const std::string& sName, const Canvas& screen,
        bool bNameTag = true);
    // A file several topics need (a sound every game puzzle plays by its
    // fixed name): the first topic's stays, the others' are not written.
    void addShared(const std::string& sPlace, const std::string& sName, const std::string& sBytes);

    // A string-table entry in every language's "messages.txt" (in its
    // language archive). Texts hold no line breaks; "\n" in the text is
    // written as the table's escape.
    void addMessage(const std::string& sKey, const std::string& sText);
    // An entry of "nontranslated.txt" (in "common.dat").
    void addNontranslated(const std::string& sKey, const std::string& sText);

    // Writes every place below the folder (made when missing): the game's
    // 39 archives (empty where nothing was added), the language packs, the
    // loose files and folders. Throws std::runtime_error naming what failed.
    void write(const std::string& sFolder);

private:
    // Place -> name -> bytes; std::map keeps the output in a fixed order.
    std::map<std::string, std::map<std::string, std::string>> m_files;
    std::map<std::string, std::string> m_messages;
    std::map<std::string, std::string> m_nontranslated;
};
