/*
 * Keeps two texts beside each field, the one the item holds and the one shown for it, as dynamic
 * properties on widgets and as item data on table cells. ShowStoredText writes the pair, and
 * StoredTextOf later compares the field's present text with the shown one to choose between the
 * held text and a conversion of what was typed. A field without a pair is treated as typed.
 */
#include "foundation/ui/StoredTextFields.h"

#include "foundation/StrUtils.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidgetItem>
#include <QVariant>

namespace {

// Where a field keeps the held text and what it showed for it.
constexpr const char* kStored = "kvStoredText";
constexpr const char* kShown = "kvShownText";
// These two roles must stay distinct from any other data kept on the same cells.
constexpr int kStoredRole = Qt::UserRole + 41;
constexpr int kShownRole = Qt::UserRole + 42;

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

std::string Of(const QString& Typed, const QVariant& Shown, const QVariant& Stored) {
  const std::string typed = Typed.toStdString();
  // An invalid variant means that nothing was shown through ShowStoredText or that
  // ForgetStoredText cleared it.
  if (!Shown.isValid() || !Stored.isValid())
    return TypedTextToStored(typed);
  return StoredTextFor(typed, Shown.toString().toStdString(), Stored.toString().toStdString());
}

} // namespace

std::string StoredTextFor(const std::string& Typed, const std::string& Shown,
                          const std::string& Stored) {
  // Untouched, the field gives back what the item holds, byte for byte (a held "1,5" read from a
  // file is not turned into 1.5 by opening and applying the editor).
  return Typed == Shown ? Stored : TypedTextToStored(Typed);
}

void ShowStoredText(QLineEdit* Field, const std::string& Stored) {
  const std::string shown = StoredTextOnScreen(Stored);
  // Both properties go in before the text, so a slot on textChanged that calls StoredTextOf finds
  // the new pair.
  Field->setProperty(kStored, Q(Stored));
  Field->setProperty(kShown, Q(shown));
  Field->setText(Q(shown));
}

void ShowStoredText(QComboBox* Field, const std::string& Stored) {
  const std::string shown = StoredTextOnScreen(Stored);
  Field->setProperty(kStored, Q(Stored));
  Field->setProperty(kShown, Q(shown));
  // setEditText has an effect only on an editable combo box.
  Field->setEditText(Q(shown));
}

void ShowStoredText(QTableWidgetItem* Cell, const std::string& Stored) {
  const std::string shown = StoredTextOnScreen(Stored);
  Cell->setData(kStoredRole, Q(Stored));
  Cell->setData(kShownRole, Q(shown));
  Cell->setText(Q(shown));
}

// The cell's visible text stays; from now on StoredTextOf converts it as typed text.
void ForgetStoredText(QTableWidgetItem* Cell) {
  Cell->setData(kStoredRole, QVariant());
  Cell->setData(kShownRole, QVariant());
}

// A source without a held text passes on its invalid variants, which clears any pair the target
// had.
void CopyStoredText(const QTableWidgetItem* From, QTableWidgetItem* To) {
  const QVariant stored = From->data(kStoredRole);
  const QVariant shown = From->data(kShownRole);
  To->setText(From->text());
  To->setData(kStoredRole, stored);
  To->setData(kShownRole, shown);
}

std::string StoredTextOf(const QLineEdit* Field) {
  return Of(Field->text(), Field->property(kShown), Field->property(kStored));
}

std::string StoredTextOf(const QComboBox* Field) {
  return Of(Field->currentText(), Field->property(kShown), Field->property(kStored));
}

std::string StoredTextOf(const QTableWidgetItem* Cell) {
  return Of(Cell->text(), Cell->data(kShownRole), Cell->data(kStoredRole));
}
