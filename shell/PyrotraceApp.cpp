#include "shell/PyrotraceApp.h"

#include "shell/Connection.h"
#include "shell/MessageBox.h"

CPyrotraceApp theApp;

CPyrotraceApp::CPyrotraceApp() = default;

CPyrotraceApp::~CPyrotraceApp()
{
    delete m_pConnection;
    m_pConnection = nullptr;
}

bool CPyrotraceApp::InitInstance()
{
    m_pConnection = new Connection();
    if (!m_pConnection->Open(databaseFileName())) {
        msg::show(nullptr, m_pConnection->error());
        delete m_pConnection;
        m_pConnection = nullptr;
        return false;
    }
    return true;
}

int CPyrotraceApp::ExitInstance()
{
    if (m_pConnection) {
        if (m_pConnection->State() != 0)
            m_pConnection->Close();
        delete m_pConnection;
        m_pConnection = nullptr;
    }
    return 0;
}
