// The per-user settings file: one table of text keys and values (the game's
// player profiles among them) in a zlib-compressed object stream.
#pragma once

#include "orn2/Hash.h"
#include "orn2/String.h"

// Byte layout: a zlib stream (default level) of the object streamer's header
// byte 0x05, one byte 0x00, then the table in the hash format, which ends
// the stream.
//
// A save never touches the previous file until the new one is complete on
// disk, so a full disk, a crash or a killed process leaves either the old or
// the new table, never a damaged file.
class SettingsFile {
public:
    enum { STATUS_NOT_READ = 0, STATUS_READ = 1, STATUS_BAD = 2, STATUS_MISSING = 3 };

    // Reads the file's table over hTable: its keys replace, the other keys
    // stay. A missing file changes nothing (STATUS_MISSING). A damaged file
    // changes nothing either (STATUS_BAD): whatever reading its bytes throws
    // of the foundation's exceptions, whatever the kind (a file that cannot
    // be opened, zlib data or checksum that fails, a table that does not
    // decode, data that does not end right after the table). Its bytes are
    // kept for whoever can still recover something from them: it is moved
    // aside to its path + ".bad", or, when a copy of an earlier damaged file
    // is kept there, to the first free one of ".bad.2", ".bad.3", ...
    // (never over a file); on a file system that cannot move it so, a copy
    // is made under that name instead. The name kept goes to *psKeptAs (when
    // given), so that defaults may be saved in the file's place. When
    // neither works, *psKeptAs is empty and the file is where it was: the
    // caller must then save nothing over it. The log gives the reason, the
    // name it was kept under (or why it could not be), and
    // "G: ** Bad config, using defaults **". Memory running out, and any
    // failure outside the reading, is not the file's: it is thrown on, and
    // the file stays where it is. *psKeptAs is emptied for every status
    // but STATUS_BAD.
    static int read(const char* pszPath, Orn::Hash<Orn::String, Orn::String>& hTable, Orn::String* psKeptAs = nullptr);

    // Writes the table to a new file beside pszPath, syncs it, renames it
    // over pszPath and syncs the folder. Any failure is logged and thrown
    // (FileAccessException, or the stream's own exception); the previous file
    // is then still whole and the new one is removed.
    static void write(const char* pszPath, const Orn::Hash<Orn::String, Orn::String>& hTable);
};

// The settings file's path: "config.dat" in the current folder until set.
void setConfigFilePath(const char* pszPath);
Orn::String getConfigFilePath();
// From now on the application writes no settings.
void disableConfigSaving();
bool isConfigSavingDisabled();
