// A table of values as the clipboard carries it: HTML (a table element; the vertical
// form also framed by the CF_HTML description that word processors read) and
// tab-separated text lines, built from the headings and cells as the table shows them.
#include "graph/overlays/kwtableofvalues.h"

#include "foundation/util/kwclipboard.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

namespace {

const QString clipboardTab = QStringLiteral("\t");
const QString clipboardCrLf = QStringLiteral("\r\n");

QString clipboardCell(const QString &text)
{
    return QStringLiteral("<td>") + text.toHtmlEscaped() + QStringLiteral("</td>");
}

// The entries each followed by a tab, trailing tabs removed, then CR LF.
QString clipboardLine(const QStringList &entries)
{
    QString line;
    for (const QString &e : entries)
        line += e + clipboardTab;
    while (line.endsWith(clipboardTab))
        line.chop(1);
    return line + clipboardCrLf;
}

// Replaces an eight-character placeholder by the number in eight digits.
void clipboardFillPlaceholder(QString &text, const QString &placeholder, int value)
{
    text.replace(text.indexOf(placeholder), placeholder.size(),
                 QStringLiteral("%1").arg(value, 8, 10, QLatin1Char('0')));
}

// Byte offset in the UTF-8 form of text of the character at index.
int clipboardUtf8Offset(const QString &text, int index)
{
    return index < 0 ? 0 : text.left(index).toUtf8().size();
}

} // namespace

QString KwTableOfValues::verticalHtml() const
{
    const bool three = !m_column3.isEmpty();
    QString html = QStringLiteral("Version:0.9\r\nStartHTML:xxxx0000\r\nEndHTML:xxxx0001\r\n"
                                  "StartFragment:xxxx0002\r\nEndFragment:xxxx0003\r\n");
    html += QStringLiteral("<html><body>") + clipboardCrLf + QStringLiteral("<!--StartFragment -->") + clipboardCrLf;
    html += QStringLiteral("<table><tr>") + clipboardCell(m_heading1) + clipboardCell(m_heading2);
    if (three)
        html += clipboardCell(m_heading3);
    html += QStringLiteral("</tr>");
    for (int i = 0; i < m_column1.size(); ++i) {
        html += QStringLiteral("<tr>") + clipboardCell(m_column1.at(i)) + clipboardCell(m_column2.value(i));
        if (three)
            html += clipboardCell(m_column3.value(i));
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>") + clipboardCrLf + QStringLiteral("<!--EndFragment-->") + clipboardCrLf
            + QStringLiteral("</body>") + clipboardCrLf + QStringLiteral("</html>");
    // Offsets count the bytes of the UTF-8 text; each replacement keeps the length.
    const int startHtml = clipboardUtf8Offset(html, html.indexOf(QStringLiteral("<html>")));
    const int endHtml = html.toUtf8().size();
    const int startFragment = clipboardUtf8Offset(html, html.indexOf(QStringLiteral("<!--StartFrag")));
    const int endFragment = clipboardUtf8Offset(html, html.indexOf(QStringLiteral("<!--EndFrag")));
    clipboardFillPlaceholder(html, QStringLiteral("xxxx0000"), startHtml);
    clipboardFillPlaceholder(html, QStringLiteral("xxxx0001"), endHtml);
    clipboardFillPlaceholder(html, QStringLiteral("xxxx0002"), startFragment);
    clipboardFillPlaceholder(html, QStringLiteral("xxxx0003"), endFragment);
    return html;
}

QString KwTableOfValues::verticalText() const
{
    const bool three = !m_column3.isEmpty();
    QStringList heads{m_heading1, m_heading2};
    if (three)
        heads << m_heading3;
    QString text = clipboardLine(heads);
    for (int i = 0; i < m_column1.size(); ++i) {
        QStringList row{m_column1.at(i), m_column2.value(i)};
        if (three)
            row << m_column3.value(i);
        text += clipboardLine(row);
    }
    return text;
}

QString KwTableOfValues::horizontalHtml() const
{
    const bool three = !m_column3.isEmpty();
    const auto row = [](const QString &heading, const QStringList &cells) {
        QString r = QStringLiteral("<tr>") + clipboardCell(heading);
        for (const QString &c : cells)
            r += clipboardCell(c);
        return r + QStringLiteral("</tr>");
    };
    QString html = QStringLiteral("<table>") + row(m_heading1, m_column1) + row(m_heading2, m_column2);
    if (three)
        html += row(m_heading3, m_column3);
    return html + QStringLiteral("</table>");
}

QString KwTableOfValues::horizontalText() const
{
    const bool three = !m_column3.isEmpty();
    QString text = clipboardLine(QStringList{m_heading1} + m_column1) + clipboardLine(QStringList{m_heading2} + m_column2);
    if (three)
        text += clipboardLine(QStringList{m_heading3} + m_column3);
    return text;
}

QString KwTableOfValues::clipboardHtml() const
{
    if (isVertical()) {
        const QString framed = verticalHtml();
        return framed.mid(framed.indexOf(QStringLiteral("<html>")));
    }
    if (m_opt.style() >= 4 && m_opt.style() <= 7)
        return horizontalHtml();
    return QString();
}

QString KwTableOfValues::clipboardText() const
{
    if (isVertical())
        return verticalText();
    if (m_opt.style() >= 4 && m_opt.style() <= 7)
        return horizontalText();
    return QString();
}

void KwTableOfValues::copyToClipboard() const
{
    auto *mime = new QMimeData;
    mime->setHtml(clipboardHtml());
    mime->setText(clipboardText());
    // The framed form under the name Windows programs read it by.
    if (isVertical())
        mime->setData(QStringLiteral("application/x-qt-windows-mime;value=\"HTML Format\""),
                      verticalHtml().toUtf8());
    KwClipboard::setMimeData(mime);
}
