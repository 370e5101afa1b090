/*
 * Carries equation options into the fields of a wizard and back. addPages() has to run first,
 * because the pages bring the named fields that the other functions use; setFields() then shows
 * the current options, and complete() reads the fields back and saves them once the wizard has
 * been accepted. Most radio buttons are driven by a table whose rows pair a field name with an
 * option and a value.
 */
#include "equation/dialogs/interview/kweinterviewfields.h"

#include "equation/dialogs/interview/kwewizardpages.h"
#include "equation/dialogs/interview/kwewizardpagestandardfont.h"
#include "equation/dialogs/options/kweoptionmapping.h"
#include "equation/options/kweoptions.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QWizard>
#include <QtWidgets/QWizardPage>

#include <cmath>

namespace KwEInterviewFields {

using namespace KwEOptionMapping;

namespace {
// A field set false must also clear a button left checked by an earlier run, which an
// exclusive group would refuse through setField.
void setRadioField(QWizard &wizard, const char *name, bool checked)
{
    // The field name also serves as the button's object name, which is how findChild() reaches it.
    const QString field = QLatin1String(name);
    if (checked)
        wizard.setField(field, true);
    else if (wizard.field(field).toBool())
        setButtonChecked(wizard.findChild<QAbstractButton *>(field), false);
}
}

// The pages follow each other in the order they are added here. The wizard owns them, so the
// caller must not delete the returned page.
KwEWizardPageStandardFont *addPages(QWizard &wizard)
{
    auto *standardFont = new KwEWizardPageStandardFont;
    wizard.addPage(standardFont);
    wizard.addPage(new KwEWizardPageCombination);
    wizard.addPage(new KwEWizardPageIntegral);
    wizard.addPage(new KwEWizardPageDecimal);
    wizard.addPage(new KwEWizardPageMultiply);
    wizard.addPage(new KwEWizardPageNegative);
    wizard.addPage(new KwEWizardPageVector);
    return standardFont;
}

void setFields(QWizard &wizard, const KwEOptions &options)
{
    const ChoiceTable choices = interviewChoices();
    for (int i = 0; i < choices.count; ++i) {
        const Choice &row = choices.rows[i];
        setRadioField(wizard, row.name, value(options, row.option) == row.value);
    }
    wizard.setField(QStringLiteral("useStandardFont"), options.useStandardFont());
    wizard.setField(QStringLiteral("useStandardSize"), options.useStandardFontSize());
    // A family outside the four below clears all three buttons, so the wizard then shows no family
    // as chosen.
    const QString family = options.font().family();
    setRadioField(wizard, "cambria", family == QLatin1String("Cambria"));
    setRadioField(wizard, "timesNewRoman", family == QLatin1String("Times New Roman"));
    setRadioField(wizard, "arialHelvetica",
                  family == QLatin1String("Arial") || family == QLatin1String("Helvetica"));
    // The spin box limits the size to 3-48.
    wizard.setField(QStringLiteral("fontSize"), int(std::lround(options.font().pointSizeF())));
}

void readFields(const QWizard &wizard, KwEOptions &options)
{
    const ChoiceTable choices = interviewChoices();
    for (int i = 0; i < choices.count; ++i) {
        const Choice &row = choices.rows[i];
        // Only a checked button writes its option, so a group with none checked leaves the option
        // as it was.
        if (wizard.field(QLatin1String(row.name)).toBool())
            setValue(options, row.option, row.value);
    }
    options.setUseStandardFont(wizard.field(QStringLiteral("useStandardFont")).toBool());
    options.setUseStandardFontSize(wizard.field(QStringLiteral("useStandardSize")).toBool());
    int count = 0;
    const FamilyChoice *families = interviewFamilies(&count);
    // Works on a copy of the current font, so attributes other than family and size are kept.
    QFont font = options.font();
    for (int i = 0; i < count; ++i) {
        if (wizard.field(QLatin1String(families[i].name)).toBool())
            font.setFamily(QLatin1String(families[i].family));
    }
    // The size is a whole number here: 11.5 is shown as 12 by setFields() and comes back as 12.
    font.setPointSize(wizard.field(QStringLiteral("fontSize")).toInt());
    options.setFont(font);
}

void keepPagesOneSize(QWizard &wizard)
{
    // A default QSize is -1 by -1, so the first page replaces it. Width and height grow
    // separately: 300x200 and 250x260 give 300x260.
    QSize largest;
    const QList<int> ids = wizard.pageIds();
    for (int id : ids) {
        const QWizardPage *page = wizard.page(id);
        largest = largest.expandedTo(page->sizeHint()).expandedTo(page->minimumSizeHint());
    }
    // Needs its own loop, because the largest size is known only after all pages are measured.
    // Each run adds another stretch, so one call per wizard, after addPages(), is enough.
    for (int id : ids) {
        QWizardPage *page = wizard.page(id);
        page->setMinimumSize(largest);
        // What a smaller page holds stays together at its top.
        if (auto *box = qobject_cast<QBoxLayout *>(page->layout()))
            box->addStretch(1);
    }
}

// Returns true only after the options were read and passed on for saving; a cancelled wizard
// leaves them untouched.
bool complete(const QWizard &wizard, KwEOptions &options)
{
    if (wizard.result() != QDialog::Accepted)
        return false;
    // Has to come before the save, so that the new answers are in options by then.
    readFields(wizard, options);
    options.saveSettings(QStringLiteral("Default Equation Options"));
    return true;
}

}
