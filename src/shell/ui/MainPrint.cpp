// The main window's printing: the active window's contents, the sheets of the project marked for
// printing with their list window, and the printer choice. Every path ends in ViewerPrint, which
// prints on the chosen printer or, without one, writes a PDF file.
#include "foundation/DateFunc.h"
#include "foundation/Dialogs.h"
#include "foundation/FileFunc.h"
#include "foundation/Settings.h"
#include "platform/Paths.h"
#include "projects/HtmlText.h"
#include "projects/ItemManager.h"
#include "projects/OlePage.h"
#include "projects/TextPage.h"
#include "projects/ui/HTMLPageViewer.h"
#include "shell/AdvHeading.h"
#include "shell/KVMessages.h"
#include "shell/ui/Main.h"
#include "shell/ui/OleWindow.h"
#include "shell/ui/PrintItemsDlg.h"
#include "shell/ui/Viewer.h"
#include "shell/ui/ViewerPrint.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <filesystem>

namespace {

constexpr int kPrtPrjWinNo = 17;

// A file name from a window caption: letters, digits, blanks, "-" and "_" kept, anything else
// (folder delimiters among it) turned into "_".
std::string FileNameFrom(const std::string& Caption) {
  std::string name;
  for (char c : Caption) {
    const auto u = static_cast<unsigned char>(c);
    name += (std::isalnum(u) || c == ' ' || c == '-' || c == '_') ? c : '_';
  }
  const auto first = name.find_first_not_of(" _");
  const auto last = name.find_last_not_of(" _");
  name = first == std::string::npos ? "Korvantis" : name.substr(first, last - first + 1);
  return name.substr(0, 60);
}

// The PDF folder setting, else the documents folder; made when missing.
std::string PdfFolder() {
  std::string folder = SettingText(cvPDFDir);
  if (folder.empty())
    folder = DocumentsFolder();
  std::error_code ec;
  std::filesystem::create_directories(ToFsPath(folder), ec);
  return folder;
}

TPrintJob SheetJob(const TStrings& Lines, const std::string& Caption,
                   const std::string& ProjectFile) {
  TPrintJob job;
  job.Lines = Lines;
  job.Heading = &DefaultHeading();
  job.ItemCaption = Caption;
  job.ProjectFile = ProjectFile;
  return job;
}

// The page of diagrams that follows an item's calculation, when it prints any; its page number
// follows the calculation's. Pdf: drawn for a PDF file rather than the printer (the caller asks the
// system once per print: with a print server that is slow to answer, each question costs time).
void AddDiagramJob(std::vector<TPrintJob>& Jobs, TBaseItem* Item, const std::string& Caption,
                   const std::string& ProjectFile, bool ContinuesNumbering, bool Pdf) {
  if (!Item || !ItemDiagramPicture)
    return;
  QImage picture = ItemDiagramPicture(*Item, Pdf);
  if (picture.isNull())
    return;
  TPrintJob job = SheetJob({}, Caption, ProjectFile);
  job.Picture = std::move(picture);
  job.ContinuesNumbering = ContinuesNumbering;
  Jobs.push_back(std::move(job));
}

// An OLE page prints a picture of its document, under the page heading when it asks for one.
TPrintJob OlePageJob(TOLEItem& Page, const std::string& ProjectFile) {
  TPrintJob job = SheetJob({}, Page.GetCaption(), ProjectFile);
  if (!Page.PrintHeading())
    job.Heading = nullptr;
  job.Picture = OlePagePicture(Page, 2400);
  return job;
}

// A text page written in HTML prints as it shows, not as its source.
TPrintJob HtmlPageJob(const std::string& Html, const std::string& Folder,
                      const std::string& Caption, const std::string& ProjectFile) {
  TPrintJob job = SheetJob({}, Caption, ProjectFile);
  job.Html = Html;
  job.HtmlFolder = Folder;
  return job;
}

std::string HtmlOf(const TTextPage& Page) {
  std::string text;
  for (const std::string& line : Page.CoreText)
    text += line + "\n";
  return text;
}

// The progress window of the Print Project run under way, told of each item as its sheets are
// made: drawing their pictures takes much of a run's time.
TPrintProgress* GatherProgress = nullptr;

} // namespace

std::function<QImage(TBaseItem& Item, bool Pdf)> ItemDiagramPicture;

std::string TMainWin::PdfFileFor(const std::string& Name) const {
  return JoinPath(PdfFolder(), FileNameFrom(Name) + " " + std::to_string(DateAsInteger(Now())) +
                                   "-" + TimeStampText() + ".pdf");
}

void TMainWin::PrintActiveWindow() {
  QMdiSubWindow* sub = fMdi->activeSubWindow();
  if (!sub || !sub->widget()) {
    ShowTaskInfo("Nothing to print", "There is no window to print",
                 "Click the window whose contents you want to print, then choose Print again");
    return;
  }
  auto* viewer = qobject_cast<TViewer*>(sub->widget());
  if (viewer && viewer->Content == vcPrtPrj) {
    PrintProject();
    return;
  }
  if (auto* ole = qobject_cast<TOleItemForm*>(sub->widget())) {
    if (!ole->OwnerObj->HasObject()) {
      ShowTaskInfo("Nothing to print", "This OLE page holds no document");
      return;
    }
    PrintOrWritePdf(OlePageJob(*ole->OwnerObj, FProjectFile),
                    PdfFileFor(sub->windowTitle().toStdString()));
    return;
  }
  if (auto* html = qobject_cast<THTMLPageViewer*>(sub->widget())) {
    const std::string caption = sub->windowTitle().toStdString();
    PrintOrWritePdf(HtmlPageJob(html->SrcText, html->PageFolder(), caption, FProjectFile),
                    PdfFileFor(caption));
    return;
  }
  const std::string caption = sub->windowTitle().toStdString();
  TPrintJob job = SheetJob(viewer ? viewer->Lines() : TStrings{}, caption, FProjectFile);
  std::vector<TPrintJob> jobs;
  if (viewer) {
    job.Heading = viewer->ShownHeading();
    jobs.push_back(job);
    // A beam's calculation page takes the diagrams it is marked to print; a column's or post's
    // its section drawing.
    const int k = viewer->Content;
    if (k == vcLoads || k == vcStlBeam || k == vcTimBeam || k == vcStlABeam || k == vcTimABeam ||
        k == vcStanchion || k == vcTimPost)
      AddDiagramJob(jobs, viewer->AssocObj, caption, FProjectFile, true, !PrintersAvailable());
  } else {
    job.Picture = sub->widget()->grab().toImage(); // a diagram or an embedded document
    jobs.push_back(job);
  }
  PrintOrWritePdf(jobs, PdfFileFor(caption));
}

std::vector<TPrintJob> TMainWin::ProjectPrintJobs() {
  TItemList& items = ProjectItems();
  std::vector<TPrintJob> jobs;
  const bool pdf = !PrintersAvailable();
  if (PrjInfo.PrtPrjIncSummary) {
    TStrings summary;
    items.AddSummaryLines(summary);
    jobs.push_back(SheetJob(summary, "PROJECT SUMMARY", FProjectFile));
  }
  for (int i = 0; i < items.Count(); ++i) {
    TBaseItem* item = items.ItemAt(i);
    if (!item || item->PrtPrjOps <= 0)
      continue;
    if (GatherProgress != nullptr) {
      TPrintStep step;
      step.Gathering = true;
      step.Sheet = i + 1;
      step.Sheets = items.Count();
      step.Caption = item->GetCaption();
      if (!GatherProgress->Show(step))
        return {};
    }
    if (auto* ole = dynamic_cast<TOLEItem*>(item)) {
      if (!ole->GetPrintLines(256).empty())
        jobs.push_back(OlePageJob(*ole, FProjectFile));
      continue;
    }
    if (auto* page = dynamic_cast<TTextPage*>(item); page && page->IsHTML()) {
      jobs.push_back(HtmlPageJob(HtmlOf(*page), HtmlPageFolder(page->SourceFile, FProjectFile),
                                 page->PrintCaption(256), FProjectFile));
      continue;
    }
    // An item's sheets are numbered from 1 on, its pictures after them.
    const std::size_t first = jobs.size();
    std::string caption = item->GetCaption();
    for (int k = 0; k <= 9; ++k) {
      if (!(item->PrtPrjOps & (1 << k)))
        continue;
      TStrings lines = item->GetPrintLines(1 << k); // designs the member first when edited
      const std::string sheetCaption = item->PrintCaption(1 << k);
      if (jobs.size() == first)
        caption = sheetCaption;
      jobs.push_back(SheetJob(lines, sheetCaption, FProjectFile));
      jobs.back().ContinuesNumbering = jobs.size() - 1 > first;
    }
    // A column's or post's section drawing goes with its calculation, not with a heading page.
    const bool column = item->What() == whStlCol || item->What() == whTimPost;
    if (!column || (item->PrtPrjOps & item->DefPrint()) != 0)
      AddDiagramJob(jobs, item, caption, FProjectFile, jobs.size() > first, pdf);
  }
  return jobs;
}

void TMainWin::PrintProject() {
  TPrintProgress progress;
  struct TGathering {
    explicit TGathering(TPrintProgress& P) { GatherProgress = &P; }
    ~TGathering() { GatherProgress = nullptr; }
  };
  std::vector<TPrintJob> jobs;
  {
    const TGathering gathering(progress);
    jobs = ProjectPrintJobs();
  }
  if (progress.Stopped())
    return;
  if (jobs.empty()) {
    progress.Close();
    ShowTaskInfo("Nothing to print", "Nothing has been marked for printing",
                 "Press Alt+E or the toolbar Edit button to add items");
    return;
  }
  const std::string name = FProjectFile.empty()
                               ? std::string("Project")
                               : std::filesystem::path(ToFsPath(FProjectFile)).stem().string();
  PrintOrWritePdf(jobs, PdfFileFor(name), &progress);
}

void TMainWin::ShowPrtPrjList(bool BringToFront) {
  try {
    const TStrings lines = ProjectItems().PrtPrjListLines();
    const TMainGeometry g = Geometry();
    QMdiSubWindow* sub = SubWindowWithTag(kPrtPrjWinNo);
    auto* viewer = sub ? qobject_cast<TViewer*>(sub->widget()) : nullptr;
    if (!viewer) {
      delete sub;
      NextViewerRect = {20, 20, g.ClientWidth - 40, g.ClientHeight - 90};
      viewer = new TViewer;
      viewer->setObjectName("PrtPrjList");
      viewer->SetTag(kPrtPrjWinNo);
      viewer->SetMenuName("Prin&t");
      viewer->SetShowHeading(false); // a list of sheets, not a sheet
      viewer->AddMenuLine("-", "", -1, 0, 0, "");
      viewer->AddMenuLine("Add/remov&e items", "Alt+E", -1, WM_EDITACTIVEITEM, 0, "");
      viewer->AddMenuLine("Print ...", "Alt+P", 17, WM_PRINTACTIVE, 0, "");
      viewer->AddPopupLine("-", 0, -1);
      viewer->AddPopupLine("Add/remove items", WM_EDITACTIVEITEM, -1);
      sub = AddItemWindow(viewer, TRect{20, 20, g.ClientWidth - 20, g.ClientHeight - 70});
    }
    if (BringToFront) {
      if (sub->isMinimized() || sub->isMaximized())
        sub->showNormal();
      sub->resize(sub->width(), std::max(100, g.ClientHeight - 90));
    }
    viewer->SetTag(kPrtPrjWinNo);
    viewer->SetColorNo(32);
    viewer->setWindowTitle("Print Project");
    sub->setWindowTitle("Print Project");
    viewer->AddLines(&lines, true, true);
    viewer->Content = vcPrtPrj;
    if (!BringToFront)
      return;
    fMdi->setActiveSubWindow(sub);
    sub->raise();
    viewer->Shrink();
  } catch (const std::exception& e) {
    ShowTaskWarning("Error", std::string("Item manager ShowPrtPrjList error: ") + e.what());
  }
}

bool TMainWin::EditPrtPrjList() {
  QMdiSubWindow* sub = fMdi->activeSubWindow();
  auto* viewer = sub ? qobject_cast<TViewer*>(sub->widget()) : nullptr;
  if (!viewer || viewer->Content != vcPrtPrj)
    return false;
  CloseItemEditors();
  TPrintItemsDlg dialog(this);
  if (dialog.exec() == QDialog::Accepted)
    dialog.Apply();
  ShowPrtPrjList();
  return true;
}

// The open list follows the items where it stands: the window the user works in stays active (an
// editor open on it would otherwise move to the list).
void TMainWin::RefreshPrtPrjList() {
  if (SubWindowWithTag(kPrtPrjWinNo))
    ShowPrtPrjList(false);
}

void TMainWin::PrinterSetupCmd() {
  if (!PrintersAvailable()) {
    ShowTaskInfo("No printer",
                 "No printer is set up on this computer: printed pages are written "
                 "to PDF files in the folder below",
                 "Folder: " + PdfFolder());
    return;
  }
  QPrintDialog dialog(&SharedPrinter(), this);
  dialog.setWindowTitle("Printer Setup");
  dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
  dialog.exec(); // the choice stays with the shared printer
}
