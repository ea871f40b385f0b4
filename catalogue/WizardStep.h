#pragma once
// What the five pages of the paste wizard share: the picture on the left,
// the entry boxes of the page's table with their checks, initialisation on
// first show (new-paste defaults, or the paste record's values in edit
// mode), the values put back into the boxes on every later activation, the
// checks at Next and at Back, the copy into the record at Next, and the
// page's explanatory sketches.

#include "catalogue/core/PasteRecord.h"

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QWizardPage>

#include <span>
#include <vector>

class QLineEdit;

class WizardStep : public QWizardPage {
    Q_OBJECT
public:
    // `page` 1 to 5; its boxes are those of catalogue::pasteWizardBoxes(page).
    WizardStep(int page, const QString &title, QWidget *parent = nullptr);

    // Once, when the page is first shown.
    virtual bool OnInitDialog();
    // On every activation: the page's values back into its boxes.
    virtual void OnSetActive();
    // Back: the boxes checked into the page's values; nothing copied.
    virtual bool OnWizardBack();
    // Next: the boxes checked and the values copied into the record.
    virtual bool OnWizardNext();
    bool validatePage() override { return OnWizardNext(); }

    // The box with a control id.
    QLineEdit *box(int id) const;

    // A sketch: black axes, then the red curve, then the blue marks, then
    // the labels with their top-left corners at the given points.
    struct Label {
        QPoint at;
        const char *text;
    };
    struct Sketch {
        std::span<const QLine> black, red, blue;
        std::span<const Label> labels;
    };

protected:
    void initializePage() override;
    void paintEvent(QPaintEvent *event) override;

    // A group of the page's boxes: its frame, and where the labels and the
    // edits of its boxes go (one row every 24 pixels from firstY).
    struct Group {
        const char16_t *title;
        QRect frame;
        int labelX;
        int editX;
        int firstY;
    };
    void layOut(std::initializer_list<Group> groups);
    void setSketches(std::span<const Sketch> sketches) { m_sketches = sketches; }

    // The boxes into the page's values in exchange order; the first that
    // fails shows the framework's message, takes the focus and stops.
    bool takeBoxes();
    void showBoxes();
    void copyToRecord() const;
    bool initialised() const { return m_initialised; }
    bool isNewMode() const { return g_strPasteWizardMode == catalogue::newPasteMode(); }

private:
    bool m_initialised = false;
    std::span<const catalogue::PasteBox> m_boxes;
    std::vector<QLineEdit *> m_edits;
    std::vector<float> m_values;
    std::span<const Sketch> m_sketches;
};
