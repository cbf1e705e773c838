// The flag lines of an item's block in a project file, read alike for every item kind that has
// them.
#include "FlagLines.h"

#include "foundation/StrUtils.h"
#include "projects/KVHLQueueProcessor.h"
#include "projects/ProjectEnv.h"

#include <cstddef>

// Matches a flag line's value against its fixed texts and, when none fits, stores the refused text
// under a key joined from the line's key and the text at the field's present index. Index is not
// checked, so it must be a position in Written on entry.
std::string FlagLineKey(const std::string& Key, const std::vector<std::string>& Written,
                        int Index) {
  return Key + Written[static_cast<std::size_t>(Index)];
}

bool ReadFlagLine(TStoredNumbers& Stored, const std::string& Title, const std::string& Key,
                  const std::string& Field, const std::string& Line,
                  const std::vector<std::string>& Written, int& Index) {
  const std::string value = FieldValueText(Line);
  const std::string held = FlagLineKey(Key, Written, Index);
  // Forgetting the key of every possible value first means that a text refused at an earlier
  // reading cannot outlast this one.
  for (std::size_t i = 0; i < Written.size(); ++i)
    Stored.Forget(FlagLineKey(Key, Written, static_cast<int>(i)));
  for (std::size_t i = 0; i < Written.size(); ++i) {
    if (UpperAscii(TrimStr(value)) == UpperAscii(Written[i])) {
      Index = static_cast<int>(i);
      return true;
    }
  }
  std::string why = "is not ";
  for (std::size_t i = 0; i < Written.size(); ++i)
    why += (i == 0 ? "" : i + 1 == Written.size() ? " or " : ", ") + Written[i];
  Stored.Refuse(held, Field, value, why);
  PrjWarning(Title, Stored.FaultOf(held) + " in the project file: it is kept as read");
  return false;
}
