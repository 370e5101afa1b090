#pragma once

#include <QtWidgets/QWidget>

class KwAnchorStyleCombo;
class KwAnnotation;
class KwColorButton;
class KwLineStyleCombo;
class KwLineWidthCombo;
class QCheckBox;
class QPushButton;
class QSlider;

// The drawing's floating panel for the look of the annotation figure being edited: anchor
// line, anchor style, rectangle line, background and its opacity, Move With Point. It
// writes straight into the annotation's options and announces each change with
// needUpdate(). The page collection makes one for its lifetime; the annotation figure
// lends it its annotation while it is edited and takes it back when editing ends.
class KwAnnotationMiniToolbar : public QWidget
{
    Q_OBJECT

public:
    explicit KwAnnotationMiniToolbar(QWidget *parent = nullptr);
    ~KwAnnotationMiniToolbar() override;

    // Fills the widgets from a's options; nothing for none.
    void setAnnotation(KwAnnotation *a);
    // Forgets the annotation (it is no longer edited, and may go).
    void detachAnnotation();
    KwAnnotation *annotation() const { return m_annotation; }

    KwLineStyleCombo *penStyle = nullptr;
    KwLineWidthCombo *penWidth = nullptr;
    KwColorButton *penColor = nullptr;
    KwAnchorStyleCombo *anchorStyle = nullptr;
    KwLineStyleCombo *penStyle_2 = nullptr;
    KwLineWidthCombo *penWidth_2 = nullptr;
    KwColorButton *penColor_2 = nullptr;
    KwColorButton *ShadeColor = nullptr;
    QSlider *ShadeOpacity = nullptr;
    QCheckBox *moveWithPoint = nullptr;
    QPushButton *availableParameters = nullptr;
    QPushButton *setAsDefaultButton = nullptr;

signals:
    void needUpdate();

public slots:
    void updateFigure();
    // Stores the shown look as the default of "Annotation" and "GraphAnnotation".
    void setAsDefault();
    // The annotation's codes and their values in a message box.
    void parameters();

private:
    // The widgets into the annotation's options (updateFigure without the signal).
    void takeWidgets();

    KwAnnotation *m_annotation = nullptr;
    bool m_updating = false;
};
