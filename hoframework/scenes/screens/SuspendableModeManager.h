// Keeps suspended screens by name and puts them back on the stack when a
// screen of that name is started again; creates new ones by type word
// through a program-wide registry of factories.
#pragma once

#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/String.h"

class SuspendableMode;

// Makes a new mode of one class from its argument list (the first entry
// names its script). The mode belongs to the caller.
typedef SuspendableMode* (*SuspendableModeFactory)(const Orn::List<Orn::String>& lArgs);

// Main thread only. The registry is filled during static initialisation
// and only read afterwards; a game's manager may create its modes itself.
class SuspendableModeManager {
public:
    SuspendableModeManager();
    // Deletes the modes still suspended in the table (they are off the
    // stack and nobody else holds them).
    virtual ~SuspendableModeManager();
    SuspendableModeManager(const SuspendableModeManager&) = delete;
    SuspendableModeManager& operator=(const SuspendableModeManager&) = delete;

    // Resumes the mode suspended under pszName (type word and arguments
    // unused), or creates one; pushes it on the application's stack and
    // returns it. No mode: "Assertion failed : pMode".
    virtual SuspendableMode* startMode(const char* pszType, const char* pszName, const Orn::List<Orn::String>& lArgs);
    // A new mode from the factory registered for the type word (any letter
    // case), named pszName; null for an unknown word.
    virtual SuspendableMode* createMode(const char* pszType, const char* pszName, const Orn::List<Orn::String>& lArgs);
    // Keeps the mode under its name (replacing an entry of the same name),
    // then takes it off the stack through GameMode::suspendMode, which runs
    // its suspend hook and refuses a mode that is not the topmost.
    virtual void suspendMode(SuspendableMode* pMode);

    // Registers a factory under the lower-cased type word; always true, so
    // a static flag can hold the result. A word registered twice, in any
    // letter case, fails: "Factory for '<word>' already registered".
    static bool registerFactory(const char* pszType, SuspendableModeFactory fnFactory);

    // Whether a mode of that exact name is suspended here.
    bool isSuspended(const char* pszName) const;

protected:
    // By the names exactly as the modes give them.
    Orn::Hash<Orn::String, SuspendableMode*> m_hSuspended;

private:
    static Orn::Hash<Orn::String, SuspendableModeFactory>& getFactories();
};
