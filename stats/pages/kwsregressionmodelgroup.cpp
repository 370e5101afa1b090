#include "stats/pages/kwsregressionmodelgroup.h"

#include "stats/pages/kwspagecontrols.h"

#include "equation/engine/kwequationengine.h"
#include "equation/options/kweoptions.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {

struct ModelRow
{
    const char *name;
    const char *text;
    // Equation-editor text: "^" raises, "." is a multiplication dot.
    const char *equation;
};

// In the order of the RegressionModel codes 0-7.
const ModelRow modelRows[KwSRegressionModelGroup::ModelCount] = {
    {"linear", QT_TRANSLATE_NOOP("KwSRegressionModelGroup", "Linear"), "y=a+bx"},
    {"quadratic", QT_TRANSLATE_NOOP("KwSRegressionModelGroup", "Quadratic"), "y=a+bx+cx2"},
    {"power", QT_TRANSLATE_NOOP("KwSRegressionModelGroup", "Power"), "y=a.x^b"},
    {"exponential", QT_TRANSLATE_NOOP("KwSRegressionModelGroup", "Exponential"), "y=a.e^(bx)"},
    {"logarithmic", QT_TRANSLATE_NOOP("KwSRegressionModelGroup", "Logarithmic"), "y=a+b.ln(x)"},
    {"medianLine", QT_TRANSLATE_NOOP("KwSRegressionModelGroup", "Median Line"), "y=a+bx"},
    {"reciprocal", QT_TRANSLATE_NOOP("KwSRegressionModelGroup", "Reciprocal"), "y=a+b/x"},
    {"sinusoidal", QT_TRANSLATE_NOOP("KwSRegressionModelGroup", "Sinusoidal"), "y=a.sin(bx+c)+d"},
};

// The equation's base size on the page: twice the option set's own.
constexpr double equationScale = 2.0;
constexpr int alignLeft = 1;
constexpr int alignMiddle = 128;

} // namespace

KwSRegressionModelGroup::KwSRegressionModelGroup()
    : box(new QGroupBox(tr("Regression Model")))
    , equation(new QWidget)
{
    box->setObjectName(QStringLiteral("groupBox_2"));
    auto *column = new QVBoxLayout(box);
    column->setSpacing(6);
    column->setContentsMargins(11, 11, 11, 11);
    for (int i = 0; i < ModelCount; ++i) {
        buttons[i] = new QRadioButton(tr(modelRows[i].text));
        buttons[i]->setObjectName(QLatin1String(modelRows[i].name));
        column->addWidget(buttons[i]);
    }
    equation->setObjectName(QStringLiteral("regressionEqn"));
    equation->setMinimumWidth(120);
}

void KwSRegressionModelGroup::load(int model) const
{
    showRadioChoice(buttons, ModelCount, model);
}

int KwSRegressionModelGroup::stored(int held) const
{
    return readRadioChoice(buttons, ModelCount, held);
}

QString KwSRegressionModelGroup::equationText(int model)
{
    if (model < 0 || model >= ModelCount)
        return QString();
    return QLatin1String(modelRows[model].equation);
}

QString KwSRegressionModelGroup::checkedEquation() const
{
    return equationText(stored(-1));
}

void KwSRegressionModelGroup::paintEquation(QWidget *page) const
{
    const QString text = checkedEquation();
    if (text.isEmpty())
        return;
    QPainter painter(page);
    painter.setRenderHint(QPainter::Antialiasing, true);
    KwEOptions options(5);
    KwEquationEngine engine;
    engine.setText(text, options);
    options.scaleFont(equationScale);
    engine.setHAlign(alignLeft);
    engine.setVAlign(alignMiddle);
    const QRect area(equation->mapTo(page, QPoint(0, 0)), equation->size());
    engine.draw(&painter, area.left(), area.center().y(), options);
}

void KwSRegressionModelGroup::connectTo(QWidget *page) const
{
    for (QRadioButton *button : buttons)
        QObject::connect(button, SIGNAL(released()), page, SLOT(updateEquation()));
}
