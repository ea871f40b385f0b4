#pragma once
// A solder paste's process window and the paste being edited in the paste
// wizard: the 24 values in the order they are written, the paste types, the
// window a new supplier's first paste gets, and the wizard's entry boxes with
// their ranges and new-paste defaults.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <span>

namespace catalogue {

// The values of the process window, in the column order of every write.
enum PasteValue {
    LiquidousTemp,
    MinSoakRate,
    MaxSoakRate,
    SoakStartT,
    SoakEndT,
    MinSoakTime,
    MaxSoakTime,
    MinReflowRate,
    MaxReflowRate,
    MinTAL,
    MaxTAL,
    MinPeakTemp,
    MaxPeakTemp,
    MinCoolRate,
    MaxCoolRate,
    TargetPeakTemp,
    TargetTAL,
    TargetCoolRate,
    MinRampRate,
    MaxRampRate,
    TargetRampRate,
    TargetSoakRate,
    TargetSoakTime,
    TargetReflowRate,
    kPasteValueCount
};

using PasteWindow = std::array<float, kPasteValueCount>;

// The `SolderPastes` column of a value ("Max Soak  Rate" has two blanks).
QString pasteColumn(PasteValue v);

// The wizard's modes.
inline QString newPasteMode()
{
    return QStringLiteral("NewSolderPaste");
}
inline QString editPasteMode()
{
    return QStringLiteral("EditSolderPaste");
}

// Paste types: 1 "免洗", 2 "水溶性", 3 "低残留", 4 "无铅", 5 "RMA".
// typeCode compares exactly and gives 0 for any other text; typeName gives
// "" for a code outside 1..5.
int pasteTypeCode(const QString &name);
QString pasteTypeName(const QString &code);
// The type list's items as the template gives them (the list sorts them).
QStringList pasteTypeItems();
inline constexpr int kLeadFreePasteType = 4; // "无铅"

// The window of the paste a new supplier gets, in its write order, stored
// as doubles; named after the supplier with "-New" appended, type 4.
struct PastePreset {
    PasteValue value;
    double number;
};
std::span<const PastePreset> supplierPresetWindow();
inline QString defaultPasteName(const QString &supplier)
{
    return supplier + QStringLiteral("-New");
}

// One entry box of a wizard page: its control id, its group and label, the
// value it edits, its range (both bounds included, compared in single
// precision so that a typed 0.1 meets the bound 0.1) and its new-paste
// default.
struct PasteBox {
    int id;
    const char16_t *group;
    const char16_t *label;
    PasteValue value;
    float min;
    float max;
    float initial;
};

// The boxes of wizard page 2, 3, 4 or 5 in exchange order (empty for others).
std::span<const PasteBox> pasteWizardBoxes(int page);

// The value a typed number gives the box, or nothing when it lies outside
// the box's range.
std::optional<float> acceptPasteValue(double typed, const PasteBox &box);

// A value as its box shows it: up to six significant digits (0.1 -> "0.1").
QString pasteBoxText(float value);

} // namespace catalogue

// The paste being edited (program-wide, never cleared). The solder paste
// page sets the mode, the supplier and the paste before it runs the wizard;
// page 1 sets the new name and the type (a code after a load, a type name
// after its Next); the pages fill the window.
extern QString g_strPasteWizardMode;
extern QString g_strWizardSupplierName;
extern QString g_strWizardSupplierID;
extern QString g_strWizardPasteName;
extern QString g_strWizardPasteID; // the paste's key: the wizard finds its row by it
extern QString g_strNewPasteName;
extern QString g_strPasteTypeID;
extern catalogue::PasteWindow g_PasteWindow;
