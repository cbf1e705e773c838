// Warnings of the program's start, kept until it can show them (implemented with the dialog
// routines, Dialogs.cpp).
#pragma once

// The program's start reads its settings before its windows can show anything. Between
// HoldUnshownWarnings and ShowHeldWarnings, every warning or error that finds no service (a
// settings file that cannot be read, a page heading that is a pipe) is kept as well as written
// to the standard error stream; ShowHeldWarnings shows the kept ones, in order, through the
// service then installed, and stops keeping.
void HoldUnshownWarnings();
void ShowHeldWarnings();
