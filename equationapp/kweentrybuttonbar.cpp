/*
 * Joins a row of font, format and alignment controls to a rich text edit and announces the edit's
 * content when it changes. A control's slot changes the format of the selection or caret and emits
 * needUpdate with the text as HTML and as plain text. The other way, updateToolbar() shows the
 * caret's format in the controls, with m_updating set so that the slots it sets off return at
 * once. m_standardFont and m_transientFont are held at the view zoom, while the settings and the
 * size box hold unzoomed points. connectControls() wires things once, so the edit must be known
 * before it runs.
 */
#include "equationapp/kweentrybuttonbar.h"

#include "equation/options/kweoptions.h"
#include "equation/richtext/kwtextresources.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/record/kwrecord.h"
#include "foundation/seams/kwclock.h"
#include "foundation/units/kwlength.h"
#include "foundation/util/kwdrawutil.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwfontsizecombo.h"

#include <QtCore/QEvent>
#include <QtCore/QSettings>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtGui/QTextCursor>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QShortcut>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QTextEdit>

#include <cmath>

namespace {
// Weights on Qt 5's scale of 0 to 99, where QFont::Bold is 75 and QFont::Normal is 50.
constexpr int boldWeight = 75;
constexpr int normalWeight = 50;
// loadDefaults() reads and saveTransientFontToSettings() writes under this group and key; a change
// to one name loses the font users have stored.
const QString transientGroup = QStringLiteral("Transient");
const QString lastFontKey = QStringLiteral("LastFont");

// The fallback of loadDefaults() when the settings hold no font: only the family is replaced, the
// size and other attributes stay those of defaultTextFont().
QFont cambriaDefault()
{
    QFont font = defaultTextFont();
    font.setFamily(QStringLiteral("Cambria"));
    return font;
}

// "font: 18pt \"Cambria\";"
QString fontStyleSheet(const QFont &font)
{
    // The family is quoted so that a name with spaces is read as one name.
    return QStringLiteral("font: ") + numberToText(font.pointSizeF()) + QStringLiteral("pt \"")
        + font.family() + QStringLiteral("\";");
}

// Sizes are stepped in coarser steps the larger they are, as in the drawing program.
double increasedSize(double size)
{
    // The limits are tested on the size before the step: 11 gives 12, 12 gives 14, 36 gives 48 and
    // 48 gives 72.
    if (size < 12)
        return size + 1;
    if (size < 36)
        return size + 2;
    if (size < 48)
        return size + 12;
    return size + 24;
}

// Not the exact reverse of increasedSize(): 48 goes down to 36 and up to 48 again, but 34 goes up
// to 36 and from there down to 32. A size below 1 stays as it is.
double decreasedSize(double size)
{
    if (size >= 72)
        return size - 24;
    if (size >= 48)
        return size - 12;
    if (size >= 36)
        return size - 4;
    if (size >= 14)
        return size - 2;
    if (size >= 1)
        return size - 1;
    return size;
}
} // namespace

// Only builds and lays out the controls. They do nothing to a text until connectControls() has
// run, and the fonts and zoom come from loadDefaults().
KwEEntryButtonBar::KwEEntryButtonBar(QWidget *parent)
    : QWidget(parent)
{
    // needUpdate carries a value of this type, and a queued connection can only copy arguments
    // whose type is registered.
    qRegisterMetaType<KwEquationMode>("KwEquationMode");
    setObjectName(QStringLiteral("KwEEntryButtonBar"));
    setWindowTitle(tr("KwEEntryButtonBar"));
    resize(1046, 50);
    // Both heights set here are replaced further down by the one scaled row height; the minimum
    // width of 0 stays.
    setMinimumSize(0, 29);
    setMaximumHeight(50);

    auto *top = new QHBoxLayout(this);
    top->setObjectName(QStringLiteral("horizontalLayout_4"));
    top->setSpacing(1);
    top->setContentsMargins(0, 0, 0, 0);
    auto *fonts = new QHBoxLayout();
    fonts->setObjectName(QStringLiteral("horizontalLayout"));
    fonts->setSpacing(1);
    auto *formats = new QHBoxLayout();
    formats->setObjectName(QStringLiteral("horizontalLayout_2"));
    formats->setSpacing(1);
    m_symbolLayout = new QHBoxLayout();
    m_symbolLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    m_symbolLayout->setSpacing(1);
    top->addLayout(fonts);
    top->addLayout(formats);
    top->addLayout(m_symbolLayout);
    top->addItem(new QSpacerItem(1, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_fontName = new QFontComboBox(this);
    m_fontName->setObjectName(QStringLiteral("FontName"));
    m_fontName->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_fontName->setMaximumSize(QWIDGETSIZE_MAX, 26);
    m_fontName->setToolTip(tr("Font name"));
    fonts->addWidget(m_fontName);

    m_fontSize = new KwFontSizeCombo(this);
    m_fontSize->setObjectName(QStringLiteral("FontSize"));
    m_fontSize->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_fontSize->setMinimumSize(85, 0);
    m_fontSize->setMaximumSize(85, 26);
    // An editable combo box has a line edit; connectControls() connects to it without a test, so
    // this must come first.
    m_fontSize->setEditable(true);
    m_fontSize->setToolTip(tr("Font size"));
    fonts->addWidget(m_fontSize);

    m_fontColor = new KwColorButton(this);
    m_fontColor->setObjectName(QStringLiteral("FontColor"));
    m_fontColor->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    m_fontColor->setMinimumSize(35, 26);
    m_fontColor->setMaximumSize(QWIDGETSIZE_MAX, 26);
    m_fontColor->setToolTip(tr("Font color"));
    m_fontColor->setText(QString());
    fonts->addWidget(m_fontColor);

    m_autoequate = new QCheckBox(tr("Auto"), this);
    m_autoequate->setObjectName(QStringLiteral("autoequate"));
    m_autoequate->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_autoequate->setMaximumSize(QWIDGETSIZE_MAX, 26);
    // Puts the check box to the right of its label.
    m_autoequate->setLayoutDirection(Qt::RightToLeft);
    m_autoequate->setIconSize(QSize(16, 16));
    fonts->addWidget(m_autoequate);

    // The last two arguments are checkable and focus. Buttons made with focus false leave the
    // keyboard focus in the text when clicked; the justify and align buttons may take it, and
    // their slots hand it back.
    m_equation = makeButton(formats, "Equation", "fontEquation", true, false);
    m_bold = makeButton(formats, "Bold", "fontBold", true, false);
    QFont boldFont(QStringLiteral("Times New Roman"), 10);
    boldFont.setWeight(boldWeight);
    m_bold->setFont(boldFont);
    m_bold->setFlat(false);
    m_bold->setToolTip(tr("Bold font"));
    m_italic = makeButton(formats, "Italic", "fontItalic", true, false);
    QFont italicFont(QStringLiteral("Times New Roman"), 10);
    italicFont.setItalic(true);
    m_italic->setFont(italicFont);
    m_italic->setToolTip(tr("Italic font"));
    m_strikeOut = makeButton(formats, "StrikeOut", "fontStrikeOut", true, false);
    m_increase = makeButton(formats, "Increase", "fontIncrease", false, false);
    m_decrease = makeButton(formats, "Decrease", "fontDecrease", false, false);
    m_justifyLeft = makeButton(formats, "justifyLeft", "justifyLeft", false, true);
    m_justifyCentre = makeButton(formats, "justifyCentre", "justifyCentre", false, true);
    m_justifyRight = makeButton(formats, "justifyRight", "justifyRight", false, true);
    m_alignEquals = makeButton(formats, "alignEquals", "alignEquals", true, true);
    // Only the state at the start: updateToolbar() replaces it with the value in the entry
    // options.
    m_alignEquals->setChecked(true);
    m_alignEquals->setToolTip(tr("Align Equal Signs"));

    m_resetToStandard = new QPushButton(tr("Make Standard"), this);
    m_resetToStandard->setObjectName(QStringLiteral("resetToStandard"));
    m_resetToStandard->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_resetToStandard->setMinimumSize(0, 26);
    m_resetToStandard->setMaximumSize(QWIDGETSIZE_MAX, 26);
    formats->addWidget(m_resetToStandard);

    // The layout then uses the whole widget rectangle instead of the smaller one some styles
    // report, so that the spacing of 1 holds between the widgets as drawn.
    m_fontColor->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    for (QPushButton *button : {m_equation, m_bold, m_italic, m_strikeOut, m_increase, m_decrease,
                                m_justifyLeft, m_justifyCentre, m_justifyRight, m_alignEquals,
                                m_resetToStandard}) {
        button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    }

    // One row of fixed height, sized for the screen.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const int rowHeight = scaledSquareSize(35).height();
    setMinimumHeight(rowHeight);
    setMaximumHeight(rowHeight);
    const QSize small = scaledSize(22, 26);
    m_fontName->setMinimumHeight(small.height());
    m_fontSize->setMinimumHeight(small.height());
    m_autoequate->setMinimumHeight(small.height());
    m_fontColor->setIconSize(scaledSize(35, 26));
    m_fontColor->setMinimumSize(scaledSize(35, 26));
    for (QPushButton *button : {m_equation, m_bold, m_italic, m_strikeOut, m_increase, m_decrease,
                                m_justifyLeft, m_justifyCentre, m_justifyRight, m_alignEquals}) {
        button->setIconSize(small);
        button->setMinimumSize(small);
    }
    m_resetToStandard->setMinimumHeight(small.height());
    createSymbolButtons();
}

QPushButton *KwEEntryButtonBar::makeButton(QHBoxLayout *layout, const char *name,
                                           const char *icon, bool checkable, bool focus)
{
    auto *button = new QPushButton(this);
    button->setObjectName(QLatin1String(name));
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    button->setMinimumSize(20, 20);
    button->setMaximumSize(100, 26);
    // The icon name is a file in the resources: "fontBold" gives ":/KwFontCombo/fontBold.png".
    button->setIcon(QIcon(QStringLiteral(":/KwFontCombo/%1.png").arg(QLatin1String(icon))));
    button->setCheckable(checkable);
    if (!focus)
        button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(button);
    return button;
}

KwEquationMode KwEEntryButtonBar::mode() const
{
    return m_autoequate->isChecked() ? KwEquationModes::automatic : KwEquationModes::formatted;
}

// Runs once: a second call would connect every slot twice. m_textEdit and m_clearButton may be
// null, but one set after the first call is never connected here.
void KwEEntryButtonBar::connectControls()
{
    if (m_connected)
        return;
    m_connected = true;
    // clicked, not toggled: setChecked() in updateToolbar() does not emit clicked, so showing a
    // format does not apply it again.
    connect(m_bold, &QPushButton::clicked, this, qOverload<bool>(&KwEEntryButtonBar::slotFontBold));
    connect(m_italic, &QPushButton::clicked, this,
            qOverload<bool>(&KwEEntryButtonBar::slotFontItalic));
    connect(m_autoequate, &QCheckBox::clicked, this, &KwEEntryButtonBar::autoequate);
    connect(m_equation, &QPushButton::clicked, this, &KwEEntryButtonBar::slotFontUnderline);
    connect(m_strikeOut, &QPushButton::clicked, this, &KwEEntryButtonBar::slotFontStrikeOut);
    connect(m_justifyLeft, &QPushButton::clicked, this, &KwEEntryButtonBar::slotjustifyLeft);
    connect(m_justifyCentre, &QPushButton::clicked, this, &KwEEntryButtonBar::slotjustifyCenter);
    connect(m_justifyRight, &QPushButton::clicked, this, &KwEEntryButtonBar::slotjustifyRight);
    connect(m_alignEquals, &QPushButton::clicked, this, &KwEEntryButtonBar::slotalignEquals);
    connect(m_increase, &QPushButton::clicked, this, &KwEEntryButtonBar::increaseFont);
    connect(m_decrease, &QPushButton::clicked, this, &KwEEntryButtonBar::decreaseFont);
    // Unlike clicked, this signal and the size box's currentIndexChanged also come when the
    // program sets the value; m_updating keeps updateToolbar() from formatting the text through
    // them.
    connect(m_fontName, &QFontComboBox::currentFontChanged, this,
            qOverload<>(&KwEEntryButtonBar::fontFamily));
    connect(m_fontColor, &KwColorButton::colorChange, this,
            qOverload<>(&KwEEntryButtonBar::fontColor));
    connect(m_fontSize, qOverload<int>(&QComboBox::currentIndexChanged), this,
            qOverload<>(&KwEEntryButtonBar::fontSize));
    // A typed size applies on Enter or when the box loses the focus, not at each key:
    // "24" must not apply 2 and send the 4 into the text.
    connect(m_fontSize->lineEdit(), &QLineEdit::editingFinished, this,
            &KwEEntryButtonBar::typedFontSize);
    if (m_textEdit) {
        // In an empty edit every caret move (a key, Select All, the undo that emptied it)
        // gives the caret the empty block's format, the 13 pt of the first document.
        connect(m_textEdit, &QTextEdit::currentCharFormatChanged, this,
                &KwEEntryButtonBar::caretFormatChanged);
        // Select All in an empty edit gives the caret that format without a signal; the
        // key or input method text that types next finds it back.
        m_textEdit->installEventFilter(this);
        // Mouse presses arrive at the viewport, keys and input method text at the edit itself, so
        // eventFilter() is needed on both.
        m_textEdit->viewport()->installEventFilter(this);
        connect(m_textEdit, &QTextEdit::cursorPositionChanged, this,
                &KwEEntryButtonBar::updateToolbar);
        connect(m_textEdit, &QTextEdit::selectionChanged, this, &KwEEntryButtonBar::updateToolbar);
        connect(m_textEdit, &QTextEdit::textChanged, this, &KwEEntryButtonBar::textChanged);
        // With the window context the key works wherever the focus is in the edit's window, the
        // font boxes included.
        m_boldKey = new QShortcut(QKeySequence::Bold, m_textEdit);
        m_boldKey->setContext(Qt::WindowShortcut);
        connect(m_boldKey, &QShortcut::activated, this, qOverload<>(&KwEEntryButtonBar::slotFontBold));
        m_italicKey = new QShortcut(QKeySequence::Italic, m_textEdit);
        m_italicKey->setContext(Qt::WindowShortcut);
        connect(m_italicKey, &QShortcut::activated, this,
                qOverload<>(&KwEEntryButtonBar::slotFontItalic));
    }
    if (m_clearButton)
        connect(m_clearButton, &QPushButton::clicked, this, &KwEEntryButtonBar::clearTextEdit);
    // Qt calls slots in the order they were connected, so this runs after autoequate(): the
    // controls then show the format which that gave the text.
    connect(m_autoequate, &QCheckBox::clicked, this, &KwEEntryButtonBar::textChanged);
    connect(m_resetToStandard, &QPushButton::clicked, this, &KwEEntryButtonBar::resetToStandard);
    buildMenus();
    m_cellSeparator = QLatin1Char('&');
}

// Fonts are stored unzoomed and scaled here to whole points: at a zoom of 1.5 a stored 12 becomes
// 18, and 11 becomes 16.5, rounded to 17. The edit is loaded with the result at the end.
void KwEEntryButtonBar::loadDefaults(const QString &group)
{
    QSettings settings;
    m_viewZoom = settings.value(QStringLiteral("BaseDoc/viewZoom"), 1.5).toDouble();
    // Written as a negation so that NaN is replaced too. The zoom must stay above 0, since saving
    // a font and showing a size divide by it.
    if (!(m_viewZoom > 0))
        m_viewZoom = 1.5;
    const QFont fallback = cambriaDefault();

    settings.beginGroup(group);
    m_standardFont = settings.value(QStringLiteral("Font"), fallback).value<QFont>();
    settings.endGroup();
    m_standardFont.setPointSize(qRound(m_standardFont.pointSizeF() * m_viewZoom));

    settings.beginGroup(transientGroup);
    m_transientFont = settings.value(lastFontKey, fallback).value<QFont>();
    settings.endGroup();
    m_transientFont.setPointSize(qRound(m_transientFont.pointSizeF() * m_viewZoom));

    // Replaces the last used font in memory only; the stored one stays until a family or size is
    // applied.
    if (m_entryOptions && m_entryOptions->useStandardFont())
        m_transientFont = m_standardFont;
    loadTextEditorWithTransientFont();
}

// The font is set in several places because each governs something else: a widget's style sheet
// wins over setFont(), the family and size calls set the format at the caret, and the document's
// defaults serve text without a font of its own and HTML inserted later. With a selection, the
// family and size calls change the selected text too.
void KwEEntryButtonBar::applyFont(const QFont &font)
{
    if (!m_textEdit)
        return;
    const QString styleSheet = fontStyleSheet(font);
    m_textEdit->setStyleSheet(styleSheet);
    m_textEdit->setFontFamily(font.family());
    m_textEdit->setFontPointSize(font.pointSizeF());
    m_textEdit->setFont(font);
    m_textEdit->document()->setDefaultFont(font);
    m_textEdit->document()->setDefaultStyleSheet(styleSheet);
}

void KwEEntryButtonBar::loadTextEditorWithTransientFont()
{
    applyFont(m_transientFont);
}

// Takes the zoom out again, the reverse of loadDefaults(): 18 at a zoom of 1.5 is stored as 12.
// Without this the font would grow by the zoom at each load.
void KwEEntryButtonBar::saveTransientFontToSettings()
{
    QFont font = m_transientFont;
    font.setPointSizeF(font.pointSizeF() / m_viewZoom);
    QSettings settings;
    settings.beginGroup(transientGroup);
    settings.setValue(lastFontKey, font);
    settings.endGroup();
    settings.sync();
}

// The size is in unzoomed points. With 0 or less the size of defaultTextFont() is kept. The typing
// font, m_transientFont, does not change.
void KwEEntryButtonBar::setStandardFont(const QString &family, double size)
{
    QFont font = defaultTextFont();
    font.setFamily(family);
    m_standardFont = font;
    if (size > 0)
        m_standardFont.setPointSizeF(size * m_viewZoom);
    applyFont(m_standardFont);
}

// In an empty edit the caret may carry the empty block's format, so the font of what will be typed
// is taken from m_transientFont instead.
QFont KwEEntryButtonBar::currentFont() const
{
    if (!m_textEdit || m_textEdit->toPlainText().isEmpty())
        return m_transientFont;
    return m_textEdit->currentFont();
}

void KwEEntryButtonBar::focusEditor()
{
    if (m_textEdit)
        m_textEdit->setFocus();
    updateToolbar();
}

void KwEEntryButtonBar::sendUpdate()
{
    if (!m_textEdit)
        return;
    emit needUpdate(m_textEdit->toHtml(), m_textEdit->toPlainText(), mode(), true);
}

// The callers have already tested m_textEdit. The focus goes back to the text so that typing goes
// on in the format just chosen.
void KwEEntryButtonBar::finishFormat()
{
    m_textEdit->viewport()->update();
    m_textEdit->setFocus();
    sendUpdate();
}

void KwEEntryButtonBar::resetEmptyEdit()
{
    // Two empty paragraphs give "\n" as plain text, which is not empty, so an entry of blank lines
    // keeps its formats.
    if (!m_textEdit || !m_textEdit->toPlainText().isEmpty())
        return;
    // An emptied entry starts again as plain text in the typing font. The reset
    // changes only formats of an empty document, which must not announce again.
    const QSignalBlocker blocker(m_textEdit);
    m_textEdit->selectAll();
    // applyFont() sets no underline, so the mark the equation button gives text is taken off here.
    m_textEdit->setFontUnderline(false);
    loadTextEditorWithTransientFont();
}

// Called by the edit's signal and, for changes that send none, by eventFilter(). In an edit with
// text it has no effect, as resetEmptyEdit() returns.
void KwEEntryButtonBar::caretFormatChanged(const QTextCharFormat &format)
{
    // A format the user gave the caret (a size, bold) differs from the block's and stays.
    if (m_textEdit && format == m_textEdit->textCursor().blockCharFormat())
        resetEmptyEdit();
}

void KwEEntryButtonBar::beginUndoStep()
{
    // Qt joins an edit to the step before only while the document counts as modified.
    if (m_textEdit)
        m_textEdit->document()->setModified(false);
}

// Runs before the edit handles the event, so that the caret's format and the undo step are settled
// before a character goes in. No event is consumed: the base class returns false and the edit
// still gets it.
bool KwEEntryButtonBar::eventFilter(QObject *watched, QEvent *event)
{
    if (m_textEdit && watched == m_textEdit->viewport() && event->type() == QEvent::MouseButtonPress)
        beginUndoStep();
    if (m_textEdit && watched == m_textEdit
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod)) {
        caretFormatChanged(m_textEdit->currentCharFormat());
        const qint64 now = KwClock::currentMSecsSinceEpoch();
        // The pause is measured from the last key press or input method event of whatever kind, so
        // an arrow key or Shift alone also starts it anew.
        if (now - m_lastKeyAt > undoPause)
            beginUndoStep();
        m_lastKeyAt = now;
    }
    if (m_textEdit && watched == m_textEdit && event->type() == QEvent::KeyPress) {
        // Shift+Enter starts a new line as Enter does: the equation is laid out line by
        // line, and a break inside a line would be lost, joining the lines.
        auto *key = static_cast<QKeyEvent *>(event);
        // Return is the main key and Enter the one on the keypad. Only Shift is taken off; the
        // other modifiers reach the edit.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            key->setModifiers(key->modifiers() & ~Qt::ShiftModifier);
    }
    return QWidget::eventFilter(watched, event);
}

void KwEEntryButtonBar::textChanged()
{
    // Comes first, so that the toolbar and the listeners see an emptied entry with its formats
    // already reset.
    resetEmptyEdit();
    // An undo or redo of a format leaves the caret where it was, with no signal of its own.
    updateToolbar();
    sendUpdate();
}

// Removes the text through a cursor because QTextEdit::clear() would also drop the undo history;
// this way the clearing can be undone.
void KwEEntryButtonBar::clearTextEdit()
{
    if (!m_textEdit)
        return;
    QTextCursor cursor(m_textEdit->document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    m_textEdit->setFocus();
    loadTextEditorWithTransientFont();
    updateToolbar();
}

// While m_updating is set, the slots that the changes below set off return without touching the
// text. A return added before the end would leave the flag set and the format controls dead.
void KwEEntryButtonBar::updateToolbar()
{
    m_updating = true;
    const QFont font = currentFont();
    m_fontName->setCurrentFont(font);
    // Back to unzoomed points: 18 at a zoom of 1.5 shows as 12, and 17, which 11 was rounded to,
    // gives 11.33 and shows as 11.
    const QString size = numberToText(qRound(font.pointSizeF() / m_viewZoom));
    const int index = m_fontSize->findText(size);
    if (index >= 0)
        m_fontSize->setCurrentIndex(index);
    // Shows a size that is not in the list too. It also clears the line edit's modified mark, by
    // which typedFontSize() tells a typed size from one shown here.
    m_fontSize->setEditText(size);
    if (m_textEdit) {
        // The edit's own font, not currentFont(): in an empty edit the name and size shown are
        // those of the typing font, but bold, italic and the rest are what the caret has.
        const QFont caret = m_textEdit->currentFont();
        m_bold->setChecked(caret.bold());
        m_italic->setChecked(caret.italic());
        m_equation->setChecked(caret.underline());
        m_strikeOut->setChecked(caret.strikeOut());
        m_fontColor->setColor(m_textEdit->textColor());
    }
    m_equation->setEnabled(!m_autoequate->isChecked());
    if (m_entryOptions) {
        m_alignEquals->setChecked(m_entryOptions->alignEquals());
        m_resetToStandard->setVisible(m_entryOptions->useStandardFont());
        m_columnVector->setChecked(m_entryOptions->detectColumnVectors());
    }
    m_updating = false;
}

// As with the other character formats, a selection is changed, or without one the format of what
// is typed next.
void KwEEntryButtonBar::slotFontBold(bool on)
{
    if (m_updating || !m_textEdit)
        return;
    m_textEdit->setFontWeight(on ? boldWeight : normalWeight);
    finishFormat();
}

// The shortcut carries no checked state, so this form turns bold on.
void KwEEntryButtonBar::slotFontBold()
{
    slotFontBold(true);
}

void KwEEntryButtonBar::slotFontItalic(bool on)
{
    if (m_updating || !m_textEdit)
        return;
    m_textEdit->setFontItalic(on);
    finishFormat();
}

void KwEEntryButtonBar::slotFontItalic()
{
    slotFontItalic(true);
}

void KwEEntryButtonBar::slotFontUnderline(bool on)
{
    if (m_updating || !m_textEdit)
        return;
    m_textEdit->setFontUnderline(on);
    finishFormat();
}

void KwEEntryButtonBar::slotFontStrikeOut(bool on)
{
    if (m_updating || !m_textEdit)
        return;
    // QTextEdit has no setter for strike out. The merged format holds this one property, so the
    // others of the selection stay.
    QTextCharFormat format;
    format.setFontStrikeOut(on);
    m_textEdit->mergeCurrentCharFormat(format);
    finishFormat();
}

void KwEEntryButtonBar::applyAlignment(Qt::Alignment alignment)
{
    if (m_updating || !m_textEdit)
        return;
    m_textEdit->setAlignment(alignment);
    finishFormat();
}

void KwEEntryButtonBar::slotjustifyLeft()
{
    // Without AlignAbsolute, Qt swaps left and right in a right-to-left paragraph; centring needs
    // no such flag.
    applyAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
}

void KwEEntryButtonBar::slotjustifyCenter()
{
    applyAlignment(Qt::AlignHCenter);
}

void KwEEntryButtonBar::slotjustifyRight()
{
    applyAlignment(Qt::AlignRight | Qt::AlignAbsolute);
}

void KwEEntryButtonBar::fontColor()
{
    if (m_updating || !m_textEdit)
        return;
    m_textEdit->setTextColor(m_fontColor->color());
    finishFormat();
}

// To be asked before a format is applied, as it changes nothing in the text. An edit that is not a
// KwSafeTextEdit takes any format. A problem can only come from a non-null safe, so using it below
// is valid.
bool KwEEntryButtonBar::formatFits(const QTextCharFormat &format)
{
    auto *safe = qobject_cast<KwSafeTextEdit *>(m_textEdit);
    const QString problem = safe ? safe->formatProblem(format) : QString();
    if (problem.isEmpty())
        return true;
    safe->showRefusal(problem);
    // The controls show the text's format again, not the refused one.
    updateToolbar();
    return false;
}

void KwEEntryButtonBar::fontFamily()
{
    if (m_updating || !m_textEdit)
        return;
    QString family = m_fontName->currentFont().family();
    // The text, the typing font and the settings get Cambria in its place, and the font box shows
    // that at the next updateToolbar().
    if (family == QLatin1String("Cambria Math"))
        family = QStringLiteral("Cambria");
    QTextCharFormat named;
    named.setFontFamily(family);
    if (!formatFits(named))
        return;
    m_textEdit->setFontFamily(family);
    m_textEdit->viewport()->update();
    m_textEdit->setFocus();
    m_transientFont.setFamily(family);
    saveTransientFontToSettings();
    sendUpdate();
}

// Reads the size box as unzoomed points. When it returns false, *points is left untouched.
bool KwEEntryButtonBar::sizeBoxPoints(double *points) const
{
    KwLength length(KwLength::Points);
    length.setText(m_fontSize->currentText());
    const double value = length.points();
    // An unreadable text gives the empty-value marker, far above any font size.
    if (!(value > 0) || value >= emptyValue / 2)
        return false;
    // Nor is a size beyond what the font dialogs take one (zoomed, in whole points, it
    // may not even fit an int).
    QFont sized;
    // QFont ignores a size of 0 or less and would keep its default, which could pass the test
    // below; that is why the sign is tested first.
    sized.setPointSizeF(value);
    if (!hasSaneFontSize(sized))
        return false;
    *points = value;
    return true;
}

void KwEEntryButtonBar::fontSize()
{
    double points = 0;
    if (!sizeBoxPoints(&points) || m_updating || !m_textEdit)
        return;
    // The text holds zoomed whole points: at a zoom of 1.5 a 12 in the box gives 18. A tiny size
    // can round to nothing, as 0.3 gives 0.45 and then 0, and is dropped.
    const int zoomed = qRound(points * m_viewZoom);
    if (zoomed <= 0)
        return;
    // A selection that would be too large to lay out at this size keeps its size.
    QTextCharFormat sized;
    sized.setFontPointSize(zoomed);
    if (!formatFits(sized))
        return;
    m_textEdit->setFontPointSize(zoomed);
    m_transientFont.setPointSize(zoomed);
    saveTransientFontToSettings();
    m_textEdit->viewport()->update();
    m_textEdit->setFocus();
    sendUpdate();
}

void KwEEntryButtonBar::typedFontSize()
{
    // Leaving the box without typing changes nothing (a mixed selection keeps its sizes).
    QLineEdit *edit = m_fontSize->lineEdit();
    if (!edit || !edit->isModified())
        return;
    // Cleared before the size is applied: fontSize() moves the focus to the text, and leaving the
    // box emits editingFinished again, which would apply the size a second time.
    edit->setModified(false);
    fontSize();
}

// Steps from the size in the box, so a selection of mixed sizes gets one size throughout. At a
// zoom of 1.5, 12 in the box becomes 14 and the text gets 21. setEditText() does not emit
// currentIndexChanged, hence the direct call of fontSize().
void KwEEntryButtonBar::increaseFont()
{
    double points = 0;
    if (!sizeBoxPoints(&points))
        return;
    m_fontSize->setEditText(numberToText(increasedSize(points)));
    fontSize();
    sendUpdate();
}

void KwEEntryButtonBar::decreaseFont()
{
    double points = 0;
    if (!sizeBoxPoints(&points))
        return;
    m_fontSize->setEditText(numberToText(decreasedSize(points)));
    fontSize();
    sendUpdate();
}

// Turning Auto on takes the underline off the text, turning it off underlines it. With a selection
// only that part changes its underline, while mode() still changes for the entire entry.
void KwEEntryButtonBar::autoequate(bool on)
{
    m_equation->setEnabled(!on);
    // With nothing selected the switch applies to the whole text; the caret then goes back
    // where it was, so that what is typed next does not replace the text.
    QTextCursor caret;
    const bool wholeText = m_textEdit && !m_textEdit->textCursor().hasSelection();
    if (wholeText) {
        // textCursor() returns a copy, so selectAll() does not move the kept position.
        caret = m_textEdit->textCursor();
        m_textEdit->selectAll();
    }
    slotFontUnderline(!on);
    if (wholeText) {
        caret.clearSelection();
        m_textEdit->setTextCursor(caret);
        // Typing continues in the format the switch gave the text.
        m_textEdit->setFontUnderline(!on);
    }
    emit fontAutoequate(on);
    sendUpdate();
}

void KwEEntryButtonBar::slotalignEquals(bool on)
{
    if (!m_entryOptions)
        return;
    m_entryOptions->setAlignEquals(on);
    // Keeps the button in step when the call does not come from it; setChecked() does not emit
    // clicked, so the slot is not called again.
    m_alignEquals->setChecked(on);
    sendUpdate();
    // The keys typed next go on in the text, not into the button.
    if (m_textEdit)
        m_textEdit->setFocus();
}

// Gives the whole text the standard family, size or both, as the options ask. The standard size is
// already zoomed and goes in as it is. No update is sent here: formatting text makes the edit emit
// textChanged, and textChanged() sends it.
void KwEEntryButtonBar::resetToStandard()
{
    if (!m_entryOptions || !m_textEdit)
        return;
    const QTextCursor caret = m_textEdit->textCursor();
    QTextCharFormat standard;
    if (m_entryOptions->useStandardFont())
        standard.setFontFamily(m_standardFont.family());
    if (m_entryOptions->useStandardFontSize())
        standard.setFontPointSize(m_standardFont.pointSizeF());
    // The whole text is selected before the test, so that formatFits() is asked about all that
    // would change; a refusal puts the caret back.
    m_textEdit->selectAll();
    if (!formatFits(standard)) {
        m_textEdit->setTextCursor(caret);
        return;
    }
    if (m_entryOptions->useStandardFont())
        m_textEdit->setFontFamily(m_standardFont.family());
    if (m_entryOptions->useStandardFontSize())
        m_textEdit->setFontPointSize(m_standardFont.pointSizeF());
    // The caret goes back where it was and takes the keys, so that what is typed next
    // neither replaces the whole text nor goes into the button.
    m_textEdit->setTextCursor(caret);
    m_textEdit->setFocus();
}

// Mode 0 frees all three font controls, 1 and 2 fix the family to Cambria, and 6 locks size and
// colour as well. Any other mode leaves the font box as it was.
void KwEEntryButtonBar::setupForConnection(int mode)
{
    QFont cambria = m_fontName->currentFont();
    cambria.setFamily(QStringLiteral("Cambria"));
    // Enabled before the switch, so that leaving mode 6 frees both again.
    m_fontSize->setEnabled(true);
    m_fontColor->setEnabled(true);
    switch (mode) {
    case 0:
        m_fontName->setEnabled(true);
        break;
    case 1:
    case 2:
        // m_updating is not set here: if the box showed another font, its signal runs
        // fontFamily(), which applies Cambria to the selection or caret and stores it as the
        // typing font.
        m_fontName->setCurrentFont(cambria);
        m_fontName->setEnabled(false);
        break;
    case 6:
        m_fontName->setCurrentFont(cambria);
        m_fontName->setEnabled(false);
        m_fontSize->setEnabled(false);
        m_fontColor->setEnabled(false);
        break;
    default:
        break;
    }
}
