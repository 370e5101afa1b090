#pragma once

#include "figures/framework/kweditdata.h"

#include "text/annotation/kwannotation.h"

#include <QtCore/QString>

// The annotation figure's style record: the annotation itself, the ID of the figure whose
// "$" codes it shows, and a text kept with the record.
class KwEditDataAnnotation : public KwEditData
{
public:
    static constexpr qint16 recordVersion = 4;

    KwEditDataAnnotation();

    // Pen, brush, thickness text, the annotation, the tip text and the corner-order flag;
    // not the lock and not the labelled figure.
    KwEditDataAnnotation &operator=(const KwEditDataAnnotation &other);
    // What undo and copies of the figure carry (operator=).
    void assign(const KwEditDataAnnotation &other) { *this = other; }

    bool write(QDataStream &stream) const override;
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;
    // The old records: version 4 files leave the frame's corners in the other order.
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion) override;
    // Base keys, "m_FigureNum", "m_TipString", "m_annotation".
    void exchangeValues(KwRecord &record, int mode) override;

    // Set by the version-4 reader: the next geometry update reverses the frame corners.
    bool hasLegacyCornerOrder() const { return m_LegacyCornerOrder; }
    void setLegacyCornerOrder(bool legacy) { m_LegacyCornerOrder = legacy; }
    // The labelled figure's unique ID; -1 for none.
    int labelledId() const { return m_FigureNum; }
    void setLabelledId(int id) { m_FigureNum = id; }
    // Read from old records only.
    bool legacyFlag() const { return m_LegacyFlag; }
    // The annotation: a part with setters of its own, which the figure edits in place.
    const KwAnnotation &annotation() const { return m_annotation; }
    KwAnnotation &annotation() { return m_annotation; }
    const QString &tipText() const { return m_TipString; }
    void setTipText(const QString &text) { m_TipString = text; }

private:
    bool m_LegacyCornerOrder = false;
    int m_FigureNum = -1;
    bool m_LegacyFlag = false;
    KwAnnotation m_annotation;
    QString m_TipString;

    bool readOld(QDataStream &stream, const KwFileVersion &fileVersion, bool countedTip);
};
