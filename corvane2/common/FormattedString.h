// The one way the game's screens fill numbers and texts into a string-table
// text ("TimeLimitFmt", "CI_BestTimeFmt", ...): the text is a translator's
// printf format, so its conversions are checked against the arguments
// before any of them is used.
#pragma once

#include "orn2/String.h"

// One argument of getFormattedString: a number or a text (kept as a copy).
// A default-made argument is no argument.
class FormatArg {
public:
    enum Kind { KIND_NONE, KIND_INT, KIND_TEXT };

    FormatArg() : m_kind(KIND_NONE), m_nValue(0) {}
    FormatArg(int nValue) : m_kind(KIND_INT), m_nValue(nValue) {}
    FormatArg(const char* pszText) : m_kind(KIND_TEXT), m_nValue(0), m_sText(pszText ? pszText : "") {}
    FormatArg(const Orn::String& sText) : m_kind(KIND_TEXT), m_nValue(0), m_sText(sText) {}

    Kind getKind() const { return m_kind; }
    int getInt() const { return m_nValue; }
    const Orn::String& getText() const { return m_sText; }

private:
    Kind m_kind;
    int m_nValue;
    Orn::String m_sText;
};

// The string-table text of the key (GameApp::getString: the key itself when
// the tables lack it) with the arguments filled in, in order, as printf
// would. Every conversion is checked first: "%%"; then for a number "%d",
// "%i", "%u", "%x", "%X" or "%o", for a text "%s", each with the flags
// "-+ #0", a width and a precision of at most two digits, but no '*', no
// argument position ('$') and no length modifier. A text may use fewer
// conversions than there are arguments (the rest are left out), never more.
// A text that fails the check is returned as it stands, and the log names
// the key and the text ("P: ..."), so a bad translation shows up as its own
// words instead of reading arguments that are not there. Results are cut
// at 4095 characters. Needs the application (GameApp::get).
Orn::String getFormattedString(const char* pszKey, const FormatArg& a1 = FormatArg(), const FormatArg& a2 = FormatArg(),
    const FormatArg& a3 = FormatArg(), const FormatArg& a4 = FormatArg());

// The same checked filling for a format that comes from data rather than
// from the string tables (a script's picture-name pattern): true, with
// *psOut the filled text and *pnUsed (when given) the number of conversions
// the format holds, when every conversion fits its argument by the rules
// above; false, writing nothing, otherwise. Nothing is logged: the caller
// says what was wrong where.
bool fillCheckedFormat(const char* pszFormat, Orn::String* psOut, int* pnUsed, const FormatArg& a1 = FormatArg(),
    const FormatArg& a2 = FormatArg(), const FormatArg& a3 = FormatArg(), const FormatArg& a4 = FormatArg());
