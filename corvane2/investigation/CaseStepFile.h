// The case step file "c%02d.txt" (the case's suspects and its steps) and the
// map's locations file "map_locations.txt", as the case map reads them.
#pragma once

#include "orn2/List.h"
#include "orn2/String.h"

class CaseStep;

// The step file is line-based ('#' starts a comment, tokens are separated
// by blanks); each line's first word, in any letter case, is one of:
//
//   suspects name ...                   the case's suspects, in order (any
//                                       number of lines; each name appended)
//   map location label [x y]            a place on the map to click
//   scene evidence|compare|suspects name  a scene
//   cutscene script                     a real-time cut-scene
//   video name                          a video
//   minigame puzzle instance argument   a puzzle through the game's factory
//
// Every other mistake fails with FatalErrorException naming the file and
// line ("... in c01.txt line 4"), and nothing read stays: an unknown first
// word, a step line with fewer words than its type needs, a scene kind that
// is none of the three, a map point with x but no y or a coordinate that is
// no whole number within +-MAX_COORDINATE, and a file without any step
// (the case map needs one to run). Scene kinds are kept lower-cased, scene
// names too; the other words as written.
class CaseStepFile {
public:
    enum { MAX_COORDINATE = 4096 };
    static const char* const LOCATIONS_FILE;

    CaseStepFile();
    // Deletes the steps.
    ~CaseStepFile();
    CaseStepFile(const CaseStepFile&) = delete;
    CaseStepFile& operator=(const CaseStepFile&) = delete;

    // "c%02d.txt" of the case number.
    static Orn::String fileNameFor(int nCase);
    // Reads the resource through the application (a missing file is the
    // resource lookup's error) over whatever was read before.
    void load(const char* pszName);
    // Reads the text as the file of that name (for the messages).
    void read(const char* pszText, const char* pszFileName);
    void clear();

    // In file order; this file owns them.
    const Orn::List<CaseStep*>& getSteps() const { return m_lSteps; }
    // The names of every "suspects" line, in file order.
    const Orn::List<Orn::String>& getSuspectNames() const { return m_lSuspectNames; }

    // The map's locations: the first word of every line, lower-cased, in
    // file order (further words are ignored).
    static Orn::List<Orn::String> readLocations(const char* pszText);
    // The same of the resource "map_locations.txt".
    static Orn::List<Orn::String> loadLocations();

private:
    Orn::List<CaseStep*> m_lSteps;
    Orn::List<Orn::String> m_lSuspectNames;
};
