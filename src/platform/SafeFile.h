// Replacing a file's contents so that a crash, a full disk or a failed write never leaves a
// half-written file: the bytes go to a temporary file beside the target, are flushed to disk and
// only then renamed over it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// The steps of a replacement, in order.
enum class TSaveStep { CreateTemp, WriteTemp, FlushTemp, KeepBackup, ReplaceTarget, ReplaceBackup };

struct TReplaceResult {
  int Error = 0;                              // 0, or the system error number of the failure
  TSaveStep FailedAt = TSaveStep::CreateTemp; // meaningful only when Error is not 0
  bool TargetReplaced = false;                // the target now holds the new bytes
  // When the target was replaced but its old contents could not take the backup name, the file
  // that still holds them (beside the backup); empty otherwise.
  std::filesystem::path OldKeptAs;
  // When the target or the backup is, or links to, something other than a regular file (a pipe,
  // a device, a folder): why, naming the file ("/tmp/p.kvw is a named pipe (FIFO), not a regular
  // file"); nothing was written. Error is then EISDIR for a folder, else EINVAL.
  std::string Refused;
};

// Writes `bytes` as the new contents of `target`. A target or a backup that is, or links to,
// anything but a regular file or a new name is never written over: nothing is written (Refused).
// A folder under the backup's name is the one exception: the target is replaced and the old
// contents stay in their copy (OldKeptAs), as when the backup cannot be renamed for any reason. A
// target that is a symbolic link is not replaced by a file: the file the link names (followed to
// the end of a chain of links) receives the bytes, written beside it and renamed over it. An
// existing target keeps its permission bits; a new one gets `newFileMode`. When `backup` is not
// empty and the target exists, the target's old contents become `backup`: a copy (a hard link where
// the file system allows one) is made under a temporary name before the target is replaced, and
// renamed over any older backup only once the target holds the new bytes. At every moment the
// target exists whole, old or new, and a failure before the target is replaced leaves it and the
// older backup untouched with no temporary file. When the backup name cannot be taken after the
// target was replaced, the old contents are not thrown away: they stay in the temporary copy, named
// in OldKeptAs.
TReplaceResult ReplaceFileKeepingBackup(const std::filesystem::path& target, std::string_view bytes,
                                        const std::filesystem::path& backup,
                                        unsigned newFileMode = 0644);

// ReplaceFileKeepingBackup without a backup. Answers 0 on success, else the system error number
// (the target is then untouched and no temporary file is left behind).
int ReplaceFileBytes(const std::filesystem::path& target, std::string_view bytes,
                     unsigned newFileMode = 0644);

// The file a write to `file` must replace: `file` itself, or when it is a symbolic link, the file
// the link names (followed through a chain of links; a link to a missing file gives the name the
// file is to have).
std::filesystem::path ResolvedWriteTarget(const std::filesystem::path& file);

// Removes the temporary files that a save of `target` killed part-way left beside it: only the
// program's own (hidden names made from the target's and the backup's names, marked as a save's
// temporary and ending in six letters or digits: ".p.kvw.~kvsave-Ab12Cd"; regular files of this
// user) and only those no running save holds. A temporary file of the target holds new bytes
// that never took its place; one of the backup is removed only when it holds nothing else (a
// copy of the target or of the backup, or the start of the target's copy), since otherwise it is
// the only copy left of the version saved before the target's: that copy, newer than any backup,
// becomes the backup (replacing an older backup file; beside anything else under the backup's
// name it stays). Answers how many were removed (or became the backup).
int RemoveStaleTempFiles(const std::filesystem::path& target,
                         const std::filesystem::path& backup = {});

// The permission bits of an existing file (-1 when there is none), and putting them back: a
// read-only file that the user agreed to overwrite stays read-only after the save.
int FileModeOf(const std::filesystem::path& file);
void RestoreFileMode(const std::filesystem::path& file, int mode);

// Keeps the permission bits a file has when this is made, across the question whether to
// overwrite it read-only (which makes it writable) and its replacement: they are put back on the
// file when this ends, and on `backup` as well once Replaced() says the old file went there. A
// read-only file the user agreed to overwrite stays read-only, and so does its backup.
class TKeptFileMode {
public:
  explicit TKeptFileMode(std::filesystem::path file, std::filesystem::path backup = {});
  ~TKeptFileMode();
  TKeptFileMode(const TKeptFileMode&) = delete;
  TKeptFileMode& operator=(const TKeptFileMode&) = delete;
  void Replaced() { FReplaced = true; }

private:
  std::filesystem::path FFile;
  std::filesystem::path FBackup;
  int FMode;
  bool FReplaced = false;
};

// For tests: called before each step; a non-zero answer makes that step fail with that error.
void SetReplaceFaultHook(std::function<int(TSaveStep)> hook);

// The system's text for an error number.
std::string SystemErrorText(int error);

// What a writer tells when writing `file` failed with `error`: when the file was refused because
// it is, or links to, something other than a regular file, the file and what it is
// ("/tmp/p.txt is a named pipe (FIFO), not a regular file"); otherwise the system's text.
std::string WriteErrorText(const std::filesystem::path& file, int error);
// The same for a replacement's result: its refusal (which may name the backup), else as above.
std::string WriteErrorText(const std::filesystem::path& file, const TReplaceResult& result);
