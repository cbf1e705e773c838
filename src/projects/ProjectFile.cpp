// Version characters, line encoding and the project file writer.
#include "ProjectFile.h"

#include "foundation/Codepage.h"
#include "foundation/FileFunc.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "platform/RegularFile.h"
#include "platform/SafeFile.h"
#include "projects/ItemManager.h"
#include "projects/KVHLQueueProcessor.h"
#include "projects/OlePage.h"
#include "projects/ProjectEnv.h"
#include "projects/StoredFields.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// While it lives, numbers are made as files hold them ("." decimal, "," grouping).
class TFileNumberForm {
public:
  TFileNumberForm() : fDecimal(DecimalSeparator()), fThousand(ThousandSeparator()) {
    SetDecimalSeparator(U'.');
    SetThousandSeparator(U',');
  }
  ~TFileNumberForm() {
    SetDecimalSeparator(fDecimal);
    SetThousandSeparator(fThousand);
  }
  TFileNumberForm(const TFileNumberForm&) = delete;
  TFileNumberForm& operator=(const TFileNumberForm&) = delete;

private:
  char32_t fDecimal;
  char32_t fThousand;
};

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

bool OnlyALabel(const std::string& Line, std::size_t KeyLength) {
  if (Line.size() <= KeyLength)
    return true;
  const std::size_t eq = Line.find('=', KeyLength);
  const std::string head =
      Line.substr(KeyLength, eq == std::string::npos ? std::string::npos : eq - KeyLength);
  const std::size_t at = head.find_first_not_of(' ');
  if (at == std::string::npos)
    return true;
  if (head[at] != '[')
    return false;
  const std::size_t close = head.find(']', at);
  return close != std::string::npos && head.find_first_not_of(' ', close + 1) == std::string::npos;
}

bool CarriesNoValue(const std::string& Line, std::size_t KeyLength) {
  return OnlyALabel(Line, KeyLength) && TrimStr(FreeTextValue(Line)).empty();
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
// The project settings of the project data.

namespace {

// The title under which what the project data could not give is told.
const std::string ProjectDataNotRead = "Project data not read";

// A setting's value as one number, so that what was read can be compared with what it holds now.
enum : int { OptSummaryNotes = 1, OptPrintSummary = 2, OptAutoOW = 4, OptFlag = 8, OptIgnore = 16 };
enum : int { DiagramLoads = 1, DiagramBMSF = 2 };

std::string TrimBlanks(const std::string& text) {
  const auto b = text.find_first_not_of(' ');
  if (b == std::string::npos)
    return {};
  return text.substr(b, text.find_last_not_of(' ') - b + 1);
}

// Whether every character of the upper-cased text is one of Letters.
bool OnlyLetters(const std::string& text, std::string_view letters) {
  for (const char c : UpperAscii(TrimBlanks(text)))
    if (letters.find(c) == std::string_view::npos)
      return false;
  return true;
}

// A project setting: the row of its line and how the project holds it, as one number. A new
// setting is a new row of Settings.
struct TSetting {
  TStoredField Field;
  std::function<int()> Now;                  // what the project holds now
  std::function<void(int)> Set;              // gives the project a value
  std::function<std::string(int)> Written;   // the text the writer writes for a value
  std::function<int(const std::string&)> Of; // the value of a text the row's check took
  bool BlankAfter = false;                   // the writer leaves an empty line after it
  bool OnlyWhenSet = false;                  // written only when not 0 or when read
  bool LoadsReadBy = false;                  // the items' loads are read by it
  std::function<void(const std::string&)> Older = nullptr; // a line of the oldest form, no "="
};

// The settings, each read whole: a text that is none of a setting's values is told with the end
// of its sentence. The load entry and the options design the items (while one of them could not
// be read, no item takes a reaction of another); the QA file flag and the diagram defaults design
// nothing. The writer writes them in this order.
const std::vector<TSetting> Settings = {
    {.Field = StoredField("js", "project options", "The project options", TFieldForm::Text)
                  .CheckedBy([](const std::string& text) -> std::string {
                    return OnlyLetters(text, "NSOFI")
                               ? ""
                               : "holds more than the option letters N, S, O, F and I";
                  }),
     .Now =
         [] {
           return (PrjInfo.SummaryNotes ? OptSummaryNotes : 0) |
                  (PrjInfo.PrtPrjIncSummary ? OptPrintSummary : 0) |
                  (PrjInfo.NewBeamAutoOW ? OptAutoOW : 0) |
                  (PrjInfo.UseAdvSteel == uAdvFlag     ? OptFlag
                   : PrjInfo.UseAdvSteel == uAdvIgnore ? OptIgnore
                                                       : 0);
         },
     .Set =
         [](int v) {
           PrjInfo.SummaryNotes = (v & OptSummaryNotes) != 0;
           PrjInfo.PrtPrjIncSummary = (v & OptPrintSummary) != 0;
           PrjInfo.NewBeamAutoOW = (v & OptAutoOW) != 0;
           PrjInfo.UseAdvSteel = (v & OptIgnore) != 0 ? uAdvIgnore
                                 : (v & OptFlag) != 0 ? uAdvFlag
                                                      : uAdvUse;
         },
     .Written =
         [](int v) {
           std::string o;
           if (v & OptSummaryNotes)
             o += "N";
           if (v & OptPrintSummary)
             o += "S";
           if (v & OptAutoOW)
             o += "O";
           if (v & OptFlag)
             o += "F";
           if (v & OptIgnore)
             o += "I";
           return o;
         },
     .Of =
         [](const std::string& text) {
           const std::string v = UpperAscii(TrimBlanks(text));
           const auto has = [&v](char c) { return v.find(c) != std::string::npos; };
           // "I" wins over "F", as the reader has always taken them.
           return (has('N') ? OptSummaryNotes : 0) | (has('S') ? OptPrintSummary : 0) |
                  (has('O') ? OptAutoOW : 0) |
                  (has('I')   ? OptIgnore
                   : has('F') ? OptFlag
                              : 0);
         },
     .BlankAfter = true,
     // The oldest options lines carry no "=": "jsn+" sets the summary notes, "jss+" the printed
     // summary.
     .Older =
         [](const std::string& line) {
           if (line.size() < 4)
             return;
           if (line[2] == 'n')
             PrjInfo.SummaryNotes = line[3] == '+';
           else if (line[2] == 's')
             PrjInfo.PrtPrjIncSummary = line[3] == '+';
         }},
    {.Field = StoredField("jl", "load entry", "The load entry", TFieldForm::Text)
                  .CheckedBy([](const std::string& text) -> std::string {
                    // The writer writes the one word or the other: a letter alone, or a word
                    // that merely begins like one of them, is neither.
                    const std::string v = UpperAscii(TrimBlanks(text));
                    return v == "DEAD/LIVE" || v == "TOTAL"
                               ? ""
                               : "is neither \"dead/live\" nor \"total\"";
                  }),
     .Now = [] { return PrjInfo.DeadLive() ? 1 : 0; },
     .Set = [](int v) { PrjInfo.LoadEntry = v == 1 ? leDeadLive : leTotal; },
     .Written = [](int v) { return std::string(v == 1 ? "dead/live" : "total"); },
     .Of =
         [](const std::string& text) {
           return UpperAscii(TrimBlanks(text)) == "DEAD/LIVE" ? 1 : 0;
         },
     .LoadsReadBy = true},
    {.Field = StoredField("jqa", "QA file", "The QA file setting", TFieldForm::Text)
                  .CheckedBy([](const std::string& text) -> std::string {
                    const std::string v = UpperAscii(TrimBlanks(text));
                    // The writer writes the one letter or the other: an empty value is neither.
                    return v == "Y" || v == "N" ? "" : "is neither \"Y\" nor \"N\"";
                  })
                  .NotUsed(),
     .Now = [] { return PrjInfo.MakeQAFile ? 1 : 0; },
     .Set = [](int v) { PrjInfo.MakeQAFile = v == 1; },
     .Written = [](int v) { return std::string(v == 1 ? "Y" : "N"); },
     .Of = [](const std::string& text) { return UpperAscii(TrimBlanks(text)) == "Y" ? 1 : 0; }},
    // The defaults of new beams for printing their diagrams (Project Details) have no other home:
    // they are written when the user set one or the file held the line. They were added to the
    // file later: a project without them is the file every reader knows.
    {.Field =
         StoredField("jg", "print diagrams", "The diagrams printed for new beams", TFieldForm::Text)
             .CheckedBy([](const std::string& text) -> std::string {
               // Capitals only: the reader has never taken a small letter for a diagram.
               for (const char c : TrimBlanks(text))
                 if (c != 'L' && c != 'B')
                   return "holds more than the letters L (loading) and B (bending moment "
                          "and shear force)";
               return "";
             })
             .NotUsed(),
     .Now =
         [] {
           return (PrjInfo.PrtLoadDiagram ? DiagramLoads : 0) |
                  (PrjInfo.PrtBMSFDiagram ? DiagramBMSF : 0);
         },
     .Set =
         [](int v) {
           PrjInfo.PrtLoadDiagram = (v & DiagramLoads) != 0;
           PrjInfo.PrtBMSFDiagram = (v & DiagramBMSF) != 0;
         },
     .Written =
         [](int v) {
           return std::string((v & DiagramLoads) != 0 ? "L" : "") +
                  ((v & DiagramBMSF) != 0 ? "B" : "");
         },
     .Of =
         [](const std::string& text) {
           return (text.find('L') != std::string::npos ? DiagramLoads : 0) |
                  (text.find('B') != std::string::npos ? DiagramBMSF : 0);
         },
     .OnlyWhenSet = true},
};

bool Designs(const TStoredField& f) {
  return f.Without == TWithout::NotDesigned;
}

const TSetting& SettingNamed(const std::string& key) {
  for (const TSetting& s : Settings)
    if (s.Field.Key == key)
      return s;
  throw std::logic_error("no project setting " + key);
}

const TSetting* SettingOfLine(const std::string& line) {
  // By the key's first letters, as project lines are read ("jqa" by its three).
  for (const TSetting& s : Settings)
    if (line.starts_with(s.Field.Key))
      return &s;
  return nullptr;
}

struct TSettingRead {
  std::string Text;  // the value as read, everything after the first "=" of the line
  int Before = 0;    // what the setting held before the file gave it
  int Value = 0;     // what the setting held once its line was read
  std::string Fault; // the sentence told when it could not be read
  std::string Told;  // what the user is told of it, in full
};
std::vector<std::pair<std::string, TSettingRead>> SettingsRead;

TSettingRead* ReadOf(const std::string& key) {
  for (auto& [k, r] : SettingsRead)
    if (k == key)
      return &r;
  return nullptr;
}

std::string Quoted(const std::string& text) {
  constexpr std::size_t Most = 60;
  return "\"" + (text.size() > Most ? text.substr(0, Most) + "..." : text) + "\"";
}

} // namespace

bool ReadProjectSettingLine(const std::string& line) {
  const TSetting* s = SettingOfLine(line);
  if (s == nullptr)
    return false;
  const TStoredField* f = &s->Field;
  const auto eq = line.find('=');
  if (eq == std::string::npos) {
    if (s->Older)
      s->Older(line);
    return true;
  }
  const std::string text = FieldValueText(line);
  // Each item's loads are read by the load entry in force when the item is made, and each item
  // is designed by the options in force when its block ends; the file holds one of each for them
  // all. One that comes after an item (a file written otherwise holds them in the project data,
  // before the items) would leave the items read before it read or designed by another setting
  // than the project's, and saved so. It is not taken, and told.
  if ((s->LoadsReadBy || Designs(*f)) && ProjectItems().Count() > 0) {
    bool other = false;
    const TFieldValue v =
        ReadStoredField(*f, text, nullptr, [&other](const std::string&) { other = true; });
    if (other || !v.Read || s->Of(v.Text) != s->Now()) {
      const std::string fault =
          f->Field + " " + Quoted(text) + " in the project file comes after its first item, " +
          (s->LoadsReadBy
               ? std::string("whose loads were read as ") +
                     (PrjInfo.DeadLive() ? "separate dead and live loads" : "total loads") +
                     ": the project keeps them so"
               : std::string("which was designed by the project's own: the project "
                             "keeps them"));
      NoteLoadFinding(ProjectDataNotRead, fault + ".",
                      s->LoadsReadBy ? "The load entry is changed only in Project Details, which "
                                       "asks about the loads of every item."
                                     : f->Field + " are changed in Project Details, which designs "
                                                  "every item again.");
      std::string& missing = ProjectItems().MissingFromFile;
      missing += (missing.empty() ? "" : "\n\n") + fault + ".";
    }
    return true;
  }
  // A setting given twice holds what its last line gives, as that line alone would give it (as an
  // item's field given twice does): the value an earlier line gave is set aside, so that a refused
  // last line is told and its setting held as a file of that line alone holds it, and the save
  // writes the one line, which reads back the same. An earlier line that could not be read is
  // then no longer the project's: it is not told.
  TSettingRead read;
  read.Before = s->Now();
  const auto earlier = std::find_if(SettingsRead.begin(), SettingsRead.end(),
                                    [&f](const auto& entry) { return entry.first == f->Key; });
  const auto place = earlier - SettingsRead.begin();
  if (earlier != SettingsRead.end()) {
    read.Before = earlier->second.Before;
    s->Set(read.Before);
    if (!earlier->second.Told.empty())
      WithdrawLoadFinding(ProjectDataNotRead, earlier->second.Told);
    SettingsRead.erase(earlier);
  }
  read.Text = line.substr(eq + 1);
  const TFieldValue v = ReadStoredField(*f, text, nullptr, [&](const std::string& why) {
    // The setting keeps its default. The items' loads are read by the load entry: they are read
    // as their own lines are written, so that no dead and live parts are merged into totals,
    // which a save would write over the file; no item is designed until the entry is set.
    read.Fault = f->Field + " " + Quoted(text) + " in the project file " + why;
    if (Designs(*f))
      read.Fault += ": no item takes a reaction of another item until it is set";
    std::string told = read.Fault + ".";
    if (s->LoadsReadBy) {
      s->Set(QueuedLoadsDeadLive() ? 1 : 0);
      told += std::string(" The loads are read as ") +
              (PrjInfo.DeadLive() ? "separate dead and live loads" : "total loads") +
              ", as the file's load lines are written, and no item is designed until the load "
              "entry is set.";
    }
    NoteLoadFinding(ProjectDataNotRead, told,
                    "Each setting keeps its default, and the file keeps the text as read until "
                    "the setting is changed (Project Details).");
    read.Told = std::move(told);
  });
  if (v.Read)
    s->Set(s->Of(v.Text));
  read.Value = s->Now();
  SettingsRead.emplace(SettingsRead.begin() + place, f->Key, std::move(read));
  return true;
}

TStrings ProjectSettingLines(const std::string& key) {
  const TSetting& s = SettingNamed(key);
  const int now = s.Now();
  if (const TSettingRead* read = ReadOf(key); read != nullptr && read->Value == now)
    return {StoredFieldLine(s.Field, read->Text)};
  if (s.OnlyWhenSet && now == 0)
    return {};
  return {StoredFieldLine(s.Field, s.Written(now))};
}

void ForgetProjectSettingsRead() {
  SettingsRead.clear();
}

void ProjectSettingsSet() {
  std::erase_if(SettingsRead, [](const auto& entry) { return !entry.second.Fault.empty(); });
}

bool LoadEntryAsRead() {
  const TSettingRead* read = ReadOf("jl");
  return read != nullptr && read->Value == SettingNamed("jl").Now();
}

std::string ProjectSettingsDesignFault() {
  for (const auto& [key, read] : SettingsRead) {
    const TSetting& s = SettingNamed(key);
    if (!read.Fault.empty() && Designs(s.Field) && read.Value == s.Now())
      return read.Fault;
  }
  return {};
}

// ---------------------------------------------------------------------------------------------
// The project's own texts of the project data.

namespace {

// Where a row's text stands in its line.
enum class TTextAt {
  AfterLabel, // after "]=" when the line has one (a caption may hold "="), else the value
  Exact,      // everything after the first "=", as written; a line without "=" gives none
  Value,      // after the first "=", without its leading blanks
};

// A text of the project: the row of its line, where the text stands in the line, and how the
// project holds it. A new text of the project is a new row of ProjectTexts.
struct TProjectText {
  TStoredField Field;
  std::size_t Letters = 2; // a line is the row's by this many letters of its key ("ji" for "jid")
  TTextAt At = TTextAt::Value;
  // In the older form, or escaped with the mark after the key when the older form cannot carry it.
  bool Escapable = false;
  std::function<void(std::string)> Place;       // gives the project a text read
  std::function<TStrings()> Texts;              // the texts the writer writes, a line each
  std::function<std::string()> Label = nullptr; // the caption it is written with; null: the row's
  int FieldNo = 0; // the project field (1 to 4) the row is; 0 for any other text
};

// A field of the project: captioned with the name the settings give it, which may be empty.
TProjectText ProjectField(int N) {
  const std::string n = std::to_string(N);
  return {.Field =
              StoredField("jt" + n, "", "The project field " + n, TFieldForm::Text).UserLabel(),
          .Letters = 3,
          .At = TTextAt::AfterLabel,
          .Escapable = true,
          .Place = [N](std::string Text) { PrjInfo.Field[N] = std::move(Text); },
          .Texts = [N] { return TStrings{PrjInfo.Field[N]}; },
          .Label = [N] { return CommentSafe(SettingText(cvProjectField1 + N - 1)); },
          .FieldNo = N};
}

// The texts, each exactly as it stands (blanks at the start of a caption or a note are the
// user's); the writer writes them in this order, the settings between the id and the notes. The
// project's fields are its first rows.
const std::vector<TProjectText> ProjectTexts = {
    ProjectField(1),
    ProjectField(2),
    ProjectField(3),
    ProjectField(4),
    {.Field = StoredField("jid", "ProjectId", "The project id", TFieldForm::Text),
     .Place = [](std::string Text) { PrjInfo.SetProjectId(Text); },
     .Texts = [] { return TStrings{PrjInfo.ProjectId()}; }},
    // The project notes, a line each; readers that do not know this key skip it.
    {.Field = StoredField("jn", "project note", "The project note", TFieldForm::Text),
     .At = TTextAt::Exact,
     .Escapable = true,
     .Place = [](std::string Text) { ProjectItems().UserNotes.push_back(std::move(Text)); },
     .Texts = [] { return ProjectItems().UserNotes; }},
};

const TProjectText& ProjectTextNamed(const std::string& key) {
  for (const TProjectText& t : ProjectTexts)
    if (t.Field.Key == key)
      return t;
  throw std::logic_error("no project text " + key);
}

// The line of row F holding Text: in the older form when the text fits it, else escaped, the key
// carrying the mark.
std::string ProjectTextLine(const TStoredField& F, const std::string& Text) {
  if (FitsOlderFieldForm(Text))
    return StoredFieldLine(F, OlderFieldForm(Text));
  return EscapedFreeTextLine(F, Text);
}

// Appends the lines of the row keyed Key.
void AddProjectTextLines(const std::string& Key, TStrings& ts) {
  const TProjectText& t = ProjectTextNamed(Key);
  const TStoredField f = t.Label ? t.Field.LabelledAs(t.Label()) : t.Field;
  for (const std::string& text : t.Texts())
    ts.push_back(t.Escapable ? ProjectTextLine(f, text) : StoredFieldLine(f, text));
}

// The row of ProjectTexts a line is, by the row's letters; null for any other line.
const TProjectText* ProjectTextOfLine(const std::string& line) {
  const auto of = std::find_if(ProjectTexts.begin(), ProjectTexts.end(), [&](const auto& row) {
    return line.compare(0, row.Letters, row.Field.Key, 0, row.Letters) == 0;
  });
  return of == ProjectTexts.end() ? nullptr : &*of;
}

// The text a line of row t holds, as the project reads it: taken from where the row's text
// stands, then unescaped or out of the older form as the key says. None when the line holds no
// text of the row (a note's line without "=").
std::optional<std::string> ProjectTextOf(const TProjectText& t, const std::string& line) {
  std::string text;
  switch (t.At) {
  case TTextAt::AfterLabel:
    if (const auto close = line.find("]="); close != std::string::npos)
      text = line.substr(close + 2);
    else
      text = FieldValueText(line);
    break;
  case TTextAt::Exact:
    if (line.find('=') == std::string::npos)
      return std::nullopt;
    text = FreeTextValue(line);
    break;
  case TTextAt::Value:
    text = FieldValueText(line);
    break;
  }
  if (t.Escapable)
    text = KeyMarksEscaped(t.Field, line) ? UnescapeFreeText(text) : FromOlderFieldForm(text);
  return text;
}

} // namespace

bool ReadProjectTextLine(const std::string& line) {
  const TProjectText* t = ProjectTextOfLine(line);
  if (t == nullptr)
    return false;
  std::optional<std::string> text = ProjectTextOf(*t, line);
  if (!text)
    return true;
  // A text that is no value of its row is told with the project's other findings and not taken.
  const TFieldValue v = ReadStoredField(t->Field, *text, nullptr, [&](const std::string& why) {
    NoteLoadFinding(ProjectDataNotRead,
                    t->Field.Field + " " + Quoted(*text) + " in the project file " + why + ".", "");
  });
  if (v.Read)
    t->Place(std::move(*text));
  return true;
}

int ProjectFieldOfLine(const std::string& line, std::string& text) {
  const TProjectText* t = ProjectTextOfLine(line);
  if (t == nullptr || t->FieldNo == 0)
    return 0;
  std::optional<std::string> read = ProjectTextOf(*t, line);
  if (!read || !CheckStoredField(t->Field, *read).Read)
    return 0;
  text = std::move(*read);
  return t->FieldNo;
}

// ---------------------------------------------------------------------------------------------
// The header's date lines.

namespace {

// A date of the header: the row of its line, the text the writer writes for a save made today
// (Today: the date, " by " and the initials) and where the project keeps the text read (null:
// nowhere). A line is the row's by its key.
struct THeaderDateRow {
  THeaderDate Date;
  TStoredField Field;
  std::function<std::string(const std::string& Today)> Written;
  std::function<void(std::string)> Place = nullptr;
};

// In the order the writer writes them.
const std::vector<THeaderDateRow> HeaderDates = {
    {.Date = THeaderDate::Started,
     .Field = StoredField("à", "project started", "The start of the project", TFieldForm::Text),
     .Written =
         [](const std::string& Today) {
           // A project the file gave no start is started by its first save.
           if (PrjInfo.Started.empty())
             PrjInfo.Started = Today;
           return PrjInfo.Started;
         },
     .Place = [](std::string Text) { PrjInfo.Started = std::move(Text); }},
    {.Date = THeaderDate::LastSaved,
     .Field = StoredField("á", "last saved", "The last save", TFieldForm::Text),
     .Written = [](const std::string& Today) { return Today; }},
};

const THeaderDateRow& HeaderDateRow(THeaderDate Date) {
  for (const THeaderDateRow& row : HeaderDates)
    if (row.Date == Date)
      return row;
  throw std::logic_error("no header date");
}

const THeaderDateRow* HeaderDateRowOfLine(std::string_view line) {
  for (const THeaderDateRow& row : HeaderDates)
    if (line.starts_with(row.Field.Key))
      return &row;
  return nullptr;
}

} // namespace

const std::string& HeaderDateKey(THeaderDate Date) {
  return HeaderDateRow(Date).Field.Key;
}

std::optional<THeaderDate> HeaderDateOfLine(std::string_view line) {
  const THeaderDateRow* row = HeaderDateRowOfLine(line);
  return row ? std::optional<THeaderDate>(row->Date) : std::nullopt;
}

std::optional<THeaderDate> HeaderDateOfOlderLine(std::string_view line) {
  if (!line.starts_with("a "))
    return std::nullopt;
  for (const THeaderDateRow& row : HeaderDates)
    if (line.find(row.Field.Label) != std::string_view::npos)
      return row.Date;
  return std::nullopt;
}

bool ReadHeaderDateLine(const std::string& line) {
  const THeaderDateRow* row = HeaderDateRowOfLine(line);
  if (row == nullptr)
    return false;
  if (row->Place)
    row->Place(FieldValueText(line));
  return true;
}

void AddHeaderDateLines(TStrings& ts, const std::string& Today) {
  // The header's lines have always put two blanks between the key and the label.
  for (const THeaderDateRow& row : HeaderDates)
    ts.push_back(row.Field.Key + "  [" + row.Field.Label + "]=" + row.Written(Today));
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
  AddHeaderDateLines(ts, today + " by " + initials);
  ts.emplace_back();
  ts.push_back("{PROJECT DATA}");
  ts.emplace_back();
  for (const char* field : {"jt1", "jt2", "jt3", "jt4"})
    AddProjectTextLines(field, ts);
  ts.emplace_back();
  AddProjectTextLines("jid", ts);
  for (const TSetting& s : Settings) {
    for (std::string& setting : ProjectSettingLines(s.Field.Key))
      ts.push_back(std::move(setting));
    if (s.BlankAfter)
      ts.emplace_back();
  }
  AddProjectTextLines("jn", ts);
  ts.emplace_back();
  ts.push_back("{ ITEMS }");
  ts.emplace_back();
  {
    // The index lines are the project manager's, made for the screen; in the file they are written
    // with "." as every number there is, so a file does not depend on the locale it was saved in.
    const TFileNumberForm fileForm;
    for (int i = 0; i < Count(); ++i)
      ts.push_back("{" + CommentSafe(CleanPrjMgrLine(ItemIndexLine(i))) + "}");
  }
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
  ts.push_back(std::string(EndOfFileMark) + " [" + std::to_string(count) + " lines written]");
}

namespace {
fs::path SavedCopy; // see TSavedCopyOf
} // namespace

TSavedCopyOf::TSavedCopyOf(const fs::path& file) : FOuter(SavedCopy) {
  SavedCopy = file;
}

TSavedCopyOf::~TSavedCopyOf() {
  SavedCopy = FOuter;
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
  // A pipe, a device or a folder under the project's name, or a pipe or a device under its
  // backup's or its storage file's (or where a link of that name leads) is never replaced by a
  // file: the save stops before anything is written, the storage file included.
  {
    std::vector<fs::path> files{fn, backup};
    if (HoldsEmbeddedObjects())
      files.push_back(storage);
    for (const fs::path& file : files) {
      const TFileKind kind = FileKindAt(file);
      // A folder in the backup's place costs the save nothing: the old version is kept aside.
      if (kind != TFileKind::FileOrNothing && !(file == backup && kind == TFileKind::Folder)) {
        PrjWarning("Project not saved",
                   "The file " + file.string() + " is " + NotRegularFileText(kind) +
                       ": it was not written over",
                   kind == TFileKind::Folder ? "A folder of that name is in the way: nothing was "
                                               "written. Please try saving under a different name"
                                             : "Nothing was written. Please try saving under a "
                                               "different name");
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
    // A save under a new name: the file the project came from is untouched by it.
    if (!SavedCopy.empty() && ResolvedWriteTarget(SavedCopy) != target &&
        fs::is_regular_file(SavedCopy, ec))
      return (storageWritten ? std::string("The project file was not written. ")
                             : std::string("Nothing was written. ")) +
             "The project as last saved is unchanged in " + SavedCopy.string();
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
  // The lines are made once the documents are stored, so that the file lists its pages as it
  // holds them: a page's mark of a document changed since it was stored is not written.
  TStrings lines;
  AddSaveLines(lines);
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
               "Error: " + WriteErrorText(target, r) + "\n" + written + lastGoodCopy());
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
