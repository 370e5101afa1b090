#pragma once

#include <QtCore/QString>

class KwFileVersion;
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
    bool read(QDataStream &stream, const KwFileVersion &fileVersion);
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion);
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion);

private:
    bool readLegacy(QDataStream &stream);
};
