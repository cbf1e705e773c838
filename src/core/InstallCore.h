// The composition root of the core: it wires the core units that cannot see each other. The main
// window's request handlers reach the steel section list and the timber grade list, and the beam
// design members reach their bearings, through hooks installed here. This library sits above every
// core library and no core library includes it; the program calls it once at start, and the tools,
// the benchmarks and the tests that run whole projects call it too.
#pragma once

void InstallCoreServices();

// Installs everything the core needs before a project is loaded: the brand record of this build,
// the item kinds with their design members, the services above, the default design data at their
// start values and the settings hook that passes the configuration's default steel grade on
// whenever the preferences are read. The program, the tools, the benchmarks and the tests that
// load whole projects all call it, so that none of them loads a project differently.
void InstallCore();

// Brings the default design data of new members back to the settings' defaults (steel grade,
// section kinds, order, support codes, details, flag level), keeping what the last design left in
// the rest. After the preferences are read, and by the main window on New and on closing a
// project.
void ResetDefaultDesignData();
// Brings every default design data of new members (steel and timber beams, bearings, columns and
// posts) back to its start values, made afresh from the sections loaded, then applies the
// settings' defaults as above: as the program starts, and as every project read from a file
// starts, so that no item of it takes a setting an item of the project open before left.
void StartDefaultDesignData();
