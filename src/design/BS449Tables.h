// Allowable stresses of BS 449-2 that steel beam and column design read: pc (Table 17), pbc
// (Tables 3a, 4a, 3b, 4b with the Table 2 limits), and the fixed shear and bearing stresses.
// Grade 43 is S275 and grade 50 is S355. Stresses in N/mm2.
#pragma once

#include "projects/SteelFuncs.h"

#include <optional>
#include <string>

// BS449-2 Table 17: pc at slenderness L/r, interpolated linearly; L/r 180 reads the last row;
// beyond it (or for not-a-number) 0.
float PcFromTable17(TStlGrade Gr, float LoverR);

// BS449-2 Tables 3 and 4: pbc of a rolled section from its D/T and L/ry, interpolated in both.
// D/T below 5 reads the D/T 5 column and L/ry below 40 the L/ry 40 row. Outside the tables (L/ry
// above 300, L/ry 300 itself being the last row read, D/T of 55 or more, or a value that is not a
// number) the answer is 0: the caller must then treat the section as outside the program's limits.
float PbcFromTables(float DT, float Lryy, TStlGrade Gr, TStlTable Table);

// True when the D/T of a rolled section lies within the columns of Tables 3 and 4 (below 55).
bool PbcTablesCoverDT(float DT);

// "Table 3a", "Table 4a", "Table 3b" or "Table 4b".
std::string PbcTableName(TStlGrade Gr, TStlTable Table);

// BS449-2 Table 2: pbc of a hollow section, 180 (grade 43) or 230 (grade 50).
float HollowSectionPbc(TStlGrade Gr);

// BS449-2 Table 2: the upper limit on pbc read from Tables 3 and 4 for thick flanges: 165 when T
// exceeds 40 mm (grade 43), 215 when T exceeds 63 mm (grade 50); none for thinner flanges. The
// limit applies only when the table value exceeds it.
std::optional<float> PbcTable2Limit(TStlGrade Gr, float FlangeT);

// BS449-2 Table 11: average shear stress ps by web thickness in mm.
float AllowableShearStress(TStlGrade Gr, float WebT);

// BS449-2 Table 9: bearing stress pb.
float AllowableBearingStress(TStlGrade Gr);
