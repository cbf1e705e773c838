// The main window's Page Margins, Page Heading Designer and Support forum commands.
#include "foundation/Dialogs.h"
#include "shell/AdvHeading.h"
#include "shell/PageMargins.h"
#include "shell/ui/HeadingDesigner.h"
#include "shell/ui/Main.h"
#include "shell/ui/ViewerPrint.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>

std::function<bool(QPageLayout& Layout, QWidget* Parent)> PageSetupHook;

namespace {

// The maker's support forum.
constexpr const char* SupportForumAddress = "https://www.tessaline.co.uk/korvantis/forum";

} // namespace

void TMainWin::SupportForumCmd() {
  OpenWebSite(SupportForumAddress);
}

// The page setup dialog over the printer in use (or a PDF page when there is none); the margins
// chosen are kept and used by every later print and PDF file.
void TMainWin::PageMarginsCmd() {
  const TPageMargins stored = ReadPageMargins();
  QPrinter pdf(QPrinter::HighResolution);
  pdf.setOutputFormat(QPrinter::PdfFormat);
  QPrinter& printer = PrintersAvailable() ? SharedPrinter() : pdf;
  if (!PrintersAvailable())
    printer.setPageSize(PdfPaperSize());
  printer.setPageMargins(QMarginsF(stored.Left, stored.Top, stored.Right, stored.Bottom),
                         QPageLayout::Millimeter);
  QPageLayout layout = printer.pageLayout();
  bool confirmed = false;
  if (PageSetupHook) {
    confirmed = PageSetupHook(layout, this);
  } else {
    QPageSetupDialog dialog(&printer, this);
    dialog.setWindowTitle("Page Margins");
    confirmed = dialog.exec() == QDialog::Accepted;
    layout = printer.pageLayout();
  }
  if (!confirmed)
    return;
  const QMarginsF m = layout.margins(QPageLayout::Millimeter);
  const auto side = [](double Mm) { return std::clamp(Mm, 0.0, MaxPageMargin); };
  SavePageMargins({side(m.left()), side(m.top()), side(m.right()), side(m.bottom()),
                   layout.pageSize().key().toStdString()});
}

void TMainWin::HeadingDesignerCmd() {
  CloseItemEditors();
  THeadingDesignerDlg dialog(this, FProjectFile);
  if (dialog.exec() != QDialog::Accepted) {
    // The heading in use may have been edited meanwhile.
    if (RefreshCurrentHeading())
      RepaintViewers();
    return;
  }
  if (!UseHeadingFile(dialog.ChosenFile()))
    return;
  RepaintViewers();
  SaveMainSettings();
}
