/*
 * Supplies the equation chooser shared by pages that follow a regression model. A derived
 * constructor calls addRegressionRow, creates its fields and then calls finishRegression, which
 * fills the chooser and selects a model. From then on a change of equation runs updateWidgets,
 * which enables or disables c.
 */
#include "stats/generate/kwsdatagenregressionpage.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

KwSDataGenRegressionPage::KwSDataGenRegressionPage(QWidget *parent)
    : KwSDataGenWizard(parent)
{
}

QLineEdit *KwSDataGenRegressionPage::edit(const QString &name) const
{
    return findChild<QLineEdit *>(name);
}

void KwSDataGenRegressionPage::updateWidgets()
{
    // Code 1 is the quadratic model. A page without a c field leaves m_c null.
    if (m_c)
        m_c->setEnabled(chosenModel() == 1 && m_regression->currentIndex() >= 0);
}

void KwSDataGenRegressionPage::addRegressionRow()
{
    // Gives the derived class's name only once that class's constructor body is running, so this
    // cannot be called from the base constructor.
    const char *context = metaObject()->className();
    QGridLayout *top = addGrid(QStringLiteral("gridLayout_2"));
    QLabel *caption = addCaption(top, 0, QCoreApplication::translate(context, "Regression Equation"));
    m_regression = new QComboBox(this);
    m_regression->setObjectName(QStringLiteral("regression"));
    // As wide as its widest model, which a fixed minimum cut under larger fonts.
    m_regression->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    caption->setBuddy(m_regression);
    top->addWidget(m_regression, 0, 1);
}

void KwSDataGenRegressionPage::finishRegression(const KwSDataGenRegressionEntry *entries, int count,
                                                int model)
{
    const char *context = metaObject()->className();
    for (int i = 0; i < count; ++i)
        m_regression->addItem(QCoreApplication::translate(context, entries[i].text), entries[i].model);
    connect(m_regression, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &KwSDataGenRegressionPage::updateWidgets);
    // Filling the chooser already made entry 0 current, so selecting it again sends no signal and
    // c keeps this state.
    if (m_c)
        m_c->setEnabled(false);
    // An unknown model gives index -1, which leaves no equation chosen.
    m_regression->setCurrentIndex(m_regression->findData(model));
    loadFields();
}

int KwSDataGenRegressionPage::chosenModel() const
{
    // The fallback 0 is also the code of the linear model.
    return m_regression && m_regression->currentIndex() >= 0 ? m_regression->currentData().toInt() : 0;
}
