// The screen that shows how many clues of its panel are found (the compare
// scene): its panel tells it whenever finished labels were dropped.
#pragma once

class IClueCounter {
public:
    virtual ~IClueCounter() {}
    // Recomputes the shown count from the panel's labels.
    virtual void updateClueCounter() = 0;
};
