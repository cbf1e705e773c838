// The timber page of the beam editor over a project that holds texts the reader refused or keeps
// as read: a timber bearing's load factor outside 1.4 to 1.6 and an empty span deflection limit.
// The page shows them as held and leaves them so: Apply names the field and the editor stays open
// until the user types another; never is the factor held to the nearer end, nor the empty limit
// turned into a standard one, without a word.
#include "BeamEditFixture.h"
#include "design/Bearings.h"
#include "design/DataTimberBeam.h"
#include "support/TestData.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QtTest>
#include <filesystem>
#include <string>

using beamedittest::Fixture;

namespace {

constexpr int TimberBeam = 3; // T1 on blockwork
constexpr int FlitchBeam = 4; // F1 flitch with totals

// The bearings project (loads entered as totals) with F1's bearing R1 factor written as 1.8 (its
// R2 line still reads 1.45) and T1's span deflection limit left empty.
std::filesystem::path HeldTextsProject(const std::filesystem::path& Folder) {
  std::string bytes = kvtest::ReadBytes(kvtest::TestDataPath("projects/dump/bearings/input.kvw"));
  const auto replaceAfter = [&](const std::string& Marker, const std::string& From,
                                const std::string& To) {
    const auto item = bytes.find(Marker);
    const auto at = item == std::string::npos ? item : bytes.find(From, item);
    if (at == std::string::npos)
      return false;
    bytes.replace(at, From.size(), To);
    return true;
  };
  const bool factor = replaceAfter("Item 4=", "tb1f [load factor]=1.45", "tb1f [load factor]=1.8");
  const bool limit = replaceAfter("Item 3=", "tl [span max def]=0.003L", "tl [span max def]=");
  if (!factor || !limit)
    return {};
  const std::filesystem::path file = Folder / "held-texts.kvw";
  kvtest::WriteBytes(file, bytes);
  return file;
}

TBearingData& TimberBearings(int Id) {
  auto* b = reinterpret_cast<TBearings*>(SendToMainWindow(WM_GETTIMBEAMBEARINGS, Id, 0));
  return b->Data;
}

TBeamTimberData& TimberData(int Id) {
  return *reinterpret_cast<TBeamTimberData*>(SendToMainWindow(WM_GETTIMBEAMDATA, Id, 0));
}

// A click into Field, its whole text selected, then Keys typed into whatever has the focus.
void TypeOver(QWidget* Field, QLineEdit* Edit, const QString& Keys) {
  QApplication::setActiveWindow(Field->window());
  QTest::mouseClick(Edit, Qt::LeftButton);
  QCoreApplication::processEvents();
  Edit->selectAll();
  beamedittest::Type(Keys);
}

} // namespace

class TimberPageHeldTextsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Fixture> f;
  kvtest::TempDir dir;

  // The editor of item Id on its timber page, over the held-texts project.
  TKVBeamEditDlg* OpenOnTimberPage(int Id) {
    const std::filesystem::path file = HeldTextsProject(dir.path());
    if (file.empty())
      return nullptr;
    f->win->CloseAllItemWindows();
    if (!f->win->OpenFile(file.string()))
      return nullptr;
    for (int i = 0; i < 100 && PostedMessageCount() > 0; ++i) {
      DispatchPostedMessages();
      QCoreApplication::processEvents();
    }
    TKVBeamEditDlg* dlg = f->Open(Id);
    if (dlg == nullptr || dlg->TabsTop->tabText(1) != "Timber" || !dlg->SelectTab(1))
      return nullptr;
    QApplication::setActiveWindow(dlg);
    QCoreApplication::processEvents();
    return dlg;
  }

  // The messages shown since Told, one a line.
  std::string MessagesSince(std::size_t Told) const {
    std::string all;
    for (std::size_t i = Told; i < f->dialogs->messages.size(); ++i)
      all += f->dialogs->messages[i].Msg + "\n";
    return all;
  }

  void ClickApply(TKVBeamEditDlg* Dlg) {
    QTest::mouseClick(Dlg->btApply, Qt::LeftButton);
    QCoreApplication::processEvents();
  }

private slots:
  void init() { f = std::make_unique<Fixture>(); }
  void cleanup() { f.reset(); }

  // F1's factor 1.8 was refused when read: the split shows what it stands for (200 % live) and
  // the bearings keep it as read; Apply names it. A split typed by the user gives the factor.
  void aRefusedLoadFactorIsShownAsHeldAndNamedAtApply() {
    TKVBeamEditDlg* dlg = OpenOnTimberPage(FlitchBeam);
    QVERIFY(dlg != nullptr);
    QVERIFY(TimberBearings(FlitchBeam).Unread.Holds("1f"));
    auto* dead = dlg->findChild<QSpinBox*>("aseTimFlitchDeadPC");
    auto* live = dlg->findChild<QSpinBox*>("aseTimFlitchLivePC");
    QVERIFY(dead != nullptr && live != nullptr);
    QVERIFY(dead->isVisible() && dead->isEnabled());
    QCOMPARE(live->text(), QString("200"));
    QCOMPARE(dead->text(), QString("-100"));
    // Gathered, the factor is as it was read.
    QCOMPARE(TimberBearings(FlitchBeam).Unread.Saved("1f", ""), std::string("1.8"));

    // An edit elsewhere on the page, then Apply: the factor is named and nothing is written.
    auto* bolts = dlg->findChild<QComboBox*>("acoFlitchBolts");
    QVERIFY(bolts != nullptr);
    TypeOver(bolts, bolts->lineEdit(), "16");
    QVERIFY(dlg->Changed(TKVBeamEditDlg::grTim));
    std::size_t told = f->dialogs->messages.size();
    ClickApply(dlg);
    const std::string said = MessagesSince(told);
    QVERIFY2(said.find("load factor") != std::string::npos &&
                 said.find("\"1.8\"") != std::string::npos,
             said.c_str());
    QVERIFY(Fixture::Editor() == dlg);
    QVERIFY(dlg->Changed(TKVBeamEditDlg::grTim));
    QCOMPARE(TimberData(FlitchBeam).fBoltDiam, 12);
    QVERIFY(TimberBearings(FlitchBeam).Unread.Holds("1f"));
    QCOMPARE(TimberBearings(FlitchBeam).Unread.Saved("1f", ""), std::string("1.8"));

    // Closing with the answer Apply keeps the editor open on the same refusal.
    f->answers.Answers = {"Apply"};
    told = f->dialogs->messages.size();
    QTest::mouseClick(dlg->btClose, Qt::LeftButton);
    QTest::qWait(100);
    QVERIFY(Fixture::Editor() == dlg);
    QVERIFY(MessagesSince(told).find("\"1.8\"") != std::string::npos);

    // 30 % dead typed: 70 % live, the factor (30 x 1.4 + 70 x 1.6) / 100.
    TypeOver(dead, dead->findChild<QLineEdit*>(), "30");
    QCOMPARE(live->text(), QString("70"));
    told = f->dialogs->messages.size();
    ClickApply(dlg);
    QCOMPARE(MessagesSince(told), std::string());
    QVERIFY(!dlg->Changed(TKVBeamEditDlg::grTim));
    QVERIFY(std::fabs(TimberBearings(FlitchBeam).Factor - 1.54f) < 1e-5f);
    QVERIFY(!TimberBearings(FlitchBeam).Unread.Holds("1f"));
    QCOMPARE(TimberData(FlitchBeam).fBoltDiam, 16);
  }

  // A factor in range is shown as its split and left exactly as held while the split is not
  // edited: one that no whole percentage gives (1.4567, 28 % live) is not rounded to 1.456 by an
  // Apply of another field.
  void aLoadFactorInRangeIsLeftAsHeldUnlessTheSplitIsEdited() {
    TKVBeamEditDlg* dlg = OpenOnTimberPage(FlitchBeam);
    QVERIFY(dlg != nullptr);
    // The editor moves away and back, gathering a record that holds such a factor.
    TBearingData& d = TimberBearings(FlitchBeam);
    d.Unread.Forget("1f");
    d.Factor.SetAsRead(1.4567f); // as a file gives it
    QVERIFY(dlg->SetItemId(TimberBeam));
    QVERIFY(dlg->SetItemId(FlitchBeam));
    if (dlg->TabsTop->currentIndex() != 1)
      QVERIFY(dlg->SelectTab(1));
    QCOMPARE(dlg->TabsTop->tabText(dlg->TabsTop->currentIndex()), QString("Timber"));
    auto* live = dlg->findChild<QSpinBox*>("aseTimFlitchLivePC");
    QCOMPARE(live->text(), QString("28"));
    auto* bolts = dlg->findChild<QComboBox*>("acoFlitchBolts");
    TypeOver(bolts, bolts->lineEdit(), "16");
    const std::size_t told = f->dialogs->messages.size();
    ClickApply(dlg);
    QCOMPARE(MessagesSince(told), std::string());
    QCOMPARE(TimberBearings(FlitchBeam).Factor, 1.4567f);
  }

  // The timber bearings page shows the same refused factor as held and names it at Apply; a live
  // share typed there gives the factor.
  void theBearingsPageShowsTheRefusedFactorAsHeld() {
    TKVBeamEditDlg* dlg = OpenOnTimberPage(FlitchBeam);
    QVERIFY(dlg != nullptr);
    QVERIFY(dlg->SelectTab(2));
    QCOMPARE(dlg->windowTitle(), QString("ITEM 4: TIMBER BEARING DETAILS"));
    auto* dead = dlg->findChild<QSpinBox*>("aseTimBearDead");
    auto* live = dlg->findChild<QSpinBox*>("aseTimBearLive");
    auto* width = dlg->findChild<QSpinBox*>("aseTimBearWid1");
    QVERIFY(dead != nullptr && live != nullptr && width != nullptr);
    QCOMPARE(live->text(), QString("200"));
    QCOMPARE(dead->text(), QString("-100"));

    TypeOver(width, width->findChild<QLineEdit*>(), "120");
    QVERIFY(dlg->Changed(TKVBeamEditDlg::grTimBear));
    std::size_t told = f->dialogs->messages.size();
    ClickApply(dlg);
    const std::string said = MessagesSince(told);
    QVERIFY2(said.find("\"1.8\"") != std::string::npos, said.c_str());
    QVERIFY(Fixture::Editor() == dlg);
    QCOMPARE(TimberBearings(FlitchBeam).BearWid[1], 100);
    QCOMPARE(TimberBearings(FlitchBeam).Unread.Saved("1f", ""), std::string("1.8"));

    TypeOver(live, live->findChild<QLineEdit*>(), "40");
    QCOMPARE(dead->text(), QString("60"));
    told = f->dialogs->messages.size();
    ClickApply(dlg);
    QCOMPARE(MessagesSince(told), std::string());
    QVERIFY(std::fabs(TimberBearings(FlitchBeam).Factor - 1.48f) < 1e-5f);
    QVERIFY(!TimberBearings(FlitchBeam).Unread.Holds("1f"));
    QCOMPARE(TimberBearings(FlitchBeam).BearWid[1], 120);
  }

  // T1's span limit is empty as read: the box shows it empty, Apply names it, and the limit stays
  // empty (never "0.003L" without a word) until the user types one.
  void anEmptySpanLimitIsShownAsHeldAndNamedAtApply() {
    TKVBeamEditDlg* dlg = OpenOnTimberPage(TimberBeam);
    QVERIFY(dlg != nullptr);
    auto* span = dlg->findChild<QComboBox*>("coTimMaxDefSpan");
    QVERIFY(span != nullptr);
    QCOMPARE(span->currentText(), QString());
    QCOMPARE(TimberData(TimberBeam).SpanMaxDefXP, std::string());

    auto* cant = dlg->findChild<QComboBox*>("coTimMaxDefCantR1");
    TypeOver(cant, cant->lineEdit(), "0.005l");
    QCOMPARE(cant->currentText(), QString("0.005L"));
    std::size_t told = f->dialogs->messages.size();
    ClickApply(dlg);
    const std::string said = MessagesSince(told);
    QVERIFY2(said.find("Span deflection limit \"\"") != std::string::npos, said.c_str());
    QVERIFY(Fixture::Editor() == dlg);
    QCOMPARE(TimberData(TimberBeam).SpanMaxDefXP, std::string());
    QCOMPARE(TimberData(TimberBeam).CantR1MaxDefXP, std::string("0.006L"));

    TypeOver(span, span->lineEdit(), "0.004l");
    told = f->dialogs->messages.size();
    ClickApply(dlg);
    QCOMPARE(MessagesSince(told), std::string());
    QCOMPARE(TimberData(TimberBeam).SpanMaxDefXP, std::string("0.004L"));
    QCOMPARE(TimberData(TimberBeam).CantR1MaxDefXP, std::string("0.005L"));
  }

  // Bolts typed as no whole diameter are named at Apply and the diameter held stays, as the
  // project file refuses the same texts; a diameter typed applies.
  void boltsTypedAsNoDiameterAreNamedAtApply() {
    TKVBeamEditDlg* dlg = OpenOnTimberPage(FlitchBeam);
    QVERIFY(dlg != nullptr);
    // The split typed first, so that the refused factor is not what Apply names.
    auto* dead = dlg->findChild<QSpinBox*>("aseTimFlitchDeadPC");
    TypeOver(dead, dead->findChild<QLineEdit*>(), "30");
    auto* bolts = dlg->findChild<QComboBox*>("acoFlitchBolts");
    QVERIFY(bolts != nullptr);
    const struct {
      const char* Typed;
      const char* Said;
    } rows[] = {{"0", "Bolts 0.0 mm is outside the range 1.0 mm to 100.0 mm"},
                {"M16", "Bolts \"M16\" is not a number"},
                {"12.5", "Bolts \"12.5\" is not a whole number"},
                {"101", "Bolts 101.0 mm is outside the range 1.0 mm to 100.0 mm"}};
    for (const auto& r : rows) {
      TypeOver(bolts, bolts->lineEdit(), r.Typed);
      const std::size_t told = f->dialogs->messages.size();
      ClickApply(dlg);
      const std::string said = MessagesSince(told);
      QVERIFY2(said.find(r.Said) != std::string::npos, said.c_str());
      QVERIFY(Fixture::Editor() == dlg);
      QCOMPARE(TimberData(FlitchBeam).fBoltDiam, 12);
    }
    TypeOver(bolts, bolts->lineEdit(), "30");
    std::size_t told = f->dialogs->messages.size();
    ClickApply(dlg);
    QCOMPARE(MessagesSince(told), std::string());
    QCOMPARE(TimberData(FlitchBeam).fBoltDiam, 30);

    // Shown again, a diameter the list does not offer is shown as held, and an Apply of another
    // field keeps it; so is no diameter at all, which Apply names.
    for (const int held : {30, 0}) {
      TimberData(FlitchBeam).fBoltDiam = held;
      QVERIFY(dlg->SetItemId(TimberBeam));
      QVERIFY(dlg->SetItemId(FlitchBeam));
      if (dlg->TabsTop->currentIndex() != 1)
        QVERIFY(dlg->SelectTab(1));
      QCOMPARE(bolts->currentText(), QString::number(held));
      auto* offset = dlg->findChild<QSpinBox*>("aseTimFlitchOffset");
      TypeOver(offset, offset->findChild<QLineEdit*>(), "60");
      told = f->dialogs->messages.size();
      ClickApply(dlg);
      if (held == 0)
        QVERIFY2(MessagesSince(told).find("Bolts 0.0 mm is outside") != std::string::npos,
                 MessagesSince(told).c_str());
      else {
        QCOMPARE(MessagesSince(told), std::string());
        QCOMPARE(TimberData(FlitchBeam).fBoltOffset, 60);
      }
      QCOMPARE(TimberData(FlitchBeam).fBoltDiam, held);
    }
  }
};

QTEST_MAIN(TimberPageHeldTextsTest)
#include "TimberPageHeldTextsTest.moc"
