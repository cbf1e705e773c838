// The section-type check boxes: see SectionTypeBoxes.h.
#include "beam/ui/SectionTypeBoxes.h"

#include "projects/SteelFuncs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>

namespace {
// Turns a string of section class letters into a grid of captioned check boxes, box i standing for
// letter i of the string as it is handed back.
constexpr std::size_t MostSectionTypes = 19;
constexpr int MostColumns = 6;
constexpr int RowsPerColumn = 3;
} // namespace

std::vector<QCheckBox*> CreateSectionTypeCheckBoxes(QGroupBox* Box, std::string Prefix,
                                                    std::string& Letters) {
  if (Letters.empty())
    Letters = SectionClassLetters;
  if (Letters.size() > MostSectionTypes)
    Letters.resize(MostSectionTypes);
  if (Prefix.empty())
    Prefix = "cbStlSec";
  auto* grid = qobject_cast<QGridLayout*>(Box->layout());
  if (grid == nullptr)
    grid = new QGridLayout(Box);
  const int n = static_cast<int>(Letters.size());
  // Seven letters give 3 columns of 3 rows; 19 would need 7 columns, are held to 6, and so take 4
  // rows. The floor of 1 keeps the next line from dividing by zero when there are no letters.
  const int columns = std::min(MostColumns, std::max(1, (n + RowsPerColumn - 1) / RowsPerColumn));
  const int rows = std::max(1, (n + columns - 1) / columns);
  std::vector<QCheckBox*> boxes;
  for (int i = 0; i < n; ++i) {
    const std::string caption = SectionClassAbbrev(Letters[static_cast<std::size_t>(i)]);
    auto* cb = new QCheckBox(QString::fromStdString(caption), Box);
    cb->setObjectName(QString::fromStdString(Prefix + std::to_string(i + 1)));
    cb->setToolTip(QString::fromStdString(SectionClassName(Letters[static_cast<std::size_t>(i)])));
    cb->setEnabled(!caption.empty());
    QFont f = cb->font();
    // A font sized in pixels reports a point size of -1; it fails this test and keeps its size.
    if (f.pointSizeF() > 2)
      f.setPointSizeF(f.pointSizeF() - 1);
    cb->setFont(f);
    grid->addWidget(cb, i % rows, i / rows);
    boxes.push_back(cb);
  }
  return boxes;
}
