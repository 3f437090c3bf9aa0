// One step of a case as its step file gives it: what kind of step it is and
// the words of its line after the first.
#pragma once

#include "orn2/List.h"
#include "orn2/String.h"

// A plain record owned by the case map (through its step file). The
// parameters of each type, as the step runner reads them:
//
//   MAP       location label [x y]   the location's picture and pin name, the
//                                    text key of its name, the label's point
//   SCENE     kind name              "evidence", "compare" or "suspects"
//                                    (lower-cased), and the scene's name
//   CUTSCENE  script                 the real-time cut-scene's script
//   VIDEO     name                   the video
//   MINIGAME  puzzle instance arg    "engine[%customiser]", the name it is
//                                    kept under while suspended, and the one
//                                    argument it gets (its script)
class CaseStep {
public:
    enum Type { MAP = 0, SCENE = 1, CUTSCENE = 2, VIDEO = 3, MINIGAME = 4 };

    CaseStep(int nType, const Orn::List<Orn::String>& lParams, int nLine)
        : m_nType(nType),
          m_lParams(lParams),
          m_nLine(nLine)
    {
    }

    int m_nType;
    Orn::List<Orn::String> m_lParams;
    // The line of the step file it was read from (1 is the first).
    int m_nLine;
};
