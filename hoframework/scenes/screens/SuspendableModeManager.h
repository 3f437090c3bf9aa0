// Keeps suspended screens by name and puts them back on the stack when a
// screen of that name is started again; creates new ones by type word
// through the factories registered with it.
#pragma once

#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/String.h"

class SuspendableMode;

// Makes a new mode of one class from the type word it was registered under
// (as registered) and its argument list (the first entry names its script).
// The mode belongs to the caller.
typedef SuspendableMode* (*SuspendableModeFactory)(const char* pszType, const Orn::List<Orn::String>& lArgs);

// The factory of a mode class built from (type word, arguments), as every
// stock puzzle is: manager.registerFactory("Gears", &makeMode<PuzzleGear>).
template <class Mode> SuspendableMode* makeMode(const char* pszType, const Orn::List<Orn::String>& lArgs)
{
    return new Mode(pszType, lArgs);
}

// Main thread only. The factories are registered explicitly, by whoever
// builds the manager, before it creates anything: each library has one
// function that registers its puzzles (registerStockPuzzles for the
// framework's, the game's own for the game's puzzle factory), and the
// program and the tests call the same one, so the words a test starts are
// the words the program knows.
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

    // Registers a factory under the type word, matched in any letter case.
    // A word registered twice, in any letter case, throws
    // FatalErrorException "Factory for '<word>' already registered" (the
    // word lower-cased) and keeps the first.
    void registerFactory(const char* pszType, SuspendableModeFactory fnFactory);
    // Whether a factory is registered for the word (any letter case).
    bool hasFactory(const char* pszType) const;
    // The factory registered for the word (any letter case); null for an
    // unknown word.
    SuspendableModeFactory findFactory(const char* pszType) const;
    // Every registered word, as registered, in the order of registration:
    // what a test or a developer tool walks to reach every puzzle.
    const Orn::List<Orn::String>& getFactoryTypes() const { return m_lTypes; }

    // Whether a mode of that exact name is suspended here.
    bool isSuspended(const char* pszName) const;

protected:
    // By the names exactly as the modes give them.
    Orn::Hash<Orn::String, SuspendableMode*> m_hSuspended;

private:
    // A registration: the word as registered and its factory.
    struct Factory {
        Orn::String sType;
        SuspendableModeFactory fnFactory;
    };
    // By lower-cased type word.
    Orn::Hash<Orn::String, Factory> m_hFactories;
    // The words as registered, in registration order.
    Orn::List<Orn::String> m_lTypes;
};
