// Running a check in a forked child, for behaviour that ends the process
// (exits, crashes) or must not touch the test's own state.
#pragma once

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
