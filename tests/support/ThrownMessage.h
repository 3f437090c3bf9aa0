// The tests' one way to read what a call throws: its message, and the
// call-trace notes it carries (where a reader names the line it was on).
#pragma once

#include "orn2/Exception.h"

#include <string>
#include <vector>

// The message of the E that fn throws; "" when it throws nothing. Any other
// exception passes on and fails the test.
template <class E = Orn::Exception, class F> std::string thrownMessage(F&& fn)
{
    try {
        fn();
    } catch (const E& e) {
        return e.getMessage();
    }
    return std::string();
}

// The non-empty call-trace notes of the E that fn throws, outermost frame
// first; none when it throws nothing.
template <class E = Orn::Exception, class F> std::vector<std::string> thrownNotes(F&& fn)
{
    std::vector<std::string> notes;
    try {
        fn();
    } catch (const E& e) {
        const Orn::CallTraceSnapshot& trace = e.getTrace();
        for (int i = 0; i < trace.getCount(); ++i) {
            if (trace.getNote(i)[0])
                notes.push_back(trace.getNote(i));
        }
    }
    return notes;
}
