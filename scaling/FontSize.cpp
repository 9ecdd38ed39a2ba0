/*
 * Converts through inches: 13 pixels at 96 per inch are 9.75, so 10 points.
 */
#include "FontSize.h"

#include "ElasticScaling.h"

namespace timer::elastic {

namespace {
constexpr double kPointsPerInch = 72;
}

int PointsFromPixels(int pixels, double pixelsPerInch) {
    return RoundHalfEven(pixels * kPointsPerInch / pixelsPerInch);
}

} // namespace timer::elastic
