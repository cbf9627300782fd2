#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "JobProgress.h"
#include "SaveResult.h"
#include "TempFileCleanup.h"

class TFileReader;

// A new file written beside its final name and put in place only when complete. The bytes
// go to an unnamed file in the output's folder (Linux O_TMPFILE), which Commit flushes to
// disk and links into place, so that nothing is left behind however the program ends, even
// killed outright. Where the file system cannot make unnamed files, a hidden temporary file
// named as TempLeftovers.h describes takes its place, removed on every way out including
// Ctrl+C and SIGTERM; one left by a kill is removed when a later run of the tool or the
// window first uses that folder. Until Commit an existing file of that name stays as it was,
// and only a Create asked to replace it is ever replaced: the final step is a link or a
// rename that cannot replace (renameat2 with RENAME_NOREPLACE), never a rename over. A
// replaced file keeps its permissions (and its group, where the user may set it); a new one
// gets the usual mode of new files.
// Flushes the file system that holds folder to disk, the folder's names included; for files
// committed with SyncLater. Failures lose nothing already in place and are not reported.
void SyncFolder(const std::string& folder);

class TSafeOutput {
public:
    enum class TTemporary { Unnamed, Named };

    // Named is for tests of the fallback; Unnamed falls back to Named by itself.
    explicit TSafeOutput(TTemporary kind = TTemporary::Unnamed) : FKind(kind) {}

    // Commit puts the file in place complete but leaves flushing it to disk to the caller
    // (SyncFolder once for many files): each flush waits for the disk.
    void SyncLater() { FSyncLater = true; }
    ~TSafeOutput();
    TSafeOutput(const TSafeOutput&) = delete;
    TSafeOutput& operator=(const TSafeOutput&) = delete;

    // A refusal when the output cannot be created: it is the file with the given identity
    // (another spelling, a symbolic or a hard link of the source), it names something other
    // than a regular file, an existing file we may not write or (without replace) any
    // existing file, or its folder is missing or not writable.
    TSaveResult Create(const std::string& outputName, dev_t sourceDevice, ino_t sourceInode,
                       bool replace = false);

    // Reports the bytes put into the file as they go out (a block at a time) and stops
    // with EJobCancelled when asked to, the file discarded as on any other failure.
    void SetProgress(TJobProgress* progress) { FProgress = progress; }

    // Throws EMp3Error naming the output and the system's reason.
    void Write(const void* data, std::size_t n);
    // Copies n bytes of source from pos on. The kernel copies them where it can, so that
    // long runs of frames never pass through the program. False when the source ends first.
    // Where the run lies at the same offset within a block (BlockSize) in the source and in
    // this file, its whole blocks are shared with the source's (FICLONERANGE) rather than
    // copied, on file systems that can: the file system copies such a block when either
    // file is written to, so the source stays as it was. The part of a block at either end
    // is copied. Every byte a save takes over from its source as it stands goes through here.
    bool CopyFrom(TFileReader& source, std::int64_t pos, std::int64_t n);
    // The bytes CopyFrom shared rather than copied.
    std::int64_t SharedBytes() const { return FShared; }
    // The block size of the output's file system, the unit that shared copies come in;
    // once the file is created.
    std::int64_t BlockSize();

    // Where copies go instead, when set: route(source, pos, n) writes those n bytes itself
    // (through Write, say after looking into them) and returns false when the source ends
    // first. The save frame routes copied frames through memory so (see TCopiedFrameEdit).
    using TCopyRoute = std::function<bool(TFileReader& source, std::int64_t pos, std::int64_t n)>;
    void RouteCopies(TCopyRoute route) { FCopyRoute = std::move(route); }

    // Every byte written out and the buffer given back: a complete file that waits for its
    // Commit costs an open file and no memory.
    void Settle();
    // The file complete, flushed unless SyncLater, under a temporary name (see
    // TempLeftovers.h) and no longer open: many files wait so for one commit of all, not
    // one open file each. Throws EMp3Error as Write does.
    void Park();
    // Puts the file in place. A refusal when it cannot: OutputExists when the name was taken
    // meanwhile and Create was not asked to replace it, CommitFailed with the system's
    // reason otherwise; the file is discarded then.
    TSaveResult Commit();

    // The temporary file's name; empty while it has none (unnamed, or nothing created).
    const std::string& TempName() const { return FTempName; }

private:
    int OpenUnnamed(const std::string& folder);
    int OpenNamed();
    void Flush();
    // Today's copy of n bytes from in on: by the kernel, else through the buffer.
    bool CopyStretch(TFileReader& source, std::int64_t in, std::int64_t n);
    // Shares n bytes of source from pos on, whole blocks, at the file's end; returns how
    // many it shared before the file system refused (then no more are tried).
    std::int64_t Share(TFileReader& source, std::int64_t pos, std::int64_t n);
    void WriteOut(const unsigned char* data, std::size_t n);
    // Counts bytes put into the file and reports them.
    void Advanced(std::int64_t bytes);
    int PutInPlace();
    int LinkUnderTempName();
    void Discard();

    TTemporary FKind;
    bool FSyncLater = false;
    std::string FTarget;
    std::string FTempName;
    int FFd = -1;
    bool FReplace = false;
    bool FCommitted = false;
    TCopyRoute FCopyRoute;
    TJobProgress* FProgress = nullptr;
    std::int64_t FWritten = 0;
    std::int64_t FWrittenBack = 0; // bytes whose writing to disk has been started
    std::vector<unsigned char> FBuffer;
    std::int64_t FBlockSize = 0; // 0 until asked
    bool FSharing = true;        // false once the file system refused to share
    std::int64_t FShared = 0;
    TTempFileCleanup FCleanup;
};
