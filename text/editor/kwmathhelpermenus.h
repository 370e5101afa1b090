#pragma once

#include "equation/dialogs/construct/kwmathinsertions.h"

#include <QtCore/QChar>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVector>

class QAction;
class QMenu;
class QPushButton;
class QTextEdit;
class QToolButton;

// The buttons of a helper row that carry menus.
class KwMathHelperButtons
{
public:
    QToolButton *symbols() const { return m_symbols; }
    void setSymbols(QToolButton *value) { m_symbols = value; }
    QToolButton *greekLetters() const { return m_greekLetters; }
    void setGreekLetters(QToolButton *value) { m_greekLetters = value; }
    QToolButton *ucGreekLetters() const { return m_ucGreekLetters; }
    void setUcGreekLetters(QToolButton *value) { m_ucGreekLetters = value; }
    QToolButton *equationTools() const { return m_equationTools; }
    void setEquationTools(QToolButton *value) { m_equationTools = value; }
    QToolButton *wizards() const { return m_wizards; }
    void setWizards(QToolButton *value) { m_wizards = value; }
    QToolButton *equationNumbers() const { return m_equationNumbers; }
    void setEquationNumbers(QToolButton *value) { m_equationNumbers = value; }
    QToolButton *grids() const { return m_grids; }
    void setGrids(QToolButton *value) { m_grids = value; }

private:
    QToolButton *m_symbols = nullptr;
    QToolButton *m_greekLetters = nullptr;
    QToolButton *m_ucGreekLetters = nullptr;
    QToolButton *m_equationTools = nullptr;
    QToolButton *m_wizards = nullptr;
    QToolButton *m_equationNumbers = nullptr;
    QToolButton *m_grids = nullptr;
};

// The buttons of a host whose form names them as both hosts' forms do.
template <class Host>
KwMathHelperButtons helperButtonsOf(const Host &host)
{
    KwMathHelperButtons buttons;
    buttons.setSymbols(host.symbols());
    buttons.setGreekLetters(host.greekLetters());
    buttons.setUcGreekLetters(host.ucGreekLetters());
    buttons.setEquationTools(host.equationTools());
    buttons.setWizards(host.wizards());
    buttons.setEquationNumbers(host.equationNumbers());
    buttons.setGrids(host.grids());
    return buttons;
}

// The mathematics insertion menus of a host's helper row (the text editor panel, the
// annotation dialog) and what their entries insert into the host's text area. The menus
// and actions are the host's children; one slot inserts the entry of the action that
// fired. Construct dialogs run through the dialog seam; a cancelled one inserts nothing.
class KwMathHelperMenus : public QObject
{
    Q_OBJECT

public:
    enum class Host { Panel, Dialog };

    // Texts are translated in context; separator is the host's list separator.
    KwMathHelperMenus(QWidget *host, QTextEdit *textEdit, QChar separator, const char *context,
                      Host kind);

    // The seven menus on their buttons in the order both hosts build them, then the
    // panel's three submenus at the end of its symbol menu.
    void build(const KwMathHelperButtons &buttons);
    // A menu with the host as parent on the button, which opens it at once when pressed.
    QMenu *attachHelperMenu(QToolButton *button, const QString &icon, const QString &tooltip);
    // A checkable entry with the host as parent, in menu when given, inserting row.
    QAction *addHelperAction(const KwMathInsertions::Row &row, QMenu *menu);

    QAction *action(const QString &name) const;
    const QVector<QAction *> &actions() const { return m_actions; }
    QMenu *menu(KwMathInsertions::Menu menu) const;

    // Empty for empty text, else the separator (when addSep) and "(" val ")".
    QString _m(const QString &val, bool addSep = true) const;
    // "<*>" takes the selection; without one the caret goes where the first marker stood.
    void insertTemplate(const QString &insertion);
    // The text at the cursor, replacing the selection, in the cursor's format.
    void insertPlain(const QString &text);
    void insert(const KwMathInsertions::Row &row);

public slots:
    // The backquote, the degree mark of the equation syntax.
    void degreeSign();
    void insertFromAction();

private:
    void runConstruct(const KwMathInsertions::Row &row);
    QString translated(const char *text) const;

    QWidget *m_host;
    QTextEdit *m_textEdit;
    QChar m_separator;
    const char *m_context;
    Host m_kind;
    QVector<QAction *> m_actions;
    QVector<QMenu *> m_menus;
};
