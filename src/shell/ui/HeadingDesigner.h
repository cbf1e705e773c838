// Configuration > Page Heading Designer: the page heading templates the program knows (the
// built-in one, the user's own heading file made from it on first use, those named in the
// settings and the files of the heading folder), from which the user picks the heading of every
// sheet, and whose file can be opened for editing in the user's own editor. Confirming reads the
// chosen file again, so that edits made meanwhile take effect.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

struct TKnownHeading {
  std::string Name;
  std::string File; // empty: the built-in heading
};
// The built-in heading first, then the headings by name (without regard to case), each file once.
std::vector<TKnownHeading> KnownHeadings();

class THeadingDesignerDlg : public QDialog {
  Q_OBJECT
public:
  explicit THeadingDesignerDlg(QWidget* Parent = nullptr);
  // The file of the chosen heading; empty for the built-in one.
  std::string ChosenFile() const;

  QListWidget* lbHeadings;
  QLabel* lFile;
  QPushButton* btEdit;
  QPushButton* btHelp;
  QPushButton* btOK;
  QPushButton* btCancel;

private:
  std::vector<TKnownHeading> fHeadings;
  void SelectionChanged();
};

// Makes the chosen heading (File empty: the built-in one) the page heading of every sheet. A file
// that is missing or cannot be read is reported and the heading in use is kept; false then.
bool UseHeadingFile(const std::string& File);

// Opens a heading file for editing: in the desktop's text editor where one is named, else in the
// application the desktop opens the file with. Answers false when nothing could open it. Tests
// replace it.
extern std::function<bool(const std::string& File)> OpenHeadingFileHook;
