// The OLE page window: a child window of the document area that shows one OLE page's document
// (its stored picture, or its name, kind and size) with the object commands in its "Object" menu
// and its popup menu. With no OLE server on this platform, showing the document opens it in the
// user's own program: a temporary copy of an embedded document, from which an edited copy can be
// taken back, or the linked file itself.
#pragma once

#include "shell/ui/ExpandableWindow.h"

#include <QImage>
#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class TMainWin;
class TOLEItem;

class TOleItemForm : public QWidget, public TExpandableWindow {
  Q_OBJECT

public:
  explicit TOleItemForm(TOLEItem& Item, QWidget* Parent = nullptr);

  TOLEItem* OwnerObj = nullptr;

  // Takes the caption, the view and the commands from the item.
  void UpdateFromItem();
  void RebuildMenu();
  QMenu* View1() const { return fView1; }
  QMenu* Popup1() const { return fPopup1; }

  // The commands, also run by the main window and by tests.
  void InsertObjectCmd();
  void LinkObjectCmd();
  void DeleteObjectCmd();
  void OpenCmd();
  void TakeBackCmd();
  void SaveChangesCmd();
  void ChangeDescriptionCmd();
  void PropertiesCmd();

  // Expanded, the window fills the item-window area (at least 400 x 300) at its top left;
  // no longer expanded, it goes back to the bounds it had. A window that the user moves or
  // resizes no longer counts as expanded.
  bool Expanded() const override { return fExpanded; }
  void SetExpanded(bool Value) override;

protected:
  void closeEvent(QCloseEvent* Event) override;
  bool event(QEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void contextMenuEvent(QContextMenuEvent* Event) override;

private:
  QAction* AddCommand(QMenu* Menu, const QString& Caption, const QString& Hint,
                      void (TOleItemForm::*Command)());
  int BodyTop() const;

  QMenuBar* fMenu1 = nullptr;
  QMenu* fView1 = nullptr;
  QMenu* fPopup1 = nullptr;
  QLabel* fCopyNote = nullptr;
  QImage fPicture;
  QAction* fSizeModes[4] = {};
  QAction* fWholeSheet = nullptr;
  QAction* fWithinMargins = nullptr;
  QAction* fPrintHeading = nullptr;
  bool fExpanded = false;
  bool fExpanding = false; // the window's own moves while expanding, not the user's
  QRect fUnexpRect;
};

// Shows an OLE page's window, made on first use.
void ShowOleWindow(TMainWin& Main, TOLEItem& Item, bool BringToFront);
// Installs what OLE pages ask of the user interface: choosing a file, refreshing a page's window
// and opening its document.
void InstallOlePageHooks(TMainWin& Main);
// Opens a page's document in the user's program; refuses programs and launchers. True when the
// document was handed to the desktop.
bool OpenOleDocument(TOLEItem& Item);
// A picture of a page's document Width pixels wide for printing: its stored picture, else a sheet
// that names the document. A null image for an empty page.
QImage OlePagePicture(TOLEItem& Item, int Width);
