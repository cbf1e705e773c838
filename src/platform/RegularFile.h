// Reading a file that a user, a project or a setting names. Such a name may lead anywhere: to a
// pipe that never answers, to a device that never ends (/dev/zero), to a sparse file of
// gigabytes. Every reader goes through these routines, which read only a regular file of a size
// its kind of file can have, so that no name can block the program or fill its memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

// No limit on the size: for a reader that stops after the first bytes.
inline constexpr std::uintmax_t kAnyFileSize = std::numeric_limits<std::uintmax_t>::max();

// Opens File (symbolic links followed) for reading when it is a regular file. Its type is looked
// at before it is opened, so that no device or pipe is ever opened; it is opened without waiting,
// so that a pipe put in its place meanwhile cannot block; and its type is checked again on what
// was opened. The descriptor (to be closed by the caller), with the file's size in Size when
// given; or -1 with errno set: EINVAL when it is not a regular file.
int OpenRegularFile(const std::filesystem::path& File, std::uintmax_t* Size = nullptr);

// Gives the bytes of File (symbolic links followed) to Take in pieces of at most 64 KB, in
// order, until Take answers false or the file ends. Only a regular file, opened by
// OpenRegularFile, of at most MaxBytes is read; a file that grows while it is read is refused.
// False, with Why saying why in words a user can read ("it is not a regular file"), when the file
// is refused or cannot be read; pieces may have been given by then.
bool ReadRegularFilePieces(const std::filesystem::path& File, std::uintmax_t MaxBytes,
                           const std::function<bool(std::string_view)>& Take, std::string& Why);
// The whole file, as above; Bytes is empty when false is answered.
bool ReadRegularFileBytes(const std::filesystem::path& File, std::uintmax_t MaxBytes,
                          std::string& Bytes, std::string& Why);
// Up to N first bytes of a regular file of any size, as above.
bool ReadRegularFileHead(const std::filesystem::path& File, std::size_t N, std::string& Bytes,
                         std::string& Why);
// "it is larger than 32 MB": the refusal of a file above MaxBytes.
std::string TooLargeText(std::uintmax_t MaxBytes);

// What a name holds, for what it is or what its links lead to. A name that holds nothing yet (or
// a link to nothing) is FileOrNothing, as a regular file is: either may be written.
enum class TFileKind { FileOrNothing, Pipe, CharacterDevice, BlockDevice, Socket, Folder, Other };
TFileKind FileKindAt(const std::filesystem::path& File);
// How a refusal names a kind that is not FileOrNothing, after "... is ": "a folder, not a regular
// file", "a named pipe (FIFO), not a regular file", ..., or "not a regular file".
std::string NotRegularFileText(TFileKind Kind);
