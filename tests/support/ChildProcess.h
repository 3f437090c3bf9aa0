// Running a check in a forked child, for behaviour that ends the process
// (exits, crashes), must not touch the test's own state, or must end within
// a time limit.
#pragma once

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>

// Runs fn in a forked child and returns the child's exit code (-1 when it
// did not exit normally). The child exits with fn's result, or with 0 when
// fn returns nothing; fn may end the process itself.
template <class F> int runInChild(F&& fn)
{
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        if constexpr (std::is_void_v<decltype(fn())>) {
            fn();
            std::_Exit(0);
        } else {
            std::_Exit(fn());
        }
    }
    int nStatus = 0;
    waitpid(pid, &nStatus, 0);
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

// The same under a time limit: the child is ended by SIGALRM after
// nSeconds, so a check that hangs fails (-1) instead of holding the suite.
// An exception leaving fn ends the child with 99 (it never reaches the
// test runner's own handler, which would run further tests in the child).
template <class F> int runInChildWithin(unsigned nSeconds, F&& fn)
{
    return runInChild([&] {
        alarm(nSeconds);
        try {
            if constexpr (std::is_void_v<decltype(fn())>) {
                fn();
                return 0;
            } else {
                return static_cast<int>(fn());
            }
        } catch (...) {
            return 99;
        }
    });
}

// Kills work in the middle: work runs in a forked child, over and over
// without end, and calls the function it is given once its first round is
// done (a save, say); the child is then killed (SIGKILL) after a random
// wait of less than 20 ms, so the kill falls among rounds however slowly a
// loaded machine starts the child. False when the child ended before it
// said it was ready.
template <class Rng, class F> bool killWhileWorking(Rng& random, F&& work)
{
    int aPipe[2];
    if (pipe(aPipe) != 0)
        return false;
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        close(aPipe[0]);
        int nReady = aPipe[1];
        work([&nReady] {
            if (nReady < 0)
                return;
            const char c = 's';
            (void)!write(nReady, &c, 1);
            close(nReady);
            nReady = -1;
        });
        std::_Exit(0);
    }
    close(aPipe[1]);
    char c = 0;
    const bool bReady = read(aPipe[0], &c, 1) == 1;
    close(aPipe[0]);
    usleep(static_cast<useconds_t>(random() % 20000));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return bReady;
}
