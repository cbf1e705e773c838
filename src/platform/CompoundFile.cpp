/*
 * Turns the bytes of a compound file into a tree of elements in memory and turns such a tree back
 * into bytes, with libgsf doing the format work. Reading goes from file bytes through a signature
 * check and an open root to a recursive walk that copies every stream. Writing walks the tree the
 * same way into a memory sink, which must be closed before its bytes are taken. The storage class
 * keeps one such tree between opening and committing, so lookups and stream writes touch memory
 * only. Failures found here are thrown as ECompoundFile.
 */
#include "platform/CompoundFile.h"

#include "platform/AsciiCase.h"
#include "platform/RegularFile.h"
#include "platform/SafeFile.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <gsf/gsf.h>
#include <memory>
#include <mutex>

namespace {

constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// Both the reading and the building path call this before their first libgsf object. The once flag
// makes repeated and concurrent calls initialise the library a single time.
void EnsureGsf() {
  static std::once_flag once;
  std::call_once(once, [] { gsf_init(); });
}

// libgsf objects are reference counted, so the deleter drops one reference instead of freeing. An
// object that another one still refers to therefore outlives its pointer here.
struct TUnref {
  void operator()(void* p) const {
    if (p != nullptr) {
      g_object_unref(p);
    }
  }
};
template <class T> using TGsfPtr = std::unique_ptr<T, TUnref>;

// Takes ownership of err and frees it. The message is copied into text first, because it belongs
// to the error. A null err, or one without a message, gives the fallback.
std::string ErrorText(GError* err, const char* fallback) {
  std::string text = err != nullptr && err->message != nullptr ? err->message : fallback;
  if (err != nullptr) {
    g_error_free(err);
  }
  return text;
}

// Only A to Z are folded: "Data" and "DATA" are one name, while "É" and "é" stay two.
bool SameName(const std::string& a, const std::string& b) {
  return SameIgnoringAsciiCase(a, b);
}

// The length of a name as the compound file holds it: UTF-16 code units, from the UTF-8 text
// (a character beyond the basic plane takes two).
std::size_t NameUnits(const std::string& name) {
  std::size_t units = 0;
  for (const char c : name) {
    const auto b = static_cast<unsigned char>(c);
    // Continuation bytes (10xxxxxx) add nothing; the lead byte counts for the whole character. "é"
    // is C3 A9 and counts 1; a four-byte character starts at F0 or above and counts 2, as a
    // surrogate pair.
    if ((b & 0xC0) != 0x80) {
      units += b >= 0xF0 ? 2 : 1;
    }
  }
  return units;
}

void CheckName(const std::string& name) {
  if (name.empty() || NameUnits(name) > kMaxCompoundName) {
    throw ECompoundFile("Invalid element name \"" + name + "\" (1 to " +
                        std::to_string(kMaxCompoundName) + " characters)");
  }
}

std::string ReadWholeInput(GsfInput* input) {
  std::string bytes;
  const gsf_off_t size = gsf_input_size(input);
  if (size < 0) {
    throw ECompoundFile("Stream has no size");
  }
  bytes.resize(static_cast<std::size_t>(size));
  // An empty stream skips the read, so a null result here can only mean failure.
  if (size > 0 && gsf_input_read(input, static_cast<std::size_t>(size),
                                 reinterpret_cast<guint8*>(bytes.data())) == nullptr) {
    throw ECompoundFile(std::string("Stream \"") + gsf_input_name(input) + "\" could not be read");
  }
  return bytes;
}

// Copies one storage level and recurses into nested storages. The result holds no libgsf pointers,
// so it stays valid after the input is released.
std::vector<TCompoundElement> ReadStorage(GsfInfile* storage) {
  std::vector<TCompoundElement> elements;
  const int count = gsf_infile_num_children(storage);
  for (int i = 0; i < count; ++i) {
    TGsfPtr<GsfInput> child(gsf_infile_child_by_index(storage, i));
    if (!child) {
      throw ECompoundFile("An element of the compound file could not be opened");
    }
    TCompoundElement element;
    const char* name = gsf_infile_name_by_index(storage, i);
    element.Name = name != nullptr ? name : "";
    // libgsf hands out streams of a compound file as GsfInfile objects too, so the type test alone
    // is not enough: a stream reports -1 children. An empty storage reports 0 and stays a storage.
    if (GSF_IS_INFILE(child.get()) && gsf_infile_num_children(GSF_INFILE(child.get())) >= 0) {
      element.IsStorage = true;
      element.Children = ReadStorage(GSF_INFILE(child.get()));
    } else {
      element.Bytes = ReadWholeInput(child.get());
    }
    elements.push_back(std::move(element));
  }
  return elements;
}

// Writes depth first: each child is filled and closed before its next sibling is created, and a
// storage is closed only after its own children. Names are checked at every level, so a bad nested
// name also stops the build.
void WriteStorage(GsfOutfile* storage, const std::vector<TCompoundElement>& elements) {
  for (const auto& element : elements) {
    CheckName(element.Name);
    TGsfPtr<GsfOutput> child(
        gsf_outfile_new_child(storage, element.Name.c_str(), element.IsStorage ? TRUE : FALSE));
    if (!child) {
      throw ECompoundFile("Element \"" + element.Name + "\" could not be created");
    }
    if (element.IsStorage) {
      WriteStorage(GSF_OUTFILE(child.get()), element.Children);
    } else if (!element.Bytes.empty() &&
               !gsf_output_write(child.get(), element.Bytes.size(),
                                 reinterpret_cast<const guint8*>(element.Bytes.data()))) {
      throw ECompoundFile("Stream \"" + element.Name + "\" could not be written");
    }
    if (!gsf_output_close(child.get())) {
      throw ECompoundFile("Element \"" + element.Name + "\" could not be closed");
    }
  }
}

std::string ReadFileBytes(const std::filesystem::path& fileName, std::uintmax_t maxBytes) {
  std::error_code ec;
  // Tested first so that a folder gets its own message. If the test itself fails, ec takes the
  // error and the read below reports the problem.
  if (std::filesystem::is_directory(fileName, ec)) {
    throw ECompoundFile(fileName.string() + " is a folder, not a compound file");
  }
  std::string bytes;
  std::string why;
  if (!ReadRegularFileBytes(fileName, maxBytes, bytes, why)) {
    // The callers name the file; the reason reads as a sentence of its own after theirs.
    if (!why.empty())
      why[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(why[0])));
    throw ECompoundFile(why);
  }
  return bytes;
}

} // namespace

bool HasCompoundSignature(const std::string& Bytes) {
  return Bytes.size() >= sizeof kSignature &&
         std::memcmp(Bytes.data(), kSignature, sizeof kSignature) == 0;
}

// Parses the complete tree, not just the signature, so a file with a good start and a damaged
// stream answers false. Exceptions other than ECompoundFile, such as running out of memory, still
// reach the caller.
bool IsCompoundFile(const std::filesystem::path& FileName, std::uintmax_t MaxBytes) {
  try {
    ParseCompoundBytes(ReadFileBytes(FileName, MaxBytes));
    return true;
  } catch (const ECompoundFile&) {
    return false;
  }
}

namespace {

// The root storage of compound-file bytes; Input must outlive it.
TGsfPtr<GsfInfile> OpenRoot(const std::string& Bytes, TGsfPtr<GsfInput>& Input) {
  if (!HasCompoundSignature(Bytes)) {
    throw ECompoundFile("The file is not a compound file");
  }
  EnsureGsf();
  // FALSE leaves the buffer with the caller and libgsf reads straight from it, so Bytes must also
  // stay alive and unchanged while the root is in use.
  Input.reset(gsf_input_memory_new(reinterpret_cast<const guint8*>(Bytes.data()),
                                   static_cast<gsf_off_t>(Bytes.size()), FALSE));
  if (!Input) {
    throw ECompoundFile("The file could not be read");
  }
  GError* err = nullptr;
  TGsfPtr<GsfInfile> root(gsf_infile_msole_new(Input.get(), &err));
  if (!root) {
    throw ECompoundFile("The compound file is damaged: " +
                        ErrorText(err, "its structure could not be read"));
  }
  if (err != nullptr) {
    g_error_free(err);
  }
  return root;
}

// The class id of an open root storage.
std::string RootClassId(GsfInfile* Root) {
  std::string id(16, '\0');
  if (!gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(Root),
                                     reinterpret_cast<guint8*>(id.data()))) {
    throw ECompoundFile("The class of the compound file could not be read");
  }
  return id;
}

} // namespace

std::vector<TCompoundElement> ParseCompoundBytes(const std::string& Bytes) {
  // Declared before root so that it is destroyed after it.
  TGsfPtr<GsfInput> input;
  TGsfPtr<GsfInfile> root = OpenRoot(Bytes, input);
  return ReadStorage(root.get());
}

std::string CompoundRootClassId(const std::string& Bytes) {
  TGsfPtr<GsfInput> input;
  TGsfPtr<GsfInfile> root = OpenRoot(Bytes, input);
  return RootClassId(root.get());
}

std::string BuildCompoundBytes(const std::vector<TCompoundElement>& Root,
                               const std::string& RootClassId) {
  EnsureGsf();
  TGsfPtr<GsfOutput> sink(gsf_output_memory_new());
  TGsfPtr<GsfOutfile> root(gsf_outfile_msole_new(sink.get()));
  if (!sink || !root) {
    throw ECompoundFile("A compound file could not be built");
  }
  // An id of any length but 16 is not set. That covers the empty id of a newly created storage.
  if (RootClassId.size() == 16 &&
      !gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(root.get()),
                                      reinterpret_cast<const guint8*>(RootClassId.data()))) {
    throw ECompoundFile("The class of the compound file could not be set");
  }
  WriteStorage(root.get(), Root);
  // The closing step completes the file structure in the sink, so the bytes must not be fetched
  // earlier.
  if (!gsf_output_close(GSF_OUTPUT(root.get()))) {
    throw ECompoundFile("A compound file could not be built");
  }
  // The pointer belongs to the sink; the returned string copies the bytes before the sink is
  // released.
  const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.get()));
  const gsf_off_t size = gsf_output_size(sink.get());
  // Closing the compound file has closed its sink too.
  return std::string(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
}

TCompoundStorage TCompoundStorage::Open(const std::filesystem::path& FileName,
                                        std::uintmax_t MaxBytes) {
  TCompoundStorage storage;
  storage.fileName_ = FileName;
  storage.maxBytes_ = MaxBytes;
  const std::string bytes = ReadFileBytes(FileName, MaxBytes);
  TGsfPtr<GsfInput> input;
  TGsfPtr<GsfInfile> root = OpenRoot(bytes, input);
  storage.root_ = ReadStorage(root.get());
  // The root's class id says what application the file belongs to; a rewrite keeps it.
  storage.rootClassId_ = RootClassId(root.get());
  return storage;
}

// Does not look at the disk, so a file already there is neither read nor reported; a later Commit
// replaces it.
TCompoundStorage TCompoundStorage::Create(const std::filesystem::path& FileName,
                                          std::uintmax_t MaxBytes) {
  TCompoundStorage storage;
  storage.fileName_ = FileName;
  storage.maxBytes_ = MaxBytes;
  return storage;
}

std::vector<std::string> TCompoundStorage::ElementNames() const {
  std::vector<std::string> names;
  for (const auto& element : root_) {
    names.push_back(element.Name);
  }
  return names;
}

// Searches the root level only and answers the first match. The pointer leads into root_, so
// adding a stream can invalidate it; the same holds for the reference from ReadStream.
const TCompoundElement* TCompoundStorage::Find(const std::string& Name) const {
  for (const auto& element : root_) {
    if (SameName(element.Name, Name)) {
      return &element;
    }
  }
  return nullptr;
}

bool TCompoundStorage::HasStream(const std::string& Name) const {
  const TCompoundElement* element = Find(Name);
  return element != nullptr && !element->IsStorage;
}

const std::string& TCompoundStorage::ReadStream(const std::string& Name) const {
  const TCompoundElement* element = Find(Name);
  if (element == nullptr || element->IsStorage) {
    throw ECompoundFile("Stream \"" + Name + "\" not found");
  }
  return element->Bytes;
}

// The name is checked before anything changes, so a throw for a bad name leaves the tree as it
// was. A match keeps its position but takes the new spelling: writing "data" over "DATA" leaves
// "data". A storage of that name is replaced together with its children.
void TCompoundStorage::WriteStream(const std::string& Name, const std::string& Bytes) {
  CheckName(Name);
  TCompoundElement stream;
  stream.Name = Name;
  stream.Bytes = Bytes;
  for (auto& element : root_) {
    if (SameName(element.Name, Name)) {
      element = std::move(stream);
      return;
    }
  }
  root_.push_back(std::move(stream));
}

void TCompoundStorage::Commit() const {
  std::error_code ec;
  if (std::filesystem::is_directory(fileName_, ec)) {
    throw ECompoundFile(fileName_.string() + " is a folder: the compound file of that name could "
                                             "not be written");
  }
  // The whole file is built and measured in memory before the target is touched, so a bad name or
  // an oversized result leaves the old file alone. A size of exactly maxBytes_ is still written.
  const std::string bytes = BuildCompoundBytes(root_, rootClassId_);
  if (bytes.size() > maxBytes_) {
    throw ECompoundFile("The file " + fileName_.string() +
                        " was not written: " + TooLargeText(maxBytes_));
  }
  if (const int error = ReplaceFileBytes(fileName_, bytes); error != 0) {
    throw ECompoundFile("The file " + fileName_.string() +
                        " could not be written: " + WriteErrorText(fileName_, error));
  }
}
