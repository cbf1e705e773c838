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

} // namespace
