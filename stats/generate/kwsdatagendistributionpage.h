#pragma once

#include "stats/generate/kwsdatagenwizard.h"

#include <QtCore/QSize>

#include <vector>

class QComboBox;
class QLineEdit;
class QSpinBox;

// One parameter row of a distribution page: caption, widget name, settings key, default
// text, and the range a value must lie in to be taken.
struct KwSDataGenFieldRow
{
    const char *caption;
    const char *name;
    const char *key;
    const char *defaultText;
    int low = INT_MIN;
    int high = INT_MAX;
    bool whole = false;
};

// What one distribution page shows and writes; rows in kwsdatagenpagetable.cpp.
struct KwSDataGenPageRow
{
    const char *className;
    const char *title;
    bool continuous;
    // Grid order; the number of trials is always the last row.
    std::vector<KwSDataGenFieldRow> fields;
    const char *head;
    // Indexes into fields in the generator's argument order.
    std::vector<int> arguments;
    const char *description;
    QSize size;
    bool spacer;
};

// A page of a continuous or discrete distribution: parameter rows, "Number of Trials",
// "Place Results in Column" and, on continuous pages, "Decimal Places"; its formula is
// the generator call, wrapped in "round(" call S decimals ")" on continuous pages.
class KwSDataGenDistributionPage : public KwSDataGenWizard
{
    Q_OBJECT

public:
    KwSDataGenDistributionPage(const KwSDataGenPageRow &row, int column, QWidget *parent);

    QString formulaText() const override;
    int targetColumn() const override;

    QLineEdit *field(const QString &name) const;
    QComboBox *columnReference() const { return m_column; }
    QSpinBox *decimalPlaces() const { return m_decimals; }

private:
    const KwSDataGenPageRow &m_row;
    std::vector<QLineEdit *> m_edits;
    QComboBox *m_column = nullptr;
    QSpinBox *m_decimals = nullptr;
};

// The twelve distribution pages, each a row of the table.
const KwSDataGenPageRow &kwDataGenPageRow(const char *className);
