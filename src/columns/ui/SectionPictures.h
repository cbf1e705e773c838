// The section pictures of columns and posts: what the core asks for through its picture hooks (a
// JPEG of the section at a size, the drawing on the print canvas) and the page of the section
// drawing printed after a column's or post's calculation.
#pragma once

#include <QImage>

class QPainter;
class QRect;
class TBaseItem;
class TKVTimberPost;

// Draws the post's section inside R: the rectangle of b by d that the post works out at the
// largest scale its frame allows, in a timber colour, the joints of a post of 2 to 4 members
// across its width, its width under it and its depth beside it (mm). Nothing before the post's
// first design gives it a size.
void DrawPostSection(QPainter& Painter, TKVTimberPost& Post, const QRect& R);

// Sets the core's picture hooks to these drawings; Uninstall clears them.
void InstallSectionPictures();
void UninstallSectionPictures();

// The page of Item's section drawing for printing, drawn at print resolution through the item's
// own PrintDiag on the print canvas; a null image for items without a section drawing.
QImage PrintedSectionPicture(TBaseItem& Item);
