// The named visual styles: every one readable, their names and the lookup of a stored name, the
// switch to a style; and the drawn button and toolbar images with the glyphs dialogs get.
#include "foundation/ColourFont.h"
#include "foundation/ui/DialogFonts.h"
#include "shell/AdvHeading.h"
#include "shell/ViewerLayout.h"
#include "shell/ui/Glyphs.h"
#include "shell/ui/HeadingPainter.h"
#include "shell/ui/Themes.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

namespace {

// The largest contrast between a pixel of Area and the colour Background(y) of its row.
template <class F> double MostContrast(const QImage& Image, const QRect& Area, F Background) {
  double most = 1.0;
  for (int y = Area.top(); y <= Area.bottom(); ++y)
    for (int x = Area.left(); x <= Area.right(); ++x)
      most = std::max(most, ContrastRatio(QColor(Image.pixel(x, y)), Background(y)));
  return most;
}

} // namespace

class ThemesUiTest : public QObject {
  Q_OBJECT

private slots:
  void contrastRatioFollowsTheGuidelines() {
    // Black on white is the largest contrast there is, (1 + 0.05) / (0 + 0.05) = 21.
    QCOMPARE(ContrastRatio(Qt::black, Qt::white), 21.0);
    QCOMPARE(ContrastRatio(Qt::white, Qt::black), 21.0);
    QCOMPARE(ContrastRatio(QColor(0x77, 0x77, 0x77), QColor(0x77, 0x77, 0x77)), 1.0);
    // #777777 on white is the textbook case just under 4.5:1.
    QVERIFY(std::abs(ContrastRatio(QColor(0x77, 0x77, 0x77), Qt::white) - 4.48) < 0.01);
  }

  // Every text of every style stands out from what it is drawn on: at least 4.5:1, the
  // guidelines' level for normal text.
  void everyStyleIsReadable() {
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::Text, QPalette::Base},
        {QPalette::Text, QPalette::AlternateBase},
        {QPalette::ButtonText, QPalette::Button},
        {QPalette::HighlightedText, QPalette::Highlight},
        {QPalette::ToolTipText, QPalette::ToolTipBase},
        {QPalette::Link, QPalette::Base}};
    for (int i = 0; i < ThemeCount; ++i) {
      const QPalette p = ThemePalette(i);
      for (const auto& [fore, back] : pairs) {
        const double ratio =
            ContrastRatio(p.color(QPalette::Active, fore), p.color(QPalette::Active, back));
        QVERIFY2(ratio >= 4.5, qPrintable(QString("%1: roles %2 on %3 only %4:1")
                                              .arg(QString::fromStdString(ThemeCaption(i)))
                                              .arg(fore)
                                              .arg(back)
                                              .arg(ratio, 0, 'f', 2)));
      }
      // Disabled texts are dimmed but not lost.
      QVERIFY(ContrastRatio(p.color(QPalette::Disabled, QPalette::ButtonText),
                            p.color(QPalette::Disabled, QPalette::Button)) >= 2.0);
    }
  }

  // Window frames in every style: the close button of the active and of an inactive item window
  // stands out from its title bar (Fusion draws inactive buttons black, which a dark style's bar
  // would swallow).
  void titleBarButtonsAreVisibleInEveryStyle() {
    for (int i = 0; i < ThemeCount; ++i) {
      QVERIFY(SwitchToTheme(i));
      QMdiArea area;
      area.resize(700, 400);
      QMdiSubWindow* first = area.addSubWindow(new QWidget);
      QMdiSubWindow* second = area.addSubWindow(new QWidget);
      for (QMdiSubWindow* w : {first, second}) {
        w->setWindowTitle("");
        w->setGeometry(w == first ? 0 : 320, 0, 300, 200);
      }
      area.show();
      QVERIFY(QTest::qWaitForWindowExposed(&area));
      area.setActiveSubWindow(second);
      QApplication::processEvents();
      for (QMdiSubWindow* w : {first, second}) {
        const int bar = w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w);
        const QImage image = w->grab().toImage();
        const QRect button(image.width() - bar - 4, 2, bar, bar - 4);
        const double contrast = MostContrast(
            image, button, [&image](int y) { return QColor(image.pixel(image.width() / 2, y)); });
        QVERIFY2(contrast >= 3.0, qPrintable(QString("%1, %2 window: close button only %3:1")
                                                 .arg(QString::fromStdString(ThemeCaption(i)))
                                                 .arg(w == second ? "active" : "inactive")
                                                 .arg(contrast, 0, 'f', 2)));
      }
    }
    QVERIFY(SwitchToTheme(DefaultThemeIndex));
  }

  // A heading line drawn on the window's own colour (the "Printed ..." line under the heading's
  // box) reads on a dark output window; a line inside a filled box keeps its colour, and so does
  // a printed page, which is white.
  void headingTextReadsOnADarkWindow() {
    const TAdvHeading& heading = DefaultHeading();
    const THeadingFields fields = StandardHeadingFields(1, "1: BEAM", "job.kvw");
    const QColor dark(24, 0, 48);
    QImage image(1000, HeadingHeight(heading, 1000), QImage::Format_RGB32);
    image.fill(dark);
    {
      QPainter p(&image);
      PaintHeading(p, heading, QRect(0, 0, 1000, image.height()), fields, 0, FromQColor(dark));
    }
    // "Printed %D %T", right-aligned at 970 on the baseline 170, below the box that ends at 152.
    const QRect printed(700, 156, 275, 18);
    QVERIFY(MostContrast(image, printed, [dark](int) { return dark; }) >= 4.5);
    // "Made by: %I" in the cream box stays dark on cream.
    const QRect madeBy(845, 88, 60, 14);
    double darkest = 21.0;
    for (int y = madeBy.top(); y <= madeBy.bottom(); ++y)
      for (int x = madeBy.left(); x <= madeBy.right(); ++x)
        darkest = std::min(darkest, ContrastRatio(QColor(image.pixel(x, y)), Qt::black));
    QVERIFY(darkest < 3.0);
    QCOMPARE(ReadableTextColour(clBlack, clWhite), clBlack);
    QCOMPARE(ReadableTextColour(clBlack, RGB(24, 0, 48)), clWhite);
    QCOMPARE(ReadableTextColour(RGB(0, 0, 128), RGB(255, 255, 204)), RGB(0, 0, 128));
  }

  void namesAndLookupOfStoredNames() {
    const char* stored[] = {"Amakrits",     "Amethyst",      "Aqua Light Slate",
                            "Auric",        "Cobalt",        "Cyan Dusk",
                            "Cyan Night",   "Diamond",       "Emerald Light Slate",
                            "Glow",         "Iceberg",       "Lavender",
                            "Luna",         "Obsidian",      "Sapphire",
                            "Silver",       "Stellar Blue",  "Sky",
                            "Slate",        "Smokey Quartz", "Sterling",
                            "Tablet Light", "Tablet Dark",   "Windows Grey"};
    for (int i = 0; i < ThemeCount; ++i) {
      QCOMPARE(ThemeStoredName(i), std::string(stored[i]));
      QCOMPARE(ThemeIndexOfName(stored[i]), i);
    }
    QCOMPARE(ThemeStoredName(24), std::string("?"));
    QCOMPARE(ThemeIndexOfName("?"), 24);
    // A caption or a look that is not a stored name, an empty name, another letter case: the
    // standard style.
    for (const char* other : {"Glow Black", "Smoky Quartz", "Windows", "", "sapphire"})
      QCOMPARE(ThemeIndexOfName(other), 14);
    QCOMPARE(ThemeCaption(9), std::string("Glow Black"));
    QCOMPARE(ThemeStyleName(23), std::string("Windows"));
    QCOMPARE(ThemeStyleName(1), std::string("Amethyst Kamri"));
  }

  void switchingGivesTheApplicationFusionWithTheStylesPalette() {
    QVERIFY(SwitchToTheme(13));
    auto* proxy = qobject_cast<QProxyStyle*>(qApp->style());
    QVERIFY(proxy && proxy->baseStyle());
    QCOMPARE(proxy->baseStyle()->name().toLower(), QString("fusion"));
    QCOMPARE(QApplication::palette().color(QPalette::Window),
             ThemePalette(13).color(QPalette::Window));
    QVERIFY(SwitchToTheme(21));
    QCOMPARE(QApplication::palette().color(QPalette::Base), ThemePalette(21).color(QPalette::Base));
    // No named style: nothing is switched.
    QVERIFY(!SwitchToTheme(24));
    QVERIFY(!SwitchToTheme(-1));
    QCOMPARE(QApplication::palette().color(QPalette::Base), ThemePalette(21).color(QPalette::Base));
  }

  void imageListsHoldEveryGlyphInEverySizeWithDisabledTwins() {
    TDlgGlyphs* g = InstallDlgGlyphs();
    QCOMPARE(InstallDlgGlyphs(), g);
    for (const auto& [list, size] :
         {std::pair{&g->DlgGlyphs24, 24}, {&g->DlgGlyphs32, 32}, {&g->DlgGlyphs48, 48}}) {
      QCOMPARE(static_cast<int>(list->size()), int(dgCount));
      for (const QPixmap& pm : *list)
        QCOMPARE(pm.size(), QSize(size, size));
    }
    const auto painted = [](const QPixmap& pm) {
      const QImage img = pm.toImage();
      int n = 0;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
          n += qAlpha(img.pixel(x, y)) > 0;
      return n;
    };
    // Every glyph is drawn, and OK, Abandon and Cancel differ from their disabled forms.
    for (const QPixmap& pm : g->DlgGlyphs32)
      QVERIFY(painted(pm) > 30);
    for (int i : {int(dgOK), int(dgAbandon), int(dgCancel)})
      QVERIFY(g->DlgGlyphs32[i].toImage() != g->DlgGlyphs32[i + 2].toImage());
    QCOMPARE(&GlyphsForHeight(38), &g->DlgGlyphs24);
    QCOMPARE(&GlyphsForHeight(39), &g->DlgGlyphs32);
    QCOMPARE(&GlyphsForHeight(56), &g->DlgGlyphs32);
    QCOMPARE(&GlyphsForHeight(57), &g->DlgGlyphs48);

    const std::size_t images = TDlgGlyphs::ToolbarImageNames().size();
    QCOMPARE(images, std::size_t(20));
    QCOMPARE(g->ToolbarImages24.size(), images);
    QCOMPARE(g->ToolbarImages24disabled.size(), images);
    QCOMPARE(g->ToolbarImages32.size(), images);
    QCOMPARE(g->ToolbarImages32disabled.size(), images);
    for (std::size_t i = 0; i < images; ++i) {
      QVERIFY(painted(g->ToolbarImages24[i]) > 20);
      QVERIFY(g->ToolbarImages24disabled[i].toImage().allGray());
      QVERIFY(!g->ToolbarImages24[i].toImage().allGray());
    }
    QVERIFY(!g->ToolbarIcon("actFileOpen").isNull());
    QVERIFY(g->ToolbarIcon("actNoSuchCommand").isNull());
  }

  // A dialog gets its glyphs when it shows, without code of its own.
  void dialogButtonsAreDressedWhenTheDialogShows() {
    InstallDlgGlyphs();
    QDialog dialog;
    auto* layout = new QHBoxLayout(&dialog);
    QPushButton* buttons[5];
    const char* names[] = {"btHelp", "btOK", "btAbandon", "btCancel", "btOther"};
    for (int i = 0; i < 5; ++i) {
      buttons[i] = new QPushButton(names[i], &dialog);
      buttons[i]->setObjectName(names[i]);
      layout->addWidget(buttons[i]);
    }
    QVERIFY(buttons[1]->icon().isNull());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (int i = 0; i < 4; ++i) {
      QVERIFY(!buttons[i]->icon().isNull());
      QVERIFY(buttons[i]->iconSize().height() <= buttons[i]->fontMetrics().height() + 2);
    }
    QVERIFY(buttons[4]->icon().isNull());
    // OK and Cancel carry different pictures.
    QVERIFY(buttons[1]->icon().pixmap(24).toImage() != buttons[3]->icon().pixmap(24).toImage());
  }
};

QTEST_MAIN(ThemesUiTest)
#include "ThemesUiTest.moc"
