// Awkward but legal text typed into every free-text field of every item kind, and numbers and load
// texts at their limits, survive save, load and save again: the two files are byte for byte the
// same and the items hold what was typed.
#include "beam/KVBeam.h"
#include "columns/BaseColumn.h"
#include "columns/ColumnLoads.h"
#include "design/BeamSteelData.h"
#include "design/Bearings.h"
#include "design/DataBearings.h"
#include "design/DataTimberBeam.h"
#include "foundation/StrUtils.h"
#include "projects/ItemCalc.h"
#include "projects/OlePage.h"
#include "projects/ProjectEnv.h"
#include "projects/ProjectFile.h"
#include "projects/TextPage.h"
#include "shell/ShellItems.h"
#include "support/WholeProjectFixture.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace {

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i)
    out += s;
  return out;
}

// A column or post chooses its section as it does when the user has edited it.
void Design(TBaseItem* item) {
  auto* column = dynamic_cast<TBaseColumn*>(item);
  ASSERT_NE(column, nullptr);
  item->SetEdited(true);
  column->AutoSelect();
}

// Saves the project, loads that file and saves again; the two files must be the same bytes. Both
// saves carry the same stamp, even when the clock ticks over a second between them.
void SaveLoadSave(const std::string& what) {
  SetFixedProjectClock("14 Dec 2026", "093015", " 9:30:15 a.m.");
  const kvtest::TempDir dir;
  const bool first = ProjectItems().SaveFile(dir / "a.kvw");
  const bool loaded = first && ProjectItems().LoadProjectFile(dir / "a.kvw");
  DispatchPostedMessages();
  const bool second = loaded && ProjectItems().SaveFile(dir / "b.kvw");
  SetFixedProjectClock("", "", "");
  ASSERT_TRUE(first && loaded && second) << what;
  EXPECT_EQ(Slurp(dir / "a.kvw"), Slurp(dir / "b.kvw")) << what;
}

// A user-defined bearing at one end with notes and an additional load named by the text.
void UserBearing(TBearingData& bd, int end, const std::string& t) {
  bd.BTyp[end] = btUserDefined;
  bd.Details[end] = {"first", t, "last"};
  bd.IncAddLoad[end] = true;
  bd.AddLoadDesc[end] = t;
  bd.AddLoadDeadXP[end] = "1.5";
  bd.AddLoadLiveXP[end] = "0.5";
}

struct Case {
  const char* Name;
  std::string Text;
  // What a character that the file's code page cannot hold reads back as; empty: the text itself.
  std::string Read = "";
};

// Each text goes into every field, cut where the field's own box takes fewer characters.
const Case Cases[] = {
    {"semicolons", "a;b;;c;"},
    {"grave accents and not signs", "`x¬`¬;¬¬`` ¬"},
    {"quote at the start", "\"quoted\" text"},
    {"braces", "{draft} left { right }"},
    {"dollar at the start", "$HOME and $1"},
    {"equals and brackets", "=[x]=y[]="},
    {"blanks at both ends", "  padded  "},
    {"only blanks", "   "},
    {"non-ASCII", "±5 m² café €9 ¾"},
    {"hash and item letters", "#1R1 Item 2=S"},
    {"euro and bang at the start", "€5 per m² !"},
    {"bang at the start", "!note <b>bold</b>"},
    {"long with escapes throughout", Repeat("w;`¬", 80)},
    {"empty", ""},
    {"outside the code page", "beam \u4E2D B1", "beam ? B1"},
};

class RoundTripAudit : public WholeProjectFixture, public ::testing::WithParamInterface<Case> {
protected:
  std::string Said() const {
    std::string s;
    for (const auto& m : dialogs.messages)
      s += m.Msg + "\n";
    for (const auto& t : dialogs.tasks)
      s += t.Title + " | " + t.Text + "\n";
    return s;
  }
  static TBeam* Beam(int i) { return dynamic_cast<TBeam*>(ProjectItems().ItemAt(i)); }

  // Every item kind with the text in each of its free-text fields.
  void Build(const std::string& t) {
    PrjInfo.LoadEntry = leDeadLive;
    for (int n = 1; n <= 4; ++n)
      PrjInfo.Field[n] = t;
    ProjectItems().UserNotes = {"first", t, "last"};
    for (TItemTypes kind : {whLdOnlyBeam, whStlBeam, whTimBeam, whStlTimBeam, whTimBeam}) {
      auto* b = static_cast<TBeam*>(ProjectItems().CreateItem(kind));
      b->SetLocation(t);
      b->Loads().SetSpan(4);
      TBeamLoadRec r;
      r.TypChr = 'U';
      r.Dur = duDead;
      r.Ld1XP = "2";
      r.LdName = FirstChars(t, 24); // the longest name the load table takes
      b->Loads().AddLoad(r);
      b->Loads().GetNotes() = {"first", t, "last"};
      if (TShellSteelBeam* s = b->GetStlBeam()) {
        s->Data()->Notes = {"first", t, "last"};
        UserBearing(s->GetBearings()->Data, 1, t);
      }
      if (TShellTimberBeam* m = b->GetTimBeam()) {
        m->Data()->Notes = {"first", t, "last"};
        UserBearing(m->Bearings()->Data, 2, t);
        if (ProjectItems().Count() == 5) {
          m->Data()->Flitched = true;
          m->Data()->fbXP = "12";
          m->Data()->fdXP = "D";
          m->Data()->fBoltDiam = 16;
        }
      }
      b->IsNew = false;
      b->SetEdited(true);
      b->LoadsChanged();
    }
    for (TItemTypes kind : {whStlCol, whTimPost}) {
      TBaseItem* item = ProjectItems().CreateItem(kind);
      auto* c = dynamic_cast<TShellColumn*>(item);
      ASSERT_NE(c, nullptr);
      // A post's location and moment description are typed into boxes of 60 and 40 characters.
      c->Loads()->Location = FirstChars(t, kind == whTimPost ? 60 : t.size());
      c->Loads()->AddMomDesc = FirstChars(t, kind == whTimPost ? 40 : t.size());
      TBaseColLoad* load = c->Loads()->AddLoad();
      load->SetLdName(t);
      load->SetLoadXP("10");
      load->SetActsAt('A');
      *item->Notes() = {"first", t, "last"};
      Design(item);
    }
    auto* page = static_cast<TTextPage*>(ProjectItems().CreateItem(PTP));
    page->CoreText = {t, "next", t};
    auto* ole = dynamic_cast<TOLEItem*>(ProjectItems().CreateItem(OLE));
    ASSERT_NE(ole, nullptr);
    ole->SetObjDesc(t);
    // Designed as the program designs an item the user has edited, so that what is saved first
    // is what any later save starts from.
    for (int i = 0; i < ProjectItems().Count(); ++i)
      if (auto* calc = dynamic_cast<TCalcItem*>(ProjectItems().ItemAt(i)))
        calc->Recalc(true);
  }
};

TEST_P(RoundTripAudit, EveryFieldReadsBackAndSavesTheSameBytes) {
  Build(GetParam().Text);
  const std::string t = GetParam().Read.empty() ? GetParam().Text : GetParam().Read;
  ASSERT_NO_FATAL_FAILURE(SaveLoadSave(""));
  EXPECT_EQ(dialogs.ModalCount(), 0u) << Said();

  const std::vector<std::string> notes = {"first", t, "last"};
  ASSERT_EQ(ProjectItems().Count(), 9);
  for (int n = 1; n <= 4; ++n)
    EXPECT_EQ(PrjInfo.Field[n], t) << "project field " << n;
  EXPECT_EQ(ProjectItems().UserNotes, notes);
  for (int i = 0; i < 5; ++i) {
    TBeam* b = Beam(i);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetLocation(), t) << "beam " << i + 1;
    ASSERT_GE(b->Loads().Count(), 1) << "beam " << i + 1;
    EXPECT_EQ(b->Loads().GetLoad(0)->LdName(), FirstChars(t, 24)) << "beam " << i + 1;
    EXPECT_EQ(b->Loads().GetNotes(), notes) << "beam " << i + 1;
    if (TShellSteelBeam* s = b->GetStlBeam()) {
      EXPECT_EQ(s->Data()->Notes, notes) << "beam " << i + 1;
      EXPECT_EQ(s->GetBearings()->Data.Details[1], notes) << "beam " << i + 1;
      EXPECT_EQ(s->GetBearings()->Data.AddLoadDesc[1], t) << "beam " << i + 1;
    }
    if (TShellTimberBeam* m = b->GetTimBeam()) {
      EXPECT_EQ(m->Data()->Notes, notes) << "beam " << i + 1;
      EXPECT_EQ(m->Bearings()->Data.Details[2], notes) << "beam " << i + 1;
      EXPECT_EQ(m->Bearings()->Data.AddLoadDesc[2], t) << "beam " << i + 1;
    }
  }
  EXPECT_TRUE(Beam(4)->GetTimBeam()->Data()->Flitched);
  const std::size_t locationMax[] = {t.size(), 60}, descMax[] = {t.size(), 40};
  for (int k = 0; k < 2; ++k) {
    TBaseItem* item = ProjectItems().ItemAt(5 + k);
    auto* c = dynamic_cast<TShellColumn*>(item);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Loads()->Location, FirstChars(t, locationMax[k])) << "column kind " << k;
    EXPECT_EQ(c->Loads()->AddMomDesc, FirstChars(t, descMax[k])) << "column kind " << k;
    ASSERT_GE(c->Loads()->Count(), 1);
    EXPECT_EQ(c->Loads()->Load(0)->LdName(), t) << "column kind " << k;
    EXPECT_EQ(*item->Notes(), notes) << "column kind " << k;
  }
  auto* page = dynamic_cast<TTextPage*>(ProjectItems().ItemAt(7));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->CoreText, (TStrings{t, "next", t}));
  auto* ole = dynamic_cast<TOLEItem*>(ProjectItems().ItemAt(8));
  ASSERT_NE(ole, nullptr);
  EXPECT_EQ(ole->ObjDesc(), t);
}

// Numbers and load expressions at the ends of what the boxes take: the span is kept to the
// millimetre, the texts as typed.
using NumberRoundTrip = WholeProjectFixture;

TEST_F(NumberRoundTrip, SpansAndLoadTextsAtTheirLimits) {
  const struct {
    float Span, SpanRead;
    const char* Load;
  } rows[] = {
      {0.001f, 0.001f, "0.001"}, {1000, 1000, "99999.999"}, {4.1234f, 4.123f, "2*(3+4)/7"},
      {12.5f, 12.5f, "150"},     {6, 6, "-3.25"},           {7.2f, 7.2f, "((1+2)*3-4)/5+6*7"},
  };
  for (const auto& row : rows) {
    ProjectItems().ZapItems();
    PrjInfo.LoadEntry = leDeadLive;
    auto* b = static_cast<TBeam*>(ProjectItems().CreateItem(whStlBeam));
    b->Loads().SetSpan(row.Span);
    TBeamLoadRec r;
    r.TypChr = 'U';
    r.Dur = duDead;
    r.Ld1XP = row.Load;
    b->Loads().AddLoad(r);
    b->IsNew = false;
    b->SetEdited(true);
    b->LoadsChanged();
    for (TItemTypes kind : {whStlCol, whTimPost}) {
      TBaseItem* item = ProjectItems().CreateItem(kind);
      auto* c = dynamic_cast<TShellColumn*>(item);
      ASSERT_NE(c, nullptr);
      c->Loads()->Lengthm = row.Span;
      TBaseColLoad* load = c->Loads()->AddLoad();
      load->SetLoadXP(row.Load);
      load->SetActsAt('A');
      Design(item);
    }
    ASSERT_NO_FATAL_FAILURE(SaveLoadSave(row.Load));
    ASSERT_EQ(ProjectItems().Count(), 3);
    b = dynamic_cast<TBeam*>(ProjectItems().ItemAt(0));
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->GetSpan(), row.SpanRead);
    ASSERT_GE(b->Loads().Count(), 1);
    EXPECT_EQ(b->Loads().GetLoad(0)->Data().Ld1XP, row.Load);
    for (int k = 1; k <= 2; ++k) {
      auto* c = dynamic_cast<TShellColumn*>(ProjectItems().ItemAt(k));
      ASSERT_NE(c, nullptr);
      EXPECT_FLOAT_EQ(c->Loads()->Lengthm, row.SpanRead) << "column kind " << k;
      ASSERT_GE(c->Loads()->Count(), 1) << row.Load;
      EXPECT_EQ(c->Loads()->Load(0)->LoadXP(), row.Load) << "column kind " << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, RoundTripAudit, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string n = info.param.Name;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c)))
                               c = '_';
                           return n;
                         });

} // namespace
