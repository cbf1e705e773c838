// A beam turned end for end is the same structure and must design the same. Every beam of the
// hand-worked projects under tests/data is mirrored through the project file (every position x
// becomes span - x, a partial or varying load's ends and intensities swap, and so do the two
// cantilevers' settings, the two bearings and references to R1 and R2), read back through the
// program's loader, designed, and its printed pages compared with the original's: every number
// and every verdict, after R1/R2 and LH/RH are swapped back, allowing a difference in the last
// printed digit.
#include "beam/KVBeam.h"
#include "foundation/StrUtils.h"
#include "projects/ItemCalc.h"
#include "projects/ProjectEnv.h"
#include "projects/ProjectFile.h"
#include "support/WholeProjectFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The projects whose beams are mirrored: the golden and hand-checked ones. Damaged and hostile
// files are left out: their beams are meant not to calculate.
const char* const kProjects[] = {
    "projects/dump/beams/input.kvw",
    "projects/dump/bearings/input.kvw",
    "projects/dump/timber-widths/input.kvw",
    "projects/dump/demo/input.kvw",
    "projects/dump/posts/input.kvw",
    "projects/dump/columns/input.kvw",
    "projects/audit/shear-beside-supports.kvw",
    "projects/audit/bearing-sizes.kvw",
    "projects/all-kinds/ALLKINDS.kvw",
    "projects/braces-in-text.kvw",
    "projects/import/references.kvw",
    "projects/mirror/one-sided.kvw",
};

bool IsBeamKind(TItemTypes w) {
  return w >= whLdOnlyBeam && w <= whStlTimBeam;
}

std::string PosText(double x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", std::fabs(x) < 5e-5 ? 0.0 : x);
  std::string s = buf;
  while (s.back() == '0')
    s.pop_back();
  if (s.back() == '.')
    s.pop_back();
  return s;
}

// Swaps two whole words everywhere in s ("R1" and "R2" are words in "R1:" and "R1comp", not in
// "#3R1", which references are handled by themselves).
std::string SwapWords(const std::string& s, const std::string& a, const std::string& b) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    const bool wordStart = i == 0 || !std::isalnum(static_cast<unsigned char>(s[i - 1]));
    if (wordStart && s.compare(i, a.size(), a) == 0) {
      out += b;
      i += a.size();
    } else if (wordStart && s.compare(i, b.size(), b) == 0) {
      out += a;
      i += b.size();
    } else {
      out += s[i++];
    }
  }
  return out;
}

std::string SwapSides(const std::string& s) {
  return SwapWords(SwapWords(s, "R1", "R2"), "LH", "RH");
}

// What one beam needs to be mirrored: its span and each load's input in file order.
struct BeamShape {
  float Span = 0;
  std::vector<TBeamLoadRec> Loads;
  std::vector<float> From, Thru;
};

// The project file's lines with every mirrored beam turned end for end. Lines are rewritten one
// for one, so the file's line count still holds.
TStrings MirrorLines(const TStrings& in, const std::map<int, BeamShape>& beams) {
  TStrings out;
  int item = 0;
  for (std::string line : in) {
    if (line.starts_with("Item ")) {
      item = std::atoi(line.c_str() + 5);
      if (beams.contains(item))
        line = SwapSides(line);
    }
    const auto it = beams.find(item);
    if (it != beams.end()) {
      const BeamShape& b = it->second;
      const auto value = [&line] { return line.substr(line.find('=') + 1); };
      const auto key = [&line](const std::string& k) { return line.starts_with(k); };
      if (key("ld") && line.size() > 2 && std::isdigit(static_cast<unsigned char>(line[2]))) {
        std::size_t p = 2;
        while (p < line.size() && std::isdigit(static_cast<unsigned char>(line[p])))
          ++p;
        const std::size_t n = std::stoul(line.substr(2, p - 2)) - 1;
        const std::string rest = line.substr(p);
        const TBeamLoadRec& r = b.Loads.at(n);
        const double L = b.Span;
        const bool varying = r.TypChr == 'V';
        const std::string head = line.substr(0, line.find('=') + 1);
        if (rest.starts_with("w1"))
          line = head + (varying ? r.Ld2XP : r.Ld1XP);
        else if (rest.starts_with("w2"))
          line = head + (varying ? r.Ld1XP : r.Ld2XP);
        else if (rest.starts_with("x1"))
          line = head + PosText(r.TypChr == 'P' ? L - b.From[n] : L - b.Thru[n]);
        else if (rest.starts_with("x2"))
          line = head + PosText(L - b.From[n]);
        else if (rest.starts_with("de"))
          line = head + SwapSides(value());
      } else if (key("lj") || line.find("/=") != std::string::npos ||
                 line.find("+ [add desc]=") != std::string::npos) {
        line = line.substr(0, line.find('=') + 1) + SwapSides(value());
      }
      // The two ends' settings and bearings.
      for (const char* pair : {"bf", "bm", "tm", "bb", "tb"}) {
        if (line.starts_with(pair) && line.size() > 2 && (line[2] == '1' || line[2] == '2') &&
            (line[1] != 'm' || line.size() > 3)) {
          if (std::string(pair) == "bm" && line[3] != ' ')
            continue;
          line[2] = line[2] == '1' ? '2' : '1';
          break;
        }
      }
    }
    // A reaction taken from a mirrored beam is taken from its other end.
    for (std::size_t p = line.find('#'); p != std::string::npos; p = line.find('#', p + 1)) {
      std::size_t q = p + 1;
      while (q < line.size() && std::isdigit(static_cast<unsigned char>(line[q])))
        ++q;
      if (q == p + 1 || q + 1 >= line.size() || line[q] != 'R')
        continue;
      if (beams.contains(std::stoi(line.substr(p + 1, q - p - 1))) &&
          (line[q + 1] == '1' || line[q + 1] == '2'))
        line[q + 1] = line[q + 1] == '1' ? '2' : '1';
    }
    out.push_back(line);
  }
  return out;
}

// One printed line reduced to what is compared: its words with each number replaced by "#",
// its numbers, and its verdicts (which stay in the words).
struct Reading {
  std::string Words;
  std::vector<double> Numbers;
  std::vector<int> Decimals;
  std::string Raw;
};

// The columns of a load table row: type, duration, name, the four texts as typed, the two
// reaction parts and the deflection. Empty when the line is no such row.
std::vector<std::string> TableRow(const std::string& markup) {
  std::vector<std::string> f;
  std::size_t a = 0;
  for (std::size_t p = markup.find("<!>"); p != std::string::npos; p = markup.find("<!>", a)) {
    f.push_back(markup.substr(a, p - a));
    a = p + 3;
  }
  f.push_back(markup.substr(a));
  if (f.size() != 10 || f[0].size() != 1 || std::string("UROVP").find(f[0][0]) == std::string::npos)
    return {};
  return f;
}

// Tab stops are layout: a run of them reads as one separator.
std::string Columns(const std::string& markup) {
  std::string s = StripTextCodes(ReplaceAllStr("<!>", "\t", markup));
  std::string out;
  bool tab = false;
  for (char c : s) {
    if (c == '\t') {
      tab = true;
      continue;
    }
    if (tab) {
      while (!out.empty() && out.back() == ' ')
        out.pop_back();
      out += " | ";
      tab = false;
      if (c == ' ')
        continue;
    }
    out += c;
  }
  return out;
}

Reading Read(const std::string& markup, bool mirrored, double span) {
  // A load table row: its first four columns after the name echo what was typed, which the
  // mirror rewrote; what the program worked out is the two reaction parts and the deflection.
  if (const std::vector<std::string> row = TableRow(markup); !row.empty()) {
    Reading r = Read(row[7] + " " + row[8] + " " + row[9], false, span);
    r.Words =
        row[0] + " | " + row[1] + " | " + (mirrored ? SwapSides(row[2]) : row[2]) + " | " + r.Words;
    r.Raw = Columns(markup);
    return r;
  }
  std::string s = Columns(markup);
  if (mirrored) {
    // Positions are measured from R1 on both pages: a mirrored position x reads span - x.
    for (const std::string& tail : {std::string(" m. from R1"), std::string(" (")}) {
      for (std::size_t p = s.find(" at "); p != std::string::npos; p = s.find(" at ", p + 1)) {
        const std::size_t a = p + 4;
        std::size_t e = a;
        while (e < s.size() &&
               (std::isdigit(static_cast<unsigned char>(s[e])) || s[e] == '.' || s[e] == '-'))
          ++e;
        if (e == a || s.compare(e, tail.size(), tail) != 0)
          continue;
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", span - std::atof(s.substr(a, e - a).c_str()));
        s.replace(a, e - a, buf);
      }
    }
    s = ReplaceAllStr("from R1", "from @", s);
    s = SwapSides(s);
    s = ReplaceAllStr("from @", "from R1", s);
  }
  Reading r;
  r.Raw = s;
  // A shear force's sign is its direction along the beam, which mirroring reverses.
  const bool unsignedShear = s.find("S.F.") != std::string::npos;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const bool afterWord =
        i > 0 && (std::isalpha(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '#');
    const bool neg = c == '-' && i + 1 < s.size() && std::isdigit((unsigned char)s[i + 1]) &&
                     (i == 0 || !std::isalnum(static_cast<unsigned char>(s[i - 1])));
    if ((std::isdigit(c) && !afterWord) || neg) {
      std::size_t e = i + (neg ? 1 : 0);
      std::string digits = neg ? "-" : "";
      int dec = -1;
      while (e < s.size() && (std::isdigit(static_cast<unsigned char>(s[e])) ||
                              (s[e] == ',' && e + 3 < s.size() + 1 && dec < 0) ||
                              (s[e] == '.' && dec < 0 && e + 1 < s.size() &&
                               std::isdigit(static_cast<unsigned char>(s[e + 1]))))) {
        if (s[e] == '.')
          dec = 0;
        else if (std::isdigit(static_cast<unsigned char>(s[e])) && dec >= 0)
          ++dec;
        if (s[e] != ',')
          digits += s[e];
        ++e;
      }
      double v = std::atof(digits.c_str());
      r.Numbers.push_back(unsignedShear ? std::fabs(v) : v);
      r.Decimals.push_back(std::max(dec, 0));
      r.Words += "#";
      i = e;
    } else {
      r.Words += s[i++];
    }
  }
  // A line that names both ends names them in the other order on the other page; its numbers
  // are compared in ascending order anyway.
  const auto both = [&r](const char* a, const char* b, const char* as) {
    if (SwapWords(r.Words, a, b) != r.Words && r.Words.find(a) != std::string::npos &&
        r.Words.find(b) != std::string::npos)
      r.Words = ReplaceAllStr(b, as, ReplaceAllStr(a, as, r.Words));
  };
  both("R1", "R2", "R*");
  both("LH", "RH", "*H");
  // Equal ends are printed once, named R1 (a bearing, the largest shear found first at R1),
  // whichever way the beam is drawn: the end a line names is not compared, its numbers are.
  r.Words = ReplaceAllStr("R2", "R*", ReplaceAllStr("R1", "R*", r.Words));
  // The uplift check's mark points at its value: left of it at R1, right of it at R2.
  r.Words = ReplaceAllStr("<- N.B.", "N.B.", ReplaceAllStr("N.B.->", "N.B.", r.Words));
  return r;
}

// A page as the comparison sees it: its non-empty lines, read.
// The bearing lengths of the two ends are one statement over two lines, the first captioned:
// they are read as one line.
std::vector<Reading> ReadPage(const TStrings& lines, bool mirrored, double span) {
  std::vector<Reading> page;
  for (const std::string& l : lines) {
    Reading r = Read(l, mirrored, span);
    if (r.Words.find_first_not_of(" |") == std::string::npos)
      continue;
    if (r.Words.starts_with("(subject to adequate support under bearing)") && !page.empty() &&
        page.back().Words.starts_with("Minimum bearing lengths:")) {
      Reading& first = page.back();
      first.Words += " " + r.Words;
      first.Raw += " / " + r.Raw;
      first.Numbers.insert(first.Numbers.end(), r.Numbers.begin(), r.Numbers.end());
      first.Decimals.insert(first.Decimals.end(), r.Decimals.begin(), r.Decimals.end());
      continue;
    }
    page.push_back(std::move(r));
  }
  return page;
}

// The numbers of a line agree when each pair differs by at most one unit of the last printed
// digit, taken in ascending order: a line that names both ends lists them in the other order.
bool SameNumbers(const Reading& a, const Reading& b) {
  if (a.Numbers.size() != b.Numbers.size())
    return false;
  std::vector<std::pair<double, int>> x, y;
  for (std::size_t i = 0; i < a.Numbers.size(); ++i) {
    x.emplace_back(a.Numbers[i], a.Decimals[i]);
    y.emplace_back(b.Numbers[i], b.Decimals[i]);
  }
  std::sort(x.begin(), x.end());
  std::sort(y.begin(), y.end());
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double unit = std::pow(10.0, -std::min(x[i].second, y[i].second));
    if (std::fabs(x[i].first - y[i].first) > unit * 1.0001)
      return false;
  }
  return true;
}

// The same words in another order: a line that follows the beam from left to right ("DL+LL on
// LH cant and span", "on span and RH cant") or puts a mark on the value's other side. Blanks
// count, so a line that differs by a space is still told.
std::string WordsInAnyOrder(const std::string& words) {
  std::vector<std::string> tokens;
  std::size_t a = 0;
  for (std::size_t p = words.find(' '); p != std::string::npos; p = words.find(' ', a)) {
    tokens.push_back(words.substr(a, p - a));
    a = p + 1;
  }
  tokens.push_back(words.substr(a));
  std::sort(tokens.begin(), tokens.end());
  std::string key;
  for (const std::string& t : tokens)
    key += t + "\x1f";
  return key;
}

// The differences between two pages as text, empty when they read the same. Lines are matched
// by their words; lines with the same words are matched in order of their numbers, so that the
// left cantilever's lines on one page meet the right one's on the other. Lines left over are
// matched once more by their words in any order.
std::string Differences(const std::vector<Reading>& a, const std::vector<Reading>& b) {
  const auto byNumbers = [](const Reading* p, const Reading* q) {
    std::vector<double> x = p->Numbers, y = q->Numbers;
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
    return x < y;
  };
  std::string out;
  const auto pass = [&](const std::vector<const Reading*>& a, const std::vector<const Reading*>& b,
                        auto keyOf, std::vector<const Reading*>* leftA,
                        std::vector<const Reading*>* leftB) {
    std::map<std::string, std::pair<std::vector<const Reading*>, std::vector<const Reading*>>> g;
    for (const Reading* r : a)
      g[keyOf(r->Words)].first.push_back(r);
    for (const Reading* r : b)
      g[keyOf(r->Words)].second.push_back(r);
    for (auto& [k, v] : g) {
      auto& [x, y] = v;
      std::sort(x.begin(), x.end(), byNumbers);
      std::sort(y.begin(), y.end(), byNumbers);
      const std::size_t n = std::min(x.size(), y.size());
      for (std::size_t i = 0; i < n; ++i)
        if (!SameNumbers(*x[i], *y[i]))
          out += "  original: " + x[i]->Raw + "\n  mirrored: " + y[i]->Raw + "\n";
      for (std::size_t i = n; i < x.size(); ++i)
        leftA->push_back(x[i]);
      for (std::size_t i = n; i < y.size(); ++i)
        leftB->push_back(y[i]);
    }
  };
  std::vector<const Reading*> pa, pb, la, lb, ra, rb;
  for (const Reading& r : a)
    pa.push_back(&r);
  for (const Reading& r : b)
    pb.push_back(&r);
  pass(
      pa, pb, [](const std::string& w) { return w; }, &la, &lb);
  pass(la, lb, WordsInAnyOrder, &ra, &rb);
  for (const Reading* r : ra)
    out += "  original: " + r->Raw + "\n  mirrored: (none)\n";
  for (const Reading* r : rb)
    out += "  original: (none)\n  mirrored: " + r->Raw + "\n";
  return out;
}

class BeamMirror : public WholeProjectFixture {
protected:
  // A project's beams designed as drawn and turned end for end.
  struct Turned {
    std::map<int, TStrings> Before, After;
    std::map<int, BeamShape> Shapes;
  };
  Turned Turn(const char* project) {
    Turned t;
    EXPECT_TRUE(Load(kvtest::TestDataPath(project)));
    t.Before = Pages();
    t.Shapes = Shapes();
    TStrings saved;
    ProjectItems().AddSaveLines(saved);
    const fs::path dir = fs::temp_directory_path() / ("kv-mirror-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / fs::path(project).filename();
    EXPECT_TRUE(WriteFileReplacing(file, LinesToFileBytes(MirrorLines(saved, t.Shapes))));
    ProjectItems().ZapItems();
    DispatchPostedMessages();
    EXPECT_TRUE(Load(file)) << Said();
    t.After = Pages();
    ProjectItems().ZapItems();
    DispatchPostedMessages();
    fs::remove_all(dir);
    return t;
  }

  // Every calculating item designed in list order, so that a reaction brought forward is the
  // designed one; then each beam's printed pages and summary.
  std::map<int, TStrings> Pages() {
    TItemList& items = ProjectItems();
    for (int i = 0; i < items.Count(); ++i)
      if (auto* calc = dynamic_cast<TCalcItem*>(items.ItemAt(i)))
        calc->Recalc(true);
    std::map<int, TStrings> pages;
    for (int i = 0; i < items.Count(); ++i) {
      TBaseItem* item = items.ItemAt(i);
      if (!IsBeamKind(item->What()))
        continue;
      TStrings p = item->DefPrintLines();
      if (item->What() == whStlTimBeam) {
        const TStrings t = item->GetPrintLines(16);
        p.insert(p.end(), t.begin(), t.end());
      }
      item->AddSummaryLines(p);
      pages[item->Id()] = std::move(p);
    }
    return pages;
  }
  // The beams that can be turned: a cantilever-only member is held as a right-hand cantilever
  // whichever way it is drawn, and a beam that is not calculated has no positions to mirror.
  std::map<int, BeamShape> Shapes() {
    std::map<int, BeamShape> shapes;
    TItemList& items = ProjectItems();
    for (int i = 0; i < items.Count(); ++i) {
      auto* beam = dynamic_cast<TBeam*>(items.ItemAt(i));
      if (beam == nullptr || !IsBeamKind(beam->What()))
        continue;
      TBeamLoadList& L = beam->Loads();
      if (!L.IsBeam() || !(L.Span() > 0) || !L.LengthsValid())
        continue;
      BeamShape s;
      s.Span = L.Span();
      for (int k = 0; k < L.Count(); ++k) {
        s.Loads.push_back(L.GetLoad(k)->Data());
        s.From.push_back(L.GetLoad(k)->FromVal());
        s.Thru.push_back(L.GetLoad(k)->ThruVal());
      }
      shapes[beam->Id()] = std::move(s);
    }
    return shapes;
  }
};

TEST_F(BeamMirror, EveryBeamDesignsTheSameTurnedEndForEnd) {
  int compared = 0;
  std::string faults;
  for (const char* project : kProjects) {
    SCOPED_TRACE(project);
    const Turned t = Turn(project);
    for (const auto& [id, shape] : t.Shapes) {
      ASSERT_TRUE(t.After.contains(id));
      const std::string d = Differences(ReadPage(t.Before.at(id), false, shape.Span),
                                        ReadPage(t.After.at(id), true, shape.Span));
      if (!d.empty())
        faults += std::string(project) + " item " + std::to_string(id) + ":\n" + d;
      ++compared;
    }
  }
  EXPECT_EQ(faults, "");
  // Every project above holds beams to turn; a reader that lost them would pass with nothing.
  EXPECT_GE(compared, 40);
}

// The one-sided project by hand, both ways.
TEST_F(BeamMirror, TheOneSidedCasesReadAsWorkedByHand) {
  const Turned t = Turn("projects/mirror/one-sided.kvw");
  ASSERT_EQ(t.Shapes.size(), 4u);
  EXPECT_EQ(Said(), ""); // read and turned without a word
  const auto holds = [](const TStrings& page, const std::string& line) {
    return std::find(page.begin(), page.end(), line) != page.end();
  };
  for (const auto* pages : {&t.Before, &t.After}) {
    SCOPED_TRACE(pages == &t.Before ? "as drawn" : "turned");
    // Item 1, C16 75 x 200, one member: 5.7 kN imposed at the tip of a 0.8 m cantilever hogs
    // 5.7 x 0.8 = 4.56 kNm over its support; z = 75 x 200^2/6 = 500 cm3, 4.56 x 1000/500 =
    // 9.12 N/mm2 > 5.3 x 1.00 x (300/200)^0.11 x 1.0 = 5.54 N/mm2. The span's own moment, its
    // imposed cantilever load left off, is 0.5 x 3^2/8 = 0.56 kNm: the span line takes the root.
    EXPECT_TRUE(holds(pages->at(1), "Applied bending stress, <*>s<-><\\>m,a</> = 4.56 x 1000/500 = "
                                    "9.12 N/mm<2> <e>FAIL<->"));
    const bool asDrawn = pages == &t.Before;
    const std::string side = asDrawn ? "RH" : "LH";
    // Its tip: 5.7 x 0.8^3/3 = 0.973 for the cantilever, plus the support's turn 4.56 x 3/3
    // times 0.8 = 3.648, less the dead span load's 0.5 x 3^3/24 x 0.8 = 0.45: 4.17 kNm3. E 5800
    // (C16, one member), I = 75 x 200^3/12 = 5,000 cm4: 14.4 mm > 0.006 x 800 = 4.8 mm.
    EXPECT_TRUE(holds(pages->at(1), side +
                                        " cantilever deflection (LL on cantilevers only) = 4.17 x "
                                        "10<8>/(5,800 x 5,000) = 14.4 mm  (0.0180 L)  > 0.006L "
                                        "<e>FAIL<->"));
    // The span's own 0.56 kNm is less than the root's 4.56 kNm: a warning, for one cantilever.
    EXPECT_TRUE(holds(pages->at(1), "<!><n>N.B. Span B.M.<!>may be greater if span unloaded and "
                                    "cantilever loaded"));
    // Item 3: 10 kN at the tip of a 1.0 m cantilever, 1 kN/m on 3 m: R1 = 1.5 + 10 x 4/3 =
    // 14.83 kN; the largest shear is the tip load, -10 kN just outside R1.
    EXPECT_TRUE(holds(pages->at(3), std::string("<!>Maximum S.F. =<!>") +
                                        (asDrawn ? "-10.00 kN at R1" : "10.00 kN at R2") +
                                        " (unfactored) <n>"));
    // Item 4: 20 kN/m on 4 m and 2 kN at the tip of a 0.5 m cantilever: R1 = 40 + 2 x 4.5/4 =
    // 42.25 kN, the shear just inside R1 42.25 - 2 = 40.25 kN, larger than R2 = 39.75 kN.
    EXPECT_TRUE(holds(pages->at(4), std::string("<!>Maximum S.F. =<!>") +
                                        (asDrawn ? "40.2 kN at R1" : "-40.2 kN at R2") +
                                        " (unfactored) <n>"));
  }
}

} // namespace
