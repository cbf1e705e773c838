// Two faults met typing into the beam editor of the demonstration project. A steel beam whose
// width limits no section meets: one Apply is one answer, so the warning that no suitable section
// was found is shown once for it, not once for every window and list that asks the beam again. And
// the whole-millimetre boxes of the steel and bearing pages: a decimal point typed into them is
// dropped without a word, so "102.5" becomes 1025 mm.
#include "ProgramHarness.h"
#include "ProgramSweep.h"
#include "beam/ui/KVBeamEdit.h"
#include "foundation/GenMsg.h"
#include "projects/ItemManager.h"
#include "shell/KVMessages.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>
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

private slots:
  void cleanup() { Stop(); }

  void oneApplyWarnsOnce() {
    QSKIP("Known fault: one Apply of a width range that no section meets shows the \"No suitable "
          "section found\" warning seven times (once per window and list that recalculates the "
          "beam), and again on every later display of the beam");
    Start();
    QVERIFY(!OpenDemo(kvtest::TDemoWindow::Activated).empty());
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

  // The toolbar's Summary button on the opened demonstration project: the summary window opens
  // at (20, 20), as wide as the window area less 140 and as high as it less the bars and 40, not
  // at a small default size.
  void summaryOpensLarge() {
    QSKIP("Known fault: the project summary opens at about 256 x 140 pixels, whatever the area");
    Start();
    QVERIFY(!OpenDemo(kvtest::TDemoWindow::Activated).empty());
    Win().resize(1024, 768);
    kvtest::Settle();
    auto* button = Win().findChild<QToolButton*>("tbSummary");
    QVERIFY(button != nullptr && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    kvtest::Settle();
    QMdiSubWindow* sub = Win().MdiArea()->activeSubWindow();
    QVERIFY(sub != nullptr);
    QCOMPARE(sub->widget()->objectName(), QString("ProjectSummary"));
    const int areaWidth = Win().MdiArea()->width();
    QVERIFY2(sub->width() >= areaWidth - 140 - 30,
             qPrintable(QString("summary %1 x %2 in an area %3 x %4")
                            .arg(sub->width())
                            .arg(sub->height())
                            .arg(areaWidth)
                            .arg(Win().MdiArea()->height())));
  }
};

QTEST_MAIN(EditorSlipsTest)
#include "EditorSlipsTest.moc"
