// The brand record. The build passes the version, the build day and the compiler in.
#include "Brand.h"

#include "foundation/DateFunc.h"

#include <cstdlib>

#ifndef KV_VERSION_TEXT
#error "the build passes KV_VERSION_TEXT, KV_BUILD_DAY and KV_COMPILER_TEXT"
#endif

namespace {

// "2021-09-28" as the program writes dates: "28 Sep 2021"; the text unchanged when it is not a
// day of that form.
std::string DayText(const std::string& Iso) {
  if (Iso.size() != 10 || Iso[4] != '-' || Iso[7] != '-')
    return Iso;
  const int month = std::atoi(Iso.substr(5, 2).c_str());
  const int day = std::atoi(Iso.substr(8, 2).c_str());
  if (day < 1 || day > 31 || ShortMonthName(month).empty())
    return Iso;
  return std::to_string(day) + " " + ShortMonthName(month) + " " + Iso.substr(0, 4);
}

} // namespace

TBrand BuildBrand() {
  return {KV_VERSION_TEXT, DayText(KV_BUILD_DAY), KV_COMPILER_TEXT};
}

TBrand Brand = BuildBrand();
