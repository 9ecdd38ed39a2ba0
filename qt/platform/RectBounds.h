#pragma once

#include "Geometry.h"

#include <QRect>

namespace timer {

// Qt's rectangles and the Qt-free bounds the placement and scaling rules work in.
inline Bounds ToBounds(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}
inline QRect ToRect(const Bounds& b) {
    return {b.left, b.top, b.width, b.height};
}

} // namespace timer
