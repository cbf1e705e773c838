// The main window's project status in numbers: the autosave countdown (measured on the monotonic
// clock, so midnight or a clock change never stops it), the colour and hint of the countdown bar,
// the Tile All button's hint, and the rule that picks the start-up project from the command line.
#pragma once

#include "foundation/ColourFont.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The autosave clock: the countdown starts when the project becomes modified or is saved.
class TAutosaveClock {
public:
  // Restarts the countdown at NowCs (hundredths of a second on the monotonic clock).
  void Restart(std::int64_t NowCs) { fStartCs = NowCs; }
  std::int64_t StartCs() const { return fStartCs; }
  // -1 when autosave is off (Minutes <= 0) or the project is not modified; otherwise the seconds
  // left, Minutes x 60 less the whole seconds elapsed (rounded), an elapsed time below 0 counting
  // 0.
  int SecondsToAutosave(int Minutes, bool Modified, std::int64_t NowCs) const;

private:
  std::int64_t fStartCs = 0;
};

// The countdown bar's colour for s seconds left: lime green from 30 s, mixed towards dark orange
// from 29 to 20 s, towards red from 19 to 10 s, red below.
TColor AutosaveBarColour(int SecondsLeft);
// "Autosave on: 2 minutes to next autosave" (from 100 s up, minutes rounded up) or "... n seconds
// ...", then the line that tells how to cancel it.
std::string AutosaveCountdownHint(int SecondsLeft);
inline constexpr const char* AutosaveOffHint = "Autosave off: click on progress bar to enable";

// The Tile All button's hint: which items the next Tile All would show. SinceLastCs is the time
// since the last Tile All in hundredths (a repeat within 1000), TileFirst the 1-based first item
// of the last batch.
std::string TileAllHint(std::int64_t SinceLastCs, int TileCount, int TileFirst, int ItemCount);

// The project file to open at start: the text after ".EXE" and one more character of the command
// line when it names an existing file; else the last argument that names an existing file
// (expanded); else the reload project; else "DEFAULT." + the default extension in the project
// folder when it exists; else empty.
std::string ChooseStartupFile(const std::string& CommandLine, const std::vector<std::string>& Args,
                              const std::string& ReloadFile, const std::string& PrjDir,
                              const std::string& DefaultExt,
                              const std::function<bool(const std::string&)>& FileExists);

// The first extension of the project-extension setting ("kvw;kvx" gives "kvw"), without a dot.
std::string DefaultProjectExt(const std::string& Extensions);
// The extensions of the setting, each without a dot.
std::vector<std::string> ProjectExts(const std::string& Extensions);
// The caption of reopen entry n (1-based): "&1. " ... "&9. ", then "&A. ", "&B. " ...
std::string ReopenCaption(int n, const std::string& FileName, bool FullPath);
