// Readers of the two string-table formats (plain text and the XML
// spreadsheet) that hold every visible text of the program, keyed in upper case.
#pragma once

#include "orn2/Hash.h"
#include "orn2/String.h"

// One entry a line: the key, a blank or tab, the text. "#" starts a comment
// ("\#" is a literal "#"), the key "." appends to the previous entry, and
// \n, \r, \t and \\ in a text stand for line feed, carriage return, tab and
// backslash. A leading UTF-8 byte-order mark is skipped. Entries replace
// those already in the table. A "." line before any entry is the table's
// missing-key error. The line read is the call-trace note ("<name> line
// <n>: <text>", the name "string table" when none is given), so a failure
// names the table and the line.
void readTextStringTable(const char* pszText, Orn::Hash<Orn::String, Orn::String>* pTable,
    const char* pszName = nullptr);

// A spreadsheet saved as XML: the texts of Row/Cell/Data elements alternate
// between key and value. Malformed XML throws FatalErrorException with the
// parser's error; the entries read before it stay.
void readXmlStringTable(const char* pszText, Orn::Hash<Orn::String, Orn::String>* pTable);
