// The correction dialog as the running program shows it while a project opens: it names the beam
// and the field, and Esc or the Cancel button leaves the stored text as it was and the member
// not designed, whatever was typed into the dialog first. A text the reader can refuse (a bearing
// load in a unit it does not take) is told as the file is read and never asked for.
#include "ProgramHarness.h"
#include "beam/KVBeam.h"
#include "foundation/ui/EvalErr.h"
#include "foundation/ui/QtDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// Every dialog answered as scripted, except the correction, which is the program's own dialog.
class RealCorrection : public kvtest::ScriptedDialogs {
public:
  explicit RealCorrection(TDialogService& Qt) : qt_(Qt) {}
  std::optional<std::string> CorrectExpression(const std::string& Context,
                                               const TMarkedMessage& Message,
                                               const std::string& Expr, int MaxLen) override {
    Record(Context, Message, Expr, MaxLen);
    return qt_.CorrectExpression(Context, Message, Expr, MaxLen);
  }

private:
  TDialogService& qt_;
};

std::string MemberLines(int Item, bool Steel) {
  auto* beam = dynamic_cast<TBeam*>(ProjectItems().ItemAt(Item - 1));
  if (beam == nullptr)
    return "no beam";
  TBeamMember* m = Steel ? beam->StlMember() : beam->TimMember();
  if (m == nullptr)
    return "no member";
  std::string all;
  for (const std::string& l : m->Item().PrintLines)
    all += l + "\n";
  return all;
}

} // namespace

class CancelledCorrectionTest : public QObject {
  Q_OBJECT

private:
  kvtest::ProgramHarness harness;

private slots:
  void init() { harness.Start(); }
  void cleanup() { harness.Stop(); }

  void escAndCancelLeaveTheTextsAndTheMembersNotDesigned() {
    namespace fs = std::filesystem;
    const fs::path copy = harness.dir->path() / "cancelled-corrections.kvw";
    fs::copy_file(kvtest::TestDataPath("projects/audit/cancelled-corrections.kvw"), copy);

    TQtDialogService qt(&harness.Win());
    RealCorrection dialogs(qt);
    // Each dialog gets a digit typed into it, then Esc and the Cancel button in turn.
    struct Seen {
      QString Context, Text;
    };
    std::vector<Seen> seen;
    QTimer answer;
    answer.setInterval(20);
    connect(&answer, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* d = qobject_cast<TEvalErrDlg*>(w);
        if (d == nullptr || !d->isVisible())
          continue;
        QTest::keyClick(d->ExprLine, Qt::Key_End);
        QTest::keyClicks(d->ExprLine, "9");
        seen.push_back({d->lContext->text(), d->ExprLine->text()});
        if (seen.size() == 2)
          QTest::mouseClick(d->btCancel, Qt::LeftButton);
        else
          QTest::keyClick(d->ExprLine, Qt::Key_Escape);
        return;
      }
    });
    answer.start();
    QVERIFY(harness.Win().OpenFile(copy.string()));
    answer.stop();

    QCOMPARE(ProjectItems().Count(), 3);
    QCOMPARE(seen.size(), std::size_t{2});
    QCOMPARE(seen[0].Context, QString("Beam 1, steel member: span effective length"));
    QCOMPARE(seen[0].Text, QString("10^(100*D)9"));
    QCOMPARE(seen[1].Context, QString("Beam 2, timber member: flitch plate depth"));

    const std::string s1 = MemberLines(1, true);
    QVERIFY2(s1.find("Not designed: Beam 1, steel member: span effective length") !=
                 std::string::npos,
             s1.c_str());
    QVERIFY2(s1.find("Use <s>") == std::string::npos, s1.c_str());
    const std::string f1 = MemberLines(2, false);
    QVERIFY2(f1.find("Not designed: Beam 2, timber member: flitch plate depth") !=
                 std::string::npos,
             f1.c_str());
    std::string told;
    for (const auto& t : dialogs.tasks)
      told += t.Title + " | " + t.Text + "\n";
    QVERIFY2(told.find("Beam 3 error") != std::string::npos &&
                 told.find("Bearing R1 additional load \"5 kNm\"") != std::string::npos,
             told.c_str());
    auto* beam3 = dynamic_cast<TBeam*>(ProjectItems().ItemAt(2));
    QVERIFY(beam3 != nullptr && beam3->StlMember() != nullptr);
    QVERIFY(!beam3->StlMember()->Item().MemberOK());

    TStrings saved;
    ProjectItems().AddSaveLines(saved);
    for (const char* line : {"be [span eff len]=10^(100*D)", "fd [plate depth]=1/(D-200)",
                             "bb1+dead [add dead]=5 kNm"})
      QVERIFY2(std::find(saved.begin(), saved.end(), line) != saved.end(), line);
    QTRY_VERIFY(PostedMessageCount() == 0);
    QVERIFY(!harness.Win().Modified());
  }
};

QTEST_MAIN(CancelledCorrectionTest)
#include "CancelledCorrectionTest.moc"
