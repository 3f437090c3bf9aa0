// The foundation's string lists as std::vector of std::string.
#include "ToVector.h"

std::vector<std::string> toVector(const Orn::List<Orn::String>& l)
{
    std::vector<std::string> v;
    for (const Orn::String& s : l)
        v.push_back(s.getBuffer());
    return v;
}
