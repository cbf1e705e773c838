// The user interface of text pages: see TextPageDialogs.h.
#include "projects/ui/TextPageDialogs.h"

#include "foundation/Dialogs.h"
#include "projects/TextPage.h"
#include "projects/ui/LibraryDlg.h"
#include "projects/ui/TextEditor.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>

namespace {

const char* const kTextFilter = "Text files (*.txt);;All files (*)";

} // namespace

std::string ChooseUserTextFile(QWidget* Owner, const std::string& Title,
                               const std::string& Folder) {
  // A name that does not exist yet is allowed: the page creates the file when its text is saved.
  QFileDialog dlg(Owner, QString::fromStdString(Title), QString::fromStdString(Folder),
                  kTextFilter);
  dlg.setObjectName("UserTextFileDlg");
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  dlg.setFileMode(QFileDialog::AnyFile);
  dlg.setDefaultSuffix("txt");
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
    return {};
  return QDir::toNativeSeparators(dlg.selectedFiles().first()).toStdString();
}

std::string ChooseTextSaveFile(QWidget* Owner, const std::string& Title, const std::string& Folder,
                               const std::string& ProposedName) {
  // The page asks before it replaces an existing file, so the dialog does not ask as well.
  const QString start =
      QDir(QString::fromStdString(Folder)).filePath(QString::fromStdString(ProposedName));
  const QString chosen =
      QFileDialog::getSaveFileName(Owner, QString::fromStdString(Title), start, kTextFilter,
                                   nullptr, QFileDialog::DontConfirmOverwrite);
  return chosen.toStdString();
}

void InstallTextPageDialogs(QWidget* Owner) {
  const QPointer<QWidget> owner(Owner);
  TextPageDialogs.OpenTextFile = [owner](const std::string& Title, const std::string& Folder) {
    return ChooseUserTextFile(owner.data(), Title, Folder);
  };
  TextPageDialogs.SaveTextFile = [owner](const std::string& Title, const std::string& Folder,
                                         const std::string& ProposedName) {
    return ChooseTextSaveFile(owner.data(), Title, Folder, ProposedName);
  };
  TextPageDialogs.EditText = [owner](TTextPage& Page) {
    EditTextPage(Page.What() == UTP ? Page.SourceFile : std::string(), Page.Id(), owner.data());
  };
  SetNoteTextEditor([](QWidget* NoteOwner, const std::string& Caption, TStrings& Lines) {
    const int result = EditNoteTextModal(NoteOwner, Caption, Lines);
    return result == mrOk || result == mrYes;
  });
}
