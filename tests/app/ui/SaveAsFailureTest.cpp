// Save As and Export through the main window's commands when the file cannot be written: the user
// is told once, by the save itself, what went wrong and which file holds the project as last
// saved; no second dialog contradicts it, and a pipe in the export's place is named for what it
// is.
#include "ProgramHarness.h"
#include "platform/SafeFile.h"
#include "projects/ItemManager.h"
#include "projects/ProjectEnv.h"
#include "shell/ui/Main.h"

#include <QDialog>
#include <QtTest>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

class SaveAsFailureTest : public QObject, private kvtest::ProgramHarness {
  Q_OBJECT

private:
  std::string nextSaveName;

  fs::path File(const std::string& Name) const { return dir->path() / Name; }

  std::string Told() const {
    std::string all;
    for (const auto& t : dialogs->tasks)
      all += t.Title + " | " + t.Text + " | " + t.Footer + "\n";
    for (const auto& m : dialogs->messages)
      all += m.Msg + "\n";
    return all;
  }

private slots:
  void init() {
    Start();
    MainFileDialogs.Save = [this](const TProjectFileChoice&) { return nextSaveName; };
    ProjectDetailsHook = [](TPRJInfo&, std::vector<std::string>&, std::string&) {
      return int(QDialog::Rejected);
    };
  }

  void cleanup() {
    SetReplaceFaultHook({});
    MainFileDialogs = {};
    ProjectDetailsHook = nullptr;
    Stop();
  }

  // A Save As that fails, for a full disk or a folder under the new name: one message, from the
  // save, naming the file the project came from as unchanged; the project keeps its name.
  void aFailedSaveAsIsToldOnceAndNamesTheFileItCameFrom() {
    struct Case {
      const char* what;
      std::function<void(const fs::path& target)> spoil;
    };
    const std::vector<Case> cases = {
        {"disk full",
         [](const fs::path&) {
           SetReplaceFaultHook([](TSaveStep s) { return s == TSaveStep::WriteTemp ? ENOSPC : 0; });
         }},
        {"a folder under the new name",
         [](const fs::path& target) { fs::create_directory(target); }},
    };
    for (const Case& c : cases) {
      ProjectItems().ZapItems();
      fs::remove_all(File("q.kvw"));
      QVERIFY(Win().AddItem(PTP) != nullptr);
      nextSaveName = File("p.kvw").string();
      QVERIFY(Win().FileSaveAsCmd());
      const std::string saved = kvtest::ReadBytes(File("p.kvw"));
      QVERIFY(Win().AddItem(PTP) != nullptr);
      dialogs->tasks.clear();
      dialogs->messages.clear();
      c.spoil(File("q.kvw"));
      nextSaveName = File("q.kvw").string();

      QVERIFY2(!Win().FileSaveAsCmd(), c.what);
      SetReplaceFaultHook({});

      const std::string told = Told();
      QVERIFY2(dialogs->tasks.size() == 1 && dialogs->messages.empty(),
               (c.what + (": " + told)).c_str());
      QCOMPARE(dialogs->tasks[0].Title, std::string("Project not saved"));
      QVERIFY2(told.find("SAVE CANCELLED") == std::string::npos, told.c_str());
      QVERIFY2(told.find("exists only in this window") == std::string::npos, told.c_str());
      if (!fs::is_directory(File("q.kvw")))
        QVERIFY2(told.find("The project as last saved is unchanged in " + File("p.kvw").string()) !=
                     std::string::npos,
                 told.c_str());
      QCOMPARE(kvtest::ReadBytes(File("p.kvw")), saved);
      QCOMPARE(Win().ProjectFile(), File("p.kvw").string());
      QVERIFY(Win().Modified());
    }
  }

  // An export over a pipe: nothing is asked or written, and the one message names the pipe.
  void anExportOverAPipeNamesIt() {
    ProjectItems().CreateItem(PTP); // no editor opened: the export waits while one is open
    const fs::path pipe = File("job.dkx");
    QCOMPARE(::mkfifo(pipe.c_str(), 0600), 0);
    nextSaveName = pipe.string();
    dialogs->tasks.clear();
    dialogs->messages.clear();
    Win().FileExportCmd();
    const std::string told = Told();
    QVERIFY2(dialogs->messages.empty(), told.c_str());
    QVERIFY2(!dialogs->tasks.empty(), told.c_str());
    QVERIFY2(told.find(pipe.string() + " is a named pipe (FIFO), not a regular file") !=
                 std::string::npos,
             told.c_str());
    QVERIFY2(told.find("Invalid argument") == std::string::npos, told.c_str());
    QVERIFY(fs::is_fifo(fs::symlink_status(pipe)));
    QVERIFY(!fs::exists(File("job.~kx")));
  }
};

QTEST_MAIN(SaveAsFailureTest)
#include "SaveAsFailureTest.moc"
