#pragma once

#include <QtCore/QString>
#include <QtCore/QVector>

// The rows of the button bar's symbol and construct menus. A row inserts either a
// template (text where "<*>" marks the selection and the caret) or, when construct is
// set, the text of a construct dialog.
namespace KwEEntryInsertions {

enum class Menu { Symbols, NumberSets, SetOperations, Logic, Greek, UpperGreek, Numbers,
                  Tools, Wizards, Grids };

enum class Construct { None, Root, Limit, Integral, Bounds, DerivativeAtPoint, Sum, Product,
                       Scientific, Combination, Permutation, Matrix, ColumnVector, Piecewise };

struct Row
{
    Menu menu;
    QString text;       // untranslated menu text
    QString icon;       // resource path
    QString name;       // the action's object name, the entry's slot name
    QString insertion;  // a template; "<*>" absent means the caret goes after it
    Construct construct;
};

const QVector<Row> &rows();

// Replaces every "<*>" by the selection; without a selection the marker is dropped and
// caretOffset (when given) receives where the first marker stood, else the text's end.
QString fillTemplate(const QString &insertion, const QString &selection, int *caretOffset);

}
