#include "shell/db/ReadStep.h"

#include "shell/core/MessageBox.h"
#include "shell/db/Connection.h"
#include "shell/db/Cursors.h"
#include "shell/db/LiveSteps.h"
#include "shell/db/Wording.h"

#include <QSqlError>
#include <QSqlQuery>

namespace db {

// Declared with the blocks; here, since a lock's refusal ends the live read
// step's waits.
void tell(QObject *parent, const DbError &error)
{
    if (!liveSteps().held) {
        msg::show(parent, refusedReadText(error));
        return;
    }
    if (!liveSteps().held->m_any) {
        liveSteps().held->m_any = true;
        liveSteps().held->m_first = error.text();
        liveSteps().held->m_code = error.code();
    }
    if (liveSteps().read && liveSteps().held == liveSteps().readHeld && causeOf(error.code()) == Cause::Locked)
        liveSteps().read->stopWaiting();
}

ReadStep::ReadStep(QObject *parent, bool &told, const QString &notDone)
    : m_parent(parent), m_told(&told), m_notDone(notDone), m_outer(liveSteps().read)
{
    if (m_outer) {
        // A page's flag that says its last refusal was told keeps the
        // outer step from telling this one's again.
        if (m_told != &m_ownFlag && *m_told)
            liveSteps().read->m_flagTold = true;
        return;
    }
    liveSteps().read = this;
    m_errors.emplace();
    liveSteps().readHeld = &*m_errors;
}

ReadStep::ReadStep(QObject *parent, const QString &notDone) : ReadStep(parent, m_ownFlag, notDone) {}

bool ReadStep::failed() const
{
    return m_outer ? m_outer->failed() : m_errors->any();
}

bool ReadStep::readable() const
{
    if (failed())
        return false;
    Connection *c = defaultConnection();
    if (!c || c->State() == 0) {
        tell(m_parent, DbError(connectionClosedText()));
        return false;
    }
    QSqlQuery q(c->database());
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        tell(m_parent, DbError(sqlErrorText(q.lastError()), sqlErrorCode(q.lastError())));
        return false;
    }
    return true;
}

void ReadStep::stopWaiting()
{
    Connection *c = defaultConnection();
    if (m_busyTimeout >= 0 || !c || c->State() == 0)
        return;
    QSqlQuery q(c->database());
    if (q.exec(QStringLiteral("PRAGMA busy_timeout")) && q.next()) {
        m_busyTimeout = q.value(0).toInt();
        q.finish();
        q.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    }
}

ReadStep::~ReadStep()
{
    if (m_outer) {
        // The refusal is the outer step's to tell, once, at its end; a flag
        // the outer step holds too is its to set then.
        if (m_told != liveSteps().read->m_told)
            *m_told = failed();
        return;
    }
    if (m_busyTimeout >= 0)
        if (Connection *c = defaultConnection(); c && c->State() != 0)
            QSqlQuery(c->database()).exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(m_busyTimeout));
    const bool failed = m_errors->any();
    const QString text = m_errors->m_first;
    const int code = m_errors->m_code;
    liveSteps().readHeld = nullptr;
    liveSteps().read = nullptr;
    m_errors.reset();
    if (failed && !*m_told && !m_flagTold)
        msg::show(m_parent, refusedReadText(causeOf(code), text, m_notDone));
    *m_told = failed;
}

} // namespace db
