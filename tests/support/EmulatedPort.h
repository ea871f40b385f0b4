#pragma once
// A logger emulator on a pseudo-terminal that the logger dialogs find as
// COM3, with the program's profile kept in a temporary folder.

#include "logger/core/PortDiscovery.h"
#include "shell/core/MessageBox.h"
#include "support/Bytes.h"
#include "support/TestSupport.h"
#include "tools/emulator/LoggerEmulator.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace testsupport {

class EmulatedPort {
public:
    explicit EmulatedPort(const loggeremu::LoggerEmulator::Options &options = {})
        : emu(std::make_unique<loggeremu::LoggerEmulator>(options))
    {
        QString error;
        m_started = emu->start(&error);
        if (!m_started)
            qWarning("emulator: %s", qPrintable(error));
        pointAt(emu->slavePath());
    }
    ~EmulatedPort() { logger::SerialPortDirectory::setProfileMap({}); }

    bool started() const { return m_started; }

    // COM3 names this device instead (a missing one makes the open fail).
    static void pointAt(const QString &path)
    {
        logger::SerialPortDirectory::setProfileMap({{QStringLiteral("COM3"), path}});
    }

    // The requests seen so far, each as "cmd data" in hex ("07", "0d 78").
    QStringList requests() const
    {
        QStringList r;
        for (const auto &q : emu->transcript())
            r << QString::fromLatin1(q.raw.toHex(' '));
        return r;
    }

    // Waits for n requests while the program's event loop runs.
    bool waitForRequests(int n, int ms = 3000) const
    {
        return QTest::qWaitFor([&] { return emu->transcript().size() >= n; }, ms);
    }

    std::unique_ptr<loggeremu::LoggerEmulator> emu;

private:
    ScopedProfile m_profile;
    bool m_started = false;
};

} // namespace testsupport
