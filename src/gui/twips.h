#pragma once

#include <QRect>
#include <QtMath>

namespace kz {

// The window is laid out in twips, 15 to a logical pixel.
inline int tw(int twips)
{
    return qRound(twips / 15.0);
}

inline QRect twRect(int left, int top, int width, int height)
{
    return QRect(tw(left), tw(top), tw(width), tw(height));
}

} // namespace kz
