// Autosave countdown, its bar and hints, the Tile All hint and the start-up file rule.
#include "shell/MainStatus.h"

#include "foundation/StrUtils.h"
#include "platform/Paths.h"

#include <algorithm>

// Works out what the main window shows about its project: seconds left to autosave, bar colour,
// hint texts, reopen captions and the start-up file. The clock's start time is the only state
// kept, and NowCs must come from the same clock as Restart got. The other functions depend on
// their arguments alone, and file checks go through the caller's FileExists. DefaultProjectExt
// takes its answer from ProjectExts.
int TAutosaveClock::SecondsToAutosave(int Minutes, bool Modified, std::int64_t NowCs) const {
  if (Minutes <= 0 || !Modified)
    return -1;
  // Adding 50 rounds to the nearest second: 4550 hundredths count as 46 s, so 2 minutes leave 74.
  std::int64_t elapsed = (NowCs - fStartCs + 50) / 100;
  if (elapsed < 0)
    elapsed = 0;
  return static_cast<int>(Minutes * 60 - elapsed);
}

TColor AutosaveBarColour(int s) {
  constexpr TColor limeGreen = RGB(50, 205, 50);
  constexpr TColor darkOrange = RGB(255, 140, 0);
  constexpr TColor red = RGB(255, 0, 0);
  if (s >= 30)
    return limeGreen;
  // The third argument falls from 90 at 29 s to 0 at 20 s; the next range repeats this towards
  // red.
  if (s >= 20)
    return MixColours(limeGreen, darkOrange, (s - 20) * 10);
  if (s >= 10)
    return MixColours(darkOrange, red, (s - 10) * 10);
  return red;
}

std::string AutosaveCountdownHint(int s) {
  // 100 s gives 2 minutes and 121 s gives 3, so the plural always fits.
  std::string text =
      s >= 100 ? "Autosave on: " + std::to_string((s + 59) / 60) + " minutes to next autosave"
               : "Autosave on: " + std::to_string(s) + " seconds to next autosave";
  return text + "\r\nClick on progress bar to cancel autosave";
}

std::string TileAllHint(std::int64_t SinceLastCs, int TileCount, int TileFirst, int ItemCount) {
  // c is the last item of the previous batch: TileCount 4 and TileFirst 5 give 8, so with 10 items
  // the hint names 9-10.
  int c = SinceLastCs > 1000 ? 0 : TileCount + TileFirst - 1;
  if (c > ItemCount)
    c = 0;
  const int d = std::min(ItemCount, c + TileCount);
  if (d == c + 1)
    return "Show item " + std::to_string(c + 1);
  if (c < d)
    return "Tile windows for items " + std::to_string(c + 1) + "-" + std::to_string(d);
  return {};
}

std::string ChooseStartupFile(const std::string& CommandLine, const std::vector<std::string>& Args,
                              const std::string& ReloadFile, const std::string& PrjDir,
                              const std::string& DefaultExt,
                              const std::function<bool(const std::string&)>& FileExists) {
  const std::string upper = UpperAscii(CommandLine);
  if (const auto p = upper.find(".EXE"); p != std::string::npos) {
    // The rest is tried as one name, so a path with blanks needs no quotes.
    const std::string rest = TrimStr(CommandLine.size() > p + 5 ? CommandLine.substr(p + 5) : "");
    if (!rest.empty() && FileExists(rest))
      return rest;
  }
  std::string chosen;
  for (const std::string& a : Args)
    if (!a.empty() && FileExists(a))
      chosen = ExpandFileName(a);
  if (!chosen.empty())
    return chosen;
  if (!ReloadFile.empty())
    return ReloadFile;
  // Joined without a separator, so PrjDir must end in one.
  const std::string def = PrjDir + "DEFAULT." + DefaultExt;
  if (!PrjDir.empty() && FileExists(def))
    return def;
  return {};
}

std::vector<std::string> ProjectExts(const std::string& Extensions) {
  std::vector<std::string> exts;
  std::string cur;
  // The added ";" closes the last extension.
  for (char ch : Extensions + ";") {
    if (ch == ';') {
      cur = TrimStr(cur);
      if (!cur.empty() && cur.front() == '.')
        cur.erase(0, 1);
      if (!cur.empty())
        exts.push_back(cur);
      cur.clear();
    } else {
      cur += ch;
    }
  }
  return exts;
}

std::string DefaultProjectExt(const std::string& Extensions) {
  const auto exts = ProjectExts(Extensions);
  return exts.empty() ? std::string("kvw") : exts.front();
}

std::string ReopenCaption(int n, const std::string& FileName, bool FullPath) {
  // Entry 12 gets "C".
  const char mark = n <= 9 ? static_cast<char>('0' + n) : static_cast<char>('A' + n - 10);
  std::string shown = FileName;
  if (!FullPath) {
    const auto p = LastDelimiterPos(FileName);
    if (p != std::string::npos)
      shown = FileName.substr(p + 1);
  }
  return std::string("&") + mark + ". " + shown;
}
