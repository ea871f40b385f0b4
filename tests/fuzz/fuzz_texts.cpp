// The text parsers and formatters on any text: numbers, run dates and clock
// times, the hex frames of the logger line, and the paste, oven, recipe and
// product rules.

#include "FuzzInput.h"
#include "catalogue/core/OvenRules.h"
#include "catalogue/core/PasteChart.h"
#include "catalogue/core/PasteRecord.h"
#include "logger/core/LoggerDialogValues.h"
#include "logger/core/LoggerFrame.h"
#include "logger/core/PortDiscovery.h"
#include "logger/runformat/RunFormat.h"
#include "recipes/core/ProductRules.h"
#include "recipes/core/RecipeRules.h"
#include "recipes/core/SetPointLayout.h"
#include "report/core/Report.h"
#include "shell/core/TextConv.h"
#include "shell/db/SqlScript.h"
#include "viewer/core/Cursor.h"
#include "viewer/core/RunDetails.h"
#include "viewer/core/RunExport.h"

#include <cmath>

// Takes a sample number and four text lines from the input and hands the same texts to each parser
// and formatter; most calls only have to return without a fault, and the checks pin the round
// trips and the agreements between them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::Input in(data, size);
    const int sample = int(in.u32());
    const QString a = in.line(), b = in.line(), c = in.line(), d = in.line();
    const QByteArray bytes = a.toUtf8();

    // Numbers.
    const double value = conv::asciiToDouble(a);
    // This holds for any parse result except NaN, so a text that reads as NaN fails here.
    FUZZ_CHECK(std::isfinite(value) || std::isinf(value));
    // The byte-array overload has to agree with the QString one on the same text in UTF-8.
    FUZZ_CHECK(conv::asciiToDouble(bytes) == value);
    FUZZ_CHECK(logger::leadingInt(a) == conv::asciiToInt(a));
    const QString real = conv::realToText(value);
    // Even huge or tiny values must come out in plain digits, with no exponent.
    FUZZ_CHECK(!real.contains(QLatin1Char('e')));
    conv::format("%3.1f %1.2f %05d", value, value, conv::asciiToInt(b));
    logger::realText(value);
    logger::readingText(float(value));

    // Run dates, clock times and time stamps.
    if (const auto date = runformat::readRunDate(a))
        FUZZ_CHECK(runformat::readRunDate(viewer::runDateText(date->day, date->time)) == date);
    // Neither the period nor the sample number is limited, so the cursor texts must cope with
    // zero, negative, NaN or infinite periods and with negative samples.
    const float period = float(conv::asciiToDouble(b));
    viewer::cursorClockTime(a, sample, period);
    viewer::cursorClockDate(a, sample, period);
    viewer::sampleTimestamp(a, sample, period);
    viewer::spanText(sample);
    viewer::isValidKey(a);

    // The logger line's hex frames.
    const std::string hex = bytes.toStdString();
    const logger::Bytes frame = logger::HexTextToBytes(hex);
    logger::bytesToHexText(frame);
    // clockFromBytes reads six bytes, so a shorter frame is not passed to it.
    if (frame.size() >= 6)
        logger::clockFromBytes(logger::ByteView(frame.data(), 6));

    // Oven rules.
    catalogue::checkNumber(a);
    catalogue::zoneLength(a);
    catalogue::newZoneLength(a);
    catalogue::checkLengths({a, b, c, d});

    // Paste rules and chart.
    catalogue::pasteTypeCode(a);
    catalogue::pasteTypeName(a);
    // Each of pages 0 to 6 is asked for its boxes, and a value is formatted back only when a box
    // accepts it.
    for (int page = 0; page <= 6; ++page)
        for (const catalogue::PasteBox &box : catalogue::pasteWizardBoxes(page))
            if (const auto accepted = catalogue::acceptPasteValue(value, box))
                catalogue::pasteBoxText(*accepted);
    const float f = float(value);
    catalogue::pasteChartGeometry(conv::asciiToInt(a), float(conv::asciiToDouble(b)), float(conv::asciiToDouble(c)),
                                  float(conv::asciiToDouble(d)));
    catalogue::pasteChartY(f, float(conv::asciiToDouble(b)));

    // Recipe and product rules.
    recipes::formatSpeed(f);
    recipes::speedEditText(f);
    recipes::airFromText(a);
    recipes::sameFromText(a);
    // sample can be negative after the int cast, so sample % 64 ranges from -63 to 63.
    recipes::setPointPairs(sample % 64);
    recipes::samplePeriodText(a);
    recipes::probeMarkerRect(a, b, c, d);
    recipes::colourFromTexts(a, b, c);
    recipes::channelNumber(a);
    recipes::modelInfo(a);
    recipes::loggerModelName(a);

    // Report rules.
    report::pageFamily(a);
    report::reportPaper(a);
    report::isHighlighted(a, b, c, !d.isEmpty());

    // Splits any text, including unbalanced quotes and stray semicolons, into statements.
    db::splitSqlStatements(a);
    return 0;
}
