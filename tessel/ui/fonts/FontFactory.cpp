// The defaults of a font factory: no numeric or text parameters.
#include "tessel/ui/fonts/FontFactory.h"

#include "tessel/ui/fonts/Font.h"

FontFactory::~FontFactory() {}

bool FontFactory::setIntParam(Orn::List<Orn::String>& /*lArgs*/, int /*nIndex*/, int /*nValue*/) { return false; }

bool FontFactory::setTextParam(Orn::List<Orn::String>& /*lArgs*/, int /*nIndex*/, const char* /*pszValue*/)
{
    return false;
}

int FontFactory::getIntParam(const Orn::List<Orn::String>& /*lArgs*/, int /*nIndex*/) { return -1; }

Orn::String FontFactory::getTextParam(const Orn::List<Orn::String>& /*lArgs*/, int /*nIndex*/) { return Orn::String(); }
