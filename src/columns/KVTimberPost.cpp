// The timber post or stud item: creation and copying, captions, loads, the design run, the
// project-file block, XML, quality-assurance and summary lines, and its windows.
#include "columns/KVTimberPost.h"

#include "beam/SingleText.h"
#include "columns/ColumnFileLines.h"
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
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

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

// The duration index of a K3 text: the place in "257" of the character after its first ".", 0
// when there is none.
int K3Index(const std::string& Text) {
  const std::size_t dot = Text.find('.');
  if (dot == std::string::npos || dot + 1 >= Text.size())
    return 0;
  const std::size_t pos = std::string("257").find(Text[dot + 1]);
  return pos == std::string::npos ? 0 : static_cast<int>(pos) + 1;
}

// A K3 text is a number that is one of the four factors: "1.5" is 1.50, "3.9" none.
std::string K3Check(const std::string& Text) {
  TStoredNumbers once;
  float k3 = 0;
  if (!once.ReadNumber("tk", "", Text, k3))
    return "\"" + Text + "\" is not a number";
  for (int i = 0; i < 4; ++i)
    if (k3 == static_cast<float>(1 + 0.25 * i) && K3Index(TrimStr(Text)) == i)
      return {};
  return "\"" + Text + "\" is not 1.00, 1.25, 1.50 or 1.75";
}

// A grade's name is one the timber grade list holds.
std::string PostGradeCheck(const std::string& Text) {
  if (TimberGrades().ListPos(TrimStr(Text)) >= 0)
    return {};
  return "\"" + Text + "\" is not in the timber grade list";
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
  return s + " " + Grade().GradeText;
}

bool TKVTimberPost::ListedFailing() {
  // A post not designed is to be seen to as much as one that fails.
  return MemberFails() || !Designed();
}

std::string TKVTimberPost::GetCaption() {
  std::string s = FailsMark();
  if (MemberFlagged()) {
    s += "??? ";
  }
  s += std::to_string(fId) + ": TIMBER POST/STUD";
  return Designed() ? s : s + " [" + NotDesignedWord + "]";
}

std::string TKVTimberPost::PrjMgrLine() {
  // A post not designed names no size (none was shown to be adequate).
  const std::string prefix = ListedFailing() ? FailsMark() : MemberFlagged() ? "? " : "";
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
  for (int i = 0; i < Loads->Count(); ++i) {
    if (RefersToItem(Loads->Load(i)->LoadXP(), Id)) {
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
  const std::string len = FloatStrFixedDot(Lengthm, 3, false);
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
  if (EndBlockRead())
    Block().FinishLoadBlock();
  ClearFailModes();
  fEdited = false;
  Loads->ResetAll(0);
  const TTimGrade& g = Grade();
  // Words in the inputs are not read as 0: the post waits for a number.
  std::vector<std::string> faults;
  const auto size = [this, &faults](std::string& XP, const char* What, const char* Field) {
    // A size the project file did not give is named among its faults, not taken as 100 mm.
    if (Data->Unread.Holds(What[0] == 'w' ? "tb" : "td"))
      return 0.0f;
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
  GradeName = g.GradeText;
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
  const TPostTexts texts{g.GradeText,     Location(),      Data->TimbXP, Data->TimdXP,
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

const TStoredFieldTable& PostStoredFields() {
  static const TStoredFieldTable fields = StoredFieldsOf(TKVTimberPost::Fields());
  return fields;
}

const TItemFieldTable<TKVTimberPost>& TKVTimberPost::Fields() {
  using P = TKVTimberPost;
  // The loads' fields, read and written by the load block, stand between the kind's own.
  static const TItemFieldTable<P> fields = JoinedFieldTables<P>(
      {{
           // A block without "tw" reads as dry.
           Bound<P>(
               StoredField("tj", "location", "The location", TFieldForm::Text),
               [](P& p, const TFieldValue&, const std::string& Text) {
                 p.Loads->Location = Text;
                 p.Data->TimWet = false;
               },
               [](P& p) { return EscapeFreeText(p.Loads->Location); })
               .InXml("Location", [](P& p) { return p.Loads->Location; }),
           LengthField<P>("tl")
               // The export gives a length not given as the 0 the post holds, and one kept as read
               // as it was read.
               .InXml(
                   "Length",
                   [](P& p) {
                     const std::string held = FloatStrFixedDot(p.Loads->Lengthm, 3, false);
                     const TFieldFault* kept = p.Data->Unread.RefusalOf("tl");
                     return kept == nullptr || kept->Kind == TFieldFault::TKind::NotGiven
                                ? held
                                : kept->Text;
                   },
                   false),
       },
       LoadBlockFields<P>('t'),
       SectionFields(),
       MomentFields(),
       MembersAndEffectiveLengthFields(),
       SettingFields()});
  return fields;
}

TItemFieldTable<TKVTimberPost> TKVTimberPost::SectionFields() {
  using P = TKVTimberPost;
  const auto data = [](P& p) -> TTimPostData& { return *p.Data; };
  // A size kept with its blanks removed, when it can be read.
  const auto size = [](std::string TTimPostData::*Size) {
    return [Size](P& p, const TFieldValue& v, const std::string& Text) {
      (*p.Data).*Size = v.Read ? DeleteChars(U' ', Text) : Text;
      p.SetEdited(true);
    };
  };
  return {
      // A size the line does not give is no size of 100 mm: it is kept among the file's
      // faults.
      Bound<P>(StoredField("tb", "width", "The width", TFieldForm::Expression)
                   .CheckedBy(PostSizeCheck)
                   .Required()
                   .KeepEmpty(),
               size(&TTimPostData::TimbXP), [](P& p) { return p.Data->TimbXP; })
          .InXml("Width"),
      Bound<P>(StoredField("td", "depth", "The depth", TFieldForm::Expression)
                   .CheckedBy(PostSizeCheck)
                   .Required()
                   .KeepEmpty(),
               size(&TTimPostData::TimdXP), [](P& p) { return p.Data->TimdXP; })
          .InXml("Depth"),
      MemberField<P>(
          StoredField("tw", "wet", "The wet flag", TFieldForm::Choice).OneOf({"0", "1"}).Required(),
          data, &TTimPostData::TimWet)
          .InXml("Wet", [](P& p) { return std::string(BoolText(p.Data->TimWet)); }),
      // Told when the block ends, and only when still kept then: the grade's name, which
      // follows its number, decides the grade when the list holds it, and the post is then
      // designed. A grade number line without a number, or with a text that is none, leaves
      // the grade to the name, and goes back as read while the post keeps the grade the name
      // gave.
      Bound<P>(
          StoredField("tg", "grade number", "The grade number", TFieldForm::Whole).TellLater(),
          [](P& p, const TFieldValue& v, const std::string& Text) {
            p.Data->TimGradeNo = static_cast<int>(v.Number);
            if (TrimStr(Text).empty())
              p.Loads->ReadAs["tg"] = {std::to_string(p.Data->TimGradeNo), Text};
          },
          [](P& p) { return p.Loads->WrittenAsRead("tg", std::to_string(p.Data->TimGradeNo)); })
          .WithName()
          .InXml("GradeNum", [](P& p) { return std::to_string(p.Data->TimGradeNo); }),
      Bound<P>(
          StoredField("tn", "grade", "The grade", TFieldForm::Text)
              .CheckedBy(PostGradeCheck)
              .Required(),
          [](P& p, const TFieldValue& v, const std::string&) {
            TColLoadList& L = *p.Loads;
            const bool numberRefused = p.Data->Unread.Holds("tg");
            const std::string number = p.Data->Unread.Saved("tg", "");
            p.Data->Unread.Forget("tg");
            p.Data->TimGradeNo = TimberGrades().ListPos(v.Text);
            const std::string now = std::to_string(p.Data->TimGradeNo);
            if (numberRefused)
              L.ReadAs["tg"] = {now, number};
            else if (L.ReadAs.contains("tg"))
              L.ReadAs["tg"].Value = now;
          },
          [](P& p) {
            const int n = p.Data->TimGradeNo;
            return n >= 0 && n < TimberGradeCount() ? TimberGradeAt(n).GradeText : std::string();
          })
          .InXml(
              "Grade", [](P& p) { return p.Grade().GradeText; }, false),
      Bound<P>(
          StoredField("tk", "k3 value", "The load-duration factor K3", TFieldForm::Text)
              .CheckedBy(K3Check)
              .Required(),
          [](P& p, const TFieldValue&, const std::string& Text) {
            p.Data->TimK3idx = K3Index(Text);
          },
          [](P& p) { return K3Text(std::clamp(p.Data->TimK3idx, 0, 3)); })
          .InXml("K3"),
  };
}

TItemFieldTable<TKVTimberPost> TKVTimberPost::MomentFields() {
  using P = TKVTimberPost;
  const auto loads = [](P& p) -> TColLoadList& { return *p.Loads; };
  return {
      MemberField<P>(StoredField("tmj", "Add moment desc", "The additional moment description",
                                 TFieldForm::Text)
                         .NoBlank(),
                     loads, &TColLoadList::AddMomDesc)
          .InXml("AddMomDesc"),
      MemberField<P>(StoredField("tmx", "x moment", "The additional moment", TFieldForm::Expression)
                         .CheckedBy(ExpressionCheck(euKNm, "W"))
                         .NoBlank(),
                     loads, &TColLoadList::AddMxxXP)
          .InXml("AddMomMajor"),
      MemberField<P>(StoredField("tmy", "y moment", "The additional moment", TFieldForm::Expression)
                         .CheckedBy(ExpressionCheck(euKNm, "W"))
                         .NoBlank(),
                     loads, &TColLoadList::AddMyyXP)
          .InXml("AddMomMinor"),
  };
}

TItemFieldTable<TKVTimberPost> TKVTimberPost::MembersAndEffectiveLengthFields() {
  using P = TKVTimberPost;
  const auto data = [](P& p) -> TTimPostData& { return *p.Data; };
  return {
      MemberField<P>(StoredField(MembersKey, "members", "The number of members", TFieldForm::Whole)
                         .In(0, 4, "")
                         .Required(),
                     data, &TTimPostData::TimMembers)
          .InXml("Members"),
      EffectiveLengthField<P>("tx", "le xx", "The major-axis effective length", true),
      EffectiveLengthField<P>("ty", "le yy", "The minor-axis effective length", false),
  };
}

TItemFieldTable<TKVTimberPost> TKVTimberPost::SettingFields() {
  using P = TKVTimberPost;
  return {
      Bound<P>(
          StoredField("tq", "details", "The show details", TFieldForm::Choice)
              .OneOf({"0", "1"})
              .Required(),
          [](P& p, const TFieldValue& v, const std::string&) {
            p.Data->SetShowDetails(v.Index == 1);
          },
          [](P& p) { return p.Loads->WrittenAsRead("tq", p.Data->ShowDetails() ? "1" : "0"); })
          .InXml("ShowDetails", [](P& p) { return std::string(BoolText(p.Data->ShowDetails())); }),
      // Print options design nothing: read by the control line of their key, through this row.
      BlockField<P>(
          StoredField("tp", "print ops", "The print options", TFieldForm::Whole).NotUsed(),
          [](P& p) { return p.Block().PrintOptionsText(p.PrtPrjOps); })
          .InXml("PrtPrjOps"),
      // The flag percentage is a setting of the post like any other: kept with it.
      FlagField<P>("t?"),
  };
}

void TKVTimberPost::AddSaveLines(TStrings& ts) {
  TColLoadList& L = *Loads;
  ts.push_back("Item " + std::to_string(fId) + "=Post or stud");
  ts.push_back(ControlLineText(ControlLines(), "t#", UniqueIdFileText()));
  // Each field's line from its row; the loads where their rows stand.
  AddItemFieldLines(ts, Fields(), *this, Data->Unread, [&](const TStoredField&) {
    const TStoredFieldTable& fields = PostStoredFields();
    const auto held = [&](const std::string& Key, const std::string& Text) {
      return StoredFieldLine(FieldNamed(fields, Key), Text);
    };
    ts.emplace_back();
    // A row that holds no load (the unfilled partner of a load of a block the file cut short,
    // which a design would have dropped) is not written: the file gets back the loads it gave.
    int n = 0;
    for (int i = 0; i < L.Count(); ++i)
      n += L.WrittenRow(*L.Load(i)) ? 1 : 0;
    ts.push_back("    {" + std::to_string(n) + " load" + (n == 1 ? "" : "s") + "}");
    ts.emplace_back();
    for (int i = 0; i < L.Count(); ++i) {
      const TPostLoad* load = L.Load(i);
      if (!L.WrittenRow(*load))
        continue;
      ts.push_back(held("tln", EscapeFreeText(load->LdName())));
      const std::string& xp = load->LoadXP();
      // A totals project writes its loads under the dead key, labelled as totals.
      if (!DeadLive()) {
        ts.push_back(StoredFieldLine(FieldNamed(fields, "tld").LabelledAs("total"), xp));
      } else {
        ts.push_back(held(load->Dur() == duDead ? "tld" : "tll", xp));
      }
      ts.push_back(held("tlo", load->OffsetXP()));
      ts.push_back(held("tlp", load->PositionText()));
      ts.emplace_back();
    }
    ts.insert(ts.end(), {"", "    {end loads}", ""});
  });
  ts.emplace_back();
  AddNoteLines(ts, 't', Data->Notes);
  // A block the file gave without its design line, not designed since, is written as it was read.
  if (!BlockNotDesigned())
    ts.push_back(ControlLineText(ControlLines(), "t!"));
}

void TKVTimberPost::Process(std::string& lcm) {
  if (lcm.size() < 2 || !(lcm[0] == 't'))
    return; // not a post line, or too short to name a key: handed back
  ReadingBlock();
  // Each reader takes the line by emptying it, or leaves it for the queue to report.
  if (ReadControlLine(lcm) || Block().ReadLoadLine(lcm) || ReadStoredLine(lcm) ||
      ReadNoteLine(Data->Notes, lcm))
    return;
  ReadOlderLine(lcm);
}

TColumnBlockReader TKVTimberPost::Block() {
  // The offset and position of a totals project's pair go to its first load, which carries the
  // value; the live line makes its load live.
  return TColumnBlockReader(*Loads, {'t', &PostStoredFields(), DeadLive(), true, false},
                            "Post " + std::to_string(fId),
                            [this](TLoadDur Dur) { return AddLoad(Dur); });
}

const std::vector<TControlLine<TKVTimberPost>>& TKVTimberPost::ControlLines() {
  static const std::vector<TControlLine<TKVTimberPost>> rows = {
      {"t#", "t# [Unique ID]=", false,
       [](TKVTimberPost& p, std::string& lcm) {
         ReadUniqueId(p, FieldValueText(lcm));
         lcm.clear();
         return true;
       }},
      // Written by its row of the table.
      {"tp", "", false,
       [](TKVTimberPost& p, std::string& lcm) {
         return p.Block().ReadPrintOptions(lcm, p.PrtPrjOps, "post");
       }},
      // The design line.
      {"t!", "t!", false,
       [](TKVTimberPost& p, std::string& lcm) {
         lcm.clear();
         p.EndBlock(true);
         return true;
       }},
  };
  return rows;
}

void TKVTimberPost::EndBlock(bool Design) {
  Block().FinishLoadBlock();
  const std::string title = "Post " + std::to_string(fId) + " error";
  // A grade number kept as read is told now, unless the grade's name that follows it decided the
  // grade.
  if (Data->Unread.Holds("tg"))
    TellBlockFault(title, Data->Unread.FaultOf("tg"));
  if (Design) {
    SetEdited(true);
    AutoSelect();
  }
  // A net tension is found only once every load is known: told as the file is opened, as every
  // other fault of the file is.
  TellBlockFault(title, TensionFault(*Loads));
}

void TKVTimberPost::BlockEnded() {
  // A block that ends without its design line (or goes on after it) stays undesigned, to be saved
  // as read; what that line tells is told all the same.
  if (BlockNotDesigned())
    EndBlock(false);
}

bool TKVTimberPost::ReadControlLine(std::string& lcm) {
  return ReadControlLineOf(ControlLines(), *this, lcm);
}

bool TKVTimberPost::ReadStoredLine(std::string& lcm) {
  if (Block().ReadDetailsOrFlagNotGiven(lcm, *Data, "1", "0", "post"))
    return true;
  return Block().ReadStoredLine(
      lcm, Data->Unread,
      [this](const std::string& Key, const TFieldValue& V, const std::string& Text) {
        PlaceItemField(Fields(), *this, Key, V, Text);
      });
}

bool TKVTimberPost::ReadOlderLine(std::string& lcm) {
  TColLoadList& L = *Loads;
  const std::string value = FieldValueText(lcm);
  const char c2 = lcm[1];
  const char c3 = lcm.size() > 2 ? lcm[2] : '\0';
  const std::string item = "Post " + std::to_string(fId);
  switch (c2) {
  case 'a': {
    // An older single load, dead or live.
    const bool live = c3 == 'l';
    const TFieldValue v = ReadStoredField(FieldNamed(PostStoredFields(), "tld"), value, nullptr,
                                          item, live ? "Live load" : "Dead load");
    TPostLoad* load = AddLoad(live ? duLive : duDead);
    load->SetLdName(live ? "Live load" : "Dead load");
    SetLoadValueAsRead(*load, v, value);
    break;
  }
  case 'm':
    // Older forms of the moment about x-x; "tm " gives its description too.
    ReadStoredField(FieldNamed(PostStoredFields(), "tmx"), value, nullptr, item);
    if (c3 == ' ')
      L.AddMomDesc = "Major axis moment";
    L.AddMxxXP = value;
    break;
  case 'q':
  case 'w':
    if (c3 != '+')
      return false;
    (c2 == 'q' ? Data->SetShowDetails(true) : void(Data->TimWet = true));
    break;
  default:
    return false;
  }
  lcm.clear();
  return true;
}

// ---- XML, quality assurance and summary -------------------------------------------------------

void TKVTimberPost::XMLSaveToNode(pugi::xml_node& Node) {
  TColLoadList& L = *Loads;
  auto attr = [&Node](const char* name, const std::string& value) {
    Node.append_attribute(name) = value.c_str();
  };
  attr("ItemType", "Post or stud");
  // Each field by the row that exports it, in the XML's own order.
  const TStoredNumbers& unread = Data->Unread;
  for (const char* name : {"Location", "Length", "Members", "Width", "Depth", "Wet", "GradeNum",
                           "Grade", "K3", "LeMajor", "LeMinor", "AddMomDesc", "AddMomMajor",
                           "AddMomMinor", "ShowDetails", "PrtPrjOps", "Flag"})
    attr(name, ItemFieldXml(Fields(), *this, unread, name));
  // A post not designed for a number of the file that was refused says so, and why.
  if (const std::string fault = unread.Fault(); !fault.empty())
    attr("NotDesigned", fault);
  // A reaction's dead part is exported as the whole reaction, its live part as no load.
  const int n = AddLoadNodes(Node, L, [](std::string xp) {
    if (xp.starts_with("#") && xp.ends_with("D"))
      xp.pop_back();
    else if (xp.starts_with("#") && xp.ends_with("L"))
      xp = "0.00";
    return xp;
  });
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
