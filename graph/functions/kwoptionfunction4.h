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

// Every field of a function's display options. Member names double as the record and
// settings keys, so they keep their stored spelling instead of the m_ prefix.
struct KwOptionFunction4Fields
{
    QString Entered;
    QString Stripped;
    // Cleared when the text is split into its components; never saved.
    bool componentsSplitFlag = false;
    bool ShowFunction = true;
    bool ShowDerivative = false;
    bool ShowSecondDerivative = false;
    bool PlotAsPoints = false;
    bool ShowPointLines = false;
    bool Show3DPointLines = true;
    bool showParameterDirection = false;
    bool showAsSurface = true;
    QString PointDelta = QStringLiteral("1");
    // Read only by the oldest function form.
    bool oldFormFlag = false;
    // The graph's constants; not owned, never saved.
    KwConstantSet *constantSet = nullptr;
    bool VAsym = true;
    bool HAsym = false;
    bool ShowFunctionArrows = true;
    bool ShowLow = true;
    bool ShowHigh = true;
    QBrush ShadeBrush;
    KwPen FirstDerivPen;
    KwPen SecondDerivPen;
    int EndCircleSize = 5;
    int VectorArrowSize = 10;
    int OutOfRangeArrowSize = 10;
    int PointDiscontinuitySize = 3;
    int PointStyle = 3;
    int PointSize = 5;
    bool UKPolar = false;
    double slopeRatio = 1.0;
    // Written by the function record; not copied, not saved.
    int slotNumber = -1;
    KwPen Pen;
    // Set by a reader whose stored form does not say which separators the texts were
    // typed with (files of older versions, which kept them as typed); the graph then
    // settles them (KwFunction5::settleStoredTexts). Never saved.
    bool textsAsTyped = false;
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

    // The factory defaults in the colour of the slot (0 to 9; others are clamped).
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
