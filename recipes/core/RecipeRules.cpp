/*
 * Supplies the recipe pages' fixed message texts and converts the stored speed, atmosphere and
 * top/bottom flag values to and from their control forms; nothing here keeps state.
 */
#include "recipes/core/RecipeRules.h"

#include "shell/core/TextConv.h"

namespace recipes {

QString emptyNameText()
{
    return QStringLiteral("名称栏不可空白!");
}
QString nameInUseText()
{
    return QStringLiteral("名称已存在，请另取新名!");
}
QString deleteConfirmText()
{
    return QStringLiteral("      确定删除输入值?\n所有相关曲线数据亦同步删除!!!");
}
QString deleteCaption()
{
    return QStringLiteral("警告");
}
QString noOvenOrPasteText()
{
    return QStringLiteral("请先选择设备型号和锡条,再存储!");
}

QString formatSpeed(float speed)
{
    // Example: 7 gives "7.0" and 120 gives "120.0", since a width of 3 pads nothing once a decimal
    // is shown.
    return conv::format("%3.1f", double(speed));
}

QString speedEditText(float speed)
{
    return conv::format("%g", double(speed));
}

std::optional<bool> airFromText(const QString &text)
{
    // The stored values are inverted here: "0" means air, so "0" returns true.
    if (text == QLatin1String("0"))
        return true;
    if (text == QLatin1String("1"))
        return false;
    return std::nullopt;
}

std::optional<bool> sameFromText(const QString &text)
{
    if (text == QLatin1String("-1"))
        return true;
    if (text == QLatin1String("0"))
        return false;
    return std::nullopt;
}

} // namespace recipes
