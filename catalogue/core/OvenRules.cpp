/*
 * Holds the oven page's checks and texts that need no database. zoneLength accepts only digit
 * strings through checkNumber and builds them in 64 bits to catch overflow. checkLengths applies
 * zoneLength to every zone and stops at the first refusal.
 */
#include "catalogue/core/OvenRules.h"

#include "shell/core/TextConv.h"

#include <algorithm>
#include <limits>

namespace catalogue {

int checkNumber(const QString &text)
{
    if (text.isEmpty())
        return -1;
    int points = 0;
    for (QChar c : text) {
        if (c == QLatin1Char('.'))
            ++points;
        else if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -2;
    }
    // For example, "12" gives 1, "1.5" gives 0, "." gives 0 (one point and no digits), and "1.2.3"
    // gives -2.
    return points == 0 ? 1 : points == 1 ? 0 : -2;
}

std::optional<qint32> zoneLength(const QString &text)
{
    if (text.isEmpty())
        return 0;
    if (checkNumber(text) != 1)
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : text) {
        // checkNumber has already ensured every character is a digit.
        value = value * 10 + (c.unicode() - '0');
        // The value is checked after each digit, so 64 bits cannot overflow: "2147483647" passes
        // and "2147483648" is refused.
        if (value > std::numeric_limits<qint32>::max())
            return std::nullopt;
    }
    return qint32(value);
}

LengthCheck checkLengths(const QStringList &texts)
{
    LengthCheck r;
    for (int i = 0; i < texts.size(); ++i) {
        const std::optional<qint32> v = zoneLength(texts.at(i));
        if (!v) {
            // A refusal returns no lengths at all, so a caller cannot save part of the list.
            r.lengths.clear();
            r.refusedZone = i + 1;
            return r;
        }
        r.lengths.push_back(*v);
    }
    return r;
}

qint32 newZoneLength(const QString &shown)
{
    return conv::asciiToLong(shown);
}

QString defaultModelName(const QString &maker)
{
    return maker + QStringLiteral("-New");
}

QString refusedLengthText(int zone)
{
    // For example, zone 3 gives "3" followed by three blanks and the text.
    return conv::format("%d", zone) + QStringLiteral("   非法字符");
}

QString ovenTitle(const QString &maker, const QString &model)
{
    return maker + QStringLiteral("   ") + model;
}

QString deleteQuestion()
{
    return QStringLiteral("      确定删除输入值?\n所有相关曲线数据亦同步删除!!!");
}
QString deleteCaption()
{
    return QStringLiteral("警告");
}
QString lastRowText()
{
    return QStringLiteral("不能删除最后一组数据!");
}
QString makerEmptyText()
{
    return QStringLiteral("厂商信息不能为空!");
}
QString makerInUseText()
{
    return QStringLiteral("厂商名字已存在,请重新输入!");
}
QString modelEmptyText()
{
    return QStringLiteral("型号信息不能为空!");
}
QString modelInUseText()
{
    return QStringLiteral("型号名字已存在,请重新输入!");
}
QString modelGoneText()
{
    return QStringLiteral("该型号已不存在,无法保存!");
}

} // namespace catalogue
