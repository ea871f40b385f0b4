#pragma once
// The run details dialog "曲线明细": the operator corrects a stored run's
// start date and time, product, recipe, process text, operator and location;
// OK writes those the operator changed into the run's RunData row (the rest
// keep their stored bytes) and, when "输出Excel到桌面" is ticked, exports the
// open run's samples (of the run state it is given) into the desktop folder.
// The caller sets the m_str... members and runs the dialog modally.

#include "shell/BaseDialog.h"
#include "viewer/core/RunDetails.h"

#include <QDate>
#include <QString>
#include <QTime>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace viewer {
struct RunState;
}

class CProfileDetails : public BaseDialog {
    Q_OBJECT
public:
    enum { IDD = 221 };

    // `state` holds the open run the export writes; it outlives the dialog.
    CProfileDetails(QWidget *parent, const viewer::RunState &state);

    QString m_strRunID;
    QString m_strDate;       // run date text as listed
    QString m_strRecipeName; // recipe name as listed
    QString m_strComment;
    QString m_strUserName;
    QString m_strLocation;
    QTime m_timeTime;     // the time of day taken from the picker on OK
    QString m_strNewDate; // the run date text on OK: built when the operator set it, else m_strDate

    QCalendarWidget *calendar() const { return m_calDate; }
    QTimeEdit *timeEdit() const { return m_dtTime; }
    QComboBox *productCombo() const { return m_cbProduct; }
    QComboBox *recipeCombo() const { return m_cbRecipe; }
    QLineEdit *commentEdit() const { return m_editComment; }
    QLineEdit *userEdit() const { return m_editUser; }
    QLineEdit *locationEdit() const { return m_editLocation; }
    QCheckBox *exportBox() const { return m_chkExport; }
    QPushButton *okButton() const { return m_btnOK; }

protected:
    bool OnInitDialog() override;
    // OK: save, export when ticked, close. A save the database refused
    // (told once) leaves the dialog open with what was typed; a run that
    // has gone from the file is told, and the dialog closes.
    void accept() override;

private:
    void ShowRunTime();
    void ShowRunDate();
    void FillProductCombo();
    void FillRecipeCombo();
    void SelectRunProduct();
    void SelectRunRecipe();
    viewer::SaveOutcome SaveRunDetails(const QString &runId);
    void ExportRunCsv();

    const viewer::RunState &m_state;
    QCalendarWidget *m_calDate = nullptr;
    QTimeEdit *m_dtTime = nullptr;
    QComboBox *m_cbProduct = nullptr;
    QComboBox *m_cbRecipe = nullptr;
    QLineEdit *m_editComment = nullptr;
    QLineEdit *m_editUser = nullptr;
    QLineEdit *m_editLocation = nullptr;
    QCheckBox *m_chkExport = nullptr;
    QPushButton *m_btnOK = nullptr;

    // What the controls showed when the dialog opened.
    struct Shown {
        QString comment, userName, location;
        QDate day;
        QTime time;
        int product = -1, recipe = -1;
    } m_shown;
    bool m_daySet = false; // the operator picked a day (the one shown too)
};
