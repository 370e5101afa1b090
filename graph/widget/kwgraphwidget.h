#pragma once

#include "shell/graphics/kwgraphicbase.h"

#include <functional>
#include <memory>

class KwConstantSet;
class KwFileVersion;
class KwGraphAnnotationList;
class KwGraphScene;
class QDataStream;
struct KwGraphOwnParts;

// The function graph as a graphic of its own window: a KwGraphicBase that owns a scene
// (KwGraphScene: the model, its layout, samples, selection, controller and annotations)
// and shows it. Paints, thumbnails and pictures go through the base's paint
// (preparePaint, then paintPage), which lays the scene out for the device and draws it;
// every key, wheel and mouse event goes to the scene's controller. Beside the scene the
// widget keeps what a graphic has: the undo stack its edits are recorded on, the
// identity, the page; and it stores the scene with the annotations, owned constants and
// identity of the window.
class KwGraphWidget : public KwGraphicBase
{
    Q_OBJECT

public:
    // constants: the set the functions read (null: the scene makes and owns one);
    // undoable gives the graphic an undo stack; withAnnotations gives the graph an
    // annotation list of its own (none while no annotation factory is installed).
    explicit KwGraphWidget(KwConstantSet *constants = nullptr, bool undoable = false,
                           bool withAnnotations = false, QWidget *parent = nullptr);
    ~KwGraphWidget() override;

    // The graph shown; owned, made with the widget and deleted with it.
    KwGraphScene &scene() { return *m_scene; }
    const KwGraphScene &scene() const { return *m_scene; }

    // The content of another graph: its scene's (KwGraphScene::assign, annotations
    // included when both have a list).
    KwGraphWidget &assign(const KwGraphWidget &other);

    // KwGraphicBase
    // "Empty" without functions, else the entered text of the first.
    QString caption() const override;
    void setViewScale(double scale) override;
    void setResolution(double resolution) override;
    // Lays the scene out, prepares and computes it for the painter (KwGraphScene::
    // preparePaint); paintPage then draws what that left.
    void preparePaint(QPainter *painter, const QRect &page) override;
    void paintPage(QPainter *painter, const QRect &page) const override;
    void selectAll() override;
    // A picture for output leaves out the veil over a hidden graph.
    void prepareRender(int argument) override;
    void endRender() override;
    // The keyed record form (kwgraphwidget_records.cpp).
    void exchangeValues(KwRecord &record, int mode) override;

    // Writes the debug line; with an undo stack the controller opens the function editor.
    void editGraph(int unused);

    // The scene's stored forms with this window's own parts (kwgraphwidget_records.cpp):
    // the stream block "KwGraphWidget", refused as KwGraph::readStream refuses it, and
    // the graph blocks of the older drawing files, "KwGraphData3" and "KwFuncGraph4".
    void writeStream(QDataStream &stream) const;
    bool readStream(QDataStream &stream, const KwFileVersion &fileVersion);
    bool readGraphData3(QDataStream &stream, const KwFileVersion &fileVersion);
    bool readFuncGraph4(QDataStream &stream, const KwFileVersion &fileVersion);
    // The annotations, owned constants and identity this window stores beside its model.
    KwGraphOwnParts ownParts() const;

signals:
    void expandController();
    void collapseController();
    void constantFound();
    void changeToSelectMode();
    void rectChanged();
    void editedFunction();
    void setRectCalled();
    void updateConstantController();
    void updateControllerToolbar();

protected:
    // Input goes to the scene's controller (kwgraphwidget_input.cpp); the events that
    // edit need the undo stack.
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    class Host;
    // A reader of the model's given this graph's scratch parts; what it read of them is
    // taken when the block was read whole.
    bool readOwnParts(const std::function<bool(KwGraphOwnParts *)> &read);

    std::unique_ptr<KwGraphScene> m_scene;
    std::unique_ptr<Host> m_host;
};
