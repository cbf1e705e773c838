// Bearing data record operations and the bearing lines of a member's project-file block.
#include "design/DataBearings.h"

#include "design/BS5628.h"
#include "foundation/Dialogs.h"
#include "foundation/Evaluator.h"
#include "foundation/PassFail.h"
#include "foundation/StrUtils.h"
#include "projects/KVHLQueueProcessor.h"
#include "projects/ProjectFile.h"
#include "projects/StoredFields.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

TBearingData MakeDefault(TBeamType type) {
  TBearingData d;
  d.BeamType = type;
  for (int end = 1; end <= 2; ++end) {
    d.MasonryStress[end] = 0.7f;
    d.BearWid[end] = 100;
  }
  return d;
}

void CheckEnd(int end) {
  if (end != 1 && end != 2) {
    throw std::out_of_range("TBearingData: bearing end " + std::to_string(end) + " is not 1 or 2");
  }
}

// Where a line of an end's additional load that the file did not give is kept ('+' the
// description, 'd' the dead, 'l' the live value): under a key of no line.
std::string AdditionalLoadLineKey(int End, char Line) {
  return std::to_string(End) + "+" + Line + " none";
}
} // namespace

TBearingLoadFactor& TBearingLoadFactor::operator=(float Factor) {
  if (Factor == fValue)
    return *this;
  // The factor the file writes, read back as the file is read. A split that falls between two
  // such factors (67 % live is 1.534) takes the greater, so the design is never lighter than the
  // split typed.
  double written = 0;
  const double up = std::ceil(static_cast<double>(Factor) * 100.0 - 1e-3) / 100.0;
  if (std::isfinite(Factor) && TryDotStrToFloat(FloatStrFixedDot(up, 2, false), written))
    fValue = static_cast<float>(written);
  else
    fValue = Factor;
  return *this;
}

namespace {
// The decimals, Least or more, with which Value is written so that it reads back as the same value:
// what a file gives with more decimals than the program writes is designed with, and so written
// back with, all of them.
int DecimalsReadBack(float Value, int Least) {
  if (!std::isfinite(Value))
    return Least;
  constexpr int most = 9; // a single-precision value needs no more
  for (int n = Least; n < most; ++n)
    if (double back = 0; TryDotStrToFloat(FloatStrFixedDot(Value, n, false), back) &&
                         static_cast<float>(back) == Value)
      return n;
  return std::max(Least, most);
}
} // namespace

std::string LoadFactorFileText(float Factor) {
  return FloatStrFixedDot(Factor, DecimalsReadBack(Factor, 2), false);
}

std::string LoadFactorShown(float Factor) {
  return FloatStrFixed(Factor, DecimalsReadBack(Factor, 2), false);
}

void TBearingData::CopyFrom(const TBearingData& source) {
  if (this != &source) {
    *this = source;
  }
}

std::string TBearingData::ReadFault() const {
  // Only a padstone or a plate writes, and is designed from, these numbers.
  std::string ends;
  for (int end = 1; end <= 2; ++end)
    if (BTyp[end] == btPadstone || BTyp[end] == btBearingPlate)
      ends += static_cast<char>('0' + end);
  // A type that was no type: what the end is, and so whether it designs anything, is not known.
  for (int end = 1; end <= 2; ++end)
    if (std::string fault = Unread.FaultOf(std::to_string(end) + "t"); !fault.empty())
      return fault;
  // A load factor designs nothing in a project of dead and live loads: one refused there was told
  // as not used when it was read.
  const bool factorUsed = !PrjInfo.DeadLive();
  if (!ends.empty())
    for (const std::string& fault : Unread.Faults(ends))
      if (factorUsed || (fault != Unread.FaultOf("1f") && fault != Unread.FaultOf("2f")))
        return fault;
  // An additional load is evaluated with the reaction whatever the end's type: a unit that is not
  // its own is told when the file is read, never met by the design as a text to correct.
  for (int end = 1; end <= 2; ++end) {
    if (!IncAddLoad[end])
      continue;
    for (const bool dead : {true, false})
      if (std::string fault = Unread.FaultOf(AdditionalLoadKey(end, dead)); !fault.empty())
        return fault;
    for (const std::string* xp : {&AddLoadDeadXP[end], &AddLoadLiveXP[end]})
      if (std::string fault = AdditionalLoadFault(end, *xp); !fault.empty())
        return fault;
  }
  return {};
}

std::string TBearingData::LoadFactorText() const {
  return Unread.Saved("1f", Unread.Saved("2f", LoadFactorFileText(Factor)));
}

std::string TBearingData::LoadFactorFault() const {
  for (const char* key : {"1f", "2f"})
    if (std::string fault = Unread.FaultOf(key); !fault.empty())
      return fault;
  if (Factor != 0 && !(Factor >= 1.4f && Factor <= 1.6f))
    return "Bearing load factor \"" + LoadFactorText() + "\" is outside the range 1.4 to 1.6";
  return {};
}

bool StandsForMasonryReference(const std::string& Ref, double Strength) {
  return !Ref.empty() && std::fabs(static_cast<double>(MasonryDesignStrength(Ref)) - Strength) <=
                             SameMasonryStrength;
}

std::string AdditionalLoadKey(int End, bool Dead) {
  return std::to_string(End) + (Dead ? "+d" : "+l");
}

std::string AdditionalLoadFault(int End, const std::string& XP,
                                std::optional<std::string_view> Typed) {
  if (XP.starts_with('#') || XP.starts_with('?'))
    return {};
  // A unit that is not the load's first, as the editor says it; then whatever else keeps the text
  // from being evaluated ("1/0", a number beyond range), quoted as the user gave it.
  std::string fault = ExprUnitFault(XP, euKN);
  double load = 0;
  if (fault.empty())
    fault = Typed ? TypedExprFault(*Typed, load, euKN) : HeldExprFault(XP, load, euKN);
  if (fault.empty())
    return {};
  const std::string quoted = Typed ? std::string(*Typed) : XP;
  return "Bearing R" + std::to_string(End) + " additional load \"" + quoted + "\": " + fault;
}

bool TBearingData::IsBearPlate(int end) const {
  CheckEnd(end);
  return BTyp[end] == btBearingPlate;
}

bool TBearingData::IsPadstone(int end) const {
  CheckEnd(end);
  return BTyp[end] == btPadstone;
}

TBearingData& DefaultSteelBearingData() {
  static TBearingData data = MakeDefault(btSteel);
  return data;
}

TBearingData& DefaultTimberBearingData() {
  static TBearingData data = MakeDefault(btTimber);
  return data;
}

void FreeDefaultBearingData() {
  TBearingData& steel = DefaultSteelBearingData();
  steel = TBearingData{};
  steel.BeamType = btSteel;
  TBearingData& timber = DefaultTimberBearingData();
  timber = TBearingData{};
  timber.BeamType = btTimber;
}

void ResetDefaultBearingData() {
  DefaultSteelBearingData() = MakeDefault(btSteel);
  DefaultTimberBearingData() = MakeDefault(btTimber);
}

std::string BearingTypeName(int t) {
  switch (t) {
  case 1:
    return "User-defined";
  case 2:
    return "Padstone";
  case 3:
    return "Bearing plate";
  default:
    return "None";
  }
}

namespace {

// A timber member writes the strength with decimals by magnitude; a steel member with three.
std::string MasonryStressText(const TBearingData& data, float stress) {
  if (data.IsStlBeam()) {
    return FloatStrFixedDot(stress, 3, false);
  }
  if (stress == 0.0f) {
    return "0.000";
  }
  const float a = stress < 0 ? -stress : stress;
  const int decimals = a < 1 ? 4 : a < 10 ? 3 : a < 100 ? 2 : a < 1000 ? 1 : 0;
  return FloatStrFixedDot(stress, decimals, false);
}

// The strength of an end as its line holds it. One entered (no masonry reference gives it) is
// designed with as it stands, so it is written with more decimals where it has them ("0.8175"
// from a file, or 12.345 typed for a timber beam); one a reference gives is written as above.
std::string MasonryStressLineText(const TBearingData& data, int end) {
  const float stress = data.MasonryStress[end];
  const std::string text = MasonryStressText(data, stress);
  if (!data.MasRef[end].empty() || !std::isfinite(stress))
    return text;
  const auto point = text.find('.');
  const int least = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
  const int decimals = DecimalsReadBack(stress, least);
  return decimals == least ? text : FloatStrFixedDot(stress, decimals, false);
}

// The type's value as written: its digit and its name in brackets.
const char* TypeValueText(std::uint8_t type) {
  switch (type) {
  case btUserDefined:
    return "1 [user-defined]";
  case btPadstone:
    return "2 [padstone]";
  case btBearingPlate:
    return "3 [bearing plate]";
  default:
    return "0 [none]";
  }
}

} // namespace

namespace {

// A type is written as its digit and its name in brackets ("2 [padstone]"); the digit is read
// whole: "3.9" is no plate, nor "1e9" a user-defined bearing, and an empty type is no type either
// (read as none it would drop the end's padstone or plate, and every line of its group, from the
// next save).
std::string TypeDigits(const std::string& Text) {
  std::string digits = Text;
  if (const auto bracket = digits.find('['); bracket != std::string::npos && digits.ends_with(']'))
    digits = digits.substr(0, bracket);
  return TrimStr(digits);
}

std::string BearingTypeCheck(const std::string& Text) {
  const std::string d = TypeDigits(Text);
  if (d.size() == 1 && d[0] >= '0' && d[0] <= '3')
    return {};
  return "\"" + Text + "\" is not 0, 1, 2 or 3";
}

// A masonry reference is one of 14 characters that the masonry tables read to a strength (or
// none: the strength is then entered).
std::string MasonryRefCheck(const std::string& Text) {
  const std::string ref = MasonryRefDotted(Text);
  if (ref.empty() || (ref.size() == 14 && !MasonryDesignStrengthLine(ref).empty() &&
                      MasonryDesignStrength(ref) > 0))
    return {};
  return "\"" + Text + "\" is not a masonry reference";
}

const char* HeightField(const TBearingData& data, int end) {
  return data.BTyp[end] == btBearingPlate ? "plate thickness" : "padstone height";
}

// ---- One end's rows: what each reads, places, writes and exports ----------------------------
// A refused text of an end is kept under the end digit and the key letter ("1s"), not under the
// row's key: the rows keep and give back their own, and the store their writer is given is empty.

std::string EndKey(const TBearingEnd& E, char Letter) {
  return std::to_string(E.End) + Letter;
}

// The text of the end's line of Letter: the text read while it was refused, else Written.
std::string EndSaved(const TBearingEnd& E, char Letter, const std::string& Written) {
  return E.Data.Unread.Saved(EndKey(E, Letter), Written);
}

bool PadOrPlate(const TBearingEnd& E) {
  return E.Data.BTyp[E.End] == btPadstone || E.Data.BTyp[E.End] == btBearingPlate;
}

// A value that is one of the field's form but none the bearing can have, refused as read under
// Letter and named as Field.
void RefuseAtEnd(const TBearingEnd& E, char Letter, const std::string& Field,
                 const std::string& Text, const std::string& Why) {
  const std::string key = EndKey(E, Letter);
  E.Data.Unread.Refuse(key, Field, Text, Why);
  if (E.ToldHere)
    ShowTaskWarning(E.Item + " error", E.Data.Unread.FaultOf(key) +
                                           " in the project file: it is not used, and is kept as "
                                           "read");
}

// A size in whole mm from Least to MostBearingSize.
void PlaceSize(const TBearingEnd& E, const TFieldValue& V, const std::string& Text, char Letter,
               const std::string& Field, int Least, TBearingEnds<int>& Into) {
  if (!V.Read)
    return;
  const int n = static_cast<int>(V.Number);
  if (n < Least)
    RefuseAtEnd(E, Letter, Field, Text, Least > 0 ? "is not above 0" : "is below 0");
  else if (n > MostBearingSize)
    RefuseAtEnd(E, Letter, Field, Text, "is more than " + std::to_string(MostBearingSize) + " mm");
  else
    Into[E.End] = n;
}

void PlaceBearingType(TBearingEnd& E, const TFieldValue& V, const std::string& Text) {
  TBearingData& data = E.Data;
  data.UnreadTypeLines[E.End].clear();
  data.BTyp[E.End] = V.Read ? static_cast<std::uint8_t>(TypeDigits(Text)[0] - '0') : btNone;
  data.IncAddLoad[E.End] = false;
  data.Details[E.End].clear();
  // The type line starts the end's group: an additional load read before it is no longer the
  // end's.
  for (const bool dead : {true, false})
    data.Unread.Forget(AdditionalLoadKey(E.End, dead));
  for (const char line : {'+', 'd', 'l'})
    data.Unread.Forget(AdditionalLoadLineKey(E.End, line));
}

// The additional load of Field ("Bearing R1 additional load") as told: its dead or live value in a
// project of dead and live loads, the whole load in one of totals.
std::string AdditionalLoadNamed(const std::string& Field, bool Dead, bool DeadLive) {
  return Field + (Dead ? " (dead)" : DeadLive ? " (live)" : "");
}

// A value of the end's additional load the bearing is designed with: the live (or total) one,
// and the dead one where the project enters dead and live loads.
bool AdditionalLoadDesigned(const TBearingEnd& E, bool Dead) {
  return !Dead || E.DeadLive;
}

// A line of the end's additional load is read (Line as for AdditionalLoadLineKey). The first one
// read starts the load, and until its other lines are read they are lines the file did not give,
// which the save does not write: written without a text, a value line would be one given no text.
// The writer gives a load all three lines, so a value the bearing is designed with that has no line
// is no load of 0: it is told as not given, and the beam is not designed, until its line is read.
// A description (which may be empty) or a dead value of a project of totals (written empty) that
// has no line is read as the empty text the writer would have given.
void StartAdditionalLoadLine(TBearingEnd& E, char Line, const std::string& Field) {
  TBearingData& data = E.Data;
  if (!data.IncAddLoad[E.End]) {
    data.IncAddLoad[E.End] = true;
    for (const char other : {'+', 'd', 'l'})
      data.Unread.KeepAsRead(AdditionalLoadLineKey(E.End, other), Field, "");
    for (const bool dead : {true, false})
      if (AdditionalLoadDesigned(E, dead))
        data.Unread.Refuse({AdditionalLoadKey(E.End, dead),
                            AdditionalLoadNamed(Field, dead, E.DeadLive), "", "is not given",
                            TFieldFault::TKind::NotGiven});
  }
  data.Unread.Forget(AdditionalLoadLineKey(E.End, Line));
}

void PlaceAdditionalLoad(TBearingEnd& E, bool Dead, const std::string& Field,
                         const std::string& Text) {
  TBearingData& data = E.Data;
  StartAdditionalLoadLine(E, Dead ? 'd' : 'l', Field);
  (Dead ? data.AddLoadDeadXP : data.AddLoadLiveXP)[E.End] = Text;
  // A load the bearing is designed with given no text is no load: designed as 0, the padstone or
  // plate would be sized without it, and the save would write the 0 in its place. It is kept as
  // read, and the beam tells it and is not designed, as for a text that is no load; a later line
  // with a text forgets it.
  const std::string key = AdditionalLoadKey(E.End, Dead);
  if (TrimStr(Text).empty() && AdditionalLoadDesigned(E, Dead))
    data.Unread.Refuse(key, AdditionalLoadNamed(Field, Dead, E.DeadLive), Text, "is not given");
  else
    data.Unread.Forget(key);
}

void PlaceLoadFactor(TBearingEnd& E, const TFieldValue& V, const std::string& Field,
                     const std::string& Text) {
  // One factor, written with each end: a later line that is a number does not make an earlier
  // one that was none good. A factor outside 1.4 to 1.6 is none the bearings are designed with:
  // it is kept as read, not held to the nearer end. A factor in range is taken as the file gives
  // it, every decimal of it. A project of dead and live loads uses none: a number there is
  // ignored, and a text that is none is told as not used and kept as read.
  if (!V.Read || E.DeadLive)
    return;
  const float factor = static_cast<float>(V.Number);
  if (factor < 1.4f || factor > 1.6f)
    RefuseAtEnd(E, 'f', Field, Text, "is outside the range 1.4 to 1.6");
  else
    E.Data.Factor.SetAsRead(factor);
}

void PlaceMasonryStrength(TBearingEnd& E, const TFieldValue& V, const std::string& Field,
                          const std::string& Text) {
  TBearingData& data = E.Data;
  // The strength is the masonry's when no reference gives it: one of 0 or less (or none) is no
  // masonry to design on, and is told and kept as read rather than designed on 0.7 N/mm2. With a
  // reference, read before it, the design takes the reference's strength: a strength further
  // from it than one the bearing page keeps the reference for (0, written before the first
  // design, aside) is told and kept as read rather than replaced by it.
  if (!V.Read)
    return;
  const float stress = static_cast<float>(V.Number);
  const std::string& ref = data.MasRef[E.End];
  const float fromRef = ref.empty() ? 0.0f : MasonryDesignStrength(ref);
  if (ref.empty() && !(stress > 0)) {
    RefuseAtEnd(E, 's', Field, Text, "is not above 0");
    return;
  }
  // A strength as close as that stands for the reference's: the one designed with and written.
  if (!ref.empty() && stress != 0 && !StandsForMasonryReference(ref, V.Number)) {
    RefuseAtEnd(E, 's', Field, Text,
                "is not " + MasonryStressText(data, fromRef) +
                    ", the strength of its masonry reference " + ref);
    return;
  }
  data.MasonryStress[E.End] = ref.empty() || stress == 0 ? stress : fromRef;
}

// The rows of end End's lines, keyed Prefix ("bb" or "tb") + the end digit + the key letter, in
// the order they are written. The lines of a padstone's or plate's group (masonry, strength,
// sizes, flag, factor) are written for a padstone or a plate, and for any other end only when one
// was refused when read (it goes back as read: nothing the file held is dropped).
TItemFieldTable<TBearingEnd> MakeBearingEndFields(const std::string& Prefix, int End) {
  using E = TBearingEnd;
  const std::string p = Prefix + std::to_string(End);
  const std::string R = "Bearing R" + std::to_string(End) + " ";
  // A line of a padstone's or plate's group: written for one, or when refused when read.
  const auto inGroup = [](char Letter) {
    return [Letter](E& e) { return PadOrPlate(e) || e.Data.Unread.Holds(EndKey(e, Letter)); };
  };
  // Its text: the padstone's or plate's Value, the text read while refused.
  const auto groupText = [](char Letter, std::function<std::string(const E&)> Value) {
    return [Letter, Value](E& e) { return EndSaved(e, Letter, PadOrPlate(e) ? Value(e) : ""); };
  };
  // A padstone's or plate's size as the XML exports it.
  const auto sizeXml = [](char Letter, TBearingEnds<int> TBearingData::*Member) {
    return [Letter, Member](E& e) {
      return EndSaved(e, Letter, std::to_string((e.Data.*Member)[e.End]));
    };
  };
  const auto size = [](char Letter, std::string Field, int Least,
                       TBearingEnds<int> TBearingData::*Into) {
    return [Letter, Field, Least, Into](E& e, const TFieldValue& v, const std::string& Text) {
      PlaceSize(e, v, Text, Letter, Field, Least, e.Data.*Into);
    };
  };
  const std::string addLoad = R + "additional load";
  // The dead or the live value of the additional load.
  const auto additionalLoad = [p, addLoad](bool Dead) {
    return Bound<E>(
               StoredField(p + (Dead ? "+dead" : "+live"), Dead ? "add dead" : "add live", addLoad,
                           TFieldForm::Text),
               [addLoad, Dead](E& e, const TFieldValue&, const std::string& Text) {
                 PlaceAdditionalLoad(e, Dead, addLoad, Text);
               },
               [Dead](E& e) { return (Dead ? e.Data.AddLoadDeadXP : e.Data.AddLoadLiveXP)[e.End]; })
        .WrittenWhen([Dead](E& e) {
          return e.Data.IncAddLoad[e.End] &&
                 !e.Data.Unread.Holds(AdditionalLoadLineKey(e.End, Dead ? 'd' : 'l'));
        })
        .InXml(Dead ? "AddLoadDead" : "AddLoadLive");
  };
  const std::string strength = R + "masonry strength";
  const std::string factor = R + "load factor";
  return {
      // The exported type is its name; one refused when read is exported as read, as the file
      // gets it back.
      Bound<E>(
          StoredField(p + "t", "bearing type", R + "type", TFieldForm::Text)
              .CheckedBy(BearingTypeCheck),
          [](E& e, const TFieldValue& v, const std::string& Text) { PlaceBearingType(e, v, Text); },
          [](E& e) { return EndSaved(e, 't', TypeValueText(e.Data.BTyp[e.End])); })
          .InXml(
              "Type", [](E& e) { return EndSaved(e, 't', BearingTypeName(e.Data.BTyp[e.End])); },
              false),
      // The additional load: its description (a free text, written escaped), its dead and its
      // live value, written while the end has one. The design evaluates an additional load with
      // the reaction, and names a faulty one.
      Bound<E>(
          StoredField(p + "+", "add desc", R + "additional load description", TFieldForm::Text),
          [addLoad](E& e, const TFieldValue&, const std::string& Text) {
            StartAdditionalLoadLine(e, '+', addLoad);
            e.Data.AddLoadDesc[e.End] = UnescapeFreeText(Text);
          },
          [](E& e) { return EscapeFreeText(e.Data.AddLoadDesc[e.End]); })
          .WrittenWhen([](E& e) {
            return e.Data.IncAddLoad[e.End] &&
                   !e.Data.Unread.Holds(AdditionalLoadLineKey(e.End, '+'));
          })
          .InXml("Data.AddLoadDesc", [](E& e) { return e.Data.AddLoadDesc[e.End]; }),
      additionalLoad(true),
      additionalLoad(false),
      Bound<E>(
          StoredField(p + "m", "masonry desc", R + "masonry reference", TFieldForm::Text)
              .CheckedBy(MasonryRefCheck),
          [](E& e, const TFieldValue& v, const std::string& Text) {
            const std::string& ref = e.Data.MasRef[e.End] = MasonryRefDotted(Text);
            // The design takes the strength the reference gives, whether the file gives no
            // strength line or one before the reference: so held, it is written as the
            // reference's, and read back after the reference it is that strength, not one
            // refused as another. A strength line after the reference is read against it.
            if (v.Read && !ref.empty())
              e.Data.MasonryStress[e.End] = MasonryDesignStrength(ref);
          },
          [](E& e) { return EndSaved(e, 'm', MasonryRefDotted(e.Data.MasRef[e.End])); })
          // At any other end, also while the strength is kept as refused against the reference:
          // reopened without it, the strength would be read as given and dropped from the save.
          .WrittenWhen([inGroup](E& e) {
            return inGroup('m')(e) ||
                   (e.Data.Unread.Holds(EndKey(e, 's')) && !e.Data.MasRef[e.End].empty());
          })
          .InXml(
              "MasonryRef", [](E& e) { return MasonryRefDotted(e.Data.MasRef[e.End]); }, false),
      // The XML writes every strength with 3 decimals.
      Bound<E>(
          StoredField(p + "s", "masonry strength", strength, TFieldForm::Number).Required(),
          [strength](E& e, const TFieldValue& v, const std::string& Text) {
            PlaceMasonryStrength(e, v, strength, Text);
          },
          groupText('s', [](const E& e) { return MasonryStressLineText(e.Data, e.End); }))
          .WrittenWhen(inGroup('s'))
          .InXml(
              "MasonryStrength",
              [](E& e) {
                return EndSaved(e, 's', FloatStrFixedDot(e.Data.MasonryStress[e.End], 3, false));
              },
              false),
      Bound<E>(StoredField(p + "w", "width", R + "width", TFieldForm::Whole).Required(),
               size('w', R + "width", 1, &TBearingData::BearWid),
               groupText('w', [](const E& e) { return std::to_string(e.Data.BearWid[e.End]); }))
          .WrittenWhen(inGroup('w'))
          .InXml("Width", sizeXml('w', &TBearingData::BearWid), false),
      Bound<E>(StoredField(p + "l", "length", R + "length", TFieldForm::Whole).Required(),
               size('l', R + "length", 0, &TBearingData::BearLen),
               groupText('l', [](const E& e) { return std::to_string(e.Data.BearLen[e.End]); }))
          .WrittenWhen(inGroup('l'))
          .InXml("Length", sizeXml('l', &TBearingData::BearLen), false),
      // "%": the padstone's height or the plate's thickness, by the end's type, which also labels
      // the line. The XML names a plate's "PlateThk".
      Bound<E>(
          StoredField(p + "p", "pad ht", R + "%", TFieldForm::Whole).Required(),
          [R](E& e, const TFieldValue& v, const std::string& Text) {
            PlaceSize(e, v, Text, 'p', R + HeightField(e.Data, e.End), 0, e.Data.BearHt);
          },
          groupText('p', [](const E& e) { return std::to_string(e.Data.BearHt[e.End]); }))
          .LabelBy([](E& e) {
            return std::string(e.Data.BTyp[e.End] == btPadstone ? "pad ht" : "plate thickness");
          })
          .WrittenWhen(inGroup('p'))
          .InXml("PadstoneHt", sizeXml('p', &TBearingData::BearHt), false),
      // A padstone's flag; a plate uses none, but one refused when read is not dropped.
      Bound<E>(
          StoredField(p + "u", "unreinf", R + "unreinforced flag", TFieldForm::Choice)
              .OneOf({"0", "1"})
              .Required(),
          [](E& e, const TFieldValue& v, const std::string&) {
            if (v.Read && v.Index >= 0)
              e.Data.UnreinfPS[e.End] = v.Index == 1;
          },
          [](E& e) {
            const bool pad = e.Data.BTyp[e.End] == btPadstone;
            return EndSaved(e, 'u', pad ? (e.Data.UnreinfPS[e.End] ? "1" : "0") : "");
          })
          .WrittenWhen([](E& e) {
            return e.Data.BTyp[e.End] == btPadstone || e.Data.Unread.Holds(EndKey(e, 'u'));
          })
          .InXml(
              "UnreinfPadstone",
              [](E& e) { return EndSaved(e, 'u', BoolText(e.Data.UnreinfPS[e.End])); }, false),
      // The load factor of a project that enters total loads. A factor never given (a new
      // bearing holds 0) is designed with as the nearer end of 1.4 to 1.6, and so written: 0
      // read back is no factor the bearings are designed with.
      Bound<E>(
          StoredField(p + "f", "load factor", factor, TFieldForm::Number).Required(),
          [factor](E& e, const TFieldValue& v, const std::string& Text) {
            PlaceLoadFactor(e, v, factor, Text);
          },
          groupText('f',
                    [](const E& e) {
                      return LoadFactorFileText(
                          std::clamp(static_cast<float>(e.Data.Factor), 1.4f, 1.6f));
                    }))
          .WrittenWhen([](E& e) {
            return (PadOrPlate(e) && !e.DeadLive) || e.Data.Unread.Holds(EndKey(e, 'f'));
          }),
  };
}

// What ends the sentence of a refused line given no text, by its key letter.
std::string EmptyWhyOf(char Letter) {
  switch (Letter) {
  case 'f':
    return "is not a number";
  case 'l':
  case 'p':
  case 'w':
    return "is not a whole number";
  case 's':
    return "is not above 0";
  case 'u':
    return "is not 0 or 1";
  default:
    return {};
  }
}

// The end of the record whose lines are written or exported: the rows' writers only read it.
TBearingEnd EndOf(const TBearingData& data, int end, bool deadLive) {
  return {const_cast<TBearingData&>(data), end, deadLive, false, {}};
}

} // namespace

const TItemFieldTable<TBearingEnd>& BearingEndFields(TBeamType Type, int End) {
  CheckEnd(End);
  static const std::array<TItemFieldTable<TBearingEnd>, 2> steel = {MakeBearingEndFields("bb", 1),
                                                                    MakeBearingEndFields("bb", 2)};
  static const std::array<TItemFieldTable<TBearingEnd>, 2> timber = {MakeBearingEndFields("tb", 1),
                                                                     MakeBearingEndFields("tb", 2)};
  return (Type == btSteel ? steel : timber)[End - 1];
}

const TStoredFieldTable& BearingStoredFields(TBeamType Type) {
  const auto both = [](TBeamType T) {
    TStoredFieldTable rows = StoredFieldsOf(BearingEndFields(T, 1));
    const TStoredFieldTable second = StoredFieldsOf(BearingEndFields(T, 2));
    rows.insert(rows.end(), second.begin(), second.end());
    return rows;
  };
  static const TStoredFieldTable steel = both(btSteel);
  static const TStoredFieldTable timber = both(btTimber);
  return Type == btSteel ? steel : timber;
}

std::string BearingEndXml(const TBearingData& data, int end, std::string_view Name) {
  // No value the rows export depends on how the project enters its loads.
  TBearingEnd e = EndOf(data, end, false);
  return ItemFieldXml(BearingEndFields(data.BeamType, end), e, TStoredNumbers(), Name);
}

void AddBearingSaveLines(const TBearingData& data, bool deadLive, std::vector<std::string>& lines) {
  const TStoredNumbers none; // each row writes the text its end keeps refused itself
  const auto noBlock = [](const TStoredField&) {};
  for (int end = 1; end <= 2; ++end) {
    const std::string digit = std::to_string(end);
    const std::string p = (data.IsStlBeam() ? "bb" : "tb") + digit;
    const TItemFieldTable<TBearingEnd>& rows = BearingEndFields(data.BeamType, end);
    TBearingEnd e = EndOf(data, end, deadLive);
    lines.emplace_back();
    lines.push_back("{bearing R" + digit + "}");
    lines.emplace_back();
    // The type and the additional load; then the padstone's or plate's group, but after a type
    // read as no type every line of the group as read: which of them the end would write is not
    // known.
    AddItemFieldLines(lines, rows, e, none, noBlock, {}, p + "m");
    if (data.Unread.Holds(digit + 't'))
      lines.insert(lines.end(), data.UnreadTypeLines[end].begin(), data.UnreadTypeLines[end].end());
    else
      AddItemFieldLines(lines, rows, e, none, noBlock, p + "m");
    if (data.Details[end].empty()) {
      lines.push_back(p + "/=");
    } else {
      lines.push_back("{bearing " + digit + " notes}");
      for (const std::string& note : data.Details[end]) {
        // The line queue cuts lines at their first ";".
        lines.push_back(p + "/=" + EscapeFreeText(note));
      }
    }
  }
}

namespace {

// Notes and details are free text; any other key without a row is ignored.
void ReadBearingNote(TBearingData& data, const std::string& taken, int end,
                     const std::string& value) {
  const char letter = taken[3];
  if (letter == '/') {
    if (FreeTextValue(taken).empty() && data.Details[end].empty())
      return;
    if (data.BTyp[end] == btNone)
      data.BTyp[end] = btUserDefined;
    data.Details[end].push_back(UnescapeFreeText(FreeTextValue(taken)));
  } else if (letter == 'd') {
    data.Details[end].clear();
    if (!value.empty())
      data.Details[end].push_back(UnescapeFreeText(value));
  }
}

// The row of end End's line whose key letter is Letter (+ "dead" or "live" for an additional
// load's value, by the fifth character as the reader has always told them apart); null for a
// note and a key the bearings do not keep.
const TItemField<TBearingEnd>* BearingRow(const TItemFieldTable<TBearingEnd>& rows,
                                          const TBearingData& data, int end, char Letter,
                                          char Fifth) {
  std::string key = (data.IsStlBeam() ? "bb" : "tb") + std::to_string(end) + Letter;
  if (Letter == '+')
    key += Fifth == 'd' ? "dead" : Fifth == 'l' ? "live" : "";
  for (const TItemField<TBearingEnd>& f : rows)
    if (f.Row.Key == key)
      return &f;
  return nullptr;
}

} // namespace

bool ProcessBearingLine(TBearingData& data, std::string& line, bool deadLive, int itemId) {
  const char* prefix = data.IsStlBeam() ? "bb" : "tb";
  if (line.size() < 3 || line.compare(0, 2, prefix) != 0 || line[2] < '0' || line[2] > '9') {
    return false; // a timber line "tb " is the member's width, not a bearing line
  }
  const std::string taken = line;
  line.clear();
  if (taken.size() < 5) {
    return true;
  }
  const int end = taken[2] == '2' ? 2 : 1;
  const std::string value = FieldValueText(taken);
  const char letter = taken[3];
  const bool typeRefused = data.Unread.Holds(std::to_string(end) + 't');
  // While the end's type is one refused, the lines of its group are kept as read to go back so.
  if (typeRefused && std::string("mswlpuf").find(letter) != std::string::npos)
    data.UnreadTypeLines[end].push_back(taken);
  const TItemFieldTable<TBearingEnd>& rows = BearingEndFields(data.BeamType, end);
  const TItemField<TBearingEnd>* row = BearingRow(rows, data, end, letter, taken[4]);
  if (row == nullptr) {
    ReadBearingNote(data, taken, end, value);
    return true;
  }
  // A padstone or a plate is designed from the numbers of its group; an end that is neither
  // designs nothing from them, and one it cannot read is told here as not used (the beam tells
  // those its design depends on, once its block is read). A type, and an additional load, always
  // count.
  const bool designs = data.BTyp[end] == btPadstone || data.BTyp[end] == btBearingPlate;
  const bool always = letter == 't' || letter == '+';
  // The load factor factors the reactions of a project that enters total loads only.
  const bool used = (always || designs || typeRefused) && !(letter == 'f' && deadLive);
  // Lines read for no item of the project (number 0: the copy of a beam being made from its
  // lines) tell nothing: the beam they were written from told its refused fields when it was
  // read. The copy keeps them as read all the same, to save them back.
  const bool toldHere = !used && itemId > 0;
  TBearingEnd e{data, end, deadLive, toldHere, "Beam " + std::to_string(itemId)};
  if (letter == '+') {
    // An additional load is any text, its description a free text: the design evaluates the
    // load with the reaction, and names a faulty one.
    const std::string text = row->Row.Key.ends_with('+') ? FreeTextValue(taken) : value;
    TFieldValue v;
    v.Read = true;
    v.Text = TrimStr(text);
    PlaceItemField(rows, e, row->Row.Key, v, text);
    return true;
  }
  const TFieldValue v =
      KeepStoredField(row->Row, value, data.Unread, e.Item, !toldHere, EndKey(e, letter),
                      EmptyWhyOf(letter), letter == 'p' ? HeightField(data, end) : "");
  PlaceItemField(rows, e, row->Row.Key, v, value);
  return true;
}
