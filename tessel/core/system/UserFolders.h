// The per-user folder that holds the settings and the log, and the current
// folder and absolute paths the back end's movie player asks for.
#pragma once

#include "orn2/String.h"

// Folder paths use '/' and end in one. A sub-folder path names its levels
// with backslashes ("Ostrel\Corvane2").

// The user's application-data folder (from the installed process services)
// followed by the sub-folder's levels, each created when missing; sub may be
// null. When the user has no such folder, the levels are made in the current
// folder instead. Empty when no writable folder can be had: the callers'
// file names then stay relative to the current folder.
Orn::String getAppDataFolder(const char* pszSubFolder);
// The path of a per-user file: getAppDataFolder(pszSubFolder) followed by
// the file name; a relative one made absolute (getFullPath) while the current folder is
// still the one the program started in, so that the name keeps naming the
// same file when the program changes folder, also when the per-user folder
// lies in the starting folder or no per-user folder can be had. A current
// folder that cannot be read leaves the path as it is.
Orn::String getUserFilePath(const char* pszSubFolder, const char* pszFileName);
// Whether a new file can be created in the folder (given with its trailing
// '/'; empty means the current folder). The probe file is removed again and
// never replaces an existing file.
bool isFolderWritable(const char* pszFolder);
// The process's current folder ending in '/'; empty when it cannot be read.
Orn::String getCurrentFolder();
// The absolute form of a path: a relative one is taken from the current
// folder, "." and ".." are resolved in the text (the path need not exist) and
// backslashes count as separators. A trailing separator is kept.
Orn::String getFullPath(const char* pszPath);
