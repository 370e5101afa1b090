#pragma once

#include "foundation/widgets/kwpencontrols.h"

#include <QtWidgets/QDialog>

#include <memory>

class KwEditDataConicSection;
class KwLineEndCombo;
class KwPointStyleCombo;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QSpinBox;

// "Conic Section Properties": which construction elements of a conic or an ellipse are
// drawn and how. Each element is a group named after it ("verticesGroup", "fociGroup",
// "centreGroup", "lineOfSymmetryGroup", "directrixGroup", "asymptoteGroup", "axesGroup",
// "arrowsGroup"), checkable to show it; "showHyperbolaReflection" and
// "showHyperbolaConjugate" are check boxes. A figure hides the parts it does not have.
// Each construction pen has a style, an editable width ("lineWidthLineOfSymmetry",
// "lineWidthDirectrix", "lineWidthAymptotes", "lineWidthAxes") and a colour; a width
// text no pen can take leaves that pen's width as it was.
class KwConicSectionProperties : public QDialog
{
    Q_OBJECT

public:
    explicit KwConicSectionProperties(QWidget *parent = nullptr);

    // Hides the children with these object names.
    void hideParts(const QStringList &names);
    void load(const KwEditDataConicSection *record);
    // Writes the values back; saves them as defaults when that was asked for.
    void save(KwEditDataConicSection *record) const;

    QPushButton *setAsDefaultButton() const { return m_setAsDefault; }

private:
    struct MarkRow
    {
        QGroupBox *group = nullptr;
        KwPointStyleCombo *style = nullptr;
        QSpinBox *size = nullptr;
    };
    struct LineRow
    {
        QGroupBox *group = nullptr;
        std::unique_ptr<KwPenControls> pen;
    };
    MarkRow markRow(const char *name, const QString &title);
    LineRow lineRow(const char *name, const char *widthName, const QString &title);
    static void loadLine(const LineRow &row, bool shown, const KwPen &pen);
    static void saveLine(const LineRow &row, bool &shown, KwPen &pen);

    MarkRow m_vertices;
    MarkRow m_foci;
    MarkRow m_centre;
    LineRow m_symmetry;
    LineRow m_directrix;
    LineRow m_asymptote;
    LineRow m_axes;
    QGroupBox *m_arrows = nullptr;
    KwLineEndCombo *m_arrowType = nullptr;
    QSpinBox *m_arrowSize = nullptr;
    QCheckBox *m_reflection = nullptr;
    QCheckBox *m_conjugate = nullptr;
    QPushButton *m_setAsDefault = nullptr;
    bool m_defaultRequested = false;
};
