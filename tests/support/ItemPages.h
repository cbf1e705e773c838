// An item's pages as its windows show them, for the tests that compare what a project shows before
// and after it is saved and opened again. Header only: the test support library does not link the
// core, and everything that includes this does.
#pragma once

#include "projects/ItemBase.h"
#include "projects/OlePage.h"

#include <string>

namespace kvtest {

// A beam's page with its design, and the timber page of a steel and timber beam; an OLE page's
// print line and what it holds; any other item's default print selection.
inline TStrings ItemPages(TBaseItem& item) {
  TStrings lines;
  if (item.What() >= whLdOnlyBeam && item.What() <= whStlTimBeam) {
    lines = item.DefPrintLines();
    if (item.What() == whStlTimBeam) {
      const TStrings timber = item.GetPrintLines(16);
      lines.insert(lines.end(), timber.begin(), timber.end());
    }
  } else if (auto* page = dynamic_cast<TOLEItem*>(&item)) {
    lines = page->GetPrintLines(page->DefPrint());
    lines.push_back("Manager line: " + page->PrjMgrLine());
    if (page->HasObject())
      lines.push_back(page->KindText() + ", " + page->DocumentName() + ", " +
                      std::to_string(page->DocumentBytes().size()) + " bytes");
  } else {
    lines = item.GetPrintLines(item.DefPrint());
  }
  return lines;
}

} // namespace kvtest
