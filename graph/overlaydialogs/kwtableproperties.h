#pragma once

#include "graph/pages/kwpagecontrols.h"

#include "foundation/widgets/kwcheckeddialog.h"

#include <memory>

class KwColorButton;
class KwGraphOverlay;
class KwGraphScene;
class KwLineWidthCombo;
class KwTableLayout;
class KwTableOfValues;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

// "Table of Values Properties": style, range, decimals, shading, pen and fonts of the
// graph's selected table of values, written straight into the table. Releasing a style
// button or "Automatic" applies every field at once, so the preview (a small sample
// table in the current style) follows; OK applies them (run puts the table back as the
// dialog found it on Cancel). Set As Default makes the table's options the graph's defaults and
// stores them in the settings group "KwG-TableOfValues".
class KwTableProperties : public KwCheckedDialog
{
    Q_OBJECT

public:
    // Edits the graph's selected table of values; true when accepted.
    static bool run(KwGraphScene *graph, KwGraphOverlay *table);

    explicit KwTableProperties(KwGraphScene *graph, QWidget *parent = nullptr);
    ~KwTableProperties() override;

    // The table edited: the graph's table at the index selected at construction.
    KwTableOfValues *table() const;

    // Styles 0 to 7: line, tee, ladder and grid, vertical then horizontal.
    QRadioButton *styleButtons[8];
    QCheckBox *automatic() const { return m_automatic; }
    QLineEdit *decimalPlace() const { return m_decimalPlace; }
    QLineEdit *startFrom() const { return m_startFrom; }
    QLineEdit *increment() const { return m_increment; }
    QLineEdit *count() const { return m_count; }
    QFrame *frame() const { return m_frame; }
    KwColorButton *shadeColor() const { return m_shadeColor; }
    QSlider *shadeOpacity() const { return m_shadeOpacity; }
    KwLineWidthCombo *penWidth() const { return m_penWidth; }
    KwColorButton *penColor() const { return m_penColor; }
    const KwFontControls &headingFont() const { return m_headingFont; }
    const KwFontControls &entryFont() const { return m_entryFont; }
    QCheckBox *colorFromFunctionBox() const { return m_setColorFromFunction; }
    QPushButton *setAsDefaultButton() const { return m_setAsDefaultButton; }

public slots:
    void updateWidgets();
    void updateOptions();
    void accept() override;
    // Applies the widgets and shows them as stored, with the preview redrawn.
    void update();
    void setAsDefault();

protected:
    // The preview: the sample table laid out and drawn in the frame.
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The sample table made again in the style the form shows.
    void refreshSample();

    KwGraphScene *m_graph;
    int m_index;
    QButtonGroup *m_styles;
    // The preview's sample table and its box.
    std::unique_ptr<KwTableOfValues> m_sample;
    std::unique_ptr<KwTableLayout> m_sampleLayout;

private:
    QCheckBox *m_automatic;
    QLineEdit *m_decimalPlace;
    QLineEdit *m_startFrom;
    QLineEdit *m_increment;
    QLineEdit *m_count;
    QFrame *m_frame;
    KwColorButton *m_shadeColor;
    QSlider *m_shadeOpacity;
    KwLineWidthCombo *m_penWidth;
    KwColorButton *m_penColor;
    KwFontControls m_headingFont;
    KwFontControls m_entryFont;
    QCheckBox *m_setColorFromFunction;
    QPushButton *m_setAsDefaultButton;
};
