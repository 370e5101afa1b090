/*
 * Keeps eight regression models in one table and uses it for the radio buttons, their names and
 * the equation drawn for the checked one. A model's code is its index in the table and in the
 * button array, so load(), stored() and equationText() need no mapping between them. Painting goes
 * from the checked button through its code to the equation text, which the equation engine then
 * lays out on the page.
 */
#include "stats/pages/kwsregressionmodelgroup.h"

#include "stats/pages/kwspagecontrols.h"

#include "equation/engine/kwequationengine.h"
#include "equation/options/kweoptions.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// One model's button name, label and equation. The label is only marked for translation here; the
// constructor passes it to tr(), so the context in the table must stay the class name.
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
    : m_box(new QGroupBox(tr("Regression Model")))
    , m_equation(new QWidget)
{
    m_box->setObjectName(QStringLiteral("groupBox_2"));
    auto *column = new QVBoxLayout(m_box);
    column->setSpacing(6);
    column->setContentsMargins(11, 11, 11, 11);
    for (int i = 0; i < ModelCount; ++i) {
        m_buttons[i] = new QRadioButton(tr(modelRows[i].text));
        m_buttons[i]->setObjectName(QLatin1String(modelRows[i].name));
        column->addWidget(m_buttons[i]);
    }
    m_equation->setObjectName(QStringLiteral("regressionEqn"));
    m_equation->setMinimumWidth(120);
}

void KwSRegressionModelGroup::load(int model) const
{
    // Checking a button from code does not emit released(), so a load does not call the slot set
    // up by connectTo().
    showRadioChoice(m_buttons, ModelCount, model);
}

int KwSRegressionModelGroup::stored(int held) const
{
    return readRadioChoice(m_buttons, ModelCount, held);
}

QString KwSRegressionModelGroup::equationText(int model)
{
    // Guards the table index: code 3 gives "y=a.e^(bx)", while -1 and 8 give an empty string.
    if (model < 0 || model >= ModelCount)
        return QString();
    return QLatin1String(modelRows[model].equation);
}

QString KwSRegressionModelGroup::checkedEquation() const
{
    // With no button checked, stored() hands back the -1, which equationText() turns into an empty
    // text.
    return equationText(stored(-1));
}

void KwSRegressionModelGroup::paintEquation(QWidget *page) const
{
    const QString text = checkedEquation();
    if (text.isEmpty())
        return;
    // Qt lets a widget be painted only during its own paint event, so this has to be called from
    // the page's paintEvent().
    QPainter painter(page);
    painter.setRenderHint(QPainter::Antialiasing, true);
    KwEOptions options(5);
    KwEquationEngine engine;
    engine.setText(text, options);
    options.scaleFont(equationScale);
    engine.setHAlign(alignLeft);
    engine.setVAlign(alignMiddle);
    // mapTo() requires the page to be an ancestor of the placeholder, so the placeholder must
    // already be in the page's layout. A placeholder at (200, 10) of 120 by 200 pixels gives the
    // anchor x = 200, y = 109.
    const QRect area(m_equation->mapTo(page, QPoint(0, 0)), m_equation->size());
    engine.layOutAndPaint(&painter, area.left(), area.center().y(), options);
}

void KwSRegressionModelGroup::connectTo(QWidget *page) const
{
    // The slot is looked up by name at run time, since the page is known here only as a QWidget. A
    // page without a slot updateEquation() still compiles, but the connection fails with a
    // warning.
    for (QRadioButton *button : m_buttons)
        QObject::connect(button, SIGNAL(released()), page, SLOT(updateEquation()));
}
