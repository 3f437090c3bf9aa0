// The Linux answer to asking Windows for the running program's file: the
// target of /proc/self/exe.
#pragma once

#include "orn2/String.h"

class ProgramPath {
public:
    // The program file's absolute path; empty when it cannot be read.
    static Orn::String getModuleFileName();
    // The folder of the program file without a trailing '/' ("/" for a
    // program in the root); empty when the path cannot be read.
    static Orn::String getModuleFolder();
};
