#pragma once

#include <QtCore/QString>

class QDataStream;

// The arrowhead on one edge of a polygon-like figure: a style number of KwArrowMark1,
// its size, and whether it points the other way. A plain value kept per edge by the
// families' style records.
class KwEdgeStyle
{
public:
    int arrowStyle = 0;
    int arrowSize = 10;
    bool reverse = false;

    // "3,12,T"
    QString toText() const;
    // Missing parts keep their values; only "T" sets reverse.
    void fromText(const QString &text);

    bool write(QDataStream &stream) const;
    // One reader per file generation; each refuses another one, reading nothing. The
    // older files stored the size doubled.
    bool read(QDataStream &stream);
    bool readVersion4(QDataStream &stream);
    bool readVersion3(QDataStream &stream);

private:
    bool readLegacy(QDataStream &stream);
};
