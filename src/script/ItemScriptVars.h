// The names every project item gives its note scripts: the product code, pi, the dialog-result
// and message constants, and the item's window title and project-manager line.
#pragma once

class TBaseItem;
class TScriptEngine;

// Registers the item's constants and variables. "WindowTitle" and "PrjMgrLine" are bound to the
// item's ScriptCaption and ScriptPrjMgrLine; a test run rebinds them to variables of its own
// (TestRunScript), so that only a real run changes the item.
void SetItemScripterVars(TScriptEngine& Engine, TBaseItem& Item);
