#pragma once

#include "foundation/widgets/kwcheckeddialog.h"

struct KwEditDataGridDot;
class KwColorButton;
class KwLineStyleCombo;
class KwLineWidthCombo;
class KwPointStyleCombo;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

// "Dots / Grid Properties": edits the style record of a grid or dot paper. The caller
// loads the record, runs the dialog modally and saves only when it was accepted.
class KwGridDotProperties : public KwCheckedDialog
{
    Q_OBJECT

public:
    explicit KwGridDotProperties(QWidget *parent = nullptr);

    // A null record leaves the form untouched.
    void load(const KwEditDataGridDot *data);
    // Writes the widgets back; the marked defaults are stored here, not before.
    void save(KwEditDataGridDot *data);

    bool saveAsDefault() const { return m_saveAsDefault; }

    // The paper's properties: load, run modally, save when accepted (the paper figure's
    // dialog, which the drawing window names to it).
    static bool run(QWidget *parent, KwEditDataGridDot *data);

public slots:
    void setAsDefault();
    void updateEnabled();

private:
    struct PenWidgets
    {
        KwLineStyleCombo *style = nullptr;
        KwLineWidthCombo *width = nullptr;
        KwColorButton *color = nullptr;
    };
    PenWidgets addPen(QWidget *parent, const char *box, const QString &title, const char *prefix);
    void setPenEnabled(const PenWidgets &pen, bool on);

    QRadioButton *m_styles[5] = {};
    QRadioButton *m_dots = nullptr;
    QRadioButton *m_grid = nullptr;
    QLineEdit *m_majorSize = nullptr;
    QLineEdit *m_minorSize = nullptr;
    QLineEdit *m_majorAngle = nullptr;
    QLineEdit *m_minorAngle = nullptr;
    KwPointStyleCombo *m_pointStyle = nullptr;
    QSlider *m_pointSize = nullptr;
    PenWidgets m_xMajor, m_yMajor, m_xMinor, m_yMinor;
    QCheckBox *m_xLog = nullptr;
    QCheckBox *m_yLog = nullptr;
    QPushButton *m_setAsDefault = nullptr;
    bool m_saveAsDefault = false;
};
