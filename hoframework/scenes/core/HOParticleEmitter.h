// A named particle emitter that a scene command attaches to the scene, with
// a delay before it starts, and its saved record.
#pragma once

#include "orn2/Hash.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"

namespace Orn {
class ObjectStreamer;
}
class GameMode;
class ParticleEmitter;
class Timer;

// Owned by the scene's emitter table: deleted when it leaves the table or
// the scene goes.
class HOParticleEmitter {
public:
    // Added to the layer for the particles' base z-order.
    enum { LAYER_Z_OFFSET = 1122 };

    HOParticleEmitter();
    // Releases the engine emitter, then the timer.
    virtual ~HOParticleEmitter();
    HOParticleEmitter(const HOParticleEmitter&) = delete;
    HOParticleEmitter& operator=(const HOParticleEmitter&) = delete;

    // A new delay timer of nDelay seconds and a new engine emitter in the
    // mode, loaded from sFile and placed at (nX, nY) above the layer.
    virtual void start(GameMode* pMode);
    // The file, position, layer and the delay still to wait in whole
    // seconds: 1 while less than a second has passed since the start,
    // otherwise nDelay less the elapsed seconds (never below 0).
    virtual void persistTo(Orn::ObjectStreamer& os) const;
    // The five values; the remaining delay becomes nDelay. The caller
    // starts the emitter again. Position and layer beyond what a script
    // may give (SCRIPT_MAX_PIXELS either way) and a delay below 0 or past
    // SCRIPT_MAX_SECONDS fail, leaving the fields read so far.
    virtual void persistFrom(Orn::ObjectStreamer& os);
    // Back to no file, position, layer and delay, without emitter or timer.
    virtual void reset();

    // The reference form of the saved emitter table: 2 for null; 1 and the
    // id of an emitter already written; 0, a new id and the record.
    static void writeReference(Orn::ObjectStreamer& os, const HOParticleEmitter* pEmitter);
    // Every emitter the table holds is owned by it, so only the form with
    // a new record is accepted: a back-reference would put one emitter
    // under two names (deleted twice), a null would be started. Both fail.
    // The new emitter belongs to the caller.
    static HOParticleEmitter* readReference(Orn::ObjectStreamer& os);
    // The table as a hash of name to emitter reference (0x13, the count,
    // then each name and reference in the table's order).
    static void writeTable(Orn::ObjectStreamer& os, const Orn::Hash<Orn::String, HOParticleEmitter*>& hEmitters);
    // Deletes the emitters the table holds, then reads the saved ones into
    // it (a later entry of the same name replaces and deletes an earlier
    // one). On failure the entries read so far stay in the table.
    static void readTable(Orn::ObjectStreamer& os, Orn::Hash<Orn::String, HOParticleEmitter*>& hEmitters);

    // An ".emitter" definition resource.
    Orn::String sFile;
    int nX;
    int nY;
    int nLayer;
    // Whole seconds before the emitter starts updating.
    int nDelay;
    Orn::SmartPtr<ParticleEmitter> pEmitter;
    Orn::SmartPtr<Timer> pTimer;
};
