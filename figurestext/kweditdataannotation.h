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
    bool m_LegacyCornerOrder = false;
    // The labelled figure's unique ID; -1 for none.
    int m_FigureNum = -1;
    // Read from old records only.
    bool m_LegacyFlag = false;
    KwAnnotation m_annotation;
    QString m_TipString;

private:
    bool readOld(QDataStream &stream, const KwFileVersion &fileVersion, bool countedTip);
};
