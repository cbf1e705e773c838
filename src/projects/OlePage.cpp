// OLE pages: their project-file lines, QA, XML and summary lines, and their object kept in the
// OLE storage file.
#include "OlePage.h"

#include "foundation/Codepage.h"
#include "foundation/FileFunc.h"
#include "foundation/GenMsg.h"
#include "foundation/StrUtils.h"
#include "platform/RegularFile.h"
#include "projects/FlagLines.h"
#include "projects/ItemManager.h"
#include "projects/KVHLQueueProcessor.h"
#include "projects/ProjectEnv.h"
#include "projects/ProjectFile.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <pugixml.hpp>
#include <set>
#include <vector>

namespace fs = std::filesystem;

TOlePageHooks OlePageHooks;

namespace {

// Wider than an object number: a stored number of the largest value raises it past every number
// there is, and the next one must then be found rather than wrap round.
std::int64_t OleIdCounter = 1;

// The lowest positive object number that no page of the project names.
int FreeOLEId() {
  std::set<int> used;
  TItemList& items = ProjectItems();
  for (int i = 0; i < items.Count(); ++i)
    if (const auto* page = dynamic_cast<const TBaseOLEItem*>(items.ItemAt(i)))
      used.insert(page->OLEId);
  int n = 1;
  while (used.contains(n))
    ++n;
  return n;
}

std::string RightAligned3(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%3d", n);
  return buf;
}

const char* SizeModeText(TOleSizeMode Mode) {
  switch (Mode) {
  case smClip:
    return "Clip";
  case smCenter:
    return "Middle";
  case smStretch:
    return "Stretch";
  case smAutoSize:
    return "Auto";
  case smScale:
    break;
  }
  return "Scale";
}

// A free text in an "x" line: as it stands, or escaped with the key's mark when it holds ";".
std::string TextLine(const std::string& Key, const std::string& Description,
                     const std::string& Text) {
  if (Text.find(';') == std::string::npos)
    return Key + " [" + Description + "]=" + Text;
  return Key + EscapedKeyMark + " [" + Description + "]=" + EscapeFreeText(Text);
}

std::string TextOfLine(const std::string& Line) {
  return Line.size() > 2 && Line[2] == EscapedKeyMark ? UnescapeFreeText(FreeTextValue(Line))
                                                      : FreeTextValue(Line);
}

// A name the document gives (a package's file name, a class name) as text the project file holds
// as it is read: a name that is not UTF-8 is taken as the code page's bytes, as a document made on
// another system holds it, and a character the code page has no form for becomes the "?" the file
// would hold in its place, so that the description reads back as it was first shown.
std::string CodePageName(const std::string& Name) {
  const bool utf8 = CodePointsToUtf8(Utf8ToCodePoints(Name)) == Name;
  return Win1252ToUtf8(utf8 ? Utf8ToWin1252(Name) : Name);
}

std::string MainProjectFile() {
  std::string name;
  SendMainMsgGetStr(WM_GETPROJECTFILE, 0, name);
  return name;
}

// The texts the flag lines are written as, by index.
const std::vector<std::string> YesNo = {"N", "Y"};
const std::vector<std::string> SizeModes = {"Clip", "Middle", "Scale", "Stretch", "Auto"};
const TOleSizeMode SizeModeOf[] = {smClip, smCenter, smScale, smStretch, smAutoSize};
const std::vector<std::string> PrintAreas = {"Page", "Client"};
int SizeModeIndex(TOleSizeMode Mode) {
  for (int i = 0; i < 5; ++i)
    if (SizeModeOf[i] == Mode)
      return i;
  return 2;
}

} // namespace

void ResetOLEIds() {
  OleIdCounter = 1;
}

int NextOLEId() {
  if (OleIdCounter > std::numeric_limits<int>::max())
    return FreeOLEId();
  return static_cast<int>(OleIdCounter++);
}

void RaiseOLEId(int Stored) {
  if (Stored >= OleIdCounter)
    OleIdCounter = static_cast<std::int64_t>(Stored) + 1;
}

void RegisterOlePages() {
  RegisterItemKind(OLE, [](TItemTypes, int id, int winNo) {
    return std::make_unique<TOLEItem>(NextOLEId(), id, winNo, woOLE);
  });
}

// ---- TBaseOLEItem ------------------------------------------------------------------------------

TBaseOLEItem::TBaseOLEItem(TItemTypes Wht, int xId, int wn, TWinOps wco)
    : TBaseItem(Wht, xId, wn, wco) {}

void TBaseOLEItem::SetDispSzMode(TOleSizeMode Value) {
  if (Value == fDispSzMode)
    return;
  fDispSzMode = Value;
  PrjSend(WM_PROJECTMODIFIED, 0, 0);
}

void TBaseOLEItem::SetPrintArea(TOLEPrintArea Value) {
  if (Value == fPrintArea)
    return;
  fPrintArea = Value;
  PrjSend(WM_PROJECTMODIFIED, 0, 0);
}

void TBaseOLEItem::SetPrintHeading(bool Value) {
  if (Value == fPrintHeading)
    return;
  fPrintHeading = Value;
  PrjSend(WM_PROJECTMODIFIED, 0, 0);
}

void TBaseOLEItem::AddQALines(TStrings& ts) {
  ts.push_back(std::to_string(UniqueId()) + ",ItemType,OLE page");
  ts.push_back(std::to_string(UniqueId()) + ",OLE Desc," + KeptDesc());
}

// ---- TOLEItem ----------------------------------------------------------------------------------

TOLEItem::TOLEItem(int OID, int xId, int wn, TWinOps wco) : TBaseOLEItem(OLE, xId, wn, wco) {
  OLEId = OID;
  fDispSzMode = smAutoSize;
  fPrintHeading = true;
  fPrintArea = paClient;
}

TOLEItem::~TOLEItem() = default;

bool TOLEItem::LinkMissing() const {
  std::error_code ec;
  return Linked && (SourceFile.empty() || !fs::exists(SourceFile, ec));
}

const TOleObjectFacts& TOLEItem::Facts() {
  if (!fFactsKnown) {
    fFacts = Linked ? TOleObjectFacts{} : ExamineOleObject(fObject.Data);
    fFactsKnown = true;
  }
  return fFacts;
}

std::string TOLEItem::DocumentName() {
  return Linked ? SourceFile : Facts().DocumentName;
}

std::string TOLEItem::DocumentBytes() {
  if (!Linked)
    return Facts().Document;
  std::string bytes;
  std::string why;
  return ReadRegularFileBytes(SourceFile, kMaxEmbeddedBytes, bytes, why) ? bytes : std::string();
}

std::uintmax_t TOLEItem::DocumentSize() {
  if (!Linked)
    return fObject.Data.size();
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(SourceFile, ec);
  return ec ? 0 : size;
}

std::string TOLEItem::PictureBytes() {
  if (!Linked)
    return Facts().Picture;
  return IsPictureFileName(SourceFile) ? DocumentBytes() : std::string();
}

bool TOLEItem::HasServer() {
  if (Linked)
    return !LinkMissing();
  return HasObject() && !Facts().Document.empty();
}

std::string TOLEItem::KindText() {
  if (Linked)
    return "Linked file";
  const TOleObjectFacts& f = Facts();
  if (!f.ProgId.empty())
    return f.ProgId;
  return f.UserType;
}

std::string TOLEItem::GetObjDesc() {
  const std::string desc = KeptDesc();
  // The modified mark is the object's state, not part of the description that is kept.
  return fModified && !desc.empty() ? desc + " *" : desc;
}

std::string TOLEItem::KeptDesc() {
  if (fObjDesc.empty() && HasObject()) {
    const std::string kind = CodePageName(KindText());
    const std::string doc = CodePageName(fs::path(DocumentName()).filename().string());
    fObjDesc = kind.empty() ? "Unknown object" : kind;
    if (!doc.empty())
      fObjDesc += " (" + doc + ")";
    // Names come from the document (a package's name may hold anything): one line of text.
    fObjDesc = OneLineText(std::move(fObjDesc));
  }
  return fObjDesc;
}

void TOLEItem::SetObjDesc(const std::string& Value) {
  if (Value == fObjDesc)
    return;
  fObjDesc = Value;
  PrjSend(WM_PRJMGRUPDATE, 0, 0);
  PrjPost(WM_PROJECTMODIFIED, 0, 0);
}

const TOleStreamData* TOLEItem::ObjectToStore() {
  if (!HasObject() || Linked)
    return nullptr;
  if (OLEId <= 0)
    OLEId = NextOLEId();
  return &fObject;
}

void TOLEItem::SaveToStoreOf(const fs::path& ProjectFile) {
  if (ProjectFile.empty())
    return;
  if (const TOleStreamData* object = ObjectToStore()) {
    WriteOleObject(OleStorageFileName(ProjectFile), OLEId, *object);
    NoteStored();
  }
}

void TOLEItem::SaveToStore() {
  try {
    SaveToStoreOf(MainProjectFile());
  } catch (const std::exception& e) {
    PrjWarning("OLEItem error", std::string("SaveToStore error: ") + e.what());
    return;
  }
  Changed();
}

void TOLEItem::ReadFromStoreOf(const fs::path& StorageFile) {
  try {
    TOleStreamData object;
    if (OLEId >= 0 && ReadOleObject(StorageFile, OLEId, object)) {
      fObject = std::move(object);
      fStoredUnread = false;
    } else {
      // The page goes on naming the object, so that the storage file put back beside the
      // project still gives it.
      fObject = {};
      fStoredUnread = OLEId >= 0;
      // Told, naming the page, rather than left to a caption that says only EMPTY.
      const std::string desc = KeptDesc();
      NoteLoadFinding("OLE data missing",
                      "Could not find OLE data for Item " + std::to_string(fId) +
                          (desc.empty() ? std::string() : ": " + desc) + " (stored object " +
                          std::to_string(OLEId) + ")",
                      "The storage file lacks these documents: the pages show them empty, and go "
                      "on naming them, so that they come back when the storage file that holds "
                      "them is put back.\nOLE storage file: " +
                          StorageFile.string());
    }
  } catch (const std::exception& e) {
    fObject = {};
    fStoredUnread = true;
    const std::string text = std::string("ReadFromStore error: ") + e.what();
    ShowItemFault("OLEItem error", text);
    throw EOleStorage(text);
  }
  fFactsKnown = false;
  fModified = false;
  Changed();
  PrjSend(WM_PRJMGRUPDATE, 0, 0);
}

void TOLEItem::ReadFromStore() {
  const std::string project = MainProjectFile();
  if (!project.empty())
    ReadFromStoreOf(OleStorageFileName(project));
}

void TOLEItem::Reload() {
  if (Linked) {
    fModified = false;
    fFactsKnown = false;
  } else if (OLEId >= 0) {
    ReadFromStore();
  }
  Changed();
}

void TOLEItem::ForceCloseWindow() {
  PrjSend(WM_CLOSEITEMWINDOW, 0, fWinNo);
}

void TOLEItem::Changed() {
  if (OlePageHooks.Changed)
    OlePageHooks.Changed(*this);
}

void TOLEItem::NewObject(TOleStreamData Object, bool IsLinked, const std::string& File) {
  fObject = std::move(Object);
  Linked = IsLinked;
  SourceFile = File;
  fObjDesc.clear();
  fStored.Clear();
  OLEId = NextOLEId();
  fModified = !IsLinked;
  fStoredUnread = false;
  fFactsKnown = false;
  fCopy.clear();
  UpdateCaption();
  Changed();
  PrjPost(WM_PROJECTMODIFIED, 0, 0);
  PrjSend(WM_PRJMGRUPDATE, 0, 0);
  PrjPost(WM_REDISPLAYITEM, fId, 0);
}

bool TOLEItem::InsertObject() {
  if (HasObject() && !PrjAskYesNo("Item " + std::to_string(fId), "Delete current OLE object?"))
    return false;
  const std::string file =
      OlePageHooks.ChooseFile
          ? OlePageHooks.ChooseFile("Item " + std::to_string(fId) + ": choose a file to embed")
          : std::string();
  return !file.empty() && EmbedFile(file);
}

bool TOLEItem::LinkObject() {
  if (HasObject() && !PrjAskYesNo("Item " + std::to_string(fId), "Delete current OLE object?"))
    return false;
  const std::string file =
      OlePageHooks.ChooseFile
          ? OlePageHooks.ChooseFile("Item " + std::to_string(fId) + ": choose a file to link")
          : std::string();
  return !file.empty() && LinkToFile(file);
}

bool TOLEItem::EmbedFile(const fs::path& File) {
  std::string bytes;
  std::string why;
  if (!ReadRegularFileBytes(File, kMaxEmbeddedBytes, bytes, why)) {
    PrjWarning("OLE error", "The file could not be embedded: " + why, "File: " + File.string());
    return false;
  }
  try {
    NewObject({kDrawAspectContent, BuildPackageObject(File.filename().string(), bytes)}, false, {});
  } catch (const std::exception& e) {
    PrjWarning("OLE error", e.what(), "File: " + File.string());
    return false;
  }
  return true;
}

bool TOLEItem::LinkToFile(const fs::path& File) {
  std::error_code ec;
  // The link is kept as a line of the project file, which cannot hold a line break.
  if (HoldsLineBreak(File.string())) {
    PrjWarning("OLE error",
               "The file's name holds a line break, which a project file cannot keep: rename the "
               "file, then link to it",
               "File: " + OneLineText(File.string()));
    return false;
  }
  if (!fs::is_regular_file(File, ec)) {
    PrjWarning("OLE error", "The file associated with this OLE page could not be found",
               "File: " + File.string());
    return false;
  }
  NewObject({}, true, File.string());
  return true;
}

bool TOLEItem::DeleteObject() {
  bool changed = false;
  if (HasObject() && PrjAskOkCancel("Item " + std::to_string(fId), "Delete current OLE object?")) {
    fObject = {};
    Linked = false;
    SourceFile.clear();
    OLEId = -1;
    fModified = false;
    fStoredUnread = false;
    fFactsKnown = false;
    fCopy.clear();
    PrjSend(WM_PROJECTMODIFIED, 0, 0);
    changed = true;
  }
  fObjDesc.clear();
  UpdateCaption();
  Changed();
  return changed;
}

bool TOLEItem::TakeEditedDocument(const std::string& Bytes) {
  if (Linked || !HasObject())
    return false;
  try {
    fObject.Data = ReplaceOleDocument(fObject.Data, Bytes);
  } catch (const std::exception& e) {
    PrjWarning("OLE error", e.what(), "Item " + std::to_string(fId));
    return false;
  }
  fModified = true;
  fFactsKnown = false;
  UpdateCaption();
  Changed();
  PrjPost(WM_PROJECTMODIFIED, 0, 0);
  return true;
}

void TOLEItem::NoteOpenedCopy(const fs::path& Copy) {
  std::error_code ec;
  fCopy = Copy;
  fCopyTime = fs::last_write_time(Copy, ec);
  fCopySize = fs::file_size(Copy, ec);
}

bool TOLEItem::CopyChanged() const {
  std::error_code ec;
  if (fCopy.empty() || !fs::is_regular_file(fCopy, ec))
    return false;
  const auto time = fs::last_write_time(fCopy, ec);
  const auto size = fs::file_size(fCopy, ec);
  return !ec && (time != fCopyTime || size != fCopySize);
}

bool TOLEItem::TakeBackCopy() {
  std::string bytes;
  std::string why;
  if (!ReadRegularFileBytes(fCopy, kMaxEmbeddedBytes, bytes, why)) {
    PrjWarning("OLE error", "The edited copy could not be read: " + why, "File: " + fCopy.string());
    return false;
  }
  if (!TakeEditedDocument(bytes))
    return false;
  NoteOpenedCopy(fCopy);
  return true;
}

void TOLEItem::TakeAsImported() {
  if (Linked)
    return;
  if (HasObject()) {
    OLEId = NextOLEId();
    fModified = true;
  } else {
    // Nothing could be read from the other project: the page is empty here.
    OLEId = -1;
    fStoredUnread = false;
  }
}

std::string TOLEItem::ItemName() {
  return "OLE page";
}

std::string TOLEItem::GetCaption() {
  const std::string base = TBaseItem::GetCaption();
  if (HasObject())
    return base + ": OLE object: " + GetObjDesc() + (LinkMissing() ? " (NOT FOUND)" : "");
  return base + ": OLE object EMPTY!";
}

std::string TOLEItem::PrjMgrLine() {
  const std::string head = RightAligned3(fId) + ": ";
  if (HasObject() && !HasServer() && !Linked)
    return head + "OLE Page [Unknown content]";
  const std::string desc = GetObjDesc();
  return head + (desc.empty() ? "OLE Page [Empty]" : desc);
}

TStrings TOLEItem::GetPrintLines(int) {
  if (!HasObject())
    return {};
  return {std::string(1, static_cast<char>(fPrintArea == paPage ? 15 : 14)) + std::to_string(fId)};
}

void TOLEItem::AddSaveLines(TStrings& ts) {
  ts.push_back("Item " + std::to_string(fId) + "=X (OLE object)");
  ts.push_back("x# [Unique ID]=" + UniqueIdFileText());
  if (const std::string desc = KeptDesc(); !desc.empty())
    ts.push_back(TextLine("xj", "description", desc));
  if (Linked)
    ts.push_back(TextLine("xf", "linked file", SourceFile));
  // A page whose object could not be read still names it, so that nothing is lost.
  if (!HasObject() && fStored.Holds("xn"))
    ts.push_back("xn [stored object number]=" + fStored.Saved("xn", ""));
  else if (HasObject() || fStoredUnread)
    ts.push_back("xn [stored object number]=" + std::to_string(OLEId));
  else
    ts.push_back("xm [no object]=" + fStored.Saved("xm", std::to_string(OLEId)));
  // A flag refused when read goes back as read until the page is given another.
  const auto flag = [this](const std::string& Key, const std::vector<std::string>& Written,
                           int Index) {
    return fStored.Saved(FlagLineKey(Key, Written, Index),
                         Written[static_cast<std::size_t>(Index)]);
  };
  ts.push_back("xh [print heading]=" + flag("xh", YesNo, fPrintHeading ? 1 : 0));
  ts.push_back("xs [display size]=" + flag("xs", SizeModes, SizeModeIndex(fDispSzMode)));
  ts.push_back("xp [print]=" + flag("xp", PrintAreas, fPrintArea == paPage ? 0 : 1));
}

void TOLEItem::AddSummaryLines(TStrings& ts) {
  std::string line = RightAligned3(fId) + ":<!>OLE object: " + GetObjDesc();
  if (!HasObject())
    line += " Unassigned";
  else if (Linked)
    line += " (" + SourceFile + ")";
  else if (!HasServer())
    line += " Unknown object type";
  ts.push_back(line);
}

void TOLEItem::XMLSaveToNode(pugi::xml_node& Node) {
  Node.append_attribute("ItemType") = "OLE page";
  Node.append_attribute("UniqueID") = UniqueId();
  Node.append_attribute("ObjectDesc") = KeptDesc().c_str();
  Node.append_attribute("PrtPrjOps") = PrtPrjOps;
  if (!HasObject()) {
    Node.append_attribute("Data") = "None";
  } else if (Linked) {
    Node.append_attribute("Data") = "Linked";
    Node.append_attribute("LinkedFile") = SourceFile.c_str();
  } else {
    Node.append_attribute("Data") = "OLE File";
    Node.append_attribute("ObjectID ") = OLEId;
  }
  Node.append_attribute("PrintHeading") = fPrintHeading ? "Y" : "N";
  if (fDispSzMode != smStretch)
    Node.append_attribute("SizeMode") = SizeModeText(fDispSzMode);
  Node.append_attribute("PrintArea") = fPrintArea == paPage ? "Page" : "Client";
}

void TOLEItem::Disp(bool BTF) {
  if (ItemsRenumbering || ProjectLoading || fId == 0)
    return;
  if (ItemWindowHooks.Show)
    ItemWindowHooks.Show(*this, BTF);
  IsNew = false;
}

void TOLEItem::Edit() {
  IsNew = false;
  if (!HasObject())
    return;
  if (!HasServer()) {
    PrjInfoBox("Edit not possible",
               "The appropriate server program for this content could not be found", "", 0);
    return;
  }
  if (OlePageHooks.OpenDocument)
    OlePageHooks.OpenDocument(*this);
}

void TOLEItem::Process(std::string& line) {
  const std::string Title = "Item " + std::to_string(fId) + ": OLE page error";
  if (line.size() < 2 || line[0] != 'x')
    return;
  switch (line[1]) {
  case '#':
    ReadUniqueId(*this, FieldValueText(line));
    break;
  case 'j':
    SetObjDesc(TextOfLine(line));
    break;
  case 'f': {
    SourceFile = TextOfLine(line);
    std::error_code ec;
    // A link whose file is missing keeps its link: it is shown as not found and written back.
    Linked = !SourceFile.empty();
    fFactsKnown = false;
    if (Linked && !fs::exists(SourceFile, ec))
      PrjWarning("Item " + std::to_string(fId) + ": OLE page error", "Could not find linked file ",
                 "File: " + SourceFile);
    break;
  }
  case 'n': {
    // The number names the page's stream in the storage file and is read whole: "1e9" is not 1,
    // nor "3.9" 3, and 0 names no stream; read as another number, it would show (and the next
    // save would overwrite) another page's document. Such a number is told, the page shows no
    // document, and the number goes back to the file as read.
    const std::string value = FieldValueText(line);
    int id = 0;
    if (fStored.ReadWhole("xn", "The stored object number", value, id) && id < 1)
      fStored.Refuse("xn", "The stored object number", value, "is not the number of a document");
    line.clear();
    if (fStored.Holds("xn")) {
      OLEId = -1;
      fObject = {};
      fStoredUnread = false;
      PrjWarning("Item " + std::to_string(fId) + ": OLE page error",
                 fStored.FaultOf("xn") +
                     " in the project file: the page shows no document and keeps the number as "
                     "read");
      UpdateCaption();
      return;
    }
    OLEId = id;
    RaiseOLEId(OLEId);
    // The object comes from the storage file of the project whose lines are being read (the
    // other project's, when items are imported).
    line.clear();
    if (!Linked)
      ReadFromStoreOf(OleStorageFileName(LastLoadedFile));
    UpdateCaption();
    return;
  }
  case 'm':
    if (int id = 0; fStored.ReadWhole("xm", "The object number", FieldValueText(line), id)) {
      OLEId = id;
      PrjSend(WM_OLEIDCHANGED, OLEId, 0);
    } else {
      PrjWarning("Item " + std::to_string(fId) + ": OLE page error",
                 fStored.FaultOf("xm") + " in the project file: it is kept as read");
    }
    break;
  case 'h':
    if (int yes = fPrintHeading ? 1 : 0;
        ReadFlagLine(fStored, Title, "xh", "The print heading flag", line, YesNo, yes))
      fPrintHeading = yes == 1;
    break;
  case 's':
    if (int mode = SizeModeIndex(fDispSzMode);
        ReadFlagLine(fStored, Title, "xs", "The display size", line, SizeModes, mode))
      fDispSzMode = SizeModeOf[mode];
    break;
  case 'p':
    if (int area = fPrintArea == paPage ? 0 : 1;
        ReadFlagLine(fStored, Title, "xp", "The print area", line, PrintAreas, area))
      fPrintArea = area == 0 ? paPage : paClient;
    break;
  case 'r':
    // A request to store the object. Nothing is written into a storage file while a project is
    // read or items are imported: the object is stored when the project is saved, and under a
    // number of its own, so that it can never replace another page's document.
    if (int id = 0; fStored.ReadWhole("xr", "The object number to store", FieldValueText(line), id))
      RaiseOLEId(id);
    else
      PrjWarning("Item " + std::to_string(fId) + ": OLE page error",
                 fStored.FaultOf("xr") + " in the project file: it is ignored");
    // The document itself is as the storage file holds it: the page is not marked modified.
    if (HasObject() && !Linked)
      OLEId = NextOLEId();
    break;
  default:
    return;
  }
  line.clear();
}
