#pragma once
// The whole number of a real value, truncated toward zero, in the two
// ranges the viewer needs. NaN gives 0 in both; an infinity gives the end of
// the range.

#include <climits>
#include <cmath>

namespace viewer {

// Kept within the int range: a figure (a sample, a maximum, a set-point).
// Inline: the analysis takes it of samples by the thousand.
inline int wholeOf(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    return int(value); // truncates toward zero
}

// Kept within -1e9 .. 1e9: a position on the chart, so that a plot edge or
// an offset added to it afterwards still fits an int.
inline int wholePosition(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 1.0e9)
        return 1000000000;
    if (value <= -1.0e9)
        return -1000000000;
    return int(value);
}

} // namespace viewer
