#pragma once

#include <QtCore/QVector>

// The entries of the mathematics insertion menus: one row per entry with its menu,
// label (untranslated), icon, action name (the name of the entry in both hosts), the
// text it inserts and, for the entries that ask through a construct dialog, which one.
// An insertion holding "<*>" is a template: the marker takes the selection and marks
// where the caret goes.
namespace KwMathInsertions {

enum class Menu { Symbols, NumberSets, SetOperations, Logic, Greek, UpperGreek, Numbers, Tools,
                  Wizards, Grids };

enum class Construct { None, Root, Limit, Integral, Bounds, DerivativeAtPoint, Sum, Product,
                       Scientific, Combination, Permutation, Matrix, ColumnVector, Piecewise };

struct Row
{
    Menu menu;
    const char *text;
    const char *icon;
    const char *name;
    const char *insertion;
    Construct construct;
    // The annotation dialog's reduced copy offers the entry.
    bool inDialog;
};

// The text editor panel's 114 entries, menus in the order the panel builds them.
const QVector<Row> &rows();

// The annotation dialog's entries of one of its menus, in menu order: its symbol menu
// holds the set operations after "Or/Union" and has no submenus.
QVector<const Row *> dialogMenu(Menu menu);

}
