#pragma once

#include "shell/properties/kwpropertiespage.h"

class KwOptionStat3;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;

// The "Histogram" page: where the groups start (or "Auto"), the group width ("Auto" is
// -1), the alternative axes and how frequencies are shown. Ticking or unticking the
// start's "Auto" stores the page at once, which enables or disables the start field.
// The options are not owned; null: nothing is loaded or stored.
class KwSPageHistogram : public KwPropertiesPage
{
    Q_OBJECT

public:
    explicit KwSPageHistogram(KwOptionStat3 *options, QWidget *parent = nullptr);

public slots:
    void update() override;
    void updateWidgets() override;
    virtual void updateData();

protected:
    // The frequency polygon's form: its own object name and design size.
    KwSPageHistogram(KwOptionStat3 *options, const char *formName, int width, int height, QWidget *parent);

    KwOptionStat3 *m_options = nullptr;
    // The page's layout; the frequency polygon adds its box at the end.
    QVBoxLayout *m_layout = nullptr;

private:
    void buildForm();

    QCheckBox *m_autoStart = nullptr;
    QLineEdit *m_start = nullptr;
    QComboBox *m_defaultWidth = nullptr;
    QCheckBox *m_useAlternativeAxes = nullptr;
    QRadioButton *m_showFreq[4] = {};
};
