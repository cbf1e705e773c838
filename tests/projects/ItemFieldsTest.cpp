// A kind's fields as rows that hold both the stored field and the member it lives in: what the
// rows read is placed in the item, and the item's lines are written from the same rows, in the
// table's order.
#include "projects/StoredFields.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct TPartOfItem {
  std::string Grade;
};

struct TItem {
  std::string Note;
  bool Wet = false;
  int Count = 0;
  std::string Expr;
  TPartOfItem Part;
  int BlockWrites = 0;
};

const TItemFieldTable<TItem>& Fields() {
  const auto self = [](TItem& i) -> TItem& { return i; };
  const auto part = [](TItem& i) -> TPartOfItem& { return i.Part; };
  static const TItemFieldTable<TItem> fields = {
      MemberField<TItem>(StoredField("xn", "note", "The note", TFieldForm::Text), self,
                         &TItem::Note),
      // Two rows its block writes: one run, written once where it starts.
      BlockField<TItem>(StoredField("xln", "load name", "The name", TFieldForm::Text)),
      BlockField<TItem>(StoredField("xld", "dead", "The load", TFieldForm::Expression)),
      MemberField<TItem>(
          StoredField("xw", "wet", "The wet flag", TFieldForm::Choice).OneOf({"0", "1"}), self,
          &TItem::Wet),
      MemberField<TItem>(
          StoredField("xc", "count", "The count", TFieldForm::Whole).In(0, 4, "").Required(), self,
          &TItem::Count),
      MemberField<TItem>(StoredField("xe", "moment", "The moment", TFieldForm::Expression)
                             .CheckedBy([](const std::string&) { return std::string(); })
                             .NoBlank(),
                         self, &TItem::Expr),
      MemberField<TItem>(StoredField("xg", "grade", "The grade", TFieldForm::Text)
                             .CheckedBy([](const std::string&) { return std::string(); }),
                         part, &TPartOfItem::Grade),
  };
  return fields;
}

const TStoredFieldTable& Rows() {
  static const TStoredFieldTable rows = StoredFieldsOf(Fields());
  return rows;
}

// Reads a line as a kind's reader does: by the row of its key, placing what was read.
void ReadLine(TItem& Item, TStoredNumbers& Kept, const std::string& Line) {
  const TStoredField* f = FieldOfLine(Rows(), Line);
  ASSERT_NE(f, nullptr) << Line;
  const std::string text = Line.substr(Line.find('=') + 1);
  const TFieldValue v = ReadStoredField(*f, text, &Kept, [](const std::string&) {});
  if (v.Read)
    PlaceItemField(Fields(), Item, f->Key, v, text);
}

std::vector<std::string> Written(TItem& Item, const TStoredNumbers& Kept) {
  std::vector<std::string> lines;
  AddItemFieldLines(lines, Fields(), Item, Kept, [&](const TStoredField& First) {
    ++Item.BlockWrites;
    lines.push_back("{block from " + First.Key + "}");
  });
  return lines;
}

TEST(ItemFieldsTest, WhatTheRowsReadIsPlacedInTheMembersAndWrittenBackFromThem) {
  TItem item;
  TStoredNumbers kept;
  for (const char* line :
       {"xn [note]=Roof", "xw [wet]=1", "xc [count]=3", "xe[moment]=2.5+W", "xg [grade]=C24"})
    ReadLine(item, kept, line);
  EXPECT_EQ(item.Note, "Roof");
  EXPECT_TRUE(item.Wet);
  EXPECT_EQ(item.Count, 3);
  EXPECT_EQ(item.Expr, "2.5+W");
  EXPECT_EQ(item.Part.Grade, "C24");

  // A free text is written escaped, the line queue cutting lines at ";"; an expression and a
  // checked text as they stand.
  item.Note = "Roof; north";
  item.Expr = "1;2";
  EXPECT_EQ(Written(item, kept),
            (std::vector<std::string>{"xn [note]=Roof` north", "{block from xln}", "xw [wet]=1",
                                      "xc [count]=3", "xe[moment]=1;2", "xg [grade]=C24"}));
  EXPECT_EQ(item.BlockWrites, 1);
}

TEST(ItemFieldsTest, ARefusedTextLeavesTheMemberAndIsWrittenBackAsRead) {
  TItem item;
  item.Count = 2;
  TStoredNumbers kept;
  ReadLine(item, kept, "xc [count]=12abc");
  EXPECT_EQ(item.Count, 2);
  EXPECT_EQ(Written(item, kept)[3], "xc [count]=12abc");
  // A later value of the key forgets the text kept, and the member's value is written.
  ReadLine(item, kept, "xc [count]=4");
  EXPECT_EQ(Written(item, kept)[3], "xc [count]=4");
}

TEST(ItemFieldsTest, ANumberWhoseNameFollowsIsWrittenWithTheName) {
  const TStoredField number =
      StoredField("yg", "grade number", "The grade number", TFieldForm::Whole).TellLater();
  const TStoredField name = StoredField("yn", "grade", "The grade", TFieldForm::Text);
  const TItemFieldTable<TItem> fields = {
      Bound<TItem>(
          number,
          [](TItem& i, const TFieldValue& v, const std::string&) {
            i.Count = static_cast<int>(v.Number);
          },
          [](TItem& i) { return std::to_string(i.Count); })
          .WithName(),
      Bound<TItem>(
          name, [](TItem& i, const TFieldValue&, const std::string& Text) { i.Note = Text; },
          [](TItem& i) { return i.Note; }),
  };
  TItem item;
  item.Count = 3;
  item.Note = "C24";
  std::vector<std::string> lines;
  TStoredNumbers kept;
  const auto write = [&] {
    lines.clear();
    AddItemFieldLines(lines, fields, item, kept, [](const TStoredField&) {});
    return lines;
  };
  EXPECT_EQ(write(), (std::vector<std::string>{"yg [grade number]=3", "yn [grade]=C24"}));
  // A number refused while the name gives none: the name first, so the number is read back last
  // and refused again.
  ReadStoredField(number, "x", &kept, [](const std::string&) {});
  EXPECT_EQ(write(), (std::vector<std::string>{"yn [grade]=C24", "yg [grade number]=x"}));
}

TEST(ItemFieldsTest, ARowItsBlockReadsOrNoRowIsNeverPlaced) {
  TItem item;
  TFieldValue v;
  v.Read = true;
  EXPECT_THROW(PlaceItemField(Fields(), item, "xld", v, "4"), std::logic_error);
  EXPECT_THROW(PlaceItemField(Fields(), item, "zz", v, "4"), std::logic_error);
}

// The XML export takes a field from its row: the XML's own form where the row gives one (a flag
// as "Y" or "N", a free text as typed, not escaped), else the line's value, and a text kept
// refused in its place only where the row says the export gives it back as read.
TEST(ItemFieldsTest, TheExportTakesEachFieldFromTheRowThatExportsIt) {
  const auto self = [](TItem& i) -> TItem& { return i; };
  const TStoredField count =
      StoredField("xc", "count", "The count", TFieldForm::Whole).In(0, 4, "").Required();
  const TStoredField grade =
      StoredField("xg", "grade", "The grade", TFieldForm::Choice).OneOf({"C16", "C24"}).Required();
  const TItemFieldTable<TItem> fields = {
      MemberField<TItem>(StoredField("xn", "note", "The note", TFieldForm::Text), self,
                         &TItem::Note)
          .InXml("Note"),
      MemberField<TItem>(
          StoredField("xw", "wet", "The wet flag", TFieldForm::Choice).OneOf({"0", "1"}), self,
          &TItem::Wet)
          .InXml("Wet", [](TItem& i) { return std::string(i.Wet ? "Y" : "N"); }),
      MemberField<TItem>(count, self, &TItem::Count).InXml("Count"),
      Bound<TItem>(
          grade, [](TItem& i, const TFieldValue&, const std::string& Text) { i.Part.Grade = Text; },
          [](TItem& i) { return i.Part.Grade; })
          .InXml("Grade", nullptr, false),
      BlockField<TItem>(StoredField("xln", "load name", "The name", TFieldForm::Text))
          .InXml("LoadName"),
  };
  TItem item;
  item.Note = "Roof; north";
  item.Wet = true;
  item.Count = 2;
  item.Part.Grade = "C24";
  TStoredNumbers kept;
  ReadStoredField(count, "12abc", &kept, [](const std::string&) {});
  ReadStoredField(grade, "C99", &kept, [](const std::string&) {});
  const auto xml = [&](const char* Name) { return ItemFieldXml(fields, item, kept, Name); };
  EXPECT_EQ(xml("Note"), "Roof; north");
  EXPECT_EQ(xml("Wet"), "Y");
  EXPECT_EQ(xml("Count"), "12abc");
  EXPECT_EQ(xml("Grade"), "C24");
  kept.Forget("xc");
  EXPECT_EQ(xml("Count"), "2");
  // A name no row exports, and a row that holds no value of its own, are the exporter's faults.
  EXPECT_THROW(xml("Colour"), std::logic_error);
  EXPECT_THROW(xml("LoadName"), std::logic_error);
}

} // namespace
