#pragma once

class KwEOptions;
class KwEWizardPageStandardFont;
class QWizard;

// What a host of the style interview does with the equation pages' fields: fill them
// from the options before showing the wizard, and write them back after it is accepted.
namespace KwEInterviewFields {

// Adds the seven equation pages to the wizard in their order and returns the
// standard-font page, whose updateWidgets the host calls after the first setFields.
KwEWizardPageStandardFont *addPages(QWizard &wizard);
// Radio fields true exactly when the option has their value; the font family fields
// from the family (Arial or Helvetica both check "arialHelvetica"); the size rounded.
void setFields(QWizard &wizard, const KwEOptions &options);
// An option none of whose fields is checked keeps its value; the family is replaced
// only when one of the three is checked; the size always comes from the spin box.
void readFields(const QWizard &wizard, KwEOptions &options);
// Every page of the wizard (the host's own too) as large as the largest, so that the
// wizard keeps its size and its buttons stay under the pointer from page to page. Run
// once, after the last page is added.
void keepPagesOneSize(QWizard &wizard);
// After the wizard ran: when it was accepted, readFields and save the options as the
// default equation options; returns whether it did.
bool complete(const QWizard &wizard, KwEOptions &options);

}
