/*
 * Runs a page's database steps in blocks that catch database errors and the empty-table stop.
 * HeldErrors form a stack through liveSteps().held, so the innermost live one takes the errors.
 */
#include "shell/db/Block.h"

#include "shell/core/MessageBox.h"
#include "shell/db/LiveSteps.h"
#include "shell/db/RecordTypes.h"
#include "shell/db/Recordset.h"
#include "shell/db/Wording.h"

namespace db {

// Puts the enclosing hold aside and becomes the live one; the destructor puts it back, so holds
// must end in the reverse order they began.
HeldErrors::HeldErrors() : m_outer(liveSteps().held)
{
    liveSteps().held = this;
}

HeldErrors::~HeldErrors()
{
    liveSteps().held = m_outer;
}

bool HeldErrors::tellRefusal(QObject *parent, const QString &notSaved) const
{
    if (!any())
        return false;
    msg::show(parent, refusedSaveText(causeOf(m_code), m_first, notSaved));
    return true;
}

void stopIfEmpty(Recordset &rs, QObject *parent)
{
    if (rs.IsSourceEmpty()) {
        msg::show(parent, emptyTableText());
        throw EmptyStop();
    }
}

// Only DbError and EmptyStop are caught; any other exception passes on to the caller.
Outcome block(QObject *parent, const std::function<void()> &steps, Report report)
{
    try {
        steps();
        return Outcome::Done;
    } catch (const DbError &e) {
        if (report == Report::Shown)
            tell(parent, e);
        return Outcome::Failed;
    } catch (const EmptyStop &) {
        return Outcome::Stopped;
    }
}

} // namespace db
