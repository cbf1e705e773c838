// Wiring of the core units that cannot see each other: the main window's request handlers reach
// the steel section list and the timber grade list, and the beam design members reach their
// bearings, through hooks that this top core unit installs. The program calls it once at start;
// tests that run whole projects call it too.
#pragma once

void InstallCoreServices();
