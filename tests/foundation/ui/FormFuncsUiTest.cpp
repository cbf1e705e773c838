// Form, control, grid and tab routines and the dialog fonts, on the offscreen platform.
#include "foundation/ColourFont.h"
#include "foundation/Dialogs.h"
#include "foundation/Settings.h"
#include "foundation/ui/DialogFonts.h"
#include "foundation/ui/FormFuncs.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

// Clicks a button of the first visible dialog of type T once it is shown.
template <class T> void ClickWhenShown(const char* button) {
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, button] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* t = qobject_cast<T*>(w); t != nullptr && t->isVisible()) {
        timer->stop();
        timer->deleteLater();
        if (auto* b = t->template findChild<QPushButton*>(button)) {
          b->click();
        } else {
          QTest::keyClick(t, Qt::Key_Escape);
        }
        return;
      }
    }
  });
  timer->start();
}

} // namespace

class FormFuncsUiTest : public QObject {
  Q_OBJECT

private slots:
  void init() { ResetSettingsToStart(1920, 1080); }

  void checkedRectKeepsWindowsOnTheirMonitor() {
    const QRect monitor(0, 0, 1920, 1080);
    const QRect work(0, 0, 1920, 1040);
    const QRect main(100, 100, 1200, 800);
    // Wider than the work area: shrinks to its width less 10, then is placed from the main window.
    QRect r = CheckedFormRect(QRect(50, 100, 2500, 500), monitor, work, true, false, &main);
    QCOMPARE(r.width(), 1910);
    QCOMPARE(r.left(), 10); // 100 + (1200 - 1910) / 2 is negative
    // A dialog off the right edge is centred on the main window; one too high is moved down.
    r = CheckedFormRect(QRect(1800, 5, 400, 300), monitor, work, false, false, &main);
    QCOMPARE(r, QRect(500, (1040 - 300) / 2, 400, 300));
    // The main window itself is centred on its monitor; a window in place stays.
    r = CheckedFormRect(QRect(-300, 200, 800, 600), monitor, work, true, true, nullptr);
    QCOMPARE(r.topLeft(), QPoint(560, 200));
    QCOMPARE(CheckedFormRect(QRect(40, 40, 300, 200), monitor, work, true, false, &main),
             QRect(40, 40, 300, 200));
  }

  void monitorAndGlyphSizes() {
    QWidget w;
    w.resize(200, 100);
    QCOMPARE(MonitorNo(&w), 0);
    QCOMPARE(GlyphSizeForHeight(38), 24);
    QCOMPARE(GlyphSizeForHeight(39), 32);
    QCOMPARE(GlyphSizeForHeight(56), 32);
    QCOMPARE(GlyphSizeForHeight(57), 48);
  }

  void printerNamesShowTheirOwnName() {
    QCOMPARE(PrinterDisplayName("Laser on Ne01:"), std::string("Laser"));
    QCOMPARE(PrinterDisplayName("\\\\server\\Laser"), std::string("Laser"));
    QCOMPARE(PrinterDisplayName("Plain"), std::string("Plain"));
  }

  void controlGeometry() {
    QWidget parent;
    QWidget c(&parent);
    c.setGeometry(10, 20, 31, 41);
    QCOMPARE(ControlBottom(&c), 61);
    QCOMPARE(ControlRight(&c), 41);
    QCOMPARE(ControlCentreX(&c), 25);
    QCOMPARE(ControlCentreY(&c), 40);
    SetControlRight(&c, 100);
    QCOMPARE(c.x(), 69);
    SetControlCentreX(&c, 50);
    QCOMPARE(c.x(), 35);
    SetControlCentreY(&c, 50);
    QCOMPARE(c.y(), 30);
  }

  void gridBandsAndRowNumbers() {
    const QColor header = GridBandColour(0, true);
    QCOMPARE(GridBandColour(0, false), header);
    QCOMPARE(GridBandColour(5, false), header);
    QCOMPARE(GridBandColour(1, true), GridPrimaryBandColour());
    QCOMPARE(GridBandColour(2, true), GridSecondaryBandColour());
    QVERIFY(header != GridPrimaryBandColour());

    QTableWidget one(1, 2);
    one.setItem(0, 0, new QTableWidgetItem("No."));
    NumberGridRows(&one);
    QCOMPARE(one.item(0, 0)->text(), QString("No."));
    QTableWidget grid(4, 2);
    NumberGridRows(&grid);
    QCOMPARE(grid.item(3, 0)->text(), QString("3"));
  }

  void colouredTabsUseTheirSetting() {
    SetSettingColour(TabColourIds[2], RGB(200, 40, 40));
    QImage image(120, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawColouredTab(painter, 2, QRect(0, 0, 120, 40), "", true);
    painter.end();
    QCOMPARE(image.pixelColor(60, 20), QColor(200, 40, 40));
    QCOMPARE(image.pixelColor(1, 1), ToQColor(LightenByTenths(RGB(200, 40, 40), 5)));
  }

  // The page control takes a coloured bar and gives it back to the style with its pages, their
  // captions and the page shown; the setting for themed tabs keeps the style's bar.
  void pageControlExchangesItsTabBarKeepingThePages() {
    SetSettingFlag(cvTabsUseTheme, false);
    TPageControl pages;
    QWidget* first = new QWidget;
    QWidget* second = new QWidget;
    pages.addTab(first, "Loads");
    pages.addTab(second, "Section");
    pages.setCurrentIndex(1);
    UseColouredTabs(&pages);
    QVERIFY(qobject_cast<TColouredTabBar*>(pages.tabBar()) != nullptr);
    UseColouredTabs(&pages); // a second call keeps the bar it has
    QVERIFY(qobject_cast<TColouredTabBar*>(pages.tabBar()) != nullptr);
    QCOMPARE(pages.count(), 2);
    QCOMPARE(pages.widget(0), first);
    QCOMPARE(pages.tabText(1), QString("Section"));
    QCOMPARE(pages.currentWidget(), second);
    UseThemedTabs(&pages);
    QCOMPARE(pages.tabBar()->objectName(), QString("ThemedTabBar"));
    QCOMPARE(pages.widget(1), second);
    QCOMPARE(pages.tabText(0), QString("Loads"));
    QCOMPARE(pages.currentWidget(), second);

    TPageControl themed;
    themed.addTab(new QWidget, "Loads");
    SetSettingFlag(cvTabsUseTheme, true);
    UseColouredTabs(&themed);
    QVERIFY(qobject_cast<TColouredTabBar*>(themed.tabBar()) == nullptr);
    SetSettingFlag(cvTabsUseTheme, false);
  }

  // A form deleted while shown: the box that had the focus loses it as the window goes and says
  // its text changed, and that reaches none of the form once its destructor has begun.
  void aFormDeletedWhileShownHearsNothingFromItsChildren() {
    // As a number box does: its text put in order when it loses the focus.
    struct TTidyOnFocusOut : QObject {
      using QObject::QObject;
      bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::FocusOut)
          static_cast<QLineEdit*>(Watched)->setText("tidied");
        return false;
      }
    };
    struct TForm : QDialog {
      QLineEdit* Box = new QLineEdit(this);
      bool* Gone;
      int Heard = 0;
      explicit TForm(bool* G) : Gone(G) {
        Box->installEventFilter(new TTidyOnFocusOut(Box));
        connect(Box, &QLineEdit::textChanged, this, [this] {
          QVERIFY(!*Gone);
          ++Heard;
        });
      }
      ~TForm() override {
        *Gone = true;
        DetachFromChildren(this);
      }
    };
    bool gone = false;
    auto* form = new TForm(&gone);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    form->activateWindow();
    form->Box->setFocus();
    QTRY_VERIFY(form->Box->hasFocus());
    // The connection works while the form lives.
    form->Box->setText("typed");
    QCOMPARE(form->Heard, 1);
    delete form;
    QVERIFY(gone);
  }

  void confirmChangesAnswersTheButtonPressed() {
    ClickWhenShown<TConfirmDlg>("btAbandon");
    QCOMPARE(ConfirmChanges(nullptr, "Beam 1", "Apply your changes?", 0), int(mrNo));
    ClickWhenShown<TConfirmDlg>("btApply");
    QCOMPARE(ConfirmChanges(nullptr, "", "Apply?", 0), int(mrYes));
    ClickWhenShown<TConfirmDlg>("none: Esc");
    QCOMPARE(ConfirmChanges(nullptr, "", "Apply?", 0), int(mrCancel));
  }

  void enterAndEscButtons() {
    QDialog dlg;
    auto* ok = new QPushButton("OK", &dlg);
    ok->setObjectName("btOK");
    auto* cancel = new QPushButton("Cancel", &dlg);
    cancel->setObjectName("btCancel");
    bool cancelled = false;
    QObject::connect(cancel, &QPushButton::clicked, [&cancelled] { cancelled = true; });
    QVERIFY(UseEnterEscKeys(&dlg));
    QVERIFY(ok->isDefault());
    dlg.show();
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QVERIFY(cancelled);
    QWidget bare;
    QVERIFY(!UseEnterEscKeys(&bare));
  }

  void dialogFontsFollowTheSetting() {
    SetSettingFontText(cvFontDialog, "Arial,10,,0");
    FreeQtDialogFonts();
    QCOMPARE(ThemedDialogFont().pointSize(), 9);
    QCOMPARE(EmphasisDialogFont().pointSize(), 8);
    QVERIFY(EmphasisDialogFont().bold());
    SetSettingFontText(cvFontDialog, "Arial,12,,0");
    QCOMPARE(ThemedDialogFont().pointSize(), 11); // read again at every call
    QWidget form;
    SetDefFont(&form);
    QCOMPARE(form.font().pointSize(), 12);
    QVERIFY(StyleFocusColour().isValid());
  }
};

QTEST_MAIN(FormFuncsUiTest)
#include "FormFuncsUiTest.moc"
