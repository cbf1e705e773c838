// The timber page of the beam editor over a glulam beam of a project file: the page shows the
// glulam width and laminations as the item holds them, and Apply names one that is no glulam size;
// never is the width shown or saved as another, nor a lamination count or thickness replaced,
// without a word.
#include "BeamEditFixture.h"
#include "design/DataTimberBeam.h"
#include "support/TestData.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <filesystem>
#include <string>

using beamedittest::Fixture;

namespace {

constexpr int GlulamBeam = 3; // G3: GL24h 90 x 225, 5 x 45 mm laminations

// The glulam project with G3's width written as 38 mm, which no glulam member has.
std::filesystem::path NarrowGlulamProject(const std::filesystem::path& Folder) {
  std::string bytes = kvtest::ReadBytes(kvtest::TestDataPath("projects/glulam/build-up.kvw"));
  const auto item = bytes.find("Item 3=");
  const auto at = item == std::string::npos ? item : bytes.find("tb [width]=90", item);
  if (at == std::string::npos)
    return {};
  bytes.replace(at, 13, "tb [width]=38");
  const std::filesystem::path file = Folder / "narrow-glulam.kvw";
  kvtest::WriteBytes(file, bytes);
  return file;
}

TBeamTimberData& TimberData(int Id) {
  return *reinterpret_cast<TBeamTimberData*>(SendToMainWindow(WM_GETTIMBEAMDATA, Id, 0));
}

// A click into Box's text, its whole text selected, then Keys typed into whatever has the focus.
void TypeOver(QComboBox* Box, const QString& Keys) {
  QApplication::setActiveWindow(Box->window());
  QTest::mouseClick(Box->lineEdit(), Qt::LeftButton);
  QCoreApplication::processEvents();
  Box->lineEdit()->selectAll();
  beamedittest::Type(Keys);
}

} // namespace

class TimberPageGlulamTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Fixture> f;
  kvtest::TempDir dir;

  TKVBeamEditDlg* OpenOnTimberPage(int Id) {
    const std::filesystem::path file = NarrowGlulamProject(dir.path());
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

  std::string MessagesSince(std::size_t Told) const {
    std::string all;
    for (std::size_t i = Told; i < f->dialogs->messages.size(); ++i)
      all += f->dialogs->messages[i].Msg + "\n";
    return all;
  }

  // Apply clicked: what it said ("" when nothing).
  std::string Apply(TKVBeamEditDlg* Dlg) {
    const std::size_t told = f->dialogs->messages.size();
    QTest::mouseClick(Dlg->btApply, Qt::LeftButton);
    QCoreApplication::processEvents();
    return MessagesSince(told);
  }

private slots:
  void init() { f = std::make_unique<Fixture>(); }
  void cleanup() { f.reset(); }

  // The width 38 is shown as held, not as 65; an edit of the laminations applied names it, and
  // nothing is written until the user types a glulam width.
  void aWidthThatIsNoGlulamWidthIsShownAsHeldAndNamedAtApply() {
    TKVBeamEditDlg* dlg = OpenOnTimberPage(GlulamBeam);
    QVERIFY(dlg != nullptr);
    auto* width = dlg->findChild<QComboBox*>("acoTimGlulamWidth");
    auto* lams = dlg->findChild<QComboBox*>("acoTimGlulamlLams");
    QVERIFY(width != nullptr && lams != nullptr);
    QVERIFY(width->isVisible());
    QCOMPARE(width->currentText(), QString("38"));
    QCOMPARE(TimberData(GlulamBeam).bXP, std::string("38"));

    TypeOver(lams, "6");
    QVERIFY(dlg->Changed(TKVBeamEditDlg::grTim));
    const std::string said = Apply(dlg);
    QVERIFY2(said.find("Glulam width \"38\": must be 40 to 400 mm") != std::string::npos,
             said.c_str());
    QVERIFY(Fixture::Editor() == dlg);
    QCOMPARE(TimberData(GlulamBeam).bXP, std::string("38"));
    QCOMPARE(TimberData(GlulamBeam).GlulamLamCt, 5);

    TypeOver(width, "90");
    QCOMPARE(Apply(dlg), std::string());
    QCOMPARE(TimberData(GlulamBeam).bXP, std::string("90"));
    QCOMPARE(TimberData(GlulamBeam).GlulamLamCt, 6);
    QCOMPARE(TimberData(GlulamBeam).dXP, std::string("270"));
  }

  // A lamination count or thickness that no glulam member has is named at Apply and the item
  // keeps its own; the count 2 was stored as 3 and the thickness 5 as 33 without a word.
  void aLaminationValueOutsideTheBuildUpsIsNamedNotReplaced() {
    TKVBeamEditDlg* dlg = OpenOnTimberPage(GlulamBeam);
    QVERIFY(dlg != nullptr);
    auto* width = dlg->findChild<QComboBox*>("acoTimGlulamWidth");
    auto* lams = dlg->findChild<QComboBox*>("acoTimGlulamlLams");
    auto* thk = dlg->findChild<QComboBox*>("acoTimGlulamLamThk");
    QVERIFY(width != nullptr && lams != nullptr && thk != nullptr);
    TypeOver(width, "90");
    const struct {
      QComboBox* Box;
      const char* Typed;
      const char* Told;
    } cases[] = {
        {lams, "2", "Number of laminations \"2\": must be 3 to 99"},
        {lams, "100", "Number of laminations \"100\": must be 3 to 99"},
        {thk, "5", "Lamination thickness \"5\": must be 10 to 999 mm"},
    };
    for (const auto& c : cases) {
      TypeOver(c.Box, c.Typed);
      const std::string said = Apply(dlg);
      QVERIFY2(said.find(c.Told) != std::string::npos, (c.Typed + (" " + said)).c_str());
      QVERIFY(Fixture::Editor() == dlg);
      QCOMPARE(TimberData(GlulamBeam).GlulamLamCt, 5);
      QCOMPARE(TimberData(GlulamBeam).GlulamLamThk, 45);
      QCOMPARE(TimberData(GlulamBeam).bXP, std::string("38"));
      TypeOver(c.Box, c.Box == lams ? "5" : "45");
    }
    TypeOver(thk, "33");
    QCOMPARE(Apply(dlg), std::string());
    QCOMPARE(TimberData(GlulamBeam).GlulamLamThk, 33);
    QCOMPARE(TimberData(GlulamBeam).dXP, std::string("165"));
  }
};

QTEST_MAIN(TimberPageGlulamTest)
#include "TimberPageGlulamTest.moc"
