#pragma once

#include "figures/framework/kweditdata.h"
#include "foundation/record/kwfieldtable.h"

#include <QtGui/QColor>
#include <QtGui/QFont>

// The style records of the two Venn diagrams: which regions are shaded, the label texts
// and their font and colour. Only font and colour have defaults (settings group "Venn",
// shared by both diagrams); shading and texts always start off and empty.
//
// Stream block after the base part: int16 version 2, the shading flags, the texts, the
// font and the colour, in the order of the field table.
class KwEditDataVenn : public KwEditData
{
public:
    static constexpr qint16 recordVersion = 2;

    KwEditDataVenn(int flags, int texts);

    QFont font() const override { return m_Font; }
    void setFont(const QFont &font) override { m_Font = font; }
    void setFontAndColor(const QFont &font, const QColor &color) override;
    void scaleFont(double factor) override;
    void loadDefaults(bool creationFlag) override;
    void saveDefaults() override;
    bool write(QDataStream &stream) const override;
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion) override;
    void exchangeValues(KwRecord &record, int mode) override;

    // Shading flags and texts by their position in the field table.
    bool shade(int i) const { return m_Shade[i]; }
    void setShade(int i, bool shade) { m_Shade[i] = shade; }
    const QString &text(int i) const { return m_Text[i]; }
    void setText(int i, const QString &text) { m_Text[i] = text; }
    int shadeCount() const { return m_Shade.size(); }
    int textCount() const { return m_Text.size(); }

    // "m_FontColor": the colour of the label texts ("m_Font" is font()).
    QColor fontColor() const { return m_FontColor; }
    void setFontColor(const QColor &color) { m_FontColor = color; }
    // The version the record was read with.
    qint16 version() const { return m_Version; }

protected:
    // The field table of a diagram with these shading flags and texts.
    static KwFieldTable<KwEditDataVenn> vennTable(const QStringList &shades, const QStringList &texts);
    void assignVenn(const KwEditDataVenn &other);
    virtual const KwFieldTable<KwEditDataVenn> &fieldTable() const = 0;

    QVector<bool> m_Shade;
    QVector<QString> m_Text;

private:
    QFont m_Font;
    QColor m_FontColor = QColor(Qt::black);
    qint16 m_Version = recordVersion;

    bool readLegacyFields(QDataStream &stream);
};

class KwEditDataVenn2 : public KwEditDataVenn
{
public:
    // Field order of the record: shading flags, then texts.
    enum Shade { ShadeAnotB, ShadeBnotA, ShadeAandB, ShadeNotANotB };
    enum Text { TextAandB, TextAnotB, TextBnotA, TextnotAnotB, TextU, TextA, TextB };

    KwEditDataVenn2();
    void assign(const KwEditDataVenn2 &other) { assignVenn(other); }
    static const KwFieldTable<KwEditDataVenn> &table();

protected:
    const KwFieldTable<KwEditDataVenn> &fieldTable() const override { return table(); }
};

class KwEditDataVenn3 : public KwEditDataVenn
{
public:
    enum Shade {
        ShadeAnotBnotC, ShadeBnotAnotC, ShadeCnotAnotB, ShadeAandBnotC,
        ShadeAandCnotB, ShadeBandCnotA, ShadeAandBandC, ShadeNotANotBNotC
    };
    enum Text {
        TextAandBnotC, TextAandCnotB, TextBandCnotA, TextAandB, TextAandC, TextBandC,
        TextAnotBnotC, TextBnotAnotC, TextCnotAnotB, TextnotAnotBnotC, TextAandBandC, TextU,
        TextA, TextB, TextC
    };

    KwEditDataVenn3();
    void assign(const KwEditDataVenn3 &other) { assignVenn(other); }
    static const KwFieldTable<KwEditDataVenn> &table();

protected:
    const KwFieldTable<KwEditDataVenn> &fieldTable() const override { return table(); }
};
