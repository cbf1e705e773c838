// The steel section data window: one tab per loaded section class, the table of the chosen class
// in the chosen order from the main window, the row count, the caption, and the position kept.
#include "foundation/Config.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "projects/SteelFuncs.h"
#include "shell/KVMessages.h"
#include "shell/ui/SteelDataForm.h"

#include <QLabel>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <string>
#include <vector>

namespace {

using TStrings = std::vector<std::string>;

// The main window's section tables: class 1 has two sections, listed by weight in the other
// order; class 2 has only the header.
class TablesMain : public TMainMsgHandler {
public:
  std::intptr_t HandleMainMessage(unsigned Msg, std::intptr_t WParam, std::intptr_t) override {
    // Every request is noted, so a test can check with Asked.back() which table the form asked for
    // last.
    Asked.push_back({Msg, WParam});
    // The table travels as a plain integer and nothing here keeps the pointer, so the receiver has
    // to take ownership of it.
    auto* table = new TStrings{"Sec|D|B|Wt"};
    if (WParam == 1) {
      // Any message but WM_GETSECTIONTABLE1 gets the same row order, so tables 2 and 3 look alike
      // in the grid and only the recorded message tells them apart.
      if (Msg == WM_GETSECTIONTABLE1)
        *table = {"Sec|D|B|Wt", "203x133x25|203.2|133.2|25.1", "254x146x31|251.4|146.1|31.1"};
      else
        *table = {"Sec|D|B|Wt", "254x146x31|251.4|146.1|31.1", "203x133x25|203.2|133.2|25.1"};
    }
    return reinterpret_cast<std::intptr_t>(table);
  }
  std::vector<std::pair<unsigned, std::intptr_t>> Asked;
};

} // namespace

class SteelDataFormUiTest : public QObject {
  Q_OBJECT

  TablesMain main;
  // The handler that was installed before the test; it must be put back, as main lives only as
  // long as this object.
  TMainMsgHandler* previous = nullptr;
  std::string letters;

private slots:
  void init() {
    // Runs before each test, so a window position stored by one test does not reach the next.
    ResetSettingsToStart(1920, 1080);
    letters = SectionClassLetters;
    // Two letters give two tabs; the form asks for classes by number from 1, so B is class 1 and C
    // is class 2.
    SectionClassLetters = "BC";
    main.Asked.clear();
    previous = SetMainWindow(&main);
  }
  void cleanup() {
    SetMainWindow(previous);
    SectionClassLetters = letters;
  }

  // Walks one open form through its order tabs and then its class tabs, checking after each change
  // both the message sent and what the form shows.
  void listsTheSectionsOfTheChosenClassAndOrder() {
    QWidget owner;
    TSteelDataForm* form = ShowSteelSectionData(&owner);
    QCOMPARE(form->ClassTabs()->count(), 2);
    QCOMPARE(form->ClassTabs()->tabText(0), QString::fromStdString(SectionClassAbbrev('B')));
    QCOMPARE(form->ClassTabs()->tabText(1), QString::fromStdString(SectionClassAbbrev('C')));
    // The form fills itself on opening, with the first class in table order, before any tab is
    // touched.
    QCOMPARE(main.Asked.back(), std::make_pair(WM_GETSECTIONTABLE3, std::intptr_t(1)));
    QTableWidget* grid = form->Grid();
    QCOMPARE(grid->rowCount(), 2);
    // The header "Sec|D|B|Wt" splits at the bars into four columns and is not counted as a row.
    QCOMPARE(grid->columnCount(), 4);
    QCOMPARE(grid->horizontalHeaderItem(3)->text(), QString("Wt"));
    QCOMPARE(grid->item(0, 0)->text(), QString("254x146x31"));
    QCOMPARE(grid->item(1, 3)->text(), QString("25.1"));
    // Figures are set to the right and the section name to the left.
    QVERIFY(grid->item(1, 3)->textAlignment() & Qt::AlignRight);
    QVERIFY(grid->item(1, 0)->textAlignment() & Qt::AlignLeft);
    QCOMPARE(form->CountLabel()->text(), QString("2"));
    QCOMPARE(form->windowTitle(),
             "STEEL SECTION DATA: " + QString::fromStdString(SectionClassAbbrev('B')) +
                 "s  IN TABLE ORDER");

    // The order tabs do not follow the message numbers: tab 0 asks for table 3, tab 1 for table 1
    // and tab 2 for table 2.
    form->OrderTabs()->setCurrentIndex(1);
    QCOMPARE(main.Asked.back(), std::make_pair(WM_GETSECTIONTABLE1, std::intptr_t(1)));
    QCOMPARE(grid->item(0, 0)->text(), QString("203x133x25"));
    QVERIFY(form->windowTitle().endsWith(" IN WEIGHT ORDER"));
    grid->setCurrentCell(1, 2);
    // With a row chosen the label gives its place counted from one: grid row 1 of two rows reads
    // 2/2.
    QCOMPARE(form->CountLabel()->text(), QString("2/2"));

    form->OrderTabs()->setCurrentIndex(2);
    QCOMPARE(main.Asked.back(), std::make_pair(WM_GETSECTIONTABLE2, std::intptr_t(1)));
    form->ClassTabs()->setCurrentIndex(1);
    // Changing the class keeps the chosen order, so the message stays the same and only the class
    // number goes from 1 to 2.
    QCOMPARE(main.Asked.back(), std::make_pair(WM_GETSECTIONTABLE2, std::intptr_t(2)));
    QCOMPARE(grid->rowCount(), 0); // a class with only the header shows an empty grid
    QCOMPARE(form->CountLabel()->text(), QString("0"));
    form->close();
  }

  // On a first run the window opens centred across the screen, a third of the way down, 750 by
  // 400; the chosen class tab is lime among silver ones, the chosen order yellow among white.
  void firstRunPlaceAndTabColours() {
    const int w = ConfigShared.ScreenWidth, h = ConfigShared.ScreenHeight;
    ConfigShared.ScreenWidth = 1600;
    ConfigShared.ScreenHeight = 1000;
    InitConfig();
    // The real screen size goes back before the first check, because a failing QCOMPARE leaves the
    // function at once and would let the false size reach later tests.
    ConfigShared.ScreenWidth = w;
    ConfigShared.ScreenHeight = h;
    QCOMPARE(QRect(SettingInteger(cvStlDataViewerLeft), SettingInteger(cvStlDataViewerTop),
                   SettingInteger(cvStlDataViewerWidth), SettingInteger(cvStlDataViewerHeight)),
             QRect(500, 200, 750, 400));
    QWidget owner;
    TSteelDataForm* form = ShowSteelSectionData(&owner);
    // Size and colours are read only once the window is really up.
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(form->size(), QSize(750, 400));
    const auto tabColour = [](QTabBar* Bar, int Index) {
      const QImage image = Bar->grab().toImage();
      const QRect r = Bar->tabRect(Index);
      // Sampled 3 pixels in from the tab's left edge at half height, to get the tab's fill and not
      // its border or caption.
      return QColor(image.pixel(r.left() + 3, r.center().y()));
    };
    auto* classes = form->findChild<QTabBar*>("TabSet1");
    auto* orders = form->findChild<QTabBar*>("TabSet2");
    QCOMPARE(tabColour(classes, 0), QColor(0, 255, 0));
    QCOMPARE(tabColour(classes, 1), QColor(192, 192, 192));
    // Moves the choice off the first order tab, so that tab 0 can serve as the unchosen one.
    orders->setCurrentIndex(1);
    QCOMPARE(tabColour(orders, 1), QColor(255, 255, 0));
    QCOMPARE(tabColour(orders, 0), QColor(255, 255, 255));
    form->close();
  }

  // Closing writes the geometry to the four settings and the next opening reads it from there; the
  // numbers differ from the first-run place, so a default cannot pass for a kept position.
  void reopensWhereItWasClosed() {
    QWidget owner;
    TSteelDataForm* form = ShowSteelSectionData(&owner);
    form->setGeometry(50, 60, 610, 310);
    form->close();
    QCOMPARE(SettingInteger(cvStlDataViewerLeft), 50);
    QCOMPARE(SettingInteger(cvStlDataViewerTop), 60);
    QCOMPARE(SettingInteger(cvStlDataViewerWidth), 610);
    QCOMPARE(SettingInteger(cvStlDataViewerHeight), 310);
    // The pointer is taken afresh, since the closed form need not be the one shown again.
    form = ShowSteelSectionData(&owner);
    QCOMPARE(form->geometry(), QRect(50, 60, 610, 310));
    form->close();
  }
};

QTEST_MAIN(SteelDataFormUiTest)
#include "SteelDataFormUiTest.moc"
