// BS 449-2 allowable stress tables and the rules for reading them.
#include "design/BS449Tables.h"

#include "design/BS449PbcData.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// BS449-2 Table 17: pc for L/r = 0, 1, ..., 180.
constexpr std::array<std::int16_t, 181> kPcGrade43 = {
    170, 169, 169, 168, 168, 167, 167, 166, 166, 165, 165, 164, 164, 163, 163, 162, 162, 161, 160,
    160, 159, 159, 158, 158, 157, 157, 156, 156, 155, 155, 154, 154, 153, 153, 153, 152, 152, 151,
    151, 150, 150, 149, 149, 148, 148, 147, 146, 146, 145, 144, 144, 143, 142, 141, 140, 139, 139,
    138, 137, 136, 135, 134, 133, 131, 130, 129, 128, 127, 126, 124, 123, 122, 120, 119, 118, 116,
    115, 114, 112, 111, 109, 108, 107, 105, 104, 102, 101, 100, 98,  97,  95,  94,  93,  91,  90,
    89,  87,  86,  85,  84,  82,  81,  80,  79,  78,  77,  75,  74,  73,  72,  71,  70,  69,  68,
    67,  66,  65,  64,  63,  62,  62,  61,  60,  59,  58,  57,  57,  56,  55,  54,  54,  53,  52,
    51,  51,  50,  49,  49,  48,  47,  47,  46,  46,  45,  45,  44,  43,  43,  42,  42,  41,  41,
    40,  40,  39,  39,  38,  38,  38,  37,  37,  36,  36,  35,  35,  35,  34,  34,  33,  33,  33,
    32,  32,  32,  31,  31,  31,  30,  30,  30,  29,
};
constexpr std::array<std::int16_t, 181> kPcGrade50 = {
    215, 214, 214, 213, 213, 212, 212, 211, 211, 210, 210, 209, 209, 208, 208, 207, 207, 206, 206,
    205, 205, 204, 204, 203, 203, 202, 202, 201, 201, 200, 200, 199, 199, 198, 197, 197, 196, 196,
    195, 194, 193, 193, 192, 191, 190, 189, 188, 187, 186, 185, 184, 183, 181, 180, 179, 177, 176,
    174, 173, 171, 169, 168, 166, 164, 162, 160, 158, 156, 154, 152, 150, 148, 146, 144, 142, 140,
    138, 135, 133, 131, 129, 127, 125, 123, 121, 119, 117, 115, 113, 111, 109, 107, 106, 104, 102,
    100, 99,  97,  95,  94,  92,  91,  89,  88,  86,  85,  84,  82,  81,  80,  78,  77,  76,  75,
    74,  72,  71,  70,  69,  68,  67,  66,  65,  64,  63,  62,  61,  60,  60,  59,  58,  57,  56,
    55,  55,  54,  53,  52,  52,  51,  50,  50,  49,  48,  48,  47,  47,  46,  45,  45,  44,  44,
    43,  43,  42,  42,  41,  41,  40,  40,  39,  39,  38,  38,  37,  37,  36,  36,  36,  35,  35,
    34,  34,  34,  33,  33,  33,  32,  32,  31,  31,
};

constexpr int kPbcRows = 35;
constexpr int kPbcColumns = 10;

float PbcCell(int block, int row, int column) {
  return kBS449PbcBlocks[static_cast<std::size_t>(block * kPbcRows * kPbcColumns +
                                                  (row - 1) * kPbcColumns + (column - 1))];
}

} // namespace

float PcFromTable17(TStlGrade Gr, float LoverR) {
  // The table's last row, L/r 180, is the clause 33 limit itself: a member there is designed with
  // that row's value; only beyond it (and for not-a-number) is there no pc.
  if (!(LoverR <= 180.0f)) {
    return 0.0f;
  }
  if (LoverR < 0.0f) {
    LoverR = 0.0f;
  }
  const auto& table = Gr == S275 ? kPcGrade43 : kPcGrade50;
  const int i = static_cast<int>(LoverR);
  if (i == 180) {
    return table[180];
  }
  const float lo = table[static_cast<std::size_t>(i)];
  const float hi = table[static_cast<std::size_t>(i) + 1];
  return lo + (LoverR - static_cast<float>(i)) * (hi - lo);
}

bool PbcTablesCoverDT(float DT) {
  return DT < 55.0f;
}

float PbcFromTables(float DT, float Lryy, TStlGrade Gr, TStlTable Table) {
  // The ten columns end at D/T 50 (read up to 55); a deeper D/T would read past the block. The
  // last row, L/ry 300, is the limit a beam may reach: it is read; only beyond it there is no pbc.
  if (!PbcTablesCoverDT(DT) || !(Lryy <= 300.0f)) {
    return 0.0f;
  }
  // Column: D/T = 5c; below D/T 5 the first column, without interpolation.
  const float dt5 = DT / 5.0f;
  int c = 1;
  float fc = 0.0f;
  if (dt5 >= 1.0f) {
    c = static_cast<int>(dt5);
    fc = dt5 - static_cast<float>(c);
  }
  const int c2 = std::min(c + 1, kPbcColumns);

  // Row: L/ry = 5(u + 7) up to 120, then 10(u - 5); below L/ry 40 the first row.
  int u = 1;
  float fr = 0.0f;
  if (Lryy <= 120.0f) {
    const float v = Lryy / 5.0f;
    if (v - 7.0f >= 1.0f) {
      u = static_cast<int>(v - 7.0f);
      fr = v - std::floor(v);
    }
  } else {
    const float v = Lryy / 10.0f;
    u = static_cast<int>(v + 5.0f);
    fr = v - std::floor(v);
  }
  const int u2 = std::min(u + 1, kPbcRows);

  const int block = 2 * static_cast<int>(Gr) + static_cast<int>(Table);
  const float a = PbcCell(block, u, c) - (PbcCell(block, u, c) - PbcCell(block, u2, c)) * fr;
  const float b = PbcCell(block, u, c2) - (PbcCell(block, u, c2) - PbcCell(block, u2, c2)) * fr;
  return a - (a - b) * fc;
}

std::string PbcTableName(TStlGrade Gr, TStlTable Table) {
  std::string name = "Table 3a";
  if (Table == Table4) {
    name[6] = '4';
  }
  if (Gr != S275) {
    name[7] = 'b';
  }
  return name;
}

float HollowSectionPbc(TStlGrade Gr) {
  return Gr == S275 ? 180.0f : 230.0f;
}

std::optional<float> PbcTable2Limit(TStlGrade Gr, float FlangeT) {
  if (Gr == S275) {
    return FlangeT > 40.0f ? std::optional<float>(165.0f) : std::nullopt;
  }
  return FlangeT > 63.0f ? std::optional<float>(215.0f) : std::nullopt;
}

float AllowableShearStress(TStlGrade Gr, float WebT) {
  if (Gr == S275) {
    return WebT <= 40.0f ? 110.0f : 100.0f;
  }
  return WebT <= 63.0f ? 140.0f : 130.0f;
}

float AllowableBearingStress(TStlGrade Gr) {
  return Gr == S275 ? 210.0f : 260.0f;
}
