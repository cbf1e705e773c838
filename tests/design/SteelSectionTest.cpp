/*
 * Checks single sections built straight from their data records, without a file or the section
 * list: names in their several forms, geometry derived from the record, allowable bending stress
 * and the frame of the section's picture. The helper Section parses a record into the class a test
 * names, and the test compares the results with values worked from the same record. Names depend
 * on a program-wide naming setting and are cached in the section, so the fixture turns the setting
 * off first and a test that changes it must zap the names of sections already built.
 */
#include "design/BS449Tables.h"
#include "design/KVSteelSec.h"
#include "design/SteelSectionList.h"
#include "foundation/Settings.h"
#include "support/IsNear.h"

#include <gtest/gtest.h>
#include <memory>

using kvtest::IsNear;

namespace {

// Data-file records (20-item form) of a few real sections.
const char* const kUB305 = "UB,305,165,40,303.4,165,6,10.2,8.9,265.2,51.3,8500,764,12.9,3.86,560,"
                           "623,0.889,31,0";
// The last item is the centroid distance in cm: 2.3 here becomes the 23 mm used for Zy and the
// offsets of the channel.
const char* const kPFC150 = "PFC,150,75,18,150,75,5.5,10,10,110,22.6,861,131,6.17,2.41,115,132,"
                            "0.944,13.1,2.3";
const char* const kSHS100 = "SHS,100,100,14.7,100,100,5,5,0,85,18.7,279,279,3.86,3.86,55.9,66.4,"
                            "0,0,0";
// The outside diameter stands in both size fields and the wall in both thickness fields, as a
// round section has only one of each.
const char* const kCHS168 = "CHS,168.3,168.3,25.2,168.3,168.3,6.3,6.3,0,0,32.1,1050,1050,5.73,5.73,"
                            "125,165,0,0,0";

// The caller chooses the class, so Kind has to match the family code that starts the record. The
// record must have the 20-item form, as SDF20 is fixed here.
template <class Kind> std::unique_ptr<Kind> Section(const std::string& record) {
  auto s = std::make_unique<Kind>();
  s->ProcessFileDataLine(SDF20, record);
  return s;
}

class SteelSectionTest : public ::testing::Test {
protected:
  SteelSectionTest() {
    ResetSettingsToStart(1920, 1080);
    SetSettingFlag(cvAdvanceSections, false);
  }
  ~SteelSectionTest() override {
    FreeSteelSections();
    ResetSettingsToStart(1920, 1080);
  }
};

} // namespace

TEST_F(SteelSectionTest, SquareHollowSectionNamesBearingLengthAndShearArea) {
  auto shs = Section<TStlSectionSHS>(kSHS100);
  EXPECT_EQ(shs->SecCode(), 'S');
  EXPECT_TRUE(shs->IsHollow() && shs->IsHFSHS() && shs->IsRHS() && shs->IsSHS());
  EXPECT_EQ(shs->Name(), "100x100x5 SHS");
  EXPECT_EQ(shs->TrimName(), "100x100x5 SHS");
  EXPECT_EQ(shs->LongName(), "100 x 100 x 5 SHS");
  EXPECT_THAT(shs->SBL(), IsNear(85, 1e-4)); // B - 3t
  // Half the area, turned from cm2 into mm2: 0.5 x 18.7 x 100 = 935. The text on the next line
  // shows the same sum.
  EXPECT_THAT(shs->ShearArea(), IsNear(935, 1e-3));
  EXPECT_EQ(shs->ShearAreaXP(), "0.5 x 18.7 x 100");
  EXPECT_EQ(shs->Zy(), shs->ZMajor);
  EXPECT_EQ(shs->GetExtendedName(S275), "100 x 100 x 5 HF SHS<-> S275<-><I>  (14.7kg/m)");
  EXPECT_EQ(shs->InfoLine(), "I<\\>x</> = 279 cm<4>   r<\\>y</> = 3.86 cm   Z<\\>x</> = 55.9 "
                             "cm<3>   A = 18.7 cm<2>");
}

TEST_F(SteelSectionTest, CircularHollowSectionIsNamedByDiameterAndWall) {
  auto chs = Section<TStlSectionCHS>(kCHS168);
  EXPECT_EQ(chs->Name(), "168.3x6.3 CHS");
  EXPECT_EQ(chs->TrimName(), "168.3x6.3 CHS");
  // A round section has no flat face to spread a bearing load, so its length is 0 and not a value
  // made from the wall.
  EXPECT_EQ(chs->SBL(), 0.0f);
  EXPECT_THAT(chs->ShearArea(), IsNear(32.1 * 50, 1e-3));
  EXPECT_EQ(chs->ShearAreaXP(), "0.5 x 32.1 x 100");
  EXPECT_EQ(chs->GetExtendedName(S355), "168.3 x 6.3 HF CHS<-> S355<-><I>  (25.2kg/m)");
  EXPECT_THAT(chs->WebSR(), IsNear(168.3 / 6.3, 1e-4));
  EXPECT_EQ(chs->WeightStr(), "(25.2 kg/m) ");
}

TEST_F(SteelSectionTest, WallThicknessTextDropsTrailingZeros) {
  struct Case {
    const char* wall;
    const char* name;
  };
  // Only zeros after the decimal point go, and the point with them: "6.30" gives 6.3, while "10.0"
  // gives 10 and keeps the zero that belongs to the number.
  const Case cases[] = {
      {"5.0", "100x100x5 SHS"}, {"6.30", "100x100x6.3 SHS"}, {"10.0", "100x100x10 SHS"}};
  for (const auto& c : cases) {
    const std::string record = std::string("SHS,100,100,14.7,100,100,") + c.wall + "," + c.wall +
                               ",0,70,18.7,279,279,3.86,3.86,55.9,66.4,0,0,0";
    EXPECT_EQ(Section<TStlSectionSHS>(record)->Name(), c.name);
  }
}

TEST_F(SteelSectionTest, UniversalBeamFollowsTheUkNamingSettingAfterNamesAreZapped) {
  auto ub = Section<TStlSectionI>(kUB305);
  EXPECT_EQ(ub->Name(), "305x165x40 UB");
  EXPECT_EQ(ub->GetExtendedName(S275), "305 x 165 x 40 UB<-> S275");
  SetSettingFlag(cvAdvanceSections, true);
  EXPECT_EQ(ub->Name(), "305x165x40 UB") << "cached until zapped";
  ub->ZapName();
  EXPECT_EQ(ub->Name(), "305x165x40 UKB");
  EXPECT_EQ(ub->LongName(), "305 x 165 x 40 UKB");
  EXPECT_EQ(ub->GetExtendedName(S275), "305 x 165 x 40 UKB<-> S275");
  // Built after the setting was switched on, so it has the UK name at once and needs no zapping.
  auto pfc = Section<TStlSectionCh>(kPFC150);
  EXPECT_EQ(pfc->Name(), "150x75x18 UKPFC");
  EXPECT_EQ(pfc->GetExtendedName(S355), "150 x 75 x 18 UKPFC<-> S355");
}

TEST_F(SteelSectionTest, AdvanceSizesAreMarkedInTheCheckList) {
  auto older = Section<TStlSectionI>(
      "UB,406,140,46,403.2,142.2,6.8,11.2,10.2,360.4,58.6,15700,538,16.4,3.03,778,888,0.871,39,0");
  auto advance = Section<TStlSectionI>("UB,406,140,53,406.6,143.3,7.9,12.9,10.2,360.4,67.9,18300,"
                                       "635,16.4,3.06,899,1030,0.87,34.1,0");
  EXPECT_FALSE(older->IsAdvance());
  EXPECT_TRUE(advance->IsAdvance());
  // The list normally numbers its sections. Here the number is set by hand, as it ends the check
  // list text after the name, width and depth.
  advance->SetIdxNo(17);
  EXPECT_EQ(advance->CheckListName(), "406 x 140 x 53 UB #,143.3,406.6,17");
  older->SetIdxNo(16);
  EXPECT_EQ(older->CheckListName(), "406 x 140 x 46 UB,142.2,403.2,16");
}

TEST_F(SteelSectionTest, RolledSectionGeometryAndStrength) {
  auto ub = Section<TStlSectionI>(kUB305);
  EXPECT_THAT(ub->DT(), IsNear(303.4 / 10.2, 1e-4));
  EXPECT_THAT(ub->SBL(), IsNear(1.6 * 8.9 + 6 + 2 * 10.2, 1e-4)); // 1.6r + t + 2T
  // The 10 turns cm4 over mm into cm3: 764 x 10/82.5 = 92.6.
  EXPECT_THAT(ub->Zy(), IsNear(764 * 10 / 82.5, 1e-3));           // Iy / (B / 2)
  EXPECT_THAT(ub->ShearArea(), IsNear(6 * 303.4, 1e-2));
  EXPECT_EQ(ub->ShearAreaXP(), "6.0 x 303.4");
  EXPECT_THAT(ub->WebSR(), IsNear(265.2 / 6, 1e-4));
  EXPECT_EQ(ub->GetPy(S275), 275);
  EXPECT_EQ(ub->GetPy(S355), 355);
  EXPECT_THAT(ub->GetOffsetAdj(1), IsNear(151.7, 1e-4));
  EXPECT_THAT(ub->GetOffsetAdj(4), IsNear(3, 1e-6));
  EXPECT_EQ(ub->InfoLine(), "D=303.4 mm   B=165.0 mm   t=6.0 mm   T=10.2 mm   I<\\>x</>=8,500 "
                            "cm<4>   r<\\>y</>=3.86 cm   Z<\\>x</>=560 cm<3>   ");
  EXPECT_EQ(ub->NomWt, "40");

  auto pfc = Section<TStlSectionCh>(kPFC150);
  EXPECT_THAT(pfc->SBL(), IsNear(10 + 5.5 + 0.8 * 10, 1e-4)); // T + t + 0.8r
  // Measured to the flange tips, the fibre farthest from the centroid: 75 - 23 = 52 mm, so 131 x
  // 10/52 = 25.2 cm3.
  EXPECT_THAT(pfc->Zy(), IsNear(131 * 10 / (75 - 23.0), 1e-3));
  EXPECT_THAT(pfc->GetOffsetAdj(3), IsNear(23, 1e-4));
  // The centroid lies 17.5 mm outside the inner web face, and the sign shows the side. The beam
  // above gives a positive half web thickness for the same position.
  EXPECT_THAT(pfc->GetOffsetAdj(4), IsNear(-(23 - 5.5), 1e-4));
  // An unknown position throws instead of giving 0, which would pass for a load without
  // eccentricity.
  EXPECT_THROW(pfc->GetOffsetAdj(5), std::logic_error);
  EXPECT_THROW(pfc->GetMomCap(S275), std::logic_error);
}

TEST_F(SteelSectionTest, NominalWeightRoundsHalvesToEven) {
  // The halves are exact in binary, so these are true ties: 40.5 goes down to 40 and 41.5 up to
  // 42, both to the even number.
  const std::pair<const char*, const char*> cases[] = {
      {"40.5", "40"}, {"41.5", "42"}, {"40.4", "40"}};
  for (auto [in, out] : cases) {
    const std::string record =
        std::string("UB,305,165,") + in +
        ",303.4,165,6,10.2,8.9,265.2,51.3,8500,764,12.9,3.86,560,623,0.889,31,0";
    EXPECT_EQ(Section<TStlSectionI>(record)->NomWt, out) << in;
  }
}

TEST_F(SteelSectionTest, AllowableBendingStressComesFromTheTablesOrTable2ForHollowSections) {
  auto ub = Section<TStlSectionI>(kUB305);
  for (TStlGrade gr : {S275, S355}) {
    for (TStlTable table : {Table3, Table4}) {
      for (float lry : {35.0f, 100.0f, 187.5f}) {
        EXPECT_EQ(ub->GetPbc(lry, gr, table), PbcFromTables(ub->DT(), lry, gr, table));
      }
    }
  }
  // D/T 29.75 at L/ry 100 (Table 3a): between 129 (D/T 25) and 125 (D/T 30).
  EXPECT_THAT(ub->GetPbc(100, S275, Table3), IsNear(129 - 4 * (303.4 / 10.2 / 5 - 5), 1e-3));
  // L/ry 300 is the table's last row (Table 3a: 51 at D/T 25, 44 at D/T 30), beyond it nothing.
  EXPECT_THAT(ub->GetPbc(300, S275, Table3), IsNear(51 - 7 * (303.4 / 10.2 / 5 - 5), 1e-3));
  EXPECT_EQ(ub->GetPbc(300.5f, S275, Table3), 0.0f);

  auto shs = Section<TStlSectionSHS>(kSHS100);
  // L/ry 400 is beyond the tables, where the beam above gets 0. A hollow section takes one value
  // for its grade whatever its slenderness.
  EXPECT_EQ(shs->GetPbc(400, S275, Table3), 180.0f);
  EXPECT_EQ(shs->GetPbc(50, S355, Table4), 230.0f);
}

TEST_F(SteelSectionTest, SectionTooSlenderForTheTablesHasNoAllowableBendingStress) {
  // 600 deep with 10 mm flanges: D/T 60, beyond the last column of Tables 3 and 4.
  auto deep = Section<TStlSectionI>(
      "UB,600,100,40,600,100,6,10,10,560,51,20000,200,19.8,1.98,667,780,0.8,60,0");
  EXPECT_FLOAT_EQ(deep->DT(), 60);
  for (float lry : {40.0f, 120.0f, 250.0f}) {
    EXPECT_EQ(deep->GetPbc(lry, S275, Table3), 0.0f) << lry;
    EXPECT_EQ(deep->GetPbc(lry, S355, Table4), 0.0f) << lry;
  }
  // Lets a caller tell a section outside the tables from one whose L/ry is too large, as GetPbc
  // gives 0 for both.
  EXPECT_FALSE(PbcTablesCoverDT(deep->DT()));
}

TEST_F(SteelSectionTest, PictureFrameTakesTheSectionsProportionInsideTheFamilysArea) {
  auto ub = Section<TStlSectionI>(kUB305);
  // The frame is three quarters of the area's height, 120 of 160, and the width follows from the
  // section's true proportion: 65.3, cut to whole pixels.
  const TPixelRect frame = ub->StanchSectionFrame({0, 0, 200, 160});
  EXPECT_EQ(frame.Top, 20);
  EXPECT_EQ(frame.Bottom, 140);
  EXPECT_EQ(frame.Right - frame.Left, 65); // 120 x 165 / 303.4
  EXPECT_EQ((frame.Left + frame.Right) / 2, 100);

  auto chs = Section<TStlSectionCHS>(kCHS168);
  // The area starts at x = 10, so a frame that ignored the left edge would be centred on 100
  // instead of 110.
  const TPixelRect round = chs->StanchSectionFrame({10, 0, 210, 160});
  EXPECT_EQ(round.Left, 50);
  EXPECT_EQ(round.Right, 170);
  EXPECT_EQ(round.Top, 20);
  EXPECT_EQ(round.Bottom, 140);

  auto pfc = Section<TStlSectionCh>(kPFC150);
  const TPixelRect channel = pfc->StanchSectionFrame({0, 0, 400, 80});
  EXPECT_EQ(channel.Top, 10);
  EXPECT_EQ(channel.Bottom, 70);
  EXPECT_EQ(channel.Right - channel.Left, 30); // 60 x 75 / 150, centred in 80 .. 400
  EXPECT_EQ((channel.Left + channel.Right) / 2, 240);
}
