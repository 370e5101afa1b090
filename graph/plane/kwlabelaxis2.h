#pragma once

#include "graph/plane/kwaxis5.h"

#include <QtCore/QSize>
#include <QtCore/QStringList>

// The axis of the statistics bar and column graphs: one slot per category label of
// its options instead of numbers. The scale runs from 0 to the number of labels.
class KwLabelAxis2 : public KwAxis5
{
public:
    KwLabelAxis2() = default;

    int layout(KwVector start, KwVector end, QPainter *painter, const KwOptionAxis5 *options,
               KwHitRegionSet *regions) override;
    // length: the pixels available along the axis; below 1 a fixed 90.
    int measureVerticalBand(QPainter *painter, const KwOptionAxis5 *options, int length) override;
    int measureHorizontalBand(QPainter *painter, const KwOptionAxis5 *options, int length) override;
    void drawGridLines(QPainter *painter, const QPen &minorPen, const QPen &majorPen,
                       KwVector from, KwVector to) const override;
    void draw(QPainter *painter, bool noNotations, bool faint) const override;

    // The largest width and the largest height of the labels in the painter's font.
    QSize largestLabelSize(QPainter *painter) const;
    // Pixel length of one category slot.
    double labelSlot() const;

    const QStringList &labels() const { return m_labels; }
    void setLabels(const QStringList &labels) { m_labels = labels; }
    // 0 upright, 1 slanted by -60 degrees, 2 vertical
    int labelMode() const { return m_labelMode; }
    void setLabelMode(int labelMode) { m_labelMode = labelMode; }
    // only every labelStep-th label is drawn
    int labelStep() const { return m_labelStep; }
    void setLabelStep(int labelStep) { m_labelStep = labelStep; }

private:
    QStringList m_labels;
    int m_labelMode = 0;
    int m_labelStep = 1;
};
