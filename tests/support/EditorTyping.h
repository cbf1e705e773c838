// The user's hand in the editors' Qt tests: a field's text typed over with real keys into the
// widget that takes the focus, a page of the beam editor chosen by a click on its tab, and what
// the program said since a point.
#pragma once

#include "beam/ui/KVBeamEdit.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QTabBar>
#include <QtTest>
#include <string>

namespace kvtest {

// Field focused as a click focuses it, its whole text selected with Ctrl+A, then Keys typed one
// by one into whatever took the focus (the line of a spin box or a combo box), each key's events
// handled before the next.
inline void TypeOver(QWidget* Field, const QString& Keys) {
  QApplication::setActiveWindow(Field->window());
  Field->setFocus(Qt::MouseFocusReason);
  QCoreApplication::processEvents();
  QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : Field;
  QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
  for (const QChar c : Keys) {
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : focus;
    QTest::keyClicks(target, QString(c));
    QCoreApplication::processEvents();
  }
}

// The beam editor's page whose tab reads Caption, chosen by a click on the tab, the editor the
// active window; false when it has no such page.
inline bool ShowBeamEditorPage(TKVBeamEditDlg* Dlg, const QString& Caption) {
  QApplication::setActiveWindow(Dlg);
  QCoreApplication::processEvents();
  for (int i = 0; i < Dlg->TabsTop->count(); ++i)
    if (Dlg->TabsTop->tabText(i) == Caption) {
      QTest::mouseClick(Dlg->TabsTop, Qt::LeftButton, {}, Dlg->TabsTop->tabRect(i).center());
      QCoreApplication::processEvents();
      return Dlg->TabsTop->currentIndex() == i;
    }
  return false;
}

// The messages shown since the first Told ones, one a line; "" when none.
inline std::string MessagesSince(const ScriptedDialogs& Dialogs, std::size_t Told) {
  std::string all;
  for (std::size_t i = Told; i < Dialogs.messages.size(); ++i)
    all += Dialogs.messages[i].Msg + "\n";
  return all;
}

} // namespace kvtest
