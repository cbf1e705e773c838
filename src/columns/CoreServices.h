// Wiring of the core units that cannot see each other: the main window's request handlers reach
// the steel section list and the timber grade list, and the beam design members reach their
// bearings, through hooks that this top core unit installs. The program calls it once at start;
// tests that run whole projects call it too.
#pragma once

void InstallCoreServices();

// Installs everything the core needs before a project is loaded: the item kinds with their design
// members, the services above. The program, the tools, the benchmarks and the tests that load
// whole projects all call it, so that none of them loads a project differently.
void InstallCore();
