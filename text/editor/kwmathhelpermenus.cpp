/*
 * Fills the helper buttons' menus from the rows of KwMathInsertions and writes the chosen entry
 * into the host's text area. build() makes one menu per button, and addHelperAction() stores on
 * each action the index of its row. A triggered action comes back through insertFromAction(),
 * which turns that index into a row again, and insert() then sends the row to a construct dialog,
 * a template or plain text. All three paths edit the same QTextEdit at its current cursor and
 * return the focus to it. The host kind matters only in build(), which arranges the symbol menu
 * differently for the panel and the dialog.
 */
#include "text/editor/kwmathhelpermenus.h"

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
#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/kwfileicon.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QTextCursor>
#include <QtWidgets/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>

using KwMathInsertions::Construct;
using KwMathInsertions::Menu;
using KwMathInsertions::Row;

namespace {

// Keys of the dynamic properties that tie Qt objects to the table: the row index on an action,
// read by insertFromAction(), and the Menu value on a menu, read by menu().
const char rowProperty[] = "kwMathInsertionRow";
const char menuProperty[] = "kwMathInsertionMenu";


bool accepted(QDialog *dialog)
{
    return KwDialogs::instance()->exec(dialog) == QDialog::Accepted;
}

} // namespace

// The context pointer is stored, not copied, so it must outlive this object; a string literal
// does. The host becomes the QObject parent and deletes the helper with itself.
KwMathHelperMenus::KwMathHelperMenus(QWidget *host, QTextEdit *textEdit, QChar separator,
                                     const char *context, Host kind)
    : QObject(host), m_host(host), m_textEdit(textEdit), m_separator(separator),
      m_context(context), m_kind(kind)
{
}

QString KwMathHelperMenus::translated(const char *text) const
{
    return QCoreApplication::translate(m_context, text);
}

// Without a button the menu is still made and returned, so build() can fill it and menu() can find
// it even when a host leaves a button null.
QMenu *KwMathHelperMenus::attachHelperMenu(QToolButton *button, const QString &icon,
                                           const QString &tooltip)
{
    auto *menu = new QMenu(m_host);
    if (button) {
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
        button->setIcon(KwFileIcon::fromFile(icon));
        button->setToolTip(tooltip);
    }
    return menu;
}

QAction *KwMathHelperMenus::addHelperAction(const Row &row, QMenu *menu)
{
    auto *action = new QAction(KwFileIcon::fromFile(QString::fromLatin1(row.icon)), translated(row.text), m_host);
    action->setObjectName(QString::fromLatin1(row.name));
    action->setCheckable(true);
    // The index is the distance from the start of rows(), so row must be a reference to an element
    // of that vector; a copy would give a meaningless number. For the ">=" entry, second in the
    // table, it is 1.
    action->setProperty(rowProperty, int(&row - KwMathInsertions::rows().constData()));
    if (menu)
        menu->addAction(action);
    connect(action, &QAction::triggered, this, &KwMathHelperMenus::insertFromAction);
    m_actions.append(action);
    return action;
}

void KwMathHelperMenus::build(const KwMathHelperButtons &b)
{
    // A second call would add every entry again and replace the buttons' menus, so it stops once
    // actions exist.
    if (!m_actions.isEmpty())
        return;
    struct ButtonRow { Menu menu; QToolButton *button; const char *icon; const char *tooltip; };
    const ButtonRow buttons[] = {
        {Menu::Symbols, b.symbols(), ":/ToolButtons/toolSymbols.png", "Mathematical Symbols"},
        {Menu::Greek, b.greekLetters(), ":/ToolButtons/toolsGreek.png", "Lowercase Greek Letters"},
        {Menu::UpperGreek, b.ucGreekLetters(), ":/ToolButtons/toolsUCGreek.png", "Uppercase Greek Letters"},
        {Menu::Numbers, b.equationNumbers(), ":/ToolButtons/toolsNumber.png", "Equation Numbers"},
        {Menu::Tools, b.equationTools(), ":/ToolButtons/toolsTools.png", "Roots and Other Formatting"},
        {Menu::Wizards, b.wizards(), ":/ToolButtons/toolsWizards.png", "Calculus and Statistics"},
        {Menu::Grids, b.grids(), ":/ToolButtons/toolsGrid.png",
         "Matrices, Vectors and Piecewise Defined Functions"},
    };
    const QVector<const Row *> offered = KwMathInsertions::rowsOf(KwMathInsertions::TextPanel);
    for (const ButtonRow &row : buttons) {
        QMenu *menu = attachHelperMenu(row.button, QString::fromLatin1(row.icon),
                                       translated(row.tooltip));
        menu->setProperty(menuProperty, int(row.menu));
        m_menus.append(menu);
        // The dialog takes its entries from dialogMenu(), which already places the set operations
        // among the symbols. No submenus are made here, so menu(Menu::SetOperations) gives null
        // for a dialog host.
        if (m_kind == Host::Dialog) {
            for (const Row *entry : KwMathInsertions::dialogMenu(row.menu))
                addHelperAction(*entry, menu);
            continue;
        }
        if (row.menu != Menu::Symbols) {
            for (const Row *entry : offered) {
                if (entry->menu == row.menu)
                    addHelperAction(*entry, menu);
            }
            continue;
        }
        struct Sub { Menu menu; const char *title; };
        const Sub subs[] = {{Menu::NumberSets, "Number Set Symbols"},
                            {Menu::SetOperations, "Set Operations"},
                            {Menu::Logic, "Logic Symbols"}};
        // The panel's own symbols go in first, so that the submenus added below end up after them.
        for (const Row *entry : offered) {
            if (entry->menu == Menu::Symbols)
                addHelperAction(*entry, menu);
        }
        for (const Sub &sub : subs) {
            auto *submenu = new QMenu(translated(sub.title), m_host);
            submenu->setProperty(menuProperty, int(sub.menu));
            m_menus.append(submenu);
            for (const Row *entry : offered) {
                if (entry->menu == sub.menu)
                    addHelperAction(*entry, submenu);
            }
            menu->addMenu(submenu);
        }
    }
}

// Finds an entry by the name field of its row. The comparison is case-sensitive and has to be:
// "pi" and "PI" are two different entries.
QAction *KwMathHelperMenus::action(const QString &name) const
{
    for (QAction *a : m_actions) {
        if (a->objectName() == name)
            return a;
    }
    return nullptr;
}

QMenu *KwMathHelperMenus::menu(Menu which) const
{
    for (QMenu *m : m_menus) {
        if (m->property(menuProperty).toInt() == int(which))
            return m;
    }
    return nullptr;
}

// With ',' as separator, "3" gives ",(3)", or "(3)" when addSep is false. Only an empty string
// counts as empty; a single space is still wrapped.
QString KwMathHelperMenus::_m(const QString &val, bool addSep) const
{
    if (val.isEmpty())
        return QString();
    return (addSep ? QString(m_separator) : QString()) + QLatin1Char('(') + val + QLatin1Char(')');
}

void KwMathHelperMenus::insertPlain(const QString &text)
{
    m_textEdit->insertPlainText(text);
    m_textEdit->setFocus();
}

void KwMathHelperMenus::insertTemplate(const QString &insertion)
{
    const QString marker = QStringLiteral("<*>");
    QTextCursor cursor = m_textEdit->textCursor();
    // An emptied panel holds one selected space only to keep the default format;
    // it is no text to wrap: the template replaces it as if nothing were selected.
    const bool placeholder = cursor.hasSelection() && cursor.selectedText() == QLatin1String(" ")
                             && m_textEdit->toPlainText() == QLatin1String(" ");
    if (cursor.hasSelection() && !placeholder) {
        QString text = insertion;
        // Every marker is replaced, so with "x+1" selected "sr(<*>)" becomes "sr(x+1)".
        // textCursor() returned a copy, hence the cursor is set back on the editor after the edit.
        text.replace(marker, cursor.selectedText());
        cursor.insertText(text);
        m_textEdit->setTextCursor(cursor);
        m_textEdit->setFocus();
        return;
    }
    // The start is read before insertText() moves the cursor. For "sr(<*>)" at position 10 the
    // marker stands at 3, "sr()" is inserted and the caret goes to 13, between the parentheses.
    // Text without a marker leaves the caret at its end.
    const int position = cursor.selectionStart();
    const int at = insertion.indexOf(marker);
    QString text = insertion;
    text.remove(marker);
    cursor.insertText(text);
    m_textEdit->setFocus();
    cursor.setPosition(position + (at < 0 ? text.length() : at));
    m_textEdit->setTextCursor(cursor);
}

void KwMathHelperMenus::degreeSign()
{
    insertPlain(QString(QChar(0x60)));
}

void KwMathHelperMenus::insertFromAction()
{
    auto *a = qobject_cast<QAction *>(sender());
    if (!a)
        return;
    // A property that was never set reads as 0, which is a valid row, so the range check cannot
    // detect it; connect only actions made by addHelperAction() to this slot.
    const int index = a->property(rowProperty).toInt();
    if (index < 0 || index >= KwMathInsertions::rows().size())
        return;
    insert(KwMathInsertions::rows().at(index));
}

void KwMathHelperMenus::insert(const Row &row)
{
    // The construct is tested first because rows that open a dialog carry an empty insertion text.
    if (row.construct != Construct::None) {
        runConstruct(row);
        return;
    }
    const QString insertion = QString::fromLatin1(row.insertion);
    if (insertion.contains(QLatin1String("<*>")))
        insertTemplate(insertion);
    else
        insertPlain(insertion);
}

// Each case runs its dialog, returns at once when it is not accepted, and otherwise builds text
// from the fields while the dialog object still exists. The one insertPlain() at the end then
// replaces any selection, so a cancelled dialog leaves the document untouched.
void KwMathHelperMenus::runConstruct(const Row &row)
{
    const QString sep(m_separator);
    QString text;
    switch (row.construct) {
    case Construct::Root: {
        KwERootWizard w;
        if (!accepted(&w))
            return;
        text = KwEConstructText::nthRoot(w.root()->text(), w.subject()->text());
        break;
    }
    case Construct::Limit: {
        KwELimitWizard w;
        if (!accepted(&w))
            return;
        text = KwEConstructText::limit(w.variable()->text(), w.limit()->text());
        break;
    }
    case Construct::Integral: {
        KwEIntegralWizard w;
        if (!accepted(&w))
            return;
        text = KwEConstructText::integral(w.lower()->text(), w.upper()->text());
        break;
    }
    case Construct::Bounds: {
        KwEBoundsWizard w;
        if (!accepted(&w))
            return;
        text = KwEConstructText::bounds(w.subject()->text(), w.lower()->text(), w.upper()->text());
        break;
    }
    case Construct::DerivativeAtPoint: {
        KwEDerivativeAtPointWizard w;
        if (!accepted(&w))
            return;
        text = KwEConstructText::derivativeAtPoint(w.function()->text(), w.point()->text());
        break;
    }
    case Construct::Sum:
    case Construct::Product: {
        KwESummationWizard w;
        // The mode is set before the dialog runs, and the same construct value picks the matching
        // text builder afterwards.
        if (row.construct == Construct::Product)
            w.setProduct();
        if (!accepted(&w))
            return;
        text = row.construct == Construct::Product
                ? KwEConstructText::product(w.lower()->text(), w.upper()->text())
                : KwEConstructText::sum(w.lower()->text(), w.upper()->text());
        break;
    }
    case Construct::Combination:
    case Construct::Permutation: {
        KwECombPermWizard w;
        if (row.construct == Construct::Permutation)
            w.setPermutation();
        if (!accepted(&w))
            return;
        text = w.constructText();
        break;
    }
    case Construct::Scientific: {
        // The selection prefills the decimal field and is also passed on as it was, next to the
        // field's final content, so scientific() receives both the original and the edited number.
        const QString selected = m_textEdit->textCursor().selectedText();
        KwEScientificNotationWizard w;
        w.decimal()->setText(selected);
        if (!accepted(&w))
            return;
        text = KwEConstructText::scientific(w.mantissa()->text(), w.exponent()->text(),
                                            w.decimal()->text(), selected);
        break;
    }
    case Construct::Matrix: {
        KwEMatrixWizard w;
        if (!accepted(&w))
            return;
        // The grid constructs take the host's list separator, since their cells are joined into
        // one expression.
        text = KwEConstructText::matrix(w.columnTexts(), sep);
        break;
    }
    case Construct::ColumnVector: {
        KwEColumnVectorWizard w;
        if (!accepted(&w))
            return;
        text = KwEConstructText::columnVector(w.cellTexts(), sep);
        break;
    }
    case Construct::Piecewise: {
        KwEPDFWizard w;
        if (!accepted(&w))
            return;
        text = KwEConstructText::piecewise(w.functionTexts(), w.domainTexts(), sep);
        break;
    }
    // insert() never passes None; returning here keeps a direct call from reaching the insertion
    // with empty text.
    case Construct::None:
        return;
    }
    insertPlain(text);
}
