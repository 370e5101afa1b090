/*
 * Builds a distribution page from one table row and writes its formula from the same row. The
 * constructor makes the fields in row order, and formulaText picks them by the row's argument
 * indexes. The page keeps only a reference to the row, so the row must outlive it.
 */
#include "stats/generate/kwsdatagendistributionpage.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>

KwSDataGenDistributionPage::KwSDataGenDistributionPage(const KwSDataGenPageRow &row, int column,
                                                       QWidget *parent)
    : KwSDataGenWizard(parent),
      m_row(row)
{
    buildFrame(QString::fromLatin1(row.className), tr(row.title),
               row.continuous ? tr("Continuous") : tr("Discrete"), row.size);
    QGridLayout *grid = addGrid(QStringLiteral("gridLayout"));
    int r = 0;
    // Keeps m_edits parallel to row.fields, which the argument indexes rely on.
    for (const KwSDataGenFieldRow &f : row.fields) {
        m_edits.push_back(addNumberRow(grid, r++, tr(f.caption), QString::fromLatin1(f.name),
                                       QString::fromLatin1(f.key), QString::fromLatin1(f.defaultText),
                                       f.low, f.high, f.whole));
    }
    m_column = addColumnRow(grid, r++, tr("Place Results in Column"), QStringLiteral("columnReference"));
    // On discrete pages m_decimals stays null, and formulaText takes that as the sign to leave out
    // the rounding.
    if (row.continuous)
        m_decimals = addDecimalsRow(grid, r++);
    finishFrame(tr(row.description), row.spacer);
    preselect(m_column, column);
    loadFields();
}

QString KwSDataGenDistributionPage::formulaText() const
{
    QStringList arguments;
    for (int i : m_row.arguments)
        arguments << fieldText(m_edits[size_t(i)]);
    const QString generator = call(QString::fromLatin1(m_row.head), arguments);
    if (!m_decimals)
        return generator;
    // With a comma as separator and 2 decimals, the normal defaults give
    // round(randnormal(50,10,30),2).
    return QStringLiteral("round(") + generator + listSeparator() + m_decimals->text() + QLatin1Char(')');
}

int KwSDataGenDistributionPage::targetColumn() const
{
    return comboColumn(m_column);
}

// Matches the widget name, not the settings key or caption, and gives null for an unknown name.
QLineEdit *KwSDataGenDistributionPage::field(const QString &name) const
{
    for (QLineEdit *edit : m_edits)
        if (edit->objectName() == name)
            return edit;
    return nullptr;
}
