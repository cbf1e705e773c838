// Creation of loads of the class that fits the member.
#include "beam/BeamLoadList.h"

#include "beam/BeamLoads.h"
#include "beam/CantLoads.h"
#include "foundation/Dialogs.h"

TCustomBeamLoad* TBeamLoadList::AddLoad(const TBeamLoadRec& Src) {
  const bool cantOnly = fSpan == 0;
  TBeamLoadRec rec = Src;
  std::unique_ptr<TCustomBeamLoad> load;
  switch (rec.TypChr) {
  case 'O':
    rec.Dur = fDeadLive ? duDead : duTotal;
    if (cantOnly)
      load = std::make_unique<TCantLoadOW>(rec, this);
    else
      load = std::make_unique<TBeamLoadOW>(rec, this);
    break;
  case 'P':
    if (cantOnly)
      load = std::make_unique<TCantLoadPL>(rec, this);
    else
      load = std::make_unique<TBeamLoadPL>(rec, this);
    break;
  case 'R':
    if (cantOnly)
      load = std::make_unique<TCantLoadRL>(rec, this);
    else
      load = std::make_unique<TBeamLoadRL>(rec, this);
    break;
  case 'U':
    if (cantOnly) {
      FlashOnMainForm("Please enter UDL on cantilever as a part UDL", "");
      rec.TypChr = 'R';
      rec.FromXP = "0 ?";
      rec.ThruXP = "L ?";
      load = std::make_unique<TCantLoadRL>(rec, this);
    } else {
      load = std::make_unique<TBeamLoadUDL>(rec, this);
    }
    break;
  case 'V':
    if (cantOnly)
      load = std::make_unique<TCantLoadVL>(rec, this);
    else
      load = std::make_unique<TBeamLoadVL>(rec, this);
    break;
  default: return nullptr;
  }
  if (rec.TypChr != 'O' && !fDeadLive)
    load->SetDur(duTotal);
  load->SetEdited(true);
  return Append(std::move(load));
}

TCustomBeamLoad* TBeamLoadList::FindOWLoad() const {
  for (auto it = fLoads.rbegin(); it != fLoads.rend(); ++it)
    if ((*it)->GetIsOWLoad())
      return it->get();
  return nullptr;
}
