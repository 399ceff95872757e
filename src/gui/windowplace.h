#pragma once

class QWidget;

namespace kz {

// Moves a top-level window that is about to be shown so that its frame is
// centred on the frame of `over`, kept inside the screen. A window's frame is
// not known before it is first shown, so the frame of `over` stands in for it.
void placeCentred(QWidget *window, const QWidget *over);

} // namespace kz
