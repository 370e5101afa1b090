#pragma once

// A small figure family for the figure framework's tests: a two-point figure with a
// base style record and a line as its geometry, which draws its outline as the
// rectangle of its two points. Header only; used by tests that link kwfigures.

#include "figures/framework/gadfactory.h"
#include "figures/framework/kweditdata.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfigureannotation.h"
#include "figures/gad/gadcircle.h"
#include "figures/gad/gadline.h"

#include <QtCore/QHash>
#include <memory>
#include <QtCore/QStringList>
#include <QtGui/QPainter>

class KwTestFigure : public KwFigure
{
    // Passes drawn, shared with the figure's images (the turned copy of a rotate drag).
    struct Passes
    {
        int line = 0;
        int fill = 0;
    };

public:
    explicit KwTestFigure(int type = 0) : KwTestFigure(type, std::make_shared<Passes>()) {}
    KwTestFigure(int type, std::shared_ptr<Passes> passes) : madeAs(type), m_passes(std::move(passes))
    {
        setEditData(new KwEditData);
        setGeometry(new GADLine);
        setVariables(QStringLiteral("$a,$ab"));
        controlPointsRef().resize(2);
        setControlPointCount(2);
        setClassName(QStringLiteral("KwTestFigure"));
    }
    ~KwTestFigure() override
    {
        delete editData();
        delete geometry();
    }

    static KwFigure *make(int type) { return new KwTestFigure(type); }
    // The figure's style record replaced by record, which it then owns.
    void replaceStyleRecord(KwEditData *record)
    {
        delete editData();
        setEditData(record);
    }
    // Registers the family under the class names the tests create.
    static void registerFamily(const QStringList &classNames)
    {
        for (const QString &name : classNames)
            GADFactory::registerMaker(name, &KwTestFigure::make);
    }

    void UpdateGeometryInfo() override
    {
        ++geometryUpdates;
        // A file may hold fewer points than the family makes.
        if (controlPoints().size() < 2)
            return;
        auto *line = static_cast<GADLine *>(geometry());
        *line = GADLine(controlPoints().mappedPoint(0), controlPoints().mappedPoint(1));
        line->update();
    }
    // The other end, as for lines.
    KwVector oppositePoint(int i) const override
    {
        const int j = oppositeIndex(i);
        return j >= 0 && j < controlPoints().size() ? controlPoints().mappedPoint(j)
                                                    : KwFigure::oppositePoint(i);
    }
    // The line-like families' move of one control point.
    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override
    {
        if (!mayMoveControlPoint(index, point, target, attach, fromUpdate))
            return;
        setControlPointPosition(index, point.snapPosition());
        UpdateGeometryInfo();
        attachControlPoint(index, point, target, attach, fromUpdate);
    }
    void loadStyleDefaults(bool creationFlag) override { styleDefaultsFlags.append(creationFlag); }
    bool afterCreation() override
    {
        ++afterCreationCalls;
        return true;
    }
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *) const override
    {
        painter->setPen(pen.pen());
        painter->setBrush(brush);
        painter->drawRect(QRectF(controlPoints().position(0).toQPointF(),
                                 controlPoints().position(1).toQPointF()));
        ++m_passes->line;
    }
    void drawFill(QPainter *, const KwPen &, const QBrush &) const override { ++m_passes->fill; }
    // The copy counts its passes with this figure's.
    KwFigure *makeImageCopy(GADFactory &registry) const override
    {
        auto *copy = new KwTestFigure(madeAs, m_passes);
        registry.registerFigure(copy);
        copy->copyFrom(this);
        copy->setPage(page());
        copy->setScale(controlPoints().scale());
        return copy;
    }

    QString shortTemplate() const override { return shortText; }
    QString infoTemplate() const override { return infoText; }
    QString variableValue(const QString &name) const override
    {
        if (values.contains(name))
            return values.value(name);
        return KwFigure::variableValue(name);
    }

    int madeAs;
    std::shared_ptr<Passes> m_passes;
    int geometryUpdates = 0;
    int afterCreationCalls = 0;
    const int &linePasses = m_passes->line;
    const int &fillPasses = m_passes->fill;
    QList<bool> styleDefaultsFlags;
    QString shortText;
    QString infoText;
    QHash<QString, QString> values;
};

// A test line that is hit where its segment is, as the line families are: the
// snapping's tests find points on it.
class KwTestLineFigure : public KwTestFigure
{
public:
    KwTestLineFigure(const KwVector &start, const KwVector &end)
    {
        setControlPointPosition(0, start);
        setControlPointPosition(1, end);
        UpdateGeometryInfo();
    }
    bool Near(const KwVector &p, double tolerance) const override
    {
        return geometry() && geometry()->isNear(p, tolerance);
    }
};

// A test circle: centre at point 0, through point 1.
class KwTestCircleFigure : public KwTestLineFigure
{
public:
    KwTestCircleFigure(const KwVector &centre, double radius)
        : KwTestLineFigure(centre, centre + KwVector(radius, 0))
    {
        delete geometry();
        setGeometry(new GADCircle);
        UpdateGeometryInfo();
    }
    void UpdateGeometryInfo() override
    {
        ++geometryUpdates;
        if (controlPoints().size() < 2 || !geometry() || geometry()->type() != GADBase::Circle)
            return;
        auto *circle = static_cast<GADCircle *>(geometry());
        circle->setCentre(controlPoints().mappedPoint(0));
        circle->setRadius(
            (controlPoints().mappedPoint(1) - controlPoints().mappedPoint(0)).length());
    }
    bool isRound() const override { return true; }
};

// An annotation that records what a figure does to it.
class KwTestAnnotation : public KwFigureAnnotation
{
public:
    void loadDefaultFont() override
    {
        ++fontLoads;
        m_fontColor = QColor(10, 20, 30);
    }
    bool clear(bool clearReplacements) override
    {
        text.clear();
        if (clearReplacements)
            replacements.clear();
        return false;
    }
    void setPlainText(const QString &t, bool) override { text = t; }
    void addReplacement(const QString &code, const QString &t) override
    {
        replacements.append(qMakePair(code, t));
    }
    void setReplacement(const QString &code, const QString &t) override
    {
        for (auto &r : replacements) {
            if (r.first == code) {
                r.second = t;
                return;
            }
        }
    }
    int replacementCount() const override { return replacements.size(); }
    QString replacementCode(int i) const override
    {
        return i >= 0 && i < replacements.size() ? replacements.at(i).first : QString();
    }
    void setAnchor(const KwVector &logical, const QPointF &screen, int type, bool move) override
    {
        anchor = logical;
        screenAnchor = screen;
        anchorType = type;
        moveWithPoint = move;
    }
    QColor fontColor() const override { return m_fontColor; }
    void setFontColor(const QColor &c) override { m_fontColor = c; }
    QColor secondColor() const override { return m_secondColor; }
    void setSecondColor(const QColor &c) override { m_secondColor = c; }
    void setFont(const QFont &f) override { font = f; }
    void setRectanglePen(const KwPen &pen) override { rectanglePen = pen; }
    void setRectangleBrush(const QBrush &brush) override { rectangleBrush = brush; }

    QString text;
    QList<QPair<QString, QString>> replacements;
    KwVector anchor;
    QPointF screenAnchor;
    int anchorType = -1;
    bool moveWithPoint = false;
    int fontLoads = 0;
    QColor m_fontColor;
    QColor m_secondColor = QColor(200, 100, 50);
    QFont font;
    KwPen rectanglePen;
    QBrush rectangleBrush;
};
