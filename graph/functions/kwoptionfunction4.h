#pragma once

#include "foundation/pen/kwpen.h"
#include "foundation/record/kwfilebase.h"

#include <QtCore/QString>
#include <QtCore/qcontainerfwd.h>
#include <QtGui/QBrush>
#include <QtGui/QColor>

class KwConstantSet;
class KwRecord;
class QDataStream;
template <class R>
struct KwField;
class KwOptionFunction4;
namespace KwOptionFunction3 {
bool readStream(QDataStream &stream, KwOptionFunction4 &options);
}

// Every field of a function's display options. Fields named as their record and settings
// keys keep that spelling instead of the m_ prefix; the getters are named after them. KwOptionFunction4's field table and readers reach the fields themselves.
class KwOptionFunction4Fields
{
public:
    const QString &entered() const { return Entered; }
    void setEntered(const QString &value) { Entered = value; }
    const QString &stripped() const { return Stripped; }
    void setStripped(const QString &value) { Stripped = value; }
    // Cleared when the text is split into its components; never saved.
    bool componentsSplitFlag() const { return m_componentsSplitFlag; }
    void setComponentsSplitFlag(bool value) { m_componentsSplitFlag = value; }
    bool showFunction() const { return ShowFunction; }
    void setShowFunction(bool value) { ShowFunction = value; }
    bool showDerivative() const { return ShowDerivative; }
    void setShowDerivative(bool value) { ShowDerivative = value; }
    bool showSecondDerivative() const { return ShowSecondDerivative; }
    void setShowSecondDerivative(bool value) { ShowSecondDerivative = value; }
    bool plotAsPoints() const { return PlotAsPoints; }
    void setPlotAsPoints(bool value) { PlotAsPoints = value; }
    bool showPointLines() const { return ShowPointLines; }
    void setShowPointLines(bool value) { ShowPointLines = value; }
    bool show3DPointLines() const { return Show3DPointLines; }
    void setShow3DPointLines(bool value) { Show3DPointLines = value; }
    bool showParameterDirection() const { return m_showParameterDirection; }
    void setShowParameterDirection(bool value) { m_showParameterDirection = value; }
    bool showAsSurface() const { return m_showAsSurface; }
    void setShowAsSurface(bool value) { m_showAsSurface = value; }
    const QString &pointDelta() const { return PointDelta; }
    void setPointDelta(const QString &value) { PointDelta = value; }
    // Read only by the oldest function form.
    bool oldFormFlag() const { return m_oldFormFlag; }
    void setOldFormFlag(bool value) { m_oldFormFlag = value; }
    // The graph's constants; not owned, never saved.
    KwConstantSet *constantSet() const { return m_constantSet; }
    void setConstantSet(KwConstantSet *value) { m_constantSet = value; }
    bool vAsym() const { return VAsym; }
    void setVAsym(bool value) { VAsym = value; }
    bool hAsym() const { return HAsym; }
    void setHAsym(bool value) { HAsym = value; }
    bool showFunctionArrows() const { return ShowFunctionArrows; }
    void setShowFunctionArrows(bool value) { ShowFunctionArrows = value; }
    bool showLow() const { return ShowLow; }
    void setShowLow(bool value) { ShowLow = value; }
    bool showHigh() const { return ShowHigh; }
    void setShowHigh(bool value) { ShowHigh = value; }
    // The brush and the pens are also edited in place (colour, width, style).
    const QBrush &shadeBrush() const { return ShadeBrush; }
    QBrush &shadeBrush() { return ShadeBrush; }
    void setShadeBrush(const QBrush &value) { ShadeBrush = value; }
    const KwPen &firstDerivPen() const { return FirstDerivPen; }
    KwPen &firstDerivPen() { return FirstDerivPen; }
    void setFirstDerivPen(const KwPen &value) { FirstDerivPen = value; }
    const KwPen &secondDerivPen() const { return SecondDerivPen; }
    KwPen &secondDerivPen() { return SecondDerivPen; }
    void setSecondDerivPen(const KwPen &value) { SecondDerivPen = value; }
    int endCircleSize() const { return EndCircleSize; }
    void setEndCircleSize(int value) { EndCircleSize = value; }
    int vectorArrowSize() const { return VectorArrowSize; }
    void setVectorArrowSize(int value) { VectorArrowSize = value; }
    int outOfRangeArrowSize() const { return OutOfRangeArrowSize; }
    void setOutOfRangeArrowSize(int value) { OutOfRangeArrowSize = value; }
    int pointDiscontinuitySize() const { return PointDiscontinuitySize; }
    void setPointDiscontinuitySize(int value) { PointDiscontinuitySize = value; }
    int pointStyle() const { return PointStyle; }
    void setPointStyle(int value) { PointStyle = value; }
    int pointSize() const { return PointSize; }
    void setPointSize(int value) { PointSize = value; }
    bool ukPolar() const { return UKPolar; }
    void setUkPolar(bool value) { UKPolar = value; }
    double slopeRatio() const { return m_slopeRatio; }
    void setSlopeRatio(double value) { m_slopeRatio = value; }
    // Written by the function record; not copied, not saved.
    int slotNumber() const { return m_slotNumber; }
    void setSlotNumber(int value) { m_slotNumber = value; }
    const KwPen &pen() const { return Pen; }
    KwPen &pen() { return Pen; }
    void setPen(const KwPen &value) { Pen = value; }
    // Set by a reader whose stored form does not say which separators the texts were
    // typed with (files of older versions, which kept them as typed); the graph then
    // settles them (KwFunction5::settleStoredTexts). Never saved.
    bool textsAsTyped() const { return m_textsAsTyped; }
    void setTextsAsTyped(bool value) { m_textsAsTyped = value; }

private:
    friend class KwOptionFunction4;
    // Reads into a copy of the fields, which it commits whole.
    friend bool KwOptionFunction3::readStream(QDataStream &stream, KwOptionFunction4 &options);

    // The values of a new record are the presets of KwOptionFunction4's rows.
    QString Entered;
    QString Stripped;
    bool ShowFunction = false;
    bool ShowDerivative = false;
    bool ShowSecondDerivative = false;
    bool PlotAsPoints = false;
    bool ShowPointLines = false;
    bool Show3DPointLines = false;
    QString PointDelta;
    bool ShowFunctionArrows = false;
    bool ShowLow = false;
    bool ShowHigh = false;
    QBrush ShadeBrush;
    KwPen FirstDerivPen;
    KwPen SecondDerivPen;
    int EndCircleSize = 0;
    int VectorArrowSize = 0;
    int OutOfRangeArrowSize = 0;
    int PointDiscontinuitySize = 0;
    int PointStyle = 0;
    int PointSize = 0;
    KwPen Pen;
    bool m_componentsSplitFlag = false;
    bool m_showParameterDirection = false;
    bool m_showAsSurface = false;
    bool m_oldFormFlag = false;
    KwConstantSet *m_constantSet = nullptr;
    bool VAsym = false;
    bool HAsym = false;
    bool UKPolar = false;
    double m_slopeRatio = 0.0;
    int m_slotNumber = -1;
    bool m_textsAsTyped = false;
};

// Display options of one function: its texts, which curves are shown, pens, marks,
// shading and the slope-field ratio.
class KwOptionFunction4 : public KwFileBase, public KwOptionFunction4Fields
{
public:
    enum { ColourCount = 10 };

    KwOptionFunction4();
    KwOptionFunction4(const KwOptionFunction4 &other);
    KwOptionFunction4 &operator=(const KwOptionFunction4 &other);
    ~KwOptionFunction4() override;

    // The factory defaults, the presets of the rows, in the colour of the slot (0 to 9;
    // others are clamped); the slot number stays.
    void setDefaults(int colourIndex);
    // Everything but the record name and slotNumber.
    void copyFrom(const KwOptionFunction4 &other);
    // The colour of the function's own pen only.
    void setColor(const QColor &colour);

    // The stored fields, in record-text order, with their settings (kwfieldtable.h).
    static const QVector<KwField<KwOptionFunction4Fields>> &fieldTable();

    // The record text holds Entered, Stripped and PointDelta in the stored form of
    // KwLocaleSeparators, which the key "Separators" marks; the object holds them as
    // this machine types them.
    void exchangeValues(KwRecord &record, int mode) override;

    // The three texts between the machine's convention and the stored form.
    void textsToStoredForm();
    void textsFromStoredForm();

    // Settings group group + "-" + index.
    void loadSettings(const QString &group, int index);
    void saveSettings(const QString &group, int index) const;

    // Readers of the two raw forms of the older program. readLegacyOld needs a seekable
    // stream (some files lack its last field and are read again from there); any other
    // stream fails without reading.
    bool readLegacy(QDataStream &stream);
    bool readLegacyOld(QDataStream &stream);

    static QColor functionColor(int index);

    // Set by setDefaults; copied, never saved.
    bool defaultsApplied = false;
};

// The stream form, tag "KwOptionFunction3", version 13 when written. Version 13 has
// the fields of version 12 with the texts in the stored form; earlier versions hold
// them as typed, so readers of version 12 read it whole.
namespace KwOptionFunction3 {
constexpr quint8 streamVersion = 13;
void writeStream(QDataStream &stream, const KwOptionFunction4 &options);
// False for a stream whose tag is not "KwOptionFunction3"; nothing beyond it is read.
bool readStream(QDataStream &stream, KwOptionFunction4 &options);
}
