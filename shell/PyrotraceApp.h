#pragma once
// The application object: runs start-up and shut-down in a fixed order and
// owns the program's one database connection for the whole run.

#include "shell/BaseDialog.h"
#include "shell/core/Profile.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class Connection;
class CMainFrame;

class CPyrotraceApp {
public:
    CPyrotraceApp();
    ~CPyrotraceApp();

    // Start-up; false when the program must end (the reason has been shown).
    // On success the main window is shown maximised, unless it was closed
    // while it settled (then Run ends the program without its main loop).
    bool InitInstance();
    // Shut-down: destroys the main window, closes and releases the
    // connection, writes the profile back; returns the exit code.
    int ExitInstance();
    // Start-up, the event loop and shut-down: the program's exit code
    // (non-zero when start-up failed).
    int Run();

    // The about box (command 57664).
    void OnAppAbout();

    // The shared connection; null before start-up and after shut-down.
    Connection *m_pConnection = nullptr;
    // The main window while the program runs.
    CMainFrame *m_pMainWnd = nullptr;

    // The framework's profile (shell/core/Profile.h): organisation "Local
    // AppWizard-Generated Applications", application "Quelmar3".
    static QString registryKey() { return profile::registryKey(); }
    static QString appName() { return profile::appName(); }

    // The recent-file list (4 entries, "Recent File List"/File1..File4). No
    // command of the program adds to it; it is read at start and written back.
    static constexpr int kRecentFiles = 4;
    QStringList m_recentFiles;

    // The database file, relative to the working directory.
    static QString databaseFileName() { return QStringLiteral("datapro.mdb"); }
    // The text shown when it cannot be opened.
    static QString databaseErrorText(const QString &reason);

private:
    void LoadStdProfileSettings(int recentFiles);
    void SaveStdProfileSettings();
    bool m_profileLoaded = false;
};

extern CPyrotraceApp theApp;

// The about box: program icon, version, "确定".
class CAboutDlg : public BaseDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget *parent = nullptr);
    static QString versionText() { return QStringLiteral("Ver.3.2012.07.23"); }
};
