// The XML export of a project: file header, project record, item list and one element per item.
#include "foundation/FileFunc.h"
#include "foundation/Settings.h"
#include "platform/SafeFile.h"
#include "projects/ItemManager.h"
#include "projects/NativeXmlHX.h"
#include "projects/ProjectEnv.h"
#include "projects/ProjectFile.h"

#include <fstream>
#include <pugixml.hpp>
#include <sstream>

namespace fs = std::filesystem;

// Builds the project's XML tree in one place, XMLFillDoc, and delivers it in two forms.
// SaveFileAsXML picks the form by extension: ".dkz6" gets readable XML lines and keeps the old
// file as a backup, while another name gets the text from XMLSaveToString after PrjScrambleStr.
// Item ids are assigned in SaveFileAsXML before either path, so a direct call to XMLSaveToString
// does not assign them. Standard exceptions raised while building or writing end in a warning and
// a false result.
std::string TItemList::MaxProgramCode() {
  std::string code = "DK100";
  for (int i = 0; i < Count(); ++i) {
    const std::string c = ItemAt(i)->ProgramCodeStr();
    // Compares as text, character by character, so "DK105" replaces "DK100". Digits rank as
    // numbers only among codes of equal length. "DK100" stays the answer for an empty list or when
    // no item has a higher code.
    if (c > code)
      code = c;
  }
  return code;
}

// Appends to doc without clearing it, so callers pass a fresh document, and whatever they added
// before stays in front. After an exception the tree is left partly filled and the answer is
// false.
bool TItemList::XMLFillDoc(pugi::xml_document& doc) {
  try {
    PrjSend(WM_SETPROGRESS, 1, Count());
    Renumber();
    // Read once, so that FileDate and LastSaved carry the same day and Author and LastSaved the
    // same initials, even when the export runs past midnight.
    const std::string today = PrjTodayText();
    const std::string initials = PrjUserInitials();
    doc.append_child(pugi::node_comment).set_value(" Korvantis project export ");
    pugi::xml_node root = doc.append_child("DRAVENKO");

    pugi::xml_node file = root.append_child("FILE");
    file.append_attribute("Producer") =
        ("Korvantis" + ProgramVersionText() + " - structural member design").c_str();
    file.append_attribute("ProgramCode") = MaxProgramCode().c_str();
    file.append_attribute("Originator") = ("KV" + ProgramVersionText()).c_str();
    file.append_attribute("FileDate") = today.c_str();
    file.append_attribute("FileTime") = PrjTimeOfDayText().c_str();
    file.append_attribute("Author") = initials.c_str();

    auto yn = [](bool b) { return b ? "Y" : "N"; };
    pugi::xml_node project = root.append_child("PROJECT");
    project.append_attribute("ProjectId") = PrjInfo.ProjectId().c_str();
    project.append_attribute("Count") = Count();
    project.append_attribute("LastSaved") = (today + " by " + initials).c_str();
    // The four description settings must have consecutive numbers: n = 1 reads cvProjectField1
    // itself and n = 4 reads cvProjectField1 + 3. PrjInfo.Field is indexed from 1 in the same way.
    for (int n = 1; n <= 4; ++n)
      project.append_attribute(("FieldDesc" + std::to_string(n)).c_str()) =
          SettingText(cvProjectField1 + n - 1).c_str();
    for (int n = 1; n <= 4; ++n)
      project.append_attribute(("Field" + std::to_string(n)).c_str()) = PrjInfo.Field[n].c_str();
    project.append_attribute("PrintCopies") = 1;
    project.append_attribute("PrtPrjIncSumm") = yn(PrjInfo.PrtPrjIncSummary);
    project.append_attribute("SummIncNotes") = yn(PrjInfo.SummaryNotes);
    project.append_attribute("MakeQAFile") = yn(PrjInfo.MakeQAFile);
    // Every value other than uAdvFlag and uAdvIgnore is written as "Use".
    project.append_attribute("AdvanceSteel") = PrjInfo.UseAdvSteel == uAdvFlag     ? "Flag"
                                               : PrjInfo.UseAdvSteel == uAdvIgnore ? "Ignore"
                                                                                   : "Use";
    project.append_attribute("LogPgNums") = "N";
    project.append_attribute("NewBeamAutoOW") = yn(PrjInfo.NewBeamAutoOW);
    project.append_attribute("NoteLines") = static_cast<int>(UserNotes.size());
    for (std::size_t i = 0; i < UserNotes.size(); ++i)
      project.append_attribute(("NoteLine" + std::to_string(i + 1)).c_str()) = UserNotes[i].c_str();

    pugi::xml_node list = root.append_child("ITEMLIST");
    // Names count from 1 while the list counts from 0: the item at index 0 gives the attribute
    // Item_1 here and the element ITEM_1 below. Both loops must keep the same order for the
    // numbers to match.
    for (int i = 0; i < Count(); ++i)
      list.append_attribute(("Item_" + std::to_string(i + 1)).c_str()) =
          CleanPrjMgrLine(ItemIndexLine(i)).c_str();

    for (int p = 0; p < Count(); ++p) {
      PrjSend(WM_SETPROGRESS, p, Count());
      pugi::xml_node node = root.append_child(("ITEM_" + std::to_string(p + 1)).c_str());
      ForItem(*ItemAt(p), "XML export", [&] { ItemAt(p)->XMLSaveToNode(node); });
    }
    PrjSend(WM_PRJMGRUPDATE, 0, 0);
    return true;
  } catch (const std::exception& e) {
    PrjWarning("Error", std::string("Item manager XML save error: ") + e.what());
    return false;
  }
}

bool TItemList::SaveFileAsXML(const fs::path& fn) {
  AssignItemIds();
  // The comparison is exact, including case; a name ending in ".DKZ6" takes the second path.
  if (fn.extension().string() == ".dkz6") {
    bool result = false;
    try {
      pugi::xml_document doc;
      // Added before XMLFillDoc because that method appends, and XML requires the declaration to
      // stand ahead of everything else.
      pugi::xml_node decl = doc.append_child(pugi::node_declaration);
      decl.append_attribute("version") = "1.0";
      decl.append_attribute("encoding") = "windows-1252";
      result = XMLFillDoc(doc);
      const fs::path backup = BackupFileName(fn.string());
      // A read-only file the user agrees to overwrite stays read-only, and so does its backup.
      TKeptFileMode keep(fn, backup);
      if (!ConfirmOverwriteReadOnly(fn.string())) {
        PrjWarning("Project save cancelled",
                   "File could not be backed up. Please try saving under a different name or to "
                   "a different drive or folder",
                   "File name: " + fn.string());
        return false;
      }
      // The old export stays whole under its own name until the new one is complete on disk;
      // only then does it become the backup.
      PrjFlash("Saving project as", fn.string());
      const TReplaceResult r =
          ReplaceFileKeepingBackup(fn, LinesToFileBytes(ReadableXmlLines(doc)), backup);
      if (r.TargetReplaced)
        keep.Replaced();
      PrjKillFlash();
      // Two different outcomes: without TargetReplaced the export itself failed and the result
      // turns false. With it, an error concerns only the backup, so the user is warned but the
      // result stands.
      if (!r.TargetReplaced) {
        PrjWarning("File error",
                   "A error occurred when trying to create the file shown below. Error: " +
                       WriteErrorText(fn, r),
                   "File: " + fn.string());
        result = false;
      } else if (r.Error != 0) {
        PrjWarning("Backup not updated",
                   "The file was saved, but its backup copy could not be brought up to date: " +
                       WriteErrorText(fn, r),
                   "Backup file (an older version): " + backup.string());
      }
      PrjSend(WM_PRJMGRUPDATE, 0, 0);
    } catch (const std::exception& e) {
      PrjWarning("Error", std::string("Item manager XML save error: ") + e.what());
      return false;
    }
    return result;
  }
  try {
    std::string text;
    // No further warning is needed here, since the step that failed has already shown one.
    if (!XMLSaveToString(text))
      return false;
    std::string error;
    // A failed write is thrown so that the handler below reports it together with the file name.
    if (!WriteFileReplacing(fn, PrjScrambleStr(text), &error))
      throw std::runtime_error(error);
    return true;
  } catch (const std::exception& e) {
    PrjWarning("Save error", std::string("Project save error: ") + e.what(),
               "File: " + fn.string());
    return false;
  }
}

bool TItemList::XMLSaveToString(std::string& qProj) {
  try {
    pugi::xml_document doc;
    // qProj is filled even when this answers false, so a caller must check the result before using
    // the text.
    const bool result = XMLFillDoc(doc);
    std::ostringstream out;
    // The document has no declaration of its own on this path, so pugixml writes its default one.
    doc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    qProj = out.str();
    PrjSend(WM_PRJMGRUPDATE, 0, 0);
    return result;
  } catch (const std::exception& e) {
    PrjWarning("Error", std::string("Item manager XML save to string error: ") + e.what());
    return false;
  }
}
