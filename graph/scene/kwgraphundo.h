#pragma once

#include "shell/undo/kwundorec.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

class KwGraphScene;
class KwUndoStack;

// One display option of one function record of a graph, named by the function's index
// and the option's record key (never by the address of the flag, which moves with the
// function vector). Undo and redo exchange the recorded value with the live one. A
// record whose graph, function or key is gone does nothing.
class KwUndoFunctionOption : public KwUndoRec
{
public:
    // The value the option has now is the one recorded.
    KwUndoFunctionOption(KwGraphScene *graph, int function, const QString &key);

    void describe(QString &text) const override;
    void undo() override { exchange(); }
    void redo() override { exchange(); }

    int function() const { return m_function; }
    QString key() const { return m_key; }
    double savedValue() const { return m_saved; }
    bool isValid() const;

    // The option keys a record can name: the bool display flags and "slopeRatio".
    static bool knowsKey(const QString &key);
    // The live value (a flag as 0 or 1); false when the graph, function or key is gone.
    static bool value(const KwGraphScene *graph, int function, const QString &key, double *out);
    static bool setValue(KwGraphScene *graph, int function, const QString &key, double value);

private:
    void exchange();

    QPointer<KwGraphScene> m_graph;
    int m_function;
    QString m_key;
    double m_saved = 0;
};

// The eight undoable display toggles of a function record, in the controller's order.
enum class KwDisplayToggle {
    FirstDerivative,
    SecondDerivative,
    PlotAsPoints,
    ShowParameterDirection,
    HorizontalAsymptotes,
    VerticalAsymptotes,
    ShowDomain,
    DrawArrows,
};

// Flips the toggle's option(s) of function record `function` as one undo step on stack
// and sets the graph's second change flag. ShowDomain turns ShowLow and ShowHigh both on
// when either was off and both off when both were on. An index that names no function
// record changes nothing and adds no step; so does a missing stack. Returns whether the
// graph changed.
bool flipDisplayToggle(KwGraphScene *graph, KwUndoStack *stack, int function, KwDisplayToggle toggle);
