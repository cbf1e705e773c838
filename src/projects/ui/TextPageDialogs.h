// The user interface of text pages: the file dialogs that choose a user text file or the file a
// page's text is saved to, the text editor that Edit opens, and the text editor as the large
// editor of note texts.
#pragma once

#include <string>

class QWidget;

// Installs the file dialogs, the editor and the note editor, owned by Owner (the main window);
// nothing dangles once Owner has gone.
void InstallTextPageDialogs(QWidget* Owner);

// The file dialogs on their own: the chosen name, or an empty text when cancelled.
std::string ChooseUserTextFile(QWidget* Owner, const std::string& Title, const std::string& Folder);
std::string ChooseTextSaveFile(QWidget* Owner, const std::string& Title, const std::string& Folder,
                               const std::string& ProposedName);
