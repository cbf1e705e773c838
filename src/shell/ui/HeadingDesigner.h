// Configuration > Page Heading Designer: the page heading templates the program knows (the
// built-in one, the user's own heading file made from it on first use, those named in the
// settings and the files of the heading folder), from which the user picks the heading of every
// sheet. The practice's own lines of the heading (its name, address and telephone) are typed in
// the dialog, which shows the heading as it will print; confirming writes them into the chosen
// heading's file (a new file in the heading folder for the built-in heading). The file can also
// be opened in the user's own editor; confirming reads the chosen file again, so that edits made
// meanwhile take effect.
#pragma once

#include "shell/ViewerLayout.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TAdvHeading;

struct TKnownHeading {
  std::string Name;
  std::string File; // empty: the built-in heading
};
// The built-in heading first, then the headings by name (without regard to case), each file once.
std::vector<TKnownHeading> KnownHeadings();

// The heading drawn as it prints, across the widget's width, on white paper.
class THeadingPreview : public QWidget {
public:
  explicit THeadingPreview(QWidget* Parent = nullptr);
  void SetHeading(const TAdvHeading* Heading, const THeadingFields& Fields);
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int Width) const override;
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* Event) override;

private:
  const TAdvHeading* fHeading = nullptr;
  THeadingFields fFields;
};

class THeadingDesignerDlg : public QDialog {
  Q_OBJECT
public:
  // ProjectFile fills the preview's file-name field.
  explicit THeadingDesignerDlg(QWidget* Parent = nullptr, const std::string& ProjectFile = "");
  ~THeadingDesignerDlg() override;
  // The file of the chosen heading; empty for the built-in one. After the dialog was confirmed
  // with practice lines typed, the file they were written to.
  std::string ChosenFile() const;
  // The practice's lines as typed: name, address, telephone.
  std::vector<std::string> TypedLines() const;
  // The heading as it will print: the chosen heading with the typed lines.
  const TAdvHeading& PreviewHeading() const;

  QListWidget* lbHeadings;
  QLabel* lFile;
  QLineEdit* edName;
  QLineEdit* edAddress;
  QLineEdit* edPhone;
  THeadingPreview* pbPreview;
  QPushButton* btEdit;
  QPushButton* btHelp;
  QPushButton* btOK;
  QPushButton* btCancel;

  // Writes typed practice lines into the chosen heading's file before closing; a file that
  // cannot be written is reported and the dialog stays open.
  void accept() override;

private:
  std::vector<TKnownHeading> fHeadings;
  std::vector<std::string> fFileLines;  // the chosen heading's file as written
  std::vector<std::string> fShownLines; // its practice lines when it was chosen
  std::unique_ptr<TAdvHeading> fPreview;
  std::string fWritten;     // the file the typed lines went to
  bool fTyped = false;      // the user changed a practice line
  bool fUnreadable = false; // the chosen heading's file could not be read
  void SelectionChanged();
  void TextsChanged();
};

// Makes the chosen heading (File empty: the built-in one) the page heading of every sheet. A file
// that is missing or cannot be read is reported and the heading in use is kept; false then.
bool UseHeadingFile(const std::string& File);

// Opens a heading file for editing: in the desktop's text editor where one is named, else in the
// application the desktop opens the file with. Answers false when nothing could open it. Tests
// replace it.
extern std::function<bool(const std::string& File)> OpenHeadingFileHook;
