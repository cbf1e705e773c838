// Structured-storage (OLE2 compound) files read and written whole through libgsf.
//
// libgsf cannot change a compound file in place, so an open file is held in memory: reading
// takes every element of the file, writing builds a complete new file beside the old one and
// renames it over it. Elements that the caller never touched are written back byte for byte.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// A failure of the storage layer, with a message for the user.
class ECompoundFile : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// One element of a storage: a stream with its bytes, or a storage with its own elements.
struct TCompoundElement {
  std::string Name;
  bool IsStorage = false;
  std::string Bytes;
  std::vector<TCompoundElement> Children;
};

// Element names of a compound file are at most this many characters (UTF-16 code units, as the
// file holds them; not UTF-8 bytes).
inline constexpr std::size_t kMaxCompoundName = 31;

// The largest compound file read or written unless the caller names its own limit: twice the
// largest document an OLE page embeds, far above any real storage file, and small enough that a
// name that leads to something endless is refused rather than read into memory.
inline constexpr std::uintmax_t kMaxCompoundFileBytes = 512u << 20;

// Whether the bytes begin with the signature of a compound file.
bool HasCompoundSignature(const std::string& Bytes);

// Whether the file exists, is a regular file of at most MaxBytes, can be read and parses as a
// compound file.
bool IsCompoundFile(const std::filesystem::path& FileName,
                    std::uintmax_t MaxBytes = kMaxCompoundFileBytes);

// The root elements of a compound file held in memory; throws ECompoundFile when the bytes are
// not a readable compound file.
std::vector<TCompoundElement> ParseCompoundBytes(const std::string& Bytes);
// A complete compound file holding the elements; throws ECompoundFile on a name that is empty or
// longer than kMaxCompoundName characters. RootClassId, when given, is the 16 bytes of the class
// id recorded for the root storage (an embedded document's storage names its class there).
std::string BuildCompoundBytes(const std::vector<TCompoundElement>& Root,
                               const std::string& RootClassId = {});
// The 16 bytes of the class id of a compound file's root storage; throws ECompoundFile when the
// bytes are not a readable compound file.
std::string CompoundRootClassId(const std::string& Bytes);

// The root storage of a compound file, held in memory between Open/Create and Commit.
class TCompoundStorage {
public:
  // Opens an existing compound file; throws ECompoundFile, naming the file and why, when it is not
  // a regular file of at most MaxBytes, cannot be read or is not a compound file.
  static TCompoundStorage Open(const std::filesystem::path& FileName,
                               std::uintmax_t MaxBytes = kMaxCompoundFileBytes);
  // A new, empty storage for the file; nothing is written until Commit.
  static TCompoundStorage Create(const std::filesystem::path& FileName,
                                 std::uintmax_t MaxBytes = kMaxCompoundFileBytes);

  const std::filesystem::path& FileName() const { return fileName_; }
  // The names of the root's elements (storages and streams), in file order.
  std::vector<std::string> ElementNames() const;
  // Whether a root stream of that name exists (names compare without regard to case).
  bool HasStream(const std::string& Name) const;
  // The bytes of a root stream; throws ECompoundFile when there is no such stream.
  const std::string& ReadStream(const std::string& Name) const;
  // Creates a root stream, replacing any element of that name, and gives it the bytes.
  void WriteStream(const std::string& Name, const std::string& Bytes);
  // Writes the whole storage to a temporary file beside the target and renames it over the
  // target, keeping the class id of the root storage as it was read; throws ECompoundFile on
  // failure (the target then stays as it was), naming the file. A file larger than the limit it
  // was opened or created with is not written, since it could not be read back.
  void Commit() const;

  const std::vector<TCompoundElement>& Elements() const { return root_; }

private:
  std::filesystem::path fileName_;
  std::uintmax_t maxBytes_ = kMaxCompoundFileBytes;
  std::vector<TCompoundElement> root_;
  std::string rootClassId_; // as read; empty for a new file
  const TCompoundElement* Find(const std::string& Name) const;
};
