#include "script/ui/ScriptRunWatch.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <algorithm>
#include <memory>

TScriptRunResult WatchedScriptRun(QWidget* Owner, TScriptEngine& Engine, bool UserAsked,
                                  const std::function<TScriptRunResult()>& Run) {
  const TScriptBudget budget = Engine.Budget();
  struct TRestore {
    TScriptEngine& E;
    TScriptBudget B;
    ~TRestore() {
      E.SetBudget(B);
      E.SetProgress({});
    }
  } restore{Engine, budget};

  if (!UserAsked) {
    TScriptBudget quick = budget;
    quick.MaxMilliseconds = budget.MaxMilliseconds > 0
                                ? std::min(budget.MaxMilliseconds, ScriptQuickRunMilliseconds)
                                : ScriptQuickRunMilliseconds;
    Engine.SetBudget(quick);
    Engine.SetProgress({});
    return Run();
  }

  // The Stop window is modal, so that while events are handled the user can reach nothing but
  // its button: no second run, no edit of the script that runs, no closing of its editor.
  std::unique_ptr<QProgressDialog> box;
  bool stopped = false;
  Engine.SetProgress([&](std::int64_t Elapsed) {
    if (!box) {
      if (Elapsed < ScriptQuickRunMilliseconds)
        return true;
      box = std::make_unique<QProgressDialog>(Owner);
      box->setObjectName("ScriptRunProgress");
      box->setWindowTitle("SCRIPT RUNNING");
      box->setLabelText("The script is running.");
      auto* stop = new QPushButton("Stop");
      stop->setObjectName("btStopScript");
      box->setCancelButton(stop);
      box->setRange(0, 0);
      box->setMinimumDuration(0);
      box->setWindowModality(Qt::ApplicationModal);
      QObject::connect(box.get(), &QProgressDialog::canceled, [&stopped] { stopped = true; });
      box->show();
    }
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    return !stopped;
  });
  return Run();
}
