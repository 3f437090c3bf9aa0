// Text helpers beyond String's members: UTF-8 encoding, the zero-free escape
// of byte blocks (for storing binary data as a text setting), digit grouping.
#pragma once

#include "orn2/List.h"
#include "orn2/String.h"

namespace Orn {

class MemStream;

// Digits, ASCII letters and the common punctuation of names and scripts.
bool isPlainChar(char c);

// One code point as UTF-8 (1 to 4 bytes); 0 gives the empty text and values
// past U+10FFFF give U+FFFD, the replacement character.
String utf8FromCodepoint(unsigned int nCodePoint);

// The bytes as a text without zero bytes: 0 becomes 1,1 and 1 becomes 1,2.
String escapeBinary(const void* pBytes, int nLength);
// Decodes an escaped text into pOut (at most nOutSize bytes) and returns the
// byte count; the result is never longer than the text. A lone byte 1 at the
// very end (never produced by escapeBinary) decodes as 1.
int unescapeBinaryBytes(const char* pszText, unsigned char* pOut, int nOutSize);
// The decoded bytes in a new writable memory stream owned by the caller.
MemStream* unescapeBinary(const char* pszText);

// The decimal value with pszSeparator between groups of three digits from
// the right; the sign stays in front ("-123,456"). A null or empty
// separator gives the plain decimal text.
String formatThousands(int nValue, const char* pszSeparator);

// How many conversions a printf format makes when each is an integer one:
// "%d" or "%i" with flags, width and precision, but no length modifier and
// no '*'. -1 when any other conversion stands in it or the text ends inside
// one; "%%" makes none. Formats that come from data are checked with it
// before an argument list is handed to them.
int countIntegerConversions(const char* pszFormat);

// The longest beginning shared by all entries, compared case-folded and
// taken with the letters of the entry that sorts first. Never splits a UTF-8
// character.
String commonPrefix(const List<String>& lEntries);

} // namespace Orn
