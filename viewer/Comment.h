#pragma once
// The text dialog of a text annotation: the operator types the text, "保存"
// stores the row (an empty text, or a save the database refused, is told
// and the dialog stays open with the text), "取消"
// closes it without storing. The caller sets the run, the two points and
// the chart geometry before running it.

#include "shell/BaseDialog.h"
#include "viewer/core/AnalysisInput.h"

#include <QPoint>
#include <QString>

class QLineEdit;
class QPushButton;

class CComment : public BaseDialog {
    Q_OBJECT
public:
    enum { IDD = 213 };
    explicit CComment(QWidget *parent = nullptr);

    QString m_strText;
    QString m_strRunID;
    QPoint m_ptStart, m_ptEnd;
    viewer::ChartScales m_scales; // plot geometry, scales and the page's screen scale

    QLineEdit *edit() const { return m_edit; }
    // Whether "保存" stored the row.
    bool added() const { return m_added; }

    void OnOK();
    void OnCancel();

protected:
    bool OnInitDialog() override;

private:
    QLineEdit *m_edit = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_added = false;
};
