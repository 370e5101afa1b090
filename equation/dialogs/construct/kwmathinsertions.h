#pragma once

#include <QtCore/QString>
#include <QtCore/QVector>

// The entries of the mathematics insertion menus of both programs: the drawing
// program's text editor panel and annotation dialog, and the equation program's entry
// button bar. One row per entry with its menu, label (untranslated), icon, action name,
// the text it inserts, for the entries that ask through a construct dialog which one,
// and the hosts that offer it. An insertion holding "<*>" is a template: the marker takes
// the selection and marks where the caret goes.
//
// The hosts differ in four entries, each a row of its own: the entry bar alone has
// Reverse Implies; its And/Intersection and Or/Union insert "$and" and "$or" where the
// drawing program's insert "and" and "or"; and its Empty Set stands first in the Set
// Operations submenu where the panel shows it in the symbol menu.
namespace KwMathInsertions {

enum class Menu { Symbols, NumberSets, SetOperations, Logic, Greek, UpperGreek, Numbers, Tools,
                  Wizards, Grids };

enum class Construct { None, Root, Limit, Integral, Bounds, DerivativeAtPoint, Sum, Product,
                       Scientific, Combination, Permutation, Matrix, ColumnVector, Piecewise };

// The hosts, as bits of Row::hosts. The annotation dialog's reduced copy lacks some of
// the panel's entries.
enum Host : unsigned char { TextPanel = 1, AnnotationDialog = 2, EntryBar = 4 };

struct Row
{
    Menu menu;
    const char *text;
    const char *icon;
    const char *name;
    const char *insertion;
    Construct construct;
    unsigned char hosts;

    bool offeredBy(Host host) const { return hosts & host; }
};

// Every host's rows, menus in the order the hosts build them.
const QVector<Row> &rows();

// The rows host offers, in table order: 114 for the panel, 115 for the entry bar.
QVector<const Row *> rowsOf(Host host);

// The annotation dialog's entries of one of its menus, in menu order: its symbol menu
// holds the set operations after "Or/Union" and has no submenus.
QVector<const Row *> dialogMenu(Menu menu);

// Replaces every "<*>" by the selection; without a selection the marker is dropped and
// caretOffset (when given) receives where the first marker stood, else the text's end.
QString fillTemplate(const QString &insertion, const QString &selection, int *caretOffset);

}
