// Version characters, line encoding and the project file writer.
#include "ProjectFile.h"

#include "foundation/Codepage.h"
#include "foundation/FileFunc.h"
#include "foundation/Settings.h"
#include "platform/RegularFile.h"
#include "platform/SafeFile.h"
#include "projects/ItemManager.h"
#include "projects/OlePage.h"
#include "projects/ProjectEnv.h"

#include <algorithm>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct FileType {
  int code;
  char family;
  const char* tag;
};

constexpr FileType FileTypes[] = {
    {23, 'S', "[Korvantis 7]"}, {24, 'P', "[Halvoran 7]"}, {161, 'P', "[unknown]"},
    {236, 'P', "[HL2]"},        {237, 'P', "[HL4]"},       {238, 'P', "[HL5]"},
    {240, 'S', "[KV2]"},        {241, 'S', "[KV3]"},       {242, 'S', "[KV4]"},
    {243, 'P', "[HL5.1]"},      {244, 'S', "[KV4.25]"},    {245, 'S', "[KV4.3]"},
    {246, 'P', "[HL5.10e]"},    {247, 'S', "[KV4.4]"},     {248, 'P', "[HL5.2]"},
    {249, 0, "[KV6USA]"},       {250, 'S', "[KV4.53]"},    {251, 'P', "[HL5.33]"},
    {252, 'P', "[HL5.42]"},
};

const FileType* FindType(int code) {
  for (const FileType& t : FileTypes)
    if (t.code == code)
      return &t;
  return nullptr;
}

std::string ReplaceChars(const std::string& s, const std::string& from, const std::string& to) {
  std::string out;
  std::size_t pos = 0;
  while (true) {
    const std::size_t hit = s.find(from, pos);
    if (hit == std::string::npos) {
      out.append(s, pos);
      return out;
    }
    out.append(s, pos, hit - pos);
    out += to;
    pos = hit + from.size();
  }
}

const std::string Separator = "{" + std::string(50, '=') + "}";

} // namespace

char ProductLetterOfFileType(int code) {
  const FileType* t = FindType(code);
  return t ? t->family : 0;
}

std::string VersionTagOfFileType(int code) {
  const FileType* t = FindType(code);
  return t ? t->tag : "[unknown]";
}

bool IsProjectFileType(int code) {
  return ProductLetterOfFileType(code) != 0;
}

TProjectFileKind ProjectFileKind(const std::filesystem::path& file, int* firstByte) {
  if (firstByte)
    *firstByte = -1;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec))
    return TProjectFileKind::Missing;
  std::string head;
  std::string why;
  if (!ReadRegularFileHead(file, 1, head, why) || head.empty())
    return TProjectFileKind::Other;
  const char first = head[0];
  if (firstByte)
    *firstByte = static_cast<unsigned char>(first);
  return IsProjectFileType(static_cast<unsigned char>(first)) ? TProjectFileKind::Project
                                                              : TProjectFileKind::Other;
}

int FirstCharCode(const std::string& line) {
  if (line.empty())
    return 0;
  const std::u32string cps = Utf8ToCodePoints(line.substr(0, 4));
  return cps.empty() ? 0 : static_cast<int>(cps[0]);
}

std::string VersionCharText(int code) {
  std::string s;
  AppendUtf8(s, static_cast<char32_t>(code));
  return s;
}

TStrings FileBytesToLines(const std::string& bytes) {
  TStrings lines;
  lines.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
  ForEachFileLine(bytes, [&lines](std::string& line) { lines.push_back(std::move(line)); });
  return lines;
}

std::string LinesToFileBytes(const TStrings& lines) {
  std::string text;
  for (const std::string& l : lines)
    text += l + "\r\n";
  return Utf8ToWin1252(text);
}

bool ReadFileInPieces(const fs::path& file, const std::function<void(std::string_view)>& Take,
                      std::string* why) {
  // The pieces as read are cut at their last line end: the buffer holds what follows it until the
  // next piece comes.
  std::string buffer;
  std::string reason;
  const bool whole = ReadRegularFilePieces(
      file, MaxReadFileBytes,
      [&](std::string_view piece) {
        const std::size_t keep = buffer.size();
        buffer += piece;
        // The last line end, looked for in what was just read and the byte before it; a CR at
        // the very end waits, since an LF may follow it.
        std::size_t cut = std::string::npos;
        for (std::size_t k = buffer.size(); k > (keep > 0 ? keep - 1 : 0); --k) {
          const char c = buffer[k - 1];
          if (c == '\n' || (c == '\r' && k < buffer.size())) {
            cut = k;
            break;
          }
        }
        if (cut != std::string::npos) {
          Take(std::string_view(buffer).substr(0, cut));
          buffer.erase(0, cut);
        }
        return true;
      },
      reason);
  if (!whole) {
    if (why)
      *why = reason;
    return false;
  }
  if (!buffer.empty())
    Take(buffer);
  return true;
}

bool ReadFileBytes(const fs::path& file, std::string& bytes, std::string* why) {
  bytes.clear();
  return ReadFileInPieces(
      file, [&bytes](std::string_view piece) { bytes += piece; }, why);
}

bool ReadFileLines(const fs::path& file, TStrings& lines, std::string* why) {
  std::string bytes;
  if (!ReadFileBytes(file, bytes, why))
    return false;
  lines = FileBytesToLines(bytes);
  return true;
}

bool HoldsLineBreak(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

std::string OneLineText(std::string text) {
  if (!HoldsLineBreak(text))
    return text;
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n' || c == '\0') {
      out += ' ';
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
        ++i;
    } else {
      out += c;
    }
  }
  return out;
}

// Comment and caption text that is never read back: braces would end the comment early, and the
// reader cuts every line at ";", so a caption holding one could smuggle in a command line.
std::string CommentSafe(const std::string& text) {
  std::string s = text;
  for (char& c : s) {
    if (c == '{')
      c = '(';
    else if (c == '}')
      c = ')';
    else if (c == ';')
      c = ',';
  }
  return s;
}

namespace {

const std::string NotSign = "\u00AC"; // "¬"

void AppendNotSigns(std::string& out, std::size_t n) {
  for (std::size_t k = 0; k < n; ++k)
    out += NotSign;
}

// Calls Step(run, c) for every byte c of the text outside a "¬", with the number of "¬" that
// stand just before it; answers the number of "¬" at the end.
template <class F> std::size_t ForEachAfterNotSigns(const std::string& text, F Step) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, NotSign.size(), NotSign) == 0) {
      ++run;
      i += NotSign.size();
    } else {
      Step(run, text[i]);
      run = 0;
      ++i;
    }
  }
  return run;
}

} // namespace

std::string EscapeFreeText(const std::string& text) {
  std::string out;
  const std::size_t tail = ForEachAfterNotSigns(text, [&out](std::size_t run, char c) {
    if (c == ';' || c == '`') {
      AppendNotSigns(out, 2 * run + (c == '`' ? 1 : 0));
      out += '`';
    } else {
      AppendNotSigns(out, run);
      out += c;
    }
  });
  AppendNotSigns(out, tail);
  return out;
}

std::string UnescapeFreeText(const std::string& text) {
  // Only a grave accent and the run of "¬" just before it change; the text between two grave
  // accents is copied whole. A "¬" is two bytes of which the second is never the first, so the
  // run counted back from a grave accent is the run a reading from the front would find.
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t grave; (grave = text.find('`', from)) != std::string::npos; from = grave + 1) {
    std::size_t run = 0;
    while (grave - from >= NotSign.size() * (run + 1) &&
           text.compare(grave - NotSign.size() * (run + 1), NotSign.size(), NotSign) == 0)
      ++run;
    out.append(text, from, grave - from - NotSign.size() * run);
    AppendNotSigns(out, run / 2);
    out += run % 2 == 0 ? ';' : '`';
  }
  out.append(text, from);
  return out;
}

std::string FreeTextValue(const std::string& line) {
  const auto eq = line.find('=');
  return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

std::string ProjectTextLine(const std::string& key, const std::string& description,
                            const std::string& text) {
  if (FitsOlderFieldForm(text))
    return key + " [" + description + "]=" + OlderFieldForm(text);
  return key + EscapedKeyMark + " [" + description + "]=" + EscapeFreeText(text);
}

bool FitsOlderFieldForm(const std::string& text) {
  return text.find(NotSign) == std::string::npos;
}

std::string OlderFieldForm(const std::string& text) {
  return ReplaceChars(text, ";", NotSign);
}

std::string FromOlderFieldForm(const std::string& value) {
  return ReplaceChars(value, NotSign, ";");
}

// ---------------------------------------------------------------------------------------------

void TItemList::AddSaveLines(TStrings& ts) {
  Renumber();
  const std::size_t first = ts.size();
  const std::string today = PrjTodayText();
  const std::string initials = PrjUserInitials();

  ts.push_back(VersionCharText(CurrentFileVersion) + " " + ProductNameWithVersion() +
               " project file created " + today + " " + PrjTimeHHMMSS() + " by " + initials + " " +
               VersionTagOfFileType(CurrentFileVersion));
  ts.push_back("{Version " + ProgramVersionText() + "}");
  ts.emplace_back();
  if (PrjInfo.Started.empty())
    PrjInfo.Started = today + " by " + initials;
  ts.push_back("à  [project started]=" + PrjInfo.Started);
  ts.push_back("á  [last saved]=" + today + " by " + initials);
  ts.emplace_back();
  ts.push_back("{PROJECT DATA}");
  ts.emplace_back();
  for (int n = 1; n <= 4; ++n)
    ts.push_back(ProjectTextLine("jt" + std::to_string(n),
                                 CommentSafe(SettingText(cvProjectField1 + n - 1)),
                                 PrjInfo.Field[n]));
  ts.emplace_back();
  ts.push_back("jid [ProjectId]=" + PrjInfo.ProjectId());
  std::string options;
  if (PrjInfo.SummaryNotes)
    options += "N";
  if (PrjInfo.PrtPrjIncSummary)
    options += "S";
  if (PrjInfo.NewBeamAutoOW)
    options += "O";
  if (PrjInfo.UseAdvSteel == uAdvFlag)
    options += "F";
  if (PrjInfo.UseAdvSteel == uAdvIgnore)
    options += "I";
  ts.push_back("js [project options]=" + options);
  ts.emplace_back();
  ts.push_back(std::string("jl [load entry]=") + (PrjInfo.DeadLive() ? "dead/live" : "total"));
  ts.push_back(std::string("jqa [QA file]=") + (PrjInfo.MakeQAFile ? "Y" : "N"));
  // The defaults of new beams for printing their diagrams (Project Details) have no other home:
  // they are written only when the user set one, so that a project without them is the file every
  // reader knows, and one with them keeps them (the reader takes them from this line).
  std::string diagrams;
  if (PrjInfo.PrtLoadDiagram)
    diagrams += "L";
  if (PrjInfo.PrtBMSFDiagram)
    diagrams += "B";
  if (!diagrams.empty())
    ts.push_back("jg [print diagrams]=" + diagrams);
  // The project notes; readers that do not know this key skip it.
  for (const std::string& note : UserNotes)
    ts.push_back(ProjectTextLine("jn", "project note", note));
  ts.emplace_back();
  ts.push_back("{ ITEMS }");
  ts.emplace_back();
  for (int i = 0; i < Count(); ++i)
    ts.push_back("{" + CommentSafe(CleanPrjMgrLine(ItemIndexLine(i))) + "}");
  ts.emplace_back();
  ts.push_back("{ITEM DATA [" + std::to_string(Count()) + " item" + (Count() == 1 ? "" : "s") +
               "] }");
  ts.emplace_back();
  for (int i = 0; i < Count(); ++i) {
    PrjSend(WM_SETPROGRESS, i + 1, Count());
    ts.emplace_back();
    ts.push_back(Separator);
    ts.emplace_back();
    AddItemSaveLines(i, ts);
  }
  ts.emplace_back();
  ts.push_back(Separator);
  ts.emplace_back();
  ts.push_back("{Lines in double quotes are text of the item above them}");
  ts.push_back("{Text in braces is a comment}");
  ts.emplace_back();
  for (std::size_t k = first; k < ts.size(); ++k)
    if (HoldsLineBreak(ts[k]))
      ts[k] = OneLineText(std::move(ts[k]));
  const std::size_t count = ts.size() - first + 1;
  ts.push_back("- END OF FILE - [" + std::to_string(count) + " lines written]");
}

void RemoveStaleSaveFiles(const fs::path& fn) {
  const fs::path target = ResolvedWriteTarget(fn);
  RemoveStaleTempFiles(target, BackupFileName(target.string()));
  RemoveStaleTempFiles(OleStorageFileName(fn));
  RemoveStaleTempFiles(TItemList::QAFileName(fn));
}

bool TItemList::ConfirmSaveDropsMissing(bool MayAsk) {
  if (MissingFromFile.empty())
    return true;
  return MayAsk &&
         PrjAskYesNo("Save incomplete project?",
                     "This project was read from a file that was cut short or damaged.\n\n" +
                         MissingFromFile +
                         "\n\nSaving writes only what was read: whatever is missing or damaged "
                         "is dropped from the file for good. Save anyway?");
}

bool TItemList::SaveFile(const fs::path& fn) {
  if (fn.empty())
    return false;
  std::error_code ec;
  const fs::path folder = fn.has_parent_path() ? fn.parent_path() : fs::path(".");
  if (!fs::is_directory(folder, ec)) {
    PrjWarning("Project save not possible",
               "The specified drive and/or folder is not accessible. Please try saving under a "
               "different name or to a different drive or folder",
               "File name: " + fn.string());
    return false;
  }
  // A project opened through a symbolic link is saved into the file the link names, and its
  // backup kept beside that file: the link stays a link.
  const fs::path target = ResolvedWriteTarget(fn);
  const fs::path backup = BackupFileName(target.string());
  const fs::path storage = OleStorageFileName(fn);
  const fs::path storageTarget = ResolvedWriteTarget(storage);
  // A pipe or a device under the project's name, its backup's or its storage file's (or where a
  // link of that name leads) is never replaced by a file: the save stops before anything is
  // written. A folder in the project's place is told below, as before.
  {
    std::vector<fs::path> files{backup};
    if (!fs::is_directory(target, ec))
      files.insert(files.begin(), fn);
    if (HoldsEmbeddedObjects())
      files.push_back(storage);
    for (const fs::path& file : files) {
      const std::string kind = NotRegularFileKind(file);
      // A folder in the backup's place costs the save nothing: the old version is kept aside.
      if (!kind.empty() && !(file == backup && kind == "a folder")) {
        PrjWarning("Project not saved",
                   "The file " + file.string() + " is " + kind +
                       (kind.starts_with("not") ? "" : ", not a regular file") +
                       ": it was not written over",
                   "Nothing was written. Please try saving under a different name");
        return false;
      }
    }
  }
  // What a save killed part-way left beside the project goes first.
  RemoveStaleSaveFiles(fn);
  // A read-only file the user agrees to overwrite stays read-only, and so does its backup.
  TKeptFileMode keep(target, backup);
  const TKeptFileMode keepStorage(storageTarget);
  if (!ConfirmOverwriteReadOnly(fn.string())) {
    PrjWarning("Project save cancelled",
               "File could not be backed up. Please try saving under a different name or to a "
               "different drive or folder",
               "File name: " + fn.string());
    return false;
  }
  // The storage file beside the project is replaced as the project file is: a read-only one is
  // asked about first, and the save stops before anything is written when the user says no.
  if (HoldsEmbeddedObjects() && !ConfirmOverwriteReadOnly(storage.string())) {
    PrjWarning("Project save cancelled",
               "The OLE storage file is read-only and was left as it was. Please try saving under "
               "a different name or to a different drive or folder",
               "File name: " + storage.string());
    return false;
  }
  PrjFlash("Saving project as", fn.string());
  AssignItemIds();
  NumberStoredObjects();
  TStrings lines;
  AddSaveLines(lines);
  const bool existed = fs::is_regular_file(target, ec);
  // Set once the storage file holds this save's documents: the project file is then all that was
  // not written.
  bool storageWritten = false;
  auto lastGoodCopy = [&] {
    if (fs::is_directory(target, ec))
      return std::string("A folder of that name is in the way: ") +
             (storageWritten ? "the project file was not written" : "nothing was written") +
             ". Please try saving under a different name";
    if (existed)
      return "The project file is unchanged and holds the last saved version: " + fn.string();
    if (fs::exists(backup, ec))
      return (storageWritten ? "The project file was not written. " : "Nothing was written. ") +
             std::string("The last backup copy is ") + backup.string();
    return (storageWritten ? std::string("The project file was not written")
                           : std::string("Nothing was written")) +
           ": the project exists only in this window. Please try saving under a different name "
           "or to a different drive or folder";
  };
  // The pages' documents go into the storage file first, in one replacement of it: the project
  // file that names them takes its place only once the storage file holds every one of them. A
  // save stopped in between leaves the project file saved before, whose documents the storage
  // file still holds (streams are added or rewritten, never removed).
  try {
    storageWritten = StoreOLEData(fn);
  } catch (const std::exception& e) {
    PrjWarning("Project not saved", std::string("Item manager SaveOLEData error: ") + e.what(),
               "The documents of the OLE pages could not be stored, so the project file was not "
               "written either.\n" +
                   lastGoodCopy());
    return false;
  }
  // The old file stays whole under its own name until the new one is complete on disk; only then
  // does it become the backup, replacing the older backup.
  const TReplaceResult r = ReplaceFileKeepingBackup(target, LinesToFileBytes(lines), backup);
  if (r.TargetReplaced)
    keep.Replaced();
  if (!r.TargetReplaced) {
    // The storage file written first stays: it holds the documents of the file saved before as
    // well, and those of this window, which a later save names.
    const std::string written =
        storageWritten ? "The OLE storage file " + storage.string() +
                             " was written with the documents of the OLE pages; the project file "
                             "was not.\n"
                       : std::string();
    PrjWarning("Project not saved", "Could not create file " + fn.string(),
               "Error: " + (r.Refused.empty() ? SystemErrorText(r.Error) : r.Refused) + "\n" +
                   written + lastGoodCopy());
    return false;
  }
  if (r.Error != 0)
    PrjWarning("Backup not updated",
               "The project was saved, but its backup copy could not be brought up to date: " +
                   SystemErrorText(r.Error),
               "Backup file (an older version): " + backup.string() +
                   (r.OldKeptAs.empty()
                        ? std::string()
                        : "\nThe version saved before is kept as " + r.OldKeptAs.string()));
  MissingFromFile.clear();
  return fs::exists(fn, ec);
}
