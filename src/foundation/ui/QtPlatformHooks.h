// Connects the core's questions about the desktop (installed fonts, system colours, the trash,
// the user's number format, the screen size) to Qt. Called once at start, before the first
// setting is read.
#pragma once

void InstallQtPlatformHooks();
