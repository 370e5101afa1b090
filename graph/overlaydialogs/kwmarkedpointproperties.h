#pragma once

#include <QtWidgets/QDialog>

class KwColorButton;
class KwGraphOverlay;
class KwGraphScene;
class KwMarkedPoint;
class KwPointStyleCombo;
class QCheckBox;
class QPushButton;
class QSlider;

// "Marked Point Properties": style, size, colour and construction lines of the graph's
// selected marked point, written into the point itself. Set As Default makes the
// dialog's choices the graph's defaults for new marked points and stores them in the
// settings group "KwG-MarkedPoint".
class KwMarkedPointProperties : public QDialog
{
    Q_OBJECT

public:
    // Edits the graph's selected marked point; true when accepted.
    static bool run(KwGraphScene *graph, KwGraphOverlay *point);

    explicit KwMarkedPointProperties(KwGraphScene *graph, QWidget *parent = nullptr);

    // The point edited: the graph's marked point at the index selected at construction.
    KwMarkedPoint *markedPoint() const;

    KwPointStyleCombo *pointStyle() const { return m_pointStyle; }
    QSlider *pointSize() const { return m_pointSize; }
    KwColorButton *pointColor() const { return m_pointColor; }
    QCheckBox *showConstructionLines() const { return m_showConstructionLines; }
    QPushButton *setAsDefaultButton() const { return m_setAsDefaultButton; }

public slots:
    virtual void updateWidgets();
    virtual void updateOptions();
    void accept() override;
    virtual void setAsDefault();

private:
    KwGraphScene *m_graph;
    int m_index;

private:
    KwPointStyleCombo *m_pointStyle;
    QSlider *m_pointSize;
    KwColorButton *m_pointColor;
    QCheckBox *m_showConstructionLines;
    QPushButton *m_setAsDefaultButton;
};
