#pragma once

#include <QtCore/QString>

class KwEOptions;
class QAbstractButton;
class QWidget;

// The one mapping between the controls of the equation option pages, the fields of the
// style interview and the equation options, and the conversions both sides share.
namespace KwEOptionMapping {

// One choice: the option it sets, named by its record key ("MultiplyStyle": the row of
// KW_EOPTION_FIELDS in kweoptions.h, a whole number or a switch chosen as 0 or 1), the object name of a
// radio button on an option page, or the field name of an interview picture (which is
// also its button's object name), and the value it stands for.
struct Choice
{
    const char *option;
    const char *name;
    int value;
};

struct ChoiceTable
{
    const Choice *rows;
    int count;
};

// Rows in the order in which they are stored: a later checked row of the same option
// overrides nothing, the first checked one wins.
ChoiceTable stylePageChoices();
ChoiceTable vectorPageChoices();
ChoiceTable matrixPageChoices();
// The interview's picture fields in the order the host reads them (combination,
// integral, decimal, negative, multiply, vector).
ChoiceTable interviewChoices();

// The interview's font family fields and the family each one writes.
struct FamilyChoice
{
    const char *name;
    const char *family;
};
const FamilyChoice *interviewFamilies(int *count);

// The option of that record key as a number (a switch as 0 or 1), and its setter; a key
// of no number or switch reads as 0 and sets nothing (a test walks the tables).
int value(const KwEOptions &options, const char *option);
void setValue(KwEOptions &options, const char *option, int value);

// Checks each named button below page exactly when its value is the option's; a value
// outside the group checks none.
void showChoices(QWidget *page, const KwEOptions &options, ChoiceTable table);
// The first checked button of each option sets it; an option with no checked button
// keeps its value.
void storeChoices(QWidget *page, KwEOptions &options, ChoiceTable table);
// setChecked that can also clear the checked button of an exclusive group.
void setButtonChecked(QAbstractButton *button, bool checked);

// textToNumber with its marker flag; false for an empty or unreadable text.
bool readNumber(const QString &text, double *value);
// The number times factor, truncated toward zero; false when unreadable or when it does
// not fit an int. The product is nudged by a billionth before truncation so that a
// decimal such as 0.29 (0.28999... times 100) gives 29.
bool readTruncated(const QString &text, double factor, int *value);

// MacroList ("name%expansion%...") as editor lines "name»expansion", and back: line
// breaks, tabs and » all become "%", blank lines are dropped and trailing "%" removed.
// A "%" typed inside an expansion becomes a separator too, so the pairs after it shift.
QString macroListToText(const QString &list);
QString macroTextToList(const QString &text);
// UnitsList ("cm,km,...") as one unit per line, and back; nothing trimmed.
QString unitsListToText(const QString &list);
QString unitsTextToList(const QString &text);

}
