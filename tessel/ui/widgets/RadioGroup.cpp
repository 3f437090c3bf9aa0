// The one-of-many choice over a list of radio options.
#include "tessel/ui/widgets/RadioGroup.h"

#include "orn2/CallTrace.h"

bool RadioGroup::select(int nValue)
{
    ORN_TRACE();
    bool bFound = false;
    for (Orn::SmartPtr<RadioButton>& pOption : *this) {
        const bool bChosen = pOption->getValue() == nValue;
        pOption->setChecked(bChosen);
        bFound = bFound || bChosen;
    }
    return bFound;
}
