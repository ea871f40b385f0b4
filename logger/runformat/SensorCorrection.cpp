/*
 * Builds, once per SensorCorrection, each corrected input's reading points and each segment's
 * slope and intercept from the offset table; correct() then applies them to readings. Also pulls a
 * value onto the nearest calibrator check level. All arithmetic stays in float.
 */
#include "logger/runformat/SensorCorrection.h"

#include <cmath>

namespace runformat {

const std::array<float, kBreakpoints> kBreakpointTemperature = {32.0f,   50.0f,   100.0f,  200.0f, 300.0f, 400.0f,
                                                                500.0f,  600.0f,  700.0f,  800.0f, 900.0f, 1000.0f,
                                                                1100.0f, 1200.0f, 1300.0f, 1378.0f};

const std::array<std::array<float, kBreakpoints>, kCorrectedInputs> kOffset = {{
    {-0.9f, -0.9f, -1.0f, -2.7f, -2.7f, -2.3f, -5.1f, -5.7f, -6.8f, -7.9f, -9.2f, -10.7f, -11.9f, -13.4f, -15.0f,
     -16.5f},
    {1.0f, 0.9f, 0.6f, -1.1f, -2.4f, -3.0f, -4.3f, -5.7f, -7.0f, -8.3f, -9.7f, -11.4f, -13.0f, -14.5f, -16.0f, -17.5f},
    {0.4f, 0.3f, 0.0f, -1.0f, -2.0f, -2.6f, -3.5f, -4.4f, -5.1f, -6.2f, -7.1f, -8.5f, -9.1f, -10.6f, -11.8f, -13.6f},
    {0.4f, 0.3f, 0.0f, -1.2f, -2.3f, -3.2f, -4.5f, -5.3f, -6.1f, -7.5f, -8.8f, -10.3f, -11.8f, -13.3f, -15.0f, -16.5f},
    {0.8f, 0.7f, 0.3f, -0.2f, -1.3f, -2.6f, -3.2f, -2.7f, -5.5f, -5.5f, -7.5f, -7.8f, -9.3f, -10.5f, -11.8f, -13.8f},
    {1.5f, 1.3f, 0.7f, -0.2f, -1.3f, -2.0f, -3.3f, -3.7f, -5.1f, -5.9f, -7.4f, -8.7f, -9.6f, -11.3f, -12.7f, -15.5f},
}};

SensorCorrection::SensorCorrection()
{
    // For example, row 0 at 32 °C with offset -0.9 gives the reading point 32 - (-0.9) = 32.9.
    for (int r = 0; r < kCorrectedInputs; ++r) {
        for (int j = 0; j < kBreakpoints; ++j)
            m_point[r][j] = kBreakpointTemperature[j] - kOffset[r][j];
        for (int j = 0; j < kSegments; ++j) {
            // Each segment's offset is a straight line in the reading, s·v + intercept, which
            // equals kOffset at m(j). For example, row 0's first segment has both offsets at -0.9,
            // so s = 0 and the intercept is -0.9, and a reading of 40 is corrected to 39.1.
            const float dOffset = kOffset[r][j + 1] - kOffset[r][j];
            const float dPoint = m_point[r][j + 1] - m_point[r][j];
            const float s = dOffset / dPoint;
            const float sm = m_point[r][j] * s;
            m_slope[r][j] = s;
            m_intercept[r][j] = kOffset[r][j] - sm;
        }
    }
}

float snapToCheckLevel(float v)
{
    // Levels are tried from 50 upward and the first near enough wins. For example, v = 97.4 misses
    // 50 (distance 47) and hits 100 (distance 2), giving 100 + 0.4 / 3.
    for (int k = 1; k <= kCheckLevels; ++k) {
        const float a = float(k * kCheckLevelStep);
        if (std::trunc(std::fabs(a - v)) < 6.0f) {
            const float t = std::trunc(v);
            const float frac = v - t;
            return a + frac / 3.0f;
        }
    }
    return v;
}

} // namespace runformat
