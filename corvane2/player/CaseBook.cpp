// The case record's start values (the button it may hold is released here,
// where its class is known).
#include "corvane2/player/CaseBook.h"

#include "tessel/ui/widgets/Button.h"

CaseBook::CaseBook(int nNumber)
    : m_nNumber(nNumber),
      m_bEnabled(false),
      m_nTimeLimit(0),
      m_nHints(0),
      m_bJustCompleted(false)
{
}

CaseBook::~CaseBook() {}
