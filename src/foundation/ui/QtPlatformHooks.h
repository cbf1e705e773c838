// Connects the core's questions about the desktop (installed fonts, system colours, the trash,
// the user's number format, the screen size) to Qt. Called once at start, before the first
// setting is read. It also makes every tooltip show its text as text, never as markup.
#pragma once

#include <QString>

void InstallQtPlatformHooks();

// The one place the program's number formats are set (InstallQtPlatformHooks calls it): the C
// library reads and writes numbers with "." whatever the locale, the screen's decimal and
// thousands separators are the system locale's, and a "." typed into a number spin box is its
// decimal point.
void InstallScreenNumberFormat();
// A tooltip text as the toolkit must be given it to show it as it reads: a text that would be
// taken for markup comes back escaped inside a paragraph that keeps its lines; any other as it is.
QString PlainToolTipShown(const QString& Tip);
