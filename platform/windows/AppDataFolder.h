// The Linux place of the Windows per-user application-data folder: the XDG
// data folder.
#pragma once

#include "orn2/String.h"

class AppDataFolder {
public:
    // $XDG_DATA_HOME when it is set and absolute, else $HOME/.local/share,
    // without a trailing '/'. With bCreate, missing levels are made (0700,
    // private to the user). False when neither variable gives an absolute
    // path, or when the folder is missing and cannot be made.
    static bool getPath(Orn::String* psPath, bool bCreate);
};
