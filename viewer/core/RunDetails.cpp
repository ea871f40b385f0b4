#include "viewer/core/RunDetails.h"

#include "shell/core/MessageBox.h"
#include "shell/core/TextConv.h"
#include "shell/db/Block.h"
#include "shell/db/Recordset.h"
#include "shell/db/Save.h"
#include "shell/db/Scan.h"
#include "viewer/core/RunContext.h"

namespace viewer {

QString dayText(QDate date)
{
    return conv::format("%d-%02d-%02d", date.year(), date.month(), date.day());
}

QString timeOfDayText(QTime time)
{
    return conv::format("%02d:%02d:%02d", time.hour(), time.minute(), time.second());
}

QString runDateText(QDate date, QTime time)
{
    return dayText(date) + QLatin1Char(' ') + timeOfDayText(time);
}

bool isValidKey(const QString &key)
{
    if (key.isEmpty())
        return false;
    for (QChar c : key)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

SaveOutcome saveRunDetails(const QString &runId, const RunDetailsValues &values, QObject *parent)
{
    // Update writes the row's changes in one statement: all of them or none,
    // as a save of its own or a part of the caller's.
    db::Save save(parent);
    if (!save.ok()) {
        save.finish();
        return SaveOutcome::Failed;
    }
    const db::ScanResult result = db::firstMatch(
        QStringLiteral("RunData"), "RunID", runId,
        [&](db::Recordset &row) {
            bool changed = false;
            const auto put = [&](const char *column, const std::optional<QString> &text) {
                if (text) {
                    row.PutText(column, *text);
                    changed = true;
                }
            };
            put("Date", values.date);
            put("Comment", values.comment);
            if (isValidKey(values.recipeKey)) {
                row.PutLong("RecipeID", conv::asciiToLong(values.recipeKey));
                changed = true;
            }
            if (isValidKey(values.productKey)) {
                row.PutLong("ProductID", conv::asciiToLong(values.productKey));
                changed = true;
            }
            put("User Name", values.userName);
            put("Location", values.location);
            if (changed)
                row.Update();
        },
        parent);
    if (!save.finish() || result.outcome == db::Outcome::Failed)
        return SaveOutcome::Failed;
    if (result.stopped())
        return SaveOutcome::Empty;
    return result.found() ? SaveOutcome::Saved : SaveOutcome::NoRun;
}

QString runGoneText()
{
    return QStringLiteral("该曲线已不存在,无法保存!");
}

SaveOutcome saveChosenRunDetails(const QString &runId, RunDetailsChoice choice, QObject *parent)
{
    // The write is one save: the lock is waited for once, and the first
    // error the database gives ends it and is told once when it has ended.
    db::Save save(parent);
    const SaveOutcome outcome = save.ok() ? saveRunDetails(runId, choice.values, parent) : SaveOutcome::Failed;
    if (!save.finish())
        return SaveOutcome::Failed;
    if (outcome == SaveOutcome::NoRun)
        msg::show(parent, runGoneText());
    return outcome;
}

} // namespace viewer
