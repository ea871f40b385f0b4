/*
 * Loads the report's run texts and company name from the database and saves the company name. Each
 * loader clears its targets before reading, so a missing row or column leaves them empty. The run
 * lookup and the company-name read and write go through shared scan helpers that report to
 * `parent`.
 */
#include "report/core/ReportTexts.h"

#include "shell/db/Save.h"
#include "shell/db/Scan.h"

namespace report {

namespace {
const QString kRunsQuery = QStringLiteral("Data_Runs_Query");
const QString kSettings = QStringLiteral("SystemSettings");
const QString kCompanyColumn = QStringLiteral("Company Name");
} // namespace

bool LoadRunInfo(ReportTexts &t, const QString &runId, QObject *parent)
{
    // targets and columns must stay in the same order: the copy loop below pairs them by index.
    QString *const targets[] = {&t.m_strRecipeName, &t.m_strOvenMaker, &t.m_strOvenModel, &t.m_strSupplier,
                                &t.m_strPaste,      &t.m_strProduct,   &t.m_strDate,      &t.m_strUserName,
                                &t.m_strComment,    &t.m_strLocation};
    for (QString *s : targets)
        s->clear();
    t.m_storedProduct.clear();
    const QList<db::Field> columns = {"Recipe Name", "ManufacturerName", "Model", "SupplierName",
                                      "PasteName",   "ProductName",      "Date",  "User Name",
                                      "Comment",     "Location"};
    // The run by its key through the index: only the key's exact decimal
    // text names a run, as the text compare of the key would find it.
    const std::optional<qint64> key = db::keyOfText(runId);
    // A run ID that is not a key's exact decimal text returns false without querying, and the
    // texts stay cleared.
    if (!key)
        return false;
    bool first = true;
    const db::ScanResult r = db::eachOf(
        kRunsQuery, columns, "RunID", {*key},
        [&](db::Recordset &row) {
            // Only the first matching row is copied; later rows are ignored.
            if (!first)
                return;
            first = false;
            // Ten is the count of both lists.
            for (int i = 0; i < 10; ++i)
                row.GetText(columns[i], *targets[i]);
            // The product name is also kept as raw bytes so the photo lookup can match the stored
            // row exactly.
            t.m_storedProduct = row.TextBytes("ProductName");
        },
        parent);
    return r.found();
}

void LoadCompanyName(ReportTexts &t, QObject *parent)
{
    // Cleared first, so an empty table leaves no earlier company name behind.
    t.m_strCompany.clear();
    db::firstRow(
        kSettings, [&](db::Recordset &row) { row.GetText(kCompanyColumn, t.m_strCompany); }, parent);
}

QString readCompanyName(QObject *parent, bool *found)
{
    QString name;
    const db::ScanResult r = db::firstRow(
        kSettings, [&](db::Recordset &row) { name = row.Text(kCompanyColumn); }, parent);
    if (found)
        *found = r.found();
    return name;
}

db::Outcome saveCompanyName(const QString &name, QObject *parent)
{
    db::ScanResult r;
    // The row write runs inside one atomic block. A failure there is returned before found() is
    // checked, so nothing counts as stored.
    const db::Outcome saved = db::atomicBlock(parent, [&] {
        r = db::firstRow(
            kSettings,
            [&](db::Recordset &row) {
                row.PutText(kCompanyColumn, name);
                row.Update();
            },
            parent);
    });
    if (saved == db::Outcome::Failed)
        return saved;
    // With no row the scan wrote nothing, and the result is Stopped rather than Done.
    return r.found() ? db::Outcome::Done : db::Outcome::Stopped;
}

} // namespace report
