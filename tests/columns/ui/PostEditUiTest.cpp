// The timber post editor on the offscreen platform: what the grid shows, the order in which a
// commit gives the item its loads, deleting and adding in a full grid, loads beyond 25 never
// dropped, switching items with pending changes, and the effective-length check.
#include "columns/KVTimberPost.h"
#include "columns/ui/ColLoadGrid.h"
#include "columns/ui/PostEdit.h"
#include "core/InstallCore.h"
#include "design/KVTimberGradeData.h"
#include "foundation/Settings.h"
#include "foundation/ui/FormFuncs.h"
#include "projects/ItemManager.h"
#include "shell/DispatchTestSupport.h"
#include "support/EditorTyping.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

enum { cPos = 1, cDur = 2, cDesc = 3, cLoad = 4, cOffset = 5 };

QString Text(const TColLoadGrid* g, int row, int col) {
  return QString::fromStdString(g->Cell(row, col));
}

// Writes into a cell as a cell editor does.
void SetText(TColLoadGrid* g, int row, int col, const QString& text) {
  g->model()->setData(g->model()->index(row, col), text);
}

bool AnyLineIs(const TStrings& Lines, const std::string& Text) {
  return std::find(Lines.begin(), Lines.end(), Text) != Lines.end();
}

} // namespace

class PostEditUiTest : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<kvtest::ScriptedDialogs> dialogs;
  std::unique_ptr<dispatchtest::FakeHost> host;
  std::unique_ptr<TMainMsgDispatcher> dispatcher;

  // A new post 2.4 m long: one of no length is not designed, and Apply would refuse it.
  TKVTimberPost& NewPost() {
    auto* post = dynamic_cast<TKVTimberPost*>(ProjectItems().CreateItem(whTimPost));
    Q_ASSERT(post != nullptr);
    post->Loads->Lengthm = 2.4f;
    return *post;
  }
  // Focuses the field Name of the editor as a click does, selects what it holds and types Keys
  // over it (an empty Keys deletes it).
  static void TypeInto(TKVPostEditDlg* d, const char* Name, const QString& Keys) {
    QApplication::setActiveWindow(d);
    d->findChild<QWidget*>(Name)->setFocus(Qt::MouseFocusReason);
    QWidget* w = QApplication::focusWidget();
    QVERIFY(w != nullptr);
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    if (Keys.isEmpty())
      QTest::keyClick(w, Qt::Key_Backspace);
    QTest::keyClicks(w, Keys);
  }
  TKVPostEditDlg* Edit(TKVTimberPost& p) {
    EditPostItem(p.Id());
    return PostEditor();
  }
  // The demonstration posts opened from a file whose first post's length line reads Length.
  TKVTimberPost* OpenPostsWithLength(const QTemporaryDir& Dir, const std::string& Length) {
    std::string text = kvtest::ReadBytes(kvtest::TestDataPath("projects/dump/posts/input.kvw"));
    const std::string given = "tl [length]=2.400";
    text.replace(text.find(given), given.size(), "tl [length]=" + Length);
    const std::filesystem::path file = std::filesystem::path(Dir.path().toStdString()) / "p.kvw";
    std::ofstream(file, std::ios::binary) << text;
    if (!ProjectItems().LoadProjectFile(file))
      return nullptr;
    return dynamic_cast<TKVTimberPost*>(ProjectItems().ItemAt(1));
  }

private slots:
  void init() {
    dialogs.reset(); // the old service goes before the new one installs itself
    dialogs = std::make_unique<kvtest::ScriptedDialogs>();
    host = std::make_unique<dispatchtest::FakeHost>();
    dispatcher = std::make_unique<TMainMsgDispatcher>(*host);
    SetMainWindow(dispatcher.get());
    ResetSettingsToStart(1920, 1080);
    InstallCore();
    PrjInfo.Reset();
    InstallPostEditor(nullptr);
  }
  void cleanup() {
    if (TKVPostEditDlg* d = PostEditor()) {
      d->LoadGather(); // nothing pending: closes without asking
      d->close();
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    PostWindowHooks.EditPostItem = nullptr;
    ProjectItems().ZapItems();
    DispatchPostedMessages();
    SetMainWindow(nullptr);
  }

  void totalsProjectShowsTAndANewLoadGetsT() {
    TKVTimberPost& p = NewPost();
    p.AddLoad(duTotal)->SetslData({'A', duTotal, "Roof", "5", ""});
    TKVPostEditDlg* d = Edit(p);
    QVERIFY(d != nullptr);
    TColLoadGrid* g = d->Grid();
    QCOMPARE(Text(g, 0, cDur), QString("T"));
    QVERIFY(!(g->model()->index(0, cDur).flags() & Qt::ItemIsEditable));
    QCOMPARE(d->findChild<QPushButton*>("btAddLiveLoad")->isVisible(), false);
    d->findChild<QPushButton*>("btAddDeadLoad")->click();
    QCOMPARE(Text(g, 1, cPos), QString("A"));
    QCOMPARE(Text(g, 1, cDur), QString("T"));
    QVERIFY(d->Changed());
  }

  void commitOrdersLoadsAxialFirstThenByFace() {
    PrjInfo.LoadEntry = leDeadLive;
    TKVTimberPost& p = NewPost();
    TKVPostEditDlg* d = Edit(p);
    TColLoadGrid* g = d->Grid();
    const char* rows[][5] = {
        {"2", "D", "Side", "3", "40"}, {"A", "L", "Roof", "5", ""}, {"1", "L", "Floor", "4", "25"}};
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 5; ++c) {
        SetText(g, r, c + 1, rows[r][c]);
      }
    }
    d->findChild<QPushButton*>("btApply")->click();
    QCOMPARE(p.Loads->Count(), 3);
    QCOMPARE(p.Loads->Load(0)->ActsAt(), 'A');
    QCOMPARE(p.Loads->Load(0)->Dur(), duLive);
    QCOMPARE(p.Loads->Load(1)->ActsAt(), '1');
    QCOMPARE(p.Loads->Load(1)->OffsetXP(), std::string("25"));
    QCOMPARE(p.Loads->Load(2)->ActsAt(), '2');
    QCOMPARE(p.Loads->Load(2)->Dur(), duDead);
    QVERIFY(!d->Changed());
    // The design ran on the committed loads.
    QVERIFY(p.TotLoadUnf() > 11.99F && p.TotLoadUnf() < 12.01F);
  }

  void deletingInAFullGridLeavesTheLastRowFree() {
    TKVTimberPost& p = NewPost();
    for (int i = 0; i < TKVPostEditDlg::GridLoads; ++i) {
      p.AddLoad(duTotal)->SetslData({'A', duTotal, "L" + std::to_string(i), "1", ""});
    }
    TKVPostEditDlg* d = Edit(p);
    TColLoadGrid* g = d->Grid();
    QCOMPARE(g->rowCount(), 25);
    g->setCurrentCell(3, cPos);
    d->DeleteSelectedLoad();
    QCOMPARE(Text(g, 3, cDesc), QString("L4"));
    QCOMPARE(Text(g, 24, cPos), QString("-"));
    QCOMPARE(g->rowCount(), 25);
  }

  void loadsBeyondTheTwentyFifthAreNeverDropped() {
    TKVTimberPost& p = NewPost();
    for (int i = 0; i < 30; ++i) {
      p.AddLoad(duTotal)->SetslData({'A', duTotal, "L" + std::to_string(i), "1", ""});
    }
    TKVPostEditDlg* d = Edit(p);
    TColLoadGrid* g = d->Grid();
    QCOMPARE(g->rowCount(), 30);
    QCOMPARE(Text(g, 29, cDesc), QString("L29"));
    // A new load in a full grid takes a new row, never the place of a load.
    const int row = d->AddLoadRow('A', "T");
    QCOMPARE(row, 30);
    SetText(g, row, cDesc, "New");
    SetText(g, row, cLoad, "2");
    d->Apply();
    QCOMPARE(p.Loads->Count(), 31);
    QCOMPARE(p.Loads->Load(29)->LdName(), std::string("L29"));
    QCOMPARE(p.Loads->Load(30)->LdName(), std::string("New"));
  }

  void switchingItemsWithPendingChangesStoresThemWhenAsked() {
    TKVTimberPost& first = NewPost();
    TKVTimberPost& second = NewPost();
    TKVPostEditDlg* d = Edit(first);
    auto* location = d->findChild<QLineEdit*>("edLocation");
    location->setText("Changed");
    emit location->textEdited("Changed");
    QVERIFY(d->Changed());
    QTimer::singleShot(50, [] {
      auto* confirm = qobject_cast<TConfirmDlg*>(QApplication::activeModalWidget());
      if (confirm != nullptr) {
        confirm->btApply->click();
      }
    });
    EditPostItem(second.Id());
    QCOMPARE(first.Location(), std::string("Changed"));
    QCOMPARE(d->ItemId(), second.Id());
    QCOMPARE(location->text(), QString());
  }

  void anItemDeletedMeanwhileIsNotWrittenTo() {
    TKVTimberPost& p = NewPost();
    TKVPostEditDlg* d = Edit(p);
    auto* location = d->findChild<QLineEdit*>("edLocation");
    location->setText("Pending");
    emit location->textEdited("Pending");
    ProjectItems().ZapItems();
    d->LoadScatter(); // must not touch the freed item
    QVERIFY(!dialogs->tasks.empty());
    QCOMPARE(dialogs->tasks.back().Text, std::string("TPostEditDlg.LoadScatter no data"));
    QVERIFY(d->close());
  }

  // Words and sizes no post can have are refused on Apply with a message naming the field, and
  // nothing is stored; a stored length the user did not edit is kept as it was, unrounded.
  void aWordOrAnAbsurdSizeIsRefusedAndAnUneditedLengthIsKept() {
    TKVTimberPost& p = NewPost();
    p.Loads->Lengthm = 2.41234f;
    p.AddLoad(duTotal)->SetslData({'A', duTotal, "Roof", "5", ""});
    TKVPostEditDlg* d = Edit(p);
    const auto typeInto = [d](const char* name, const QString& keys) { TypeInto(d, name, keys); };
    auto* apply = d->findChild<QPushButton*>("btApply");
    typeInto("edLocation", "P1 store");
    apply->click();
    QCOMPARE(p.Loads->Location, std::string("P1 store"));
    QCOMPARE(p.Loads->Lengthm, 2.41234f);
    const struct {
      const char* field;
      const char* typed;
      const char* message;
    } refused[] = {
        {"coEffLy", "abc",
         "Effective length (m) minor axis \"abc\" is not a number or an expression"},
        {"coWidth", "99999999",
         "Overall width 9999999.0 mm is outside the range 0.0 mm to 1000.0 mm"},
        {"aseLength", "-2", "Length (m) -2.0 m is outside the range 0.0 m to 50.0 m"},
    };
    for (const auto& r : refused) {
      const auto asked = dialogs->messages.size();
      typeInto(r.field, r.typed);
      apply->click();
      QVERIFY2(dialogs->messages.size() > asked, r.field);
      QCOMPARE(dialogs->messages.back().Msg,
               std::string(r.message) + ": correct it and apply again");
      QCOMPARE(p.Loads->EffLenXPMinor(), std::string("1.0L"));
      QCOMPARE(p.Data->TimbXP, std::string("100"));
      QCOMPARE(p.Loads->Lengthm, 2.41234f);
      QVERIFY(d->Changed());
      QTest::mouseClick(d->findChild<QPushButton*>("btUndo"), Qt::LeftButton);
    }
  }

  // A post of no length whose effective lengths are multiples of it, or of an effective length
  // of 0, cannot be designed: Apply says which value is missing and stores nothing. With both
  // effective lengths in metres a length of 0 is fine: the design takes the longer.
  void aMissingLengthOrEffectiveLengthIsRefusedNamingIt() {
    TKVTimberPost& p = NewPost();
    p.AddLoad(duTotal)->SetslData({'A', duTotal, "Roof", "5", ""});
    p.AutoSelect();
    QVERIFY(p.Designed());
    TKVPostEditDlg* d = Edit(p);
    const auto typeInto = [d](const char* name, const QString& keys) { TypeInto(d, name, keys); };
    auto* apply = d->findChild<QPushButton*>("btApply");
    const struct {
      const char* field;
      const char* typed;
      const char* message;
    } refused[] = {
        {"aseLength", "0", "Length (m) not entered"},
        {"coEffLx", "0", "Effective length (m) major axis \"0\" comes to 0.0 m, not above 0"},
        {"coEffLy", "", "Effective length (m) minor axis not entered"},
    };
    for (const auto& r : refused) {
      const auto asked = dialogs->messages.size();
      typeInto(r.field, r.typed);
      QTest::mouseClick(apply, Qt::LeftButton);
      QVERIFY2(dialogs->messages.size() > asked, r.field);
      QCOMPARE(dialogs->messages.back().Msg,
               std::string(r.message) + ": correct it and apply again");
      QCOMPARE(p.Loads->Lengthm, 2.4f);
      QCOMPARE(p.Loads->EffLenXPMajor(), std::string("1.0L"));
      QCOMPARE(p.Loads->EffLenXPMinor(), std::string("1.0L"));
      QVERIFY(d->Changed());
      QTest::mouseClick(d->findChild<QPushButton*>("btUndo"), Qt::LeftButton);
    }
    // No length, both effective lengths in metres: stored, and the post designed at 3.0 m.
    typeInto("aseLength", "0");
    typeInto("coEffLx", "3");
    typeInto("coEffLy", "2.5");
    const auto asked = dialogs->messages.size();
    QTest::mouseClick(apply, Qt::LeftButton);
    QVERIFY(!d->Changed());
    QCOMPARE(p.Loads->EffLenXPMajor(), std::string("3.0 m"));
    QVERIFY(p.Designed());
    QCOMPARE(p.Loads->Lengthm, 3.0f);
    QVERIFY(dialogs->messages.size() > asked);
    QVERIFY2(dialogs->messages.back().Msg.find("post/stud length has been taken as 3") !=
                 std::string::npos,
             dialogs->messages.back().Msg.c_str());
  }

  // Coming back to the front, the editor shows a load changed meanwhile elsewhere; when nothing
  // changed, the grid's rows stay as they are.
  void comingBackShowsALoadChangedElsewhere() {
    TKVTimberPost& p = NewPost();
    p.AddLoad(duTotal)->SetslData({'A', duTotal, "Roof", "5", ""});
    TKVPostEditDlg* d = Edit(p);
    QWidget elsewhere;
    elsewhere.show();
    const auto comeBack = [&elsewhere, d] {
      QApplication::setActiveWindow(&elsewhere);
      QApplication::processEvents();
      QApplication::setActiveWindow(d);
      QApplication::processEvents();
    };
    comeBack();
    QSignalSpy refilled(d->Grid()->model(), &QAbstractItemModel::dataChanged);
    comeBack();
    QCOMPARE(refilled.count(), 0);
    p.Loads->Load(0)->SetLoadXP("7.5");
    p.AddLoad(duTotal)->SetslData({'1', duTotal, "Joist", "2", "40"});
    comeBack();
    TColLoadGrid* g = d->Grid();
    QCOMPARE(Text(g, 0, cLoad), QString("7.5"));
    QCOMPARE(Text(g, 1, cDesc), QString("Joist"));
    QCOMPARE(Text(g, 1, cOffset), QString("40"));
    QVERIFY(!d->Changed());
  }

  // A length the file gave as none, or as no length, holds until a length is typed: the post is
  // then designed with the typed length and saves it. Left alone while other fields are applied,
  // it is saved as it was read, and the post stays undesigned, naming it.
  void aLengthTheFileGaveAsNoLengthHoldsUntilOneIsTyped_data() {
    QTest::addColumn<QString>("read");
    QTest::addColumn<bool>("typed");
    for (const char* read : {"", "12abc"}) {
      QTest::newRow((std::string(*read ? read : "not given") + ", typed over").c_str())
          << QString(read) << true;
      QTest::newRow((std::string(*read ? read : "not given") + ", left alone").c_str())
          << QString(read) << false;
    }
  }
  void aLengthTheFileGaveAsNoLengthHoldsUntilOneIsTyped() {
    QFETCH(QString, read);
    QFETCH(bool, typed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TKVTimberPost* p = OpenPostsWithLength(dir, read.toStdString());
    QVERIFY(p != nullptr);
    p->AutoSelect();
    QVERIFY(!p->Designed());
    TKVPostEditDlg* d = Edit(*p);
    QVERIFY(d != nullptr);
    // Shown as no length, as one not given is: not as the box's largest value.
    QCOMPARE(d->findChild<QDoubleSpinBox*>("aseLength")->value(), 0.0);
    if (typed) {
      kvtest::TypeOver(d->findChild<QWidget*>("aseLength"), "4.25");
    } else {
      // Effective lengths of the length need one: Apply asks for it, naming the length.
      kvtest::TypeOver(d->findChild<QWidget*>("edLocation"), "P1 moved");
      const auto asked = dialogs->messages.size();
      QTest::mouseClick(d->findChild<QPushButton*>("btApply"), Qt::LeftButton);
      QVERIFY(dialogs->messages.size() > asked);
      QCOMPARE(dialogs->messages.back().Msg,
               std::string("Length (m) not entered: correct it and apply again"));
      QCOMPARE(p->Loads->Location, std::string("P1 under B1; store wall"));
      // Effective lengths in metres need no length: the editor takes them without one.
      kvtest::TypeOver(d->findChild<QWidget*>("coEffLx"), "3");
      kvtest::TypeOver(d->findChild<QWidget*>("coEffLy"), "2.5");
    }
    QVERIFY(d->Changed());
    QTest::mouseClick(d->findChild<QPushButton*>("btApply"), Qt::LeftButton);
    QVERIFY(!d->Changed());
    p->AutoSelect();
    TStrings saved;
    p->AddSaveLines(saved);
    if (typed) {
      QCOMPARE(p->Loads->Lengthm, 4.25f);
      QVERIFY2(p->Designed(), p->NotDesignedText().c_str());
      QVERIFY(AnyLineIs(saved, "tl [length]=4.250"));
    } else {
      QCOMPARE(p->Loads->Location, std::string("P1 moved"));
      QVERIFY(!p->Designed());
      QVERIFY2(AnyLineIs(saved, "tl [length]=" + read.toStdString()),
               ("not saved as read; designed: " + std::to_string(p->Designed())).c_str());
    }
  }

  void effectiveLengthEndingInAnOperatorIsRefused() {
    TKVTimberPost& p = NewPost();
    TKVPostEditDlg* d = Edit(p);
    auto* box = d->findChild<QComboBox*>("coEffLx");
    box->setEditText("0.85L+");
    emit box->lineEdit()->editingFinished();
    QVERIFY(!dialogs->messages.empty());
    const std::string msg = dialogs->messages.back().Msg;
    QVERIFY2(msg.starts_with("Invalid effective length entered: Effective length (m) major axis "
                             "\"0.85L+\""),
             msg.c_str());
    box->setEditText("0.85L");
    const auto asked = dialogs->messages.size();
    emit box->lineEdit()->editingFinished();
    QCOMPARE(dialogs->messages.size(), asked);
  }

  // Reaction 2 of item 4 at position 3 in a dead and live project: a dead and a live row at the
  // face with offset 0; in a grid whose 25 rows are used they take rows 26 and 27.
  void broughtForwardReactionAddsADeadAndALiveRow() {
    PrjInfo.LoadEntry = leDeadLive;
    TKVTimberPost& p = NewPost();
    for (int i = 0; i < TKVPostEditDlg::GridLoads; ++i) {
      p.AddLoad(duDead)->SetslData({'A', duDead, "L" + std::to_string(i), "1", ""});
    }
    TKVPostEditDlg* d = Edit(p);
    TColLoadGrid* g = d->Grid();
    d->findChild<QAbstractButton*>("sbPos3")->click();
    QCOMPARE(d->findChild<QPushButton*>("btBFReact")->text(), QString("B/F [3]"));
    QCOMPARE(d->AddBroughtForward(0, 1, "none"), -1);
    QVERIFY(!d->Changed());
    QCOMPARE(d->AddBroughtForward(4, 2, ""), 25);
    QCOMPARE(g->rowCount(), 27);
    const char* expected[][5] = {{"3", "D", "React B/F", "#4R2D", "0"},
                                 {"3", "L", "React B/F", "#4R2L", "0"}};
    for (int r = 0; r < 2; ++r) {
      for (int c = 0; c < 5; ++c) {
        QCOMPARE(Text(g, 25 + r, c + 1), QString(expected[r][c]));
      }
    }
    QCOMPARE(Text(g, 24, cDesc), QString("L24"));
    QCOMPARE(g->currentRow(), 25);
    QVERIFY(d->Changed());
    d->Apply();
    QCOMPARE(p.Loads->Count(), 27);
    // Item 4 does not exist here: the design marks the reference rejected, yet keeps the load.
    QCOMPARE(p.Loads->Load(26)->ActsAt(), '3');
    QCOMPARE(p.Loads->Load(26)->Dur(), duLive);
    QVERIFY(p.Loads->Load(26)->LoadXP().find("#4R2L") != std::string::npos);
  }

  // Position and duration are typed key by key, upper-cased, never into the cell: "a" makes an
  // axial row and moves on to the duration, "l" makes it live and moves on to the description,
  // "2" makes it a face load without the "N/A", other keys change nothing, "-" frees the row.
  void positionAndDurationAreTypedKeyByKey() {
    PrjInfo.LoadEntry = leDeadLive;
    TKVTimberPost& p = NewPost();
    TKVPostEditDlg* d = Edit(p);
    TColLoadGrid* g = d->Grid();
    g->setFocus();
    g->setCurrentCell(0, cPos);
    QTest::keyClick(g, Qt::Key_A, Qt::NoModifier);
    QCOMPARE(Text(g, 0, cPos), QString("A"));
    QCOMPARE(Text(g, 0, cDur), QString("D"));
    QCOMPARE(Text(g, 0, cOffset), QString("N/A"));
    QCOMPARE(g->currentColumn(), int(cDur));
    QVERIFY(d->Changed());
    QTest::keyClick(g, Qt::Key_X, Qt::NoModifier);
    QCOMPARE(Text(g, 0, cDur), QString("D"));
    QTest::keyClick(g, Qt::Key_L, Qt::NoModifier);
    QCOMPARE(Text(g, 0, cDur), QString("L"));
    QCOMPARE(g->currentColumn(), int(cDesc));
    g->setCurrentCell(0, cPos);
    QTest::keyClick(g, Qt::Key_2, Qt::NoModifier);
    QCOMPARE(Text(g, 0, cPos), QString("2"));
    QCOMPARE(Text(g, 0, cOffset), QString());
    g->setCurrentCell(0, cPos);
    QTest::keyClick(g, Qt::Key_Q, Qt::NoModifier);
    QCOMPARE(Text(g, 0, cPos), QString("2"));
    QTest::keyClick(g, Qt::Key_Minus, Qt::NoModifier);
    QCOMPARE(Text(g, 0, cPos), QString("-"));
    QCOMPARE(Text(g, 0, cDur), QString());
  }
};

QTEST_MAIN(PostEditUiTest)
#include "PostEditUiTest.moc"
