// Steel column to BS449 Part 2: the design run, copying a column and converting its loads between
// total loads and separate dead and live loads.
#include "columns/KVStanch.h"

#include "design/BaseSteelSec.h"
#include "foundation/Dialogs.h"
#include "foundation/StrUtils.h"
#include "projects/ItemManager.h"

void TKVStanchion::SetDeadLive(bool MakeDL) {
  if (!Data)
    return;
  TBaseStanchion::SetDeadLive(MakeDL);
  const int count = Loads->Count();
  for (int i = 0; i < count; ++i) {
    TBaseColLoad* l = Loads->Load(i);
    const std::string text = l->LoadXP();
    const bool reference = text.starts_with('#');
    if (MakeDL) {
      // A whole reaction of another item splits into its dead and its live part.
      if (reference && !text.empty() && text.back() >= '0' && text.back() <= '9') {
        l->SetDur(duDead);
        l->SetLoadXP(text + "D");
        TColumnLoadRec live = l->slData();
        live.Dur = duLive;
        live.LdName = "Added load";
        live.LoadXP = text + "L";
        Loads->AddLoad()->SetslData(live);
      } else {
        l->SetDur(duLive);
      }
    } else {
      l->SetDur(duTotal);
      if (reference && text.ends_with('D')) {
        l->SetLoadXP(TrimTrailingChar(U'D', text));
      } else if (reference && text.ends_with('L')) {
        // The live part alone is no total: it counts as nothing until the engineer deals with it.
        l->SetLoadXP("?" + TrimTrailingChar(U'L', text));
      }
    }
  }
  SetEdited(true);
}

std::unique_ptr<TBaseItem> TKVStanchion::CreateCopy() {
  std::unique_ptr<TStanchionItem> copy;
  try {
    copy = std::make_unique<TStanchionItem>(fWhat, 0, 0, woStanch);
    copy->TKVStanchion::Data->CopyDefault();
    copy->TKVStanchion::Data->Assign(Data.get());
    copy->TKVStanchion::Loads->Assign(*Loads);
    copy->TKVStanchion::Loads->Location = Location();
  } catch (const std::exception& e) {
    ShowTaskWarning("Column paste error", "Error copying column data", e.what());
  }
  return copy;
}

bool TKVStanchion::Calc(bool CheckAll) {
  EndDesignLessBlock();
  return DesignBS449(CheckAll);
}

void RegisterColumnKind() {
  RegisterItemKind(whStlCol, [](TItemTypes, int Id, int WinNo) -> std::unique_ptr<TBaseItem> {
    return std::make_unique<TStanchionItem>(whStlCol, Id, WinNo, woStanch);
  });
}
