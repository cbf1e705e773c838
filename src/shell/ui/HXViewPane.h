// The formatted-text view control: a scrolling pane inside dialogs that shows output-markup lines
// with its own fonts, margins and colour. The host fills its lines and sets its fonts; the pane
// lays the lines out on an inner paint box as large as the content and scrolls it.
#pragma once

#include "shell/ViewerLayout.h"

#include <QColor>
#include <QFont>
#include <QScrollArea>
#include <array>
#include <string>

class THXViewPane;

// The paint surface: holds the lines and their layout and paints them.
class TViewPaintBox : public QWidget {
  Q_OBJECT

public:
  explicit TViewPaintBox(THXViewPane* Pane);

  int fLMargin = 10;
  int fRMargin = 10;
  int fMinHt = 0;
  int fMinWid = 0;
  int fLineSpacePC = 100;
  int fBlankLinePC = 20;
  TStrings fTextLines;
  TLineLayout fLayout;
  int BlockHt = 0;
  int BlockWid = 0;
  TViewerMetrics fMetrics;
  QColor DefColor = Qt::white;
  TArrayTabs Tabs{};
  // Fonts 0 base, 1 note, 2 emphasis, 3 section, 4 heading, 5 reference, with their colours.
  std::array<QFont, 6> VPFont;
  std::array<QColor, 6> VPColour;
  bool RefreshNeeded = true;

  void Layout();

protected:
  void paintEvent(QPaintEvent* Event) override;

private:
  THXViewPane* fPane;
};

class THXViewPane : public QScrollArea {
  Q_OBJECT

public:
  explicit THXViewPane(QWidget* Parent = nullptr);

  TViewPaintBox* PaintBox() const { return fPaintBox; }
  std::string ContentDesc;
  bool CanCopySource = false;

  void AddLine(const std::string& Line);
  void Clear();
  // Replaces the lines by a copy of the list; one line of a single space when none is given.
  void SetLines(const TStrings* List);
  const TStrings& TextLines() const { return fPaintBox->fTextLines; }
  // Every line through StripPaneCodes, each followed by CR LF.
  std::string TextAsString() const;

  int LMargin() const { return fPaintBox->fLMargin; }
  void SetLMargin(int Value);
  int RMargin() const { return fPaintBox->fRMargin; }
  int LineSpacePC() const { return fPaintBox->fLineSpacePC; }
  int BlankLinePC() const { return fPaintBox->fBlankLinePC; }
  QColor Background() const { return fPaintBox->DefColor; }
  void SetBackground(const QColor& Value);

  // The style fonts: note, emphasis, section, heading, reference (the base is the pane's font).
  const QFont& NoteFont() const { return fPaintBox->VPFont[1]; }
  void SetNoteFont(const QFont& Font, const QColor& Colour = Qt::black);
  const QFont& EmpFont() const { return fPaintBox->VPFont[2]; }
  void SetEmpFont(const QFont& Font, const QColor& Colour = Qt::black);
  const QFont& SecFont() const { return fPaintBox->VPFont[3]; }
  void SetSecFont(const QFont& Font, const QColor& Colour = Qt::black);
  const QFont& HeadFont() const { return fPaintBox->VPFont[4]; }
  void SetHeadFont(const QFont& Font, const QColor& Colour = Qt::black);
  const QFont& RefFont() const { return fPaintBox->VPFont[5]; }

  // Wheel handlers a host may attach: without modifier keys one line spacing up or down; they
  // always mark the event handled (answer true).
  bool FormMouseWheelUp(Qt::KeyboardModifiers Modifiers);
  bool FormMouseWheelDown(Qt::KeyboardModifiers Modifiers);

  // Marks the layout stale and repaints.
  void Refresh();

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void scrollContentsBy(int Dx, int Dy) override;

private:
  void SetFont(int Index, const QFont& Font, const QColor& Colour, bool Refresh);

  TViewPaintBox* fPaintBox;
};
