// Parses note-script source into a program tree.
#pragma once

#include "script/ScriptAst.h"

#include <string_view>

// Throws EScriptSyntax (ScriptLexer.h) with the line and column of the first fault.
TScriptProgram ParseScript(std::string_view utf8Source);
