// A project item of no real kind, for tests that need an item but not what a kind writes: every
// operation that a kind must supply answers plainly (no lines, no window, no editor, a copy of the
// same test kind), and the line in the project manager has the form every kind's line has.
#pragma once

#include "foundation/StrUtils.h"
#include "projects/ItemBase.h"

#include <memory>

namespace kvtest {

template <class TBase> class TTestItemOf : public TBase {
public:
  using TBase::TBase;

  std::unique_ptr<TBaseItem> CreateCopy() override {
    auto copy = std::make_unique<TTestItemOf>(this->What(), 0, 0, woUnknown);
    copy->Init();
    return copy;
  }
  int DefPrint() override { return 0; }
  std::string PrjMgrLine() override { return FloatStrPadded(this->Id(), 0, 3) + ": Test item"; }
  void AddQALines(TStrings&) override {}
  void AddSaveLines(TStrings&) override {}
  void AddSummaryLines(TStrings&) override {}
  void XMLSaveToNode(pugi::xml_node&) override {}
  void Disp(bool) override {}
  void Edit() override {}
  void Process(std::string&) override {}
};

using TTestItem = TTestItemOf<TBaseItem>;

} // namespace kvtest
