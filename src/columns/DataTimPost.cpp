// Timber post settings and their process-wide default.
#include "columns/DataTimPost.h"

#include <memory>

namespace {

// Keeps the settings new posts start from in one lazily made object; Assign carries values both
// ways, and MakeDefault then strips what belongs to a single post.
std::unique_ptr<TTimPostData>& TheDefault() {
  static std::unique_ptr<TTimPostData> data;
  return data;
}

} // namespace

void TTimPostData::Assign(const TBaseColData* Source) {
  TBaseColData::Assign(Source);
  const auto* s = dynamic_cast<const TTimPostData*>(Source);
  // A null Source casts to null as well, so one test covers no source, another kind and itself;
  // for another kind the shared settings are already copied.
  if (s == nullptr || s == this) {
    return;
  }
  TimbXP = s->TimbXP;
  TimdXP = s->TimdXP;
  TimMembers = s->TimMembers;
  TimGradeNo = s->TimGradeNo;
  TimK3idx = s->TimK3idx;
  TimWet = s->TimWet;
  TimLoadSharing = s->TimLoadSharing;
  Unread = s->Unread;
}

void TTimPostData::CopyDefault() {
  Assign(&DefaultTimPostData());
}

void TTimPostData::MakeDefault() {
  TTimPostData& d = DefaultTimPostData();
  d.Assign(this);
  d.Notes.clear();
  d.Unread.Clear();
}

TTimPostData& DefaultTimPostData() {
  auto& data = TheDefault();
  if (!data) {
    data = std::make_unique<TTimPostData>();
    data->TimbXP = "100";
    data->TimdXP = "100";
    data->TimMembers = 1;
    data->SetShowDetails(true);
  }
  return *data;
}

void FreeDefaultTimPostData() {
  TheDefault().reset();
}
