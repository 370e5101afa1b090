#pragma once

#include "shell/properties/kwpropertiespage.h"

class KwColorButton;
class KwOptionGraph4;
class KwOptionPlane5;
class QCheckBox;
class QLineEdit;
class QRadioButton;

// The graph pages of the drawing program's preferences. Each edits a record it is given
// (not owned; a null record leaves both transfers doing nothing) and reads or writes no
// settings itself. An empty or unreadable number keeps the value held.

// The less common settings of a plane's x and y axes; the y axis takes the x axis's.
class KwAxesPreferencesPage : public KwPropertiesPage
{
    Q_OBJECT

public:
    explicit KwAxesPreferencesPage(KwOptionPlane5 *options, QWidget *parent = nullptr);

public slots:
    void updateWidgets() override;
    void updateOptions();
    void update() override;

private:
    KwOptionPlane5 *m_options = nullptr;
    QCheckBox *m_fillBackground = nullptr;
    KwColorButton *m_backgroundColor = nullptr;
    QLineEdit *m_originRadius = nullptr;
    QLineEdit *m_breakWidth = nullptr;
    QLineEdit *m_breakHeight = nullptr;
    QLineEdit *m_axisTickSize = nullptr;
    QLineEdit *m_arrowSize = nullptr;
    QRadioButton *m_tickStyles[5] = {};
    QCheckBox *m_blankUnderScale = nullptr;
    QCheckBox *m_allowSpaceForArrows = nullptr;
    QCheckBox *m_expandGridToEdge = nullptr;
    QCheckBox *m_restrictGraphToGrid = nullptr;
};

// The graph defaults that are not axes: half-plane shading, key zoom, the domain and
// polar choices, and the mark sizes of all ten function slots.
class KwGraphPreferencesPage : public KwPropertiesPage
{
    Q_OBJECT

public:
    explicit KwGraphPreferencesPage(KwOptionGraph4 *options, QWidget *parent = nullptr);

public slots:
    void updateWidgets() override;
    void updateOptions();
    void update() override;

private:
    KwOptionGraph4 *m_options = nullptr;
    QCheckBox *m_shadeAcceptRegion = nullptr;
    QLineEdit *m_dotsDensity = nullptr;
    QLineEdit *m_keyZoomRatio = nullptr;
    QCheckBox *m_rightClickOnAxes = nullptr;
    QCheckBox *m_joinDomainBreaks = nullptr;
    QCheckBox *m_ukPolar = nullptr;
    QLineEdit *m_domainSize = nullptr;
    QLineEdit *m_discontinuitySize = nullptr;
    QLineEdit *m_vectorArrowSize = nullptr;
    QLineEdit *m_outOfRangeArrowSize = nullptr;
};
