#pragma once

#include "stats/window/kwsgraphdialogs.h"

#include <QtWidgets/QDialog>

#include <utility>
#include <vector>

class QDialogButtonBox;
class QGroupBox;
class QPushButton;

// "Select Graph Type": one picture button per graph kind, where its row places it in the
// group of the kinds of as many variables. The opener sets selectedType and
// allowWholeGraphTypes, calls updateButtons, runs the dialog and reads selectedType after
// OK. While allowWholeGraphTypes is cleared the kinds that shape the whole graph (bar,
// column, their stacked forms, pie, stem and leaf, back to back, divided bar, both link
// graphs, triangle) cannot be chosen.
class KwSGraphSelectDlg : public QDialog
{
    Q_OBJECT

public:
    explicit KwSGraphSelectDlg(QWidget *parent = nullptr);

    static bool isWholeGraphType(KwSGraphType type);
    // The kind's button, or null for a code no kind has.
    QPushButton *typeButton(KwSGraphType type) const;

    // The form's widgets, by the names the form gives them.
    // The type chosen last (the one shown chosen when the dialog opens).
    KwSGraphType selectedType() const { return m_selectedType; }
    void setSelectedType(KwSGraphType value) { m_selectedType = value; }
    // Whether the types that draw every data set at once may be chosen.
    bool allowsWholeGraphTypes() const { return m_allowWholeGraphTypes; }
    void setAllowWholeGraphTypes(bool value) { m_allowWholeGraphTypes = value; }
    QGroupBox *groupBox() const { return m_groupBox; }
    QGroupBox *groupBox_2() const { return m_groupBox_2; }
    QGroupBox *groupBox_3() const { return m_groupBox_3; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }
    QPushButton *setAsDefaultButton() const { return m_setAsDefaultButton; }

signals:
    void setAsDefault(KwSGraphType type);

public slots:
    void barGraph();
    void boxWhiskerH();
    void pieGraph();
    void lineGraph();
    void scattergraph();
    void dotPlot();
    void stemLeafPlot();
    void histogram();
    void cumFrequency();
    void columnGraph();
    void freqPolygon();
    void residualsGraph();
    void triangleGraph();
    void backToBackHistogram();
    void stackedBarGraph();
    void stackedColumnGraph();
    void boxWhiskerV();
    void stackedFreqPolygon();
    void stackedHistogram();
    void cumHistogram();
    void stackedCumHistogram();
    void linkGraphH();
    void dividedBarGraph();
    void linkGraphV();
    void setAsDefault();
    void updateButtons();

private:
    void select(KwSGraphType type);

    // Each kind's button, in the order of the form.
    std::vector<std::pair<KwSGraphType, QPushButton *>> m_buttons;

    KwSGraphType m_selectedType = 1;
    bool m_allowWholeGraphTypes = true;
    QGroupBox *m_groupBox = nullptr;
    QGroupBox *m_groupBox_2 = nullptr;
    QGroupBox *m_groupBox_3 = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    QPushButton *m_setAsDefaultButton = nullptr;
};
