#pragma once

#include "foundation/pen/kwpen.h"
#include "foundation/record/kwfilebase.h"

#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QFont>

class KwFileVersion;
class QDataStream;

// A font change asked for by a properties page or the format painter.
struct KwFontDescription
{
    QString family;
    QString sizeText;
    QColor color;
    bool useSize = false;
    bool useColor = false;
    bool saveAsDefault = false;
};

// The style record every figure owns: outline pen, fill brush, line thickness as a
// length text, and the lock of the control points. Each family derives its own record,
// calls the base exchange and stream parts first and appends its own values.
class KwEditData : public KwFileBase
{
public:
    // Marks the current stream form of the record.
    static constexpr qint16 streamMarker = 1234;

    // Takes the drawing program's current style (applyCurrentStyle).
    KwEditData();
    KwEditData(const KwEditData &other);
    ~KwEditData() override;

    // "m_pen", "m_brush", "m_LineThickness", "m_LockCP".
    void exchangeValues(KwRecord &record, int mode) override;
    // Pen, brush, thickness, lock and render flag.
    virtual KwEditData &copy(const KwEditData &other);
    // The same, under the name a family record gives its whole copy (KwFamily::copyRecord).
    void assign(const KwEditData &other) { copy(other); }
    // Marker, version 1, pen, brush, thickness, lock.
    virtual bool write(QDataStream &stream) const;
    // readCurrent, else readVersion4, else readVersion3.
    virtual bool read(QDataStream &stream, const KwFileVersion &fileVersion);
    virtual void setFont(const QFont &font);
    virtual void setFontAndColor(const QFont &font, const QColor &color);
    // Family always; the size when readable as points strictly between 0.25 and 100.
    virtual void applyFontDescription(KwFontDescription description);
    // The family's settings group; the base record has none.
    virtual void loadDefaults(bool creationFlag);
    virtual void saveDefaults();
    virtual QFont font() const;
    virtual void scaleFont(double factor);
    // At generation 5 or later. A marked record of a version other than 1 cannot be
    // measured, so the rest of the figure record is lost: the read fails and the stream
    // is marked corrupt.
    virtual bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion);
    // Raw colours, the old style codes, a counted string and a byte.
    virtual bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion);
    virtual bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion);

    void applyCurrentStyle();

    // The outline pen and the fill brush; the colour and style setters change that part
    // alone.
    const KwPen &pen() const { return m_pen; }
    void setPen(const KwPen &pen) { m_pen = pen; }
    void setPenColor(const QColor &colour) { m_pen.setColor(colour); }
    void setPenStyle(Qt::PenStyle style) { m_pen.setStyle(style); }
    const QBrush &brush() const { return m_brush; }
    void setBrush(const QBrush &brush) { m_brush = brush; }
    void setBrushColor(const QColor &colour) { m_brush.setColor(colour); }
    void setBrushStyle(Qt::BrushStyle style) { m_brush.setStyle(style); }
    // A length text, with the machine's decimal point.
    const QString &lineThickness() const { return m_LineThickness; }
    void setLineThickness(const QString &thickness) { m_LineThickness = thickness; }
    // The control points are locked against the pointer.
    bool isLocked() const { return m_LockCP; }
    void setLocked(bool locked) { m_LockCP = locked; }
    // Set on every figure by the page before rendering; copied, never saved.
    bool renderFlag() const { return m_RenderFlag; }
    void setRenderFlag(bool flag) { m_RenderFlag = flag; }

private:
    KwPen m_pen;
    QBrush m_brush;
    QString m_LineThickness;
    bool m_LockCP = false;
    bool m_RenderFlag = false;

    bool readLegacy(QDataStream &stream, bool fillIsColorRef);
};

// Style codes of the older files.
Qt::PenStyle legacyPenStyle(int code);
Qt::BrushStyle legacyBrushStyle(int code);
