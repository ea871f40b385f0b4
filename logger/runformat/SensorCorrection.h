#pragma once
// The logger's sensor offset correction and the calibrator check-level snap.
// One piece of code for the run viewer (recorded samples) and the logger's
// calibration check (live readings); all arithmetic is single precision, as
// the offsets were measured and published that way.

#include <array>
#include <cstddef>

namespace runformat {

// Breakpoint temperatures (°C) at which the offsets were measured.
inline constexpr int kBreakpoints = 16;
inline constexpr int kSegments = kBreakpoints - 1;
// Logger inputs 1 to 6 have offsets; other inputs are never corrected.
inline constexpr int kCorrectedInputs = 6;

extern const std::array<float, kBreakpoints> kBreakpointTemperature;
// Offsets (true temperature minus reading) per input row 0..5 (inputs 1..6).
extern const std::array<std::array<float, kBreakpoints>, kCorrectedInputs> kOffset;

// Which readings a segment j takes: m(j) <= v < m(j+1), or both bounds
// exclusive (a reading exactly on a reading point then stays uncorrected).
enum class SegmentBounds { LowerInclusive, Exclusive };

// The per-segment slopes and intercepts, computed once and then applied to
// any number of readings.
class SensorCorrection {
public:
    SensorCorrection();

    // The corrected value of reading v taken on input `input` (0-based: 0 is
    // logger input 1). Inputs without a row, and readings outside the table's
    // reading points, come back unchanged.
    float correct(int input, float v, SegmentBounds bounds = SegmentBounds::LowerInclusive) const;

private:
    // Reading points m(j) = T(j) - O(j) of each row: the reading that maps to T(j).
    std::array<std::array<float, kBreakpoints>, kCorrectedInputs> m_point{};
    std::array<std::array<float, kSegments>, kCorrectedInputs> m_slope{};
    std::array<std::array<float, kSegments>, kCorrectedInputs> m_intercept{};
};

// Inline: a run's load corrects up to 288,000 readings.
inline float SensorCorrection::correct(int input, float v, SegmentBounds bounds) const
{
    if (input < 0 || input >= kCorrectedInputs)
        return v;
    const auto &m = m_point[std::size_t(input)];
    for (int j = 0; j < kSegments; ++j) {
        const bool above = bounds == SegmentBounds::Exclusive ? m[std::size_t(j)] < v : m[std::size_t(j)] <= v;
        if (above && v < m[std::size_t(j) + 1]) {
            // Each step is rounded to single precision, as stored.
            const float product = v * m_slope[std::size_t(input)][std::size_t(j)];
            const float shifted = product + m_intercept[std::size_t(input)][std::size_t(j)];
            return shifted + v;
        }
    }
    return v;
}

// Calibrator check levels 50, 100, ... 1350 °C.
inline constexpr int kCheckLevels = 27;
inline constexpr int kCheckLevelStep = 50;

// Pulls v onto the first check level a whose whole-degree distance
// trunc(|a - v|) is below 6: the result is a + (v - trunc(v)) / 3.
// Values near no level come back unchanged.
float snapToCheckLevel(float v);

} // namespace runformat
