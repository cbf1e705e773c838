// The OLE page item: a document of another program embedded in the project (its bytes kept in the
// OLE storage file beside the project) or linked to a file, listed and printed with the
// calculation pages. The page's settings travel in the project file as "x" lines.
//
// There is no OLE object server here: a page shows the document's name, kind, size and stored
// picture; the document opens as a temporary copy in the user's own program, and an edited copy
// can be taken back. Objects read from a storage file are kept byte for byte until replaced.
#pragma once

#include "projects/ItemBase.h"
#include "projects/OleStorage.h"
#include "projects/StoredNumbers.h"

#include <filesystem>
#include <functional>
#include <optional>

// How the document is fitted into the page's window.
enum TOleSizeMode { smClip, smCenter, smScale, smStretch, smAutoSize };
// Print within the program's margins or over the whole sheet width.
enum TOLEPrintArea { paClient, paPage };

struct TStoredField;

class TBaseOLEItem : public TBaseItem {
public:
  TBaseOLEItem(TItemTypes Wht, int xId, int wn, TWinOps wco);

  TOleSizeMode DispSzMode() const { return fDispSzMode; }
  void SetDispSzMode(TOleSizeMode Value);
  TOLEPrintArea PrintArea() const { return fPrintArea; }
  void SetPrintArea(TOLEPrintArea Value);
  bool PrintHeading() const { return fPrintHeading; }
  void SetPrintHeading(bool Value);
  std::string ObjDesc() { return GetObjDesc(); }

  bool Linked = false;
  int OLEId = 0;
  std::string SourceFile;

  virtual std::string GetObjDesc() = 0;
  // The description as it is kept and written (without the mark of a modified object).
  virtual std::string KeptDesc() = 0;
  virtual void SetObjDesc(const std::string& Value) = 0;
  virtual void SaveToStore() = 0;
  virtual void NoteFormClosed() = 0;
  virtual void ForceCloseWindow() = 0;
  virtual void PrepareToClose() = 0;

  int DefPrint() override { return 256; }
  int ValidPrtOps() override { return 257; }
  void AddQALines(TStrings& ts) override;

protected:
  TOleSizeMode fDispSzMode = smAutoSize;
  std::string fObjDesc;
  TOLEPrintArea fPrintArea = paClient;
  bool fPrintHeading = true;
};

class TOLEItem : public TBaseOLEItem {
public:
  // CreateOLE: an empty page with object number OID.
  TOLEItem(int OID, int xId, int wn, TWinOps wco);
  ~TOLEItem() override;

  // Whether the page holds an object: an embedded document, or a link (even to a file that is
  // missing, which keeps its link and is shown as not found).
  bool HasObject() const { return Linked || !fObject.Data.empty(); }
  // A linked file that does not exist.
  bool LinkMissing() const;
  bool Modified() const { return fModified; }
  const TOleStreamData& Object() const { return fObject; }
  // What the embedded object holds (computed once per object).
  const TOleObjectFacts& Facts();
  // The document's file name (a linked file's full path) and its bytes; empty when they cannot
  // be had. The size in bytes of the embedded object or of the linked file.
  std::string DocumentName();
  std::string DocumentBytes();
  std::uintmax_t DocumentSize();
  // An image file of the document when one can be had (a picture document, a stored picture).
  std::string PictureBytes();
  // Whether the object has a server here: it can be opened (a document of a known kind).
  bool HasServer();
  // The object's kind for the window: the class name, or "Linked file" / "Embedded file".
  std::string KindText();

  // TBaseOLEItem.
  std::string GetObjDesc() override;
  std::string KeptDesc() override;
  void SetObjDesc(const std::string& Value) override;
  void SaveToStore() override;
  void NoteFormClosed() override {}
  void ForceCloseWindow() override;
  void PrepareToClose() override {}

  // The object the storage file keeps for the page (an embedded one, not a link), given a number
  // of its own when it has none; null when the page keeps nothing there.
  const TOleStreamData* ObjectToStore();
  // The object is now held by the storage file.
  void NoteStored() { fModified = false; }
  // Writes the object into the storage file of a project file (the save step names the file
  // being written). Throws EOleStorage when the storage file cannot be read or written.
  void SaveToStoreOf(const std::filesystem::path& ProjectFile);
  // Reads the object from a storage file; a missing stream gives a notice and leaves the page
  // empty. A storage file that cannot be read is reported and the failure raised. Either way the
  // page keeps its object number, so the object is still named when the project is saved.
  void ReadFromStoreOf(const std::filesystem::path& StorageFile);
  void ReadFromStore();
  void Reload();

  // The commands of the page's window. InsertObject asks before replacing an object, lets the
  // user choose a file and embeds it; LinkObject links to a chosen file. DeleteObject asks first.
  // Each answers whether the page changed.
  bool InsertObject();
  bool LinkObject();
  bool DeleteObject();
  bool EmbedFile(const std::filesystem::path& File);
  bool LinkToFile(const std::filesystem::path& File);
  // Takes an edited copy of the embedded document back into the object.
  bool TakeEditedDocument(const std::string& Bytes);
  // The copy of the embedded document opened in the user's program, noted as it was written;
  // CopyChanged tells whether it was changed since (written or taken back), and TakeBackCopy
  // takes it into the object.
  void NoteOpenedCopy(const std::filesystem::path& Copy);
  const std::filesystem::path& OpenedCopy() const { return fCopy; }
  bool CopyChanged() const;
  bool TakeBackCopy();
  // An imported page: its object came from the other project's storage file and is written into
  // this project's under a new number when the project is saved.
  void TakeAsImported();

  // Never reached: the item list refuses to copy an OLE page, whose document is kept in the
  // storage file under the page's own object number.
  std::unique_ptr<TBaseItem> CreateCopy() override { Fail("OLE pages cannot be copied"); }
  std::string ItemName() override;
  std::string GetCaption() override;
  std::string PrjMgrLine() override;
  std::string PrintDesc(int Op) override { return Op == 256 ? "OLE page" : "N/A"; }
  TStrings GetPrintLines(int PrintWhat) override;
  void AddSaveLines(TStrings& ts) override;
  void AddSummaryLines(TStrings& ts) override;
  void XMLSaveToNode(pugi::xml_node& Node) override;
  void Disp(bool BTF) override;
  void Edit() override;
  void Process(std::string& line) override;

private:
  void NewObject(TOleStreamData Object, bool IsLinked, const std::string& File);
  void Changed();
  // The readers of the page's lines that do more than place a value (see Process).
  std::string ErrorTitle() const;
  bool ReadFlag(const TStoredField& F, const std::string& Line, int& Index);
  // An object number, whole; one refused is told, Then ending the sentence, and kept as read.
  std::optional<int> ReadObjectNumber(const TStoredField& F, const std::string& Value,
                                      const std::string& Then);
  // The linked file as its line gives it, unescaped.
  void ReadLink(const std::string& File);
  void ReadStoredObject(const TStoredField& F, const std::string& Value);

  TOleStreamData fObject;
  bool fModified = false;
  bool fFactsKnown = false;
  TOleObjectFacts fFacts;
  // The page names a stored object that could not be found or read (a storage file missing,
  // damaged or without the stream): it goes on naming it, so that the file put back or repaired
  // still gives the object.
  bool fStoredUnread = false;
  // Object numbers of the page's lines that were refused: written back as read.
  TStoredNumbers fStored;
  std::filesystem::path fCopy;
  std::filesystem::file_time_type fCopyTime{};
  std::uintmax_t fCopySize = 0;
};

// What the user interface does for OLE pages: choose a file to embed or link (empty when
// cancelled), show that a page changed (caption, menu, picture) and open its document in the
// user's program. Without them nothing is chosen and nothing opens.
struct TOlePageHooks {
  std::function<std::string(const std::string& Title)> ChooseFile;
  std::function<void(TOLEItem& Page)> Changed;
  std::function<void(TOLEItem& Page)> OpenDocument;
};
extern TOlePageHooks OlePageHooks;

// The process-wide object numbers: reset to 1 when the project is cleared, handed out and
// increased by NextOLEId, and raised above every stored number read from a project.
void ResetOLEIds();
int NextOLEId();
void RaiseOLEId(int Stored);

// Registers the OLE page kind with the item list.
void RegisterOlePages();

// The largest document that is embedded (the object is held in memory and in the storage file).
inline constexpr std::uintmax_t kMaxEmbeddedBytes = 256u * 1024u * 1024u;
