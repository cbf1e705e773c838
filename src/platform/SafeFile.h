// Replacing a file's contents so that a crash, a full disk or a failed write never leaves a
// half-written file: the bytes go to a temporary file beside the target, are flushed to disk and
// only then renamed over it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Writes `bytes` as the new contents of `target`. An existing target keeps its permission bits; a
// new one gets `newFileMode`. Answers 0 on success, else the system error number (the target is
// then untouched and no temporary file is left behind).
int ReplaceFileBytes(const std::filesystem::path& target, std::string_view bytes,
                     unsigned newFileMode = 0644);

// The system's text for an error number.
std::string SystemErrorText(int error);
