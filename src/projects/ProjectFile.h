// The frame of the project file: version characters of this program's and the sibling steel
// product's files, the text form of the file's lines (Windows-1252, CR LF), and the escapes
// that keep free text from breaking the line structure.
#pragma once

#include "foundation/Codepage.h"
#include "projects/ItemBase.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The version character this program writes first in a project file.
inline constexpr int CurrentFileVersion = 250;

// 'S' (this program), 'P' (the sibling steel product) or 0 for a code of neither.
char ProductLetterOfFileType(int code);
// "[KV4.53]" and so on; "[unknown]" for a code not listed.
std::string VersionTagOfFileType(int code);
// A code of the S or P family: the first character of a file the program opens.
bool IsProjectFileType(int code);

// What a file is to the loader, by its first byte: missing, a project file (a version character of
// the S or P family) or another file, which is never read as a project. The first byte (-1 when
// none) is given back when asked for.
enum class TProjectFileKind { Missing, Project, Other };
TProjectFileKind ProjectFileKind(const std::filesystem::path& file, int* firstByte = nullptr);

// The code point of a line's first character (0 for an empty line).
int FirstCharCode(const std::string& line);
// The line for a version character followed by text.
std::string VersionCharText(int code);

// File bytes (Windows-1252) to UTF-8 lines, split at CR LF, LF or CR; and back with CR LF after
// every line. A last line without an end of line counts when it holds text.
TStrings FileBytesToLines(const std::string& bytes);
std::string LinesToFileBytes(const TStrings& lines);
// The same lines one at a time, in order: Take(std::string& line) may keep the line by moving it.
// No byte of a converted character is a CR or an LF, so the bytes split as the text would.
template <class F> void ForEachFileLine(std::string_view bytes, F Take) {
  const char* from = bytes.data();
  const char* const end = from + bytes.size();
  while (from != end) {
    const char* eol = from;
    while (eol != end && *eol != '\r' && *eol != '\n')
      ++eol;
    std::string line = Win1252ToUtf8(std::string_view(from, static_cast<std::size_t>(eol - from)));
    Take(line);
    if (eol == end)
      break; // the last line, without an end of line
    from = eol + 1;
    if (*eol == '\r' && from != end && *from == '\n')
      ++from;
  }
}
// The largest project or text file read: far above any real project, small enough that a file
// linked to something endless (a device, a growing log) cannot exhaust memory.
inline constexpr std::uintmax_t MaxReadFileBytes = 32u << 20;
// Reads a whole file's bytes, or its lines; false when it cannot be read. Only a regular file of
// at most MaxReadFileBytes is read; otherwise `why` (when given) says why not.
bool ReadFileBytes(const std::filesystem::path& file, std::string& bytes,
                   std::string* why = nullptr);
// The same bytes given to Take in pieces, in order, through a small buffer: each piece ends with
// a line end, but the last, so that ForEachFileLine over each gives the file's lines. A file that
// turns out to have grown while it was read, or cannot be read to its end, is refused after
// some of its pieces were given.
bool ReadFileInPieces(const std::filesystem::path& file,
                      const std::function<void(std::string_view)>& Take,
                      std::string* why = nullptr);
bool ReadFileLines(const std::filesystem::path& file, TStrings& lines, std::string* why = nullptr);

// Whether a text holds a character that ends a line of the file (CR, LF) or that a reader takes
// for damage (NUL).
bool HoldsLineBreak(std::string_view text);
// The text on one line: each CR LF pair, CR, LF and NUL becomes one blank. Every line the writer
// puts into a project or QA file passes through it, whatever its source (names of documents and
// files, captions, descriptions), so that no text can add a line of its own.
std::string OneLineText(std::string text);

// The project settings of the file's project data: the load entry ("jl"), the options ("js"), the
// QA file flag ("jqa") and the diagram defaults of new beams ("jg"), read and written through one
// table of stored fields. Each value is read whole, in the forms the writer gives it, letters in
// either case where the program has always taken both ("dead/live" or "total" for the load entry,
// never a word that merely begins with "d" or "t"; option letters; "Y" or "N"). A value that is
// none of them is told once the project is open, naming the field; the setting keeps its default,
// and while a field that the design depends on (the load entry, the steel options) could not be
// read, no reaction is brought forward from one item to another (ProjectSettingsDesignFault): a
// dead and a live part read as two totals would count a load twice. Every value read, readable or
// not, is written back as read for as long as the setting holds what was read from it. A setting
// given twice holds what its last line gives, as that line alone would, and is written once. Reads
// a project-data line whose key (lower case, as the check step leaves it) is one of these; false,
// touching nothing, for any other line.
bool ReadProjectSettingLine(const std::string& line);
// The lines the writer writes for the key ("jl", "js", "jqa", "jg") of the setting's present
// value: the line as read while the setting holds what it gave it, else the value as the writer
// writes it; none for "jg" when it was not read and no diagram default is set.
TStrings ProjectSettingLines(const std::string& key);
// Forgets what was read: a project is being read or started afresh.
void ForgetProjectSettingsRead();
// The user has set the project's settings (Project Details): one refused when read is no longer
// kept as read, and the design no longer waits for it, whatever it now holds.
void ProjectSettingsSet();
// Whether the project holds the load entry its file gave, read or refused, unchanged since: the
// loads' duration letters as read are then written back as read.
bool LoadEntryAsRead();
// Why the design cannot go on from the project's settings: one it depends on could not be read
// from the file and still holds its default ("The load entry "12abc" in the project file is
// neither "dead/live" nor "total" ..."); "" when none.
std::string ProjectSettingsDesignFault();

// While one lives, the project in this window was last read from or saved to `file`: a save under
// another name that fails leaves that file as it was, and the failure's message names it as the
// copy that holds the project as last saved.
class TSavedCopyOf {
public:
  explicit TSavedCopyOf(const std::filesystem::path& file);
  ~TSavedCopyOf();
  TSavedCopyOf(const TSavedCopyOf&) = delete;
  TSavedCopyOf& operator=(const TSavedCopyOf&) = delete;

private:
  std::filesystem::path FOuter;
};

// Removes the temporary files that saves of project file fn killed part-way left beside it and
// beside its backup, storage and QA files (RemoveStaleTempFiles); opening and saving call it.
void RemoveStaleSaveFiles(const std::filesystem::path& fn);

// Free text inside a braced comment line: "{" and "}" become "(" and ")".
std::string CommentSafe(const std::string& text);
// Free text in a keyed line (notes, locations, load names, and project data and file names in
// their escaped form). The reader cuts every line at ";", so ";" is written as "`", as files
// have always held it; a grave accent of the text is written "¬`"; and a "¬" that stands
// directly before a ";" or a grave accent of the text is doubled, so that "¬" + "`" can only
// mean a grave accent. Every other character, a "¬" elsewhere included, is written as it is.
// Reading: a run of n "¬" before "`" gives n / 2 "¬" and then ";" (n even) or "`" (n odd); "`"
// alone gives ";"; everything else stays. UnescapeFreeText(EscapeFreeText(s)) == s for every s.
std::string EscapeFreeText(const std::string& text);
std::string UnescapeFreeText(const std::string& text);
// The free text of a keyed line: everything after the first "=", exactly as written. The writer
// puts nothing between "=" and the text, so blanks there are the user's (an indented note).
std::string FreeTextValue(const std::string& line);
// The line holds nothing between its key (KeyLength characters) and its "=" (or its end) but
// blanks and a bracketed description, as the writer puts there.
bool OnlyALabel(const std::string& Line, std::size_t KeyLength);
// The line is one the writer puts without a value ("lz", "lv [recalculate]"): only a label after
// its key, and nothing but blanks after its "=".
bool CarriesNoValue(const std::string& Line, std::size_t KeyLength);

// Project data texts (project fields and notes, a text page's file name) are written as they
// stand when they hold nothing the older line form could not carry; otherwise their key carries
// this mark after its letters ("jt1e [..]=", "ufe [..]=") and the value is EscapeFreeText.
inline constexpr char EscapedKeyMark = 'e';
// The older form of a project field or note: ";" is written as "¬" (and read back as ";"); a
// text holding "¬" cannot be written so.
bool FitsOlderFieldForm(const std::string& text);
std::string OlderFieldForm(const std::string& text);
std::string FromOlderFieldForm(const std::string& value);
// The project's own texts of the project data: its four fields ("jt1" to "jt4", each captioned
// with the name the settings give it, its text after "]="), its id ("jid") and its notes ("jn", a
// line each, the exact text after the first "="), read and written through one table of stored
// fields, each text exactly as it stands, in the older form or escaped. Reads a project-data line
// that is one of them; false, touching nothing, for any other line.
bool ReadProjectTextLine(const std::string& line);
// The project field (1 to 4) a project-data line is, by the rows ReadProjectTextLine reads it
// with, and its text exactly as the project would take it (Text); 0, touching nothing, for any
// other line. The import and the catalogue show the fields of other files by it.
int ProjectFieldOfLine(const std::string& line, std::string& Text);

// The header's two date lines, each one row of a table of stored fields: when the project was
// started ("à  [project started]=", which the project keeps, PrjInfo.Started) and when it was last
// saved ("á  [last saved]=", each save's own date, which nothing keeps). A line is a row's by its
// key, its first character.
enum class THeaderDate { Started, LastSaved };
// The key the row's lines begin with ("à").
const std::string& HeaderDateKey(THeaderDate Date);
// The date a line is the line of; none for any other line.
std::optional<THeaderDate> HeaderDateOfLine(std::string_view line);
// The date an older header line gives ("a", a blank, and somewhere after them the row's label:
// "a  [project started]=1 Jan 2020 by AB"), the started date first; none for any other line.
std::optional<THeaderDate> HeaderDateOfOlderLine(std::string_view line);
// Reads a header date line as the project does: the started date takes the line's value (after
// the first "=", leading blanks removed; empty without "="), the last-saved date is not kept.
// False, touching nothing, for any other line.
bool ReadHeaderDateLine(const std::string& line);
// Appends the header's date lines of a save made now (Today: today's date, " by " and the user's
// initials); a project without a started date is started by this save.
void AddHeaderDateLines(TStrings& ts, const std::string& Today);
