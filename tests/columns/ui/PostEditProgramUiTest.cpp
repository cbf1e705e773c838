// The timber post editor as the program wires it, on the demonstration project: its B/F button
// brings a beam's reaction into the grid through the bring-forward dialog, "Change std dims"
// refills the width and depth lists through the standard timber sizes dialog, and opening it
// closes another item editor that holds no changes while one with changes keeps its place.
#include "app/Program.h"
#include "app/ui/ProgramHarness.h"
#include "beam/ui/KVBeamEdit.h"
#include "columns/KVTimberPost.h"
#include "columns/ui/ColLoadGrid.h"
#include "columns/ui/PostEdit.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "projects/ItemManager.h"
#include "shell/KVMessages.h"
#include "shell/ui/Main.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"
#include "support/XdgSandbox.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace {

enum { cPos = 1, cDur = 2, cDesc = 3, cLoad = 4, cOffset = 5 };

// Runs Act on the modal dialog named Name once it shows; looks every 20 ms for two seconds.
void OnDialog(const QString& Name, std::function<void(QWidget*)> Act, int Tries = 100) {
  QTimer::singleShot(20, [Name, Act, Tries] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == Name && w->isVisible()) {
        Act(w);
        return;
      }
    if (Tries > 0)
      OnDialog(Name, Act, Tries - 1);
  });
}

QString Text(const TColLoadGrid* g, int row, int col) {
  return QString::fromStdString(g->Cell(row, col));
}

QWidget* OpenEditor(unsigned Request) {
  return reinterpret_cast<QWidget*>(SendToMainWindow(Request, 0, 0));
}

} // namespace

class PostEditProgramUiTest : public QObject, private kvtest::ProgramHarness {
  Q_OBJECT

private:
  // Post P1, item 8, under beam B4.
  static TKVTimberPost* Post() { return dynamic_cast<TKVTimberPost*>(ItemId(8)); }

private slots:
  void init() {
    Start();
    QVERIFY(!OpenDemo().empty());
    QVERIFY(Post() != nullptr);
    dialogs->tasks.clear();
  }

  void cleanup() {
    if (auto* beam = qobject_cast<TKVBeamEditDlg*>(OpenEditor(WM_GETBEAMEDITDLG))) {
      for (int g = 0; g < TKVBeamEditDlg::grCount; ++g)
        beam->SetChanged(static_cast<TKVBeamEditDlg::TGroup>(g), false);
      beam->close();
    }
    if (TKVPostEditDlg* d = PostEditor()) {
      d->LoadGather();
      d->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Stop();
  }

  // P1's loads cleared, B/F with B4's first reaction chosen gives the dead and the live row of
  // that reaction, and applied the post carries B4's 2.16 kN dead and 3.30 kN live again.
  void broughtForwardBringsTheBeamReactionIntoTheGrid() {
    TKVTimberPost* post = Post();
    const float before = post->TotLoadUnf();
    QVERIFY2(std::abs(before - 5.46F) < 0.006F, qPrintable(QString::number(before)));
    post->Edit();
    TKVPostEditDlg* d = PostEditor();
    QVERIFY(d != nullptr && d->isVisible());
    TColLoadGrid* g = d->Grid();
    g->setCurrentCell(0, cPos);
    d->DeleteSelectedLoad();
    d->DeleteSelectedLoad();
    QCOMPARE(Text(g, 0, cPos), QString("-"));
    d->Apply();
    QCOMPARE(post->Loads->Count(), 0);

    OnDialog("BFBeamDialog", [](QWidget* w) {
      auto* list = w->findChild<QListWidget*>("ListBox1");
      for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toInt() == 4)
          list->setCurrentRow(i);
      w->findChild<QRadioButton*>("rbR1")->setChecked(true);
      w->findChild<QPushButton*>("btOK")->click();
    });
    d->findChild<QPushButton*>("btBFReact")->click();
    const char* expected[][4] = {{"A", "D", "#4R1D", "N/A"}, {"A", "L", "#4R1L", "N/A"}};
    for (int r = 0; r < 2; ++r) {
      QCOMPARE(Text(g, r, cPos), QString(expected[r][0]));
      QCOMPARE(Text(g, r, cDur), QString(expected[r][1]));
      QCOMPARE(Text(g, r, cLoad), QString(expected[r][2]));
      QCOMPARE(Text(g, r, cOffset), QString(expected[r][3]));
      QVERIFY(!Text(g, r, cDesc).isEmpty());
    }
    QCOMPARE(Text(g, 2, cPos), QString("-"));
    d->Apply();
    QCOMPARE(post->Loads->Count(), 2);
    QCOMPARE(post->Loads->Load(0)->Dur(), duDead);
    QCOMPARE(post->Loads->Load(1)->Dur(), duLive);
    QVERIFY2(std::abs(post->TotLoadUnf() - before) < 0.001F,
             qPrintable(QString::number(post->TotLoadUnf())));
  }

  // The lists typed in the standard sizes dialog become the settings and the drop-down lists;
  // the post's own width and depth stay as shown, and nothing is marked changed.
  void stdDimsRefillTheWidthAndDepthLists() {
    Post()->Edit();
    TKVPostEditDlg* d = PostEditor();
    auto* width = d->findChild<QComboBox*>("coWidth");
    auto* depth = d->findChild<QComboBox*>("coDepth");
    QCOMPARE(width->currentText(), QString("2*47"));
    OnDialog("StdTimDimDlg", [](QWidget* w) {
      w->findChild<QLineEdit*>("edWidths")->setText("47,63");
      w->findChild<QLineEdit*>("edDepths")->setText("97mm,147mm,195mm");
      w->findChild<QPushButton*>("btOK")->click();
    });
    d->findChild<QPushButton*>("btStdTimDims")->click();
    QCOMPARE(SettingText(cvTimPostWidths), std::string("47,63"));
    QCOMPARE(SettingText(cvTimPostDepths), std::string("97mm,147mm,195mm"));
    QCOMPARE(width->count(), 2);
    QCOMPARE(width->itemText(1), QString("63"));
    QCOMPARE(depth->count(), 3);
    QCOMPARE(depth->itemText(2), QString("195mm"));
    QCOMPARE(width->currentText(), QString("2*47"));
    QCOMPARE(depth->currentText(), QString("100"));
    QVERIFY(!d->Changed());

    // Emptied lists stand for the defaults.
    OnDialog("StdTimDimDlg", [](QWidget* w) {
      w->findChild<QLineEdit*>("edWidths")->clear();
      w->findChild<QLineEdit*>("edDepths")->clear();
      w->findChild<QPushButton*>("btOK")->click();
    });
    d->findChild<QPushButton*>("btStdTimDims")->click();
    QCOMPARE(SettingText(cvTimPostWidths), std::string("38,47,50,63,75,100"));
    QCOMPARE(width->count(), 6);
    QCOMPARE(depth->count(), 14);
  }

  // Opening the post editor, or the column editor, on an item by the Edit command of its window
  // changes nothing: the project is not marked modified. A change applied in it marks it.
  void openingAnEditorLeavesTheProjectUnmodified() {
    for (const TItemTypes kind : {whTimPost, whStlCol}) {
      int index = 0;
      while (index < ProjectItems().Count() && ProjectItems().ItemAt(index)->What() != kind)
        ++index;
      QVERIFY(index < ProjectItems().Count());
      ProjectItems().ItemAt(index)->Disp(true);
      QTRY_COMPARE(PostedMessageCount(), std::size_t{0});
      Win().SetModified(false);
      Win().Action("actEdit")->trigger();
      QWidget* editor = OpenEditor(kind == whTimPost ? WM_GETPOSTEDITDLG : WM_GETCOLUMNEDITDLG);
      QVERIFY(editor != nullptr && editor->isVisible());
      QApplication::setActiveWindow(editor);
      QTest::qWait(50);
      QTRY_COMPARE(PostedMessageCount(), std::size_t{0});
      QVERIFY2(!Win().Modified(), kind == whTimPost ? "post editor" : "column editor");
      editor->close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Applied, a change does mark it.
    Post()->Disp(true);
    Win().Action("actEdit")->trigger();
    TKVPostEditDlg* d = PostEditor();
    QVERIFY(d != nullptr);
    QApplication::setActiveWindow(d);
    auto* location = d->findChild<QLineEdit*>("edLocation");
    location->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(location, " moved");
    QTest::mouseClick(d->findChild<QPushButton*>("btApply"), Qt::LeftButton);
    QTRY_VERIFY(Win().Modified());
  }

  // An open beam editor without changes is closed when the post editor opens; one with changes
  // stays, with the "edit dialog open" warning, and the post editor does not open.
  void otherEditorsGiveWayUnlessTheyHoldChanges() {
    ItemId(4)->Edit();
    auto* beam = qobject_cast<TKVBeamEditDlg*>(OpenEditor(WM_GETBEAMEDITDLG));
    QVERIFY(beam != nullptr);
    Post()->Edit();
    QTRY_VERIFY(OpenEditor(WM_GETBEAMEDITDLG) == nullptr);
    QVERIFY(PostEditor() != nullptr && PostEditor()->isVisible());
    QCOMPARE(OpenEditor(WM_GETPOSTEDITDLG), static_cast<QWidget*>(PostEditor()));
    PostEditor()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(OpenEditor(WM_GETPOSTEDITDLG) == nullptr);

    ItemId(4)->Edit();
    beam = qobject_cast<TKVBeamEditDlg*>(OpenEditor(WM_GETBEAMEDITDLG));
    QVERIFY(beam != nullptr);
    beam->SetChanged(TKVBeamEditDlg::grLoads, true);
    dialogs->tasks.clear();
    Post()->Edit();
    QVERIFY(!dialogs->tasks.empty());
    QCOMPARE(dialogs->tasks.back().Title, std::string("An edit dialog is open"));
    QCOMPARE(OpenEditor(WM_GETBEAMEDITDLG), static_cast<QWidget*>(beam));
    QVERIFY(OpenEditor(WM_GETPOSTEDITDLG) == nullptr);
  }
};

QTEST_MAIN(PostEditProgramUiTest)
#include "PostEditProgramUiTest.moc"
