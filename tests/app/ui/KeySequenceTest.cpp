// Every shortcut and every menu mnemonic typed as a user types it: the real key sequence goes to
// the widget that has the focus, on the main window alone and with each kind of item window
// active, and the command it names must run, once, with no other claim on the same keys.
#include "app/ui/ProgramHarness.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "projects/ItemManager.h"
#include "shell/KVMessages.h"
#include "shell/ui/Main.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>
#include <filesystem>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

// Warnings of Qt's shortcut map ("Ambiguous shortcut overload") are collected while keys go in.
QStringList gQtWarnings;
QtMessageHandler gPrevious = nullptr;

void CollectWarnings(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
  if (Text.contains("Ambiguous shortcut", Qt::CaseInsensitive))
    gQtWarnings << Text;
  if (gPrevious)
    gPrevious(Type, Context, Text);
}

QString Plain(QString Text) {
  Text.replace("&&", "\x01").remove('&').replace('\x01', '&');
  return Text.trimmed();
}

// One claim on a key: an action's shortcut or a menu title's mnemonic.
struct TClaim {
  QString What;
  QPointer<QAction> Action; // the command a shortcut runs
  QPointer<QMenu> Menu;     // the menu a mnemonic opens
};

// Whether an action's shortcut can fire: it sits on a widget other than a menu, or in a menu
// that a menu bar (or such a menu) holds. An action only in a popup menu is inert until it shows.
bool Reachable(const QAction* A, int Depth = 0) {
  if (Depth > 8)
    return false;
  for (QObject* o : A->associatedObjects()) {
    if (auto* menu = qobject_cast<QMenu*>(o)) {
      if (Reachable(menu->menuAction(), Depth + 1))
        return true;
    } else if (qobject_cast<QWidget*>(o) != nullptr) {
      return true;
    }
  }
  return false;
}

// The reachable actions of a widget tree that have shortcuts.
void ShortcutClaims(QWidget* Root, std::multimap<QKeySequence, TClaim>& Claims,
                    std::set<QAction*>& Seen, const QString& Where) {
  QList<QAction*> actions = Root->actions();
  for (QWidget* w : Root->findChildren<QWidget*>())
    actions += w->actions();
  for (QAction* a : actions) {
    if (a->isSeparator() || !a->isVisible() || a->menu() != nullptr || !Reachable(a) ||
        !Seen.insert(a).second)
      continue;
    for (const QKeySequence& k : a->shortcuts())
      if (!k.isEmpty())
        Claims.insert({k, TClaim{Where + " " + Plain(a->text()), a, nullptr}});
  }
}

void MnemonicClaims(QMenuBar* Bar, std::multimap<QKeySequence, TClaim>& Claims,
                    const QString& Where) {
  for (QAction* a : Bar->actions()) {
    const QKeySequence k = QKeySequence::mnemonic(a->text());
    if (!k.isEmpty() && a->isVisible() && a->menu() != nullptr)
      Claims.insert({k, TClaim{Where + " menu " + Plain(a->text()), nullptr, a->menu()}});
  }
}

} // namespace

class KeySequenceTest : public QObject, private kvtest::ProgramHarness {
  Q_OBJECT

  // Cuts an action off from what it runs, so that a key only shows which command it reached.
  static void Disarm(QAction* A) { QObject::disconnect(A, &QAction::triggered, nullptr, nullptr); }

  // The widget a user's keys go to.
  QWidget* KeyTarget() {
    QWidget* w = QApplication::focusWidget();
    return w != nullptr ? w : &Win();
  }

  int Content(QMdiSubWindow* Sub) {
    TItemWindowInfo info;
    return Win().WindowInfo(reinterpret_cast<std::intptr_t>(Sub), info)
               ? static_cast<int>(info.Content)
               : -1;
  }

  bool Activate(QMdiSubWindow* Sub) {
    if (Sub == nullptr)
      return false;
    if (Sub->isMinimized())
      Sub->showNormal();
    Win().activateWindow();
    Win().MdiArea()->setActiveSubWindow(Sub);
    Sub->widget()->setFocus();
    QApplication::processEvents();
    return Win().MdiArea()->activeSubWindow() == Sub;
  }

  // Every key the user can press with Sub active (none: the main window alone), each claimed once.
  std::multimap<QKeySequence, TClaim> Claims(QMdiSubWindow* Sub) {
    std::multimap<QKeySequence, TClaim> claims;
    std::set<QAction*> seen;
    // The main window's commands: its menus', toolbar's and its own actions.
    ShortcutClaims(Win().menuBar(), claims, seen, "main");
    for (QAction* a : Win().actions())
      if (!a->shortcuts().isEmpty() && Reachable(a) && seen.insert(a).second)
        for (const QKeySequence& k : a->shortcuts())
          claims.insert({k, TClaim{"main " + Plain(a->text()), a, nullptr}});
    MnemonicClaims(Win().menuBar(), claims, "main");
    if (Sub != nullptr) {
      const QString kind = Sub->widget()->metaObject()->className();
      // The window's frame (its own menu) as well as what it shows.
      ShortcutClaims(Sub, claims, seen, kind);
      for (QMenuBar* bar : Sub->widget()->findChildren<QMenuBar*>())
        if (bar->isVisibleTo(Sub->widget()))
          MnemonicClaims(bar, claims, kind);
    }
    return claims;
  }

  // Sends every claimed key and checks what it reached; also each mnemonic inside the menus.
  void PressEveryKey(QMdiSubWindow* Sub, const QString& Kind) {
    const auto claims = Claims(Sub);
    // No key is claimed twice.
    for (auto it = claims.begin(); it != claims.end();) {
      const auto range = claims.equal_range(it->first);
      QStringList who;
      for (auto r = range.first; r != range.second; ++r)
        who << r->second.What;
      QVERIFY2(who.size() == 1,
               qPrintable(Kind + ": " + it->first.toString() + " is claimed by " + who.join(", ")));
      it = range.second;
    }
    for (const auto& [key, claim] : claims) {
      QVERIFY(Activate(Sub) || Sub == nullptr);
      QVERIFY2(claim.Action || claim.Menu, qPrintable(Kind + ": " + claim.What + " went away"));
      if (claim.Action != nullptr) {
        if (!claim.Action->isEnabled())
          continue;
        Disarm(claim.Action);
        QSignalSpy ran(claim.Action, &QAction::triggered);
        gQtWarnings.clear();
        QTest::keySequence(KeyTarget(), key);
        QVERIFY2(ran.count() == 1, qPrintable(QString("%1: %2 did not run %3 (%4 times)")
                                                  .arg(Kind, key.toString(), claim.What)
                                                  .arg(ran.count())));
        QVERIFY2(gQtWarnings.isEmpty(), qPrintable(Kind + ": " + gQtWarnings.join("; ")));
        continue;
      }
      // A menu title's mnemonic opens its menu; each mnemonic inside it then runs its entry.
      QMenu* menu = claim.Menu;
      if (!menu->isEnabled())
        continue;
      gQtWarnings.clear();
      QTest::keySequence(KeyTarget(), key);
      QTRY_VERIFY2(
          menu->isVisible(),
          qPrintable(QString("%1: %2 did not open %3").arg(Kind, key.toString(), claim.What)));
      QVERIFY2(gQtWarnings.isEmpty(), qPrintable(Kind + ": " + gQtWarnings.join("; ")));
      menu->close();
      QTRY_VERIFY(!menu->isVisible());
      std::map<QString, QAction*> letters;
      for (QAction* a : menu->actions()) {
        const QKeySequence m = QKeySequence::mnemonic(a->text());
        if (m.isEmpty() || !a->isVisible() || a->isSeparator())
          continue;
        const QString letter = m.toString().right(1).toUpper();
        if (const auto other = letters.find(letter); other != letters.end())
          QFAIL(qPrintable(
              QString("%1: %2 and %3 in %4 share the letter %5")
                  .arg(Kind, Plain(other->second->text()), Plain(a->text()), claim.What, letter)));
        letters[letter] = a;
      }
      for (const auto& [letter, a] : letters) {
        if (!a->isEnabled() || a->menu() != nullptr)
          continue;
        QVERIFY(Activate(Sub) || Sub == nullptr);
        Disarm(a);
        QSignalSpy ran(a, &QAction::triggered);
        QTest::keySequence(KeyTarget(), key);
        QTRY_VERIFY(menu->isVisible());
        QTest::keyClick(menu, letter.at(0).toLatin1());
        QVERIFY2(ran.count() == 1,
                 qPrintable(QString("%1: %2 then %3 did not run %4")
                                .arg(Kind, key.toString(), letter, Plain(a->text()))));
        if (menu->isVisible())
          menu->close();
      }
    }
  }

private slots:
  void initTestCase() { gPrevious = qInstallMessageHandler(CollectWarnings); }
  void cleanupTestCase() { qInstallMessageHandler(gPrevious); }

  void init() {
    Start();
    MainFileDialogs.Open = [](const TProjectFileChoice&) { return std::string(); };
  }

  void cleanup() {
    MainFileDialogs = {};
    Stop();
  }

  // Make larger and Make smaller answer Ctrl with the keypad's plus and minus and Ctrl with the
  // main keys' plus, equals and minus.
  void fontSizeKeysWorkOnEveryKeyboard() {
    TMainWin& win = Win();
    win.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&win));
    QAction* larger = win.Action("actLarger");
    QAction* smaller = win.Action("actSmaller");
    const std::pair<QAction*, QKeyCombination> rows[] = {
        {larger, QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus)},
        {larger, QKeyCombination(Qt::ControlModifier, Qt::Key_Plus)},
        {larger, QKeyCombination(Qt::ControlModifier, Qt::Key_Equal)},
        {smaller, QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Minus)},
        {smaller, QKeyCombination(Qt::ControlModifier, Qt::Key_Minus)},
    };
    for (const auto& [action, key] : rows) {
      QSignalSpy ran(action, &QAction::triggered);
      QTest::keyClick(KeyTarget(), key.key(), key.keyboardModifiers());
      QVERIFY2(ran.count() == 1, qPrintable(QKeySequence(key).toString()));
    }
  }

  // The main window alone, then every kind of item window of the demonstration project, the
  // summary and the print list.
  void everyShortcutAndMnemonicRunsItsCommand() {
    QVERIFY(!OpenDemo(kvtest::TDemoWindow::Activated).empty());
    // Every page of every item, the analysis pages and the diagrams of the beams.
    for (int i = 0; i < ProjectItems().Count(); ++i) {
      TBaseItem* item = ProjectItems().ItemAt(i);
      item->Disp(true);
      if (item->What() == whStlBeam || item->What() == whStlTimBeam)
        item->StlDisp(doDefault);
      if (item->What() == whTimBeam || item->What() == whStlTimBeam)
        item->TimDisp(doDefault);
      QApplication::processEvents();
    }
    for (QMdiSubWindow* sub : Win().MdiArea()->subWindowList()) {
      const int content = Content(sub);
      if (content != vcStlBeam && content != vcTimBeam)
        continue;
      QVERIFY(Activate(sub));
      SendToMainWindow(content == vcStlBeam ? WM_SHOWANALYSIS : WM_SHOWTIMANALYSIS, 0, 0);
      QVERIFY(Activate(sub));
      Win().ClickToolButton(TToolButton::LoadDiagram);
      QVERIFY(Activate(sub));
      Win().ClickToolButton(TToolButton::BMSFDiagram);
      QApplication::processEvents();
    }
    Win().Action("actSummary")->trigger();
    Win().Action("actPrintProject")->trigger();
    QApplication::processEvents();

    // The main window alone: no item window active, no control holding the keys.
    Win().MdiArea()->setActiveSubWindow(nullptr);
    if (QWidget* focus = QApplication::focusWidget())
      focus->clearFocus();
    PressEveryKey(nullptr, "main window");
    std::map<QString, QMdiSubWindow*> kinds;
    for (QMdiSubWindow* sub : Win().MdiArea()->subWindowList()) {
      const QString kind = QString("%1 (content %2)")
                               .arg(sub->widget()->metaObject()->className())
                               .arg(Content(sub));
      kinds.emplace(kind, sub);
    }
    QVERIFY2(kinds.size() >= 8, qPrintable(QString::number(kinds.size())));
    for (const auto& [kind, sub] : kinds) {
      QVERIFY2(Win().MdiArea()->subWindowList().contains(sub), qPrintable(kind));
      PressEveryKey(sub, kind);
    }
  }
};

QTEST_MAIN(KeySequenceTest)
#include "KeySequenceTest.moc"
