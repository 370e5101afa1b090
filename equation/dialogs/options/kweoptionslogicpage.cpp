/*
 * Builds a form with one drop-down list per logic symbol and moves the chosen characters between
 * those lists and the options record. A single table drives it: the constructor creates the lists
 * from its rows, and both transfers walk the same rows, finding each list by object name and
 * reaching the record through the row's member functions. A new symbol therefore needs a table row
 * and an entry in the form order.
 */
#include "equation/dialogs/options/kweoptionslogicpage.h"

#include "equation/dialogs/kwedialogform.h"
#include "equation/options/kweoptions.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>

using namespace KwEDialogForm;

namespace {
struct SymbolRow
{
    // Object name of the caption, not its text.
    const char *label;
    const char *text;
    // Object name of the list; the constructor sets it and both transfers look the list up by it,
    // so it must be unique on the page.
    const char *list;
    const QString &(KwEOptionsFields::*field)() const;
    void (KwEOptionsFields::*setField)(const QString &);
    uint codes[3]; // 0 ends a shorter list
};

// Stored in this order (and, not, implies, iff); shown in the order of the form.
const SymbolRow symbolRows[] = {
    {"label", QT_TRANSLATE_NOOP("KwEOptionsLogicPage", "And Symbol"), "andSymbol",
     &KwEOptionsFields::logicAnd, &KwEOptionsFields::setLogicAnd,
     {0x26, 0x2227, 0x2022}},
    {"label_3", QT_TRANSLATE_NOOP("KwEOptionsLogicPage", "Not Symbol"), "notSymbol",
     &KwEOptionsFields::logicNot, &KwEOptionsFields::setLogicNot,
     {0x7e, 0xac}},
    {"label_2", QT_TRANSLATE_NOOP("KwEOptionsLogicPage", "Implies Symbol"), "impliesSymbol",
     &KwEOptionsFields::logicImplies, &KwEOptionsFields::setLogicImplies,
     {0x2283, 0x2192}},
    {"label_4", QT_TRANSLATE_NOOP("KwEOptionsLogicPage", "Iff Symbol"), "iffSymbol",
     &KwEOptionsFields::logicIff, &KwEOptionsFields::setLogicIff,
     {0x2261, 0x2194}},
};
// Indices into symbolRows, giving and, implies, not, iff from top to bottom.
const int formOrder[] = {0, 2, 1, 3};
}

KwEOptionsLogicPage::KwEOptionsLogicPage(KwEOptions *options, QWidget *parent)
    : KwEOptionsPage(options, parent)
{
    setUpForm("KwEOptionsLogicPage", QSize(341, 234), tr("Logic Symbols"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QBoxLayout *outer = horizontal("horizontalLayout", this);
    auto *form = new QFormLayout;
    form->setObjectName(QStringLiteral("formLayout"));
    form->setSpacing(6);
    for (int index : formOrder) {
        const SymbolRow &row = symbolRows[index];
        auto *list = named(new QComboBox(this), row.list);
        for (uint code : row.codes) {
            if (code == 0)
                break;
            // The item shows the character and carries its code as decimal text, the form the
            // record keeps: 0x2227 is stored as "8743". Changing the number base here would stop
            // updateWidgets() from matching stored values.
            list->addItem(QString::fromUcs4(&code, 1), QString::number(code));
        }
        form->addRow(named(new QLabel(tr(row.text), this), row.label), list);
    }
    outer->addLayout(form);
    outer->addItem(horizontalSpacer(167));
}

void KwEOptionsLogicPage::updateWidgets()
{
    if (!m_options)
        return;
    for (const SymbolRow &row : symbolRows) {
        auto *list = findChild<QComboBox *>(QLatin1String(row.list));
        // findData() returns -1 when no item carries the stored code, and index -1 leaves the list
        // with nothing selected.
        list->setCurrentIndex(
            list->findData((m_options->*row.field)(), Qt::UserRole, Qt::MatchExactly));
    }
}

void KwEOptionsLogicPage::updateOptions()
{
    if (!m_options)
        return;
    for (const SymbolRow &row : symbolRows) {
        // A code none of the items carries shows no item and keeps the stored code.
        const auto *list = findChild<QComboBox *>(QLatin1String(row.list));
        if (list->currentIndex() >= 0)
            (m_options->*row.setField)(list->currentData().toString());
    }
}
