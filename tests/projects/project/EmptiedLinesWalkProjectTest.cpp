// Every stored line of every item kind with its value emptied, read as the Open command reads a
// project: the project of every item kind with one line's value taken away, or with a second line
// of the same key and no value added after it, opened, designed, saved, and the save opened and
// saved again. The rows walked are the item kinds' own tables of stored fields, so that a row added
// to a table is walked (and must be given its rule here) without another test.
//
// An empty value is a fault unless its row says otherwise: it is told once when the project is
// opened, naming the item (and the load) and the field; the item is not designed where its design
// depends on the field; and the save writes the line back as it was read, changes no other line,
// and saves the same again once opened. A row whose empty value is a value the program's own writer
// writes (a description, the offset of an axial load, no moment) is read without a word, designed
// and saved as read; one whose value the program makes when none is given (the project's id) is
// read without a word, designed and saved as made.
#include "beam/BeamLoadList.h"
#include "beam/BeamMembers.h"
#include "beam/KVBeam.h"
#include "columns/BaseColumn.h"
#include "columns/KVHLBaseStanch.h"
#include "columns/KVTimberPost.h"
#include "design/DataBearings.h"
#include "design/DataTimberBeam.h"
#include "design/StlBeamDesign.h"
#include "foundation/Codepage.h"
#include "projects/ItemManager.h"
#include "projects/OleStorage.h"
#include "projects/ProjectFile.h"
#include "projects/StoredFields.h"
#include "support/CoreSession.h"
#include "support/ItemPages.h"
#include "support/RoundTrip.h"
#include "support/TestData.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What an empty value of a row means.
enum class TEmpty {
  Fault,     // told once, the item not designed where its design uses the field, saved as read
  Meaning,   // a value the writer writes: read without a word, designed, saved as read
  Made,      // none given: the value is made without a word, designed, and saved as made
  NotWalked, // the fixture holds no such line, or the line carries no value by its form
};

struct TRule {
  TEmpty Empty = TEmpty::Fault;
  // Why a row is not the default, or not walked.
  const char* Why = "";
  // Items whose design does not use the field (a cantilever's setting of a beam without one): a
  // fault there is told and saved as read, and the item is designed.
  std::set<int> UnusedOn = {};
  // A row that means something when empty only on some lines: those lines where it is a fault
  // after all (the offset of a load on a face, which is no axial load). Given the item's block and
  // the line's place in it.
  std::function<bool(const std::vector<std::string>& Block, std::size_t At)> FaultWhere = nullptr;
  // Each line is one more of the field (a note line): a later line adds one, and the save writes
  // both. Otherwise a line given twice holds the value last read.
  bool EachLine = false;
  // Items where an empty value is one the editor writes (a cantilever's limit on a beam without
  // that cantilever): read without a word and designed.
  std::set<int> MeaningOn = {};
  // A setting that designs nothing: a fault is told, and the member is designed with what it
  // holds.
  bool DesignsWithout = false;
  // A value made when none is given: whether the line saved in the emptied line's place holds it.
  std::function<bool(const std::string& Saved)> MadeAs = nullptr;
};

TRule Meaning(const char* Why) {
  return {TEmpty::Meaning, Why};
}
// A note line: the writer writes one without text for no notes, and each line is one more.
TRule Note() {
  return {TEmpty::Meaning, "a note line: one without text is a note of no text", {}, nullptr, true};
}
// A setting that designs nothing (a flag percentage, whether details are shown): an empty value is
// told, and the member keeps the value it holds and is designed.
TRule ToldAndDesigned() {
  return {.Why = "it designs nothing: told, and the member is designed", .DesignsWithout = true};
}
// A value the program makes when the line gives none: MadeAs knows the line that writes it.
TRule Made(const char* Why, std::function<bool(const std::string&)> MadeAs) {
  return {.Empty = TEmpty::Made, .Why = Why, .MadeAs = std::move(MadeAs)};
}
TRule NotWalked(const char* Why) {
  return {TEmpty::NotWalked, Why};
}
const TRule Fault = {};

// A kind of stored lines walked on a project file.
struct TKindWalk {
  std::string Name;
  std::vector<int> Items; // 0: the project data before the items
  // The rows: the kind's table (and, where the code keeps a kind's rows to itself, rows declared
  // here by what the writer writes).
  std::function<TStoredFieldTable()> Rows;
  std::map<std::string, TRule> Rules;
  // Replacements making the base the kind is walked on, each made once in the fixture.
  std::vector<std::pair<std::string, std::string>> Setup = {};
  // Only these rows are walked on this base (a base made for them); empty: every row.
  std::set<std::string> Only = {};
  // The lines are a beam's loads: "ld" + the load's number + the row's key.
  bool Loads = false;
  // The items a fault must leave undesigned (and a value all designed); empty: the line's item.
  std::vector<int> Depending = {};
  // The project file the base is made from.
  std::string Fixture = "projects/all-kinds/ALLKINDS.kvw";
  // The items' names in the cases' names, where the fixture is not the project of every kind.
  std::map<int, std::string> ItemNames = {};
};

// Every case known to deviate today, by kind and case, with the checks it fails. A mend that makes
// a case pass, or fail otherwise, must take it out of this list or change its checks: the walk
// fails until it does.
const std::map<std::string, std::map<std::string, std::string>> NotYetMended = {};

// ---- the project file as lines ----------------------------------------------------------------

std::vector<std::string> SplitLines(const std::string& Text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = Text.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(Text.substr(from, at - from));
  if (from < Text.size())
    lines.push_back(Text.substr(from));
  return lines;
}

std::string Joined(const std::vector<std::string>& Lines) {
  std::string text;
  for (const std::string& l : Lines)
    text += l + "\r\n";
  return text;
}

// The end line counting the lines the file now has.
void Recount(std::vector<std::string>& Lines) {
  std::string& end = Lines.back();
  const std::size_t at = end.rfind('[');
  ASSERT_NE(at, std::string::npos) << end;
  end = end.substr(0, at) + "[" + std::to_string(Lines.size()) + " lines written]";
}

// The lines of item Item's block (0: the project data), as [from, to).
std::pair<std::size_t, std::size_t> BlockOf(const std::vector<std::string>& Lines, int Item) {
  std::size_t from = Lines.size();
  const std::string head = Item == 0 ? "{PROJECT DATA}" : "Item " + std::to_string(Item) + "=";
  for (std::size_t i = 0; i < Lines.size() && from == Lines.size(); ++i)
    if (Lines[i].starts_with(head))
      from = i;
  std::size_t to = from;
  while (to < Lines.size() && !(Item == 0 ? Lines[to].starts_with("{ ITEMS }")
                                          : to > from && Lines[to].starts_with("{=====")))
    ++to;
  return {from, to};
}

// The key of a line as the table names it: the line read as text, its loads' number taken out.
std::string RowKeyOf(const std::string& Line, bool Loads) {
  std::string key(LineKey(Win1252ToUtf8(Line)));
  if (Loads) {
    if (!key.starts_with("ld"))
      return {};
    std::size_t at = 2;
    while (at < key.size() && std::isdigit(static_cast<unsigned char>(key[at])))
      ++at;
    return at > 2 ? key.substr(at) : std::string();
  }
  return key;
}

// The line with its value taken away: through its "=", or with one added when it has none.
std::string EmptiedLine(const std::string& Line) {
  const std::size_t eq = Line.find('=');
  return eq == std::string::npos ? Line + "=" : Line.substr(0, eq + 1);
}

// ---- what is designed and shown ---------------------------------------------------------------

bool ItemDesigned(int Item) {
  TBaseItem* item = ProjectItems().ItemAt(Item - 1);
  if (auto* beam = dynamic_cast<TBeam*>(item)) {
    if (!beam->Loads().LengthsValid())
      return false;
    for (TBeamMember* m : {beam->StlMember(), beam->TimMember()})
      if (m != nullptr && !m->Designed())
        return false;
    return true;
  }
  if (auto* column = dynamic_cast<TBaseColumn*>(item))
    return column->Designed();
  return true; // a page designs nothing
}

// Item Item is one that is designed (a beam, a column, a post), or the project data, on which the
// items' designs depend; a page designs nothing.
bool DesignedKind(int Item) {
  if (Item == 0)
    return true;
  TBaseItem* item = ProjectItems().ItemAt(Item - 1);
  return dynamic_cast<TBeam*>(item) != nullptr || dynamic_cast<TBaseColumn*>(item) != nullptr;
}

// What the project shows of item Item (its pages as its window shows them; none for the project
// data) and the line of every item in the project manager.
std::string Shown(int Item) {
  TItemList& items = ProjectItems();
  std::string all;
  if (Item > 0)
    for (const std::string& l : kvtest::ItemPages(*items.ItemAt(Item - 1)))
      all += l + "\n";
  for (int i = 0; i < items.Count(); ++i)
    all += items.ItemIndexLine(i) + "\n";
  return all;
}

// ---- the kinds ----------------------------------------------------------------------------------

TStoredFieldTable Concat(std::initializer_list<TStoredFieldTable> Tables) {
  TStoredFieldTable all;
  for (const TStoredFieldTable& t : Tables)
    all.insert(all.end(), t.begin(), t.end());
  return all;
}

// The load of the line at At is one on a face of the member: its position line, the next of the
// load, is no axial position.
bool OnAFace(const std::vector<std::string>& Block, std::size_t At) {
  for (std::size_t i = At; i < Block.size(); ++i) {
    const std::string key(LineKey(Block[i]));
    if (key == "alp" || key == "tlp")
      return Block[i].substr(Block[i].find('=') + 1) != "A";
  }
  return false;
}

// The project id line the fixture's project makes when its id is not given, as a new project's:
// "KV-", the date the project was started (14 Dec 2026) and five digits.
bool MadeProjectId(const std::string& Saved) {
  const std::string head = "jid [ProjectId]=KV-20261214-";
  return Saved.size() == head.size() + 5 && Saved.starts_with(head) &&
         std::all_of(Saved.begin() + static_cast<long>(head.size()), Saved.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

const char* const Description = "a description: empty when the engineer gave none";
const char* const OlderForm =
    "an older form of a line, never written: the older-file tests read it";
const char* const NoValueByForm = "the line carries no value by its form";
const char* const OnAnother = "no such line in this base: walked on another that has one";

// The bearing rows of one end (Prefix "bb1", "tb2"): Padstone, the end is a padstone, else a plate.
std::map<std::string, TRule> BearingRules(const std::string& P, bool Padstone) {
  return {{P + "t", Fault},
          {P + "+", Meaning(Description)},
          {P + "+dead", Fault},
          {P + "+live", Fault},
          {P + "m", Meaning("no masonry reference: the strength line gives the strength, as the "
                            "writer writes for a plate or a padstone without one")},
          {P + "s", Fault},
          {P + "w", Fault},
          {P + "l", Fault},
          {P + "p", Fault},
          {P + "u", Padstone ? Fault : NotWalked("a plate writes no unreinforced flag")},
          {P + "f", NotWalked(OnAnother)}};
}

std::map<std::string, TRule> Merged(std::map<std::string, TRule> A,
                                    const std::map<std::string, TRule>& B) {
  A.insert(B.begin(), B.end());
  return A;
}

// The additional loads of both ends of a bearing block (Prefix "bb" or "tb"), in the writer's
// place after each end's type line, R2's live load brought forward from beam B1.
std::vector<std::pair<std::string, std::string>>
AddedLoads(const std::string& Prefix, const std::string& Type1, const std::string& Type2) {
  const auto add = [&](const std::string& End, const std::string& Type, const std::string& Live) {
    const std::string p = Prefix + End;
    return std::pair{p + "t [bearing type]=" + Type + "\r\n",
                     p + "t [bearing type]=" + Type + "\r\n" + p + "+ [add desc]=Wall over\r\n" +
                         p + "+dead [add dead]=1.0\r\n" + p + "+live [add live]=" + Live + "\r\n"};
  };
  return {add("1", Type1, "0.5"), add("2", Type2, "#1R2L")};
}

const std::vector<TKindWalk>& Kinds() {
  static const std::vector<TKindWalk> kinds = {
      // The project data: the code keeps its rows to itself, so they are declared here as the
      // writer writes them.
      {.Name = "ProjectData",
       .Items = {0},
       .Rows =
           [] {
             return TStoredFieldTable{
                 StoredField("jt1", "", "The project field 1", TFieldForm::Text),
                 StoredField("jt2", "", "The project field 2", TFieldForm::Text),
                 StoredField("jt3", "", "The project field 3", TFieldForm::Text),
                 StoredField("jt4", "", "The project field 4", TFieldForm::Text),
                 StoredField("jid", "ProjectId", "The project id", TFieldForm::Text).NotUsed(),
                 StoredField("js", "project options", "The project options", TFieldForm::Text),
                 StoredField("jl", "load entry", "The load entry", TFieldForm::Text),
                 StoredField("jqa", "QA file", "The QA file setting", TFieldForm::Text).NotUsed(),
                 StoredField("jg", "print diagrams", "The diagrams printed for new beams",
                             TFieldForm::Text),
                 StoredField("jn", "project note", "The project note", TFieldForm::Text)};
           },
       .Rules = {{"jt1", Meaning("a project field is the engineer's text, empty when none")},
                 {"jt2", Meaning("a project field is the engineer's text, empty when none")},
                 {"jt3", Meaning("a project field is the engineer's text, empty when none")},
                 {"jt4", Meaning("a project field is the engineer's text, empty when none")},
                 // An id is made when none is given, as for a new project, and saved as made.
                 {"jid", Made("the project id is made when none is given", MadeProjectId)},
                 {"js", Meaning("no project option: the writer writes none as no text")},
                 // The load entry designs every item that takes a reaction of another.
                 {"jl", Fault},
                 // The writer writes "Y" or "N": an empty value is neither.
                 {"jqa", ToldAndDesigned()},
                 {"jg", Meaning("no diagram default: the writer writes none as no text")},
                 {"jn", Note()}},
       .Setup = {{"jg [print diagrams]=\r\n",
                  "jg [print diagrams]=\r\njn [project note]=Check the site\r\n"}},
       .Depending = {3, 7, 8}},
      {.Name = "Beam",
       .Items = {1, 3},
       .Rows =
           [] {
             return Concat({BeamStoredFields(), BeamLineStoredFields()});
           },
       .Rules = {{"lj", Meaning(Description)},
                 {"L:", Fault},
                 {"lg", Meaning("no options: the writer writes none as no text")},
                 {"lp", Fault},
                 {"l#", Fault},
                 {"l/", Note()},
                 {"lz", NotWalked(NoValueByForm)},
                 {"lv", NotWalked(NoValueByForm)},
                 {"lc", NotWalked("a line the writer does not write for these beams")},
                 {"lb", NotWalked(OlderForm)},
                 {"l", NotWalked("the row of a line that is no line of a beam")}}},
      {.Name = "BeamLoads",
       .Items = {1, 2, 3, 4, 5, 10},
       .Rows = [] { return BeamLoadStoredFields(); },
       .Rules = {{"de", Meaning(Description)},
                 {"w1", Fault},
                 {"x1", Fault},
                 {"w2", Fault},
                 {"x2", Fault}},
       .Loads = true},
      {.Name = "SteelMember",
       .Items = {3},
       .Rows = [] { return SteelMemberStoredFields(); },
       .Rules = {{"bg", Fault},
                 {"b1", Fault},
                 {"b2", NotWalked("a member of one section writes the members line of one")},
                 {"b3", NotWalked("a member of one section writes the members line of one")},
                 {"bmsn", Fault},
                 {"bu", Fault},
                 {"b\u00f2", Fault},
                 {"b\u00f3", Fault},
                 {"be", Fault},
                 {"bl", Fault},
                 // B3 has no cantilever, but its settings are checked whole, as a text that is no
                 // length is: a member is not designed while one of them is not given.
                 {"bf1", Fault},
                 {"bf2", Fault},
                 {"bm1", Fault},
                 {"bm2", Fault},
                 {"bo", Fault},
                 {"bt", Fault},
                 {"b?", ToldAndDesigned()},
                 {"bq", ToldAndDesigned()},
                 {"bn", NotWalked("a member that chooses its section has none: walked on B3 "
                                  "checking one")},
                 {"b/", Note()},
                 {"b(", NotWalked(OlderForm)},
                 {"b)", NotWalked(OlderForm)}}},
      {.Name = "SteelMemberCheckingASection",
       .Items = {3},
       .Rows = [] { return SteelMemberStoredFields(); },
       .Rules = {{"bn", Fault}},
       .Setup = {{"bo [check order]=1\r\nbt [pbc table]=3\r\nb? [flag %]=99\r\nbq [show "
                  "details]=1\r\n\r\n",
                  "bo [check order]=0\r\nbt [pbc table]=3\r\nb? [flag %]=99\r\nbq [show "
                  "details]=1\r\n\r\nbn [check section]=356x171x51 UB\r\n"}},
       .Only = {"bn"}},
      {.Name = "TimberMember",
       .Items = {4, 5},
       .Rows = [] { return TimberMemberStoredFields(); },
       .Rules = {{"tb", Fault},
                 {"td", Fault},
                 {"te", Fault},
                 // Read for the grade list that lacks the name; the name that follows decides.
                 {"tg", Meaning("the grade's name that follows decides the grade")},
                 {"tn", Fault},
                 {"tl", Fault},
                 // B4 has no cantilever, B5 one at its left end only.
                 // The timber page writes no limit for a cantilever the beam does not have.
                 {"tm1", {.MeaningOn = {4}}},
                 {"tm2", {.MeaningOn = {4, 5}}},
                 {"tk", Fault},
                 {"tllclass", Fault},
                 {"tw", Fault},
                 {"tq", ToldAndDesigned()},
                 {"t\u00f0", Fault},
                 {"t?", ToldAndDesigned()},
                 {"tul", NotWalked(OnAnother)},
                 {"tug", NotWalked(OnAnother)},
                 {"tuct", NotWalked(OnAnother)},
                 {"tuthk", NotWalked(OnAnother)},
                 {"tf", NotWalked(NoValueByForm)},
                 {"fb", Fault},
                 {"fd", Fault},
                 {"fo", Fault},
                 {"fs", Fault},
                 {"t/", Note()},
                 {"t(", NotWalked(OlderForm)},
                 {"t)", NotWalked(OlderForm)}}},
      // Beam S1: a padstone at R1 and a plate at R2, each with an additional load.
      {.Name = "SteelBearings",
       .Items = {10},
       .Rows = [] { return BearingStoredFields(btSteel); },
       .Rules = Merged(BearingRules("bb1", true), BearingRules("bb2", false)),
       .Setup =
           [] {
             auto setup = AddedLoads("bb", "2 [padstone]", "3 [bearing plate]");
             // A padstone as wide as the wall, so that it takes the additional load.
             setup.emplace_back("bb1w [width]=100\r\n", "bb1w [width]=215\r\n");
             return setup;
           }()},
      // Beam B4 made to rest on a padstone at R1 and a plate at R2, each with an additional load.
      {.Name = "TimberBearings",
       .Items = {4},
       .Rows = [] { return BearingStoredFields(btTimber); },
       .Rules = Merged(BearingRules("tb1", true), BearingRules("tb2", false)),
       .Setup = {{"tb1t [bearing type]=0 [none]\r\ntb1/=\r\n\r\n{bearing R2}\r\n\r\ntb2t "
                  "[bearing type]=0 [none]\r\n",
                  "tb1t [bearing type]=2 [padstone]\r\ntb1+ [add desc]=Wall over\r\ntb1+dead [add "
                  "dead]=2.0\r\ntb1+live [add live]=#1R2L\r\ntb1m [masonry desc]=\r\ntb1s "
                  "[masonry strength]=1.500\r\ntb1w [width]=100\r\ntb1l [length]=300\r\ntb1p [pad "
                  "ht]=100\r\ntb1u [unreinf]=1\r\ntb1f [load factor]=1.50\r\ntb1/=\r\n\r\n{bearing "
                  "R2}\r\n\r\ntb2t [bearing type]=3 [bearing plate]\r\ntb2+ [add desc]=Wall "
                  "over\r\ntb2+dead [add dead]=2.0\r\ntb2+live [add live]=#1R2L\r\ntb2m [masonry "
                  "desc]=\r\ntb2s [masonry strength]=1.500\r\ntb2w [width]=100\r\ntb2l "
                  "[length]=200\r\ntb2p [plate thickness]=10\r\ntb2f [load factor]=1.50\r\n"}}},
      // A project of total loads, whose bearings write their load factors, and a glulam beam.
      {.Name = "BearingFactors",
       .Items = {1, 2},
       .Rows =
           [] {
             return Concat({BearingStoredFields(btSteel), BearingStoredFields(btTimber)});
           },
       .Rules = {{"bb1f", Fault},
                 {"bb2f", Fault},
                 {"tb1f", Fault},
                 {"tb2f",
                  NotWalked("F1's R2 is no padstone or plate: the writer writes no factor")}},
       .Only = {"bb1f", "bb2f", "tb1f", "tb2f"},
       .Fixture = "projects/damaged/stored-numbers.kvw",
       .ItemNames = {{1, "stored-numbers S1"}, {2, "stored-numbers F1"}}},
      {.Name = "GlulamMember",
       .Items = {3},
       .Rows = [] { return TimberMemberStoredFields(); },
       .Rules = {{"tul", Fault}, {"tug", Fault}, {"tuct", Fault}, {"tuthk", Fault}},
       .Only = {"tul", "tug", "tuct", "tuthk"},
       .Fixture = "projects/damaged/stored-numbers.kvw",
       .ItemNames = {{3, "stored-numbers G1"}}},
      {.Name = "Column",
       .Items = {7},
       .Rows = [] { return ColumnStoredFields(); },
       .Rules =
           {{"aj", Meaning(Description)},
            {"au", Meaning("the editor writes none for a column choosing its section with no type "
                           "ticked: it reads as UC")},
            {"ag", Fault},
            {"aln", Meaning(Description)},
            {"ald", Fault},
            {"all", Fault},
            {"alo",
             {TEmpty::Meaning, "an axial load has no offset: the writer writes none", {}, OnAFace}},
            {"alp", Fault},
            {"alb", Fault},
            {"aex", Fault},
            {"aey", Fault},
            {"ala", NotWalked("written only for a column that extends above its length")},
            {"amj", Meaning(Description)},
            {"amx", NotWalked("the older form of the moment, written evaluated: the expression "
                              "line after it gives the moment anew, and the line goes back as "
                              "the moment evaluated")},
            {"amy", NotWalked("the older form of the moment, written evaluated: the expression "
                              "line after it gives the moment anew, and the line goes back as "
                              "the moment evaluated")},
            {"ampx", Meaning("no additional moment: the writer writes none as no text")},
            {"ampy", Meaning("no additional moment: the writer writes none as no text")},
            {"aq", ToldAndDesigned()},
            {"ao", Fault},
            {"ap", Fault},
            {"ab", Fault},
            {"aw", NotWalked("written only in a project of total loads: walked there")},
            {"af", Fault},
            {"at", Fault},
            {"ax", Fault},
            {"ay", Fault},
            {"a?", ToldAndDesigned()}}},
      // The section a column checks is read by a control line, which the code keeps to the column:
      // its row is declared here.
      {.Name = "ColumnCheckingASection",
       .Items = {7},
       .Rows =
           [] {
             return TStoredFieldTable{
                 StoredField("an", "user size", "The section", TFieldForm::Text)};
           },
       .Rules = {{"an", Fault}},
       .Setup = {{"ao [sel min weight]=1\r\n",
                  "ao [check]=0\r\nan [user size]=152x152x23 UC\r\n"}}},
      {.Name = "ColumnOfTotalLoads",
       .Items = {1},
       .Rows = [] { return ColumnStoredFields(); },
       .Rules = {{"aw", Fault}},
       .Only = {"aw"},
       .Fixture = "projects/emptied-lines/total-loads.kvw",
       .ItemNames = {{1, "total-loads C1"}}},
      {.Name = "Post",
       .Items = {8},
       .Rows = [] { return PostStoredFields(); },
       .Rules =
           {{"tj", Meaning(Description)},
            {"tl", Fault},
            {"tln", Meaning(Description)},
            {"tld", Fault},
            {"tll", Fault},
            {"tlo",
             {TEmpty::Meaning, "an axial load has no offset: the writer writes none", {}, OnAFace}},
            {"tlp", Fault},
            {"tb", Fault},
            {"td", Fault},
            {"tw", Fault},
            {"tg", Meaning("the grade's name that follows decides the grade")},
            {"tn", Fault},
            {"tk", Fault},
            {"tmj", Meaning(Description)},
            {"tmx", Meaning("no additional moment: the writer writes none as no text")},
            {"tmy", Meaning("no additional moment: the writer writes none as no text")},
            {"t\u00f0", Fault},
            {"tx", Fault},
            {"ty", Fault},
            {"tq", ToldAndDesigned()},
            {"tp", Fault},
            {"t?", ToldAndDesigned()}}},
      // Post P1's loads placed on a face, 50 mm off its axis.
      {.Name = "PostFaceLoads",
       .Items = {8},
       .Rows = [] { return PostStoredFields(); },
       .Rules = {{"tlo", Fault}},
       .Setup = {{"tld [dead]=#4R1D\r\ntlo [offset]=\r\ntlp [position]=A\r\n",
                  "tld [dead]=#4R1D\r\ntlo [offset]=50\r\ntlp [position]=1\r\n"},
                 {"tll [live]=#4R1L\r\ntlo [offset]=\r\ntlp [position]=A\r\n",
                  "tll [live]=#4R1L\r\ntlo [offset]=50\r\ntlp [position]=1\r\n"}},
       .Only = {"tlo"}},
      // The OLE page's and the text pages' rows are kept by their pages: declared here as the
      // writer writes them.
      {.Name = "OlePage",
       .Items = {9},
       .Rows =
           [] {
             return TStoredFieldTable{
                 StoredField("x#", "Unique ID", "The unique id", TFieldForm::Whole),
                 StoredField("xj", "description", "The description", TFieldForm::Text),
                 StoredField("xf", "linked file", "The linked file", TFieldForm::Text),
                 StoredField("xn", "stored object number", "The stored object number",
                             TFieldForm::Whole),
                 StoredField("xm", "no object", "The object number", TFieldForm::Whole),
                 StoredField("xh", "print heading", "The print heading flag", TFieldForm::Choice),
                 StoredField("xs", "display size", "The display size", TFieldForm::Choice),
                 StoredField("xp", "print", "The print area", TFieldForm::Choice),
                 StoredField("xr", "", "The object number to store", TFieldForm::Whole)};
           },
       .Rules = {{"x#", Fault},
                 // A page's description is made from its object when none is given (the page's
                 // object is a package of the file "Framing plan.png"), and saved as made.
                 {"xj", Made("the description is made from the object when none is given",
                             [](const std::string& Saved) {
                               return Saved == "xj [description]=Package (Framing plan.png)";
                             })},
                 {"xf", NotWalked("written only for a page linked to a file")},
                 {"xn", Fault},
                 {"xm", NotWalked("written only for a page without its object")},
                 {"xh", Fault},
                 {"xs", Fault},
                 {"xp", Fault},
                 {"xr", NotWalked("a request to store the object, never written")}}},
      {.Name = "TextPages",
       .Items = {6, 11, 12, 13},
       .Rows =
           [] {
             return TStoredFieldTable{
                 StoredField("uf", "source file", "The source file", TFieldForm::Text),
                 StoredField("u#", "Unique ID", "The unique id", TFieldForm::Whole),
                 StoredField("ul", "link lines", "The link lines flag", TFieldForm::Choice),
                 StoredField("up", "print ops", "The print options", TFieldForm::Whole),
                 StoredField("ur", "", "The source file", TFieldForm::Text)};
           },
       .Rules = {{"uf", Fault},
                 {"u#", Fault},
                 {"ul", Fault},
                 {"up", Fault},
                 {"ur", NotWalked(OlderForm)}}},
  };
  return kinds;
}

// The name of an item of the project of every kind in a case's name.
std::string ItemName(int Item) {
  static const std::map<int, std::string> names = {
      {0, "project"}, {1, "B1"}, {2, "B2"},   {3, "B3"},  {4, "B4"},   {5, "B5"},   {6, "T6"},
      {7, "C1"},      {8, "P1"}, {9, "OLE9"}, {10, "S1"}, {11, "T11"}, {12, "T12"}, {13, "T13"}};
  return names.at(Item);
}

// A warning told by another item than Item: its title names an item by another number ("Beam 3
// error: ...", "Column item 7: ...").
bool OfAnotherItem(const std::string& Told, int Item) {
  const std::size_t colon = Told.find(':');
  const std::string title = Told.substr(0, colon);
  const std::size_t digit = title.find_first_of("0123456789");
  if (colon == std::string::npos || digit == std::string::npos)
    return false;
  return std::stoi(title.substr(digit)) != Item;
}

// A later item's own sentence that a reaction it takes of Item is not to be had while Item is not
// designed ("Beam 3 error: Load 4 (B1 reaction) W1 "#1R1D": the reaction #1R1D cannot be found:
// ..."): that item is not designed either, and says why in its own words. Any other warning of
// another item, and a later item repeating Item's fault, is no such sentence.
bool TellsReactionNotHad(const std::string& Told, int Item, const std::vector<std::string>& Own) {
  const std::string reaction = "the reaction #" + std::to_string(Item) + "R";
  const std::size_t at = Told.find(reaction);
  if (at == std::string::npos ||
      (Told.find(" cannot be found: ", at) == std::string::npos &&
       Told.find(" cannot be taken: item " + std::to_string(Item) + " (", at) == std::string::npos))
    return false;
  return std::none_of(Own.begin(), Own.end(), [&](const std::string& o) {
    const std::size_t colon = o.find(": ");
    return colon != std::string::npos && Told.find(o.substr(colon + 2)) != std::string::npos;
  });
}

class EmptiedLinesWalk : public ::testing::TestWithParam<std::size_t> {
protected:
  void SetUp() override { kvtest::FixUserAndClock(); }

  const TKindWalk& Kind() const { return Kinds()[GetParam()]; }

  // The fixture of the kind made ready in the folder: the files beside it (its storage file, the
  // user text page's file) copied too, the page's path pointing there, and the setup made.
  std::string Fixture() {
    const fs::path from = kvtest::TestDataPath(Kind().Fixture);
    for (const fs::directory_entry& e : fs::directory_iterator(from.parent_path()))
      if (e.is_regular_file() && e.path().extension() != ".kvw")
        fs::copy_file(e.path(), dir / e.path().filename().string(),
                      fs::copy_options::overwrite_existing);
    std::string text = kvtest::ReadBytes(from);
    for (std::size_t at; (at = text.find("@DIR@")) != std::string::npos;)
      text.replace(at, 5, dir.path().string());
    for (const auto& [was, now] : Kind().Setup) {
      const std::size_t at = text.find(was);
      EXPECT_NE(at, std::string::npos) << "the fixture has no " << was;
      if (at != std::string::npos)
        text.replace(at, was.size(), now);
    }
    if (!Kind().Setup.empty()) {
      std::vector<std::string> lines = SplitLines(text);
      Recount(lines);
      text = Joined(lines);
    }
    return text;
  }

  // Writes Text as the file Name with the fixture's storage file beside it and opens it.
  bool Open(const std::string& Text, const std::string& Name) {
    if (!Text.empty()) {
      kvtest::WriteBytes(dir / Name, Text);
      const fs::path storage = OleStorageFileName(dir / fs::path(Kind().Fixture).filename());
      if (fs::is_regular_file(storage))
        fs::copy_file(storage, OleStorageFileName(dir / Name),
                      fs::copy_options::overwrite_existing);
    }
    ProjectItems().ZapItems();
    DispatchPostedMessages();
    session.dialogs.Forget();
    return kvtest::OpenAsTheProgramDoes(dir / Name);
  }
  std::string Save(const std::string& Name) {
    EXPECT_TRUE(ProjectItems().SaveFile(dir / Name));
    DispatchPostedMessages();
    return kvtest::ReadBytes(dir / Name);
  }
  // What the opening told, a line each: the tasks, the messages and the corrections asked.
  std::vector<std::string> Told() const {
    std::vector<std::string> told;
    for (const auto& t : session.dialogs.tasks)
      told.push_back(t.Title + ": " + t.Text);
    for (const auto& m : session.dialogs.messages)
      told.push_back(m.Msg);
    for (const auto& c : session.dialogs.corrections)
      told.push_back(c.Context + ": " + c.Message + " (" + c.Expr + ")");
    return told;
  }
  static std::string Listing(const std::vector<std::string>& Told) {
    std::string all;
    for (const std::string& t : Told)
      all += "  " + t.substr(0, 300) + "\n";
    return all;
  }
  bool AllDesigned(const std::vector<int>& Items) const {
    return std::all_of(Items.begin(), Items.end(), ItemDesigned);
  }
  bool NoneDesigned(const std::vector<int>& Items) const {
    return std::none_of(Items.begin(), Items.end(), ItemDesigned);
  }

  // The checks a case fails: Lines is the project as read, Expected the save that writes it back
  // as read, Emptied the places there of the lines without a value, Named what the one warning
  // must hold.
  std::set<std::string>
  Deviations(const std::vector<std::string>& Lines, const std::vector<std::string>& Expected,
             const std::set<std::size_t>& Emptied, bool FaultCase, bool Designs,
             const std::vector<int>& Depending, const std::vector<std::string>& Named, int Item,
             const std::function<bool(const std::string&)>& MadeAs, std::string& Detail) {
    std::set<std::string> failed;
    if (!Open(Joined(Lines), "read.kvw"))
      return {"not opened"};
    // What the opening told of this item, and what other items told of theirs.
    std::vector<std::string> told;
    std::vector<std::string> byOthers;
    for (const std::string& t : Told())
      (Item > 0 && OfAnotherItem(t, Item) ? byOthers : told).push_back(t);
    // A later item that takes a reaction of this one says, once, that it cannot have it.
    std::map<std::string, int> notHad;
    std::erase_if(byOthers, [&](const std::string& t) {
      return TellsReactionNotHad(t, Item, told) && ++notHad[t.substr(0, t.find(':'))] == 1;
    });
    if (FaultCase) {
      if (told.empty())
        failed.insert("not told");
      else if (told.size() > 1)
        failed.insert("told " + std::to_string(told.size()) + " times");
      else if (!std::all_of(Named.begin(), Named.end(), [&](const std::string& n) {
                 return told[0].find(n) != std::string::npos;
               }))
        failed.insert("told without naming item and field");
    } else if (!told.empty()) {
      failed.insert("told");
    }
    if (!byOthers.empty())
      failed.insert("told by another item too");
    if (!told.empty() || !byOthers.empty())
      Detail += "told:\n" + Listing(told) + Listing(byOthers);
    if (FaultCase && Designs ? !NoneDesigned(Depending) : !AllDesigned(Depending))
      failed.insert(FaultCase && Designs ? "designed" : "not designed");
    const std::string shownAsRead = Shown(Item);
    const std::string first = Save("first.kvw");
    // The lines that differ from those read, between the first and the last that do.
    std::vector<std::string> saved = SplitLines(first);
    // The list of items at the head of the file names each item as designed; it is no line read.
    const auto unlisted = [](std::vector<std::string>& L) {
      for (std::size_t i = 0; i < L.size() && !L[i].starts_with("{ITEM DATA"); ++i)
        if (L[i].starts_with("{") && L[i].size() > 1 &&
            std::isdigit(static_cast<unsigned char>(L[i][1])))
          L[i] = "{an item of the list}";
      // An item's first line repeats its location, which the walk reads from its own line.
      for (std::string& l : L)
        if (l.starts_with("Item ") && l.find('=') != std::string::npos)
          l = l.substr(0, l.find('=') + 1);
    };
    unlisted(saved);
    std::vector<std::string> read = Expected;
    unlisted(read);
    // A value made when none was given stands in the emptied line's place as made.
    if (MadeAs && saved.size() == read.size())
      for (const std::size_t e : Emptied)
        if (MadeAs(saved[e]))
          read[e] = saved[e];
    std::size_t head = 0;
    while (head < read.size() && head < saved.size() && read[head] == saved[head])
      ++head;
    std::size_t tail = 0;
    while (tail < read.size() - head && tail < saved.size() - head &&
           read[read.size() - 1 - tail] == saved[saved.size() - 1 - tail])
      ++tail;
    bool other = false;
    for (std::size_t i = head; i < read.size() - tail; ++i)
      other = other || !Emptied.contains(i);
    if (head + tail < saved.size() && read.size() - tail == head)
      other = true; // lines added where none was read
    if (other)
      failed.insert("other lines changed");
    for (const std::size_t e : Emptied) {
      if (e < head || e >= read.size() - tail)
        continue;
      // The key and the value as read, under another label, or another line.
      const std::size_t at = saved.size() == read.size() ? e : saved.size();
      const bool relabelled = at < saved.size() && LineKey(saved[at]) == LineKey(read[e]) &&
                              FreeTextValue(saved[at]) == FreeTextValue(read[e]) &&
                              saved[at].find('=') != std::string::npos;
      failed.insert(relabelled ? "saved with another label" : "saved otherwise");
    }
    if (head + tail < std::max(read.size(), saved.size()))
      Detail += "saved at line " + std::to_string(head + 1) + ": " +
                (head < saved.size() ? saved[head] : "(end)") + " for " +
                (head < read.size() ? read[head] : "(end)") + "\n";
    if (!Open({}, "first.kvw"))
      return failed.insert("save not opened"), failed;
    const std::string shownOnceSaved = Shown(Item);
    const std::string second = Save("second.kvw");
    if (second != first) {
      failed.insert("second save differs");
      Detail += "second save: " + kvtest::FirstDifference(first, second) + "\n";
    }
    if (shownOnceSaved != shownAsRead) {
      failed.insert("shown otherwise once reopened");
      Detail += "shown: " + kvtest::FirstDifference(shownAsRead, shownOnceSaved) + "\n";
    }
    return failed;
  }

  kvtest::CoreSession<kvtest::UnchangedAnswers> session;
  kvtest::TempDir dir;
};

std::string Listed(const std::set<std::string>& Checks) {
  std::string all;
  for (const std::string& c : Checks)
    all += (all.empty() ? "" : ", ") + c;
  return all;
}

// Every row of the kind's table, on every line of the fixture it keys, with the value emptied and
// emptied by a later line: a fault is told once naming item (and load) and field, leaves the item
// undesigned where its design uses the field, and is saved as read; a value is read without a
// word and designed; either way no other line of the save changes, and the save saves the same
// once opened. A case known to deviate must still deviate as listed.
TEST_P(EmptiedLinesWalk, EveryRowEmptiedIsToldOnceNotDesignedAndSavedAsRead) {
  const TKindWalk& kind = Kind();
  const auto started = std::chrono::steady_clock::now();
  // The base: the fixture as the program saves it (with the lines of the items' list, which the
  // design gives); it opens without a word, designs its items and saves the same again.
  ASSERT_TRUE(Open(Fixture(), "read.kvw"));
  ASSERT_EQ(Listing(Told()), "");
  const std::string fixture = Save("base.kvw");
  const std::vector<std::string> base = SplitLines(fixture);
  ASSERT_TRUE(Open(fixture, "read.kvw"));
  ASSERT_EQ(Listing(Told()), "");
  for (const int item : kind.Items) {
    if (item > 0) {
      ASSERT_TRUE(ItemDesigned(item)) << "item " << item << "\n" << Shown(item);
    }
  }
  ASSERT_EQ(kvtest::FirstDifference(fixture, Save("first.kvw")), "none");

  const auto known = NotYetMended.find(kind.Name);
  std::set<std::string> walked;
  std::string toList;
  int cases = 0;
  std::set<std::string> keys; // a key two tables of the kind share is walked once
  for (const TStoredField& row : kind.Rows()) {
    if ((!kind.Only.empty() && !kind.Only.contains(row.Key)) || !keys.insert(row.Key).second)
      continue;
    const auto rule = kind.Rules.find(row.Key);
    if (rule == kind.Rules.end()) {
      ADD_FAILURE() << "the row " << row.Key << " (" << row.Field << ") of " << kind.Name
                    << " has no rule: declare what its empty value means";
      continue;
    }
    bool found = false;
    for (const int item : kind.Items) {
      const auto [from, to] = BlockOf(base, item);
      ASSERT_LT(from, base.size()) << "no item " << item;
      const std::vector<std::string> block(base.begin() + static_cast<long>(from),
                                           base.begin() + static_cast<long>(to));
      std::map<std::string, int> seen;
      std::map<std::string, int> times;
      for (const std::string& l : block)
        ++times[std::string(LineKey(l))];
      for (std::size_t i = from; i < to; ++i) {
        if (RowKeyOf(base[i], kind.Loads) != row.Key)
          continue;
        found = true;
        if (rule->second.Empty == TEmpty::NotWalked)
          continue;
        const std::string lineKey(LineKey(base[i]));
        const int nth = ++seen[lineKey];
        const std::string name =
            (kind.ItemNames.contains(item) ? kind.ItemNames.at(item) : ItemName(item)) + " " +
            Win1252ToUtf8(lineKey) + (times[lineKey] > 1 ? "#" + std::to_string(nth) : "");
        const bool fault =
            (rule->second.Empty == TEmpty::Fault && !rule->second.MeaningOn.contains(item)) ||
            (rule->second.FaultWhere && rule->second.FaultWhere(block, i - from));
        const bool designs = row.Without != TWithout::Unused && !rule->second.DesignsWithout &&
                             !rule->second.UnusedOn.contains(item) &&
                             !rule->second.MeaningOn.contains(item) && DesignedKind(item);
        // What the one warning names: the item and the field, with the load's name.
        std::vector<std::string> named;
        if (item > 0)
          named.push_back(std::to_string(item));
        std::string field = row.Field;
        const std::size_t pct = field.find('%');
        if (pct != std::string::npos) {
          std::string load;
          if (kind.Loads) {
            const std::string n = lineKey.substr(2, lineKey.size() - 2 - row.Key.size());
            for (std::size_t j = from; j < to; ++j)
              if (base[j].starts_with("ld" + n + "de "))
                load = n + " (" + Win1252ToUtf8(FreeTextValue(base[j])) + ")";
          } else {
            for (std::size_t j = from; j < i; ++j)
              if (LineKey(base[j]) == "aln" || LineKey(base[j]) == "tln")
                load = Win1252ToUtf8(FreeTextValue(base[j]));
          }
          if (load.empty()) {
            named.push_back(field.substr(0, pct));
            named.push_back(field.substr(pct + 1));
          } else {
            named.push_back(field.replace(pct, 1, load));
          }
        } else {
          named.push_back(field);
        }
        const std::vector<int> depending =
            kind.Depending.empty() ? std::vector<int>{item} : kind.Depending;
        for (const bool later : {false, true}) {
          const std::string caseName = name + (later ? " emptied later" : " emptied");
          SCOPED_TRACE(caseName);
          // A line given twice holds the value last read: it is saved once, where the writer
          // writes it, as the emptied line alone would be.
          std::vector<std::string> expected = base;
          expected[i] = EmptiedLine(base[i]);
          std::vector<std::string> lines = expected;
          if (later) {
            lines = base;
            lines.insert(lines.begin() + static_cast<long>(i) + 1, EmptiedLine(base[i]));
            Recount(lines);
            if (rule->second.EachLine)
              expected = lines;
          }
          std::string detail;
          const std::set<std::string> failed =
              Deviations(lines, expected, {later && rule->second.EachLine ? i + 1 : i}, fault,
                         designs, depending, named, item, rule->second.MadeAs, detail);
          ++cases;
          walked.insert(caseName);
          const std::string checks = Listed(failed);
          const std::string* listed = nullptr;
          if (known != NotYetMended.end()) {
            if (const auto k = known->second.find(caseName); k != known->second.end())
              listed = &k->second;
          }
          if (listed == nullptr) {
            EXPECT_EQ(checks, "") << (fault ? "a fault" : "a value") << "\n" << detail;
            if (!failed.empty())
              toList += "{\"" + caseName + "\", \"" + checks + "\"},\n";
          } else {
            EXPECT_EQ(checks, *listed)
                << "a case listed as not yet mended now fails otherwise: change or remove its "
                   "entry\n"
                << detail;
          }
        }
      }
    }
    if (!found && rule->second.Empty != TEmpty::NotWalked)
      ADD_FAILURE() << "the row " << row.Key << " of " << kind.Name
                    << " keys no line of the fixture: give the base one, or say why it is not "
                       "walked";
  }
  if (known != NotYetMended.end()) {
    for (const auto& [name, checks] : known->second) {
      EXPECT_TRUE(walked.contains(name)) << "the listed case " << name << " is walked no more";
    }
  }
  if (!toList.empty())
    std::printf("Cases of %s that deviate:\n%s", kind.Name.c_str(), toList.c_str());
  std::printf("%s: %d cases in %.1f s\n", kind.Name.c_str(), cases,
              std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

INSTANTIATE_TEST_SUITE_P(Kinds, EmptiedLinesWalk, ::testing::Range<std::size_t>(0, Kinds().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return Kinds()[info.param].Name;
                         });

} // namespace
