/*
 * Holds the paste wizard's shared values and its fixed tables. The globals start empty, and
 * g_PasteWindow is value-initialised. pasteColumn maps each PasteValue to its column text. The
 * type functions map the five type names to codes 1 to 5 and back. supplierPresetWindow and
 * pasteWizardBoxes return static tables as spans, so the spans stay valid for the whole run.
 * acceptPasteValue checks a typed number against a box's range, and pasteBoxText formats the
 * accepted float back for display.
 */
#include "catalogue/core/PasteRecord.h"

#include "shell/core/TextConv.h"

#include <cfloat>
#include <cmath>

QString g_strPasteWizardMode;
QString g_strWizardSupplierName;
QString g_strWizardSupplierID;
QString g_strWizardPasteName;
QString g_strWizardPasteID;
QString g_strNewPasteName;
QString g_strPasteTypeID;
catalogue::PasteWindow g_PasteWindow{};

namespace catalogue {

QString pasteColumn(PasteValue v)
{
    // The array is indexed by the enum's value, so its order must follow PasteValue's order entry
    // for entry. All the texts are ASCII, so fromLatin1 reads them unchanged.
    static const std::array<const char *, kPasteValueCount> names = {
        "Liquidous Temp",   "Min Soak Rate",    "Max Soak  Rate",   "Soak StartT",        "Soak EndT",
        "Min Soak Time",    "Max Soak Time",    "Min Reflow Rate",  "Max Reflow Rate",    "Min TAL",
        "Max TAL",          "Min Peak Temp",    "Max Peak Temp",    "Min Cool Rate",      "Max Cool Rate",
        "Target Peak Temp", "Target TAL",       "Target Cool Rate", "Min Ramp Rate",      "Max Ramp Rate",
        "Target Ramp Rate", "Target Soak Rate", "Target Soak Time", "Target Reflow Rate",
    };
    return QString::fromLatin1(names[std::size_t(v)]);
}

namespace {

const std::array<QString, 5> &typeNames()
{
    // A name's code is its index plus one: the first name is 1 and "RMA" is 5. This order fixes
    // the stored codes.
    static const std::array<QString, 5> names = {
        QStringLiteral("免洗"), QStringLiteral("水溶性"), QStringLiteral("低残留"),
        QStringLiteral("无铅"), QStringLiteral("RMA"),
    };
    return names;
}

} // namespace

int pasteTypeCode(const QString &name)
{
    const auto &names = typeNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return int(i) + 1;
    // An unknown name, including an empty one, gets code 0.
    return 0;
}

QString pasteTypeName(const QString &code)
{
    const auto &names = typeNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (code == QString::number(i + 1))
            return names[i];
    return QString();
}

QStringList pasteTypeItems()
{
    // This list's order differs from the code order, so an item's position is not its code.
    // pasteTypeCode turns the chosen text into its code.
    return {QStringLiteral("无铅"), QStringLiteral("低残留"), QStringLiteral("免洗"), QStringLiteral("RMA"),
            QStringLiteral("水溶性")};
}

std::span<const PastePreset> supplierPresetWindow()
{
    static const PastePreset presets[] = {
        {LiquidousTemp, 225},  {MinSoakRate, 10},     {MaxSoakRate, 234},   {TargetSoakRate, 200},
        {SoakStartT, 40},      {SoakEndT, 120},       {MinSoakTime, 1},     {MaxSoakTime, 3},
        {TargetSoakTime, 2},   {MinReflowRate, 90},   {MaxReflowRate, 120}, {TargetReflowRate, 110},
        {MinTAL, 2},           {MaxTAL, 6},           {TargetTAL, 5},       {MinPeakTemp, 245},
        {MaxPeakTemp, 255},    {TargetPeakTemp, 250}, {MinCoolRate, -3},    {MaxCoolRate, 3},
        {TargetCoolRate, 0.5}, {MinRampRate, 0.3},    {MaxRampRate, 3.0},   {TargetRampRate, 0.8},
    };
    return presets;
}

std::span<const PasteBox> pasteWizardBoxes(int page)
{
    // The leading numbers repeat across pages (1036 and 1037 are on pages 2 and 4 with other
    // values), so a number picks a box only together with its page.
    static const PasteBox page2[] = {
        {1050, u"预热区最高温度(C)", u"最大值", MaxReflowRate, 50, 200, 150},
        {1049, u"预热区最高温度(C)", u"最小值", MinReflowRate, 10, 200, 100},
        {1051, u"预热区最高温度(C)", u"目标值", TargetReflowRate, 50, 200, 120},
        {1241, u"上升时间(S)", u"最大值", MaxSoakRate, 30, 1200, 600},
        {1242, u"上升时间(S)", u"最小值", MinSoakRate, 1, 1200, 60},
        {1243, u"上升时间(S)", u"目标值", TargetSoakRate, 50, 1200, 300},
        {1244, u"上升速率(C/S)", u"最大值", MaxRampRate, 0.1f, 5, 3},
        {1245, u"上升速率(C/S)", u"最小值", MinRampRate, 0.1f, 5, 0.1f},
        {1246, u"上升速率(C/S)", u"目标值", TargetRampRate, 0.1f, 5, 0.8f},
        {1036, u"均温温度(C)", u"结束", SoakEndT, 30, 200, 120},
        {1037, u"均温温度(C)", u"开始", SoakStartT, 30, 200, 50},
    };
    static const PasteBox page3[] = {
        {1042, u"副波峰-浸锡时间(秒)", u"最大值", MaxSoakTime, 0.1f, 20, 3},
        {1041, u"副波峰-浸锡时间(秒)", u"最小值", MinSoakTime, 0.1f, 20, 1},
        {1043, u"副波峰-浸锡时间(秒)", u"目标值", TargetSoakTime, 0.1f, 20, 2},
    };
    static const PasteBox page4[] = {
        {1033, u"主波峰-浸锡时间(秒)", u"最大值", MaxTAL, 0.1f, 10, 5},
        {1032, u"主波峰-浸锡时间(秒)", u"最小值", MinTAL, 0.1f, 10, 3},
        {1034, u"主波峰-浸锡时间(秒)", u"目标值", TargetTAL, 0.1f, 10, 4},
        {1036, u"波峰最高温度(C)", u"最大值", MaxPeakTemp, 1, 500, 255},
        {1035, u"波峰最高温度(C)", u"最小值", MinPeakTemp, 1, 500, 230},
        {1037, u"波峰最高温度(C)", u"目标值", TargetPeakTemp, 1, 500, 240},
    };
    static const PasteBox page5[] = {
        {1030, u"水平度(秒)", u"最大值", MaxCoolRate, -10, 10, 3},
        {1029, u"水平度(秒)", u"最小值", MinCoolRate, -10, 10, -3},
        {1031, u"水平度(秒)", u"目标值", TargetCoolRate, -10, 10, 0},
        {1238, u"浸锡温度(C)", u"", LiquidousTemp, 50, 400, 230},
    };
    switch (page) {
    case 2:
        return page2;
    case 3:
        return page3;
    case 4:
        return page4;
    case 5:
        return page5;
    default:
        // Any page other than 2 to 5, including 1, has no boxes.
        return {};
    }
}

std::optional<float> acceptPasteValue(double typed, const PasteBox &box)
{
    // Beyond the float range the number is outside every box's range; the
    // conversion itself would be undefined there.
    if (!(std::fabs(typed) <= double(FLT_MAX)))
        return std::nullopt;
    const float v = float(typed);
    // The bounds are compared after rounding to float, so a typed value that rounds onto a bound
    // is accepted.
    if (v < box.min || v > box.max)
        return std::nullopt;
    return v;
}

QString pasteBoxText(float value)
{
    // "%g" gives up to six significant digits with no trailing zeros: 0.8f shows as "0.8", 120 as
    // "120" and 1e-5 as "1e-05".
    return conv::format("%g", double(value));
}

} // namespace catalogue
