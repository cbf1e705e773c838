/*
 * Keeps the user's notes in memory as UTF-8 lines and moves them to and from a compound file.
 * LoadStdNotes fills the shared list, the editing functions change only memory, and SaveStdNotes
 * writes the whole list back, so a load must come before the first save. Stream bytes pass through
 * DecodeNoteStream and EncodeNoteStream, which carry each text's encoding along. When script
 * updates are pending, loading ends by importing new script files as notes and saving. The file's
 * path is shared through ConfigShared.StdNotesFileName, which is filled in here when empty.
 */
#include "projects/StdNotes.h"

#include "foundation/Codepage.h"
#include "foundation/Config.h"
#include "foundation/DateFunc.h"
#include "foundation/Dialogs.h"
#include "foundation/FileFunc.h"
#include "foundation/StrUtils.h"
#include "platform/CompoundFile.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/SafeFile.h"
#include "projects/ProjectFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>

namespace {

// Note streams have decimal names ("0", "1"), so this name cannot clash with one of them.
const std::string kTitlesStream = "Titles";

// Works in one pass and does not look again at text it has inserted: four blanks with "  " to " "
// become two, not one. The search text must not be empty, or the position would stop advancing.
std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
  std::string out;
  std::size_t pos = 0;
  for (std::size_t hit; (hit = s.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
    out.append(s, pos, hit - pos);
    out.append(to);
  }
  out.append(s, pos);
  return out;
}

// Ends every line with CR LF, the last included; an empty list gives an empty text.
std::string JoinText(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// Cuts blanks and control characters at the end only, so a script's indentation stays. The cast to
// unsigned matters: where char is signed, UTF-8 bytes from 0x80 up would be negative and be cut as
// well.
std::string TrimRightControls(const std::string& s) {
  std::size_t end = s.size();
  while (end > 0 && static_cast<unsigned char>(s[end - 1]) <= ' ') {
    --end;
  }
  return s.substr(0, end);
}

// Reads two bytes at a time in the given byte order, after the caller has removed the byte order
// mark. An odd last byte is dropped.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
    char32_t unit = bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0);
    // A high surrogate is joined with the next unit only if that unit is complete and a low
    // surrogate: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. Otherwise the unit goes on as
    // it is and the next one is read normally.
    if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
      const auto c0 = static_cast<unsigned char>(bytes[i + 2]);
      const auto c1 = static_cast<unsigned char>(bytes[i + 3]);
      const char32_t low = bigEndian ? (c0 << 8 | c1) : (c1 << 8 | c0);
      if (low >= 0xDC00 && low < 0xE000) {
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    AppendUtf8(out, unit);
  }
  return out;
}

std::string Utf8ToUtf16(std::string_view text, bool bigEndian) {
  std::string out;
  auto put = [&](char32_t unit) {
    const char hi = static_cast<char>(unit >> 8 & 0xFF);
    const char lo = static_cast<char>(unit & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  };
  for (char32_t c : Utf8ToCodePoints(text)) {
    // Code points above 0xFFFF need two units: 0x1F600 less 0x10000 is 0xF600, whose upper bits
    // give D83D and lower ten bits DE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      put(0xD800 + (c >> 10));
      put(0xDC00 + (c & 0x3FF));
    } else {
      put(c);
    }
  }
  return out;
}

// The titles decide how many notes there are; title i takes its text from the stream named i.
// Numbered streams beyond the last title are not read.
void ReadLibrary(const TCompoundStorage& storage, TNotesList& list) {
  const std::vector<std::string> names = storage.ElementNames();
  if (!storage.HasStream(kTitlesStream)) {
    return;
  }
  std::vector<std::string> titles =
      DecodeNoteStream(storage.ReadStream(kTitlesStream), list.TitlesEncoding);
  for (std::size_t i = 0; i < titles.size(); ++i) {
    TStdNote note;
    note.Title = titles[i];
    const std::string name = std::to_string(i);
    // A title without a stream still becomes a note with no lines, so the notes after it keep
    // their indexes.
    if (storage.HasStream(name)) {
      std::vector<std::string> lines =
          DecodeNoteStream(storage.ReadStream(name), note.Text.Encoding);
      for (auto& line : lines) {
        line = TrimRightControls(line);
      }
      note.Text.SetLines(std::move(lines));
    }
    list.Notes.push_back(std::move(note));
  }
}

// An error during the test counts as "not there" instead of throwing. A folder of that name counts
// as existing.
bool PathExists(const std::string& name) {
  std::error_code ec;
  return !name.empty() && std::filesystem::exists(ToFsPath(name), ec);
}

// The bytes of a text file of the library (a script, a handled-scripts list); ECompoundFile,
// naming the file, when it is not a regular file of a text file's size or cannot be read.
std::string ReadTextFile(const std::string& name) {
  std::string bytes;
  std::string why;
  if (!ReadRegularFileBytes(ToFsPath(name), MaxReadFileBytes, bytes, why)) {
    throw ECompoundFile("Could not read " + name + ": " + why);
  }
  return bytes;
}

void WriteTextFile(const std::string& name, const std::vector<std::string>& lines) {
  if (const int error = ReplaceFileBytes(ToFsPath(name), Utf8ToWin1252(JoinText(lines)));
      error != 0) {
    throw ECompoundFile("Could not write " + name + ": " + WriteErrorText(ToFsPath(name), error));
  }
}

// std::unique removes only neighbouring equals, so the sort has to come first. The comparison is
// case-sensitive.
void SortUnique(std::vector<std::string>& lines) {
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
}

// Drops the files whose names the handled list holds and adds the others' names to it, working
// from the last file to the first as the list has always been built.
void SelectUnhandled(std::vector<std::string>& files, std::vector<std::string>& handled) {
  // Going backwards, an erase moves only entries that were already visited.
  for (std::size_t i = files.size(); i-- > 0;) {
    // The handled names must already be bare and upper case, as UpdateLibraryScripts makes them.
    // Each accepted name is added at once, so of two paths with the same bare name only the later
    // one is kept.
    const std::string name = UpperAscii(BareFileName(files[i]));
    if (std::find(handled.begin(), handled.end(), name) != handled.end()) {
      files.erase(files.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      handled.push_back(name);
    }
  }
}

// Uses each file's bare name as its note title and saves once after the last import; with no files
// the library is not written.
void ImportAndSave(const std::vector<std::string>& files) {
  if (files.empty()) {
    return;
  }
  for (const auto& file : files) {
    ImportStdNoteFile(BareFileName(file), file);
  }
  SaveStdNotes();
}

} // namespace

// The format is worked out from lines_, after the move, because Lines no longer holds the text by
// then. Setting lines here is what keeps format_ in step with them.
void TNoteText::SetLines(std::vector<std::string> Lines) {
  lines_ = std::move(Lines);
  format_ = ScriptHasOutput(lines_) ? nfPascal : nfText;
}

// The list is built on the first call. References to its notes can dangle after an append or a
// delete, so fetch them again.
TNotesList& StdNotesList() {
  static TNotesList list;
  return list;
}

int StdNoteCount() {
  return static_cast<int>(StdNotesList().Notes.size());
}

// Index is the position in the library, not in List: for text, script, text and the set {nfText}
// the entries carry 0 and 2.
void ListStdNotes(std::vector<TNoteEntry>& List, const TNoteFormats& Formats) {
  const auto& notes = StdNotesList().Notes;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    if (Formats.contains(notes[i].Text.Format())) {
      List.push_back({notes[i].Title, static_cast<int>(i)});
    }
  }
}

// An index outside the list, negative ones included, throws std::out_of_range; the editing
// functions below accept such an index.
void GetStdNote(int Index, std::string& Title, std::vector<std::string>& Lines) {
  const TStdNote& note = StdNotesList().Notes.at(static_cast<std::size_t>(Index));
  Title = note.Title;
  Lines = note.Text.Lines();
}

// Traced: "a", "b", "", "c" becomes "a b", "", "c".
std::vector<std::string> ReflowNoteLines(const std::vector<std::string>& Lines) {
  std::string text = JoinText(Lines);
  // Each pass halves a run of blanks, so two passes bring a run of up to four down to one.
  text = ReplaceAll(text, "  ", " ");
  text = ReplaceAll(text, "  ", " ");
  // Paragraph breaks are parked as \x01 first; otherwise the next step would turn them into blanks
  // along with the single line breaks.
  text = ReplaceAll(text, "\r\n\r\n", "\x01");
  text = ReplaceAll(text, "\r\n", " ");
  text = ReplaceAll(text, "\x01", "\r\n\r\n");
  // The joins leave a blank at the end of each paragraph; loading would drop it anyway.
  std::vector<std::string> lines = SplitTextLines(text);
  for (auto& line : lines) {
    line = TrimTrailingChar(U' ', line);
  }
  return lines;
}

void SetStdNote(int Index, const std::string& Title, const TNoteText& Text) {
  auto& notes = StdNotesList().Notes;
  if (Index < 0 || Index >= static_cast<int>(notes.size())) {
    notes.emplace_back();
    Index = static_cast<int>(notes.size()) - 1;
  }
  // Taken only after the append above, which may move the whole vector.
  TStdNote& note = notes[static_cast<std::size_t>(Index)];
  // A title is one line of the "Titles" stream: a line break in it would shift every later note.
  note.Title = ReplaceAll(ReplaceAll(Title, "\r", " "), "\n", " ");
  // Scripts keep their lines: joining them would change what the script does.
  const bool keepLines = ListHasTextCodes(Text.Lines()) || ScriptHasOutput(Text.Lines());
  // Only the lines are taken from Text; the stored note keeps its own Encoding and is saved in
  // that.
  note.Text.SetLines(keepLines ? Text.Lines() : ReflowNoteLines(Text.Lines()));
}

// Later notes move down by one, so indexes collected earlier by ListStdNotes must be fetched
// again.
void DeleteStdNote(int Index) {
  auto& notes = StdNotesList().Notes;
  if (Index >= 0 && Index < static_cast<int>(notes.size())) {
    notes.erase(notes.begin() + Index);
  }
}

void SwapStdNotes(int A, int B) {
  auto& notes = StdNotesList().Notes;
  const int n = static_cast<int>(notes.size());
  if (A >= 0 && B >= 0 && A < n && B < n) {
    std::swap(notes[static_cast<std::size_t>(A)], notes[static_cast<std::size_t>(B)]);
  }
}

// Changes only the list in memory; the caller has to save. Titles are not compared, so importing a
// file twice gives two notes.
void ImportStdNoteFile(const std::string& Title, const std::string& FileName) {
  if (!PathExists(FileName)) {
    return;
  }
  std::string bytes;
  std::string why;
  if (!ReadRegularFileBytes(ToFsPath(FileName), MaxReadFileBytes, bytes, why)) {
    ShowTaskWarning("File read error", "The standard note file could not be read: " + why,
                    "File: " + FileName);
    return;
  }
  FlashOnMainForm("Importing standard note from", "file " + FileName);
  TStdNote note;
  note.Title = Title;
  // Decoding also sets the note's Encoding, so a UTF-16 script is stored as UTF-16 when the
  // library is saved.
  note.Text.SetLines(DecodeNoteStream(bytes, note.Text.Encoding));
  StdNotesList().Notes.push_back(std::move(note));
}

// The default path is kept in the setting, so later calls return the same one. The result is empty
// when there is no user data folder, and callers test for that.
std::string StdNotesFile() {
  if (ConfigShared.StdNotesFileName.empty()) {
    const std::string folder = UserDataFolder();
    if (!folder.empty()) {
      ConfigShared.StdNotesFileName = JoinPath(folder, "StdNotes.kvhl");
    }
  }
  return ConfigShared.StdNotesFileName;
}

std::string HandledScriptsListFile() {
  if (!PathExists(ConfigShared.StdNotesFileName)) {
    const std::string folder = UserDataFolder();
    if (!folder.empty()) {
      ConfigShared.StdNotesFileName = JoinPath(folder, "StdNotes.kvhl");
    }
  }
  const std::string name = ConfigShared.StdNotesFileName + ".HandledScripts.txt";
  // A new list starts from the shared list, if there is one, so scripts named there count as
  // already merged.
  if (!PathExists(name)) {
    const std::string shared = JoinPath(FamilyDataFolder(), "KVHandledScriptsList.txt");
    std::vector<std::string> lines = PathExists(shared)
                                         ? SplitTextLines(Win1252ToUtf8(ReadTextFile(shared)))
                                         : std::vector<std::string>{};
    const TDateTimeParts now = DecodeDateTime(Now());
    static const char* const months[] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
    char time[8];
    std::snprintf(time, sizeof time, "%02d%02d%02d", now.Hour, now.Minute, now.Second);
    // Months count from 1 and the table from 0: January gives (1 + 11) % 12 = 0, December 23 % 12
    // = 11. The line ends in the time, so it cannot equal a name found by the script patterns.
    lines.push_back("- Tessaline KV/HL/DK handled script files created " + std::to_string(now.Day) +
                    " " + months[(now.Month + 11) % 12] + " " + std::to_string(now.Year) + " " +
                    time);
    SortUnique(lines);
    WriteTextFile(name, lines);
  }
  return name;
}

void UpdateLibraryScripts(const std::string& ScriptsFolder) {
  // Cleared before the work starts, so a failure below does not make the next load try again.
  ConfigShared.LibraryScriptsPending = false;
  FlashOnMainForm("Updating Library scripts", "");
  try {
    const std::string listFile = HandledScriptsListFile();
    std::vector<std::string> handled = SplitTextLines(Win1252ToUtf8(ReadTextFile(listFile)));
    // Brings the stored lines to the form SelectUnhandled compares: bare names in upper case.
    for (auto& line : handled) {
      line = UpperAscii(BareFileName(line));
    }
    std::vector<std::string> files;
    ListFiles(ScriptsFolder, "*.hxkpas", files, true);
    SelectUnhandled(files, handled);
    // Written before the import, so a stop between the two steps leaves a script listed but not
    // merged, rather than merged twice.
    WriteTextFile(listFile, handled);
    ImportAndSave(files);

    ListFiles(ScriptsFolder, "*.hxpas", files, true);
    // Files of the first pass are in the handled list by now, so any still in the vector would be
    // dropped here.
    SelectUnhandled(files, handled);
    SortUnique(handled);
    WriteTextFile(listFile, handled);
    ImportAndSave(files);
  } catch (const std::exception& e) {
    ShowTaskWarning("Error",
                    std::string("Error importing supplied standard note file(s): ") + e.what(),
                    "File: " + ConfigShared.StdNotesFileName);
  }
}

void LoadStdNotes() {
  TNotesList& list = StdNotesList();
  // Emptied first, so a failed load does not leave the previous notes in place.
  list.Clear();
  list.TitlesEncoding = TNoteEncoding::Ansi;
  const std::string file = StdNotesFile();
  const std::string footer = "File: " + file;
  if (file.empty()) {
    ShowTaskWarning("File creation error",
                    "The library file does not exist and could not be created", footer);
    return;
  }
  if (PathExists(file)) {
    // Whatever is there is the user's: a file that cannot be read is reported, never replaced.
    TCompoundStorage storage = TCompoundStorage::Create(ToFsPath(file));
    try {
      storage = TCompoundStorage::Open(ToFsPath(file), kMaxStdNotesFileBytes);
    } catch (const ECompoundFile& e) {
      ShowTaskWarning("File read error", "The library file exists but could not be opened", footer,
                      0, e.what());
      return;
    }
    try {
      ReadLibrary(storage, list);
    } catch (const std::exception& e) {
      ShowTaskWarning("Error", std::string("Error reading standard note file: ") + e.what(),
                      footer);
    }
  } else {
    try {
      // The new file has no "Titles" stream yet, which ReadLibrary takes as an empty library.
      TCompoundStorage::Create(ToFsPath(file), kMaxStdNotesFileBytes).Commit();
    } catch (const ECompoundFile& e) {
      ShowTaskWarning("File creation error",
                      "The library file does not exist and could not be created", footer, 0,
                      e.what());
      return;
    }
  }
  // Must come last: the update saves the whole list, so the user's notes have to be in it already.
  // The early returns above skip it and leave the flag set for a later load.
  if (ConfigShared.LibraryScriptsPending) {
    UpdateLibraryScripts(JoinPath(ProgramFolder(), "Scripts"));
  }
}

// Streams of removed notes are not deleted here: going from five notes to four leaves stream "4",
// which loading ignores because there are only four titles.
void SaveStdNotes() {
  const TNotesList& list = StdNotesList();
  const std::string file = StdNotesFile();
  if (file.empty()) {
    throw ECompoundFile("No standard notes file is named");
  }
  // Open throws for a file that exists but is not a readable compound file, so such a file is
  // never overwritten by the library.
  TCompoundStorage storage = PathExists(file)
                                 ? TCompoundStorage::Open(ToFsPath(file), kMaxStdNotesFileBytes)
                                 : TCompoundStorage::Create(ToFsPath(file), kMaxStdNotesFileBytes);
  std::vector<std::string> titles;
  for (const auto& note : list.Notes) {
    titles.push_back(note.Title);
  }
  storage.WriteStream(kTitlesStream, EncodeNoteStream(titles, list.TitlesEncoding));
  for (std::size_t i = 0; i < list.Notes.size(); ++i) {
    const TNoteText& text = list.Notes[i].Text;
    storage.WriteStream(std::to_string(i), EncodeNoteStream(text.Lines(), text.Encoding));
  }
  storage.Commit();
}

// Drops the notes but not the list object, so LoadStdNotes can fill it again.
void FreeStdNotesList() {
  StdNotesList().Clear();
}

// The byte order mark alone decides the encoding and is not part of the lines; without one the
// bytes are read as Windows-1252. FF FE 41 00 gives Utf16LE and the line "A".
std::vector<std::string> DecodeNoteStream(const std::string& Bytes, TNoteEncoding& Encoding) {
  std::string_view b = Bytes;
  std::string text;
  if (b.starts_with("\xEF\xBB\xBF")) {
    Encoding = TNoteEncoding::Utf8;
    text = b.substr(3);
  } else if (b.starts_with("\xFF\xFE")) {
    Encoding = TNoteEncoding::Utf16LE;
    text = Utf16ToUtf8(b.substr(2), false);
  } else if (b.starts_with("\xFE\xFF")) {
    Encoding = TNoteEncoding::Utf16BE;
    text = Utf16ToUtf8(b.substr(2), true);
  } else {
    Encoding = TNoteEncoding::Ansi;
    text = Win1252ToUtf8(b);
  }
  return SplitTextLines(text);
}

// Puts the mark back in front, as DecodeNoteStream would otherwise read the stream as Ansi. The
// line "A" in Utf16BE becomes FE FF 00 41 00 0D 00 0A.
std::string EncodeNoteStream(const std::vector<std::string>& Lines, TNoteEncoding Encoding) {
  const std::string text = JoinText(Lines);
  switch (Encoding) {
  case TNoteEncoding::Utf8:
    return "\xEF\xBB\xBF" + text;
  case TNoteEncoding::Utf16LE:
    return "\xFF\xFE" + Utf8ToUtf16(text, false);
  case TNoteEncoding::Utf16BE:
    return "\xFE\xFF" + Utf8ToUtf16(text, true);
  case TNoteEncoding::Ansi:
    break;
  }
  return Utf8ToWin1252(text);
}
