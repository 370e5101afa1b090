#pragma once

#include <QtWidgets/QDialog>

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
class KwTreePostAdd : public QDialog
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

    QLineEdit *description;
    QSlider *space;
    KwLineStartCombo *startCombo;
    KwLineMidCombo *midCombo;
    KwLineEndCombo *endCombo;
    QSlider *startSize;
    QSlider *midSize;
    QSlider *endSize;
    QCheckBox *branch;
    QCheckBox *vertices;
    QCheckBox *fractions;
    QWidget *previewArea;
    QPushButton *setAsDefaultButton;
    std::unique_ptr<KwFontControls> font;

public slots:
    void setAsDefault();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawBranches(QPainter &painter, int x1, int y1, int x2, int y2, int count);

    double m_space = 0.3;
    QRect m_preview;
};
