/*
 * Declares the clock's style data as plain values behind getters and setters, with streaming and
 * settings handled by overrides of the base's virtual methods. The setters store what they get,
 * without clamping it or telling a view, so range checks and repainting belong to the caller. The
 * private lists of flags and ratios give the stream code access to the members by position instead
 * of by name.
 */
#pragma once

#include "figures/framework/kwtablededitdata.h"

#include <QtCore/QString>
#include <QtCore/QVector>
#include <QtGui/QColor>
#include <QtGui/QFont>

template <class R>
struct KwField;

// The style record of the clock: the time shown (a text, not a default), which marks,
// numbers and hands are drawn, their lengths and widths as fractions of the radius, and
// the numbers' font. Defaults in settings group "Clock".
class KwEditDataClock : public KwTabledEditData<KwEditDataClock>
{
public:
    // Written ahead of the clock's fields. The stream carries no field names, so a change in their
    // order, number or type needs a higher value here and a matching branch in readCurrent.
    static constexpr qint16 recordVersion = 2;

    KwEditDataClock();

    // The keyed fields in record order, with the "Clock" settings they have.
    static const QVector<KwField<KwEditDataClock>> &fieldTable();


    bool write(QDataStream &stream) const override;
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;
    void loadDefaults(bool creationFlag) override;
    void saveDefaults() override;
    // Replaces the font and leaves the colour, unlike setFontAndColor.
    void setFont(const QFont &font) override;
    void setFontAndColor(const QFont &font, const QColor &color) override;
    QFont font() const override;

    const QString &time() const { return m_time; }
    void setTime(const QString &value) { m_time = value; }
    bool showMinutes() const { return m_ShowMinutes; }
    void setShowMinutes(bool value) { m_ShowMinutes = value; }
    bool showHours() const { return m_ShowHours; }
    void setShowHours(bool value) { m_ShowHours = value; }
    bool showCardinalHours() const { return m_ShowCardinalHours; }
    void setShowCardinalHours(bool value) { m_ShowCardinalHours = value; }
    bool showCardinalNumbers() const { return m_ShowCardinalNumbers; }
    void setShowCardinalNumbers(bool value) { m_ShowCardinalNumbers = value; }
    bool showOtherNumbers() const { return m_ShowOtherNumbers; }
    void setShowOtherNumbers(bool value) { m_ShowOtherNumbers = value; }
    bool showSecondHand() const { return m_ShowSecondHand; }
    void setShowSecondHand(bool value) { m_ShowSecondHand = value; }
    bool showHands() const { return m_ShowHands; }
    void setShowHands(bool value) { m_ShowHands = value; }
    // The hand lengths and widths have no setters; they come from the defaults, a record or the
    // settings.
    double hourHandRatio() const { return m_HourHandRatio; }
    double minuteHandRatio() const { return m_MinuteHandRatio; }
    double secondHandRatio() const { return m_SecondHandRatio; }
    double hourWidthRatio() const { return m_HourWidthRatio; }
    double minuteWidthRatio() const { return m_MinuteWidthRatio; }
    double secondWidthRatio() const { return m_SecondWidthRatio; }
    double numbersRatio() const { return m_NumbersRatio; }
    void setNumbersRatio(double value) { m_NumbersRatio = value; }
    double externalCardinal() const { return m_ExternalCardinal; }
    void setExternalCardinal(double value) { m_ExternalCardinal = value; }
    double internalCardinal() const { return m_InternalCardinal; }
    void setInternalCardinal(double value) { m_InternalCardinal = value; }
    double externalHours() const { return m_ExternalHours; }
    void setExternalHours(double value) { m_ExternalHours = value; }
    double internalHours() const { return m_InternalHours; }
    void setInternalHours(double value) { m_InternalHours = value; }
    double externalMinutes() const { return m_ExternalMinutes; }
    void setExternalMinutes(double value) { m_ExternalMinutes = value; }
    double internalMinutes() const { return m_InternalMinutes; }
    void setInternalMinutes(double value) { m_InternalMinutes = value; }
    double cardinalTickWidth() const { return m_CardinalTickWidth; }
    double hourTickWidth() const { return m_HourTickWidth; }
    double minuteTickWidth() const { return m_MinuteTickWidth; }
    const QColor &fontColor() const { return m_FontColor; }
    void setFontColor(const QColor &value) { m_FontColor = value; }

private:
    // Starts empty and is not touched by loadDefaults or saveDefaults, since its table entry has
    // no setting.
    QString m_time;
    // These initialisers also decide what a reader's fresh record holds before the stream fills
    // it. They match the defaults in fieldTable().
    bool m_ShowMinutes = true;
    bool m_ShowHours = true;
    bool m_ShowCardinalHours = true;
    bool m_ShowCardinalNumbers = true;
    bool m_ShowOtherNumbers = true;
    bool m_ShowSecondHand = false;
    bool m_ShowHands = true;
    double m_HourHandRatio = 0.6;
    double m_MinuteHandRatio = 0.85;
    double m_SecondHandRatio = 0.9;
    double m_HourWidthRatio = 0.05;
    double m_MinuteWidthRatio = 0.05;
    double m_SecondWidthRatio = 0.01;
    double m_NumbersRatio = 0.8;
    // Each External value starts above its Internal partner: the gap is 0.14 for the cardinal
    // pair, 0.07 for the hours and 0.03 for the minutes. The setters do not enforce that order.
    double m_ExternalCardinal = 0.99;
    double m_InternalCardinal = 0.85;
    double m_ExternalHours = 0.95;
    double m_InternalHours = 0.88;
    double m_ExternalMinutes = 0.95;
    double m_InternalMinutes = 0.92;
    double m_CardinalTickWidth = 3;
    double m_HourTickWidth = 2;
    double m_MinuteTickWidth = 1;
    // The font and colour have no initialiser here: the constructor sets them to a 12-point font
    // and black.
    QFont m_Font;
    QColor m_FontColor;

    // The template base is given the derived class and needs this to reach its private members,
    // readLegacy among them.
    friend class KwTabledEditData<KwEditDataClock>;
    bool readLegacy(QDataStream &stream, const KwFileVersion &fileVersion, int generation);
    // The seven flags and sixteen ratios in stream order.
    QVector<bool *> flags();
    // Both lists point into this object, so they must not outlive it.
    QVector<double *> ratios();
};

// Keeps including files from instantiating the template themselves; kweditdataclock.cpp does it.
extern template class KwTabledEditData<KwEditDataClock>;
