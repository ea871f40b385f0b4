#pragma once
// The oven page's rules that need no database: the class of a typed zone
// length, the whole-number lengths a save stores, the texts the page and
// its dialogs show.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace catalogue {

// The zone lengths of the oven shown, zone 1 first, as texts.
constexpr int kZoneEntries = 20;
using ZoneTexts = std::array<QString, kZoneEntries>;

// The class of a zone-length text: -1 empty, 1 digits only, 0 digits with
// one point, -2 anything else (another character, or two points or more).
int checkNumber(const QString &text);

// The length a save stores for a typed text: digits only, within the range
// of the long column; an empty text stores 0. Anything else (a point, a
// sign, a blank, a letter, too many digits) is refused.
std::optional<qint32> zoneLength(const QString &text);

// The lengths of a save, zone 1 first, or the number (from 1) of the first
// zone whose text is refused.
struct LengthCheck {
    std::vector<qint32> lengths;
    int refusedZone = 0; // 0: every text passed
};
LengthCheck checkLengths(const QStringList &texts);

// The whole-number value a new zone row takes from a shown length ("120"
// -> 120, "12.5" -> 12, "" -> 0).
qint32 newZoneLength(const QString &shown);

// The limits of a model's zone count.
constexpr int kMinZones = 3;
constexpr int kMaxZones = 16;
// Zones a new model starts with, and the default model of a new maker has.
constexpr int kNewModelZones = 4;

// The default model of a new maker: its name followed by "-New".
QString defaultModelName(const QString &maker);

// Texts.
QString refusedLengthText(int zone);                           // "3   非法字符"
QString ovenTitle(const QString &maker, const QString &model); // maker, three blanks, model
QString deleteQuestion();                                      // six blanks, the question, a line break, the warning
QString deleteCaption();                                       // "警告"
QString lastRowText();                                         // "不能删除最后一组数据!"
QString makerEmptyText();                                      // "厂商信息不能为空!"
QString makerInUseText();                                      // "厂商名字已存在,请重新输入!"
QString modelEmptyText();                                      // "型号信息不能为空!"
QString modelInUseText();                                      // "型号名字已存在,请重新输入!"
QString modelGoneText();                                       // "该型号已不存在,无法保存!"

} // namespace catalogue
