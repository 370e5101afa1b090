/*
 * Keeps the state of an annotation: its text, replacement pairs, anchor and options, and their
 * exchange with a record. The HTML keeps its codes; the pairs lie beside it and are put in only
 * when applyReplacements runs on a string, so a value can change without touching the text.
 * Assignment, copyContent and takeStored share copyFrom, which decides what a copy carries over. A
 * new stored field therefore needs a place in exchangeValues and in copyFrom or takeStored, or it
 * is lost on saving or copying.
 */
#include "text/annotation/kwannotation.h"
#include "text/kwtextlog.h"

#include "text/annotation/kwscratchtext.h"

#include "equation/richtext/kwrichtext.h"
#include "foundation/util/kwdrawutil.h"

#include <QtCore/QDebug>
#include <QtCore/QSettings>

namespace {

const QString annotationFontGroup = QStringLiteral("Default Annotation Font");
constexpr int keepAnchorStyle = 9;

// A missing "Font" gives defaultTextFont() and a missing "FontColor" gives black, so both outputs
// are set even when the group was never written.
void readDefaultFont(QFont &font, QColor &colour)
{
    QSettings settings;
    settings.beginGroup(annotationFontGroup);
    font = settings.value(QStringLiteral("Font"), defaultTextFont()).value<QFont>();
    colour = settings.value(QStringLiteral("FontColor"), QColor(Qt::black)).value<QColor>();
    settings.endGroup();
}

} // namespace

KwAnnotation::KwAnnotation()
{
    setClassName(QStringLiteral("KwAnnotation"));
}

KwAnnotation::KwAnnotation(const KwOptionsAnnotation *options) : KwAnnotation()
{
    loadDefaultFont(options);
}

KwAnnotation::KwAnnotation(const KwAnnotation &other)
    : KwFileBase(other), KwFigureAnnotation(other)
{
    setClassName(QStringLiteral("KwAnnotation"));
    copyFrom(other, false);
}

KwAnnotation::~KwAnnotation() = default;

KwAnnotation &KwAnnotation::operator=(const KwAnnotation &other)
{
    if (this != &other)
        copyFrom(other, false);
    return *this;
}

void KwAnnotation::copyContent(const KwAnnotation &other)
{
    if (this != &other)
        copyFrom(other, true);
}

// Leaves out the default font and colour, _rectcentre and _anchoroffset, which takeStored adds,
// and also the anchor line's ends, the text size and the laid-out text, which belong to this
// object's own last layout. The pointer members could not be copied by a defaulted assignment
// anyway.
void KwAnnotation::copyFrom(const KwAnnotation &other, bool content)
{
    m_replacements = other.m_replacements;
    _type = other._type;
    _ref = other._ref;
    _param = other._param;
    _anchored = other._anchored;
    _active = other._active;
    _anchorscreen = other._anchorscreen;
    _anchorlogical = other._anchorlogical;
    _anchorvector = other._anchorvector;
    _options = other._options;
    _equationtype = other._equationtype;
    _paramstr = other._paramstr;
    _selected = other._selected;
    _rect = other._rect;
    _dragOrigin = other._dragOrigin;
    _displayed = other._displayed;
    _source = other._source;
    _zoom = other._zoom;
    _textHTML = other._textHTML;
    _numLines = other._numLines;
    if (!content) {
        _anchorshow = other._anchorshow;
        _rectshow = other._rectshow;
        _margin = other._margin;
        _equationMode = other._equationMode;
    }
}

// exchangeValues stores four fields that copyFrom skips; a reader that committed its filled copy
// by plain assignment would lose them.
void KwAnnotation::takeStored(const KwAnnotation &other)
{
    copyFrom(other, false);
    _defaultFont = other._defaultFont;
    _defaultFontColor = other._defaultFontColor;
    _rectcentre = other._rectcentre;
    _anchoroffset = other._anchoroffset;
}

void KwAnnotation::loadDefaultFont(const KwOptionsAnnotation *options)
{
    readDefaultFont(_defaultFont, _defaultFontColor);
    // Replaces the options as a whole; a null pointer leaves them as they are and loads only the
    // font and colour.
    if (options)
        _options = *options;
}

// Turns "a<b" into "a&lt;b". Since "&" is kept, an entity already in the text stays an entity, and
// escaping twice gives the same result as escaping once.
QString KwAnnotation::escaped(const QString &text)
{
    QString result = text;
    result.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    result.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return result;
}

// With a duplicate code, setReplacement and replacementFor still reach only the earlier pair, and
// applyReplacements has already used up the code when it comes to the later one.
void KwAnnotation::addReplacement(const QString &code, const QString &text)
{
    m_replacements.append(KwAnnoReplace(code, escaped(text)));
}

void KwAnnotation::setReplacement(const QString &code, const QString &text)
{
    for (KwAnnoReplace &pair : m_replacements) {
        if (pair.code == code) {
            pair.replace = escaped(text);
            return;
        }
    }
}

// Gives the text in its escaped form. A null string means that no pair has the code, while a pair
// with an empty text may look the same to a caller that tests isEmpty.
QString KwAnnotation::replacementFor(const QString &code) const
{
    for (const KwAnnoReplace &pair : m_replacements) {
        if (pair.code == code)
            return pair.replace;
    }
    return QString();
}

QString KwAnnotation::codeAt(int i) const
{
    return i >= 0 && i < m_replacements.size() ? m_replacements.at(i).code : QString();
}

// Each pair works on the result of the ones before it, so a code inside an inserted text is
// replaced too if its pair comes later: with "$a" to "$b" and then "$b" to "x", "$a" ends as "x".
void KwAnnotation::applyReplacements(QString &text) const
{
    for (const KwAnnoReplace &pair : m_replacements) {
        // An empty code would insert its text between every two characters.
        if (!pair.code.isEmpty())
            text.replace(pair.code, pair.replace, Qt::CaseSensitive);
    }
}

bool KwAnnotation::clear(bool alsoReplacements)
{
    const bool wasDisplayed = _displayed;
    _textHTML.clear();
    if (alsoReplacements)
        m_replacements.clear();
    _displayed = false;
    _active = false;
    _options.editEquationOptions().loadSettings(QStringLiteral("Default Equation Options"));
    // Switched off after the load, so that these two do not depend on what the settings hold.
    _options.editEquationOptions().setUseStandardFont(false);
    _options.editEquationOptions().setUseStandardFontSize(false);
    return wasDisplayed;
}

void KwAnnotation::setAnchor(const KwVector &logical, const QPointF &screen, int type,
                             bool moveWithPoint)
{
    _anchorlogical = logical;
    _anchorscreen = screen;
    if (type != keepAnchorStyle)
        _options.setAnchorType(type);
    _active = true;
    // Asks the options rather than type, because with type 9 the style already set decides whether
    // the annotation is anchored.
    _anchored = _options.anchorType() != KwOptionsAnnotation::noAnchor;
    // Sets only the option: unlike setMoveWithPoint, this does not convert _anchorvector, so the
    // caller must supply a vector that fits the new meaning.
    _options.setMoveWithPoint(moveWithPoint);
}

// Each pen is copied, recoloured and set back, which keeps its other properties.
void KwAnnotation::setPenColors(const QColor &colour)
{
    KwPen rectPen = _options.rectPen();
    rectPen.setColor(colour);
    _options.setRectPen(rectPen);
    KwPen anchorPen = _options.anchorPen();
    anchorPen.setColor(colour);
    _options.setAnchorPen(anchorPen);
}

bool KwAnnotation::setAnchorAtZoom(const KwVector &logical, const QPointF &screen, int type,
                                   double zoom)
{
    _anchorlogical = logical;
    // A zoom of 0 would make the anchor infinite: the point is then taken as it is.
    _anchorscreen = zoom > 0.0 ? screen / zoom : screen;
    _options.setAnchorType(type);
    _active = true;
    _anchored = type != KwOptionsAnnotation::noAnchor;
    return _anchored;
}

void KwAnnotation::setMoveWithPoint(bool on)
{
    // Without this return a repeated call would subtract or add the anchor a second time and shift
    // the rectangle.
    if (on == _options.moveWithPoint())
        return;
    const KwVector anchor(_anchorscreen.x(), _anchorscreen.y());
    // With the anchor at (100, 50), the position (300, 600) becomes the offset (200, 550) when
    // switched on, and the position again when switched off. The anchor must not change between
    // reading it and this step.
    _anchorvector = on ? _anchorvector - anchor : _anchorvector + anchor;
    _options.setMoveWithPoint(on);
}

void KwAnnotation::scaleAnchorScreen(double factor)
{
    _anchorscreen *= factor;
}

KwVector KwAnnotation::zoomedAnchorScreen() const
{
    return KwVector(_anchorscreen.x() * _zoom, _anchorscreen.y() * _zoom);
}

bool KwAnnotation::setDisplayed(bool on)
{
    const bool wasHidden = !_displayed;
    _displayed = on;
    _active = on;
    return wasHidden;
}

void KwAnnotation::setPlainText(const QString &text, bool reloadFont)
{
    if (reloadFont)
        readDefaultFont(_defaultFont, _defaultFontColor);
    _textHTML = KwScratchText::fromPlainText(text, _defaultFont, _defaultFontColor, &_numLines);
}

void KwAnnotation::applyFont(const QFont &font, const QColor &color, bool applySize, bool applyColor)
{
    qCDebug(kwTextLog).noquote() << "KwAnnotation::applyFont before" << _textHTML;
    _textHTML = KwScratchText::withFont(_textHTML, font, color, applySize, applyColor);
    qCDebug(kwTextLog).noquote() << "KwAnnotation::applyFont after" << _textHTML;
}

// Made on first use, so annotations that are never laid out carry no text document.
KwRichText &KwAnnotation::richText()
{
    if (!m_richText)
        m_richText = std::make_unique<KwRichText>();
    return *m_richText;
}

void KwAnnotation::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeInt(QStringLiteral("_type"), &_type, mode);
    record.exchangeInt(QStringLiteral("_ref"), &_ref, mode);
    record.exchangeDouble(QStringLiteral("_param"), &_param, mode);
    record.exchangePointF(QStringLiteral("_anchorscreen"), &_anchorscreen, mode);
    record.exchangeVector(QStringLiteral("_anchorvector"), &_anchorvector, mode);
    record.exchangeFont(QStringLiteral("_defaultFont"), &_defaultFont, mode);
    record.exchangeColor(QStringLiteral("_defaultFontColor"), &_defaultFontColor, mode);
    record.exchangeVector(QStringLiteral("_anchorlogical"), &_anchorlogical, mode);
    record.exchangeBool(QStringLiteral("_anchored"), &_anchored, mode);
    record.exchangeString(QStringLiteral("_source"), &_source, mode);
    record.exchangeInt(QStringLiteral("_equationtype"), &_equationtype, mode);

    // When writing, this is the true count; when reading, it is only the starting value that the
    // record may replace.
    int size = m_replacements.size();
    record.exchangeInt(QStringLiteral("Size"), &size, mode);
    if (isReadMode(mode)) {
        // A stored count cannot exceed the entries of the record.
        if (size < 0 || size > record.entries().size()) {
            qWarning("KwAnnotation::exchangeValues: %d replacements cut to the record's entries",
                     size);
            // A count of 1000 in a record of 40 entries becomes 40, which bounds both the reserve
            // and the loop; a negative count becomes 0.
            size = size < 0 ? 0 : record.entries().size();
        }
        QVector<KwAnnoReplace> pairs;
        pairs.reserve(size);
        for (int i = 0; i < size; ++i) {
            const QString key = QStringLiteral("~AR") + QString::number(i);
            // Only pairs the record holds: a cut count leaves no empty ones behind.
            if (!record.contains(key))
                continue;
            KwAnnoReplace pair;
            // The pair takes its key as class name, "~AR0" for the first, in place of the one its
            // constructor set. Writing renames the member pairs in the same way.
            pair.setClassName(key);
            exchangeObject(record, key, pair, mode);
            pairs.append(pair);
        }
        // The old list is replaced, not extended, so reading into an annotation already in use
        // leaves no earlier pairs behind.
        m_replacements = pairs;
    } else {
        for (int i = 0; i < size; ++i) {
            const QString key = QStringLiteral("~AR") + QString::number(i);
            KwAnnoReplace &pair = m_replacements[i];
            pair.setClassName(key);
            exchangeObject(record, key, pair, mode);
        }
    }

    record.exchangeBool(QStringLiteral("_anchorshow"), &_anchorshow, mode);
    record.exchangeBool(QStringLiteral("_active"), &_active, mode);
    record.exchangeInt(QStringLiteral("_margin"), &_margin, mode);
    record.exchangeBool(QStringLiteral("_rectshow"), &_rectshow, mode);
    // Overrides the value just read, so a record holding false still gives true; writing stores
    // the flag as it stands.
    if (isReadMode(mode))
        _rectshow = true;
    record.exchangeBool(QStringLiteral("_selected"), &_selected, mode);
    record.exchangeVector(QStringLiteral("_rectcentre"), &_rectcentre, mode);
    record.exchangeVector(QStringLiteral("_anchoroffset"), &_anchoroffset, mode);
    record.exchangeDouble(QStringLiteral("_zoom"), &_zoom, mode);
    // Stored with its codes still in place; the pairs above carry their values.
    record.exchangeString(QStringLiteral("_textHTML"), &_textHTML, mode);
    record.exchangeInt(QStringLiteral("_numLines"), &_numLines, mode);
    record.exchangeString(QStringLiteral("_paramstr"), &_paramstr, mode);
    record.exchangeBool(QStringLiteral("_displayed"), &_displayed, mode);
    exchangeObject(record, QStringLiteral("_options"), _options, mode);
}
