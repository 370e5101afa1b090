#pragma once

#include "shell/properties/kwpropertiespage.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <climits>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class QVBoxLayout;

// One page of the data generator dialog: a small form whose values make one column
// formula and name the column it fills. The pages write formulas only; the data table
// evaluates them. Number fields keep the last readable value they held: a text the
// formula language cannot read as one number (or one outside the field's range) is
// replaced by that value when editing ends and never reaches the formula or the
// settings. The fields' values persist in the transient settings file, one group per
// page class, read when the page is built and written when it is destroyed.
class KwSDataGenWizard : public KwPropertiesPage
{
    Q_OBJECT

public:
    explicit KwSDataGenWizard(QWidget *parent = nullptr);
    ~KwSDataGenWizard() override;

    // The formula made from the widgets now; changes nothing.
    virtual QString formulaText() const = 0;
    // 0 for "A" to 25 for "Z", -1 when the column combo has no current entry.
    virtual int targetColumn() const = 0;

    // "," where the system decimal point is ".", otherwise ";".
    static QString listSeparator();
    // True for one plain number as the formula language reads it: an optional minus,
    // digits and at most one decimal point ('.' or the locale's), blanks around it.
    static bool isReadableNumber(const QString &text);
    // What a number field offers to the formula: its text when readable and within
    // [low, high] (whole numbers only when whole), otherwise held.
    static QString heldOrTyped(const QString &typed, const QString &held, int low = INT_MIN,
                               int high = INT_MAX, bool whole = false);

protected:
    // The frame: title, family label and a line, then the caller's grids, then
    // finishFrame's line, description and spacer.
    void buildFrame(const QString &className, const QString &title, const QString &family,
                    const QSize &size);
    QGridLayout *addGrid(const QString &name);
    void finishFrame(const QString &description, bool spacer, int spacerHeight = 40);
    QLabel *addCaption(QGridLayout *grid, int row, const QString &caption, bool alignRight = true);
    // A number field kept under key (not stored when key is empty).
    QLineEdit *addNumberRow(QGridLayout *grid, int row, const QString &caption, const QString &name,
                            const QString &key, const QString &defaultText, int low = INT_MIN,
                            int high = INT_MAX, bool whole = false);
    QComboBox *addColumnRow(QGridLayout *grid, int row, const QString &caption, const QString &name);
    QSpinBox *addDecimalsRow(QGridLayout *grid, int row);
    // Selects column when it is 0 or more (26 and above: no entry), otherwise "A".
    static void preselect(QComboBox *combo, int column);
    static int comboColumn(const QComboBox *combo);

    // Reads the stored fields of the page's group; an unreadable stored text keeps the
    // default.
    void loadFields();
    // The field's value for the formula (see heldOrTyped).
    QString fieldText(const QLineEdit *edit) const;
    // "head(" + arguments joined by the list separator + ")".
    static QString call(const QString &head, const QStringList &arguments);

    QString settingsGroup() const { return m_group; }
    QVBoxLayout *frameLayout() const { return m_layout; }

private:
    struct Field
    {
        QLineEdit *edit = nullptr;
        QString key;
        QString held;
        // The value read when the page was built.
        QString loaded;
        int low = INT_MIN;
        int high = INT_MAX;
        bool whole = false;
    };
    const Field *fieldOf(const QLineEdit *edit) const;
    void commitField(QLineEdit *edit);
    void storeFields();

    QString m_group;
    QVBoxLayout *m_layout = nullptr;
    std::vector<Field> m_fields;
};
