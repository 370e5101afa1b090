/*
 * Sets up the buttons and menus of an entry bar and puts the chosen notation into the attached
 * text editor. createSymbolButtons must run before buildMenus, which fills the menus from the
 * KwMathInsertions rows and stores each row's index on its action. A triggered action comes back
 * to insertFromAction, which uses that index either to fill a template around the selection or to
 * run a dialog and insert its result. The two option handlers work on m_entryOptions instead and
 * finish by sending an update. Without an editor or options object, the corresponding handlers do
 * nothing.
 */
#include "equationapp/kweentrybuttonbar.h"

#include "equation/dialogs/construct/kweboundswizard.h"
#include "equation/dialogs/construct/kwecolumnvectorwizard.h"
#include "equation/dialogs/construct/kwecombpermwizard.h"
#include "equation/dialogs/construct/kweconstructtext.h"
#include "equation/dialogs/construct/kwederivativeatpointwizard.h"
#include "equation/dialogs/construct/kweintegralwizard.h"
#include "equation/dialogs/construct/kwelimitwizard.h"
#include "equation/dialogs/construct/kwematrixwizard.h"
#include "equation/dialogs/construct/kwepdfwizard.h"
#include "equation/dialogs/construct/kwerootwizard.h"
#include "equation/dialogs/construct/kwescientificnotationwizard.h"
#include "equation/dialogs/construct/kwesummationwizard.h"
#include "equation/dialogs/construct/kwmathinsertions.h"
#include "equation/dialogs/kwequationpreferencestree.h"
#include "equation/options/kweoptions.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/util/kwdrawutil.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtWidgets/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>

using KwMathInsertions::Construct;
using KwMathInsertions::Menu;
using KwMathInsertions::Row;

namespace {
// Key of the dynamic property that links an action to its row: buildMenus writes it and
// insertFromAction reads it, so both must use this constant.
const char rowProperty[] = "kwInsertionRow";

// The rows carry plain C strings and this is a free function without a tr of its own, so the
// translation context is given by name.
QString translated(const char *text)
{
    return QCoreApplication::translate("KwEEntryButtonBar", text);
}
}

// QMenu::addMenu does not take ownership, so hanging these menus under the symbols menu does not
// get them deleted with it. Everything else made here has the bar as parent and goes with it.
KwEEntryButtonBar::~KwEEntryButtonBar()
{
    // The three submenus have no parent.
    delete m_numberSetsMenu;
    delete m_setOperationsMenu;
    delete m_logicMenu;
}

// Creates the controls with neither icons nor connections; buildMenus adds those later.
// m_symbolLayout must already exist.
void KwEEntryButtonBar::createSymbolButtons()
{
    auto toolButton = [this](const char *name) {
        auto *button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setText(QStringLiteral("..."));
        // Without a focus policy a click leaves the keyboard focus, and with it the visible
        // selection, in the editor that the insertion will act on.
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    m_degrees = new QPushButton(this);
    m_degrees->setObjectName(QStringLiteral("degrees"));
    m_degrees->setFocusPolicy(Qt::NoFocus);
    m_symbols = toolButton("symbols");
    m_greekLetters = toolButton("greekLetters");
    m_upperGreekLetters = toolButton("UCGreekLetters");
    m_equationTools = toolButton("equationTools");
    m_wizards = toolButton("wizards");
    m_equationNumbers = toolButton("equationNumbers");
    m_grids = toolButton("grids");
    m_columnVector = new QPushButton(this);
    m_columnVector->setObjectName(QStringLiteral("columnVector"));
    m_columnVector->setCheckable(true);
    // The initial checked state calls no handler: the connection comes later, and setChecked does
    // not emit clicked anyway.
    m_columnVector->setChecked(true);
    m_columnVector->setFocusPolicy(Qt::NoFocus);
    m_columnVector->setToolTip(tr("Use Commas for Column Vectors"));
    m_options = new QPushButton(this);
    m_options->setObjectName(QStringLiteral("options"));
    m_options->setFocusPolicy(Qt::NoFocus);
    const QSize small = scaledSize(22, 26);
    // The order of this list is the order of the controls in the layout, as addWidget appends.
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_degrees, m_symbols, m_greekLetters, m_upperGreekLetters, m_equationTools,
             m_wizards, m_equationNumbers, m_grids, m_columnVector, m_options}) {
        w->setAttribute(Qt::WA_LayoutUsesWidgetRect);
        w->setMinimumSize(small);
        m_symbolLayout->addWidget(w);
    }
    m_degrees->setIconSize(small);
    m_columnVector->setIconSize(small);
    m_options->setIconSize(small);
}

// The menu is handed back through a pointer to the member, so that buildMenus can fill it
// afterwards. The minimum size set here replaces the smaller 22 by 26 one that createSymbolButtons
// gave the same button.
void KwEEntryButtonBar::setupMenuButton(QToolButton *button, QMenu **menu, const QString &icon,
                                        const QString &tooltip)
{
    *menu = new QMenu(this);
    button->setMenu(*menu);
    // With InstantPopup a press opens the menu at once, so these buttons need no clicked handler.
    button->setPopupMode(QToolButton::InstantPopup);
    button->setIcon(QIcon(icon));
    button->setToolTip(tooltip);
    button->setMinimumSize(scaledSize(30, 26));
}

void KwEEntryButtonBar::buildMenus()
{
    // Existing actions mean the menus are built. A second pass would connect the slots twice, so
    // one click on the degree button would insert two signs.
    if (!m_insertionActions.isEmpty())
        return;
    m_degrees->setIcon(QIcon(QStringLiteral(":/ToolButtons/toolsDegree.png")));
    m_degrees->setToolTip(tr("Degrees Symbol"));
    connect(m_degrees, &QPushButton::clicked, this, &KwEEntryButtonBar::degreeSign);
    m_options->setIcon(QIcon(QStringLiteral(":/ToolButtons/optionsEquation.png")));
    m_options->setToolTip(tr("Edit Equation Options"));
    connect(m_options, &QPushButton::clicked, this, &KwEEntryButtonBar::editOptions);
    m_columnVector->setIcon(QIcon(QStringLiteral(":/ToolButtons/detectColumnVectors.png")));
    connect(m_columnVector, &QPushButton::clicked, this, &KwEEntryButtonBar::detectColumnVectors);

    setupMenuButton(m_symbols, &m_symbolsMenu, QStringLiteral(":/ToolButtons/toolSymbols.png"),
                    tr("Mathematical Symbols"));
    setupMenuButton(m_greekLetters, &m_greekMenu, QStringLiteral(":/ToolButtons/toolsGreek.png"),
                    tr("Lowercase Greek Letters"));
    setupMenuButton(m_upperGreekLetters, &m_upperGreekMenu,
                    QStringLiteral(":/ToolButtons/toolsUCGreek.png"), tr("Uppercase Greek Letters"));
    setupMenuButton(m_equationNumbers, &m_numbersMenu,
                    QStringLiteral(":/ToolButtons/toolsNumber.png"), tr("Equation Numbers"));
    setupMenuButton(m_equationTools, &m_toolsMenu, QStringLiteral(":/ToolButtons/toolsTools.png"),
                    tr("Roots and Other Formatting"));
    setupMenuButton(m_wizards, &m_wizardsMenu, QStringLiteral(":/ToolButtons/toolsWizards.png"),
                    tr("Calculus and Statistics"));
    setupMenuButton(m_grids, &m_gridsMenu, QStringLiteral(":/ToolButtons/toolsGrid.png"),
                    tr("Matrices, Vectors and Piecewise Defined Functions"));
    m_numberSetsMenu = new QMenu(tr("Number Set Symbols"));
    m_setOperationsMenu = new QMenu(tr("Set Operations"));
    m_logicMenu = new QMenu(tr("Logic Symbols"));

    // The result is used unchecked below, so a new Menu value that has rows for this bar needs a
    // case here. The menus must be created before the loop, because the lambda reads the members
    // when called.
    auto menuOf = [this](Menu menu) -> QMenu * {
        switch (menu) {
        case Menu::Symbols: return m_symbolsMenu;
        case Menu::NumberSets: return m_numberSetsMenu;
        case Menu::SetOperations: return m_setOperationsMenu;
        case Menu::Logic: return m_logicMenu;
        case Menu::Greek: return m_greekMenu;
        case Menu::UpperGreek: return m_upperGreekMenu;
        case Menu::Numbers: return m_numbersMenu;
        case Menu::Tools: return m_toolsMenu;
        case Menu::Wizards: return m_wizardsMenu;
        case Menu::Grids: return m_gridsMenu;
        }
        return nullptr;
    };
    const QVector<Row> &rows = KwMathInsertions::rows();
    for (int i = 0; i < rows.size(); ++i) {
        const Row &row = rows.at(i);
        // Skipped rows still count in i. If row 1 is not offered here, the action for row 2 still
        // stores 2, which is what insertFromAction looks up in the full table.
        if (!row.offeredBy(KwMathInsertions::EntryBar))
            continue;
        auto *action = new QAction(QIcon(QLatin1String(row.icon)), translated(row.text), this);
        action->setObjectName(QLatin1String(row.name));
        action->setCheckable(true);
        action->setProperty(rowProperty, i);
        menuOf(row.menu)->addAction(action);
        connect(action, &QAction::triggered, this, &KwEEntryButtonBar::insertFromAction);
        m_insertionActions.append(action);
    }
    // The submenus follow the symbol entries.
    m_symbolsMenu->addMenu(m_numberSetsMenu);
    m_symbolsMenu->addMenu(m_setOperationsMenu);
    m_symbolsMenu->addMenu(m_logicMenu);
}

// Linear search by the row's name. It gives null for an unknown name, and also before buildMenus
// has run, when the list is still empty.
QAction *KwEEntryButtonBar::insertionAction(const QString &name) const
{
    for (QAction *action : m_insertionActions) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

// Relies on sender(), so it works only as a slot. Connect only actions that carry the row
// property: an absent one reads as 0, which passes the range check and selects the first row.
void KwEEntryButtonBar::insertFromAction()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    const int index = action->property(rowProperty).toInt();
    const QVector<Row> &rows = KwMathInsertions::rows();
    if (index < 0 || index >= rows.size())
        return;
    const Row &row = rows.at(index);
    if (row.construct != Construct::None)
        runConstruct(index);
    else
        insertTemplate(QString::fromLatin1(row.insertion));
}

// insertPlainText replaces a selection if there is one. The focus goes back to the editor so that
// typing can continue, which matters after a dialog has held it.
void KwEEntryButtonBar::insertText(const QString &text)
{
    if (!m_textEdit)
        return;
    m_textEdit->insertPlainText(text);
    m_textEdit->setFocus();
}

QString KwEEntryButtonBar::spacedLikeItsLine(const QString &construct) const
{
    if (!m_textEdit)
        return construct;
    // The line as it stays around the insertion: a selection is replaced.
    const QTextCursor cursor = m_textEdit->textCursor();
    // Cursor positions count from the start of the document, while line is one block. For a block
    // starting at 10, a selection from 14 to 16 becomes 4 to 6 within the line.
    const QString line = cursor.block().text();
    const int from = cursor.selectionStart() - cursor.block().position();
    const int to = cursor.selectionEnd() - cursor.block().position();
    const QString before = line.left(from);
    const QString after = line.mid(to);
    // A line whose parts stand apart with blanks ("y = 2x") gets its construct set apart
    // the same way, so the operand typed next is not run into the limits.
    if (!(before + after).contains(QLatin1Char(' ')))
        return construct;
    // With the caret at the end of "y = 2x", the construct gets a blank on both sides: the text
    // before ends in "x", and the empty text after does not start with a blank. At the start of a
    // line no leading blank is added.
    QString text = construct;
    if (!before.isEmpty() && !before.endsWith(QLatin1Char(' ')))
        text.prepend(QLatin1Char(' '));
    if (!after.startsWith(QLatin1Char(' ')))
        text.append(QLatin1Char(' '));
    return text;
}

void KwEEntryButtonBar::insertTemplate(const QString &insertion)
{
    if (!m_textEdit)
        return;
    QTextCursor cursor = m_textEdit->textCursor();
    int caret = 0;
    const QString text =
        KwMathInsertions::fillTemplate(insertion, cursor.selectedText(), &caret);
    // The start is taken before insertText, which replaces the selection and moves the cursor.
    // With a start of 5 and a caret offset of 3, the caret lands at 8.
    const int start = cursor.selectionStart();
    cursor.insertText(text);
    cursor.setPosition(start + caret);
    // textCursor() returned a copy, so the editor shows the new caret position only once the copy
    // is set back.
    m_textEdit->setTextCursor(cursor);
    m_textEdit->setFocus();
}

void KwEEntryButtonBar::degreeSign()
{
    insertText(QStringLiteral("`"));
}

// An empty value gives an empty result even when a separator is asked for, so no lone separator
// appears. With a comma as separator, "x" becomes ",(x)".
QString KwEEntryButtonBar::_m(const QString &val, bool addSep) const
{
    if (val.isEmpty())
        return QString();
    return (addSep ? QString(m_cellSeparator) : QString()) + QLatin1Char('(') + val
        + QLatin1Char(')');
}

// Needs a valid row index, which insertFromAction has checked. Each case runs its dialog modally
// and reads the fields before the dialog leaves its scope. The text is built even after a cancel
// and is then dropped at the end.
void KwEEntryButtonBar::runConstruct(int index)
{
    const Construct construct = KwMathInsertions::rows().at(index).construct;
    const QString separator(m_cellSeparator);
    QString text;
    bool accepted = false;
    switch (construct) {
    case Construct::Root: {
        KwERootWizard dialog;
        accepted = KwDialogs::instance()->exec(&dialog) == QDialog::Accepted;
        text = KwEConstructText::nthRoot(dialog.root()->text(), dialog.subject()->text());
        break;
    }
    case Construct::Limit: {
        KwELimitWizard dialog;
        accepted = KwDialogs::instance()->exec(&dialog) == QDialog::Accepted;
        text = KwEConstructText::limit(dialog.variable()->text(), dialog.limit()->text());
        break;
    }
    case Construct::Integral: {
        KwEIntegralWizard dialog;
        accepted = KwDialogs::instance()->exec(&dialog) == QDialog::Accepted;
        // Of all the constructs only this one is fitted to the spacing of its line; the others are
        // inserted as built.
        text = spacedLikeItsLine(KwEConstructText::integral(dialog.lower()->text(),
                                                            dialog.upper()->text()));
        break;
    }
    case Construct::Bounds: {
        KwEBoundsWizard dialog;
        accepted = KwDialogs::instance()->exec(&dialog) == QDialog::Accepted;
        text = KwEConstructText::bounds(dialog.subject()->text(), dialog.lower()->text(),
                                        dialog.upper()->text());
        break;
    }
    case Construct::DerivativeAtPoint: {
        KwEDerivativeAtPointWizard dialog;
        accepted = KwDialogs::instance()->exec(&dialog) == QDialog::Accepted;
        text = KwEConstructText::derivativeAtPoint(dialog.function()->text(),
                                                   dialog.point()->text());
        break;
    }
    case Construct::Sum:
    case Construct::Product: {
        KwESummationWizard dialog;
        if (construct == Construct::Product)
            dialog.setProduct();
        accepted = KwDialogs::instance()->exec(&dialog) == QDialog::Accepted;
        text = construct == Construct::Product
            ? KwEConstructText::product(dialog.lower()->text(), dialog.upper()->text())
            : KwEConstructText::sum(dialog.lower()->text(), dialog.upper()->text());
        break;
    }
    case Construct::Scientific: {
        KwEScientificNotationWizard dialog;
        // The selection is read before the dialog opens. It fills the decimal field and is also
        // passed on unchanged, so the builder receives both the original and the possibly edited
        // number.
        const QString selected =
            m_textEdit ? m_textEdit->textCursor().selectedText() : QString();
        dialog.decimal()->setText(selected);
        accepted = KwDialogs::instance()->exec(&dialog) == QDialog::Accepted;
        text = KwEConstructText::scientific(dialog.mantissa()->text(), dialog.exponent()->text(),
                                            dialog.decimal()->text(), selected);
        break;
    }
    case Construct::Combination:
    case Construct::Permutation: {
        KwECombPermWizard dialog;
        if (construct == Construct::Permutation)
            dialog.setPermutation();
        accepted = KwDialogs::instance()->exec(&dialog) == QDialog::Accepted;
        text = dialog.constructText();
        break;
    }
    case Construct::Matrix: {
        KwEMatrixWizard dialog;
        accepted = KwDialogs::instance()->exec(&dialog) == QDialog::Accepted;
        text = KwEConstructText::matrix(dialog.columnTexts(), separator);
        break;
    }
    case Construct::ColumnVector: {
        KwEColumnVectorWizard dialog;
        accepted = KwDialogs::instance()->exec(&dialog) == QDialog::Accepted;
        text = KwEConstructText::columnVector(dialog.cellTexts(), separator);
        break;
    }
    case Construct::Piecewise: {
        KwEPDFWizard dialog;
        accepted = KwDialogs::instance()->exec(&dialog) == QDialog::Accepted;
        text = KwEConstructText::piecewise(dialog.functionTexts(), dialog.domainTexts(),
                                           separator);
        break;
    }
    case Construct::None:
        return;
    }
    if (accepted)
        insertText(text);
}

// The outcome of the dialog is not examined, so the toolbar refresh and the update follow a cancel
// as well.
void KwEEntryButtonBar::editOptions()
{
    if (!m_entryOptions)
        return;
    // Accepted, the edited copy comes back with its change marker inverted.
    KwEquationPreferencesTree::edit(*m_entryOptions);
    updateToolbar();
    sendUpdate();
}

void KwEEntryButtonBar::detectColumnVectors(bool on)
{
    if (!m_entryOptions)
        return;
    m_entryOptions->setDetectColumnVectors(on);
    // A click has already toggled the button; this keeps it in step when the slot is called from
    // elsewhere. It cannot recurse, since setChecked does not emit clicked.
    m_columnVector->setChecked(on);
    sendUpdate();
}
