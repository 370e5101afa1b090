#pragma once

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <memory>

class KwConstantGraph;
class KwConstantPanel;
class KwConstantPanelFactory;
class KwConstantRangeWidget;
class KwConstantSet;
class KwConstantWidget;
class QLabel;
class QVBoxLayout;

// The narrow column beside a function graph with the widgets of the constants and
// variables its functions use, the animation settings and the volume of revolution.
// Every widget edits the graph's constant set; changes reach the graph through
// constantChanged, which stays silent until the column has been painted once. The set
// and the graph belong to a document that may go first: both are held guarded, and
// the column shows nothing of them once they went.
class KwConstantController : public QWidget
{
    Q_OBJECT

public:
    static constexpr int columnWidth = 169;
    static constexpr int constantHeight = 56;
    static constexpr int volumeHeight = 40;
    static constexpr int rangeHeight = 90;
    static constexpr int variableHeight = 83;

    // Without a factory the variable and volume panels are plain ones.
    explicit KwConstantController(QWidget *parent = nullptr,
                                  KwConstantPanelFactory *factory = nullptr);
    ~KwConstantController() override;

    // The set shown; the widgets show its values again whenever a record is read into it.
    void setConstantSet(KwConstantSet *set);
    KwConstantSet *constantSet() const;
    // A graph that is a QObject is forgotten when it goes; any other must outlive its
    // showing here.
    void setGraph(KwConstantGraph *graph);
    KwConstantGraph *graph() const;
    void arrangeControls();

    KwConstantWidget *constantWidget(int index) const { return m_constants[index]; }
    KwConstantPanel *variableWidget(int index) const { return m_variables[index]; }
    KwConstantPanel *volumeWidget() const { return m_volume; }
    KwConstantRangeWidget *rangeWidget() const { return m_range; }
    QLabel *heading(int index) const { return m_headings[index]; }
    // The tints, in the order light green, dark green, light blue, dark blue.
    QColor tint(int index) const { return m_tints[index]; }

signals:
    void constantChanged();

public slots:
    void changeConstant();
    void updateControls();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    enum Heading { ConstantsHeading, VariablesHeading, AnimationHeading, VolumeHeading };

    // Places widget at y with the given height and the tint of the alternation.
    void place(QWidget *widget, int &y, int height, const QColor &tint);

    QPointer<KwConstantSet> m_set;
    KwConstantWidget *m_constants[6];
    KwConstantPanel *m_variables[6];
    KwConstantPanel *m_volume;
    QLabel *m_headings[4];
    KwConstantRangeWidget *m_range;
    QVBoxLayout *m_layout;
    bool m_painted = false;
    KwConstantGraph *m_graph = nullptr;
    QPointer<QObject> m_graphObject;
    bool m_graphGuarded = false;
    QColor m_tints[4];
};
