#pragma once

#include "figures/framework/kweditdata.h"

#include "equation/options/kweoptions.h"

#include <QtCore/QString>

// The text box's style record: the text as the editor's HTML (underlined runs are
// equations) and as plain text, the margin, the equation options and the equation mode.
// The panel's font defaults come from "Default Text", the equation options from
// "Default Equation Options".
class KwEditDataText : public KwEditData
{
public:
    static constexpr qint16 recordVersion = 4;

    KwEditDataText();

    // Pen, brush, thickness text, HTML, text, margin, equation options, mode, relayout.
    void assign(const KwEditDataText &other);

    bool write(QDataStream &stream) const override;
    // A record of version 3 or less holds no text: the defaults stay.
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;
    // The old texts: RTF (version 4) or plain lines (version 3), with their old font.
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion) override;
    // "m_html", "m_Text", "m_Margin", "m_EqnOpt" (the options' record text), "m_mode".
    void exchangeValues(KwRecord &record, int mode) override;
    // Family and size of every span; the equations take the font in black.
    void setFont(const QFont &font) override;
    // The same with the colour for the text and the equations.
    void setFontAndColor(const QFont &font, const QColor &color) override;
    // The font of the first character.
    QFont font() const override;

    // The text as the editor's HTML, and as plain text.
    const QString &html() const { return m_html; }
    void setHtml(const QString &html) { m_html = html; }
    const QString &text() const { return m_Text; }
    void setText(const QString &text) { m_Text = text; }
    int margin() const { return m_Margin; }
    void setMargin(int margin) { m_Margin = margin; }
    const KwEOptions &equationOptions() const { return m_EqnOpt; }
    // The options lent to the text editor panel while the box is edited, which change
    // them in place.
    KwEOptions &equationOptions() { return m_EqnOpt; }
    void setEquationOptions(const KwEOptions &options) { m_EqnOpt = options; }
    // 0 text with underlined equations, 1 one equation, 2 equations found automatically.
    int equationMode() const { return m_mode; }
    void setEquationMode(int mode) { m_mode = mode; }
    // Lays the text out again at the next drawing; not saved.
    bool needsRelayout() const { return m_Relayout; }
    void setRelayout(bool relayout) { m_Relayout = relayout; }

private:
    QString m_html;
    QString m_Text;
    int m_Margin = 5;
    KwEOptions m_EqnOpt;
    int m_mode = 2;
    bool m_Relayout = false;

    // The old text as HTML in the old font, underlined when it was an equation.
    void takeOldText(const QString &html, const QFont &font, const QColor &colour, bool equation);
};
