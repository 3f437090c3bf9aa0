// One case of the case list and one shelf group of cases, as "cases.txt"
// describes them: what the case page shows and the case map starts from.
#pragma once

#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"

class Button;

// A plain record owned by the case list (and so by the screen that keeps
// the list, the case selection). The case page and the case map hold plain
// pointers to it; they always lie above its owner on the mode stack.
class CaseBook {
public:
    // Number as given, flags false, texts empty, no button, no time limit
    // and no hints.
    explicit CaseBook(int nNumber);
    ~CaseBook();
    CaseBook(const CaseBook&) = delete;
    CaseBook& operator=(const CaseBook&) = delete;

    // 1..16: the key the screens find the record by and, less one, the
    // index of the case in the profile's per-case arrays.
    int m_nNumber;
    // Whether the book can be opened: a "title" line sets it; the case
    // selection overwrites it with the player's available flag.
    bool m_bEnabled;
    // The case page's left page (may hold line feeds) and right page.
    Orn::String m_sTitle;
    Orn::String m_sDescription;
    // Base name of the book's button images on the shelf; with "_high"
    // appended, its unlock glow.
    Orn::String m_sBook;
    // The book's button on the shelf (callback id number + 8), once made.
    Orn::SmartPtr<Button> m_pButton;
    // Seconds; the case clock starts at it and the best time is measured
    // against it.
    int m_nTimeLimit;
    // Hints the player has when the case starts.
    int m_nHints;
    // Set by the case map when the case has just been completed; the case
    // page plays the completion presentation and clears it.
    bool m_bJustCompleted;
};

// One shelf group: the numbers of its cases in file order. Groups unlock
// in file order, each once every case of the groups before it is solved.
class CaseGroup {
public:
    Orn::List<int> m_lCases;
};
