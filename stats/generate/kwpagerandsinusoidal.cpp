/*
 * Builds the page for noisy sine data and writes its singen formula. The constructor creates the
 * widgets, sets the tab order, picks two neighbouring columns and then restores stored values.
 * Numeric fields come back through loadFields, while the choice of degrees or radians is read here
 * and written back by the destructor. The formula belongs in the x column, which targetColumn
 * returns, and the y column travels inside the formula as an argument.
 */
#include "stats/generate/kwpagerandsinusoidal.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/util/kwfolders.h"

#include <QtCore/QSettings>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

KwPageRandSinusoidal::KwPageRandSinusoidal(int column, QWidget *parent)
    : KwSDataGenWizard(parent)
{
    buildFrame(QStringLiteral("KwPageRandSinusoidal"), tr("Sinusoidal Data"), QString(), QSize(323, 484));
    auto *formula = new QLabel(QStringLiteral("y = a.sin(bx + c)+d"), this);
    formula->setObjectName(QStringLiteral("formula"));
    QFont font = formula->font();
    font.setPointSize(11);
    font.setBold(false);
    formula->setFont(font);
    formula->setAlignment(Qt::AlignCenter);
    frameLayout()->addWidget(formula);

    QGridLayout *grid = addGrid(QStringLiteral("gridLayout"));
    m_lowX = addNumberRow(grid, 0, tr("Low x"), QStringLiteral("lowX"), QStringLiteral("low"), QStringLiteral("0"));
    m_highX = addNumberRow(grid, 1, tr("High x"), QStringLiteral("highX"), QStringLiteral("high"), QStringLiteral("10"));
    m_a = addNumberRow(grid, 2, QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("1"));
    m_b = addNumberRow(grid, 3, QStringLiteral("b"), QStringLiteral("b"), QStringLiteral("b"), QStringLiteral("1"));
    m_c = addNumberRow(grid, 4, QStringLiteral("c"), QStringLiteral("c"), QStringLiteral("c"), QStringLiteral("0"));
    m_d = addNumberRow(grid, 5, QStringLiteral("d"), QStringLiteral("d"), QStringLiteral("d"), QStringLiteral("0"));

    auto *angles = new QHBoxLayout;
    angles->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_degrees = new QRadioButton(tr("Degrees"), this);
    m_degrees->setObjectName(QStringLiteral("degrees"));
    m_radians = new QRadioButton(tr("Radians"), this);
    m_radians->setObjectName(QStringLiteral("radians"));
    angles->addWidget(m_degrees);
    angles->addWidget(m_radians);
    frameLayout()->addLayout(angles);

    QGridLayout *sliders = addGrid(QStringLiteral("gridLayout_4"));
    QLabel *noiseLabel = addCaption(sliders, 0, tr("Noise (Random Component)"), false);
    m_noise = new QSlider(Qt::Horizontal, this);
    m_noise->setObjectName(QStringLiteral("noise"));
    // The slider keeps Qt's default range of 0 to 99, so 50 is about the middle and the noise
    // written later runs from 0 to 0.99.
    m_noise->setValue(50);
    noiseLabel->setBuddy(m_noise);
    sliders->addWidget(m_noise, 0, 1);

    QGridLayout *bottom = addGrid(QStringLiteral("gridLayout_3"));
    m_trials = addNumberRow(bottom, 0, tr("Number of Data Points"), QStringLiteral("numTrials"),
                            QStringLiteral("numTrials"), QStringLiteral("30"));
    m_columnX = addColumnRow(bottom, 1, tr("Place x Data in Column"), QStringLiteral("columnReferencex"));
    m_columnY = addColumnRow(bottom, 2, tr("Place y Data in Column"), QStringLiteral("columnReferencey"));
    finishFrame(tr("Generate Sinusoidal Data that fits a given sine curve.  Add noise to the data (so "
                   "the data does not fit the sine curve perfectly)."),
                true, 6);
    // Each call puts its second widget straight after its first, so the chain has to be made from
    // front to back.
    setTabOrder(m_a, m_b);
    setTabOrder(m_b, m_c);
    setTabOrder(m_c, m_d);
    setTabOrder(m_d, m_noise);
    setTabOrder(m_noise, m_trials);
    setTabOrder(m_trials, m_columnX);

    // The y data goes one column to the right of x, so x may be at most 24: column 24 gives 24 and
    // 25, while 25 or a negative column falls back to 0 and 1.
    const bool inRange = column >= 0 && column <= 24;
    m_columnX->setCurrentIndex(inRange ? column : 0);
    m_columnY->setCurrentIndex(inRange ? column + 1 : 1);
    loadFields();
    // The angle unit is a pair of radio buttons, not a text field, so it has its own key in the
    // page's settings group. Without a stored value degrees are chosen.
    QSettings settings(transientSettingsPath(), QSettings::IniFormat);
    const bool inDegrees = settings.value(settingsGroup() + QStringLiteral("/degrees"), true).toBool();
    (inDegrees ? m_degrees : m_radians)->setChecked(true);
    // Remembered so that the destructor can tell whether the user changed the unit.
    m_loadedDegrees = inDegrees;
}

// Stores the angle unit however the page is closed. The buttons can still be read here because Qt
// deletes child widgets later, in the base class destructors.
KwPageRandSinusoidal::~KwPageRandSinusoidal()
{
    // An unchanged unit writes nothing, so a default that was never touched does not become a
    // stored value.
    if (m_degrees->isChecked() == m_loadedDegrees)
        return;
    QSettings settings(transientSettingsPath(), QSettings::IniFormat);
    settings.setValue(settingsGroup() + QStringLiteral("/degrees"), m_degrees->isChecked());
    settings.sync();
}

// Searches by object name, such as "lowX" or "numTrials", not by settings key, and returns null
// when no line edit has that name.
QLineEdit *KwPageRandSinusoidal::edit(const QString &name) const
{
    return findChild<QLineEdit *>(name);
}

// The order is fixed by the generator: y column, low x, high x, a, b, c, d, noise, angle flag,
// trials. A slider at 50 is written as the fraction 0.5, and the flag is 1 for degrees and 0 for
// radians.
QString KwPageRandSinusoidal::formulaText() const
{
    return call(QStringLiteral("singen("),
                {numberToText(comboColumn(m_columnY)), fieldText(m_lowX), fieldText(m_highX), fieldText(m_a),
                 fieldText(m_b), fieldText(m_c), fieldText(m_d), numberToText(m_noise->value() / 100.0, 2),
                 m_degrees->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), fieldText(m_trials)});
}

int KwPageRandSinusoidal::targetColumn() const
{
    return comboColumn(m_columnX);
}
