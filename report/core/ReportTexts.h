#pragma once
// The report's descriptive texts: the run's recipe, oven, solder, product,
// date, operator, process and location from Data_Runs_Query, and the
// company name of the first SystemSettings row, which the company-name
// dialog edits.
//
// Every lookup starts from empty texts: a run without a row, or a column
// without a value, prints empty texts, never those of the run reported
// before (a test report is a quality record).

#include "shell/db/Block.h"

#include <QByteArray>
#include <QString>

class QObject;

namespace report {

struct ReportTexts {
    QString m_strRecipeName;    // Recipe Name
    QString m_strOvenMaker;     // ManufacturerName
    QString m_strOvenModel;     // Model
    QString m_strSupplier;      // SupplierName
    QString m_strPaste;         // PasteName
    QString m_strProduct;       // ProductName
    QByteArray m_storedProduct; // ProductName as stored: the photo's product is found by it
    QString m_strDate;          // Date (the run date text)
    QString m_strUserName;      // User Name
    QString m_strComment;       // Comment (process)
    QString m_strLocation;      // Location
    QString m_strCompany;       // SystemSettings.Company Name
};

// Fills the ten run texts and the stored product name from the
// Data_Runs_Query row whose RunID reads exactly `runId` (first match). An
// empty query shows "表内数据为空"; false when no row was read.
bool LoadRunInfo(ReportTexts &texts, const QString &runId, QObject *parent = nullptr);
// Fills m_strCompany from the first SystemSettings row; an empty table
// shows "表内数据为空".
void LoadCompanyName(ReportTexts &texts, QObject *parent = nullptr);

// The company-name dialog's steps. `found` is false when the table holds
// no row (the message has been shown then).
QString readCompanyName(QObject *parent, bool *found = nullptr);
// Writes `name` into the first row, as one save (db::Save): Done when
// stored; Stopped when the table holds no row (the message has been shown,
// nothing stored); Failed when the database refused it (told once, nothing
// stored).
db::Outcome saveCompanyName(const QString &name, QObject *parent);

} // namespace report
