// The OLE storage file beside a project and the embedded documents kept in it.
//
// The storage file is a compound file named like the project file with the extension ".OLE",
// one stream per embedded object, named by the object's number in decimal. A stream holds a
// 12-byte header ("BDOC", the draw aspect, the data length n, little-endian) and then n bytes:
// a compound-file image of the object's own storage. Streams that are not touched are written
// back byte for byte, and the object images are kept exactly as read.
//
// An object's storage names its class in "\1CompObj" and holds its document either in a stream
// of its own ("\1Ole10Native" of a package or a picture, "Package" of an Office Open XML
// document, "CONTENTS") or as the whole storage (an older Office document). This unit finds the
// document, a picture of it where one is stored, and builds the storage of a file embedded here
// (a package object, as other OLE2 containers write one).
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// A storage file or an object stream that cannot be read or written, with a message for the user.
class EOleStorage : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

inline constexpr std::uint32_t kBdocSignature = 0x434F4442; // the bytes "BDOC"
inline constexpr std::uint32_t kDrawAspectContent = 1;

// The storage file of a project file: its name with the extension replaced by ".OLE".
std::filesystem::path OleStorageFileName(const std::filesystem::path& ProjectFile);

// The content of one object stream.
struct TOleStreamData {
  std::uint32_t DrawAspect = kDrawAspectContent;
  std::string Data; // the object's storage as a compound-file image
  bool operator==(const TOleStreamData&) const = default;
};

// The object in a stream; throws EOleStorage when the header is not "BDOC" or the stated length
// runs beyond the stream. Bytes after the stated length are ignored.
TOleStreamData DecodeOleStream(const std::string& Stream);
// The stream that holds the object, written over Previous from its start: a shorter content
// leaves the rest of Previous in place, as the stream is never shortened.
std::string EncodeOleStream(const TOleStreamData& Object, const std::string& Previous = {});

// Reads object OLEId from a storage file. False when the file does not exist or holds no stream
// of that name; throws EOleStorage when the file exists but is not a readable compound file or
// the stream is damaged.
bool ReadOleObject(const std::filesystem::path& StorageFile, int OLEId, TOleStreamData& Object);
// Writes object OLEId into a storage file, creating the file when it does not exist; every other
// stream is kept. Throws EOleStorage, leaving the file as it was, when an existing file is not a
// readable compound file or cannot be written.
void WriteOleObject(const std::filesystem::path& StorageFile, int OLEId,
                    const TOleStreamData& Object);
// The same for several objects (number and object) in one replacement of the file: afterwards it
// holds every one of them, or, on failure, is as it was. A file whose streams already hold them
// all is not written. True when the file was written.
bool WriteOleObjects(const std::filesystem::path& StorageFile,
                     const std::vector<std::pair<int, const TOleStreamData*>>& Objects);

// What an object's storage holds.
struct TOleObjectFacts {
  bool Readable = false;    // the data is a compound-file image
  std::string ProgId;       // the class's programmatic name ("Package", "Word.Document.8")
  std::string UserType;     // the class's name for users ("OLE Package")
  std::string DocumentName; // the document's file name, with an extension that says its kind
  std::string Document;     // the document's bytes; empty when they cannot be had
  std::string Picture;      // an image file (BMP, PNG, JPEG ...) of the object, when one is stored
};
TOleObjectFacts ExamineOleObject(const std::string& Data);

// The storage of a package object that embeds a file under its name (without folder).
std::string BuildPackageObject(const std::string& FileName, const std::string& Bytes);
// The object's storage with its document replaced by Bytes (an edited copy), keeping its class
// and whatever else it stores; throws EOleStorage when the object's document cannot be had.
std::string ReplaceOleDocument(const std::string& Data, const std::string& Bytes);

// Whether a document of that name and content would run as a program when opened rather than
// open as a document: executables and launchers by their extension or their first bytes (Head:
// up to RunnableHeadBytes of them).
constexpr std::size_t RunnableHeadBytes = 1024;
bool IsRunnableDocument(const std::string& FileName, const std::string& Head);
// The same for a file on disk, by its name, its execute permission and its first bytes; anything
// that exists and is not a plain file (a folder, a device, a pipe) counts as runnable too, so that
// nothing reads or hands on what may never end. A missing file is not.
bool IsRunnableFile(const std::filesystem::path& File);
// The extension of an image file that pictures a document, when the document is one.
bool IsPictureFileName(const std::string& FileName);
