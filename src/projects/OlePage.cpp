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
#include "projects/StoredFields.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <pugixml.hpp>
#include <set>
#include <string_view>
#include <utility>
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

// The size modes in the order of the display size's choices.
const TOleSizeMode SizeModeOf[] = {smClip, smCenter, smScale, smStretch, smAutoSize};
int SizeModeIndex(TOleSizeMode Mode) {
  for (int i = 0; i < 5; ++i)
    if (SizeModeOf[i] == Mode)
      return i;
  return 2;
}

// Every line an OLE page keeps in its block, one row each: a new field is a new row. A line is
// the row's by its first two letters, as the page's lines have always been read. The flags are
// written as their choices, by index.
const TStoredFieldTable OleFields = {
    StoredField("x#", "Unique ID", "The unique id", TFieldForm::Whole),
    StoredField("xj", "description", "The description", TFieldForm::Text),
    StoredField("xf", "linked file", "The linked file", TFieldForm::Text),
    // The number names the page's stream in the storage file.
    StoredField("xn", "stored object number", "The stored object number", TFieldForm::Whole),
    StoredField("xm", "no object", "The object number", TFieldForm::Whole),
    StoredField("xh", "print heading", "The print heading flag", TFieldForm::Choice)
        .OneOf({"N", "Y"}),
    StoredField("xs", "display size", "The display size", TFieldForm::Choice)
        .OneOf({"Clip", "Middle", "Scale", "Stretch", "Auto"}),
    StoredField("xp", "print", "The print area", TFieldForm::Choice).OneOf({"Page", "Client"}),
    // A request to store the object; never written.
    StoredField("xr", "", "The object number to store", TFieldForm::Whole),
};

// The page tells a refused number itself, in its own words.
const std::function<void(const std::string&)> TellNothing;

const TStoredField& OleField(std::string_view Key) {
  return FieldNamed(OleFields, Key);
}

const TStoredField* OleFieldOfLine(const std::string& Line) {
  if (Line.size() < 2 || Line[0] != 'x')
    return nullptr;
  for (const TStoredField& f : OleFields)
    if (f.Key.compare(0, 2, Line, 0, 2) == 0)
      return &f;
  return nullptr;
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
  ts.push_back(StoredFieldLine(OleField("x#"), UniqueIdFileText()));
  if (const std::string desc = KeptDesc(); !desc.empty())
    ts.push_back(FreeTextLine(OleField("xj"), desc));
  if (Linked)
    ts.push_back(FreeTextLine(OleField("xf"), SourceFile));
  // A page whose object could not be read still names it, and a linked page a number refused
  // when read, so that nothing is lost.
  if (fStored.Holds("xn") && (!HasObject() || OLEId < 0)) {
    ts.push_back(StoredFieldLine(OleField("xn"), fStored, ""));
  } else if (HasObject() || fStoredUnread) {
    // A linked document is not stored under its number, but the number must read back as one:
    // a link an older line gave no number of a document takes a fresh one, as a stored one does.
    if (Linked && OLEId < 1)
      OLEId = NextOLEId();
    ts.push_back(StoredFieldLine(OleField("xn"), std::to_string(OLEId)));
  } else {
    ts.push_back(StoredFieldLine(OleField("xm"), fStored, std::to_string(OLEId)));
  }
  // A flag refused when read goes back as read until the page is given another.
  const auto flag = [this](const std::string& Key, int Index) {
    const TStoredField& f = OleField(Key);
    return StoredFieldLine(f, fStored.Saved(FlagLineKey(f.Key, f.Choices, Index),
                                            f.Choices[static_cast<std::size_t>(Index)]));
  };
  ts.push_back(flag("xh", fPrintHeading ? 1 : 0));
  ts.push_back(flag("xs", SizeModeIndex(fDispSzMode)));
  ts.push_back(flag("xp", fPrintArea == paPage ? 0 : 1));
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
  const TStoredField* f = OleFieldOfLine(line);
  if (f == nullptr)
    return;
  // Where each row of OleFields goes: what reads the value of its line and places it in the page.
  // A new row is given its place here.
  using TPlace = void (*)(TOLEItem & p, const TStoredField& f, const std::string& Line);
  static const std::vector<std::pair<std::string_view, TPlace>> places = {
      {"x#", [](TOLEItem& p, const TStoredField&,
                const std::string& Line) { ReadUniqueId(p, FieldValueText(Line)); }},
      {"xj",
       [](TOLEItem& p, const TStoredField& f, const std::string& Line) {
         p.SetObjDesc(FreeTextOfLine(f, Line, FreeTextValue(Line)));
       }},
      {"xf",
       [](TOLEItem& p, const TStoredField& f, const std::string& Line) {
         p.ReadLink(FreeTextOfLine(f, Line, FreeTextValue(Line)));
       }},
      {"xn", [](TOLEItem& p, const TStoredField& f,
                const std::string& Line) { p.ReadStoredObject(f, FieldValueText(Line)); }},
      {"xm",
       [](TOLEItem& p, const TStoredField& f, const std::string& Line) {
         if (const auto id = p.ReadObjectNumber(f, FieldValueText(Line), "it is kept as read")) {
           p.OLEId = *id;
           PrjSend(WM_OLEIDCHANGED, p.OLEId, 0);
         }
       }},
      {"xh",
       [](TOLEItem& p, const TStoredField& f, const std::string& Line) {
         if (int yes = p.fPrintHeading ? 1 : 0; p.ReadFlag(f, Line, yes))
           p.fPrintHeading = yes == 1;
       }},
      {"xs",
       [](TOLEItem& p, const TStoredField& f, const std::string& Line) {
         if (int mode = SizeModeIndex(p.fDispSzMode); p.ReadFlag(f, Line, mode))
           p.fDispSzMode = SizeModeOf[mode];
       }},
      {"xp",
       [](TOLEItem& p, const TStoredField& f, const std::string& Line) {
         if (int area = p.fPrintArea == paPage ? 0 : 1; p.ReadFlag(f, Line, area))
           p.fPrintArea = area == 0 ? paPage : paClient;
       }},
      // A request to store the object. Nothing is written into a storage file while a project is
      // read or items are imported: the object is stored when the project is saved, and under a
      // number of its own, so that it can never replace another page's document.
      {"xr",
       [](TOLEItem& p, const TStoredField& f, const std::string& Line) {
         if (const auto id = p.ReadObjectNumber(f, FieldValueText(Line), "it is ignored"))
           RaiseOLEId(*id);
         // The document itself is as the storage file holds it: the page is not marked modified.
         if (p.HasObject() && !p.Linked)
           p.OLEId = NextOLEId();
       }},
  };
  // The line is taken before its value is placed: reading the object of a stored number may
  // fail, and the failure goes to the caller with the line taken.
  const std::string taken = std::move(line);
  line.clear();
  for (const auto& [key, place] : places)
    if (key == f->Key) {
      place(*this, *f, taken);
      return;
    }
}

std::string TOLEItem::ErrorTitle() const {
  return "Item " + std::to_string(fId) + ": OLE page error";
}

bool TOLEItem::ReadFlag(const TStoredField& F, const std::string& Line, int& Index) {
  return ReadFlagLine(fStored, ErrorTitle(), F.Key, F.Field, Line, F.Choices, Index);
}

std::optional<int> TOLEItem::ReadObjectNumber(const TStoredField& F, const std::string& Value,
                                              const std::string& Then) {
  const TFieldValue v = ReadStoredField(F, Value, &fStored, TellNothing);
  if (!v.Read) {
    PrjWarning(ErrorTitle(), fStored.FaultOf(F.Key) + " in the project file: " + Then);
    return std::nullopt;
  }
  return static_cast<int>(v.Number);
}

void TOLEItem::ReadLink(const std::string& File) {
  SourceFile = File;
  std::error_code ec;
  // A link whose file is missing keeps its link: it is shown as not found and written back.
  Linked = !SourceFile.empty();
  fFactsKnown = false;
  if (Linked && !fs::exists(SourceFile, ec))
    PrjWarning(ErrorTitle(), "Could not find linked file ", "File: " + SourceFile);
}

void TOLEItem::ReadStoredObject(const TStoredField& F, const std::string& Value) {
  // The number names the page's stream in the storage file and is read whole: "1e9" is not 1,
  // nor "3.9" 3, and 0 names no stream; read as another number, it would show (and the next
  // save would overwrite) another page's document. Such a number is told, the page shows no
  // document, and the number goes back to the file as read.
  int id = 0;
  if (const TFieldValue v = ReadStoredField(F, Value, &fStored, TellNothing); v.Read) {
    id = static_cast<int>(v.Number);
    if (id < 1)
      fStored.Refuse(F.Key, F.Field, Value, "is not the number of a document");
  }
  if (fStored.Holds(F.Key)) {
    OLEId = -1;
    fObject = {};
    fStoredUnread = false;
    PrjWarning(ErrorTitle(), fStored.FaultOf(F.Key) +
                                 " in the project file: the page shows no document and keeps the "
                                 "number as read");
    UpdateCaption();
    return;
  }
  OLEId = id;
  RaiseOLEId(OLEId);
  // The object comes from the storage file of the project whose lines are being read (the other
  // project's, when items are imported).
  if (!Linked)
    ReadFromStoreOf(OleStorageFileName(LastLoadedFile));
  UpdateCaption();
}
