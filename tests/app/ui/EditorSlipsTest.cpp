// Faults met typing into the beam editor of the demonstration project, and one of its summary. A
// steel beam whose width limits no section meets: one Apply is one answer, so the warning that no
// suitable section was found is shown once for it, not once for every window and list that asks
// the beam again, and opening the saved project tells it once more, naming the beam. The
// whole-millimetre boxes of the steel and bearing pages: a decimal point typed into them is
// dropped without a word, so "102.5" becomes 1025 mm. And the project summary opens over most of
// the window area, not as a small tile.
#include "ProgramHarness.h"
#include "ProgramSweep.h"
#include "SavedAndReopened.h"
#include "beam/ui/KVBeamEdit.h"
#include "foundation/GenMsg.h"
#include "projects/ItemManager.h"
#include "shell/KVMessages.h"
#include "shell/ui/Viewer.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <string>

class EditorSlipsTest : public QObject, private kvtest::ProgramHarness {
  Q_OBJECT

  static TKVBeamEditDlg* Editor() {
    return qobject_cast<TKVBeamEditDlg*>(
        reinterpret_cast<QWidget*>(SendToMainWindow(WM_GETBEAMEDITDLG, 0, 0)));
  }

  // The editor of item Item of the demonstration project (3 is the steel beam B3, 4 the timber
  // beam B4) on the page whose tab reads Tab.
  static TKVBeamEditDlg* EditOn(int Item, const QString& Tab) {
    ProjectItems().ItemAt(Item - 1)->Edit();
    kvtest::Settle();
    TKVBeamEditDlg* dlg = Editor();
    if (dlg == nullptr)
      return nullptr;
    QApplication::setActiveWindow(dlg);
    kvtest::Settle();
    for (int i = 0; i < dlg->TabsTop->count(); ++i)
      if (dlg->TabsTop->tabText(i) == Tab) {
        QTest::mouseClick(dlg->TabsTop, Qt::LeftButton, {}, dlg->TabsTop->tabRect(i).center());
        kvtest::Settle();
        return dlg;
      }
    return nullptr;
  }

  // Keys typed over the whole text of Box, then Tab.
  static void TypeOver(QSpinBox* Box, const QString& Keys) {
    QApplication::setActiveWindow(Box->window());
    Box->setFocus(Qt::MouseFocusReason);
    Box->selectAll();
    QTest::keyClicks(Box, Keys);
    QTest::keyClick(Box, Qt::Key_Tab);
    kvtest::Settle();
  }

  int Warnings() const {
    int n = 0;
    for (const auto& t : dialogs->tasks)
      if (t.Title == "No suitable section found")
        ++n;
    return n;
  }

  // The Summary button of the toolbar clicked; the window it opens, or nullptr.
  QMdiSubWindow* ClickSummary() {
    auto* button = Win().findChild<QToolButton*>("tbSummary");
    if (button == nullptr || !button->isEnabled())
      return nullptr;
    QTest::mouseClick(button, Qt::LeftButton);
    kvtest::Settle();
    return Win().MdiArea()->activeSubWindow();
  }

private slots:
  void cleanup() { Stop(); }

  void oneApplyWarnsOnce() {
    Start();
    const std::filesystem::path demo = OpenDemo(kvtest::TDemoWindow::Activated);
    QVERIFY(!demo.empty());
    dialogs->tasks.clear();

    // Item 3, the steel beam B3: the Steel page, the maximum width typed as "25".
    TKVBeamEditDlg* dlg = EditOn(3, "Steel");
    QVERIFY(dlg != nullptr);
    auto* maxW = dlg->findChild<QSpinBox*>("aseStlMaxW");
    QVERIFY(maxW != nullptr);
    TypeOver(maxW, "25");
    QCOMPARE(maxW->value(), 25);

    QTest::mouseClick(dlg->btApply, Qt::LeftButton);
    kvtest::Settle();
    QCOMPARE(Warnings(), 1);
    QVERIFY(dialogs->tasks.back().Footer.starts_with("Item 3: "));

    // Later displays of the unchanged beam: the pages of the editor, the summary, the printed
    // sheet. None asks again, and the sheet still says that no section was found.
    for (const char* tab : {"Loads", "Steel"})
      QVERIFY(EditOn(3, tab) != nullptr);
    QVERIFY(ClickSummary() != nullptr);
    TBaseItem& beam = *ProjectItems().ItemAt(2);
    const TStrings sheet = beam.GetPrintLines(beam.DefPrint());
    QVERIFY(std::any_of(sheet.begin(), sheet.end(), [](const std::string& Line) {
      return Line.find("No suitable section found") != std::string::npos;
    }));
    QCOMPARE(Warnings(), 1);

    // Another width that no section meets, applied, is another answer.
    dlg = EditOn(3, "Steel");
    QVERIFY(dlg != nullptr);
    maxW = dlg->findChild<QSpinBox*>("aseStlMaxW");
    QVERIFY(maxW != nullptr);
    TypeOver(maxW, "30");
    QTest::mouseClick(dlg->btApply, Qt::LeftButton);
    kvtest::Settle();
    QCOMPARE(Warnings(), 2);
    dlg->close();
    kvtest::Settle();

    // The project saved and opened again tells it once, naming the beam.
    dialogs->tasks.clear();
    const kvtest::TReopened reopened =
        kvtest::SaveCloseReopen(Win(), demo.parent_path() / "narrow.prj");
    QVERIFY(reopened.Saved);
    QCOMPARE(Warnings(), 1);
    QVERIFY(dialogs->tasks.back().Footer.starts_with("Item 3: "));
  }

  // "102.5" typed into a box of whole millimetres stays as typed and Apply names it: never 1025
  // without a word. Likewise "2..5" never becomes 25, and a timber E of "7200.5" never
  // 72005 N/mm2 (which makes the deflection ten times too small).
  void typedPointIsNotDroppedSilently_data() {
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("silentValue");
    QTest::newRow("bearing width 102.5") << "Bearings"
                                         << "aseStlBearWid1"
                                         << "102.5" << 1025;
    QTest::newRow("bearing length 2..5") << "Bearings"
                                         << "aseStlBearLen1"
                                         << "2..5" << 25;
    QTest::newRow("maximum width 2..5") << "Steel"
                                        << "aseStlMaxW"
                                        << "2..5" << 25;
    QTest::newRow("timber E 7200.5") << "Timber"
                                     << "aseTimEvalue"
                                     << "7200.5" << 72005;
  }

  void typedPointIsNotDroppedSilently() {
    QFETCH(QString, tab);
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(int, silentValue);
    Start();
    QVERIFY(!OpenDemo(kvtest::TDemoWindow::Activated).empty());
    TKVBeamEditDlg* dlg = EditOn(tab == "Timber" ? 4 : 3, tab);
    QVERIFY(dlg != nullptr);
    if (auto* plate = dlg->findChild<QRadioButton*>("rbStlBearPlate1");
        plate && tab == "Bearings") {
      QTest::mouseClick(plate, Qt::LeftButton);
      kvtest::Settle();
    }
    auto* field = dlg->findChild<QSpinBox*>(box);
    QVERIFY(field != nullptr);
    QVERIFY(field->isEnabled());
    const std::size_t told = dialogs->ModalCount();
    TypeOver(field, keys);
    QVERIFY2(field->value() != silentValue,
             qPrintable(keys + " became " + QString::number(field->value())));
    // The text stays as typed, and Apply names it rather than designing with another number.
    QCOMPARE(field->text(), keys);
    QTest::mouseClick(dlg->btApply, Qt::LeftButton);
    kvtest::Settle();
    QVERIFY2(dialogs->ModalCount() > told, qPrintable(keys + " applied untold"));
    QCOMPARE(field->text(), keys);
  }

  // The toolbar's Summary button on the opened demonstration project: the summary window opens at
  // (20, 20), as wide as the window area less 140 and as high as it less 40, and is fitted to its
  // lines where they need less: never a small tile that hides what would fit.
  void summaryOpensLarge_data() {
    QTest::addColumn<QSize>("mainSize");
    QTest::newRow("1024 x 768") << QSize(1024, 768);
    QTest::newRow("1280 x 1024") << QSize(1280, 1024);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
  }

  void summaryOpensLarge() {
    QFETCH(QSize, mainSize);
    Start();
    QVERIFY(!OpenDemo(kvtest::TDemoWindow::Activated).empty());
    Win().resize(mainSize);
    kvtest::Settle();
    QMdiSubWindow* sub = ClickSummary();
    QVERIFY(sub != nullptr);
    QCOMPARE(sub->widget()->objectName(), QString("ProjectSummary"));
    auto* summary = qobject_cast<TViewer*>(sub->widget());
    QVERIFY(summary != nullptr);
    const QSize area = Win().MdiArea()->viewport()->size();
    const QString shown = QString("summary %1 x %2 at %3, %4 in an area %5 x %6")
                              .arg(sub->width())
                              .arg(sub->height())
                              .arg(sub->x())
                              .arg(sub->y())
                              .arg(area.width())
                              .arg(area.height());
    QVERIFY2(sub->pos() == QPoint(20, 20), qPrintable(shown));
    // Each way the window is as large as the area lets it be, or shows all of its lines; and it
    // stays inside the area.
    const bool allAcross = !summary->HorzBar()->isVisibleTo(summary);
    QVERIFY2(sub->width() >= area.width() - 140 || allAcross, qPrintable(shown));
    const bool allDown = !summary->VertBar()->isVisibleTo(summary);
    QVERIFY2(sub->height() >= area.height() - 40 || allDown, qPrintable(shown));
    QVERIFY2(QRect(QPoint(0, 0), area).contains(sub->geometry()), qPrintable(shown));
    // Either way it shows most of the summary's page, not a corner of it.
    QVERIFY2(sub->width() >= std::min(area.width() - 140, 700), qPrintable(shown));
    QVERIFY2(sub->height() >= std::min(area.height() - 40, 600), qPrintable(shown));
  }
};

QTEST_MAIN(EditorSlipsTest)
#include "EditorSlipsTest.moc"
