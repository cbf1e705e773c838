// The project the column and post benchmarks read and edit: one steel column (item 1) and one
// timber post (item 2), each with n loads, axial and at a face in mixed order.
#pragma once

#include "columns/KVStanch.h"
#include "columns/KVTimberPost.h"
#include "projects/ItemManager.h"
#include "projects/ItemTypes.h"

#include <filesystem>
#include <string>

namespace kvbench {

inline void AddLoads(TColLoadList& l, int n) {
  for (int i = 0; i < n; ++i) {
    TColumnLoadRec rec;
    // Face loads among the axial ones, so that sorting by position has work to do.
    rec.ActsAt = i % 3 == 0 ? '1' : 'A';
    rec.Dur = duTotal;
    rec.LdName = "Load " + std::to_string(i);
    rec.LoadXP = std::to_string(1 + i % 7) + ".5";
    rec.OffsetXP = rec.ActsAt == 'A' ? "" : "50";
    l.AddLoad()->SetslData(rec);
  }
}

// Saves the project into File, replacing the open one, and leaves it open. Without the post the
// project is the column alone, a file of about 10 MB at 121,000 loads.
inline void SaveManyLoadsProject(const std::filesystem::path& File, int n, bool WithPost = true) {
  ProjectItems().ZapItems();
  PrjInfo.LoadEntry = leTotal;
  auto* column = dynamic_cast<TStanchionItem*>(ProjectItems().CreateItem(whStlCol));
  column->TKVStanchion::Loads->Lengthm = 4.0f;
  column->TKVStanchion::Data->SetStlSort(soCheck);
  AddLoads(*column->TKVStanchion::Loads, n);
  column->IsNew = false;
  if (WithPost) {
    auto* post = dynamic_cast<TKVTimberPost*>(ProjectItems().CreateItem(whTimPost));
    post->Loads->Lengthm = 2.4f;
    AddLoads(*post->Loads, n);
    post->IsNew = false;
  }
  ProjectItems().SaveFile(File);
}

} // namespace kvbench
