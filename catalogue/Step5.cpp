#include "catalogue/Step5.h"

#include "catalogue/core/SolderStore.h"

namespace step5 {

constexpr QLine black[] = {{180, 100, 180, 140}, {180, 140, 220, 140}};
constexpr QLine red[] = {{180, 110, 220, 110}};
constexpr QLine blue[] = {{200, 110, 190, 120}, {190, 120, 210, 120}, {210, 120, 200, 110}};

const WizardStep::Sketch sketches[] = {{black, red, blue, {}}};

} // namespace step5

CStep5::CStep5(QWidget *parent) : WizardStep(5, QStringLiteral("水平度/浸锡深度"), parent)
{
    layOut({
        {u"水平度(秒)", QRect(135, 60, 205, 95), 230, 272, 77},
        {u"浸锡温度(C)", QRect(345, 60, 120, 55), 0, 375, 80},
    });
    setSketches(step5::sketches);
}

bool CStep5::OnWizardFinish()
{
    if (!takeBoxes())
        return false;
    copyToRecord();
    // A save that did not land has shown why and left the database as it
    // was; the wizard stays open with what was typed, for another Finish.
    const int code = catalogue::pasteTypeCode(g_strPasteTypeID);
    if (isNewMode())
        return catalogue::insertPaste(this, g_strWizardSupplierID, g_strNewPasteName, code, g_PasteWindow);
    return catalogue::updatePaste(this, g_strWizardPasteID, g_strWizardPasteName, g_strNewPasteName,
                                  code ? std::optional<int>(code) : std::nullopt, g_PasteWindow);
}
