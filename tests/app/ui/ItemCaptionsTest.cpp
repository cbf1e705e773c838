// The captions of the item windows of a project opened through the program's own wiring: each
// window of an item (a beam's loads, steel and timber windows, a column's, a post's) begins with
// "!!! " exactly when the item's line in the list of items does, so that an item that fails or
// is not designed is marked alike wherever the user looks at it.
#include "ProgramHarness.h"
#include "beam/KVBeam.h"
#include "projects/ItemManager.h"
#include "shell/ui/Viewer.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

class ItemCaptionsTest : public QObject {
  Q_OBJECT

  kvtest::ProgramHarness harness;

  TMainWin& Win() { return harness.Win(); }

  // The captions of the output windows showing Item (its own or one of its members).
  std::vector<std::string> CaptionsOf(const TBaseItem& Item) {
    std::vector<std::string> captions;
    for (QMdiSubWindow* sub : Win().MdiArea()->subWindowList())
      if (auto* v = qobject_cast<TViewer*>(sub->widget()))
        if (v->AssocObj != nullptr && v->AssocObj->Id() == Item.Id() &&
            (v->Content == vcLoads || v->Content == vcStlBeam || v->Content == vcTimBeam ||
             v->Content == vcStlABeam || v->Content == vcTimABeam || v->Content == vcStanchion ||
             v->Content == vcTimPost))
          captions.push_back(sub->windowTitle().toStdString());
    return captions;
  }

private slots:
  void init() { harness.Start(); }
  void cleanup() { harness.Stop(); }

  void everyWindowOfAnItemIsMarkedAsItsLineInTheList() {
    // A steel beam and a timber beam whose span the file gives no value, a flitch beam designed
    // as read, a column of an effective length 0 and a post of no length.
    const fs::path file = harness.dir->path() / "not-designed-items.kvw";
    fs::copy_file(kvtest::TestDataPath("projects/damaged/not-designed-items.kvw"), file);
    QVERIFY(harness.OpenByKeys(file));
    TItemList& items = ProjectItems();
    QCOMPARE(items.Count(), 5);
    const struct {
      int Item;
      bool Marked; // the damaged items, listed as not designed
    } rows[] = {{1, true}, {2, true}, {3, false}, {4, true}, {5, true}};
    for (const auto& r : rows) {
      TBaseItem& item = *items.ItemAt(r.Item - 1);
      item.Disp(true);
      if (auto* beam = dynamic_cast<TBeam*>(&item)) {
        if (beam->CanShowStl())
          beam->StlDisp(doDefault);
        if (beam->CanShowTim())
          beam->TimDisp(doDefault);
      }
      QCoreApplication::processEvents();
      const std::string listed = items.ItemIndexLine(r.Item - 1);
      QVERIFY2(listed.starts_with("!!! ") == r.Marked, listed.c_str());
      const std::vector<std::string> captions = CaptionsOf(item);
      QVERIFY2(!captions.empty(), listed.c_str());
      for (const std::string& caption : captions)
        QVERIFY2(caption.starts_with("!!! ") == r.Marked, (caption + " | " + listed).c_str());
    }
  }
};

QTEST_MAIN(ItemCaptionsTest)
#include "ItemCaptionsTest.moc"
