#pragma once

#include <QtWidgets/QWizardPage>

class QCheckBox;
class QRadioButton;
class QSpinBox;

// Interview page: whether equations use a standard font and size, and which.
class KwEWizardPageStandardFont : public QWizardPage
{
    Q_OBJECT

public:
    KwEWizardPageStandardFont();

public slots:
    // Font choices follow "Use Standard Font", the size box both check boxes. The
    // parameter lets clicked(bool) connect here; the check boxes' states decide.
    void updateWidgets(bool = false);

private:
    QCheckBox *m_useStandardFont = nullptr;
    QRadioButton *m_cambria = nullptr;
    QRadioButton *m_timesNewRoman = nullptr;
    QRadioButton *m_arialHelvetica = nullptr;
    QCheckBox *m_useStandardSize = nullptr;
    QSpinBox *m_fontSize = nullptr;
};
