// The lines a table of stored fields writes, and the lengths it reads for an item that tells them
// in its own words.
#include "projects/StoredFields.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

const TStoredField Length =
    StoredField("alb", "length", "The length", TFieldForm::Number).In(0, 60, " m").AsLength();
const TStoredField Moment =
    StoredField("tmx", "x moment", "The additional moment", TFieldForm::Expression).NoBlank();
const TStoredField Note = StoredField("a/", "", "The note", TFieldForm::Text);
// A value the writer labels otherwise than the row.
const TStoredField Order =
    StoredField("ao", "check order", "The check order", TFieldForm::Choice).LabelledAs("check");

TEST(StoredFieldLineTest, WritesKeyLabelAndValueAsTheRowSays) {
  struct TCase {
    const TStoredField* Row;
    std::string Value;
    std::string Line;
  };
  const std::vector<TCase> cases = {
      {&Length, "3.000", "alb [length]=3.000"},
      {&Moment, "2.5+W", "tmx[x moment]=2.5+W"},
      {&Order, "0", "ao [check]=0"},
      // A row without a label: the key, "=" and the value, nothing between them.
      {&Note, "Check the base", "a/=Check the base"},
      {&Note, "", "a/="},
      {&Note, " padded ", "a/= padded "},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Line);
    EXPECT_EQ(StoredFieldLine(*c.Row, c.Value), c.Line);
    const TStoredNumbers none;
    EXPECT_EQ(StoredFieldLine(*c.Row, none, c.Value), c.Line);
  }
}

TEST(StoredFieldLineTest, AnUnlabelledRowGivesBackTheTextKeptAsRead) {
  TStoredNumbers kept;
  kept.Refuse("a/", "The note", "12abc", "is not a note");
  EXPECT_EQ(StoredFieldLine(Note, kept, "written"), "a/=12abc");
  kept.Forget("a/");
  EXPECT_EQ(StoredFieldLine(Note, kept, "written"), "a/=written");
}

TEST(ReadStoredLengthTest, ReadsALengthWholeAndKeepsOneOutsideTheRowAsRead) {
  const float most = std::numeric_limits<float>::max();
  struct TCase {
    std::string Text;
    double Number; // not-a-number: no number
    bool Read;
  };
  const std::vector<TCase> cases = {
      {"", 0, true},
      {"3.5", 3.5, true},
      {" 60 ", 60, true},
      {"0", 0, true},
      {"60.001", 60.001f, false},
      {"-0.5", -0.5, false},
      {"12abc", std::nan(""), false},
      {"1e3", std::nan(""), false},
      {"4,8", std::nan(""), false},
      {"1" + std::string(39, '0'), most, false},
      {"-1" + std::string(39, '0'), -most, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE("\"" + c.Text + "\"");
    TStoredNumbers lengths;
    const TFieldValue v = ReadStoredLength(Length, c.Text, lengths);
    EXPECT_EQ(v.Read, c.Read);
    if (std::isnan(c.Number))
      EXPECT_TRUE(std::isnan(v.Number)) << v.Number;
    else
      EXPECT_FLOAT_EQ(static_cast<float>(v.Number), static_cast<float>(c.Number));
    // A text that is no length of the row goes back to the file as read while the length is the
    // one read; it is no fault of the store (the item tells it).
    EXPECT_EQ(lengths.Holds("alb"), !c.Read);
    EXPECT_EQ(lengths.SavedFor("alb", static_cast<float>(v.Number), "written"),
              c.Read ? "written" : c.Text);
    EXPECT_TRUE(lengths.Empty());
  }
}

TEST(ReadStoredLengthTest, AGoodLengthForgetsTheTextKeptBefore) {
  TStoredNumbers lengths;
  EXPECT_FALSE(ReadStoredLength(Length, "abc", lengths).Read);
  EXPECT_TRUE(lengths.Holds("alb"));
  EXPECT_TRUE(ReadStoredLength(Length, "4.2", lengths).Read);
  EXPECT_FALSE(lengths.Holds("alb"));
}

// A name an item designs in place of (a section the list lacks, with another checked instead) is
// kept to be written back as read, whatever it holds (a number included), and is no fault: the
// item is designed. A fault kept beside it is still one, and a later value of the key forgets it.
TEST(KeepAsReadTest, KeepsANameAsReadWithoutMakingItAFault) {
  TStoredNumbers kept;
  for (const std::string name : {"533x210x999 UB", "42", "  -1.5e3 "}) {
    SCOPED_TRACE(name);
    kept.KeepAsRead("bn", "Steel check section", name);
    EXPECT_TRUE(kept.Holds("bn"));
    EXPECT_EQ(kept.Saved("bn", "305x165x40 UB"), name);
    EXPECT_TRUE(kept.Empty());
    EXPECT_EQ(kept.Fault(), "");
  }
  kept.Refuse("bt", "Steel pbc table", "5", "is not 3 or 4");
  EXPECT_FALSE(kept.Empty());
  EXPECT_EQ(kept.Faults(), std::vector<std::string>{"Steel pbc table \"5\" is not 3 or 4"});
  int flag = 0;
  EXPECT_TRUE(kept.ReadWhole("bn", "Steel check section", "7", flag));
  EXPECT_FALSE(kept.Holds("bn"));
  EXPECT_EQ(kept.Saved("bn", "305x165x40 UB"), "305x165x40 UB");
}

} // namespace

namespace {

// A text refused is carried as its parts: the field as told (a load's with its name), the text
// exactly as read, the end of its sentence and its kind. Kept in a store it keeps the same parts,
// under the key it is kept by, and is named by the sentence they make; a row's check that quotes
// the text itself is not quoted twice, and a needed field given nothing is quoted as read.
TEST(StoredFieldFaultTest, ARefusalIsCarriedAndKeptAsItsParts) {
  using TKind = TFieldFault::TKind;
  const TStoredField count =
      StoredField("tc", "members", "Timber number of members", TFieldForm::Whole).Required();
  const TStoredField wet =
      StoredField("tw", "wet", "Load % wet flag", TFieldForm::Choice).OneOf({"0", "1"});
  const TStoredField unit =
      StoredField("tx", "x", "The moment", TFieldForm::Expression).CheckedBy([](const auto& T) {
        return "\"" + T + "\": Unit kNm does not fit this value";
      });
  struct TCase {
    const TStoredField* Row;
    std::string Text;
    TKind Kind;
    std::string Field;
    std::string Why;
    std::string Told; // the sentence as read
    std::string Kept; // the sentence as kept
  };
  const std::vector<TCase> cases = {
      {&count, " 2x", TKind::Refused, "Timber number of members", "is not a whole number",
       "Timber number of members \" 2x\" is not a whole number",
       "Timber number of members \" 2x\" is not a whole number"},
      {&count, "  ", TKind::NotGiven, "Timber number of members", "is not given",
       "Timber number of members is not given", "Timber number of members \"  \" is not given"},
      {&wet, "Y", TKind::Refused, "Load 2 (Roof) wet flag", "is not 0 or 1",
       "Load 2 (Roof) wet flag \"Y\" is not 0 or 1", "Load 2 (Roof) wet flag \"Y\" is not 0 or 1"},
      {&unit, "5 kNm", TKind::Checked, "The moment", "\"5 kNm\": Unit kNm does not fit this value",
       "The moment \"5 kNm\": Unit kNm does not fit this value",
       "The moment \"5 kNm\": Unit kNm does not fit this value"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Told);
    TFieldValue v = CheckStoredField(*c.Row, c.Text, "2 (Roof)");
    ASSERT_FALSE(v.Read);
    EXPECT_EQ(v.Refusal.Key, c.Row->Key);
    EXPECT_EQ(v.Refusal.Field, c.Field);
    EXPECT_EQ(v.Refusal.Text, c.Text);
    EXPECT_EQ(v.Refusal.Why, c.Why);
    EXPECT_EQ(v.Refusal.Kind, c.Kind);
    EXPECT_EQ(v.Fault, c.Told);
    TStoredNumbers kept;
    KeepRefusal(v, kept, "k" + c.Row->Key);
    EXPECT_EQ(v.Fault, c.Kept);
    EXPECT_EQ(kept.FaultOf("k" + c.Row->Key), c.Kept);
    ASSERT_NE(kept.RefusalOf("k" + c.Row->Key), nullptr);
    EXPECT_EQ(kept.RefusalOf("k" + c.Row->Key)->Text, c.Text);
    EXPECT_EQ(kept.Saved("k" + c.Row->Key, "written"), c.Text);
  }
}

} // namespace
