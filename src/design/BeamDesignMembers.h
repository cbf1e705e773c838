// Installs the makers of a beam's steel and timber design members, so that a beam (beam units)
// owns members of the design units without the beam units depending on them.
#pragma once

// Registers the beam kinds with the item list and the steel and timber member makers with the
// beam. Called once at start by the program and by tools and tests that load beams.
void RegisterBeamDesignMembers();
