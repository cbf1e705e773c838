// The shared button and toolbar images, drawn by the program itself: the dialog button glyphs
// (Help, OK, Abandon, Cancel, No, in 24, 32 and 48 pixels) and the toolbar images with their
// disabled twins. Dialogs get their glyphs without code of their own: once installed, every
// dialog's buttons named btHelp, btOK, btAbandon, btCancel and btNo are dressed when it shows.
#pragma once

#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <vector>

class QAbstractButton;

// Indexes of the button glyph lists (one order for all three sizes).
enum TDlgGlyphIndex {
  dgHelp = 0,
  dgOK = 1, // normal; +1 hot, +2 disabled
  dgAbandon = 4,
  dgCancel = 7,
  dgApply = 10,
  dgNo = 13,
  dgCount = 14
};

using TImageList = std::vector<QPixmap>;

class TDlgGlyphs : public QObject {
  Q_OBJECT
public:
  explicit TDlgGlyphs(QObject* Parent = nullptr);

  TImageList DlgGlyphs24, DlgGlyphs32, DlgGlyphs48;
  TImageList ToolbarImages24, ToolbarImages24disabled, ToolbarImages32, ToolbarImages32disabled;

  // The toolbar image names, in the order of the toolbar image lists (the main window's action
  // names without their "act").
  static const std::vector<QString>& ToolbarImageNames();
  // The icon of a toolbar action (normal and disabled, 24 and 32 pixels); null when none is drawn.
  QIcon ToolbarIcon(const QString& ActionName) const;
  // The icon of one button glyph (normal, hot and disabled where the list has them).
  QIcon ButtonIcon(int GlyphIndex) const;

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};

// The instance made at program start (nullptr before).
extern TDlgGlyphs* DlgGlyphs;
// Makes the instance and lets it dress every dialog's buttons; a second call does nothing.
TDlgGlyphs* InstallDlgGlyphs();

// The glyph list for a button height: 48 pixels from 57, 24 below 39, else 32.
const TImageList& GlyphsForHeight(int ButtonHeight);
// Gives the named buttons of a dialog their glyphs, sized to the buttons' height.
void DressDialogButtons(QWidget* Dialog);
