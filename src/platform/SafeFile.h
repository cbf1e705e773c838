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
};

// Writes `bytes` as the new contents of `target`. An existing target keeps its permission bits; a
// new one gets `newFileMode`. When `backup` is not empty and the target exists, the target's old
// contents become `backup`: a copy (a hard link where the file system allows one) is made under a
// temporary name before the target is replaced, and renamed over any older backup only once the
// target holds the new bytes. At every moment the target exists whole, old or new, and a failure
// before the target is replaced leaves it and the older backup untouched with no temporary file.
// When the backup name cannot be taken after the target was replaced, the old contents are not
// thrown away: they stay in the temporary copy, named in OldKeptAs.
TReplaceResult ReplaceFileKeepingBackup(const std::filesystem::path& target, std::string_view bytes,
                                        const std::filesystem::path& backup,
                                        unsigned newFileMode = 0644);

// ReplaceFileKeepingBackup without a backup. Answers 0 on success, else the system error number
// (the target is then untouched and no temporary file is left behind).
int ReplaceFileBytes(const std::filesystem::path& target, std::string_view bytes,
                     unsigned newFileMode = 0644);

// For tests: called before each step; a non-zero answer makes that step fail with that error.
void SetReplaceFaultHook(std::function<int(TSaveStep)> hook);

// The system's text for an error number.
std::string SystemErrorText(int error);
