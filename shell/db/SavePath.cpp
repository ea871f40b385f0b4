/*
 * Checks that writes, reads and error boxes go through the save path, and reports any that do not.
 * The mode comes from the environment, and the message box check is installed the first time a
 * database text is noted. Database texts and worded texts are kept in two bounded lists, so a box
 * can be matched against both.
 */
#include "shell/db/SavePath.h"

#include "shell/core/MessageBox.h"
#include "shell/db/LiveSteps.h"

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>

namespace db {

namespace {

// True only when PYRO_WRITE_OUTSIDE_SAVE is exactly "abort"; any other value, or none, turns off
// both noting and the box check.
bool guarded()
{
    return qgetenv("PYRO_WRITE_OUTSIDE_SAVE") == "abort";
}

// The texts last noted, oldest first: the last few hundred of each kind.
QStringList g_databaseTexts;
QStringList g_wordedTexts;

// Empty and repeated texts are skipped. At 256 entries the oldest is dropped before the new one is
// added, so each list holds at most 256 texts.
void note(QStringList &texts, const QString &text)
{
    if (text.isEmpty() || texts.contains(text))
        return;
    if (texts.size() >= 256)
        texts.removeFirst();
    texts.append(text);
}

// A box whose whole text was composed by a wording function passes. Otherwise, any noted database
// text found anywhere inside the box text is a fault.
void checkBox(const msg::Box &box)
{
    if (!guarded() || g_wordedTexts.contains(box.text))
        return;
    for (const QString &error : g_databaseTexts)
        if (box.text.contains(error))
            savePathFault(QStringLiteral("A database error shown without the program's sentence: %1").arg(box.text));
}
} // namespace

void noteDatabaseText(const QString &text)
{
    if (text.isEmpty() || !guarded())
        return;
    // A function-local static is initialised once, so the check is installed on the first
    // non-empty text noted in abort mode and never again.
    static const msg::Check installed = msg::setCheck(&checkBox);
    Q_UNUSED(installed);
    note(g_databaseTexts, text);
}

QString noteWordedText(const QString &text)
{
    if (guarded())
        note(g_wordedTexts, text);
    return text;
}

void savePathFault(const QString &what)
{
    if (qgetenv("PYRO_WRITE_OUTSIDE_SAVE") == "abort")
        qFatal("%s", qPrintable(what));
    qWarning("%s", qPrintable(what));
}

void requireSave(const char *write, const QString &table)
{
    if (!liveSteps().saveBegun)
        savePathFault(
            QStringLiteral("A database write outside a db::Save: %1 on %2.").arg(QString::fromLatin1(write), table));
}

// PYRO_READ_OUTSIDE_STEP "abort" stops the program and "off" is silent; any other value, or none,
// logs a warning.
void requireRead(const char *read, const QString &source)
{
    if (liveSteps().read || liveSteps().saveBegun)
        return;
    const QString what =
        QStringLiteral("A database read outside a db::ReadStep: %1 of %2.").arg(QString::fromLatin1(read), source);
    const QByteArray mode = qgetenv("PYRO_READ_OUTSIDE_STEP");
    if (mode == "abort")
        qFatal("%s", qPrintable(what));
    if (mode != "off")
        qWarning("%s", qPrintable(what));
}

// Repeats the test so that the SQL is only turned into a QString when the read is actually
// reported, since this runs at every row.
void requireRead(const char *read, const char *sql)
{
    if (!liveSteps().read && !liveSteps().saveBegun)
        requireRead(read, QString::fromUtf8(sql));
}

} // namespace db
