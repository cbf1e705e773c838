// Item windows after the items are renumbered, in the running program: a cut through the project
// manager's button moves every later item up one number, and every window of those items (an
// OLE page's, a beam's loads, steel design and timber design windows) carries the new number in
// its caption.
#include "ProgramHarness.h"
#include "beam/BeamTestSupport.h"
#include "beam/KVBeam.h"
#include "foundation/GenMsg.h"
#include "projects/ItemManager.h"
#include "shell/ui/Main.h"
#include "shell/ui/PrjMgr.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>
#include <string>

class RenumberedWindowsTest : public QObject, private kvtest::ProgramHarness {
  Q_OBJECT

private:
  static void Settle() {
    for (int i = 0; i < 5; ++i) {
      QCoreApplication::processEvents();
      DispatchPostedMessages();
    }
    QCoreApplication::processEvents();
  }

  TProjectManager* Manager() { return ProjectManagerInstance(); }

  // Selects a row of the project manager's list with the mouse and presses Cut.
  void CutRow(int Row) {
    THintList* list = Manager()->ListBox1;
    const QRect r = list->visualItemRect(list->item(Row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    Settle();
    QCOMPARE(list->currentRow(), Row);
    QTest::mouseClick(Manager()->findChild<QPushButton*>("btCut"), Qt::LeftButton);
    Settle();
  }

  // The number a caption names its item by: what precedes its first ":", after its flags and
  // "ITEM ".
  static int CaptionNumber(const QString& Caption) {
    // A failed or flagged member's caption starts with "!!! " or "??? ".
    QString head = Caption.section(':', 0, 0);
    while (head.startsWith('!') || head.startsWith('?') || head.startsWith(' '))
      head.remove(0, 1);
    if (head.startsWith("ITEM "))
      head = head.mid(5);
    bool ok = false;
    const int n = head.toInt(&ok);
    return ok ? n : -1;
  }

  // Every window of an item names the item by its present number; answers how many were seen.
  int CheckCaptions() {
    int seen = 0;
    for (QMdiSubWindow* w : Win().MdiArea()->subWindowList()) {
      TItemWindowInfo info;
      if (!Win().WindowInfo(reinterpret_cast<std::intptr_t>(w), info))
        continue;
      const int tag = info.Tag;
      TBaseItem* item = ProjectItems().ItemWithWinNo(tag);
      if (!item)
        continue;
      ++seen;
      const QString caption = w->windowTitle();
      if (CaptionNumber(caption) != item->Id())
        QTest::qFail(qPrintable(QString("window %1 of item %2 is captioned \"%3\"")
                                    .arg(tag)
                                    .arg(item->Id())
                                    .arg(caption)),
                     __FILE__, __LINE__);
    }
    return seen;
  }

private slots:
  void init() {
    Start();
    Win().EnableSteelCommands();
  }
  void cleanup() { Stop(); }

  void cutOfAnEarlierItemRenumbersTheDemonstrationsWindows() {
    QVERIFY(!OpenDemo().empty());
    TBaseItem* ole = nullptr;
    for (int i = 0; i < ProjectItems().Count(); ++i)
      if (ProjectItems().ItemAt(i)->What() == OLE)
        ole = ProjectItems().ItemAt(i);
    QVERIFY(ole && ole->Id() > 6);
    const int oleNumber = ole->Id();
    QVERIFY(Win().SubWindowWithTag(ole->WinNo()) != nullptr);
    QVERIFY(CheckCaptions() > 0);

    CutRow(5); // item 6
    QCOMPARE(ProjectItems().Count(), 8);
    QCOMPARE(ole->Id(), oleNumber - 1);
    QMdiSubWindow* oleWindow = Win().SubWindowWithTag(ole->WinNo());
    QVERIFY(oleWindow != nullptr);
    QCOMPARE(CaptionNumber(oleWindow->windowTitle()), ole->Id());
    CheckCaptions();
  }

  void cutOfAnEarlierBeamRenumbersTheDesignWindows() {
    // Loads-only, steel, timber and steel/timber beams, the fourth taking a reaction of the
    // second; the project is saved and read back through Open as a user's would be.
    const std::filesystem::path file = dir->path() / "beams.kvw";
    ProjectItems().ZapItems();
    for (int i = 0; i < 5; ++i) {
      const TItemTypes kind = static_cast<TItemTypes>(1 + i % 4);
      auto* b = static_cast<TBeam*>(ProjectItems().CreateItem(kind));
      b->SetLocation("Beam " + std::to_string(i + 1));
      b->Loads().SetSpan(4);
      b->Loads().AddLoad(beamtest::UDL("5"));
      if (i == 3)
        b->Loads().AddLoad(beamtest::Rec('P', duTotal, "#2R1", "1"));
      b->IsNew = false;
    }
    QVERIFY(ProjectItems().SaveFile(file));
    ProjectItems().ZapItems();
    Settle();
    Win().SetModified(false);
    QVERIFY(Win().OpenFile(file.string()));
    QTRY_COMPARE(PostedMessageCount(), 0);
    Settle();
    QCOMPARE(ProjectItems().Count(), 5);
    // Every beam's windows open: the design windows come up with their beams.
    for (int i = 0; i < ProjectItems().Count(); ++i)
      ProjectItems().ItemAt(i)->Disp(true);
    Settle();
    TBaseItem* steel = ProjectItems().ItemAt(1);
    TBaseItem* timber = ProjectItems().ItemAt(2);
    QVERIFY(Win().SubWindowWithTag(steel->WinNo() + 1) != nullptr);
    QVERIFY(Win().SubWindowWithTag(timber->WinNo() + 3) != nullptr);
    const int before = CheckCaptions();
    QVERIFY(before >= 5);

    CutRow(0);
    QCOMPARE(ProjectItems().Count(), 4);
    QCOMPARE(steel->Id(), 1);
    QCOMPARE(timber->Id(), 2);
    // The reference of the beam that was item 4 follows the beam it names.
    auto* taking = static_cast<TBeam*>(ProjectItems().ItemAt(2));
    std::string refs;
    for (int l = 0; l < taking->Loads().Count(); ++l)
      if (taking->Loads().GetLoad1XP(l).starts_with("#"))
        refs += taking->Loads().GetLoad1XP(l);
    QCOMPARE(refs, std::string("#1R1"));
    QMdiSubWindow* steelWindow = Win().SubWindowWithTag(steel->WinNo() + 1);
    QMdiSubWindow* timberWindow = Win().SubWindowWithTag(timber->WinNo() + 3);
    QVERIFY(steelWindow && timberWindow);
    QCOMPARE(CaptionNumber(steelWindow->windowTitle()), 1);
    QCOMPARE(CaptionNumber(timberWindow->windowTitle()), 2);
    QVERIFY(CheckCaptions() >= 4);
  }
};

QTEST_MAIN(RenumberedWindowsTest)
#include "RenumberedWindowsTest.moc"
