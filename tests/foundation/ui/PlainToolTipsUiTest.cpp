// Tooltips hovered with the mouse show the text they hold: a file or item name that looks like
// markup is never laid out as a page, whose pictures the toolkit would read from disk.
#include "foundation/ui/QtPlatformHooks.h"

#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>
#include <QVBoxLayout>
#include <functional>
#include <sys/inotify.h>
#include <unistd.h>
#include <utility>
#include <vector>

class PlainToolTipsUiTest : public QObject {
  Q_OBJECT

  using Hover = std::pair<QWidget*, QPoint>;

  QTemporaryDir dir;
  QString picture; // a file whose opening the test sees
  int watch = -1;

  // Whether anything opened the picture since the last call.
  bool PictureOpened() {
    char events[4096];
    bool opened = false;
    while (read(watch, events, sizeof events) > 0)
      opened = true;
    return opened;
  }

private slots:
  void initTestCase() {
    // As the program does at start, before any window.
    InstallQtPlatformHooks();
    QVERIFY(dir.isValid());
    picture = dir.filePath("plan.png");
    QFile file(picture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    QVERIFY(inotify_add_watch(watch, picture.toLocal8Bit().constData(), IN_OPEN) >= 0);
  }

  void cleanupTestCase() {
    if (watch >= 0)
      close(watch);
  }

  // The mouse rests on each kind of widget, over the entry whose tooltip holds markup; the
  // toolkit's own wake-up timer sends the tooltip event, as it does for a user.
  void aTooltipHoldingMarkupIsShownAsItsText() {
    const QString name = "/home/js/<img src=\"" + picture + "\">/<b>plan</b>.kvw";
    struct Case {
      const char* what;
      QString expected;
      // Builds its widgets in the window; once the window is shown, the answer gives the widget
      // and the point to rest the mouse on.
      std::function<std::function<Hover()>(QWidget& window)> build;
    };
    const std::vector<Case> cases = {
        {"a button's own tooltip", name,
         [&](QWidget& window) {
           auto* button = new QPushButton("Project", &window);
           window.layout()->addWidget(button);
           button->setToolTip(name);
           return [=] { return Hover(button, button->rect().center()); };
         }},
        {"a list's own tooltip, the mouse below its items", name,
         [&](QWidget& window) {
           auto* list = new QListWidget(&window);
           window.layout()->addWidget(list);
           list->addItem("Beam 1");
           list->setToolTip(name);
           return
               [=] { return Hover(list->viewport(), QPoint(10, list->viewport()->height() - 5)); };
         }},
        {"a list item's tooltip", name + "\nsecond line",
         [&](QWidget& window) {
           auto* list = new QListWidget(&window);
           window.layout()->addWidget(list);
           list->addItem("Beam 1");
           list->addItem("Beam 2");
           list->item(1)->setToolTip(name + "\nsecond line");
           list->setToolTip("Click item to select");
           return [=] {
             return Hover(list->viewport(), list->visualItemRect(list->item(1)).center());
           };
         }},
        {"a tab's tooltip", name,
         [&](QWidget& window) {
           auto* tabs = new QTabBar(&window);
           window.layout()->addWidget(tabs);
           tabs->addTab("Screen");
           tabs->addTab("Printer");
           tabs->setTabToolTip(1, name);
           tabs->setToolTip("Chart options");
           return [=] { return Hover(tabs, tabs->tabRect(1).center()); };
         }},
        {"a menu command's tooltip", name,
         [&](QWidget& window) {
           auto* menu = new QMenu(&window);
           menu->setToolTipsVisible(true);
           menu->addAction("Edit")->setToolTip("Edit the item");
           QAction* reopen = menu->addAction("Reopen");
           reopen->setToolTip(name);
           return [menu, reopen, &window] {
             menu->popup(window.mapToGlobal(QPoint(20, 20)));
             if (!QTest::qWaitForWindowExposed(menu))
               return Hover(nullptr, {});
             return Hover(menu, menu->actionGeometry(reopen).center());
           };
         }},
        {"a link's title in a page", name,
         [&](QWidget& window) {
           auto* page = new QTextBrowser(&window);
           window.layout()->addWidget(page);
           // The page's markup keeps a title as it is written, markup and all.
           page->setHtml("<p><a href='#x' title='" + name + "'>plan plan plan plan</a></p>");
           return [=] {
             QTextCursor at(page->document());
             at.setPosition(3);
             return Hover(page->viewport(), page->cursorRect(at).center());
           };
         }},
    };
    for (const Case& c : cases) {
      QWidget window;
      window.setToolTip("Project window");
      window.setLayout(new QVBoxLayout);
      window.resize(300, 200);
      const auto rest = c.build(window);
      window.show();
      QVERIFY(QTest::qWaitForWindowActive(&window));
      const auto [target, at] = rest();
      QVERIFY2(target != nullptr, c.what);
      QToolTip::hideText();
      QTRY_VERIFY2(!QToolTip::isVisible(), c.what);
      PictureOpened();

      QTest::mouseMove(target, at);
      QTRY_VERIFY2(QToolTip::isVisible(), c.what);
      QTextDocument shown;
      shown.setHtml(QToolTip::text());
      QVERIFY2(shown.toPlainText() == c.expected, qPrintable(c.what + (": " + QToolTip::text())));
      QVERIFY2(!PictureOpened(), c.what);
      QToolTip::hideText();
    }
    // A tooltip that does not look like markup is left to the toolkit as it is.
    QCOMPARE(PlainToolTipShown("Open the project"), QString("Open the project"));
  }
};

QTEST_MAIN(PlainToolTipsUiTest)
#include "PlainToolTipsUiTest.moc"
