// The OLE storage file: object streams in and out, and what an object's storage holds.
#include "OleStorage.h"

#include "platform/AsciiCase.h"
#include "platform/CompoundFile.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kHeaderSize = 12;

// The stream names inside an object's storage.
const std::string kOleStream = "\x01Ole";
const std::string kCompObjStream = "\x01"
                                   "CompObj";
const std::string kNativeStream = "\x01Ole10Native";
const std::string kPresentationPrefix = "\x02OlePres";

// The class id of package objects, {0003000C-0000-0000-C000-000000000046}, as stored.
const std::string
    kPackageClassId("\x0C\x00\x03\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 16);

void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutU16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

// A bounds-checked reader of little-endian fields; a read past the end sets Bad.
struct TReader {
  const std::string& Bytes;
  std::size_t Pos = 0;
  bool Bad = false;

  std::uint32_t U32() {
    if (Pos + 4 > Bytes.size()) {
      Bad = true;
      return 0;
    }
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
      v = (v << 8) | static_cast<unsigned char>(Bytes[Pos + static_cast<std::size_t>(i)]);
    Pos += 4;
    return v;
  }
  std::uint16_t U16() {
    if (Pos + 2 > Bytes.size()) {
      Bad = true;
      return 0;
    }
    const auto v = static_cast<std::uint16_t>(static_cast<unsigned char>(Bytes[Pos]) |
                                              static_cast<unsigned char>(Bytes[Pos + 1]) << 8);
    Pos += 2;
    return v;
  }
  // A text ended by a zero byte.
  std::string CStr() {
    const auto end = Bytes.find('\0', Pos);
    if (end == std::string::npos) {
      Bad = true;
      return {};
    }
    std::string s = Bytes.substr(Pos, end - Pos);
    Pos = end + 1;
    return s;
  }
  std::string Take(std::size_t n) {
    if (n > Bytes.size() - std::min(Pos, Bytes.size())) {
      Bad = true;
      return {};
    }
    std::string s = Bytes.substr(Pos, n);
    Pos += n;
    return s;
  }
  // A text whose length (its closing zero included) comes first.
  std::string LengthPrefixed() {
    const std::uint32_t n = U32();
    std::string s = Take(n);
    while (!s.empty() && s.back() == '\0')
      s.pop_back();
    return s;
  }
};

std::string ExtensionOf(const std::string& FileName) {
  return LowerAscii(fs::path(FileName).extension().string());
}

const TCompoundElement* FindElement(const std::vector<TCompoundElement>& Elements,
                                    const std::string& Name) {
  for (const TCompoundElement& e : Elements)
    if (!e.IsStorage && LowerAscii(e.Name) == LowerAscii(Name))
      return &e;
  return nullptr;
}

TCompoundElement* FindElement(std::vector<TCompoundElement>& Elements, const std::string& Name) {
  for (TCompoundElement& e : Elements)
    if (!e.IsStorage && LowerAscii(e.Name) == LowerAscii(Name))
      return &e;
  return nullptr;
}

// The fields of a package's native stream.
struct TPackage {
  std::string Label;
  std::string SourcePath;
  std::string TempPath;
  std::string Bytes;
};

std::optional<TPackage> ReadPackage(const std::string& Native) {
  TReader r{Native};
  r.U32(); // the size of what follows
  if (r.U16() != 2)
    return std::nullopt;
  TPackage p;
  p.Label = r.CStr();
  p.SourcePath = r.CStr();
  r.U16();
  if (r.U16() != 3) // 3: an embedded file; 1 would be a link
    return std::nullopt;
  p.TempPath = r.Take(r.U32());
  while (!p.TempPath.empty() && p.TempPath.back() == '\0')
    p.TempPath.pop_back();
  p.Bytes = r.Take(r.U32());
  if (r.Bad)
    return std::nullopt;
  return p;
}

std::string PackageNative(const TPackage& p) {
  std::string body;
  PutU16(body, 2);
  body += p.Label + '\0';
  body += p.SourcePath + '\0';
  PutU16(body, 0);
  PutU16(body, 3);
  PutU32(body, static_cast<std::uint32_t>(p.TempPath.size() + 1));
  body += p.TempPath + '\0';
  PutU32(body, static_cast<std::uint32_t>(p.Bytes.size()));
  body += p.Bytes;
  std::string out;
  PutU32(out, static_cast<std::uint32_t>(body.size()));
  return out + body;
}

// A DIB (a bitmap without its file header) as a BMP file.
std::string BmpOfDib(const std::string& Dib) {
  TReader r{Dib};
  const std::uint32_t headerSize = r.U32();
  if (r.Bad || headerSize < 12 || headerSize > Dib.size())
    return {};
  std::uint32_t colours = 0;
  std::uint16_t bits = 0;
  std::uint32_t compression = 0;
  if (headerSize == 12) {
    r.Pos = 10;
    bits = r.U16();
  } else {
    r.Pos = 14;
    bits = r.U16();
    compression = r.U32();
    r.Pos = 32;
    colours = r.U32();
  }
  if (r.Bad)
    return {};
  if (colours == 0 && bits <= 8)
    colours = 1u << bits;
  const std::uint32_t entry = headerSize == 12 ? 3 : 4;
  std::uint32_t offset = 14 + headerSize + colours * entry;
  if (headerSize == 40 && (compression == 3 || compression == 6))
    offset += compression == 3 ? 12 : 16; // the colour masks follow the header
  std::string bmp = "BM";
  PutU32(bmp, static_cast<std::uint32_t>(14 + Dib.size()));
  PutU32(bmp, 0);
  PutU32(bmp, offset);
  return bmp + Dib;
}

// A picture from a presentation stream, when it holds a device-independent bitmap.
std::string PictureOfPresentation(const std::string& Stream) {
  TReader r{Stream};
  const std::uint32_t marker = r.U32();
  std::uint32_t format = 0;
  if (marker == 0xFFFFFFFF || marker == 0xFFFFFFFE)
    format = r.U32();
  else
    r.Take(marker); // a named format
  const std::uint32_t device = r.U32();
  if (device >= 4)
    r.Take(device - 4);
  for (int i = 0; i < 6; ++i) // aspect, index, advise flags, reserved, width, height
    r.U32();
  const std::string data = r.Take(r.U32());
  constexpr std::uint32_t cfDib = 8;
  if (r.Bad || format != cfDib)
    return {};
  return BmpOfDib(data);
}

// The extension of an Office Open XML document by its class.
std::string OpenXmlExtension(const std::string& ProgId) {
  const std::string p = LowerAscii(ProgId);
  if (p.starts_with("word."))
    return ".docx";
  if (p.starts_with("excel."))
    return ".xlsx";
  if (p.starts_with("powerpoint."))
    return ".pptx";
  return ".zip";
}

// The extension of an older Office document whose storage is the document itself; empty for any
// other class.
std::string WholeStorageExtension(const std::string& ProgId) {
  const std::string p = LowerAscii(ProgId);
  if (p.starts_with("word.document"))
    return ".doc";
  if (p.starts_with("excel.sheet") || p.starts_with("excel.chart"))
    return ".xls";
  if (p.starts_with("powerpoint.show") || p.starts_with("powerpoint.slide"))
    return ".ppt";
  if (p.starts_with("visio.drawing"))
    return ".vsd";
  return {};
}

// Where an object's document lives.
enum class TDocPlace { None, Package, Native, Stream, WholeStorage };

struct TDocLocation {
  TDocPlace Place = TDocPlace::None;
  std::string Stream; // for Native and Stream
  std::string Name;
};

TDocLocation LocateDocument(const std::vector<TCompoundElement>& Elements,
                            const std::string& ProgId) {
  TDocLocation at;
  if (const TCompoundElement* native = FindElement(Elements, kNativeStream)) {
    if (const auto package = ReadPackage(native->Bytes)) {
      at.Place = TDocPlace::Package;
      at.Stream = kNativeStream;
      at.Name = fs::path(package->Label).filename().string();
      if (at.Name.empty())
        at.Name = fs::path(package->SourcePath).filename().string();
      if (at.Name.empty())
        at.Name = "document";
      return at;
    }
    // Other native data (a picture of an older paint program): a size, then the file.
    const std::string rest = native->Bytes.size() > 4 ? native->Bytes.substr(4) : std::string();
    if (rest.starts_with("BM")) {
      at = {TDocPlace::Native, kNativeStream, "picture.bmp"};
      return at;
    }
  }
  if (FindElement(Elements, "Package")) {
    at = {TDocPlace::Stream, "Package", "document" + OpenXmlExtension(ProgId)};
    return at;
  }
  if (const TCompoundElement* contents = FindElement(Elements, "CONTENTS")) {
    if (contents->Bytes.starts_with("%PDF")) {
      at = {TDocPlace::Stream, "CONTENTS", "document.pdf"};
      return at;
    }
  }
  if (const std::string ext = WholeStorageExtension(ProgId); !ext.empty())
    at = {TDocPlace::WholeStorage, {}, "document" + ext};
  return at;
}

} // namespace

fs::path OleStorageFileName(const fs::path& ProjectFile) {
  fs::path name = ProjectFile;
  name.replace_extension(".OLE");
  return name;
}

TOleStreamData DecodeOleStream(const std::string& Stream) {
  TReader r{Stream};
  const std::uint32_t signature = r.U32();
  TOleStreamData object;
  object.DrawAspect = r.U32();
  const std::uint32_t n = r.U32();
  if (r.Bad || signature != kBdocSignature)
    throw EOleStorage("The object's stream does not begin with its header");
  object.Data = r.Take(n);
  if (r.Bad)
    throw EOleStorage("The object's stream is shorter than its header says (" + std::to_string(n) +
                      " bytes of data, " + std::to_string(Stream.size() - kHeaderSize) +
                      " present)");
  return object;
}

std::string EncodeOleStream(const TOleStreamData& Object, const std::string& Previous) {
  std::string out;
  PutU32(out, kBdocSignature);
  PutU32(out, Object.DrawAspect);
  PutU32(out, static_cast<std::uint32_t>(Object.Data.size()));
  out += Object.Data;
  if (Previous.size() > out.size())
    out += Previous.substr(out.size());
  return out;
}

bool ReadOleObject(const fs::path& StorageFile, int OLEId, TOleStreamData& Object) {
  std::error_code ec;
  if (!fs::exists(StorageFile, ec))
    return false;
  try {
    const TCompoundStorage storage = TCompoundStorage::Open(StorageFile);
    const std::string name = std::to_string(OLEId);
    if (!storage.HasStream(name))
      return false;
    Object = DecodeOleStream(storage.ReadStream(name));
    return true;
  } catch (const ECompoundFile& e) {
    throw EOleStorage("The OLE storage file " + StorageFile.string() +
                      " could not be read: " + e.what());
  }
}

void WriteOleObject(const fs::path& StorageFile, int OLEId, const TOleStreamData& Object) {
  WriteOleObjects(StorageFile, {{OLEId, &Object}});
}

bool WriteOleObjects(const fs::path& StorageFile,
                     const std::vector<std::pair<int, const TOleStreamData*>>& Objects) {
  if (Objects.empty())
    return false;
  std::error_code ec;
  try {
    // A file that exists but cannot be read is never replaced: it may be the only copy of the
    // documents of other pages.
    TCompoundStorage storage = fs::exists(StorageFile, ec) ? TCompoundStorage::Open(StorageFile)
                                                           : TCompoundStorage::Create(StorageFile);
    bool changed = !fs::exists(StorageFile, ec);
    for (const auto& [id, object] : Objects) {
      const std::string name = std::to_string(id);
      const bool had = storage.HasStream(name);
      const std::string previous = had ? storage.ReadStream(name) : "";
      std::string stream = EncodeOleStream(*object, previous);
      if (had && stream == previous)
        continue;
      storage.WriteStream(name, stream);
      changed = true;
    }
    if (changed)
      storage.Commit();
    return changed;
  } catch (const ECompoundFile& e) {
    throw EOleStorage("The OLE storage file " + StorageFile.string() +
                      " was left as it was: " + e.what());
  }
}

TOleObjectFacts ExamineOleObject(const std::string& Data) {
  TOleObjectFacts facts;
  std::vector<TCompoundElement> elements;
  try {
    elements = ParseCompoundBytes(Data);
  } catch (const ECompoundFile&) {
    return facts;
  }
  facts.Readable = true;
  if (const TCompoundElement* compObj = FindElement(elements, kCompObjStream)) {
    TReader r{compObj->Bytes};
    r.Take(28); // reserved, version, reserved with the class id
    facts.UserType = r.LengthPrefixed();
    const std::uint32_t marker = r.U32();
    if (marker == 0xFFFFFFFF || marker == 0xFFFFFFFE)
      r.U32();
    else
      r.Take(marker);
    const std::string progId = r.LengthPrefixed();
    if (!r.Bad)
      facts.ProgId = progId;
  }
  const TDocLocation at = LocateDocument(elements, facts.ProgId);
  facts.DocumentName = at.Name;
  switch (at.Place) {
  case TDocPlace::Package:
    facts.Document = ReadPackage(FindElement(elements, at.Stream)->Bytes)->Bytes;
    break;
  case TDocPlace::Native:
    facts.Document = FindElement(elements, at.Stream)->Bytes.substr(4);
    break;
  case TDocPlace::Stream:
    facts.Document = FindElement(elements, at.Stream)->Bytes;
    break;
  case TDocPlace::WholeStorage:
    facts.Document = Data;
    break;
  case TDocPlace::None:
    break;
  }
  if (!facts.Document.empty() && IsPictureFileName(facts.DocumentName))
    facts.Picture = facts.Document;
  for (const TCompoundElement& e : elements)
    if (facts.Picture.empty() && !e.IsStorage && e.Name.starts_with(kPresentationPrefix))
      facts.Picture = PictureOfPresentation(e.Bytes);
  return facts;
}

std::string BuildPackageObject(const std::string& FileName, const std::string& Bytes) {
  const std::string name = fs::path(FileName).filename().string();
  std::vector<TCompoundElement> root(3);
  // The object's link information: version 0x02000001, embedded, nothing else.
  root[0].Name = kOleStream;
  PutU32(root[0].Bytes, 0x02000001);
  root[0].Bytes.append(16, '\0');
  // The class: reserved, version, reserved with the class id, user type, no clipboard format,
  // programmatic name.
  root[1].Name = kCompObjStream;
  std::string& c = root[1].Bytes;
  PutU32(c, 0xFFFE0001);
  PutU32(c, 0x00000A03);
  PutU32(c, 0xFFFFFFFF);
  c += kPackageClassId;
  for (const std::string& text : {std::string("OLE Package"), std::string()}) {
    if (text.empty()) {
      PutU32(c, 0);
      continue;
    }
    PutU32(c, static_cast<std::uint32_t>(text.size() + 1));
    c += text + '\0';
  }
  PutU32(c, 8);
  c += std::string("Package") + '\0';
  root[2].Name = kNativeStream;
  root[2].Bytes = PackageNative({name, name, name, Bytes});
  try {
    return BuildCompoundBytes(root, kPackageClassId);
  } catch (const ECompoundFile& e) {
    throw EOleStorage(std::string("The document could not be embedded: ") + e.what());
  }
}

std::string ReplaceOleDocument(const std::string& Data, const std::string& Bytes) {
  try {
    std::vector<TCompoundElement> elements = ParseCompoundBytes(Data);
    const std::string classId = CompoundRootClassId(Data);
    const TOleObjectFacts facts = ExamineOleObject(Data);
    const TDocLocation at = LocateDocument(elements, facts.ProgId);
    switch (at.Place) {
    case TDocPlace::Package: {
      TCompoundElement* native = FindElement(elements, at.Stream);
      TPackage package = *ReadPackage(native->Bytes);
      package.Bytes = Bytes;
      native->Bytes = PackageNative(package);
      break;
    }
    case TDocPlace::Native: {
      TCompoundElement* native = FindElement(elements, at.Stream);
      std::string out;
      PutU32(out, static_cast<std::uint32_t>(Bytes.size()));
      native->Bytes = out + Bytes;
      break;
    }
    case TDocPlace::Stream:
      FindElement(elements, at.Stream)->Bytes = Bytes;
      break;
    case TDocPlace::WholeStorage: {
      // The edited document is the new storage; the object's own streams that the document
      // program does not write ("\1Ole", the presentations ...) come back from the old one.
      std::vector<TCompoundElement> edited = ParseCompoundBytes(Bytes);
      for (const TCompoundElement& e : elements)
        if (!e.Name.empty() && static_cast<unsigned char>(e.Name[0]) < 0x20 &&
            FindElement(edited, e.Name) == nullptr)
          edited.push_back(e);
      elements = std::move(edited);
      break;
    }
    case TDocPlace::None:
      throw EOleStorage("The object holds no document that can be replaced");
    }
    return BuildCompoundBytes(elements, classId);
  } catch (const ECompoundFile& e) {
    throw EOleStorage(std::string("The edited document could not be taken back: ") + e.what());
  }
}

bool IsRunnableDocument(const std::string& FileName, const std::string& Head) {
  // Programs, scripts, installers and every kind of launcher the desktop would act on rather
  // than show: its own and older desktops' launchers, web-start and sandbox-install references,
  // shortcuts and the other system's programs.
  static const std::array<const char*, 36> kRunnable = {
      ".desktop",     ".kdelnk",    ".directory", ".jnlp",   ".flatpakref", ".flatpakrepo",
      ".application", ".appref-ms", ".url",       ".webloc", ".exe",        ".com",
      ".bat",         ".cmd",       ".msi",       ".scr",    ".pif",        ".lnk",
      ".hta",         ".reg",       ".sh",        ".bash",   ".csh",        ".ksh",
      ".zsh",         ".command",   ".run",       ".bin",    ".appimage",   ".jar",
      ".vbs",         ".ps1",       ".py",        ".pl",     ".deb",        ".rpm"};
  const std::string ext = ExtensionOf(FileName);
  if (std::find(kRunnable.begin(), kRunnable.end(), ext) != kRunnable.end())
    return true;
  // Programs by their first bytes: ELF, a DOS or Windows program, a script with its interpreter;
  // a launcher by its group heading, which the desktop finds whatever the file is called.
  if (Head.starts_with("\x7F"
                       "ELF") ||
      Head.starts_with("MZ") || Head.starts_with("#!"))
    return true;
  for (const char* mark : {"[Desktop Entry]", "[KDE Desktop Entry]", "<jnlp", "[Flatpak Ref]",
                           "[Flatpak Repo]", "[InternetShortcut]"})
    if (Head.find(mark) != std::string::npos)
      return true;
  return false;
}

bool IsRunnableFile(const std::filesystem::path& File) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status st = fs::status(File, ec);
  if (ec || !fs::exists(st))
    return false;
  if (!fs::is_regular_file(st))
    return true;
  if ((st.permissions() &
       (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) != fs::perms::none)
    return true;
  // What cannot be read as a plain file after all (a pipe put in its place since) is not handed
  // on either.
  std::string head;
  std::string why;
  if (!ReadRegularFileHead(File, RunnableHeadBytes, head, why))
    return true;
  return IsRunnableDocument(File.filename().string(), head);
}

bool IsPictureFileName(const std::string& FileName) {
  static const std::array<const char*, 8> kPictures = {".bmp", ".png", ".jpg",  ".jpeg",
                                                       ".gif", ".tif", ".tiff", ".webp"};
  const std::string ext = ExtensionOf(FileName);
  return std::find(kPictures.begin(), kPictures.end(), ext) != kPictures.end();
}
