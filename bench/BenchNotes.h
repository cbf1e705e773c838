// The notes of the benchmarks' noted beam: short paragraphs of five lines and an empty line, with
// a second empty line after every fourth paragraph, so that every rule of the merge has work to do.
#pragma once

#include <string>
#include <vector>

namespace benchsupport {

// At least N lines of such notes (one more when the last paragraph ends in two empty lines).
inline std::vector<std::string> BenchNoteLines(int N) {
  std::vector<std::string> notes;
  for (int i = 0; notes.size() < static_cast<std::size_t>(N); ++i) {
    if (i % 6 == 5) {
      notes.emplace_back();
      if (i % 24 == 23)
        notes.emplace_back();
    } else {
      notes.push_back("Note line " + std::to_string(i) + " of the beam's notes ");
    }
  }
  return notes;
}

} // namespace benchsupport

namespace benchsupport {

// N note lines with no empty line among them, "Note line 00001" on: one paragraph on the sheet,
// however many lines it runs to.
inline std::vector<std::string> OneParagraphNoteLines(int N) {
  std::vector<std::string> notes;
  notes.reserve(static_cast<std::size_t>(N));
  for (int i = 1; i <= N; ++i) {
    std::string number = std::to_string(i);
    number.insert(0, number.size() < 5 ? 5 - number.size() : 0, '0');
    notes.push_back("Note line " + number);
  }
  return notes;
}

} // namespace benchsupport
