#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class KwConstantSet;
class QLabel;

// The face the constant controller sees of the variable widgets (x, y, z, r, t, theta)
// and of the volume widget (the constant v), which the graph overlays provide.
class KwConstantPanel : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    virtual void setConstantSet(KwConstantSet *set) = 0;
    virtual void setLabel(const QString &text) = 0;
    // Shows or hides what only a 3-D graph offers.
    virtual void setGraph3D(bool is3D) { Q_UNUSED(is3D) }

public slots:
    virtual void loadWidget() = 0;

signals:
    void constantChanged();
    void variableChanged();
    void controlChanged();
};

// Makes the panels the controller shows: the volume panel (KwVolumeRevolutionWidget)
// for v, plain panels that show a variable's name and current value for the others.
class KwConstantPanelFactory
{
public:
    virtual ~KwConstantPanelFactory() = default;
    // index 0 to 5: the variables x to theta; 6: the volume constant v.
    virtual KwConstantPanel *create(int index, QWidget *parent);
};

// The plain panel of the default factory.
class KwPlainConstantPanel : public KwConstantPanel
{
    Q_OBJECT

public:
    KwPlainConstantPanel(int index, QWidget *parent);
    void setConstantSet(KwConstantSet *set) override;
    void setLabel(const QString &text) override;
    void loadWidget() override;

private:
    int m_index;
    QPointer<KwConstantSet> m_set;
    QString m_label;
    QLabel *m_text;
};
