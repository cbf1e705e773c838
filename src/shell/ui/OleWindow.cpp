// The OLE page window, the OLE page hooks of the user interface, opening a page's document in the
// user's program and the picture that prints a page.
#include "shell/ui/OleWindow.h"

#include "foundation/Dialogs.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "platform/Paths.h"
#include "projects/HtmlText.h"
#include "projects/OlePage.h"
#include "shell/KVMessages.h"
#include "shell/MainHost.h"
#include "shell/ViewerContent.h"
#include "shell/ui/Main.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Shows one OLE page's document in a child window, opens it in the user's own program and draws it
// for printing. The form holds a pointer to its TOLEItem and takes its state from there:
// UpdateFromItem reloads picture and caption, then RebuildMenu sets ticks, note and hint. Commands
// change the item first and refresh the form afterwards, directly or through the Changed hook.
// OpenOleDocument writes an embedded document to a private folder and notes its path on the item;
// the form's timer then watches that copy, and its changes come back through the take-back command
// or the question asked on closing.
QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// The private folder of the copies opened in other programs; removed when the program ends.
QTemporaryDir* CopyFolder() {
  // Made on the first call and then kept, so the copies of one run share one folder. QTemporaryDir
  // removes its folder when it is destroyed, which for a static happens at normal program end.
  static std::unique_ptr<QTemporaryDir> folder;
  if (!folder)
    folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/korvantis-ole-XXXXXX");
  // Null when the folder could not be made, so a caller must test the answer before using it.
  return folder->isValid() ? folder.get() : nullptr;
}

// A document name that stays inside the copy folder: its last part, without control characters.
std::string SafeDocumentName(const std::string& Name) {
  // For example "a/b/plan.doc" gives "plan.doc". Where a backslash does not separate folders,
  // "x\plan.doc" comes through as one part and the loop drops the backslash, giving "xplan.doc".
  std::string out;
  // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative there and
  // would be dropped as if they were control characters.
  for (char c : fs::path(Name).filename().string())
    if (static_cast<unsigned char>(c) >= 0x20 && c != '/' && c != '\\')
      out += c;
  // A name ending in a slash has an empty last part, and "." or ".." would name a folder rather
  // than a file, so these get a fixed name.
  if (out.empty() || out == "." || out == "..")
    out = "document";
  return out;
}

// Whole numbers only, rounded to the nearest unit: 9000 gives "9000 bytes", 15000 gives (15000 +
// 512) / 1024 = "15 KB" and 11000000 gives "10 MB". A unit starts at ten of its own, so small
// figures keep their precision.
std::string SizeText(std::uintmax_t Bytes) {
  if (Bytes < 10 * 1024)
    return std::to_string(Bytes) + " bytes";
  if (Bytes < 10 * 1024 * 1024)
    return std::to_string((Bytes + 512) / 1024) + " KB";
  return std::to_string((Bytes + 512 * 1024) / (1024 * 1024)) + " MB";
}

// What the window (OnScreen) or the printed sheet says of a page without a picture.
QStringList DescriptionLines(TOLEItem& Item, bool OnScreen) {
  // An empty page gets the same two lines on screen and on paper; the caller that prints tests for
  // an object beforehand.
  if (!Item.HasObject())
    return {"Container is empty:", "right click for options"};
  QStringList lines;
  lines << Q(Item.GetObjDesc());
  lines << "Kind: " + Q(Item.KindText().empty() ? "unknown" : Item.KindText());
  // A linked page names its source file and says when that file is gone; an embedded one names its
  // document, if it has a name at all.
  if (Item.Linked) {
    lines << "Linked file: " + Q(Item.SourceFile) + (Item.LinkMissing() ? " (NOT FOUND)" : "");
  } else if (!Item.DocumentName().empty()) {
    lines << "Document: " + Q(Item.DocumentName());
  }
  // A size of 0 is left out rather than shown as "0 bytes".
  if (const std::uintmax_t size = Item.DocumentSize(); size > 0)
    lines << "Size: " + Q(SizeText(size));
  // The double-click hint makes sense only in the window, so printing and the properties box pass
  // false.
  if (OnScreen) {
    lines << "";
    lines << (Item.HasServer() ? "Double click to open" : "OLE Server not found");
  }
  return lines;
}

// Decodes the stored picture. The answer is a null image both when there are no bytes and when Qt
// cannot read them, and the callers then fall back to the describing text.
QImage PictureOf(TOLEItem& Item) {
  const std::string bytes = Item.PictureBytes();
  return bytes.empty() ? QImage()
                       : QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                                          static_cast<int>(bytes.size()));
}

// The rectangle the picture takes in Body by the page's size mode.
QRect PictureRect(const QImage& Picture, const QRect& Body, TOleSizeMode Mode) {
  const QSize natural = Picture.size();
  switch (Mode) {
  case smStretch:
    return Body;
  case smScale: {
    // Enlarges as well as shrinks, keeping the proportions. A 400 x 200 picture in a 300 x 300
    // body becomes 300 x 150 and is set 75 down from the top.
    const QSize s = natural.scaled(Body.size(), Qt::KeepAspectRatio);
    return QRect(Body.left() + (Body.width() - s.width()) / 2,
                 Body.top() + (Body.height() - s.height()) / 2, s.width(), s.height());
  }
  case smCenter:
    // Keeps the natural size. For a picture wider than the body the offset is negative: 500 in 300
    // starts 100 left of the body, so equal parts are cut off on both sides by the clipping in
    // paintEvent.
    return QRect(Body.left() + (Body.width() - natural.width()) / 2,
                 Body.top() + (Body.height() - natural.height()) / 2, natural.width(),
                 natural.height());
  // Both modes share the rectangle below: natural size from the top left corner.
  case smClip:
  case smAutoSize:
    break;
  }
  return QRect(Body.topLeft(), natural);
}

// Asks for a file and answers its full name, or an empty string when the user cancels.
std::string ChooseOleFile(const std::string& Title) {
  // Read from the setting on the first call only. After that it follows the folder of the last
  // file chosen, and a cancelled dialog leaves it alone.
  static std::string folder = SettingText(cvPrjDir);
  const TProjectFileChoice choice{Title, folder, "", "All files (*)", ""};
  std::string name;
  // A hook that is set takes the place of the dialog and gets the same title, folder and filter.
  if (MainFileDialogs.Open) {
    name = MainFileDialogs.Open(choice);
  } else {
    QFileDialog dlg(nullptr, Q(Title), Q(folder), Q(choice.Filter));
    dlg.setObjectName("OpenDialog");
    dlg.setFileMode(QFileDialog::ExistingFile);
    if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
      name = dlg.selectedFiles().front().toStdString();
  }
  if (!name.empty())
    folder = fs::path(name).parent_path().string();
  return name;
}

// Null when the page has no window, or when the window under its number holds another kind of
// widget, which qobject_cast answers with null.
TOleItemForm* FormOf(TMainWin& Main, const TOLEItem& Item) {
  QMdiSubWindow* sub = Main.SubWindowWithTag(Item.WinNo());
  return sub ? qobject_cast<TOleItemForm*>(sub->widget()) : nullptr;
}

} // namespace

// ---- the window -------------------------------------------------------------------------------

TOleItemForm::TOleItemForm(TOLEItem& Item, QWidget* Parent) : QWidget(Parent), OwnerObj(&Item) {
  setObjectName(QString("OlePage%1").arg(Item.WinNo()));
  // The page number the window goes by. The next and previous commands send it, and closeEvent
  // replaces it.
  setProperty("Tag", Item.WinNo());
  setProperty("WindowKind", static_cast<int>(TItemWindowKind::OleDoc));
  setProperty("Content", static_cast<int>(vcOLE));
  setProperty("AssocItem", QVariant::fromValue(reinterpret_cast<qulonglong>(&Item)));
  setProperty("HelpContext", 100039);
  // Stands only until UpdateFromItem puts the item's caption in its place.
  setWindowTitle("Please wait");
  setMinimumSize(200, 120);
  setMouseTracking(true);

  fMenu1 = new QMenuBar(this);
  fMenu1->setObjectName("Menu1");
  // On macOS a native menu bar would leave the window for the top of the screen, while BodyTop and
  // resizeEvent reckon with its height inside the window.
  fMenu1->setNativeMenuBar(false);
  fView1 = fMenu1->addMenu("Object");
  fView1->setObjectName("View1");
  fPopup1 = new QMenu(this);
  fPopup1->setObjectName("Popup1");

  // RebuildMenu finds the entries to enable by their caption, so a caption changed here or in the
  // Object menu must be changed there too.
  AddCommand(fPopup1, "Insert Object", "Insert an OLE object", &TOleItemForm::InsertObjectCmd);
  AddCommand(fPopup1, "Delete Object", "Delete OLE object", &TOleItemForm::DeleteObjectCmd);
  AddCommand(fPopup1, "Object Properties...", "Display the OLE objects properties",
             &TOleItemForm::PropertiesCmd);
  AddCommand(fPopup1, "Change Description", "", &TOleItemForm::ChangeDescriptionCmd);

  QAction* next = fView1->addAction("Next Item");
  next->setShortcut(QKeySequence(Qt::Key_F6));
  connect(next, &QAction::triggered, this,
          [this] { PostToMainWindow(WM_SHOWNEXTITEM, 1, property("Tag").toInt()); });
  QAction* previous = fView1->addAction("Previous Item");
  previous->setShortcut(QKeySequence(Qt::Key_F7));
  connect(previous, &QAction::triggered, this,
          [this] { PostToMainWindow(WM_SHOWNEXTITEM, 0, property("Tag").toInt()); });
  fView1->addSeparator();
  AddCommand(fView1, "Open", "Open the document in its own program", &TOleItemForm::OpenCmd);
  AddCommand(fView1, "Take Back Edited Copy", "Take the document changed in its own program back",
             &TOleItemForm::TakeBackCmd);
  AddCommand(fView1, "Save Changes", "", &TOleItemForm::SaveChangesCmd);
  AddCommand(fView1, "Clear", "Delete active OLE object", &TOleItemForm::DeleteObjectCmd);
  fView1->addSeparator();
  // Keep this order the same as the mode list in RebuildMenu, which ticks fSizeModes by position.
  // Stretch has no entry, so a page in that mode shows none of the four ticked.
  const std::pair<const char*, TOleSizeMode> modes[4] = {
      {"Autosize", smAutoSize}, {"Clip", smClip}, {"Centre", smCenter}, {"Scale", smScale}};
  for (int i = 0; i < 4; ++i) {
    fSizeModes[i] = fView1->addAction(modes[i].first);
    fSizeModes[i]->setCheckable(true);
    // Copied for the lambda, because the array ends with the constructor while the action lives
    // on.
    const TOleSizeMode mode = modes[i].second;
    connect(fSizeModes[i], &QAction::triggered, this, [this, mode] {
      OwnerObj->SetDispSzMode(mode);
      UpdateFromItem();
    });
  }
  QMenu* printing = fView1->addMenu("Printing options");
  fWholeSheet = printing->addAction("Use whole sheet width");
  fWithinMargins = printing->addAction("Print within program margins");
  printing->addSeparator();
  fPrintHeading = printing->addAction("Print page heading");
  // A click toggles a checkable action by itself. The handlers therefore call RebuildMenu, which
  // sets the ticks from the item again, so that choosing one print area unticks the other and
  // choosing the ticked one leaves it ticked.
  for (QAction* a : {fWholeSheet, fWithinMargins, fPrintHeading})
    a->setCheckable(true);
  connect(fWholeSheet, &QAction::triggered, this, [this] {
    OwnerObj->SetPrintArea(paPage);
    RebuildMenu();
  });
  connect(fWithinMargins, &QAction::triggered, this, [this] {
    OwnerObj->SetPrintArea(paClient);
    RebuildMenu();
  });
  connect(fPrintHeading, &QAction::triggered, this, [this] {
    OwnerObj->SetPrintHeading(!OwnerObj->PrintHeading());
    RebuildMenu();
  });
  fView1->addSeparator();
  AddCommand(fView1, "Object Properties", "Display, edit active object properties",
             &TOleItemForm::PropertiesCmd);
  AddCommand(fView1, "Replace Contents...", "Insert an OLE object", &TOleItemForm::InsertObjectCmd);
  AddCommand(fView1, "Link to File...", "Link the page to a document file",
             &TOleItemForm::LinkObjectCmd);
  AddCommand(fView1, "Change Description ...", "", &TOleItemForm::ChangeDescriptionCmd);

  fCopyNote = new QLabel(this);
  fCopyNote->setObjectName("CopyNote");
  fCopyNote->setWordWrap(true);
  fCopyNote->setAutoFillBackground(true);
  fCopyNote->setStyleSheet("background: #ffffc0; padding: 4px;");
  fCopyNote->setText("The document was changed in its own program: Object > Take Back Edited "
                     "Copy takes the changes into the project");
  fCopyNote->hide();

  // A copy opened in another program is looked at now and then, so that its changes are seen.
  auto* watch = new QTimer(this);
  watch->setInterval(2000);
  // Compares the state of the copy with what the note shows, so that an embedded page's menu is
  // rebuilt when the two differ and not at every two-second tick.
  connect(watch, &QTimer::timeout, this, [this] {
    if (!OwnerObj->OpenedCopy().empty() && OwnerObj->CopyChanged() != fCopyNote->isVisible())
      RebuildMenu();
  });
  watch->start();
}

// Adds one menu entry that runs a member function of the form. The hint serves as status tip and
// tool tip; an empty one is allowed.
QAction* TOleItemForm::AddCommand(QMenu* Menu, const QString& Caption, const QString& Hint,
                                  void (TOleItemForm::*Command)()) {
  QAction* a = Menu->addAction(Caption);
  a->setStatusTip(Hint);
  a->setToolTip(Hint);
  connect(a, &QAction::triggered, this, Command);
  return a;
}

// The top of the area left for the document. With a menu bar 22 high and a visible note of 30 it
// is 52; without the note it is 22. The note's height is the one resizeEvent gave it.
int TOleItemForm::BodyTop() const {
  int top = fMenu1->sizeHint().height();
  if (fCopyNote->isVisible())
    top += fCopyNote->height();
  return top;
}

// Call this when the picture or the caption may have changed. The decoded picture is kept in
// fPicture, so that painting does not decode it again each time.
void TOleItemForm::UpdateFromItem() {
  fPicture = PictureOf(*OwnerObj);
  const QString caption = Q(OwnerObj->GetCaption());
  setWindowTitle(caption);
  // The parent is the document area's frame once the form has been added to it. Before that the
  // cast gives null and only the form itself is titled.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->setWindowTitle(caption);
  RebuildMenu();
  update();
}

// Brings the commands, ticks, note and hint in line with the item without changing the item, so it
// may be called after any command.
void TOleItemForm::RebuildMenu() {
  TOLEItem& item = *OwnerObj;
  const bool has = item.HasObject();
  const bool server = item.HasServer();
  // Entries with other captions keep the state they have. "Take Back Edited Copy" and "Save
  // Changes" need an embedded document, since a linked page's document is the file itself.
  for (QAction* a : fView1->actions()) {
    const QString t = a->text();
    if (t == "Open")
      a->setEnabled(server);
    else if (t == "Take Back Edited Copy")
      a->setEnabled(!item.Linked && item.CopyChanged());
    else if (t == "Save Changes")
      a->setEnabled(server && item.Modified() && !item.Linked);
    else if (t == "Clear")
      a->setEnabled(has);
  }
  for (QAction* a : fPopup1->actions())
    if (a->text() == "Delete Object" || a->text() == "Object Properties...")
      a->setEnabled(has);
  const TOleSizeMode modes[4] = {smAutoSize, smClip, smCenter, smScale};
  for (int i = 0; i < 4; ++i)
    fSizeModes[i]->setChecked(item.DispSzMode() == modes[i]);
  fWholeSheet->setChecked(item.PrintArea() == paPage);
  fWithinMargins->setChecked(item.PrintArea() == paClient);
  fPrintHeading->setChecked(item.PrintHeading());
  fCopyNote->setVisible(!item.Linked && item.CopyChanged());
  // Showing or hiding the note moves the body without a change of size, so Qt sends no resize
  // event. The layout is run by hand with a null event, which is why resizeEvent must not use its
  // argument.
  resizeEvent(nullptr);
  // The hint of the container.
  if (!has || !server)
    setToolTip(has ? "OLE Server not found" : "Container is empty:\nright click for options");
  else
    setToolTip(Q(item.GetObjDesc()) + "\nDouble click to open");
  SendToMainWindow(WM_OLEHINTCHANGED, 0, 0);
  update();
}

// False from the item skips the refresh, so the window stays as it was.
void TOleItemForm::InsertObjectCmd() {
  if (OwnerObj->InsertObject())
    UpdateFromItem();
}

void TOleItemForm::LinkObjectCmd() {
  if (OwnerObj->LinkObject())
    UpdateFromItem();
}

void TOleItemForm::DeleteObjectCmd() {
  OwnerObj->DeleteObject();
  UpdateFromItem();
}

void TOleItemForm::OpenCmd() {
  OpenOleDocument(*OwnerObj);
  // Opening may have noted a copy on the item, and the commands depend on that copy.
  RebuildMenu();
}

void TOleItemForm::TakeBackCmd() {
  if (OwnerObj->TakeBackCopy())
    UpdateFromItem();
}

void TOleItemForm::SaveChangesCmd() {
  // A linked page stores no document in the project, so nothing is saved for it.
  if (!OwnerObj->Linked)
    OwnerObj->SaveToStore();
  RebuildMenu();
}

void TOleItemForm::ChangeDescriptionCmd() {
  bool ok = false;
  const QString text = QInputDialog::getText(
      this, "OLE Object description", "Desc:", QLineEdit::Normal, Q(OwnerObj->GetObjDesc()), &ok);
  if (!ok)
    return;
  // "Plan *" becomes "Plan". A description that the user ends with a blank and a star loses those
  // two characters as well.
  std::string desc = text.toStdString();
  if (desc.ends_with(" *"))
    desc.resize(desc.size() - 2); // the modified mark is not part of the description
  OwnerObj->SetObjDesc(desc);
  SendToMainWindow(WM_PRJMGRUPDATE, 0, 0);
  PostToMainWindow(WM_PROJECTMODIFIED, 0, 0);
  PostToMainWindow(WM_REDISPLAYITEM, OwnerObj->Id(), 0);
}

void TOleItemForm::PropertiesCmd() {
  TOLEItem& item = *OwnerObj;
  if (!item.HasObject())
    return;
  std::string text;
  // Leaves out the on-screen hints and the blank line that goes with them.
  for (const QString& l : DescriptionLines(item, false))
    if (!l.isEmpty())
      text += l.toStdString() + "\n";
  ShowTaskInfo("Item " + std::to_string(item.Id()) + ": OLE object", text,
               item.Linked ? std::string() : "Stored object number " + std::to_string(item.OLEId));
}

// Settles what the closing window still holds, in this order: the edited copy, unsaved changes,
// the window's bounds, and last the notice to the item.
void TOleItemForm::closeEvent(QCloseEvent* Event) {
  TOLEItem& item = *OwnerObj;
  if (!item.Linked && item.CopyChanged() &&
      ShowTaskQuestion("Item " + std::to_string(item.Id()),
                       "The document was changed in its own program. Take the changes back into "
                       "the project?",
                       "", 0, "", 0, tcbYes | tcbNo) == mrYes)
    item.TakeBackCopy();
  // Tested after the question above, so that it sees the item as taking the copy back left it.
  if (item.HasObject() && item.Modified() && !item.Linked)
    item.SaveToStore();
  // Only the bounds of a normal window are kept. Those of a maximised, minimised or expanded one
  // would otherwise come back as the page's usual place.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    if (!sub->isMaximized() && !sub->isMinimized() && !fExpanded) {
      // QRect's right and bottom are the last pixels inside, while the item keeps the edge after
      // them. A window at 10 that is 300 wide has right() 309 and is stored as 310, from which
      // ShowOleWindow gets 310 - 10 = 300.
      const QRect r = sub->geometry();
      item.SetWinRect({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    }
  // The window gives up the page's number before the item is told that its form has closed.
  setProperty("Tag", 65535);
  item.NoteFormClosed();
  QWidget::closeEvent(Event);
}

void TOleItemForm::SetExpanded(bool Value) {
  QWidget* frame = parentWidget() ? parentWidget() : this;
  // Done before anything is measured, so that the bounds remembered below are those of a normal
  // window.
  if (frame->isMaximized() || frame->isMinimized())
    ShowFrameNormal(frame);
  if (Value == fExpanded)
    return;
  // Holds off eventFilter, which would take the move and resize made here for the user's own and
  // clear fExpanded.
  fExpanding = true;
  if (Value) {
    fUnexpRect = frame->geometry();
    int w = static_cast<int>(SendToMainWindow(WM_GETCLIENTWIDTH, 0, 0));
    int h = static_cast<int>(SendToMainWindow(WM_GETCLIENTHEIGHT, 0, 0));
    // A main window area too small to use, or not known, is replaced: a width of 80 becomes 400,
    // while 100 and more is taken as it is. The height is treated likewise.
    if (w < 100)
      w = 400;
    if (h < 100)
      h = 300;
    frame->setGeometry(0, 0, w, h);
    frame->raise();
  } else if (fUnexpRect.isValid()) {
    frame->setGeometry(fUnexpRect);
  }
  fExpanded = Value;
  fExpanding = false;
}

// Watches the frame, not the form, since it is the frame that the user drags. The event is only
// looked at and still goes on to the frame.
bool TOleItemForm::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == parentWidget() && fExpanded && !fExpanding &&
      (Event->type() == QEvent::Move || Event->type() == QEvent::Resize))
    fExpanded = false;
  return QWidget::eventFilter(Watched, Event);
}

// The frame is not known when the form is made, so the filter is installed when the form gets its
// parent. Coming back to the window also refreshes the commands, as the document may have changed
// meanwhile.
bool TOleItemForm::event(QEvent* Event) {
  if (Event->type() == QEvent::ParentChange && parentWidget())
    parentWidget()->installEventFilter(this);
  if (Event->type() == QEvent::WindowActivate && OwnerObj)
    RebuildMenu();
  return QWidget::event(Event);
}

void TOleItemForm::resizeEvent(QResizeEvent*) {
  const int menuH = fMenu1->sizeHint().height();
  fMenu1->setGeometry(0, 0, width(), menuH);
  // The note wraps its text, so a narrower window makes it taller; BodyTop then moves the document
  // down by that height.
  if (fCopyNote->isVisible())
    fCopyNote->setGeometry(0, menuH, width(), fCopyNote->heightForWidth(width()));
}

void TOleItemForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect body(0, BodyTop(), width(), height() - BodyTop());
  p.fillRect(body, Qt::white);
  if (!fPicture.isNull()) {
    // A picture in its natural size may be larger than the body and would otherwise be drawn
    // beyond it.
    p.setClipRect(body);
    p.drawImage(PictureRect(fPicture, body, OwnerObj->DispSzMode()), fPicture);
    return;
  }
  p.setPen(Qt::black);
  p.drawText(body.adjusted(10, 10, -10, -10), Qt::AlignCenter | Qt::TextWordWrap,
             DescriptionLines(*OwnerObj, true).join("\n"));
}

void TOleItemForm::mouseDoubleClickEvent(QMouseEvent*) {
  if (OwnerObj->HasObject())
    OpenCmd();
}

void TOleItemForm::contextMenuEvent(QContextMenuEvent* Event) {
  // The popup opens with the commands as the item allows them now. popup() returns at once,
  // without waiting for a choice.
  RebuildMenu();
  fPopup1->popup(Event->globalPos());
}

// ---- the main window's side -------------------------------------------------------------------

void ShowOleWindow(TMainWin& Main, TOLEItem& Item, bool BringToFront) {
  QMdiSubWindow* sub = Main.SubWindowWithTag(Item.WinNo());
  auto* form = sub ? qobject_cast<TOleItemForm*>(sub->widget()) : nullptr;
  if (sub && !form) { // a window of another kind under this number gives way
    delete sub;
    sub = nullptr;
  }
  const TRect& r = Item.WinRect();
  // Bounds without width or height count as not stored, and a window that is already there then
  // keeps its place.
  const bool hasRect = r.Right > r.Left && r.Bottom > r.Top;
  if (!form) {
    form = new TOleItemForm(Item);
    sub = Main.AddItemWindow(form, Item.WinRect());
  } else if (hasRect && !sub->isMinimized() && !sub->isMaximized()) {
    sub->setGeometry(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
  }
  if (sub->isMinimized())
    sub->showNormal();
  // Comes after the form has its frame, so that the frame gets the caption too.
  form->UpdateFromItem();
  if (BringToFront)
    Main.MdiArea()->setActiveSubWindow(sub);
}

void InstallOlePageHooks(TMainWin& Main) {
  // A hook that is already set stays, so another chooser or opener can be put in beforehand.
  // Changed, in contrast, is replaced each time, because it refers to this main window.
  if (!OlePageHooks.ChooseFile)
    OlePageHooks.ChooseFile = ChooseOleFile;
  // This hook belongs to the main window that installs it; the window clears it when it goes.
  OlePageHooks.Changed = [&Main](TOLEItem& Item) {
    if (TOleItemForm* form = FormOf(Main, Item))
      form->UpdateFromItem();
  };
  if (!OlePageHooks.OpenDocument)
    OlePageHooks.OpenDocument = [](TOLEItem& Item) { OpenOleDocument(Item); };
}

// False means that nothing was opened: an empty page, a refused document, a missing file or a
// failure. Apart from the empty page, the user has been told by then.
bool OpenOleDocument(TOLEItem& Item) {
  if (!Item.HasObject())
    return false;
  // Tells the user and answers false, so that both branches can return its result directly.
  auto refuse = [](const std::string& Name) {
    ShowTaskWarning("Document not opened", "The document " + Name + " is a program or a launcher",
                    "Programs are never started from an OLE page");
    return false;
  };
  try {
    fs::path path;
    if (Item.Linked) {
      path = ToFsPath(Item.SourceFile);
      if (Item.LinkMissing()) {
        ShowTaskWarning("Linked file not found",
                        "The file associated with this OLE page could not be found",
                        "File: " + Item.SourceFile);
        return false;
      }
      if (IsRunnableFile(path))
        return refuse(Item.SourceFile);
    } else {
      // The cleaned name serves both the check and the copy, so what is checked is the name the
      // file will have.
      const std::string name = SafeDocumentName(Item.DocumentName());
      const std::string bytes = Item.DocumentBytes();
      if (bytes.empty()) {
        ShowTaskInfo("Edit not possible",
                     "The appropriate server program for this content could not be found");
        return false;
      }
      // Looks at the name and at the first bytes, so a program under a harmless name can be told
      // by its content. substr copes with a document shorter than that.
      if (IsRunnableDocument(name, bytes.substr(0, RunnableHeadBytes)))
        return refuse(name);
      // With an error code, the file test answers false for a path it cannot read instead of
      // throwing.
      std::error_code ec;
      // A copy already open (and perhaps changed there) is opened again as it is.
      if (Item.OpenedCopy().empty() || !fs::is_regular_file(Item.OpenedCopy(), ec)) {
        QTemporaryDir* folder = CopyFolder();
        if (!folder)
          throw std::runtime_error("No private folder for the copy could be made");
        // Each item has its own subfolder, so two pages whose documents are both called "plan.doc"
        // do not overwrite each other's copy.
        const fs::path dir =
            ToFsPath(folder->path().toStdString()) / ("item" + std::to_string(Item.UniqueId()));
        // A failure is not tested here, as opening the file below then fails and reports it.
        fs::create_directories(dir, ec);
        path = dir / name;
        QFile out(QString::fromStdString(path.string()));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
                static_cast<qint64>(bytes.size()))
          throw std::runtime_error("The copy could not be written: " +
                                   out.errorString().toStdString());
        out.close();
        // Read and written by the user only, and never run as a program.
        out.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // Noted only after the copy is written in full and closed; a failed write has thrown
        // before this.
        Item.NoteOpenedCopy(path);
      } else {
        path = Item.OpenedCopy();
      }
    }
    OpenWebSite(FileLinkOfPath(path.string()));
    return true;
  } catch (const std::exception& e) {
    ShowTaskWarning("Document not opened", "The document could not be opened", e.what());
    return false;
  }
}

QImage OlePagePicture(TOLEItem& Item, int Width) {
  // The width is tested before any sheet is made from it, and a null image tells the caller that
  // there is nothing to draw.
  if (!Item.HasObject() || Width <= 0)
    return {};
  const QImage picture = PictureOf(Item);
  if (!picture.isNull())
    return picture.scaledToWidth(Width, Qt::SmoothTransformation);
  // No picture of the document: a sheet that names it.
  QImage sheet(Width, Width * 7 / 10, QImage::Format_RGB32);
  // A new QImage starts with undefined pixels, so it must be filled before drawing.
  sheet.fill(Qt::white);
  QPainter p(&sheet);
  // The measures grow with the width: 1000 gives a sheet 700 high, a line of 2, letters of 25
  // pixels and a margin of 50. The lower limits keep a narrow sheet legible: at 200 the line is 1
  // and the letters are 8.
  p.setPen(QPen(Qt::black, std::max(1, Width / 400)));
  p.drawRect(sheet.rect().adjusted(0, 0, -1, -1));
  QFont font = p.font();
  font.setPixelSize(std::max(8, Width / 40));
  p.setFont(font);
  p.drawText(sheet.rect().adjusted(Width / 20, Width / 20, -Width / 20, -Width / 20),
             Qt::AlignCenter | Qt::TextWordWrap, DescriptionLines(Item, false).join("\n"));
  return sheet;
}
