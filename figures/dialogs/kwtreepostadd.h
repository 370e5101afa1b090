#pragma once

#include "foundation/widgets/kwcheckeddialog.h"

#include <memory>

class KwColorButton;
class KwFontSizeCombo;
class KwLineEndCombo;
class KwLineMidCombo;
class KwLineStartCombo;
class KwFontControls;
class QCheckBox;
class QFontComboBox;
class QLineEdit;
class QPushButton;
class QSlider;

// "Design Tree Diagram": the description of a new tree ("2,3,3"), the gap before each
// column, the marks of the branch lines, which probabilities are written and their font,
// with a preview of the branches. The tree reads the controls after exec(); "Set As
// Default" writes the marks, sizes, font and colour to "Tree" at once.
class KwTreePostAdd : public KwCheckedDialog
{
    Q_OBJECT

public:
    explicit KwTreePostAdd(QWidget *parent = nullptr);
    ~KwTreePostAdd() override;

    // The label font: family, size text read as points, bold, italic.
    QFont labelFont() const;
    QColor labelColor() const;
    double spaceFraction() const;
    // Start, middle and end mark styles (item data) and their sizes.
    int startArrow() const;
    int midArrow() const;
    int endArrow() const;

    // The form's controls, for the tree that reads them after exec() and for tests.
    QLineEdit *description() const { return m_description; }
    QSlider *space() const { return m_space; }
    KwLineStartCombo *startCombo() const { return m_startCombo; }
    KwLineMidCombo *midCombo() const { return m_midCombo; }
    KwLineEndCombo *endCombo() const { return m_endCombo; }
    QSlider *startSize() const { return m_startSize; }
    QSlider *midSize() const { return m_midSize; }
    QSlider *endSize() const { return m_endSize; }
    QCheckBox *branch() const { return m_branch; }
    QCheckBox *vertices() const { return m_vertices; }
    QCheckBox *fractions() const { return m_fractions; }
    QWidget *previewArea() const { return m_previewArea; }
    QPushButton *setAsDefaultButton() const { return m_setAsDefaultButton; }
    KwFontControls &fontControls() const { return *m_font; }

public slots:
    void setAsDefault();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLineEdit *m_description = nullptr;
    QSlider *m_space = nullptr;
    KwLineStartCombo *m_startCombo = nullptr;
    KwLineMidCombo *m_midCombo = nullptr;
    KwLineEndCombo *m_endCombo = nullptr;
    QSlider *m_startSize = nullptr;
    QSlider *m_midSize = nullptr;
    QSlider *m_endSize = nullptr;
    QCheckBox *m_branch = nullptr;
    QCheckBox *m_vertices = nullptr;
    QCheckBox *m_fractions = nullptr;
    QWidget *m_previewArea = nullptr;
    QPushButton *m_setAsDefaultButton = nullptr;
    std::unique_ptr<KwFontControls> m_font;
};
