#pragma once
// Where a chart is drawn: the chart page (and images of it) or the printed
// report. The rules that differ between the two read it where they apply;
// ChartTypes.h lists them beside ChartOptions::medium.

namespace viewer {

enum class ChartMedium { Screen, Paper };

} // namespace viewer
