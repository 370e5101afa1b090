/*
 * Builds the interview page for a standard equation font and size, and keeps its controls enabled
 * or disabled to match two check boxes. The controls are registered as wizard fields, through
 * which values enter and leave the page. User clicks on the check boxes run updateWidgets; values
 * set through the fields do not, so it has to be called once after the fields are filled.
 */
#include "equation/dialogs/interview/kwewizardpagestandardfont.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

KwEWizardPageStandardFont::KwEWizardPageStandardFont()
{
    setStyleSheet(QStringLiteral("QRadioButton::checked {background-color:rgb(220,255,220);}"));
    setTitle(tr("Standard Equation Font"));
    auto *column = new QVBoxLayout;
    auto *question = new QLabel(tr("Should I use a standard font (and font size) for equations, regardless "
                                   "of font / font size set on toolbar?"),
                                this);
    question->setWordWrap(true);
    column->addWidget(question);

    auto *grid = new QGridLayout;
    // The grid puts this switch in column 0 and everything that depends on it in column 1, so the
    // dependent controls appear indented beneath it.
    m_useStandardFont = new QCheckBox(tr("Use Standard Font"), this);
    m_useStandardFont->setObjectName(QStringLiteral("useStandardFont"));
    grid->addWidget(m_useStandardFont, 0, 0);
    auto *fonts = new QVBoxLayout;
    auto *recommend = new QLabel(tr("We recommend the following fonts for equations"), this);
    recommend->setWordWrap(true);
    fonts->addWidget(recommend);
    // The three family buttons share this page as parent and therefore exclude each other. None is
    // checked here, so the page can also show that the current family is none of them.
    m_cambria = new QRadioButton(tr("Cambria"), this);
    m_cambria->setObjectName(QStringLiteral("cambria"));
    m_timesNewRoman = new QRadioButton(tr("Times New Roman"), this);
    m_timesNewRoman->setObjectName(QStringLiteral("timesNewRoman"));
    m_arialHelvetica = new QRadioButton(tr("Arial/Helvetica"), this);
    m_arialHelvetica->setObjectName(QStringLiteral("arialHelvetica"));
    fonts->addWidget(m_cambria);
    fonts->addWidget(m_timesNewRoman);
    fonts->addWidget(m_arialHelvetica);
    grid->addLayout(fonts, 1, 1);
    m_useStandardSize = new QCheckBox(tr("Use Standard Font Size"), this);
    m_useStandardSize->setObjectName(QStringLiteral("useStandardSize"));
    grid->addWidget(m_useStandardSize, 2, 1);
    m_fontSize = new QSpinBox(this);
    m_fontSize->setObjectName(QStringLiteral("fontSize"));
    // The spin box clamps what it is given: a field value of 60 arrives as 48, and that is what is
    // read back.
    m_fontSize->setRange(3, 48);
    grid->addWidget(m_fontSize, 3, 1);
    column->addLayout(grid);
    setLayout(column);

    // Fields of check boxes and radio buttons are booleans, the one of the spin box is an integer.
    // The names are the keys the host uses.
    registerField(QStringLiteral("useStandardFont"), m_useStandardFont);
    registerField(QStringLiteral("cambria"), m_cambria);
    registerField(QStringLiteral("timesNewRoman"), m_timesNewRoman);
    registerField(QStringLiteral("arialHelvetica"), m_arialHelvetica);
    registerField(QStringLiteral("useStandardSize"), m_useStandardSize);
    registerField(QStringLiteral("fontSize"), m_fontSize);

    // clicked comes from the user's action and not from setChecked, so filling the fields leaves
    // the enabled states as they were.
    connect(m_useStandardFont, &QCheckBox::clicked, this, &KwEWizardPageStandardFont::updateWidgets);
    connect(m_useStandardSize, &QCheckBox::clicked, this, &KwEWizardPageStandardFont::updateWidgets);
}

void KwEWizardPageStandardFont::updateWidgets(bool)
{
    const bool standardFont = m_useStandardFont->isChecked();
    // The casts give the list one element type; the mixed pointer types would not deduce a common
    // one.
    for (QWidget *w : {static_cast<QWidget *>(m_cambria), static_cast<QWidget *>(m_timesNewRoman),
                       static_cast<QWidget *>(m_arialHelvetica), static_cast<QWidget *>(m_useStandardSize)})
        w->setEnabled(standardFont);
    // With the font switch off, the size box is disabled even if the size switch is checked.
    // Disabling clears nothing, so the earlier choices come back when the font switch is turned on
    // again.
    m_fontSize->setEnabled(standardFont && m_useStandardSize->isChecked());
}
