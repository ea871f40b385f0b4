#include "shell/db/SavePath.h"

#include "shell/core/MessageBox.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QtGlobal>

namespace db {

namespace {
bool g_saveLive = false; // user-interface thread only

bool guarded()
{
    return qgetenv("PYRO_WRITE_OUTSIDE_SAVE") == "abort";
}

// The texts last noted, oldest first, with a set of them to look them up.
class NotedTexts {
public:
    void add(const QString &text)
    {
        if (text.isEmpty() || m_set.contains(text))
            return;
        if (m_order.size() >= kKept)
            m_set.remove(m_order.takeFirst());
        m_order.append(text);
        m_set.insert(text);
    }
    bool contains(const QString &text) const { return m_set.contains(text); }
    const QList<QString> &texts() const { return m_order; }

private:
    static constexpr qsizetype kKept = 256;
    QList<QString> m_order;
    QSet<QString> m_set;
};

NotedTexts &databaseTexts()
{
    static NotedTexts texts;
    return texts;
}

NotedTexts &wordedTexts()
{
    static NotedTexts texts;
    return texts;
}

void checkBox(const msg::Box &box)
{
    if (!guarded() || wordedTexts().contains(box.text))
        return;
    for (const QString &error : databaseTexts().texts())
        if (box.text.contains(error))
            savePathFault(QStringLiteral("A database error shown without the program's sentence: %1").arg(box.text));
}
} // namespace

void noteDatabaseText(const QString &text)
{
    if (text.isEmpty() || !guarded())
        return;
    static const bool installed = [] {
        msg::setCheck(&checkBox);
        return true;
    }();
    Q_UNUSED(installed);
    databaseTexts().add(text);
}

QString noteWordedText(const QString &text)
{
    if (guarded())
        wordedTexts().add(text);
    return text;
}

bool saveIsLive()
{
    return g_saveLive;
}

void setSaveLive(bool live)
{
    g_saveLive = live;
}

void savePathFault(const QString &what)
{
    if (qgetenv("PYRO_WRITE_OUTSIDE_SAVE") == "abort")
        qFatal("%s", qPrintable(what));
    qWarning("%s", qPrintable(what));
}

void requireSave(const char *write, const QString &table)
{
    if (!g_saveLive)
        savePathFault(
            QStringLiteral("A database write outside a db::Save: %1 on %2.").arg(QString::fromLatin1(write), table));
}

} // namespace db
