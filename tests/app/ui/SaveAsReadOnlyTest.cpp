// Save As over a project file the user made read-only, through the main window's command: after
// Yes to the read-only question the new project file and the backup of the old one keep the mode
// the file had; after No nothing is written and the file stays as it was.
#include "ProgramHarness.h"
#include "foundation/GenMsg.h"
#include "projects/ItemManager.h"
#include "projects/ProjectEnv.h"
#include "shell/ui/Main.h"

#include <QDialog>
#include <QtTest>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

class SaveAsReadOnlyTest : public QObject, private kvtest::ProgramHarness {
  Q_OBJECT

private:
  fs::path folder;
  std::string nextSaveName;

  fs::path File(const std::string& Name) const { return folder / Name; }

private slots:
  void init() {
    Start();
    folder = dir->path() / "Read only";
    fs::create_directories(folder);
    MainFileDialogs.Save = [this](const TProjectFileChoice&) { return nextSaveName; };
    ProjectDetailsHook = [](TPRJInfo&, std::vector<std::string>&, std::string&) {
      return int(QDialog::Rejected);
    };
  }

  void cleanup() {
    MainFileDialogs = {};
    ProjectDetailsHook = nullptr;
    Stop();
  }

  void saveAsOverAReadOnlyFileKeepsItsMode() {
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const auto ownerOnly = fs::perms::owner_read;
    struct Case {
      const char* name;
      fs::perms mode;
      int answer;
    };
    const Case cases[] = {
        {"read-only, Yes", readOnly, mrYes},
        {"readable by the owner only, Yes", ownerOnly, mrYes},
        {"read-only, No", readOnly, mrNo},
    };
    for (const Case& c : cases) {
      const bool yes = c.answer == mrYes;
      ProjectItems().ZapItems();
      QVERIFY(Win().AddItem(PTP) != nullptr);
      std::error_code ec;
      fs::permissions(File("job.kvw"), fs::perms::owner_write, fs::perm_options::add, ec);
      fs::permissions(File("job.~vw"), fs::perms::owner_write, fs::perm_options::add, ec);
      fs::remove(File("job.kvw"), ec);
      fs::remove(File("job.~vw"), ec);
      kvtest::WriteBytes(File("job.kvw"), "the project as saved before");
      fs::permissions(File("job.kvw"), c.mode);
      nextSaveName = File("job.kvw").string();
      dialogs->messages.clear();
      dialogs->Answer(c.answer); // the read-only question
      dialogs->Answer(mrNo);     // whether the open project takes the new name
      QCOMPARE(Win().FileSaveAsCmd(), yes);
      QVERIFY2(!dialogs->messages.empty(), c.name);
      QVERIFY2(dialogs->messages.front().Msg.find("read-only") != std::string::npos, c.name);
      QVERIFY2(fs::status(File("job.kvw")).permissions() == c.mode, c.name);
      const std::string bytes = kvtest::ReadBytes(File("job.kvw"));
      if (yes) {
        QVERIFY2(bytes.find("- END OF FILE - [") != std::string::npos, c.name);
        QCOMPARE(kvtest::ReadBytes(File("job.~vw")), std::string("the project as saved before"));
        QVERIFY2(fs::status(File("job.~vw")).permissions() == c.mode, c.name);
      } else {
        QCOMPARE(bytes, std::string("the project as saved before"));
        QVERIFY2(!fs::exists(File("job.~vw")), c.name);
      }
    }
  }
};

QTEST_MAIN(SaveAsReadOnlyTest)
#include "SaveAsReadOnlyTest.moc"
