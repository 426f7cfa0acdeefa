#pragma once
#include <QStringList>

class QWidget;
struct WindowSession;

// What a user would find wrong in a window as it is drawn:
//  - a caption of a label, button, check box or option button that does not fit the
//    part of its control that shows inside the window, in the font it is drawn in;
//  - two visible controls that overlap, unless the layout lays them over each other;
//  - a text drawn in another font than the program's one font;
//  - a window too narrow for its whole title.
// Each problem is one line naming the control and the sizes.
QStringList lookProblems(const WindowSession& session, QWidget* window);
