// The shipped default section data file, checked section by section against its own dimensions,
// so that a transcription slip in a future edit of the file is caught.
#include "design/SteelSectionList.h"
#include "foundation/Settings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

struct Properties {
  double A;  // mm2
  double Ix; // mm4
  double Iy; // mm4
};

// The corner region between an R x R square and its inscribed quarter circle: area, distance of
// its centroid from each straight edge, second moment about its own centroidal axis.
struct Spandrel {
  double a, e, i;
};
Spandrel SpandrelOf(double R) {
  const double pi = std::numbers::pi;
  const double a = (1 - pi / 4) * R * R;
  const double e = (10 - 3 * pi) / (12 - 3 * pi) * R;
  const double iEdge = std::pow(R, 4) * (1 - 5 * pi / 16);
  return {a, e, iEdge - a * e * e};
}

// Rolled I section with four root fillets.
Properties ISection(double D, double B, double t, double T, double r) {
  const Spandrel f = SpandrelOf(r);
  const double yf = D / 2 - T - f.e, xf = t / 2 + f.e;
  return {2 * B * T + (D - 2 * T) * t + 4 * f.a,
          (B * D * D * D - (B - t) * std::pow(D - 2 * T, 3)) / 12 + 4 * (f.i + f.a * yf * yf),
          2 * T * B * B * B / 12 + (D - 2 * T) * t * t * t / 12 + 4 * (f.i + f.a * xf * xf)};
}

// Parallel flange channel with two root fillets; Iy about the centroid.
Properties Channel(double D, double B, double t, double T, double r) {
  const Spandrel f = SpandrelOf(r);
  const double A = 2 * B * T + (D - 2 * T) * t + 2 * f.a;
  const double cy = (B * B * T + (D - 2 * T) * t * t / 2 + 2 * f.a * (t + f.e)) / A;
  const double yf = D / 2 - T - f.e;
  const double iyBack =
      2 * T * B * B * B / 3 + (D - 2 * T) * t * t * t / 3 + 2 * (f.i + f.a * (t + f.e) * (t + f.e));
  return {A, (B * D * D * D - (B - t) * std::pow(D - 2 * T, 3)) / 12 + 2 * (f.i + f.a * yf * yf),
          iyBack - A * cy * cy};
}

// Hot-finished RHS or SHS with the corner radii of EN 10210-2: 1.5t outside, 1.0t inside.
Properties Box(double D, double B, double t) {
  const Spandrel o = SpandrelOf(1.5 * t), in = SpandrelOf(t);
  const double bi = B - 2 * t, hi = D - 2 * t;
  const double yo = D / 2 - o.e, yi = hi / 2 - in.e, xo = B / 2 - o.e, xi = bi / 2 - in.e;
  return {B * D - bi * hi - 4 * o.a + 4 * in.a,
          (B * D * D * D - bi * hi * hi * hi) / 12 - 4 * (o.i + o.a * yo * yo) +
              4 * (in.i + in.a * yi * yi),
          (D * B * B * B - hi * bi * bi * bi) / 12 - 4 * (o.i + o.a * xo * xo) +
              4 * (in.i + in.a * xi * xi)};
}

Properties Tube(double D, double t) {
  const double pi = std::numbers::pi, di = D - 2 * t;
  const double I = pi * (std::pow(D, 4) - std::pow(di, 4)) / 64;
  return {pi * (D * D - di * di) / 4, I, I};
}

Properties FromDimensions(const TBaseStlSection& s) {
  const double D = s.Depth, B = s.Width, t = s.WebT, T = s.FlangeT, r = s.RootRad;
  if (s.IsChannel()) {
    return Channel(D, B, t, T, r);
  }
  if (s.IsCHS()) {
    return Tube(D, t);
  }
  if (s.IsHollow()) {
    return Box(D, B, t);
  }
  return ISection(D, B, t, T, r);
}

} // namespace

TEST(DefaultSteelDataFile, EverySectionsAreaAndSecondMomentsAgreeWithItsDimensions) {
  kvtest::ScriptedDialogs dialogs;
  ResetSettingsToStart(1920, 1080);
  FreeSteelSections();
  std::string file = kvtest::TestDataPath("../../resources/HXDemoSteel.dta").string();
  LoadSteelDataFile(file);
  ASSERT_TRUE(SteelDataLoaded);
  ASSERT_EQ(SteelSectionCount(), 854);
  int checked = 0;
  for (int i = 0; i < SteelSectionCount(); ++i) {
    const TBaseStlSection& s = *SteelSectionAt(i);
    const Properties p = FromDimensions(s);
    // Published properties use the exact fillet and corner geometry: 1 % on area, 1.5 % on I.
    EXPECT_NEAR(s.CSA, p.A / 1e2, 0.01 * p.A / 1e2) << s.Name() << " area (cm2)";
    EXPECT_NEAR(s.IMajor, p.Ix / 1e4, 0.015 * p.Ix / 1e4) << s.Name() << " Ix (cm4)";
    EXPECT_NEAR(s.IMinor, p.Iy / 1e4, 0.015 * p.Iy / 1e4) << s.Name() << " Iy (cm4)";
    EXPECT_NEAR(s.Wt, s.CSA * 0.785f, 1e-4) << s.Name();
    ++checked;
  }
  EXPECT_EQ(checked, 854);
  EXPECT_TRUE(dialogs.tasks.empty());
  FreeSteelSections();
}

TEST(DefaultSteelDataFile, GeometryCheckCatchesASlipInASingleFigure) {
  // 305x165x40 UB as published, then with Ix typed as 8050 instead of 8500.
  const Properties p = ISection(303.4, 165, 6, 10.2, 8.9);
  EXPECT_NEAR(8500, p.Ix / 1e4, 0.015 * p.Ix / 1e4);
  EXPECT_GT(std::fabs(8050 - p.Ix / 1e4), 0.015 * p.Ix / 1e4);
  EXPECT_NEAR(51.3, p.A / 1e2, 0.01 * p.A / 1e2);
  EXPECT_GT(std::fabs(53.1 - p.A / 1e2), 0.01 * p.A / 1e2);
}
