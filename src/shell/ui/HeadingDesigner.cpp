// The page heading chooser of the Configuration menu.
#include "shell/ui/HeadingDesigner.h"

#include "foundation/Dialogs.h"
#include "foundation/FileFunc.h"
#include "foundation/ui/FormFuncs.h"
#include "platform/AsciiCase.h"
#include "platform/Paths.h"
#include "projects/ItemTypes.h"
#include "shell/AdvHeading.h"
#include "shell/ui/HeadingPainter.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

namespace {

constexpr int HeadingDesignerHelpContext = 100046;

// The desktop's text editor (the application named for plain text), started on the file; a
// heading file is text, while its .svg name would open it in a picture viewer.
bool OpenInTextEditor(const std::string& File) {
  const QString xdgMime = QStandardPaths::findExecutable("xdg-mime");
  const QString gio = QStandardPaths::findExecutable("gio");
  // Both tools are needed: one names the editor, the other starts it. Any false from here lets the
  // caller try another way.
  if (xdgMime.isEmpty() || gio.isEmpty())
    return false;
  QProcess query;
  query.start(xdgMime, {"query", "default", "text/plain"});
  // This blocks the window for at most three seconds.
  if (!query.waitForFinished(3000))
    return false;
  // The answer ends in a line break, which must go before the name, such as editor.desktop, can be
  // located.
  const QString app = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
  const QString desktop =
      app.isEmpty() ? QString() : QStandardPaths::locate(QStandardPaths::ApplicationsLocation, app);
  // True means that the launcher started, not that the editor has opened the file.
  return !desktop.isEmpty() &&
         QProcess::startDetached(gio, {"launch", desktop, QString::fromStdString(File)});
}

// The error_code form answers false for a missing or unreachable file instead of throwing; a
// folder is false too.
bool IsFile(const std::string& f) {
  std::error_code ec;
  return !f.empty() && std::filesystem::is_regular_file(ToFsPath(f), ec);
}

} // namespace

// A replaceable function: the dialog's Edit button calls whatever is assigned here. This default
// tries the text editor first and then the desktop's own choice for the file.
std::function<bool(const std::string& File)> OpenHeadingFileHook = [](const std::string& File) {
  return OpenInTextEditor(File) ||
         QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(File)));
};

// Collects headings from the table, then the one in use, then the heading folder. The order
// matters where a file turns up twice, as the first name found for it is kept.
std::vector<TKnownHeading> KnownHeadings() {
  std::vector<TKnownHeading> list;
  const auto add = [&list](const std::string& Name, const std::string& File) {
    if (!IsFile(File))
      return;
    // Canonical paths resolve links and relative parts, so two spellings of one file count as the
    // same. The entry itself keeps the path as it was given.
    const std::string canonical =
        QFileInfo(QString::fromStdString(File)).canonicalFilePath().toStdString();
    for (const TKnownHeading& h : list)
      if (QFileInfo(QString::fromStdString(h.File)).canonicalFilePath().toStdString() == canonical)
        return;
    list.push_back({Name, File});
  };
  for (const auto& [name, file] : HeadingTable)
    add(name, file);
  const TAdvHeading& current = DefaultHeading();
  add(current.GetName(), current.FileName);
  const QDir folder(QString::fromStdString(HeadingFolder()));
  // Only the last suffix is dropped: Office.A4.svg is listed as Office.A4. A file already added
  // under another name is skipped by add.
  for (const QFileInfo& f : folder.entryInfoList({"*.svg", "*.SVG"}, QDir::Files))
    add(f.completeBaseName().toStdString(), f.absoluteFilePath().toStdString());
  std::sort(list.begin(), list.end(), [](const TKnownHeading& a, const TKnownHeading& b) {
    return LowerAscii(a.Name) < LowerAscii(b.Name);
  });
  // Inserted after the sort so that it stays in row 0, the row the dialog falls back to. Its empty
  // file name stands for the built-in heading throughout this code.
  list.insert(list.begin(), {"DEFAULT (built in)", ""});
  return list;
}

THeadingPreview::THeadingPreview(QWidget* Parent) : QWidget(Parent) {
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // Makes the layout ask heightForWidth, so the preview keeps the heading's proportions when the
  // dialog is widened.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setMinimumHeight(60);
}

void THeadingPreview::SetHeading(const TAdvHeading* Heading, const THeadingFields& Fields) {
  // Only the pointer is kept, so the heading must outlive its use here. The dialog changes the
  // same object in place and asks for a repaint.
  fHeading = Heading;
  fFields = Fields;
  updateGeometry();
  update();
}

int THeadingPreview::heightForWidth(int Width) const {
  // At least 1, also when no heading is set, so that the layout never gets an empty height.
  return fHeading ? std::max(HeadingHeight(*fHeading, Width), 1) : 1;
}

QSize THeadingPreview::sizeHint() const {
  return {480, heightForWidth(480)};
}

void THeadingPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (!fHeading)
    return;
  painter.setRenderHint(QPainter::Antialiasing);
  // As on the page: the heading across the width, its frame from its own top edge downwards.
  PaintHeading(painter, *fHeading, rect(), fFields, height() * 4);
}

// Builds the controls, connects them, and only then fills the list, so that choosing the first row
// already runs through SelectionChanged. From there on a new row reloads the file's lines, typing
// rebuilds the preview, and OK writes the typed lines if they differ. The dialog does not put the
// heading into use itself; ChosenFile gives the result.
THeadingDesignerDlg::THeadingDesignerDlg(QWidget* Parent, const std::string& ProjectFile)
    : QDialog(Parent), fPreview(std::make_unique<TAdvHeading>()) {
  setObjectName("HeadingDesignerDlg");
  setWindowTitle("Page Heading Designer");
  SetDefFont(this);
  auto* layout = new QVBoxLayout(this);
  auto* chosen = new QLabel("Page &heading of every calculation sheet:", this);
  layout->addWidget(chosen);
  lbHeadings = new QListWidget(this);
  lbHeadings->setObjectName("lbHeadings");
  chosen->setBuddy(lbHeadings);
  layout->addWidget(lbHeadings, 1);
  lFile = new QLabel(this);
  lFile->setTextFormat(Qt::PlainText); // a file name
  lFile->setObjectName("lFile");
  lFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(lFile);
  // The practice's own lines, typed here rather than in the file.
  auto* practice = new QGroupBox("Your practice", this);
  practice->setObjectName("gbPractice");
  auto* form = new QFormLayout(practice);
  const auto line = [this, form](const char* Name, const char* Label) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(Name);
    edit->setMaxLength(120);
    form->addRow(Label, edit);
    // textEdited fires for the user's typing but not for setText, so filling the fields from a
    // file does not set fTyped.
    connect(edit, &QLineEdit::textEdited, this, [this] {
      fTyped = true;
      TextsChanged();
    });
    return edit;
  };
  edName = line("edName", "&Name:");
  edAddress = line("edAddress", "&Address:");
  edPhone = line("edPhone", "&Telephone:");
  edPhone->setPlaceholderText("for example Tel 0113 496 0000");
  layout->addWidget(practice);
  layout->addWidget(new QLabel("As it will print:", this));
  pbPreview = new THeadingPreview(this);
  pbPreview->setObjectName("pbPreview");
  layout->addWidget(pbPreview);
  auto* buttons = new QHBoxLayout;
  btHelp = new QPushButton("Help", this);
  btHelp->setObjectName("btHelp");
  btEdit = new QPushButton("&Edit file ...", this);
  btEdit->setObjectName("btEdit");
  btEdit->setToolTip("Open the heading file in your editor for more than the practice's lines; "
                     "press OK afterwards to use the edited heading");
  btOK = new QPushButton("&OK", this);
  btOK->setObjectName("btOK");
  btOK->setDefault(true);
  btCancel = new QPushButton("Cancel", this);
  btCancel->setObjectName("btCancel");
  buttons->addWidget(btHelp);
  buttons->addWidget(btEdit);
  buttons->addStretch(1);
  buttons->addWidget(btOK);
  buttons->addWidget(btCancel);
  layout->addLayout(buttons);
  connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btHelp, &QPushButton::clicked, this, [] { ShowHelpContext(HeadingDesignerHelpContext); });
  connect(btEdit, &QPushButton::clicked, this, [this] {
    const std::string file = ChosenFile();
    // An empty hook counts as a failure, just like one that answers false.
    if (!file.empty() && !(OpenHeadingFileHook && OpenHeadingFileHook(file)))
      WarningMessage("No editor could open the heading file\r\n" + file);
  });
  connect(lbHeadings, &QListWidget::currentRowChanged, this, [this] { SelectionChanged(); });
  // A double click takes the same path as OK, including the writing of typed lines.
  connect(lbHeadings, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

  // The preview's fields as a sheet fills them in.
  THeadingFields fields = StandardHeadingFields(1, "1: BEAM CALCULATION", ProjectFile);
  fields['1'] = PrjInfo.Field[1].empty() ? "(site address)" : PrjInfo.Field[1];
  pbPreview->SetHeading(fPreview.get(), fields);

  // A new user's heading: a file of their own, made from the built-in one, ready to edit.
  EnsureUserHeadingFile();
  // Listed after the user's file has been ensured, so that a newly made one can appear.
  fHeadings = KnownHeadings();
  const std::string current = DefaultHeading().FileName;
  int selected = 0;
  for (std::size_t i = 0; i < fHeadings.size(); ++i) {
    lbHeadings->addItem(QString::fromStdString(fHeadings[i].Name));
    // With the built-in heading in use the name is empty and row 0 stays selected; the same
    // happens when the current file is not on the list.
    if (!current.empty() && fHeadings[i].File == current)
      selected = static_cast<int>(i);
  }
  lbHeadings->setCurrentRow(selected);
  // Called outright as well, so the fields and preview are filled even if setting the row raised
  // no signal.
  SelectionChanged();
  edName->setFocus();
  resize(560, 520);
}

THeadingDesignerDlg::~THeadingDesignerDlg() = default;

// Once accept has written a file, that file is the answer whatever row is selected. Before that it
// is the selected row's file; empty means the built-in heading or no selection, as currentRow is
// then -1.
std::string THeadingDesignerDlg::ChosenFile() const {
  if (!fWritten.empty())
    return fWritten;
  const int row = lbHeadings->currentRow();
  return row >= 0 && row < static_cast<int>(fHeadings.size())
             ? fHeadings[static_cast<std::size_t>(row)].File
             : std::string();
}

// Gives three lines in the order name, address, telephone. Empty ones are kept, so each line holds
// its position.
std::vector<std::string> THeadingDesignerDlg::TypedLines() const {
  return {edName->text().trimmed().toStdString(), edAddress->text().trimmed().toStdString(),
          edPhone->text().trimmed().toStdString()};
}

const TAdvHeading& THeadingDesignerDlg::PreviewHeading() const {
  return *fPreview;
}

void THeadingDesignerDlg::SelectionChanged() {
  const std::string file = ChosenFile();
  lFile->setText(file.empty() ? "The heading built into the program"
                              : QString::fromStdString("File: " + file));
  btEdit->setEnabled(!file.empty());
  // Reset for each selection, so that one unreadable file does not block writing to the next.
  fUnreadable = false;
  try {
    fFileLines = HeadingFileLines(file);
  } catch (const std::exception& e) {
    fUnreadable = true;
    // The built-in lines stand in so that the preview has something to show; fUnreadable stops
    // accept from writing them over the file.
    fFileLines = HeadingFileLines("");
    lFile->setText(
        QString::fromStdString(std::string("Cannot read the heading file: ") + e.what()));
  }
  TAdvHeading chosen;
  chosen.ReadFromStringList(fFileLines);
  // Taken from the file alone, without the typed text, because accept compares against these lines
  // to see whether anything changed.
  fShownLines = PracticeLines(chosen);
  // Lines the user typed stay, so that another heading can be tried with them.
  if (!fTyped) {
    QLineEdit* edits[] = {edName, edAddress, edPhone};
    // Fields beyond the lines found are blanked: a heading with two lines leaves the telephone
    // empty instead of showing the previous heading's.
    for (std::size_t i = 0; i < 3; ++i)
      edits[i]->setText(i < fShownLines.size() ? QString::fromStdString(fShownLines[i]) : "");
  }
  // Needed here because setText does not raise textEdited, and because kept typing must be applied
  // to the new heading.
  TextsChanged();
}

void THeadingDesignerDlg::TextsChanged() {
  // Starts from the file's own lines each time, so each keystroke replaces the earlier text rather
  // than adding to it.
  fPreview->ReadFromStringList(WithPracticeLines(fFileLines, TypedLines()));
  // Other lines can change the heading's height, so the layout is asked again before the repaint.
  pbPreview->updateGeometry();
  pbPreview->update();
}

// Closes the dialog at once when the lines are unchanged, and otherwise only after they have been
// written. On a failure it returns without closing, so the typed text is not lost.
void THeadingDesignerDlg::accept() {
  std::vector<std::string> typed = TypedLines();
  std::vector<std::string> shown = fShownLines;
  // Padded or cut to three to match TypedLines; otherwise a heading with one line would differ
  // from the same line followed by two empty fields.
  shown.resize(3);
  if (typed == shown) {
    QDialog::accept();
    return;
  }
  // A file that could not be read is never written over.
  std::string file = ChosenFile();
  if (fUnreadable) {
    ShowTaskWarning("Heading not changed",
                    "The heading file could not be read, so your lines were not written to it",
                    "File: " + file);
    return;
  }
  // The built-in heading stays as built: the lines go into a new file of the user's own.
  if (file.empty()) {
    std::error_code ec;
    // The empty name forces the first pass, then the number rises until a name is free:
    // PracticeHeading.svg, PracticeHeading2.svg, PracticeHeading3.svg. If the test itself fails,
    // exists answers false and the loop ends.
    for (int n = 1; file.empty() || std::filesystem::exists(ToFsPath(file), ec); ++n)
      file =
          HeadingFolderWithSlash() + "PracticeHeading" + (n == 1 ? "" : std::to_string(n)) + ".svg";
  }
  if (!WriteHeadingFileLines(file, WithPracticeLines(fFileLines, typed)))
    return;
  // Set only after a successful write, so that ChosenFile leads the caller to the new file instead
  // of the built-in row.
  fWritten = file;
  QDialog::accept();
}

// Loads the heading into the shared DefaultHeading object, from the built-in lines when File is
// empty. A false answer comes after a warning has been shown to the user.
bool UseHeadingFile(const std::string& File) {
  TAdvHeading& heading = DefaultHeading();
  if (File.empty()) {
    std::vector<std::string> lines;
    FillDefaultHeading(lines);
    heading.ZapItems();
    heading.ReadFromStringList(lines);
    // The empty name marks the built-in heading as the one in use, which the dialog tests when it
    // selects its first row.
    heading.FileName.clear();
    return true;
  }
  if (!IsFile(File)) {
    ShowTaskWarning("Error", "Heading file not found", "File: " + File);
    return false;
  }
  // Read once aside, so that a file that fails half-way leaves the heading in use whole.
  try {
    TAdvHeading trial;
    trial.ReadFromSVGFile(File);
    heading.ReadFromSVGFile(File);
  } catch (const std::exception& e) {
    ShowTaskWarning("Error", std::string("Page heading read error: ") + e.what(), "File: " + File);
    return false;
  }
  return true;
}
