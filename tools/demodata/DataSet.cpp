// Writing the demo data set: archives through the foundation's archive
// writer, loose files and folders as they are.
#include "DataSet.h"

#include "corvane2/common/GameArchives.h"

#include "orn2/Exception.h"
#include "orn2/File.h"
#include "orn2/MemStream.h"
#include "orn2/ResourceFileCompiler.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

// The empty place name stands for the program folder: isArchive rejects it, so write puts its
// files straight under folder / "".
const char* const DataSet::Loose = "";

namespace {

bool endsWith(const std::string& sName, const char* pszEnd)
{
    std::string sEnd(pszEnd);
    // The size check comes first so that the size_t subtraction cannot wrap when the name is
    // shorter than the ending.
    return sName.size() >= sEnd.size() && sName.compare(sName.size() - sEnd.size(), sEnd.size(), sEnd) == 0;
}

// The zlib level of an entry. Compressed files gain nothing from a slow
// level. Fonts are stored: the game reads a font's file once per size it
// uses, and unpacking them cost more start-up time than anything else.
int levelFor(const std::string& sName)
{
    // Matching is case-sensitive, so only the spellings listed here count. For example,
    // "music.ogg" gets level 1 and "c01.txt" gets 6.
    for (const char* pszEnd : { ".ttf", ".TTF", ".otf" })
        if (endsWith(sName, pszEnd))
            return 0;
    for (const char* pszEnd : { ".png", ".ogg", ".ogv", ".jpg" })
        if (endsWith(sName, pszEnd))
            return 1;
    return 6;
}

void writeFile(const fs::path& path, const std::string& sBytes)
{
    // Parent folders are made first, so a place such as "cutscenes_en/" needs no separate step.
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(sBytes.data(), static_cast<std::streamsize>(sBytes.size()));
    // One check covers both a failed open and a failed write, since a stream that never opened
    // also fails its write.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

void writeArchive(const fs::path& path, const std::map<std::string, std::string>& entries)
{
    try {
        Orn::SmartPtr<Orn::Stream> pOut(new Orn::File(path.string().c_str(), 2));
        Orn::SmartPtr<Orn::ResourceFileCompiler> pCompiler(new Orn::ResourceFileCompiler(pOut));
        // begin must come before the entries and finish after them. Each entry's level is set just
        // before addEntry because it depends on that entry's name, and entries go in in sorted
        // name order.
        pCompiler->begin();
        for (const auto& entry : entries) {
            pCompiler->setLevel(levelFor(entry.first));
            Orn::MemStream data(entry.second.data(), static_cast<int>(entry.second.size()));
            pCompiler->addEntry(&data, entry.first.c_str());
        }
        pCompiler->finish();
    } catch (const Orn::Exception& e) {
        // Foundation errors become std::runtime_error naming the archive, so callers of write
        // catch only one type.
        throw std::runtime_error("cannot write " + path.string() + ": " + e.getMessage());
    }
}

// The string-table line's text: a line break becomes "\n", a backslash "\\"
// and a '#' (a comment otherwise) "\#".
std::string escaped(const std::string& sText)
{
    std::string s;
    // Each character is looked at once, so nothing is escaped twice. The text a#b, a line break,
    // then c comes out as a\#b\nc, with a literal backslash and n.
    for (char c : sText) {
        if (c == '\n')
            s += "\\n";
        else if (c == '\\')
            s += "\\\\";
        else if (c == '#')
            s += "\\#";
        else
            s += c;
    }
    return s;
}

std::string tableText(const std::map<std::string, std::string>& entries)
{
    // The first line starts with '#', making it a comment in the table. After it comes one "key
    // TAB text" line per entry, in key order.
    std::string s = "# Written by tools/demodata.\n";
    for (const auto& entry : entries)
        s += entry.first + "\t" + escaped(entry.second) + "\n";
    return s;
}

bool isArchive(const std::string& sPlace)
{
    // ".dat" alone, "" and "cutscenes_en/" are not archives; "common.dat" is.
    return sPlace.size() > 4 && sPlace.compare(sPlace.size() - 4, 4, ".dat") == 0;
}

} // namespace

const std::vector<std::string>& DataSet::languages()
{
    // "xx" is a second, made-up language, so that choosing among installed
    // languages is exercised; its texts are the English ones.
    static const std::vector<std::string> s_languages = { "en", "xx" };
    return s_languages;
}

void DataSet::add(const std::string& sPlace, const std::string& sName, const std::string& sBytes)
{
    // operator[] creates the place's map, even if the emplace below then fails.
    auto& files = m_files[sPlace];
    // On a duplicate name the bytes already there are kept and an error is thrown.
    if (!files.emplace(sName, sBytes).second)
        throw std::runtime_error(
            "two topics write " + sName + " into " + (sPlace.empty() ? "the program folder" : sPlace));
}

void DataSet::addPicture(const std::string& sPlace, const std::string& sName, const Canvas& picture, bool bOpaque)
{
    add(sPlace, sName + ".png", picture.png(bOpaque));
}

void DataSet::addPictureAt(const std::string& sPlace, const std::string& sName, const Canvas& picture, int nCanvasWidth,
    int nCanvasHeight, int x, int y)
{
    addPicture(sPlace, sName, picture);
    // A picture at (200, 110) on an 800 x 600 screen gives "vcanvas 800 600 200 110".
    add(sPlace, sName + ".spec",
        "vcanvas " + std::to_string(nCanvasWidth) + " " + std::to_string(nCanvasHeight) + " " + std::to_string(x) + " "
            + std::to_string(y) + "\n");
}

std::pair<int, int> DataSet::addPlacedPicture(const std::string& sPlace, const std::string& sName, const Canvas& screen,
    bool bNameTag)
{
    // The bounds start inverted and each pixel with nonzero alpha widens them. Drawn pixels at
    // (10, 20) and (12, 25) give x0 10, y0 20, x1 13, y1 26, so the crop is 3 x 6.
    int x0 = screen.width(), y0 = screen.height(), x1 = 0, y1 = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) {
            if (screen.pixel(x, y).a == 0)
                continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x + 1);
            y1 = std::max(y1, y + 1);
        }
    // With no drawn pixel, x1 stays 0 while x0 stays the width, so a blank or zero-width screen
    // throws.
    if (x1 <= x0)
        throw std::runtime_error("the placed picture " + sName + " is empty");
    Canvas part = screen.crop(x0, y0, x1 - x0, y1 - y0);
    // The tag is drawn after cropping, so it lands on the part itself.
    if (bNameTag)
        part.nameTag(sName);
    addPictureAt(sPlace, sName, part, screen.width(), screen.height(), x0, y0);
    return { x0, y0 };
}

void DataSet::addShared(const std::string& sPlace, const std::string& sName, const std::string& sBytes)
{
    // Unlike add, a duplicate is silently dropped here, so the first topic's bytes win.
    m_files[sPlace].emplace(sName, sBytes);
}

void DataSet::addMessage(const std::string& sKey, const std::string& sText)
{
    if (!m_messages.emplace(sKey, sText).second)
        throw std::runtime_error("two topics set the message " + sKey);
}

void DataSet::addNontranslated(const std::string& sKey, const std::string& sText)
{
    if (!m_nontranslated.emplace(sKey, sText).second)
        throw std::runtime_error("two topics set the text " + sKey);
}

void DataSet::write(const std::string& sFolder)
{
    const fs::path folder(sFolder);
    fs::create_directories(folder);
    // The tables are added at write time through add, so calling write a second time throws as a
    // duplicate.
    add("common.dat", "nontranslated.txt", tableText(m_nontranslated));
    for (const std::string& sCode : languages()) {
        add("lang_" + sCode + ".dat", "messages.txt", tableText(m_messages));
        // The folder exists even while no cut-scene is in it: a language
        // counts as installed only with both.
        add("cutscenes_" + sCode + "/", "readme.txt", "Cut-scene files of the language '" + sCode + "'.\n");
    }
    // The list ends with a null pointer. operator[] adds an empty place for each game archive not
    // yet present and leaves filled ones untouched, so every archive gets written.
    for (int i = 0; g_apszGameArchives[i]; ++i)
        m_files[g_apszGameArchives[i]];

    // Places come in sorted order. Archives go through the archive writer and every other place
    // becomes loose files under its folder.
    for (const auto& place : m_files) {
        const std::string& sPlace = place.first;
        if (isArchive(sPlace)) {
            writeArchive(folder / sPlace, place.second);
        } else {
            for (const auto& file : place.second)
                writeFile(folder / sPlace / file.first, file.second);
        }
    }
}
