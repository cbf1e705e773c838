// Projects opened through the loader and designed under the C, de_DE and fr_FR locales, set as the
// program sets its screen number format: the demonstration project saves, exports and designs the
// same numbers under each, its sheets differing only in the screen's number format; a job that
// holds "1,5" in a load is told, not calculated, and saved back as read under each, never read as
// 1.5 where the screen writes "," as its decimal point.
#include "beam/KVBeam.h"
#include "foundation/StrUtils.h"
#include "foundation/ui/QtPlatformHooks.h"
#include "projects/ItemCalc.h"
#include "projects/ItemManager.h"
#include "projects/ProjectEnv.h"
#include "support/CoreSession.h"
#include "support/Lines.h"
#include "support/SessionLocale.h"
#include "support/TestData.h"

#include <QLocale>
#include <QtTest>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A sheet line with every mark between two digits (the decimal point and the grouping mark of
// the locale's screen format, and ".") read alike under every locale: a mark that three digits
// and no more follow may group thousands, which only a "." screen does, so it is taken out; any
// other is a decimal point and made "|". The sheets write some constants with "." under every
// locale ("<=1.25", "0.003L"), so a "." cannot be read as one locale's mark or another's.
std::string Marked(std::string Line, const std::string& Decimal, const std::string& Group) {
  if (IsCodeRef(Line))
    return Line; // a tab-stop line: its "," separate stops
  for (const std::string& mark : {Decimal, Group, std::string(".")}) {
    if (mark.empty())
      continue;
    for (std::size_t at = Line.find(mark); at != std::string::npos; at = Line.find(mark, at)) {
      const std::size_t next = at + mark.size();
      if (!(at > 0 && next < Line.size() && IsDigit(Line[at - 1]) && IsDigit(Line[next]))) {
        at = next;
        continue;
      }
      std::size_t digits = 0;
      while (next + digits < Line.size() && IsDigit(Line[next + digits]))
        ++digits;
      Line.replace(at, mark.size(), digits == 3 ? "" : "|");
    }
  }
  return Line;
}

// What one project gives when opened and designed: the file it saves, its quality-assurance lines
// and XML export, each item's reactions (unfactored dead and live at both ends) and section, its
// sheet, and everything the user was told.
struct TDump {
  TStrings Saved;
  TStrings QA;
  std::string Xml;
  std::vector<float> Reactions;
  std::vector<std::string> Sections;
  std::vector<TStrings> Sheets;
  std::string Told;
  std::vector<bool> LoadsValid; // per beam item; true for other kinds
  char32_t Decimal = 0;         // the screen's decimal separator it was opened under
};

// "" when the two texts are the same, else the first line that differs.
std::string FirstDifference(const std::string& Under, const std::string& C) {
  if (Under == C)
    return "";
  std::istringstream a(Under), b(C);
  std::string la, lb;
  for (int n = 1;; ++n) {
    const bool moreA = static_cast<bool>(std::getline(a, la));
    const bool moreB = static_cast<bool>(std::getline(b, lb));
    if (!moreA || !moreB || la != lb)
      return "line " + std::to_string(n) + ": " + (moreA ? la : "(end)") +
             "\n  under C: " + (moreB ? lb : "(end)");
  }
}

using kvtest::Joined;

} // namespace

class HeldNumbersLocaleTest : public QObject {
  Q_OBJECT

  kvtest::StartLocale fStart;

  // The program's locale, as a user's session gives it, and the screen number format the program
  // takes from it.
  static void UseLocale(const char* Name) {
    kvtest::UseSessionLocale(Name);
    InstallScreenNumberFormat();
  }

  void Restore() {
    fStart.Restore();
    SetDecimalSeparator(U'.');
    SetThousandSeparator(U',');
  }

  // Opens File as the program opens a project (check step and line queue), recalculates every
  // item and takes what it gives, under the locale Name.
  TDump Open(const char* Name, const std::filesystem::path& File) {
    UseLocale(Name);
    TDump dump = Designed(File);
    Restore();
    return dump;
  }

  // Opens File in a session of its own: it ends before the locale is put back.
  static TDump Designed(const std::filesystem::path& File) {
    kvtest::CoreSession<> session;
    const kvtest::ScriptedDialogs& dialogs = session.dialogs;
    kvtest::FixUserAndClock();
    TDump dump;
    dump.Decimal = DecimalSeparator();
    TItemList& items = ProjectItems();
    if (items.LoadProjectFile(File)) {
      for (int i = 0; i < items.Count(); ++i)
        if (auto* calc = dynamic_cast<TCalcItem*>(items.ItemAt(i)))
          calc->Recalc(true);
      items.AddSaveLines(dump.Saved);
      dump.QA = items.QALines(File);
      pugi::xml_document doc;
      items.XMLFillDoc(doc);
      // The export's item list gives the items' captions as the screen shows them (as the
      // project file's list of items does, a comment): the items' own elements hold the numbers.
      if (const pugi::xpath_node list = doc.select_node("//ITEMLIST"))
        list.node().parent().remove_child(list.node());
      std::ostringstream xml;
      doc.save(xml);
      dump.Xml = xml.str();
      for (int i = 0; i < items.Count(); ++i) {
        TBaseItem* item = items.ItemAt(i);
        for (unsigned msg : {WM_GETR1DEAD, WM_GETR1LIVE, WM_GETR2DEAD, WM_GETR2LIVE})
          dump.Reactions.push_back(SendMainMsgGetFloat(msg, i + 1, 0));
        dump.Sections.push_back(item->StlSecName());
        dump.Sheets.push_back(item->GetPrintLines(item->DefPrint()));
        auto* beam = dynamic_cast<TBeam*>(item);
        dump.LoadsValid.push_back(beam == nullptr || beam->Loads().LengthsValid());
      }
    } else {
      dump.Told = "the project did not load\n";
    }
    for (const auto& m : dialogs.messages)
      dump.Told += "message: " + m.Msg + "\n";
    for (const auto& t : dialogs.tasks)
      dump.Told += "task: " + t.Title + " | " + t.Text + "\n";
    for (const auto& c : dialogs.corrections)
      dump.Told += "correction: " + c.Message + " [" + c.Expr + "]\n";
    return dump;
  }

  // The sheets under Name against those under C: "" when every line holds the same digits with
  // its number marks in the same places (Marked), else every line that does not.
  static std::string SheetDifference(const TDump& Under, const TDump& C, const char* Name) {
    const QLocale locale(QString(Name).left(5));
    const std::string decimal = locale.decimalPoint().toStdString();
    const std::string group = locale.groupSeparator().toStdString();
    if (Under.Sheets.size() != C.Sheets.size())
      return "another number of items";
    std::string all;
    for (std::size_t item = 0; item < C.Sheets.size(); ++item) {
      const std::string which = "item " + std::to_string(item + 1) + ": ";
      if (Under.Sheets[item].size() != C.Sheets[item].size()) {
        all += which + "another number of sheet lines\n";
        continue;
      }
      for (std::size_t i = 0; i < C.Sheets[item].size(); ++i) {
        // A line alike byte for byte holds no number of the program's (a note as typed).
        if (Under.Sheets[item][i] == C.Sheets[item][i])
          continue;
        if (Marked(Under.Sheets[item][i], decimal, group) != Marked(C.Sheets[item][i], ".", ","))
          all += which + Under.Sheets[item][i] + "\n  not as under C:\n" + C.Sheets[item][i] + "\n";
      }
    }
    return all;
  }

  void SkipWithoutLocales() {
    if (const char* name = kvtest::MissingCommaLocale())
      QSKIP(qPrintable(QString("no locale ") + name + " (scripts/setup makes it)"));
  }

private slots:
  void initTestCase() { fStart = kvtest::StartLocale(); }

  void cleanup() { Restore(); }

  // The demonstration project under de_DE and fr_FR: nothing told, the same file, QA lines and
  // export byte for byte, the same reactions and sections, and the same sheets in the screen's
  // number format.
  void theDemonstrationProjectDesignsAlikeUnderEveryLocale() {
    SkipWithoutLocales();
    const std::filesystem::path demo = kvtest::DemoProjectPath();
    const TDump c = Open("C", demo);
    QCOMPARE(QString::fromStdString(c.Told), QString());
    QCOMPARE(c.Sheets.size(), std::size_t{9});
    for (bool valid : c.LoadsValid)
      QVERIFY(valid);
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
      const TDump d = Open(name, demo);
      QVERIFY2(d.Decimal == U',', name); // the screen writes "," as the decimal point
      QCOMPARE(QString::fromStdString(d.Told), QString());
      for (const auto& [what, under, asC] : {std::tuple{"file", Joined(d.Saved), Joined(c.Saved)},
                                             std::tuple{"QA lines", Joined(d.QA), Joined(c.QA)},
                                             std::tuple{"XML export", d.Xml, c.Xml}}) {
        const std::string diff = FirstDifference(under, asC);
        QVERIFY2(diff.empty(), (std::string(name) + " " + what + ": " + diff).c_str());
      }
      QCOMPARE(d.Sections, c.Sections);
      QCOMPARE(d.LoadsValid, c.LoadsValid);
      QCOMPARE(d.Reactions.size(), c.Reactions.size());
      for (std::size_t i = 0; i < c.Reactions.size(); ++i) {
        const bool same = (std::isnan(d.Reactions[i]) && std::isnan(c.Reactions[i])) ||
                          d.Reactions[i] == c.Reactions[i];
        QVERIFY2(same, qPrintable(QString("%1 reaction %2: %3, under C %4")
                                      .arg(name)
                                      .arg(i)
                                      .arg(d.Reactions[i])
                                      .arg(c.Reactions[i])));
      }
      const std::string sheets = SheetDifference(d, c, name);
      QVERIFY2(sheets.empty(), (std::string(name) + ": " + sheets).c_str());
    }
  }

  // B1 holds "1,5" in its dead load, B2 "1.5": under every locale B1 is told naming the comma,
  // is not calculated and gives no reaction, and is saved with "1,5" as read; B2 gives by hand
  // R1 dead = 1.5 x 5 / 2 = 3.75 kN and R1 live = 2.0 x 5 / 2 = 5.0 kN.
  void aHeldCommaIsToldAndSavedAsReadUnderEveryLocale() {
    SkipWithoutLocales();
    const std::filesystem::path file = kvtest::TestDataPath("projects/damaged/held-comma.kvw");
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "C"}) {
      const TDump d = Open(name, file);
      const QString told = QString::fromStdString(d.Told);
      QVERIFY2(told.contains("task: Beam 1 error | ") &&
                   told.contains("W1 \"1,5\": Invalid character found (1,5): a comma (the "
                                 "decimal point is \".\")"),
               qPrintable(QString(name) + ": " + told));
      QVERIFY2(!told.contains("Beam 2"), qPrintable(told));
      QVERIFY2(!told.contains("correction"), qPrintable(told));
      QCOMPARE(d.LoadsValid, (std::vector<bool>{false, true}));
      QVERIFY2(std::isnan(d.Reactions[0]), name);
      QCOMPARE(d.Reactions[4], 3.75f);
      QCOMPARE(d.Reactions[5], 5.0f);
      QVERIFY2(Joined(d.Sheets[0]).find("INVALID DATA ENTERED") != std::string::npos, name);
      const std::string saved = Joined(d.Saved);
      QVERIFY2(saved.find("ld1w1 [load]=1,5\n") != std::string::npos,
               qPrintable(QString::fromStdString(saved)));
      QVERIFY2(saved.find("ld1w1 [load]=1.5\n") != std::string::npos, name);
    }
  }
};

QTEST_MAIN(HeldNumbersLocaleTest)
#include "HeldNumbersLocaleTest.moc"
