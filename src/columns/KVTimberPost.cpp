// The timber post or stud item: creation and copying, captions, loads, the design run, the
// project-file block, XML, quality-assurance and summary lines, and its windows.
#include "columns/KVTimberPost.h"

#include "beam/SingleText.h"
#include "columns/ColumnInputs.h"
#include "design/BaseSteelSec.h"
#include "design/DesignNumbers.h"
#include "design/KVTimberGradeData.h"
#include "foundation/Dialogs.h"
#include "foundation/Evaluator.h"
#include "foundation/GenMsg.h"
#include "foundation/PassFail.h"
#include "foundation/StrUtils.h"
#include "projects/ItemManager.h"
#include "projects/KVHLQueueProcessor.h"
#include "projects/ProjectFile.h"
#include "shell/KVMessages.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <pugixml.hpp>
#include <stdexcept>
#include <tuple>

TPostWindowHooks PostWindowHooks;

namespace {

// The members key: "t" + "ð" (240 in the file's code page).
const std::string MembersKey = "t\xC3\xB0";

std::string Fx(double x, int n) {
  return FloatStrFixed(DecimalOfSingle(x), n, false);
}

std::string K3Text(int K3idx) {
  return FloatStrFixedDot(1 + 0.25 * K3idx, 2, false);
}

// A number text of the file in the screen's decimal form; a text that cannot be converted (it
// holds a comma) is kept as it stands rather than lost.
std::string SysText(const std::string& value) {
  try {
    return SysSeparatedStr(value);
  } catch (const std::invalid_argument&) {
    return value;
  }
}

// The load text of a reference to another item's reaction: "#" + item + "R".
std::string RefPrefix(int Id) {
  return "#" + std::to_string(Id) + "R";
}

} // namespace

void RegisterTimberPostKind() {
  RegisterItemKind(whTimPost, [](TItemTypes k, int id, int winNo) {
    return std::make_unique<TTimberPostItem>(k, id, winNo, woPost);
  });
}

// ---- creation and copying -------------------------------------------------------------------

TKVTimberPost::TKVTimberPost(TItemTypes Wht, int xId, int wn, TWinOps wco)
    : TBaseColumn(Wht, xId, wn, wco), Data(std::make_unique<TTimPostData>()) {
  IsNew = true;
  LoadLine.clear();
  Data->CopyDefault();
  Data->SetId(xId);
  SetNoLoadsMessage();
}

TKVTimberPost::~TKVTimberPost() {
  LastDeadLoad = nullptr;
  LastLiveLoad = nullptr;
  if (Loads) {
    Loads->ZapLoads();
  }
}

void TKVTimberPost::SetId(int Value) {
  TBaseColumn::SetId(Value);
  if (Data) {
    Data->SetId(Value);
  }
}

void TKVTimberPost::SetNoLoadsMessage() {
  DispLines.clear();
  AddOutputParagraph("");
  AddOutputParagraph("NO LOAD ENTERED");
}

std::unique_ptr<TBaseItem> TKVTimberPost::CreateCopy() {
  std::unique_ptr<TTimberPostItem> copy;
  try {
    copy = std::make_unique<TTimberPostItem>(fWhat, 0, 0, woPost);
    copy->Init();
    copy->TKVTimberPost::Data->CopyDefault();
    copy->TKVTimberPost::Data->Assign(Data.get());
    copy->TKVTimberPost::Loads->Assign(*Loads);
    copy->TKVTimberPost::Loads->Location = Loads->Location;
  } catch (const std::exception& e) {
    ShowTaskWarning("Post paste error", "Error making copy of post data", e.what());
  }
  return copy;
}

void TKVTimberPost::CopyFrom(TBaseItem& item) {
  TBaseColumn::CopyFrom(item);
  AutoSelect();
}

void TKVTimberPost::AutoSelect() {
  Recalc(true);
}

// ---- names and captions ---------------------------------------------------------------------

const TTimGrade& TKVTimberPost::Grade() {
  if (Data->TimGradeNo < 0 || Data->TimGradeNo >= TimberGradeCount()) {
    const TTimGrade& g = TimberGradeAt(Data->TimGradeNo); // warns once
    Data->TimGradeNo = 0;
    return g;
  }
  return TimberGradeAt(Data->TimGradeNo);
}

std::string TKVTimberPost::Name() {
  std::string s;
  const std::string& w = Data->TimbXP;
  if (!w.empty() && w != "0") {
    s = TrimStr(TrimLeadingChar(U'?', w)) + " x " + Fx(d, 0);
  } else {
    s = Fx(b, 0) + " x " + Fx(d, 0);
  }
  return s + " " + Grade().Spec;
}

std::string TKVTimberPost::GetCaption() {
  std::string s;
  if (MemberFails()) {
    s += "!!! ";
  }
  if (MemberFlagged()) {
    s += "??? ";
  }
  s += std::to_string(fId) + ": TIMBER POST/STUD";
  return Designed() ? s : s + " [" + NotDesignedWord + "]";
}

std::string TKVTimberPost::PrjMgrLine() {
  // A post not designed names no size (none was shown to be adequate) and is to be seen to as
  // much as one that fails.
  const std::string prefix = MemberFails() || !Designed() ? "!!! " : MemberFlagged() ? "? " : "";
  return prefix + FloatStrPadded(fId, 0, 3) + ": Timber post/stud: " + Location() + " [" +
         FloatStrMin1Dec(Lengthm()) + " m." + "] " + (Designed() ? Name() : NotDesignedWord);
}

std::string TKVTimberPost::HintLine() {
  // The loads of a post not designed may be words: they are not evaluated for a hint.
  if (!Designed())
    return Location() + "\r" + NotDesignedWord + ": " + NotDesignedText();
  return Location() + "\rAxial load = " + Fx(TotLoadUnf(), 2) + " kN" + "\rUse: " + Name();
}

std::string TKVTimberPost::ViewerHint() {
  std::string hint = HintLine();
  const std::string fail = FailMsg(0);
  if (MemberFails() && !fail.empty())
    hint += "\r" + fail;
  else if (MemberFlagged())
    hint += "\r" + FlagMsg(Data->FlagIf());
  return hint + "|" + PrjMgrLine();
}

std::string TKVTimberPost::PrintDesc(int Op) {
  if (Op == 1) {
    return "Page heading only";
  }
  return Op == 128 ? "Timber post/stud calculation" : "N/A";
}

TStrings TKVTimberPost::GetPrintLines(int PrintWhat) {
  try {
    if (Edited()) {
      AutoSelect();
    }
    return PrintWhat == 128 ? PrintLines : TStrings{};
  } catch (const std::exception& e) {
    ShowTaskWarning("Error", "Error encountered while getting column print lines", e.what());
    return {};
  }
}

// ---- windows --------------------------------------------------------------------------------

TStrings TKVTimberPost::ViewText() {
  TStrings lines = Data->ShowDetails() ? PrintLines : DispLines;
  if (MemberFlagged()) {
    lines.insert(lines.begin(), std::string());
    lines.insert(lines.begin(), "<n>" + FlagMsg(Data->FlagIf()));
  }
  return lines;
}

void TKVTimberPost::Disp(bool BTF) {
  if (ItemsRenumbering || ProjectLoading) {
    return;
  }
  if (Edited()) {
    AutoSelect();
  }
  if (ItemWindowHooks.Show) {
    ItemWindowHooks.Show(*this, BTF);
  }
  LastWinId = fId;
}

void TKVTimberPost::TimDisp(TDispOps TDO) {
  ApplyShowDetails(*Data, TDO);
  Disp(true);
}

void TKVTimberPost::Refresh(int) {
  if (IsNew) {
    Edit();
  }
  AutoSelect();
  if (SendToMainWindow(WM_GETITEMWINDOW, 0, fWinNo) != 0 && ItemWindowHooks.Show) {
    ItemWindowHooks.Show(*this, false);
  }
}

void TKVTimberPost::Edit() {
  Disp(true);
  if (PostWindowHooks.EditPostItem) {
    PostWindowHooks.EditPostItem(fId);
  }
  AutoSelect();
  // Opening the editor changes nothing of the project: the editor marks it modified when it
  // commits a change.
  Disp(false);
}

TRect TKVTimberPost::DrawSection(const TRect& Rect) const {
  const int w = Rect.Right - Rect.Left;
  const int h = Rect.Bottom - Rect.Top;
  TRect r{Rect.Left + w / 7, Rect.Top + h / 6, Rect.Left + w * 6 / 7, Rect.Top + h * 5 / 6};
  if (b <= 0 || d <= 0) {
    return r;
  }
  const float iw = static_cast<float>(r.Right - r.Left);
  const float ih = static_cast<float>(r.Bottom - r.Top);
  const float scale = std::min(iw / b, ih / d);
  const int sw = static_cast<int>(std::lround(b * scale));
  const int sh = static_cast<int>(std::lround(d * scale));
  const int dx = (r.Right - r.Left - sw) / 2;
  const int dy = (r.Bottom - r.Top - sh) / 2;
  return {r.Left + dx, r.Top + dy, r.Right - dx, r.Bottom - dy};
}

TJPEGImage* TKVTimberPost::JPEG(int, int Size) {
  return SectionPicture(Size);
}

void TKVTimberPost::PrintDiag(int) {
  PrintSection();
}

bool TKVTimberPost::HasSection() {
  // A post not designed prints no section drawing.
  return Designed() && b > 0 && d > 0 && std::isfinite(b) && std::isfinite(d);
}

// ---- loads ----------------------------------------------------------------------------------

TPostLoad* TKVTimberPost::AddLoad(TLoadDur Dur) {
  TPostLoad* load = List("No owner").AddLoad();
  load->SetDur(DeadLive() ? Dur : duTotal);
  return load;
}

TPostLoad* TKVTimberPost::GetLoad(int Index) {
  while (Index >= List("No owner").Count()) {
    AddLoad(duLive);
  }
  TPostLoad* load = Loads->Load(Index);
  if (load->Owner == nullptr) {
    Fail("No owner");
  }
  return load;
}

void TKVTimberPost::SetDeadLive(bool MakeDL) {
  TBaseColumn::SetDeadLive(MakeDL);
  if (!Data || !Loads) {
    return;
  }
  LastDeadLoad = nullptr;
  LastLiveLoad = nullptr;
  if (MakeDL) {
    const int n = Loads->Count();
    for (int i = 0; i < n; ++i) {
      TPostLoad* load = Loads->Load(i);
      const std::string xp = load->LoadXP();
      if (xp.starts_with("#") && !xp.empty() &&
          std::isdigit(static_cast<unsigned char>(xp.back()))) {
        // A whole reaction of another item splits into its dead and live parts.
        TColumnLoadRec live = load->slData();
        load->SetLoadXP(xp + "D");
        load->SetDur(duDead);
        live.LoadXP = xp + "L";
        live.LdName = "Added load";
        live.Dur = duLive;
        Loads->AddLoad()->SetslData(live);
      } else {
        load->SetDur(duLive);
      }
    }
  } else {
    for (int i = 0; i < Loads->Count(); ++i) {
      TPostLoad* load = Loads->Load(i);
      std::string xp = load->LoadXP();
      if (xp.starts_with("#")) {
        while (!xp.empty() && xp.back() == 'D') {
          xp.pop_back();
        }
        if (!xp.empty() && xp.back() == 'L') {
          while (!xp.empty() && xp.back() == 'L') {
            xp.pop_back();
          }
          xp = "?" + xp;
        }
        load->SetLoadXP(xp);
      }
      load->SetDur(duTotal);
    }
  }
  SetEdited(true);
}

bool TKVTimberPost::RenumberItems(int NewId, const TItemNumbers& NewNumbers) {
  // The load list rewrites the references, wherever they stand in a load's text.
  const bool changed = TBaseColumn::RenumberItems(NewId, NewNumbers);
  if (changed) {
    Data->SetId(fId);
  }
  return changed;
}

bool TKVTimberPost::UsesId(int Id) {
  const std::string ref = RefPrefix(Id);
  for (int i = 0; i < Loads->Count(); ++i) {
    if (Loads->Load(i)->LoadXP().find(ref) != std::string::npos) {
      SetEdited(true);
      return true;
    }
  }
  return false;
}

// ---- design ---------------------------------------------------------------------------------

float TKVTimberPost::SizeOf(std::string& XP, const char*) {
  if (XP.empty()) {
    XP = "100";
  }
  // No dialog and no size put in its place: a text that does not evaluate, or a size of 0 or below
  // ("0x10" is 0 x 10), is named by the design, which designs nothing until it is corrected.
  double v = 0;
  if (!EvalExprSilently(XP, v, euMillimetres).empty())
    return std::numeric_limits<float>::quiet_NaN();
  return static_cast<float>(v);
}

std::string NormalisePostEffLen(const std::string& XP) {
  if (IsAllDigits(XP))
    return XP + ".0 m.";
  if (IsPlainNumber(XP))
    return XP + " m.";
  return ReplaceChar(U'l', U'L', XP);
}

std::string PostEffLenExpr(const std::string& XP, float Lengthm) {
  // "L" stands for the member length: a product when a number or bracket stands before it.
  const std::string len = FloatStrFixed(Lengthm, 3, false);
  std::string text;
  for (std::size_t i = 0; i < XP.size(); ++i) {
    if (XP[i] != 'L') {
      text += XP[i];
      continue;
    }
    const char before = i > 0 ? XP[i - 1] : ' ';
    const bool product = std::isdigit(static_cast<unsigned char>(before)) || before == ')' ||
                         before == '.' || before == ',';
    text += (product ? "x" : "") + len;
  }
  return text;
}

float TKVTimberPost::EffectiveLength(bool Major) {
  const std::string xp =
      NormalisePostEffLen(Major ? Loads->EffLenXPMajor() : Loads->EffLenXPMinor());
  if (Major) {
    Loads->SetEffLenXPMajor(xp);
  } else {
    Loads->SetEffLenXPMinor(xp);
  }
  // No dialog: a text that does not evaluate is not-a-number, which the design names.
  double v = 0;
  if (!EvalExprSilently(PostEffLenExpr(xp, Loads->Lengthm), v, euMetres).empty())
    return std::numeric_limits<float>::quiet_NaN();
  return static_cast<float>(v);
}

bool TKVTimberPost::Recalc(bool) {
  ClearFailModes();
  fEdited = false;
  Loads->ResetAll(0);
  const TTimGrade& g = Grade();
  // Words in the inputs are not read as 0: the post waits for a number.
  std::vector<std::string> faults;
  const auto size = [this, &faults](std::string& XP, const char* What, const char* Field) {
    if (const std::string f = ExprReadFault(XP, euMillimetres); !f.empty()) {
      faults.push_back(std::string(Field) + " " + f);
      return 0.0f;
    }
    const float v = SizeOf(XP, What);
    if (!(v > 0))
      faults.push_back(std::string(Field) + " \"" + XP + "\" comes to " + FloatStrMin1Dec(v) +
                       " mm, not above 0");
    else if (const std::string range = RangeFaultText(Field, v, 0, MaxPostSizemm, " mm", true);
             !range.empty())
      faults.push_back(range);
    return v;
  };
  b = size(Data->TimbXP, "width", "Width");
  d = size(Data->TimdXP, "depth", "Depth");
  Loads->OffDim12 = d / 2;
  Loads->OffDim3 = b / 2;
  Loads->OffDim4 = b / 2;
  DispLines.clear();
  PrintLines.clear();
  IsNew = false;
  // Only rows that hold no load go: a brought-forward load whose source is 0 just now stays.
  Loads->RemovePlaceholderLoads();
  LastDeadLoad = nullptr;
  LastLiveLoad = nullptr;
  Loads->MarkAllChanged();
  // The loads are numbered as the sheet's load table lists them, without the empty rows; a word
  // among them is reported before any load is evaluated.
  for (std::string& fault : LoadListFaults(*Loads))
    faults.push_back(std::move(fault));
  // A number of the project file that was no number is not designed with.
  for (std::string& fault : Data->Unread.Faults())
    faults.push_back(std::move(fault));
  // 0 is a load-sharing system, 1 to 4 members act together; any other count would be designed
  // with the load-sharing factor K8 of 1.1 it has no right to.
  if (!Data->Unread.Holds(MembersKey) && (Data->TimMembers < 0 || Data->TimMembers > 4))
    faults.push_back("The number of members \"" + std::to_string(Data->TimMembers) +
                     "\" is not 0 (a load-sharing system) to 4");
  if (faults.empty()) {
    for (int i = 0; i < Loads->Count(); ++i) {
      Loads->Load(i)->Redo();
    }
  }

  TPostDesignInput in;
  in.b = b;
  in.d = d;
  if (faults.empty()) {
    in.LeX = EffectiveLength(true);
    in.LeY = EffectiveLength(false);
    if (Loads->Lengthm == 0 && !std::isnan(in.LeX) && !std::isnan(in.LeY)) {
      Loads->Lengthm = std::max(in.LeX, in.LeY);
      if (Loads->Lengthm > 0) {
        WarningMessage("Item " + std::to_string(Data->Id()) +
                       " post/stud length has been taken as " + GradedNumberText(Loads->Lengthm) +
                       "m");
      }
    }
    // A post of no length, or with an effective length of 0 or below, would be designed as a
    // stub (K12 = 1) and its capacity overstated: it is not designed at all.
    if (!(Loads->Lengthm > 0))
      faults.push_back(Loads->Lengthm == 0 ? std::string("Post length not entered")
                                           : RangeFaultText("Length", Loads->Lengthm, 0,
                                                            MaxColumnLengthm, " m", true));
    for (const auto& [le, name, xp] :
         {std::tuple{in.LeX, "Effective length L<\\>e,x</>", Loads->EffLenXPMajor()},
          std::tuple{in.LeY, "Effective length L<\\>e,y</>", Loads->EffLenXPMinor()}})
      if (std::isnan(le))
        faults.push_back(std::string(name) + " \"" + xp + "\" does not evaluate for L = " +
                         FloatStrFixed(Loads->Lengthm, 3, false) + " m");
      else if (!(le > 0))
        faults.push_back(std::string(name) + " = " + FloatStrMin1Dec(le) + " m is not above 0");
  }
  // A post with nothing on it says so first, whatever else it lacks.
  const bool nothing =
      Loads->Count() == 0 && TrimStr(Loads->AddMxxXP).empty() && TrimStr(Loads->AddMyyXP).empty();
  const bool faulty = !faults.empty();
  fNotDesigned.clear();
  if (faulty && !nothing) {
    Ratio = RatioA = RatioXX = RatioYY = 0;
    for (const std::string& fault : faults) {
      AddOutputParagraph("Data incomplete: " + fault);
      fNotDesigned.push_back("Data incomplete: " + fault);
    }
    AddNotesToOutput(Data->Notes);
    return false;
  }
  in.K3idx = std::clamp(Data->TimK3idx, 0, 3);
  in.Members = Data->TimMembers;
  in.Wet = Data->TimWet;
  in.FlagIf = Data->FlagIf();
  // Data a post cannot be designed from do not become the next new post's start.
  if (!faulty)
    Data->MakeDefault();

  in.Load = TotLoadUnf();
  in.Mx = DesTotMomentMaj();
  in.My = DesTotMomentMin();
  if (in.Load == 0 && in.Mx == 0 && in.My == 0) {
    Ratio = RatioA = RatioXX = RatioYY = 0;
    SetNoLoadsMessage();
    fNotDesigned.push_back("No load entered");
    return false;
  }

  const TPostDesign r = DesignTimberPost(in, g);
  GradeName = g.Spec;
  E = r.E;
  RatioA = r.RatioA;
  RatioXX = r.RatioXX;
  RatioYY = r.RatioYY;
  Ratio = r.Ratio;
  for (int m = 0; m < FailModeCount; ++m) {
    const auto fm = static_cast<TFailMode>(m);
    if (r.Fails.Contains(fm)) {
      AddFailMode(fm);
    }
    if (r.Flags.Contains(fm)) {
      AddFlagMode(fm);
    }
  }

  TPostLines out;
  const TPostTexts texts{g.Spec,          Location(),      Data->TimbXP, Data->TimdXP,
                         EffLenXPMajor(), EffLenXPMinor(), Lengthm()};
  TimberPostLines(out, texts, in, r, g,
                  [this](TPostLines& o) { Loads->AddLoadLines(o.Print, o.Disp); });
  DispLines = std::move(out.Disp);
  PrintLines = std::move(out.Print);
  if (MemberFails()) {
    AddOutputLine("");
    AddOutputLine("<e>" + FailMsg(0));
  }
  AddNotesToOutput(Data->Notes);
  return MemberOK();
}

// ---- project file ---------------------------------------------------------------------------

void TKVTimberPost::AddSaveLines(TStrings& ts) {
  if (Data->TimGradeNo < 0 || Data->TimGradeNo >= TimberGradeCount()) {
    Data->TimGradeNo = 0;
  }
  TColLoadList& L = *Loads;
  ts.push_back("Item " + std::to_string(fId) + "=Post or stud");
  ts.push_back("t# [Unique ID]=" + std::to_string(UniqueId()));
  ts.push_back("tj [location]=" + EscapeFreeText(L.Location));
  ts.push_back("tl [length]=" +
               L.Stored.SavedFor("tl", L.Lengthm, FloatStrFixedDot(L.Lengthm, 3, false)));
  ts.emplace_back();
  const int n = L.Count();
  ts.push_back("    {" + std::to_string(n) + " load" + (n == 1 ? "" : "s") + "}");
  ts.emplace_back();
  for (int i = 0; i < n; ++i) {
    const TPostLoad* load = L.Load(i);
    ts.push_back("tln [load name]=" + EscapeFreeText(load->LdName()));
    const std::string xp = DotSeparatedStr(load->LoadXP());
    if (!DeadLive()) {
      ts.push_back("tld [total]=" + xp);
    } else if (load->Dur() == duDead) {
      ts.push_back("tld [dead]=" + xp);
    } else {
      ts.push_back("tll [live]=" + xp);
    }
    ts.push_back("tlo [offset]=" + DotSeparatedStr(load->OffsetXP()));
    ts.push_back("tlp [position]=" + std::string(1, load->ActsAt()));
    ts.emplace_back();
  }
  ts.insert(ts.end(), {"", "    {end loads}", ""});
  ts.push_back("tb [width]=" + DotSeparatedStr(Data->TimbXP));
  ts.push_back("td [depth]=" + DotSeparatedStr(Data->TimdXP));
  // A number read as no number goes back as it was read.
  const TStoredNumbers& unread = Data->Unread;
  ts.push_back("tw [wet]=" + unread.Saved("tw", Data->TimWet ? "1" : "0"));
  ts.push_back("tg [grade number]=" + unread.Saved("tg", std::to_string(Data->TimGradeNo)));
  ts.push_back("tn [grade]=" + TimberGradeAt(Data->TimGradeNo).Spec);
  ts.push_back("tk [k3 value]=" + unread.Saved("tk", K3Text(std::clamp(Data->TimK3idx, 0, 3))));
  ts.push_back("tmj[Add moment desc]=" + EscapeFreeText(L.AddMomDesc));
  ts.push_back("tmx[x moment]=" + DotSeparatedStr(L.AddMxxXP));
  ts.push_back("tmy[y moment]=" + DotSeparatedStr(L.AddMyyXP));
  ts.push_back(MembersKey +
               " [members]=" + unread.Saved(MembersKey, std::to_string(Data->TimMembers)));
  ts.push_back("tx [le xx]=" + DotSeparatedStr(L.EffLenXPMajor()));
  ts.push_back("ty [le yy]=" + DotSeparatedStr(L.EffLenXPMinor()));
  ts.push_back("tq [details]=" + unread.Saved("tq", Data->ShowDetails() ? "1" : "0"));
  ts.push_back("tp [print ops]=" + PrintOpsText());
  // The flag percentage is a setting of the post like any other: kept with it.
  ts.push_back("t? [flag %]=" + unread.Saved("t?", std::to_string(Data->FlagIf())));
  ts.emplace_back();
  if (Data->Notes.empty()) {
    ts.emplace_back("t/=");
  } else {
    ts.emplace_back("{notes}");
    for (const std::string& note : Data->Notes) {
      ts.push_back("t/=" + EscapeFreeText(note));
    }
  }
  ts.emplace_back("t!");
}

void TKVTimberPost::Process(std::string& lcm) {
  if (lcm.size() < 2) {
    return;
  }
  // A whole number or number of the line keyed Key, read whole: one that is not is kept as read
  // and told, and the post is not designed until it is corrected.
  TStoredNumbers& unread = Data->Unread;
  const auto told = [&](const std::string& Key, bool Read) {
    if (!Read)
      ReportReadFault("Post " + std::to_string(fId) + " error", unread.FaultOf(Key));
    return Read;
  };
  const auto whole = [&](const std::string& Key, const char* Field, int& Into) {
    return told(Key, unread.ReadWhole(Key, Field, FieldValueText(lcm), Into));
  };
  if (lcm.starts_with(MembersKey)) {
    whole(MembersKey, "The number of members", Data->TimMembers);
    lcm.clear();
    return;
  }
  if (lcm[0] != 't') {
    return;
  }
  TColLoadList& L = *Loads;
  const std::string value = FieldValueText(lcm);
  const char c2 = lcm[1];
  const char c3 = lcm.size() > 2 ? lcm[2] : '\0';
  // Expression texts are kept whole: a text cut to the length a field once held ("1234567" of
  // forty digits, "100." of "100.5.2") would be designed and saved as what the file never held.
  const auto number = [&] { return SysText(value); };
  const auto note = [&](const std::string& text) {
    Data->Notes.push_back(UnescapeFreeText(FirstChars(text, 255)));
  };
  // A value no post can have, or a text the evaluator cannot read, is kept as read and told here,
  // once, naming the field: the design then reports the data incomplete until the engineer
  // corrects it. The texts of a message are made only when there is one to give: a file holds
  // hundreds of thousands of loads. True when the text can be read.
  const auto report = [this](const std::string& fault) {
    ReportReadFault("Post " + std::to_string(fId) + " error", fault);
  };
  const auto readable = [&](const char* field, TExprUnit unit, std::string_view symbols) {
    const std::string f = ExprReadFault(value, unit, symbols);
    if (!f.empty())
      report(std::string(field) + " " + f);
    return f.empty();
  };
  const auto size = [&](const char* field, double hi, const char* unit) {
    const std::string t = TrimStr(value);
    if (!t.empty() && t.find_first_not_of("0123456789.-") == std::string::npos) {
      double v = 0;
      if (!TryDotStrToFloat(t, v))
        v = std::numeric_limits<double>::quiet_NaN();
      report(ReadValueFault(field, t, v, 0, hi, unit, false));
      return std::isnan(v) ? false : !OutsideRange(v, 0, hi, false);
    }
    return readable(field, euMillimetres, {});
  };
  // The size as the Part keeps it, blanks removed, when it can be read; as read when it cannot.
  const auto sizeText = [&](bool ok) { return SysText(ok ? DeleteChars(U' ', value) : value); };
  const bool loadValue = !value.starts_with('#') && !value.starts_with('?');
  bool sizeRead = true; // a size or effective length that can be read, else kept as read
  if (c2 == 'b' || c2 == 'd')
    sizeRead = size(c2 == 'b' ? "The width" : "The depth", MaxPostSizemm, " mm");
  else if (c2 == 'x' || c2 == 'y')
    sizeRead =
        readable(c2 == 'x' ? "The major-axis effective length" : "The minor-axis effective length",
                 euMetres, "L");
  else if (c2 == 'l' && (c3 == 'd' || c3 == 'l') && loadValue) {
    if (const std::string f = LoadTextFault(value); !f.empty())
      report("The value of a load " + f);
  } else if (c2 == 'l' && c3 == 'o' && value != "N/A")
    readable("The offset of a load", euMillimetres, {});
  else if (c2 == 'm' && c3 != 'j')
    readable("The additional moment", euKNm, "W");
  switch (c2) {
  case '!':
    lcm.clear();
    if (unread.Holds("tg"))
      told("tg", false);
    SetEdited(true);
    AutoSelect();
    return;
  case '#':
    ReadUniqueId(*this, value);
    break;
  case '(':
    Data->Notes.clear();
    if (lcm.size() >= 3) {
      note(lcm.substr(2));
    }
    break;
  case ')':
    if (lcm.size() >= 3) {
      note(lcm.substr(2));
    }
    break;
  case '/':
    if (!FreeTextValue(lcm).empty() || !Data->Notes.empty()) {
      Data->Notes.push_back(UnescapeFreeText(FreeTextValue(lcm)));
    }
    break;
  case '?':
    if (int flag = 0; whole("t?", "The flag percentage", flag))
      Data->SetFlagIf(flag);
    break;
  case 'a': {
    const bool live = c3 == 'l';
    TPostLoad* load = AddLoad(live ? duLive : duDead);
    load->SetLdName(live ? "Live load" : "Dead load");
    load->SetLoadXP(number());
    break;
  }
  case 'b':
    Data->TimbXP = sizeText(sizeRead);
    SetEdited(true);
    break;
  case 'd':
    Data->TimdXP = sizeText(sizeRead);
    break;
  case 'g':
    // Told when the block ends, and only when still kept then: the grade's name, which follows
    // its number, decides the grade when the list holds it, and the post is then designed.
    unread.ReadWhole("tg", "The grade number", value, Data->TimGradeNo);
    break;
  case 'j':
    // Cut what was typed, not its escaped form, which is longer by each ";" and grave accent.
    L.Location = FirstChars(UnescapeFreeText(FreeTextValue(lcm)), 60);
    Data->TimWet = false;
    break;
  case 'k': {
    // The factor is told by its decimals ("1.50"), once it is a number at all.
    if (float k3 = 0;
        !told("tk", unread.ReadNumber("tk", "The load-duration factor K3", value, k3)))
      break;
    Data->TimK3idx = 0;
    const std::size_t dot = lcm.find('.');
    if (dot != std::string::npos && dot + 1 < lcm.size()) {
      const std::size_t pos = std::string("257").find(lcm[dot + 1]);
      Data->TimK3idx = pos == std::string::npos ? 0 : static_cast<int>(pos) + 1;
    }
    break;
  }
  case 'l':
    switch (c3) {
    case ' ':
    case '=':
      // Read once, as the file holds numbers; a length no post has is told and kept as read.
      L.Lengthm = L.Stored.ReadLength("tl", value, MaxColumnLengthm);
      report(ReadValueFault("The length", value, L.Lengthm, 0, MaxColumnLengthm, " m", false));
      break;
    case 'n': {
      LastDeadLoad = AddLoad(duDead);
      LastLiveLoad = AddLoad(duLive);
      const std::string name = UnescapeFreeText(FreeTextValue(lcm));
      LastDeadLoad->SetLdName(name);
      LastLiveLoad->SetLdName(name);
      break;
    }
    case 'd':
      if (LastDeadLoad != nullptr) {
        LastDeadLoad->SetDur(DeadLive() ? duDead : duTotal);
        LastDeadLoad->SetLoadXP(SysText(value));
      }
      break;
    case 'l':
      if (LastLiveLoad != nullptr) {
        LastLiveLoad->SetDur(duLive);
        LastLiveLoad->SetLoadXP(SysText(value));
      }
      break;
    case 'o':
      if (LastDeadLoad != nullptr) {
        const std::string offset = SysText(value);
        LastDeadLoad->SetOffsetXP(offset);
        if (DeadLive()) {
          LastLiveLoad->SetOffsetXP(offset);
        }
      }
      break;
    case 'p':
      if (LastDeadLoad != nullptr) {
        const char at =
            static_cast<char>(std::toupper(static_cast<unsigned char>(FieldValueChar(lcm))));
        LastDeadLoad->SetActsAt(at);
        if (DeadLive()) {
          LastLiveLoad->SetActsAt(at);
        }
      }
      break;
    default:
      return;
    }
    break;
  case 'm':
    if (c3 == ' ') {
      L.AddMomDesc = "Major axis moment";
      L.AddMxxXP = number();
    } else if (c3 == 'j') {
      L.AddMomDesc = FirstChars(UnescapeFreeText(FreeTextValue(lcm)), 40);
    } else if (c3 == 'y') {
      L.AddMyyXP = number();
    } else {
      L.AddMxxXP = number();
    }
    break;
  case 'n': {
    // A grade the current list does not hold keeps the grade number read before it (or the
    // first grade when that number is none either), and the engineer is told which grade that is.
    const int pos = TimberGrades().ListPos(value);
    if (pos >= 0) {
      // The grade's name, which follows its number in the block, decides the grade.
      unread.Forget("tg");
      Data->TimGradeNo = pos;
    } else {
      if (Data->TimGradeNo < 0 || Data->TimGradeNo >= TimberGradeCount()) {
        Data->TimGradeNo = 0;
      }
      if (TimberGradeCount() > 0) {
        ShowTaskWarning("Post " + std::to_string(fId) + " grade",
                        "The grade " + value +
                            " read from the project file is not in the timber grade list: grade " +
                            TimberGradeAt(Data->TimGradeNo).Spec + " (number " +
                            std::to_string(Data->TimGradeNo) + ") is used instead");
      }
    }
    break;
  }
  case 'p':
    // Print options design nothing: one that is no whole number is told and written back as read
    // while the post keeps the options it had.
    if (!L.Stored.ReadSetting("tp", "The print options", value, PrtPrjOps))
      ShowTaskWarning("Post " + std::to_string(fId) + " error",
                      L.Stored.FaultOf("tp") +
                          " in the project file: the post keeps its print "
                          "options " +
                          std::to_string(PrtPrjOps));
    break;
  case 'q':
    if (int shown = 0; c3 == '+')
      Data->SetShowDetails(true);
    else if (told("tq", unread.ReadChoice("tq", "The show details", value, {"0", "1"}, shown)))
      Data->SetShowDetails(shown == 1);
    break;
  case 'w':
    if (int wet = 0; c3 == '+')
      Data->TimWet = true;
    else if (told("tw", unread.ReadChoice("tw", "The wet flag", value, {"0", "1"}, wet)))
      Data->TimWet = wet == 1;
    break;
  case 'x':
    if (!sizeRead)
      L.SetEffLenXPAsRead(true, value);
    else
      L.SetEffLenXPMajor(number());
    break;
  case 'y':
    if (!sizeRead)
      L.SetEffLenXPAsRead(false, value);
    else
      L.SetEffLenXPMinor(number());
    break;
  default:
    return;
  }
  lcm.clear();
}

// ---- XML, quality assurance and summary -------------------------------------------------------

std::string TKVTimberPost::PrintOpsText() const {
  return Loads->Stored.SavedFor("tp", static_cast<float>(PrtPrjOps), std::to_string(PrtPrjOps));
}

void TKVTimberPost::XMLSaveToNode(pugi::xml_node& Node) {
  TColLoadList& L = *Loads;
  auto attr = [&Node](const char* name, const std::string& value) {
    Node.append_attribute(name) = value.c_str();
  };
  attr("ItemType", "Post or stud");
  attr("Location", L.Location);
  attr("Length", L.Stored.SavedFor("tl", L.Lengthm, FloatStrFixedDot(L.Lengthm, 3, false)));
  // A number refused when read is exported as read, as the file gets it back.
  const TStoredNumbers& unread = Data->Unread;
  attr("Members", unread.Saved(MembersKey, std::to_string(Data->TimMembers)));
  attr("Width", Data->TimbXP);
  attr("Depth", Data->TimdXP);
  attr("Wet", unread.Saved("tw", BoolText(Data->TimWet)));
  attr("GradeNum", unread.Saved("tg", std::to_string(Data->TimGradeNo)));
  attr("Grade", Grade().Spec);
  attr("K3", unread.Saved("tk", K3Text(std::clamp(Data->TimK3idx, 0, 3))));
  attr("LeMajor", DotSeparatedStr(L.EffLenXPMajor()));
  attr("LeMinor", DotSeparatedStr(L.EffLenXPMinor()));
  attr("AddMomDesc", L.AddMomDesc);
  attr("AddMomMajor", DotSeparatedStr(L.AddMxxXP));
  attr("AddMomMinor", DotSeparatedStr(L.AddMyyXP));
  attr("ShowDetails", unread.Saved("tq", BoolText(Data->ShowDetails())));
  attr("PrtPrjOps", PrintOpsText());
  attr("Flag", unread.Saved("t?", std::to_string(Data->FlagIf())));
  // A post not designed for a number of the file that was refused says so, and why.
  if (const std::string fault = unread.Fault(); !fault.empty())
    attr("NotDesigned", fault);
  int n = 0;
  for (int i = 0; i < L.Count(); ++i) {
    TPostLoad* load = L.Load(i);
    // Every load but an empty row is exported: a brought-forward load whose source is 0 just now
    // is still part of the post.
    if (load->IsPlaceholder()) {
      continue;
    }
    pugi::xml_node child = Node.append_child(("LOAD_" + std::to_string(++n)).c_str());
    std::string xp = DotSeparatedStr(load->LoadXP());
    if (xp.starts_with("#") && xp.ends_with("D")) {
      xp.pop_back();
    } else if (xp.starts_with("#") && xp.ends_with("L")) {
      xp = "0.00";
    }
    child.append_attribute("LoadActsAt") = std::string(1, load->ActsAt()).c_str();
    child.append_attribute("LoadDur") = load->Dur() == duLive ? "QA" : "G";
    child.append_attribute("LoadName") = load->LdName().c_str();
    child.append_attribute("LoadXP") = xp.c_str();
    child.append_attribute("LoadOffset") = DotSeparatedStr(load->OffsetXP()).c_str();
  }
  Node.append_attribute("Loads") = n;
  Node.append_attribute("NoteLines") = static_cast<int>(Data->Notes.size());
  pugi::xml_node notes = Node.append_child("NOTES");
  for (std::size_t i = 0; i < Data->Notes.size(); ++i) {
    notes.append_attribute(("Line_" + std::to_string(i + 1)).c_str()) = Data->Notes[i].c_str();
  }
}

void TKVTimberPost::AddQALines(TStrings& ts) {
  AutoSelect();
  ts.emplace_back();
  const std::string P = std::to_string(UniqueId()) + ",";
  const auto add = [&](const std::string& key, const std::string& value) {
    ts.push_back(P + key + "," + value);
  };
  // A comma of a free text would split the line.
  const auto text = [](const std::string& s) { return ReplaceChar(U',', U' ', s); };
  add("ItemType", "Timber post");
  add("Post itemNo", std::to_string(fId));
  add("Post desc", text(Location()));
  if (!Designed()) {
    // No section, loads or ratios: none were worked for this post.
    add("Post len", FloatStrFixedDot(Lengthm(), 3, false) + " " + text(EffLenXPMajor()) + " " +
                        text(EffLenXPMinor()));
    add("Post not designed", text(NotDesignedText()));
    return;
  }
  add("Post section", text(Data->TimbXP + " x " + Data->TimdXP + " " + GradeName));
  add("Post len", FloatStrFixedDot(Lengthm(), 3, false) + " " + text(EffLenXPMajor()) + " " +
                      text(EffLenXPMinor()));
  if (DeadLive()) {
    add("Post load dead", QANumberText(TotDeadUnf()));
    add("Post load live", QANumberText(TotLiveUnf()));
  }
  add("Post load total", QANumberText(TotLoadUnf()));
  add("Post axial ratio", QANumberText(RatioA));
  if (DesTotMomentMaj() != 0) {
    add("Post moment x", QANumberText(DesTotMomentMaj()));
    add("Post Mx ratio", QANumberText(RatioXX));
  }
  if (DesTotMomentMin() != 0) {
    add("Post moment y", QANumberText(DesTotMomentMin()));
    add("Post My ratio", QANumberText(RatioYY));
  }
  add("Post check ratio", QANumberText(Ratio));
}

void TKVTimberPost::AddSummaryLines(TStrings& ts) {
  // The number is followed by a colon, as every other kind's summary line has it.
  ts.push_back(FloatStrPadded(Data->Id(), 0, 3) + ":<!>Timber post/stud: " + Location());
  if (!LoadLine.empty()) {
    ts.push_back("<!>" + LoadLine);
  }
  if (!Designed()) {
    // No size to use: the post was not designed, and the summary says why.
    for (const std::string& why : NotDesignedReasons())
      ts.push_back("<!><e>" + std::string(NotDesignedWord) + "<->: " + why);
  } else {
    ts.push_back("<!>Use " + Name());
  }
  if (const std::string fail = FailMsg(0); !fail.empty()) {
    ts.push_back("<e><!>" + fail);
  }
  if (PrjInfo.SummaryNotes) {
    MergeTaggedNotes(Data->Notes, &ts, 1, false);
  }
}
