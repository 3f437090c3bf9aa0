// The engine's lock, whose implementation object comes from the platform.
#pragma once

// The platform's lock object; the platform makes it unlocked.
class MutexImpl {
public:
    virtual ~MutexImpl() {}
    virtual void lock() = 0;
    virtual void unlock() = 0;
};

// Built after the application has a platform, it takes its lock object at
// once; built earlier (a process-wide static), on its first lock.
class Mutex {
public:
    Mutex();
    virtual ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    // Throws when the lock object is still missing and no platform exists.
    virtual void lock();
    // Only valid after a lock.
    virtual void unlock();

    // Whether the lock object exists yet.
    bool hasImpl() const { return m_pImpl != nullptr; }

private:
    MutexImpl* m_pImpl;
};
