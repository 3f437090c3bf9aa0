// The options of one choice, kept so that exactly the chosen one is checked.
#pragma once

#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "tessel/ui/widgets/RadioButton.h"

// The owner appends its options in any order and, when an option reports
// its value to the owner's onCallback, calls select with it. The group
// holds a reference to each option; a group is usually a member of the
// dialog that shows the options.
class RadioGroup : public Orn::List<Orn::SmartPtr<RadioButton>> {
public:
    RadioGroup() {}
    ~RadioGroup() override {}

    // Checks every option with the value and unchecks all others, in list
    // order; true when some option has the value.
    bool select(int nValue);
};
