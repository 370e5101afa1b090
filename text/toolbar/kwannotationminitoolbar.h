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

    // The form's widgets, by the names the form gives them.
    KwLineStyleCombo *penStyle() const { return m_penStyle; }
    KwLineWidthCombo *penWidth() const { return m_penWidth; }
    KwColorButton *penColor() const { return m_penColor; }
    KwAnchorStyleCombo *anchorStyle() const { return m_anchorStyle; }
    KwLineStyleCombo *penStyle_2() const { return m_penStyle_2; }
    KwLineWidthCombo *penWidth_2() const { return m_penWidth_2; }
    KwColorButton *penColor_2() const { return m_penColor_2; }
    KwColorButton *shadeColor() const { return m_ShadeColor; }
    QSlider *shadeOpacity() const { return m_ShadeOpacity; }
    QCheckBox *moveWithPoint() const { return m_moveWithPoint; }
    QPushButton *availableParameters() const { return m_availableParameters; }
    QPushButton *setAsDefaultButton() const { return m_setAsDefaultButton; }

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

    KwLineStyleCombo *m_penStyle = nullptr;
    KwLineWidthCombo *m_penWidth = nullptr;
    KwColorButton *m_penColor = nullptr;
    KwAnchorStyleCombo *m_anchorStyle = nullptr;
    KwLineStyleCombo *m_penStyle_2 = nullptr;
    KwLineWidthCombo *m_penWidth_2 = nullptr;
    KwColorButton *m_penColor_2 = nullptr;
    KwColorButton *m_ShadeColor = nullptr;
    QSlider *m_ShadeOpacity = nullptr;
    QCheckBox *m_moveWithPoint = nullptr;
    QPushButton *m_availableParameters = nullptr;
    QPushButton *m_setAsDefaultButton = nullptr;
};
