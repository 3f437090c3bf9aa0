// Reading and safely replacing the settings file, and its process-wide path.
#include "tessel/core/system/SettingsFile.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/File.h"
#include "orn2/ObjectStreamer.h"
#include "orn2/PersistHash.h"
#include "orn2/ScopeGuard.h"
#include "orn2/SmartPtr.h"
#include "orn2/ZStream.h"
#include "tessel/core/system/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

static Orn::String s_sConfigFilePath("config.dat");
static bool s_bConfigSavingDisabled = false;

void setConfigFilePath(const char* pszPath)
{
    ORN_TRACE();
    s_sConfigFilePath = pszPath ? pszPath : "";
}

Orn::String getConfigFilePath() { return s_sConfigFilePath; }

void disableConfigSaving() { s_bConfigSavingDisabled = true; }

bool isConfigSavingDisabled() { return s_bConfigSavingDisabled; }

// The file's table into hRead. Everything here reads the file's bytes, so
// whatever it throws of the foundation's exceptions says the file is
// damaged (an unreadable file, bad zlib data or checksum, a table that does
// not decode, or data after it), whatever its kind; memory running out is
// not the file's and goes on.
static void readTable(const char* pszPath, Orn::Hash<Orn::String, Orn::String>& hRead)
{
    ORN_TRACE();
    Orn::File file(pszPath, Orn::File::MODE_READ);
    Orn::ZStream zstream(&file, -1);
    Orn::ObjectStreamer streamer(&zstream, false);
    unsigned char bIgnored;
    streamer.readByte(bIgnored);
    hRead.persistFrom(streamer);
    // A changed byte may still decode as a table, a different one: only
    // zlib's end and checksum tell it from the table that was written.
    zstream.readToEnd();
}

// A file that cannot be decoded or read is kept for whoever can still
// recover something from it before defaults are saved in its place. A copy
// kept of an earlier damaged file may hold the only trace of its players:
// each damaged file gets a name of its own. The name kept goes to sKept;
// empty when the file could not be kept and stays where it is.
static int keepBadFile(const char* pszPath, const Orn::Exception& e, Orn::String& sKept)
{
    ORN_TRACE();
    logPrintf("G: Config %s cannot be read : %s\n", pszPath, Orn::String(e.getMessage()).trim().getBuffer());
    const Orn::String sFirst = Orn::String(pszPath) + ".bad";
    sKept = Orn::String();
    try {
        Orn::File::moveToFreeName(pszPath, sFirst.getBuffer(), &sKept);
        logPrintf("G: Bad config kept as %s\n", sKept.getBuffer());
    } catch (const Orn::FileAccessException& eMove) {
        // Some network and user-space file systems can neither rename
        // without replacing nor link: a whole copy on the disk keeps the
        // bytes as well. There the copy takes a kept name it has just seen
        // free, so no other process may make such a name meanwhile: the
        // game takes its one-instance lock in this folder before it reads
        // its settings, and a second start of the game ends at that lock.
        logPrintf("G: Bad config not moved aside : %s\n", eMove.getMessage());
        try {
            Orn::File::copyToFreeName(pszPath, sFirst.getBuffer(), &sKept);
            logPrintf("G: Bad config kept as %s (a copy)\n", sKept.getBuffer());
        } catch (const Orn::FileAccessException& eCopy) {
            sKept = Orn::String();
            logPrintf("G: ** Cannot keep the bad config : %s **\n", eCopy.getMessage());
        }
    }
    logPrintf("G: ** Bad config, using defaults **\n");
    return SettingsFile::STATUS_BAD;
}

int SettingsFile::read(const char* pszPath, Orn::Hash<Orn::String, Orn::String>& hTable, Orn::String* psKeptAs)
{
    ORN_TRACE();
    Orn::CallTrace::setNote(pszPath);
    if (psKeptAs)
        *psKeptAs = Orn::String();
    if (!Orn::File::exists(pszPath))
        return STATUS_MISSING;
    Orn::Hash<Orn::String, Orn::String> hRead(97);
    // Only what reading the file throws sets it aside; a failure outside
    // that reading is the program's and goes on to the caller, the file
    // left where it is.
    try {
        readTable(pszPath, hRead);
    } catch (const Orn::Exception& e) {
        Orn::String sKept;
        const int nStatus = keepBadFile(pszPath, e, sKept);
        if (psKeptAs)
            *psKeptAs = sKept;
        return nStatus;
    }
    hTable.setAll(hRead);
    return STATUS_READ;
}

void SettingsFile::write(const char* pszPath, const Orn::Hash<Orn::String, Orn::String>& hTable)
{
    ORN_TRACE();
    Orn::CallTrace::setNote(pszPath);
    // A new file beside the settings, unique among the running processes
    // and the saves of this one; in the same folder so that the rename
    // cannot cross file systems. Whatever fails, it does not stay behind.
    Orn::String sTemp;
    Orn::SmartPtr<Orn::File> pFile;
    Orn::ScopeGuard removeTemp([&] {
        pFile = nullptr;
        if (!sTemp.isEmpty())
            std::remove(sTemp.getBuffer());
    });
    try {
        pFile = Orn::File::createUnique((Orn::String(pszPath) + ".").getBuffer(), ".tmp", &sTemp);
        {
            Orn::ZStream zstream(pFile.get(), -1);
            {
                Orn::ObjectStreamer streamer(&zstream, false);
                streamer.writeByte(static_cast<unsigned char>(0));
                hTable.persistTo(streamer);
            }
            zstream.finish();
        }
        pFile->sync();
        pFile->close();
        if (std::rename(sTemp.getBuffer(), pszPath) != 0)
            ORN_THROW(Orn::FileAccessException,
                Orn::String::format("Cannot replace %s : %s", pszPath, std::strerror(errno)).getBuffer());
        removeTemp.dismiss();
        Orn::File::syncFolder(Orn::File::getFolder(pszPath).getBuffer());
    } catch (const Orn::Exception& e) {
        logPrintf("G: ** Config save to %s failed : %s **\n", pszPath, e.getMessage());
        throw;
    } catch (...) {
        logPrintf("G: ** Config save to %s failed **\n", pszPath);
        throw;
    }
}
