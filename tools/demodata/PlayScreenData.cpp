// What every play screen of a case needs beside its chrome: the help that
// points a stuck player at the hint button, the speed bonus's chime and
// the sound of the case clock running out.
#include "DataSet.h"
#include "Media.h"
#include "Topics.h"

void writePlayScreenData(DataSet& data)
{
    data.addMessage("HELP_NeedHint",
        "Stuck? The hint pipe at the bottom left shows where something lies. Hints are few: use them when the "
        "scene will not give anything up.");
    data.add("audio.dat", "sfx_speed_bonus.ogg",
        toneOgg({ { 784.0, 0.0, 0.1 }, { 987.8, 0.07, 0.1 }, { 1174.7, 0.14, 0.25 } }, 0.35));
    data.add("audio.dat", "sfx_out_of_time.ogg",
        toneOgg({ { 392.0, 0.0, 0.35 }, { 329.6, 0.3, 0.35 }, { 261.6, 0.6, 0.7 } }, 0.45));
}
