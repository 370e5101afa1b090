/*
 * Undo records for single display options of a graph's functions, and the toggles that flip them.
 * A string key picks the option; one table ties flag keys to their getters and setters, and the
 * slope ratio is handled beside it. Values travel as doubles whatever the option's type, so one
 * record class serves both. A toggle first creates its records, which capture the old values, and
 * then writes the new ones, all inside one stack group.
 */
#include "graph/scene/kwgraphundo.h"

#include "graph/scene/kwgraphscene.h"

#include "shell/undo/kwundostack.h"

namespace {

// Reader and writer of a flag sit in one row, so saving and restoring under a key cannot reach
// different options.
struct FlagKey
{
    const char *key;
    bool (KwOptionFunction4Fields::*flag)() const;
    void (KwOptionFunction4Fields::*setFlag)(bool);
};

// The display flags a record may name, by record key.
const FlagKey flagKeys[] = {
    {"ShowDerivative", &KwOptionFunction4Fields::showDerivative, &KwOptionFunction4Fields::setShowDerivative},
    {"ShowSecondDerivative", &KwOptionFunction4Fields::showSecondDerivative, &KwOptionFunction4Fields::setShowSecondDerivative},
    {"PlotAsPoints", &KwOptionFunction4Fields::plotAsPoints, &KwOptionFunction4Fields::setPlotAsPoints},
    {"showParameterDirection", &KwOptionFunction4Fields::showParameterDirection, &KwOptionFunction4Fields::setShowParameterDirection},
    {"HAsym", &KwOptionFunction4Fields::hAsym, &KwOptionFunction4Fields::setHAsym},
    {"VAsym", &KwOptionFunction4Fields::vAsym, &KwOptionFunction4Fields::setVAsym},
    {"ShowLow", &KwOptionFunction4Fields::showLow, &KwOptionFunction4Fields::setShowLow},
    {"ShowHigh", &KwOptionFunction4Fields::showHigh, &KwOptionFunction4Fields::setShowHigh},
    {"ShowFunctionArrows", &KwOptionFunction4Fields::showFunctionArrows, &KwOptionFunction4Fields::setShowFunctionArrows},
};
// Kept out of the table because it is a number, not a flag.
const char slopeRatioKey[] = "slopeRatio";

// The match is exact and case-sensitive. Null means the key names no flag, which includes the
// slope ratio, so callers test for that key separately.
const FlagKey *flagFor(const QString &key)
{
    for (const FlagKey &f : flagKeys) {
        if (key == QLatin1String(f.key))
            return &f;
    }
    return nullptr;
}

// The keys each toggle flips, in the order of their records.
QVector<QString> toggleKeys(KwDisplayToggle toggle)
{
    switch (toggle) {
    case KwDisplayToggle::FirstDerivative: return {QStringLiteral("ShowDerivative")};
    case KwDisplayToggle::SecondDerivative: return {QStringLiteral("ShowSecondDerivative")};
    case KwDisplayToggle::PlotAsPoints: return {QStringLiteral("PlotAsPoints")};
    case KwDisplayToggle::ShowParameterDirection: return {QStringLiteral("showParameterDirection")};
    case KwDisplayToggle::HorizontalAsymptotes: return {QStringLiteral("HAsym")};
    case KwDisplayToggle::VerticalAsymptotes: return {QStringLiteral("VAsym")};
    case KwDisplayToggle::ShowDomain: return {QStringLiteral("ShowLow"), QStringLiteral("ShowHigh")};
    case KwDisplayToggle::DrawArrows: return {QStringLiteral("ShowFunctionArrows")};
    }
    return {};
}

} // namespace

// The saved value is read here, so a record must be created before the option is changed.
KwUndoFunctionOption::KwUndoFunctionOption(KwGraphScene *graph, int function, const QString &key)
    : m_graph(graph), m_function(function), m_key(key)
{
    value(graph, function, key, &m_saved);
}

bool KwUndoFunctionOption::knowsKey(const QString &key)
{
    return flagFor(key) || key == QLatin1String(slopeRatioKey);
}

// Flags read as 1.0 or 0.0. On false, *out is left untouched.
bool KwUndoFunctionOption::value(const KwGraphScene *graph, int function, const QString &key, double *out)
{
    if (!graph || function < 0 || function >= graph->functions().size())
        return false;
    const KwOptionFunction4 &o = graph->functions().at(function).options();
    if (const FlagKey *f = flagFor(key)) {
        *out = (o.*(f->flag))() ? 1.0 : 0.0;
        return true;
    }
    if (key == QLatin1String(slopeRatioKey)) {
        *out = o.slopeRatio();
        return true;
    }
    return false;
}

// Edits a copy of the options and hands the whole set to the model. For a flag, any nonzero v
// means on.
bool KwUndoFunctionOption::setValue(KwGraphScene *graph, int function, const QString &key, double v)
{
    if (!graph || function < 0 || function >= graph->functions().size())
        return false;
    // The change goes through the graph's model, which samples it; the caller's record
    // is the undo step.
    KwOptionFunction4 o = graph->model().functions().at(function).options();
    if (const FlagKey *f = flagFor(key))
        (o.*(f->setFlag))(v != 0.0);
    else if (key == QLatin1String(slopeRatioKey))
        o.setSlopeRatio(v);
    else
        return false;
    graph->model().setFunctionOptions(function, o, nullptr);
    return true;
}

bool KwUndoFunctionOption::isValid() const
{
    double v = 0;
    return value(m_graph.data(), m_function, m_key, &v);
}

void KwUndoFunctionOption::describe(QString &text) const
{
    text += QStringLiteral("UndoEdit %1 %2 \r\n").arg(m_function).arg(m_key);
}

// Swaps the saved and live values, so a second call reverses the first. With 2 saved and 5 live,
// the option becomes 2 and the record holds 5; the next call brings 5 back.
void KwUndoFunctionOption::exchange()
{
    double live = 0;
    if (!value(m_graph.data(), m_function, m_key, &live))
        return;
    setValue(m_graph.data(), m_function, m_key, m_saved);
    m_saved = live;
    m_graph->setChangeFlag(1, true);
}

bool flipDisplayToggle(KwGraphScene *graph, KwUndoStack *stack, int function, KwDisplayToggle toggle)
{
    if (!graph || !stack || function < 0 || function >= graph->functions().size())
        return false;
    const QVector<QString> keys = toggleKeys(toggle);
    bool anyOff = false;
    for (const QString &key : keys) {
        double v = 0;
        KwUndoFunctionOption::value(graph, function, key, &v);
        // With ShowLow on and ShowHigh off, this ends true and both are set to 1; with both on it
        // stays false and both go off.
        anyOff |= v == 0.0;
    }
    // One flag flips; the pair of the domain ends goes on together unless both were on.
    const bool newValue = anyOff;
    if (stack->beginGroup() != KwUndoStack::Done)
        return false;
    // Must run before the loop that sets the values, or the records would save the new state. Each
    // key has its own record, so undoing a mixed pair restores 1 and 0 separately.
    for (const QString &key : keys) {
        auto *record = new KwUndoFunctionOption(graph, function, key);
        // A record the stack turns down still belongs to this function, hence the delete.
        if (!stack->addRecord(record))
            delete record;
    }
    for (const QString &key : keys)
        KwUndoFunctionOption::setValue(graph, function, key, newValue ? 1.0 : 0.0);
    graph->setChangeFlag(1, true);
    stack->endGroup();
    return true;
}
