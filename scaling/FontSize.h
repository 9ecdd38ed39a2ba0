#pragma once

namespace timer::elastic {

// A design font is given by its character height in pixels; its size in points depends on
// the screen: the pixels at its pixels per inch, to the nearest point (an exact half to
// the even neighbour). 11 and 40 pixels are 8 and 30 points at 96 pixels per inch.
int PointsFromPixels(int pixels, double pixelsPerInch);

} // namespace timer::elastic
