// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_ANCHORS_H
#define VARN_PLATFORM_ANCHORS_H

#include <Qt>

class QWidget;

namespace varn::platform {

// Keeps a control's distance to the anchored edges of its parent as the
// parent is resized: anchored left and right it stretches, anchored right
// only it moves. Top and left anchoring is what a control does anyway.
namespace Anchors {

void setAnchors(QWidget *control, Qt::Edges edges);
Qt::Edges anchors(const QWidget *control);

// Takes the parent's current size as the base of the next resize, after
// its children were placed by hand (scaling, for instance).
void rebase(QWidget *parent);

}

} // namespace varn::platform

#endif
