#pragma once
// The recipe pages' rules that need no window and no database: texts,
// how stored values map to the controls and back, and the order of the
// sorted drop-down lists.

#include <QString>
#include <QStringList>

#include <optional>

namespace recipes {

// Message texts.
QString emptyNameText();     // "名称栏不可空白!"
QString nameInUseText();     // "名称已存在，请另取新名!"
QString deleteConfirmText(); // "      确定删除输入值?\n所有相关曲线数据亦同步删除!!!"
QString deleteCaption();     // "警告"
QString noOvenOrPasteText(); // the save has no oven model or no paste to store

// Conveyor speed bounds in cm/min.
constexpr double kMinSpeed = 1;
constexpr double kMaxSpeed = 3000;

// The stored speed text: one decimal ("%3.1f"), never the locale's comma.
QString formatSpeed(float speed);
// The speed edit's text: up to six significant digits (85.5, 120).
QString speedEditText(float speed);

// `AIR Or N2` as stored: "0" air, "1" nitrogen; anything else changes
// nothing (nullopt). True means air.
std::optional<bool> airFromText(const QString &text);
// `TopAndBottomSame`: "-1" set, "0" clear, anything else nothing.
std::optional<bool> sameFromText(const QString &text);
// Written back: 0 when "空气炉" is set, else 1; the flag "-1" or "0".
inline int atmosphereValue(bool airSet)
{
    return airSet ? 0 : 1;
}
inline QString sameFlagText(bool set)
{
    return set ? QStringLiteral("-1") : QStringLiteral("0");
}

} // namespace recipes
