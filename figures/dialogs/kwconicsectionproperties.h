#pragma once

#include "figures/dialogs/kwfiguredialog.h"

#include <memory>

class KwEditDataConicSection;
class KwLineStartCombo;
class KwPointStyleCombo;
class QCheckBox;
class QGroupBox;
class QSlider;

// "Conic Section Properties": which construction elements of a conic or an ellipse are
// drawn and how. A row of four mark groups (vertex, focus, centre, arrows), each a "Show"
// box, a style and a size, above a row of four line groups (line of symmetry, axes,
// directrix, asymptotes), each a "Show" box and a pen, and the two hyperbola options. A
// figure hides the groups it has no use for before the dialog is loaded.
class KwConicSectionProperties : public KwFigureDialog
{
    Q_OBJECT

public:
    explicit KwConicSectionProperties(QWidget *parent = nullptr);

    // The groups each family has no use for.
    void hideForParabola();
    void hideForHyperbola();
    void hideForEllipse();

    void load(const KwEditDataConicSection *record);
    // Writes the values back, the hidden groups' too (they hold what load put there);
    // saves them as defaults when that was asked for.
    void save(KwEditDataConicSection *record);

private:
    struct MarkGroup
    {
        QGroupBox *group = nullptr;
        QCheckBox *show = nullptr;
        QComboBox *style = nullptr;
        QSlider *size = nullptr;
    };
    struct LineGroup
    {
        QGroupBox *group = nullptr;
        QCheckBox *show = nullptr;
        std::unique_ptr<KwPenControls> pen;
    };
    void hideNamed(const QStringList &names);

    MarkGroup m_vertex;
    MarkGroup m_focus;
    MarkGroup m_centre;
    MarkGroup m_arrows;
    LineGroup m_symmetry;
    LineGroup m_axes;
    LineGroup m_directrix;
    LineGroup m_asymptotes;
    QCheckBox *m_reflection = nullptr;
    QCheckBox *m_conjugate = nullptr;
};
