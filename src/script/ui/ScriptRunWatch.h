// Runs a note script on the GUI thread without freezing the window. A run the user asked for (the
// "Test script" button, choosing the Output tab of a note) has the engine's whole budget; once it
// has taken half a second a small window with a "Stop" button shows, and the program's events are
// handled while the script runs, so that the window repaints and the user can stop the run. A run
// that only refreshes what is on show (an item editor opening on its Output tab) is held to half
// a second and handles no events: it cannot freeze the window, and nothing can happen during it.
#pragma once

#include "script/ScriptEngine.h"

#include <cstdint>
#include <functional>

class QWidget;

// How long a run nobody asked for may take; also how long an asked run goes before it offers Stop.
inline constexpr std::int64_t ScriptQuickRunMilliseconds = 500;

// Runs Run (which runs Engine) under that watch; the engine's budget and progress function are
// as they were afterwards.
TScriptRunResult WatchedScriptRun(QWidget* Owner, TScriptEngine& Engine, bool UserAsked,
                                  const std::function<TScriptRunResult()>& Run);
