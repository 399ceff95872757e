#include "gui/windowplace.h"

#include <QScreen>
#include <QWidget>

namespace kz {

void placeCentred(QWidget *window, const QWidget *over)
{
    if (!window || !over)
        return;
    const QRect outer = over->frameGeometry();
    const QRect inner = over->geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    QRect place(QPoint(), window->size().grownBy(frame));
    place.moveCenter(outer.center());
    if (const QScreen *screen = over->screen()) {
        const QRect area = screen->availableGeometry();
        place.moveLeft(qBound(area.left(), place.left(),
                              qMax(area.left(), area.right() - place.width() + 1)));
        place.moveTop(qBound(area.top(), place.top(),
                             qMax(area.top(), area.bottom() - place.height() + 1)));
    }
    window->move(place.topLeft());
}

} // namespace kz
