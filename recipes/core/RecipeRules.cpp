#include "recipes/core/RecipeRules.h"

#include "shell/db/TextConv.h"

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
    return conv::format("%3.1f", double(speed));
}

QString speedEditText(float speed)
{
    return conv::format("%g", double(speed));
}

std::optional<bool> airFromText(const QString &text)
{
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

int sortedPosition(const QStringList &items, const QString &name)
{
    int at = 0;
    while (at < items.size() && items[at].compare(name, Qt::CaseInsensitive) <= 0)
        ++at;
    return at;
}

QStringList sortedItems(const QStringList &names)
{
    QStringList items;
    for (const QString &n : names)
        items.insert(sortedPosition(items, n), n);
    return items;
}

int exactIndex(const QStringList &items, const QString &name)
{
    for (int i = 0; i < items.size(); ++i)
        if (items[i] == name)
            return i;
    return -1;
}

} // namespace recipes
