// A shared, ordered record of the calls the fakes receive, so tests can check
// what reached the platform and the drivers and in which order.
#pragma once

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class FakeCallLog {
public:
    // Entries read like "setScale(2)" or "playSample(boom,0,-1)".
    void add(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)))
    {
        char szBuffer[512];
        va_list args;
        va_start(args, pszFormat);
        std::vsnprintf(szBuffer, sizeof szBuffer, pszFormat, args);
        va_end(args);
        m_calls.push_back(szBuffer);
    }

    const std::vector<std::string>& calls() const { return m_calls; }
    void clear() { m_calls.clear(); }

    // Entries equal to the text, or starting with "text(" when the text
    // names a call without arguments.
    int count(const std::string& sCall) const
    {
        return static_cast<int>(
            std::count_if(m_calls.begin(), m_calls.end(), [&](const std::string& s) { return matches(s, sCall); }));
    }
    bool has(const std::string& sCall) const { return count(sCall) > 0; }
    // Position of the first match, -1 when absent.
    int indexOf(const std::string& sCall) const
    {
        for (size_t i = 0; i < m_calls.size(); ++i) {
            if (matches(m_calls[i], sCall))
                return static_cast<int>(i);
        }
        return -1;
    }

private:
    static bool matches(const std::string& sEntry, const std::string& sCall)
    {
        if (sEntry == sCall)
            return true;
        return sCall.find('(') == std::string::npos && sEntry.compare(0, sCall.size() + 1, sCall + "(") == 0;
    }

    std::vector<std::string> m_calls;
};

typedef std::shared_ptr<FakeCallLog> FakeCallLogPtr;
