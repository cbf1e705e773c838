// Fields that edit a number or expression an item holds. The item holds the text in file form
// ("." the decimal point); the field shows it in the screen's form and gives back, at Apply, the
// held text itself while the field still shows it, else what was typed in file form.
#pragma once

#include <string>

class QComboBox;
class QLineEdit;
class QTableWidgetItem;

// Shows Stored in the field (StoredTextOnScreen) and remembers both.
void ShowStoredText(QLineEdit* Field, const std::string& Stored);
void ShowStoredText(QComboBox* Field, const std::string& Stored);
void ShowStoredText(QTableWidgetItem* Cell, const std::string& Stored);

// A cell given a text of its own (a new load's "0" or "L", a cleared cell) forgets the held one;
// a cell moved or copied takes the other's text and held text with it.
void ForgetStoredText(QTableWidgetItem* Cell);
void CopyStoredText(const QTableWidgetItem* From, QTableWidgetItem* To);

// The text the item is to hold for what the field shows now: the held text while the field
// still shows what ShowStoredText put in, else the field's text through TypedTextToStored.
std::string StoredTextOf(const QLineEdit* Field);
std::string StoredTextOf(const QComboBox* Field);
std::string StoredTextOf(const QTableWidgetItem* Cell);
// The same for a text a field shows, with what was shown for Stored.
std::string StoredTextFor(const std::string& Typed, const std::string& Shown,
                          const std::string& Stored);
