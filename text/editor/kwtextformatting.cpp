/*
 * Turns the use of the formatting controls into formats on the text area and reports them with
 * changed(). Character styles go through merge(), alignment straight to the text area. In the
 * other direction showCurrentFormat() copies the format at the cursor into the controls, with
 * m_showing set meanwhile so that the signals this causes do not format the text again. The size
 * buttons only rewrite the size box, whose text change then runs applySize().
 */
#include "text/editor/kwtextformatting.h"

#include "text/editor/kwtextformat.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwfontsizecombo.h"

#include <QtGui/QKeySequence>
#include <QtGui/QTextCharFormat>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QShortcut>
#include <QtWidgets/QTextEdit>

// The row is copied here, so its widgets must be set beforehand: a later change to the caller's
// row does not reach m_w.
KwTextFormatting::KwTextFormatting(const KwTextFormatWidgets &widgets, QObject *parent)
    : QObject(parent), m_w(widgets)
{
    // clicked comes from the user's click and not from setChecked, and for a checkable button it
    // carries the new state.
    connect(m_w.bold(), &QPushButton::clicked, this, &KwTextFormatting::setBold);
    connect(m_w.italic(), &QPushButton::clicked, this, &KwTextFormatting::setItalic);
    connect(m_w.equation(), &QPushButton::clicked, this, &KwTextFormatting::setEquation);
    connect(m_w.strikeOut(), &QPushButton::clicked, this, &KwTextFormatting::setStrikeOut);
    connect(m_w.left(), &QPushButton::clicked, this, &KwTextFormatting::alignLeft);
    connect(m_w.centre(), &QPushButton::clicked, this, &KwTextFormatting::alignCentre);
    connect(m_w.right(), &QPushButton::clicked, this, &KwTextFormatting::alignRight);
    connect(m_w.increase(), &QPushButton::clicked, this, &KwTextFormatting::increaseSize);
    connect(m_w.decrease(), &QPushButton::clicked, this, &KwTextFormatting::decreaseSize);
    // Unlike clicked, the signals of the family and size boxes also fire when the program changes
    // their value, which is why the slots test m_showing.
    connect(m_w.name(), &QFontComboBox::currentFontChanged, this, &KwTextFormatting::applyFamily);
    connect(m_w.colour(), &KwColorButton::colorChange, this, &KwTextFormatting::applyColour);
    connect(m_w.size(), QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &KwTextFormatting::applySize);
    // Picking a size in the list can run applySize twice, by index and by text; the second run
    // merges the same size again.
    connect(m_w.size(), &QComboBox::editTextChanged, this, &KwTextFormatting::applySize);

    // The shortcuts set the style; they do not toggle it.
    auto *bold = new QShortcut(QKeySequence::Bold, m_w.text(), nullptr, nullptr, Qt::WindowShortcut);
    auto *italic = new QShortcut(QKeySequence::Italic, m_w.text(), nullptr, nullptr, Qt::WindowShortcut);
    connect(bold, &QShortcut::activated, this, [this] { setBold(true); });
    connect(italic, &QShortcut::activated, this, [this] { setItalic(true); });
}

void KwTextFormatting::showCurrentFormat(bool keepEquationOnEmpty)
{
    // Without the flag, moving the cursor into 10.5 point text would put 10 in the size box and
    // applySize would then shrink the text to 10.
    m_showing = true;
    const QFont font = m_w.text()->currentFont();
    m_w.name()->setCurrentFont(font);
    // The whole points: 10.5 shows as 10.
    m_w.size()->setEditText(numberToText(int(font.pointSizeF()), -1));
    m_w.bold()->setChecked(font.bold());
    m_w.italic()->setChecked(font.italic());
    m_w.strikeOut()->setChecked(font.strikeOut());
    if (!keepEquationOnEmpty || !m_w.text()->document()->isEmpty())
        m_w.equation()->setChecked(font.underline());
    m_w.colour()->setColor(m_w.text()->textColor());
    m_showing = false;
}

void KwTextFormatting::merge(const QTextCharFormat &format, bool takeFocus)
{
    KwTextFormat::merge(m_w.text(), format, takeFocus);
    emit changed();
}

void KwTextFormatting::setBold(bool on)
{
    if (m_showing)
        return;
    QTextCharFormat format;
    // Only the weight is set in the format, so the merge leaves family, size and colour of the
    // selection alone.
    format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    merge(format);
}

void KwTextFormatting::setItalic(bool on)
{
    if (m_showing)
        return;
    QTextCharFormat format;
    format.setFontItalic(on);
    merge(format);
}

void KwTextFormatting::setEquation(bool on)
{
    if (m_showing)
        return;
    QTextCharFormat format;
    format.setFontUnderline(on);
    merge(format);
}

void KwTextFormatting::setStrikeOut(bool on)
{
    if (m_showing)
        return;
    QTextCharFormat format;
    format.setFontStrikeOut(on);
    merge(format);
}

void KwTextFormatting::align(Qt::Alignment alignment)
{
    if (m_showing)
        return;
    // Alignment belongs to whole paragraphs, not characters, so it cannot go through merge() and
    // has to repaint, return the focus and emit changed() itself.
    m_w.text()->setAlignment(alignment);
    m_w.text()->viewport()->update();
    m_w.text()->setFocus();
    emit changed();
}

void KwTextFormatting::alignLeft()
{
    align(Qt::AlignLeft);
}

void KwTextFormatting::alignCentre()
{
    align(Qt::AlignHCenter);
}

void KwTextFormatting::alignRight()
{
    align(Qt::AlignRight);
}

void KwTextFormatting::applyFamily()
{
    if (m_showing)
        return;
    QTextCharFormat format;
    // Only the family is taken from the box's font; its size and style must not reach the text.
    format.setFontFamily(m_w.name()->currentFont().family());
    merge(format);
}

void KwTextFormatting::applyColour()
{
    if (m_showing)
        return;
    QTextCharFormat format;
    format.setForeground(m_w.colour()->color());
    merge(format);
}

void KwTextFormatting::applySize()
{
    if (m_showing)
        return;
    double points = 0;
    if (!KwTextFormat::readSize(m_w.size()->currentText(), &points))
        return;
    QTextCharFormat format;
    format.setFontPointSize(points);
    // While a size is being typed the keyboard stays in the box: the next digit would
    // otherwise replace the selected text.
    const QLineEdit *line = m_w.size()->lineEdit();
    // Either the combo or its inner line edit may report the focus; lineEdit() is null when the
    // combo is not editable.
    const bool typing = m_w.size()->hasFocus() || (line && line->hasFocus());
    merge(format, !typing);
}

// The box shows the next size on the ladder, which applySize then gives the text.
void KwTextFormatting::stepSize(bool up)
{
    double points = 0;
    if (!KwTextFormat::readSize(m_w.size()->currentText(), &points))
        return;
    const double next = up ? KwTextFormat::increasedSize(points) : KwTextFormat::decreasedSize(points);
    // The step starts from the number shown, not from the text's own size: 12 goes up to 14, and
    // 10.5, shown as 10, goes up to 11. Setting the box text emits editTextChanged, which runs
    // applySize.
    m_w.size()->setEditText(numberToText(next, -1));
    emit changed();
}

void KwTextFormatting::increaseSize()
{
    stepSize(true);
}

void KwTextFormatting::decreaseSize()
{
    stepSize(false);
}
