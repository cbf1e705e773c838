// The script names an item registers.
#include "script/ItemScriptVars.h"

#include "projects/ItemBase.h"
#include "script/ScriptEngine.h"

// Fills the engine with fixed constants and two variables ahead of a script run. The variables are
// bound by reference, so Item has to outlive these registrations; a name registered again later
// replaces the entry made here.
void SetItemScripterVars(TScriptEngine& Engine, TBaseItem& Item) {
  Engine.AddConstant("ProductCode", "KV");
  Engine.AddConstant("pi", 3.1415926535897932385);
  Engine.AddConstant("mrOK", 1);
  Engine.AddConstant("mrCancel", 2);
  Engine.AddConstant("mrYes", 6);
  Engine.AddConstant("mrNo", 7);
  Engine.AddConstant("mtWarning", 0);
  Engine.AddConstant("mtError", 1);
  Engine.AddConstant("mtInformation", 2);
  Engine.AddConstant("mtConfirmation", 3);
  Engine.AddConstant("mbYes", 0);
  Engine.AddConstant("mbNo", 1);
  Engine.AddConstant("mbOK", 2);
  Engine.AddConstant("mbCancel", 3);
  Engine.AddConstant("mbYesNo", 13);
  Engine.AddVariable("WindowTitle", Item.ScriptCaption);
  Engine.AddVariable("PrjMgrLine", Item.ScriptPrjMgrLine);
}
