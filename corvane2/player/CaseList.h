// The case list "cases.txt": the sixteen cases' titles, texts, book
// pictures, time limits and hints, and the shelf groups they unlock in. Read
// into CaseBook and CaseGroup records by the case selection.
#pragma once

#include "orn2/List.h"
#include "orn2/String.h"

class CaseBook;
class CaseGroup;
class GameMode;

// The file is line-based ('#' starts a comment); each line's first word,
// in any letter case, says what it does, and the detail words belong to
// the latest "case" line:
//
//   casegroup 1 2 3          a shelf group of those cases (the word alone:
//                            an empty group); groups unlock in file order
//   case 1                   starts the record of case 1
//   title CASE1_TITLE        the string-table text of the key (the words
//                            joined by single blanks), trimmed; "\n" in it
//                            breaks the line
//   book book_case1          the text of the key: the book's picture base
//   description CASE1_TEXT   the text of the key written after the word,
//                            its inner spacing kept
//   timelimitsec 960         seconds, from the leading digits ("12s" is 12,
//                            no digits give 0); more than the case clock
//                            shows (5999) are taken as 5999
//   hints 3                  hints at the start, read the same way; more
//                            than the counter shows (99) are taken as 99
//
// Words the list does not know are skipped. Every other mistake fails with
// FatalErrorException naming the file and line ("... in cases.txt line 4"),
// and the list is left empty: a case or group number outside 1..16, a case
// given on two "case" lines or in two groups (or twice in one), more than
// 16 groups, a detail word before the first "case" line, a word without
// its value, a time limit or hints below 0, and a group naming a case that
// has no "case" line. So at most
// 16 records exist, each numbered 1..16 once, and every number a group
// names has its record. The numbers need not run 1 up to the count without
// gaps: findCase answers null for a number the file lacks.
class CaseList {
public:
    static const char* const FILE_NAME;
    // Groups one file may hold (each non-empty one holds another case).
    enum { MAX_GROUPS = 16 };

    CaseList();
    // Deletes every record.
    ~CaseList();
    CaseList(const CaseList&) = delete;
    CaseList& operator=(const CaseList&) = delete;

    // Reads the resource (by default "cases.txt") through the application
    // (GameApp::getResource, which throws its resource error when it is
    // missing) over whatever the list held.
    void load(const char* pszName = FILE_NAME);
    // Reads the text as the file of that name (for the messages) over
    // whatever the list held. Needs the application for the string tables.
    void read(const char* pszText, const char* pszFileName);
    // Deletes every record.
    void clear();

    // A new record of the number (just-completed false, texts empty, no
    // button), appended to the cases and returned; the list owns it.
    CaseBook* addCase(int nNumber);
    // A new empty group, appended to the groups and returned; the list
    // owns it.
    CaseGroup* addGroup();
    // The first record of the number; null when there is none.
    CaseBook* findCase(int nNumber) const;

    // In file order.
    const Orn::List<CaseBook*>& getCases() const { return m_lCases; }
    const Orn::List<CaseGroup*>& getGroups() const { return m_lGroups; }

    // The shelf's books: per record, in list order, a picture button of the
    // book's base name with callback id number + 8, added to the screen as
    // a control at (0, 0) with z-order 1 (its pictures carry its place on
    // the shelf) and kept in the record.
    void addBookButtons(GameMode& screen);

private:
    Orn::List<CaseGroup*> m_lGroups;
    Orn::List<CaseBook*> m_lCases;
};
