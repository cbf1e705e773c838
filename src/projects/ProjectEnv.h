// What the project model asks of its surroundings: the main window's requests, the user's
// notices and questions, the brand and user texts, dates and file backups. Kept in one place so
// the project units read as the operations they perform.
#pragma once

#include "projects/ProjectRequests.h"

#include <cstdint>
#include <filesystem>
#include <string>

std::intptr_t PrjSend(int msg, std::intptr_t wParam, std::intptr_t lParam);
void PrjPost(int msg, std::intptr_t wParam, std::intptr_t lParam);
float PrjSendGetFloat(int msg, std::intptr_t wParam, std::intptr_t lParam);

// The common error report: a task warning with a title, a text and a footer.
void PrjWarning(const std::string& title, const std::string& text, const std::string& footer = {});
// A task question with Yes and No; true for Yes.
bool PrjAskYesNo(const std::string& title, const std::string& text, const std::string& footer = {});
// The same question with OK and Cancel; true for OK.
bool PrjAskOkCancel(const std::string& title, const std::string& text);
// An information box that closes itself after ttlSeconds (0: stays).
void PrjInfoBox(const std::string& title, const std::string& text, const std::string& footer,
                int ttlSeconds);
// A plain warning message box.
void PrjWarningMessage(const std::string& text);
// The transient two-line notice, and closing every notice.
void PrjFlash(const std::string& line1, const std::string& line2 = {});
void PrjKillFlash();

// "Korvantis 7" and the version text such as "7.21".
std::string ProductNameWithVersion();
std::string ProgramVersionText();
// The user's initials: the configuration's, which also key the user's recent files.
std::string PrjUserInitials();
// Today's date as the program writes it ("14 Dec 2026"), the time as hhmmss and as text.
std::string PrjTodayText();
std::string PrjTimeHHMMSS();
std::string PrjTimeOfDayText();
// Golden-file tests fix the date and times written into files; an empty today clears it.
void SetFixedProjectClock(const std::string& today, const std::string& hhmmss,
                          const std::string& timeOfDay);

// Writes bytes to a temporary file beside the target and renames it over the target; false
// (target untouched) on any failure.
bool WriteFileReplacing(const std::filesystem::path& file, const std::string& bytes,
                        std::string* error = nullptr);

// Leading whole number of a text (0 when none).
int PrjStrToIntLoose(const std::string& s);
// The export scrambling of a document text.
std::string PrjScrambleStr(const std::string& s);
