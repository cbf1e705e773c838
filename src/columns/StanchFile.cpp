// The steel column in the project file (its keyed "a" lines, also the older forms), in the XML
// export and in the quality-assurance file.
#include "columns/BasePlate.h"
#include "columns/ColumnFileLines.h"
#include "columns/ColumnInputs.h"
#include "columns/KVHLBaseStanch.h"
#include "design/BaseSteelSec.h"
#include "design/BeamSteelData.h"
#include "design/DesignNumbers.h"
#include "design/SteelSectionList.h"
#include "foundation/Dialogs.h"
#include "foundation/StrUtils.h"
#include "projects/KVHLQueueProcessor.h"
#include "projects/ProjectFile.h"

#include <cmath>
#include <pugixml.hpp>
#include <string_view>
#include <utility>
#include <vector>

namespace {

std::string Fixed3(float x) {
  return FloatStrFixedDot(x, 3, false);
}

// QA number: the decimals go by the value's size, in file form.
std::string QANumber(float x) {
  return FloatStrFixedDot(x, MagnitudeDecimals(std::fabs(x)), false);
}

// The concrete grade with the greatest fcu not above the value; C16/20 below 20.
TConcGrade ConcGradeOfFcu(int fcu) {
  TConcGrade g = C1620;
  for (int i = C1620; i <= C4050; ++i)
    if (ConcGradeFcu(static_cast<TConcGrade>(i)) <= fcu)
      g = static_cast<TConcGrade>(i);
  return g;
}

// The families of an "au" value: an older bit set when it starts with a digit. None given is UC,
// as the column's editor writes a choice among no ticked types.
std::string FamiliesOf(const std::string& value) {
  if (TrimStr(value).empty())
    return "C";
  std::string use = value;
  if (value[0] >= '0' && value[0] <= '9') {
    const int bits = StrToIntOrZero(value);
    use = (bits & 1) ? "B" : "";
    const char letters[] = {'C', 'J', 'P', 'N', 'R', 'S', 'T'};
    for (int k = 0; k < 7; ++k)
      if (bits & (2 << k))
        use += letters[k];
  }
  return use.empty() ? "C" : use;
}

// The families of an "au" value: letters, or an older bit set, a whole number of 0 to 255.
std::string SectionTypesCheck(const std::string& Text) {
  const std::string t = TrimStr(Text);
  if (t.empty() || !(t[0] >= '0' && t[0] <= '9'))
    return {};
  TStoredNumbers once;
  if (int bits = 0; !once.ReadWhole("au", "", t, bits) || bits < 0 || bits > 255)
    return "\"" + Text +
           "\" is not a set of section types (letters, or a whole number of 0 to 255)";
  return {};
}

// The own weight of the older form of a column ("aao"), which no line of today's block holds: a
// number, read whole, that becomes a load of the column.
const TStoredField& OwnWeightField() {
  static const TStoredField f = StoredField("aao", "", "The own weight", TFieldForm::Number);
  return f;
}

// The section a column checks, by its designation ("an"): read by its control line, this row names
// it when the line gives none.
const TStoredField& UserSizeField() {
  static const TStoredField f =
      StoredField("an", "user size", "The section", TFieldForm::Text).Required();
  return f;
}

// The most a concrete under a base plate is given, N/mm2.
constexpr int MaxConcreteFcu = 100;

} // namespace

void TBaseStanchion::AddSaveLines(TStrings& ts) {
  TColLoadList& L = *Loads;
  const TColumnData& d = *Data;
  const TStoredFieldTable& fields = ColumnStoredFields();
  // A load's field, whose text the column holds as read, whatever it is.
  const auto held = [&](const char* Key, const std::string& Text) {
    return StoredFieldLine(FieldNamed(fields, Key), Text);
  };
  const auto loads = [&](const TStoredField&) {
    ts.emplace_back();
    ts.push_back("{*** LOADS ***}");
    // A row that holds no load (the unfilled partner of a load of a block the file cut short,
    // which a design would have dropped) is not written: the file gets back the loads it gave.
    int written = 0;
    for (int i = 0; i < L.Count(); ++i) {
      const TBaseColLoad& l = *L.Load(i);
      if (!L.WrittenRow(l))
        continue;
      ts.emplace_back();
      ts.push_back("{Load " + std::to_string(++written) + "}");
      ts.push_back(held("aln", EscapeFreeText(l.LdName())));
      ts.push_back(held(l.Dur() == duLive ? "all" : "ald", l.LoadXP()));
      ts.push_back(held("alo", l.OffsetXP()));
      ts.push_back(held("alp", l.PositionText()));
    }
    ts.emplace_back();
  };
  ts.push_back("Item " + std::to_string(fId) + "=A column: " + ReplaceChar(U';', U' ', L.Location));
  ts.push_back(ControlLineText(ControlLines(), "az"));
  ts.push_back(ControlLineText(ControlLines(), "a#", UniqueIdFileText()));
  // Each field's line from its row; the loads where their rows stand, the section checked after
  // the check order, the notes before the flag percentage.
  AddItemFieldLines(ts, Fields(), *this, d.Unread, loads, {}, "ap");
  if (d.Unread.Holds("an"))
    ts.push_back(ControlLineText(ControlLines(), "an", d.Unread.Saved("an", "")));
  else if (d.StlSort() == soCheck && !d.Unread.Holds(NoCheckSectionKey) &&
           (SectionGiven || !BlockNotDesigned()))
    if (const TBaseStlSection* s = Section())
      ts.push_back(ControlLineText(ControlLines(), "an", s->Name()));
  AddItemFieldLines(ts, Fields(), *this, d.Unread, loads, "ap", "a?");
  AddNoteLines(ts, 'a', d.Notes);
  AddItemFieldLines(ts, Fields(), *this, d.Unread, loads, "a?");
  // A block the file gave without its design line, not designed since, is written as it was read:
  // its reopening gives the same column, loads in the same order, not one designed behind the
  // engineer's back.
  if (!BlockNotDesigned())
    ts.push_back(ControlLineText(ControlLines(), "ac"));
}

const TStoredFieldTable& ColumnStoredFields() {
  static const TStoredFieldTable fields = StoredFieldsOf(TBaseStanchion::Fields());
  return fields;
}

const TItemFieldTable<TBaseStanchion>& TBaseStanchion::Fields() {
  using C = TBaseStanchion;
  // The loads' fields, read and written by the load block, stand between the kind's own.
  static const TItemFieldTable<C> fields = JoinedFieldTables<C>({SectionChoiceFields(),
                                                                 LoadBlockFields<C>('a'),
                                                                 LengthFields(),
                                                                 MomentFields(),
                                                                 SettingFields(),
                                                                 BasePlateFields(),
                                                                 {FlagField<C>("a?")}});
  return fields;
}

TItemFieldTable<TBaseStanchion> TBaseStanchion::SectionChoiceFields() {
  using C = TBaseStanchion;
  return {
      Bound<C>(
          StoredField("aj", "location", "The location", TFieldForm::Text),
          [](C& c, const TFieldValue&, const std::string& Text) {
            c.Loads->Location = Text;
            c.IsNew = false;
          },
          [](C& c) { return EscapeFreeText(c.Loads->Location); })
          .InXml("Location", [](C& c) { return c.Loads->Location; }),
      // An empty line is UC, and goes back empty while the column keeps UC.
      Bound<C>(
          StoredField("au", "use section types", "The section types", TFieldForm::Text)
              .CheckedBy(SectionTypesCheck),
          [](C& c, const TFieldValue& v, const std::string&) {
            c.Data->SetUseWhat(FamiliesOf(v.Text));
            if (TrimStr(v.Text).empty())
              c.Loads->ReadAs["au"] = {c.Data->UseWhat(), ""};
          },
          [](C& c) { return c.Loads->WrittenAsRead("au", c.Data->UseWhat()); }),
      Bound<C>(
          StoredField("ag", "steel grade", "The steel grade", TFieldForm::Choice)
              .OneOf({"43", "50", "S275", "S355"})
              .Required(),
          [](C& c, const TFieldValue& v, const std::string&) {
            c.Data->SetStlGrade(v.Index % 2 == 1 ? S355 : S275);
          },
          [](C& c) { return std::string(c.Data->StlGrade() == S355 ? "50" : "43"); })
          .InXml(
              "Grade", [](C& c) { return c.GradeName(); }, false),
  };
}

TItemFieldTable<TBaseStanchion> TBaseStanchion::LengthFields() {
  using C = TBaseStanchion;
  return {
      LengthField<C>("alb").InXml("Length"),
      // "aex" and "aey" as typed: the evaluator reads a unit in either case, and an expression
      // is kept in the case it was typed in ("cos30" is a function, "COS30" none).
      EffectiveLengthField<C>("aex", "eff length x", "The effective length", true),
      EffectiveLengthField<C>("aey", "eff length y", "The minor-axis effective length", false),
      // A length above that is no length (negative, or no number) keeps the column undesigned.
      Bound<C>(
          StoredField("ala", "length above", "The length above", TFieldForm::Number)
              .In(0, MaxColumnLengthm, " m")
              .AsLength(),
          [](C& c, const TFieldValue& v, const std::string&) {
            c.Loads->LenAbove = static_cast<float>(v.Number);
            c.Loads->ExtendsAbove = !(c.Loads->LenAbove == 0);
          },
          [](C& c) { return Fixed3(c.Loads->LenAbove); })
          .WrittenWhen([](C& c) { return c.Loads->ExtendsAbove || c.Data->Unread.Holds("ala"); })
          .InXml("LengthAbove"),
  };
}

TItemFieldTable<TBaseStanchion> TBaseStanchion::MomentFields() {
  using C = TBaseStanchion;
  const auto loads = [](C& c) -> TColLoadList& { return *c.Loads; };
  return {
      MemberField<C>(StoredField("amj", "additional moment desc",
                                 "The additional moment description", TFieldForm::Text),
                     loads, &TColLoadList::AddMomDesc)
          .InXml("AddMomDesc"),
      // The older form of the moments: the moment evaluated, 0 for a text that cannot be
      // evaluated. The expression lines that follow it override it when read, so that the text
      // itself is what goes back; read alone (a file of that form), it gives the expression. One
      // that is no expression is told only if no expression line follows it, and then kept as read.
      Bound<C>(
          StoredField("amx", "additional moments", "The additional moment", TFieldForm::Expression)
              .CheckedBy(ExpressionCheck(euKNm, "W"))
              .OverriddenBy("ampx"),
          [](C& c, const TFieldValue&, const std::string& Text) { c.Loads->AddMxxXP = Text; },
          [](C& c) { return Fixed3(c.Loads->AddMomentMaj()); }),
      Bound<C>(
          StoredField("amy", "additional moments", "The additional moment", TFieldForm::Expression)
              .CheckedBy(ExpressionCheck(euKNm, "W"))
              .OverriddenBy("ampy"),
          [](C& c, const TFieldValue&, const std::string& Text) { c.Loads->AddMyyXP = Text; },
          [](C& c) { return Fixed3(c.Loads->AddMomentMin()); }),
      MemberField<C>(
          StoredField("ampx", "additional moments", "The additional moment", TFieldForm::Expression)
              .CheckedBy(ExpressionCheck(euKNm, "W")),
          loads, &TColLoadList::AddMxxXP)
          .InXml("AddMomMajor"),
      MemberField<C>(
          StoredField("ampy", "additional moments", "The additional moment", TFieldForm::Expression)
              .CheckedBy(ExpressionCheck(euKNm, "W")),
          loads, &TColLoadList::AddMyyXP)
          .InXml("AddMomMinor"),
  };
}

TItemFieldTable<TBaseStanchion> TBaseStanchion::SettingFields() {
  using C = TBaseStanchion;
  // The check order as written: its value and the label that names it.
  const auto order = [](C& c) { return c.Data->StlSort(); };
  return {
      Bound<C>(
          StoredField("aq", "show details", "The show details", TFieldForm::Choice)
              .OneOf({"N", "Y", "NO", "YES"})
              .Required(),
          [](C& c, const TFieldValue& v, const std::string&) {
            c.Data->SetShowDetails(v.Index % 2 == 1);
          },
          [](C& c) { return c.Loads->WrittenAsRead("aq", c.Data->ShowDetails() ? "Y" : "N"); })
          .InXml("ShowDetails",
                 [](C& c) { return std::string(c.Data->ShowDetails() ? "Y" : "N"); }),
      // An empty order leaves the order as it was. The label names the order written; an order
      // kept as read keeps the label it was read with.
      Bound<C>(
          StoredField("ao", "check order", "The check order", TFieldForm::Choice)
              .OneOf({"0", "1", "2"})
              .Required(),
          [](C& c, const TFieldValue& v, const std::string&) {
            if (v.Index >= 0)
              c.Data->SetStlSort(v.Index == 0 ? soCheck : v.Index == 1 ? soWeight : soDepth);
            // The order 0 checks the section the block names after it: until a section line is
            // read there is none to check.
            KeepCheckWithoutSection(c.Data->Unread, NoCheckSectionKey, UserSizeField(),
                                    v.Read && v.Index == 0 && !c.SectionGiven);
          },
          [order](C& c) {
            return std::string(order(c) == soCheck ? "0" : order(c) == soDepth ? "2" : "1");
          })
          .LabelBy([order](C& c) {
            return c.Data->Unread.Holds("ao") ? c.OrderLabelRead
                   : order(c) == soCheck      ? std::string("check")
                   : order(c) == soDepth      ? std::string("sel min depth")
                                              : std::string("sel min weight");
          })
          .InXml("CheckOrder", [order](C& c) { return std::string(OrderName(order(c))); }),
      // Print options design nothing: read by the control line of their key, through this row.
      BlockField<C>(StoredField("ap", "printops", "The print options", TFieldForm::Whole).NotUsed(),
                    [](C& c) { return c.Block().PrintOptionsText(c.PrtPrjOps); })
          .InXml("PrintPrjOps"),
  };
}

TItemFieldTable<TBaseStanchion> TBaseStanchion::BasePlateFields() {
  using C = TBaseStanchion;
  // A whole number of the base plate, by its setter and getter.
  const auto plate = [](void (TColumnData::*Set)(int), int (TColumnData::*Get)() const) {
    return std::pair{[Set](C& c, const TFieldValue& v, const std::string&) {
                       ((*c.Data).*Set)(static_cast<int>(v.Number));
                     },
                     [Get](C& c) { return std::to_string(((*c.Data).*Get)()); }};
  };
  const auto [setT, getT] = plate(&TColumnData::SetBaseT, &TColumnData::BaseT);
  const auto [setB, getB] = plate(&TColumnData::SetBaseB, &TColumnData::BaseB);
  const auto [setD, getD] = plate(&TColumnData::SetBaseD, &TColumnData::BaseD);
  return {
      Bound<C>(
          StoredField("ab", "base", "The base plate choice", TFieldForm::Whole)
              .In(0, 1, "")
              .Required(),
          [](C& c, const TFieldValue& v, const std::string&) {
            c.Data->SetBase(static_cast<int>(v.Number) == 1);
          },
          [](C& c) { return std::string(c.Data->Base() ? "1" : "0"); })
          .InXml("Base"),
      // The base plate load factor serves a project of total loads only.
      Bound<C>(
          StoredField("aw", "factor loads", "The base plate load factor", TFieldForm::Number)
              .Required(),
          [](C& c, const TFieldValue& v, const std::string&) {
            c.Data->BaseFactor = static_cast<float>(v.Number);
          },
          [](C& c) { return c.Loads->Stored.Saved("aw", Fixed3(c.Data->BaseFactor)); })
          .WrittenWhen([](C& c) {
            return PrjInfo.TotLoads() || c.Data->Unread.Holds("aw") || c.Loads->Stored.Holds("aw");
          }),
      Bound<C>(
          StoredField("af", "conc fcu", "The base plate concrete fcu", TFieldForm::Whole)
              .In(0, MaxConcreteFcu, " N/mm2", true)
              .Required(),
          [](C& c, const TFieldValue& v, const std::string&) {
            c.Data->Basefcu = ConcGradeOfFcu(static_cast<int>(v.Number));
          },
          [](C& c) { return std::to_string(ConcGradeFcu(c.Data->Basefcu)); })
          .InXml("BaseConcfcu"),
      Bound<C>(StoredField("at", "plate thick", "The base plate thickness", TFieldForm::Whole)
                   .In(0, MaxBasePlateThicknessmm, " mm")
                   .Required(),
               setT, getT)
          .InXml("BaseThk"),
      Bound<C>(StoredField("ax", "base dim1", "The base plate dimension B", TFieldForm::Whole)
                   .In(0, MaxBasePlateSizemm, " mm")
                   .Required(),
               setB, getB)
          .InXml("BaseDim1"),
      Bound<C>(StoredField("ay", "base dim2", "The base plate dimension D", TFieldForm::Whole)
                   .In(0, MaxBasePlateSizemm, " mm")
                   .Required(),
               setD, getD)
          .InXml("BaseDim2"),
  };
}

void TBaseStanchion::Process(std::string& lcm) {
  if (lcm.size() < 2 || lcm[0] != 'a')
    return; // not a column line, or too short to name a key: handed back
  ReadingBlock();
  // Each reader takes the line by emptying it, or leaves it for the queue to report.
  if (ReadControlLine(lcm) || Block().ReadLoadLine(lcm) || ReadStoredLine(lcm) ||
      ReadNoteLine(Data->Notes, lcm))
    return;
  ReadOlderLine(lcm);
}

TColumnBlockReader TBaseStanchion::Block() {
  // A column's loads start axial; the pair's offset and position fill both of its loads.
  return TColumnBlockReader(*Loads, {'a', &ColumnStoredFields(), true, false, true, true},
                            "Column " + std::to_string(fId), [this](TLoadDur Dur) {
                              TBaseColLoad* l = AddLoad();
                              l->SetDur(PrjInfo.DeadLive() ? Dur : duTotal);
                              return l;
                            });
}

void TBaseStanchion::EndBlock(bool Design) {
  Block().FinishLoadBlock();
  if (Design) {
    IsNew = false;
    AutoSelect();
  }
  // A net tension is found only once every load is known: told as the file is opened, as every
  // other fault of the file is.
  const std::string title = "Column " + std::to_string(fId) + " error";
  TellBlockFault(title, TensionFault(*Loads));
  TellBlockFault(title, SectionTypesFault());
  // So is a check order given without the section line it checks, which only the block's end shows,
  // and an older moment line that is no expression, with no expression line after it.
  TellBlockFault(title, Data->Unread.FaultOf(NoCheckSectionKey));
  for (const std::string& fault : Block().OlderRowFaults(Data->Unread, fOlderRowsRead))
    TellBlockFault(title, fault);
}

void TBaseStanchion::BlockEnded() {
  // A block that ends without its design line (or goes on after it) stays undesigned, to be saved
  // as read; what that line tells is told all the same.
  if (BlockNotDesigned())
    EndBlock(false);
}

void TBaseStanchion::EndDesignLessBlock() {
  if (EndBlockRead())
    Block().FinishLoadBlock();
}

const std::vector<TControlLine<TBaseStanchion>>& TBaseStanchion::ControlLines() {
  static const std::vector<TControlLine<TBaseStanchion>> rows = {
      {"az", "az", false,
       [](TBaseStanchion& c, std::string& lcm) {
         c.Block().FinishLoadBlock();
         c.Data->SetStlSecIdx(DefaultColumnSectionIdx);
         c.Data->SetUseWhat("C");
         c.Data->SetStlSort(soWeight);
         c.ForgetRefusedSectionTexts(true);
         c.SectionGiven = false;
         c.Block().RestartOlderRows(c.Data->Unread, c.fOlderRowsRead);
         c.Loads->ExtendsAbove = false;
         c.Loads->AddMxxXP.clear();
         c.Loads->AddMyyXP.clear();
         c.Loads->ZapLoads();
         lcm.clear();
         return true;
       }},
      {"a#", "a# [Unique ID]=", false,
       [](TBaseStanchion& c, std::string& lcm) {
         ReadUniqueId(c, FieldValueText(lcm));
         lcm.clear();
         return true;
       }},
      // The section by its designation; one the list does not hold is substituted, and said.
      {"an", "an [user size]=", false,
       [](TBaseStanchion& c, std::string& lcm) {
         const std::string value = FieldValueText(lcm);
         const int i = SteelSectionIndex(value);
         c.Data->Unread.Forget("an");
         ForgetCheckWithoutSection(c.Data->Unread, NoCheckSectionKey);
         if (TrimStr(value).empty()) {
           // No section is no section to substitute one for: told, kept as read, and the column
           // is not designed until one is chosen.
           ReadStoredField(UserSizeField(), value, &c.Data->Unread,
                           "Column " + std::to_string(c.fId));
         } else if (i >= 0) {
           c.Data->SetStlSecIdx(i);
         } else {
           c.Data->SetStlSecIdx(DefaultColumnSectionIdx);
           ShowTaskWarning("Column item " + std::to_string(c.fId),
                           "Could not find " + value + "; " + c.GetStlSecName() +
                               " has been substituted",
                           "", 5);
         }
         c.Data->SetStlSort(soCheck);
         c.SectionGiven = true;
         lcm.clear();
         return true;
       }},
      // Written by its row of the table.
      {"ap", "", true,
       [](TBaseStanchion& c, std::string& lcm) {
         return c.Block().ReadPrintOptions(lcm, c.PrtPrjOps, "column");
       }},
      // The design line; an older "acb..." ends the block without designing.
      {"ac", "ac [recalc now]", false,
       [](TBaseStanchion& c, std::string& lcm) {
         const bool design = !(lcm.size() > 3 && lcm[2] == 'b');
         lcm.clear();
         if (design)
           c.EndBlock(true);
         else
           c.Block().FinishLoadBlock();
         return true;
       }},
  };
  return rows;
}

bool TBaseStanchion::ReadControlLine(std::string& lcm) {
  return ReadControlLineOf(ControlLines(), *this, lcm);
}

bool TBaseStanchion::ReadStoredLine(std::string& lcm) {
  // The base plate load factor serves a project of total loads only.
  if (LineKey(lcm) == "aw" && PrjInfo.DeadLive()) {
    ReadUnusedFactor(FieldNamed(ColumnStoredFields(), "aw"), FieldValueText(lcm));
    lcm.clear();
    return true;
  }
  if (Block().ReadDetailsOrFlagNotGiven(lcm, *Data, "Y", "N", "column"))
    return true;
  const bool order = LineKey(lcm) == "ao";
  if (order) {
    // The label names the order the line held; a line kept as read goes back with its own.
    const std::size_t eq = lcm.find('=');
    const std::size_t open = lcm.find('[');
    OrderLabelRead = eq != std::string::npos && open < eq && lcm[eq - 1] == ']'
                         ? lcm.substr(open + 1, eq - open - 2)
                         : std::string();
  }
  const bool read = Block().ReadStoredLine(
      lcm, Data->Unread,
      [this](const std::string& Key, const TFieldValue& V, const std::string& Text) {
        PlaceItemField(Fields(), *this, Key, V, Text);
      },
      &fOlderRowsRead);
  if (order)
    ForgetRefusedSectionTexts(false);
  return read;
}

void TBaseStanchion::ForgetRefusedSectionTexts(bool Restarted) {
  if (Restarted) {
    Data->Unread.Forget("au");
    Data->Unread.Forget("ao");
    ForgetCheckWithoutSection(Data->Unread, NoCheckSectionKey);
  }
  if (Data->StlSort() != soCheck)
    Data->Unread.Forget("an");
}

void TBaseStanchion::ReadUnusedFactor(const TStoredField& F, const std::string& Value) {
  // The base plate load factor serves a project of total loads only: in one of dead and live loads
  // a text that is no factor is told as not used and kept as read (by the list, whose texts are
  // none of the design's faults), and the column is designed. Were the project to enter total
  // loads later, the design names it.
  TColumnData& d = *Data;
  TColLoadList& L = *Loads;
  d.Unread.Forget("aw");
  L.Stored.Forget("aw");
  TFieldValue v = ReadStoredField(F.NotUsed(), Value, nullptr, "Column " + std::to_string(fId));
  if (v.Read) {
    PlaceItemField(Fields(), *this, "aw", v, Value);
    return;
  }
  KeepRefusal(v, L.Stored, "aw");
}

bool TBaseStanchion::ReadOlderLine(std::string& lcm) {
  TColLoadList& L = *Loads;
  TColumnData& d = *Data;
  const std::string item = "Column " + std::to_string(fId);
  const char c2 = lcm[1];
  const char c3 = lcm.size() >= 3 ? lcm[2] : '\0';
  const std::string value = FieldValueText(lcm);
  // An axial load of the value text as the line's row read it (v).
  const auto newLoad = [&](const std::string& name, TLoadDur dur, const TFieldValue& v,
                           const std::string& text) {
    TBaseColLoad* l = AddLoad();
    l->SetLdName(name);
    l->SetDur(dur);
    SetLoadValueAsRead(*l, v, text);
    l->SetActsAt('A');
    return l;
  };
  const auto report = [&](const std::string& fault) { ReportReadFault(item + " error", fault); };
  switch (c2) {
  case 'g':
    // The grade as the third character of an older key.
    if (c3 != '4' && c3 != '5')
      return false;
    d.Unread.Forget("ag");
    d.SetStlGrade(c3 == '4' ? S275 : S355);
    break;
  case 'q':
    if (c3 != '+')
      return false;
    d.SetShowDetails(true);
    break;
  case 'e':
    if (c3 == 'b') {
      const TStoredField& f = FieldNamed(ColumnStoredFields(), "aex");
      const bool read = ReadStoredField(f, value, nullptr, item).Read;
      SetEffLenAsTyped(L, true, value, read);
      SetEffLenAsTyped(L, false, value, read);
    }
    break; // other "ae" keys are taken without effect
  case 'm':
    // Older forms of the moments: a following "ampx"/"ampy" line overrides them.
    if (c3 == 'x' || c3 == 'y') {
      ReadStoredField(FieldNamed(ColumnStoredFields(), "ampx"), value, nullptr, item);
      (c3 == 'x' ? L.AddMxxXP : L.AddMyyXP) = value;
    } else if (c3 == 'c' && L.Count() > 0) {
      TBaseColLoad* last = L.Load(L.Count() - 1);
      last->SetLdName("Applied load");
      last->SetActsAt('1');
      last->SetOffsetXP("0");
    }
    break; // other "am" keys are taken without effect
  case 'a':
    switch (c3) {
    case 'd':
    case 't': {
      // Read by the row of today's dead load line, and told in the older line's own words.
      const TFieldValue v =
          CheckStoredField(FieldNamed(ColumnStoredFields(), "ald"), value, "Axial load");
      if (!v.Read)
        report("The value of load \"Axial load\" " + v.Refusal.Why);
      newLoad("Axial load", duDead, v, value);
      break;
    }
    case 'l': {
      // A live load only where the project enters dead and live loads: in a project of total
      // loads every load is a total, as the "all" line that saves it reads back, and the design
      // takes the total whatever its part.
      TBaseColLoad* last = LastLoad();
      last->SetDur(PrjInfo.DeadLive() ? duLive : duTotal);
      last->SetLoadXP(value);
      break;
    }
    case 'o':
      // The older own weight, read whole: a text that is no number becomes a load of its own that
      // the design refuses by name, so that it is told and saved, not read as what it starts with.
      if (const TFieldValue w =
              ReadStoredField(OwnWeightField(), value, &d.Unread,
                              [&](const std::string&) { report(d.Unread.FaultOf("aao")); });
          !w.Read || w.Number > 0)
        newLoad("o.w.", duDead, w, value + " x L");
      break;
    case 'f':
      // The older form of "aw": kept, when it is no number, as "aw" keeps one.
      if (PrjInfo.DeadLive()) {
        ReadUnusedFactor(FieldNamed(ColumnStoredFields(), "aw"), value);
        if (L.Stored.Holds("aw"))
          break;
      }
      if (const TFieldValue f =
              ReadStoredField(FieldNamed(ColumnStoredFields(), "aw"), value, &d.Unread,
                              [&](const std::string&) { report(d.Unread.FaultOf("aw")); });
          f.Read)
        d.BaseFactor = BasePlateLoadFactor(static_cast<float>(f.Number));
      break;
    default:
      return false;
    }
    break;
  default:
    return false;
  }
  lcm.clear();
  return true;
}

void TBaseStanchion::XMLSaveToNode(pugi::xml_node& Node) {
  TColLoadList& L = *Loads;
  const TColumnData& d = *Data;
  const TBaseStlSection* s = Section();
  Node.append_attribute("ItemType") = "Column";
  // Each field by the row that exports it, in the XML's own order.
  const auto fields = [&](std::initializer_list<const char*> Names) {
    for (const char* name : Names)
      Node.append_attribute(name) = ItemFieldXml(Fields(), *this, d.Unread, name).c_str();
  };
  fields({"Location", "Grade", "Length", "LeMajor", "LeMinor", "LengthAbove", "AddMomDesc",
          "AddMomMajor", "AddMomMinor", "ShowDetails", "CheckOrder"});
  Node.append_attribute("Section") = s ? s->Name().c_str() : "";
  fields({"PrintPrjOps", "Flag", "Base"});
  if (d.Base())
    fields({"BaseConcfcu", "BaseDim1", "BaseDim2", "BaseThk"});
  // A column not designed for a number of the file that was refused says so, and why.
  if (const std::string fault = d.Unread.Fault(); !fault.empty())
    Node.append_attribute("NotDesigned") = fault.c_str();
  Node.append_attribute("NoteLines") = static_cast<int>(d.Notes.size());
  Node.append_attribute("Loads") = AddLoadNodes(Node, L, [](const std::string& XP) { return XP; });
  if (!d.Notes.empty()) {
    pugi::xml_node notes = Node.append_child("NOTES");
    for (std::size_t k = 0; k < d.Notes.size(); ++k)
      notes.append_attribute(("Line_" + std::to_string(k + 1)).c_str()) = d.Notes[k].c_str();
  }
}

void TBaseStanchion::AddQALines(TStrings& ts) {
  AutoSelect();
  TColLoadList& L = *Loads;
  const TColumnData& d = *Data;
  const std::string P = std::to_string(UniqueId()) + ",";
  auto add = [&](const std::string& key, const std::string& value) {
    ts.push_back(P + key + "," + value);
  };
  auto two = [](float x) { return FloatStrFixedDot(x, 2, false); };
  ts.emplace_back();
  ts.push_back(P + "ItemType,Steel column");
  add("Col itemNo", std::to_string(fId));
  add("Col desc", L.Location);
  add("Col length", Fixed3(L.Lengthm));
  add("Col eff len major", L.EffLenXPMajor());
  add("Col eff len minor", L.EffLenXPMinor());
  if (!Designed()) {
    // No section, loads or ratios: none were worked for this column. A comma would split the line.
    add("Col not designed", ReplaceChar(U',', U' ', NotDesignedText()));
    return;
  }
  const TBaseStlSection* s = Section();
  add("Col section", s ? StripTextCodes(s->GetExtendedName(d.StlGrade())) : "None");
  if (PrjInfo.DeadLive()) {
    add("Col load dead", QANumber(TotDeadUnf()));
    add("Col load live", QANumber(TotLiveUnf()));
  }
  add("Col load total", QANumber(TotLoadUnf()));
  add("Col comp resist", QANumber(fQAAxialCap));
  add("Col react moment x", two(L.TotMomentMaj(eqNoFactor)));
  add("Col react moment y", two(L.TotMomentMin(eqNoFactor)));
  add("Col user moment x", two(L.AddMomentMaj()));
  add("Col user moment y", two(L.AddMomentMin()));
  add("Col design moment x", two(L.DesTotMomentMaj()));
  add("Col design moment y", two(L.DesTotMomentMin()));
  add("Col axial ratio", fQARatio1);
  add("Col Mx ratio", fQARatio2);
  add("Col My ratio", fQARatio3);
  add("Col sumStress", QANumber(SumStress));
  if (d.Base()) {
    add("Col base concrete", std::string(ConcGradeName(d.Basefcu)));
    add("Col base k", two(fQABaseK));
    add("Col base t", two(fQABaseT));
  }
}
