/*
 * Turns a start text, a step and a row count into the headings and cell texts of a function's
 * table, and stores what the table was made from. Recompute produces the texts that the layout,
 * the clipboard and copies then use; neither the record form nor the streams hold them, so a table
 * that was read in needs a recompute before it shows anything. The stored state travels through
 * the record exchange, the current stream or the older raw stream, and reading by each of them
 * bounds the count to 0 to maxCount. The list creates and casts the tables for its base class, and
 * uses finished layouts to shrink the plot so that boxes near its edges get room.
 */
#include "graph/overlays/kwtableofvalues.h"

#include "graph/overlays/kwoverlaystream.h"
#include "graph/overlays/kwoverlayvalues.h"
#include "graph/overlays/kwtablelayout.h"

#include "equation/numbertext/kwfractiontext.h"
#include "equation/numbertext/kwnumbertext.h"
#include "foundation/colour/kwcolour.h"
#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/number/kwemptyvalue.h"
#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumberconversion.h"
#include "graph/expression/kwexec.h"
#include "graph/functions/kwfunction5.h"
#include "graph/kwgraphlog.h"
#include "graph/scene/kwgraphscene.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QIODevice>

#include <algorithm>
#include <cmath>

using namespace KwOverlayStream;

namespace {
// Opens each stored block, gives the closing tag through closingTag, and serves as the class name.
// Changing the text would make existing files fail the tag checks in readStream and
// readLegacyStream.
const QString tableTag = QStringLiteral("KwTableOfValues");

// The next input text: exact when both texts are fractions or multiples of the same
// letters, otherwise the numbers' sum with automatic decimals.
QString tableNextInput(const QString &text, const QString &increment)
{
    KwNumberText sum(text);
    // The exact sum keeps its form as text, so a step of a fraction does not turn into decimals
    // from row to row.
    if (sum.add(increment))
        return sum.text();
    return numberToText(textToNumberPlain(text) + textToNumberPlain(increment), -1);
}

// The two markers (and what is no number at all) read "Undefined"; any other value, however
// large, is shown.
QString tableCellText(double value, int decimals)
{
    // Comparisons with a NaN are false, so the finite test is what catches it. The word is
    // translated when the cell is made and stays in that language until the next recompute.
    if (!std::isfinite(value) || value == emptyValue || value == kwAbsentValue)
        return QCoreApplication::translate("KwTableOfValues", "Undefined");
    return numberToText(value, decimals);
}
} // namespace

KwTableOfValues::KwTableOfValues()
{
    setClassName(tableTag);
    m_opt.setDefaults();
}

KwTableOfValues::~KwTableOfValues()
{
    qCDebug(kwGraphLog) << "~KwTableOfValues(void)";
}

// Copies the finished headings and columns along with the settings, so the copy has the same texts
// without a recompute.
void KwTableOfValues::assign(const KwTableOfValues &other)
{
    assignBase(other);
    m_start = other.m_start;
    m_inc = other.m_inc;
    m_count = other.m_count;
    m_auto = other.m_auto;
    // The options are replaced whole, so their own class name is put aside first and set again
    // afterwards.
    const QString name = m_opt.className();
    m_opt = other.m_opt;
    m_opt.setClassName(name);
    m_anchorlogical = other.m_anchorlogical;
    m_savedanchorscreen = other.m_savedanchorscreen;
    m_column1 = other.column1();
    m_column2 = other.column2();
    m_column3 = other.column3();
    m_heading1 = other.heading1();
    m_heading2 = other.heading2();
    m_heading3 = other.heading3();
}

// One list of fields serves both reading and writing, chosen by mode. The bound applies only after
// a read, when the count comes from outside.
void KwTableOfValues::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeInt(QStringLiteral("m_f1"), &m_f1, mode);
    record.exchangeNumberText(QStringLiteral("m_start"), &m_start, mode);
    record.exchangeNumberText(QStringLiteral("m_inc"), &m_inc, mode);
    record.exchangeInt(QStringLiteral("m_count"), &m_count, mode);
    record.exchangeBool(QStringLiteral("m_auto"), &m_auto, mode);
    record.exchangeVector(QStringLiteral("m_anchorlogical"), &m_anchorlogical, mode);
    record.exchangePoint(QStringLiteral("m_savedanchorscreen"), &m_savedanchorscreen, mode);
    exchangeObject(record, QStringLiteral("m_opt"), m_opt, mode);
    if (isReadMode(mode))
        m_count = qBound(0, m_count, maxCount);
}

// The order of the fields is the format: readStream takes them in the same sequence, so a change
// here needs the same change there and a new version number.
void KwTableOfValues::writeStream(QDataStream &stream) const
{
    // The start and step are kept in files with '.' as the decimal point.
    const KwLocaleSeparators machine;
    stream << tableTag << quint8(3) << qint32(m_f1) << machine.numberToStoredForm(m_start)
           << machine.numberToStoredForm(m_inc) << qint32(m_count) << m_auto;
    writeTableOptions(stream, m_opt);
    writeVector(stream, m_anchorlogical);
    stream << m_savedanchorscreen << closingTag(tableTag);
}

bool KwTableOfValues::readStream(QDataStream &stream)
{
    quint8 version = 0;
    if (!head(stream, tableTag, version))
        return false;
    // A block older than version 3 counts as read, with the table's fields left as they were.
    if (version < 3)
        return true;
    m_f1 = readInt(stream);
    stream >> m_start >> m_inc;
    // The stored form has '.' as its decimal point; the conversion brings the texts into the form
    // of the current locale, which is how the members hold them.
    m_start = KwLocaleSeparators().numberFromStoredForm(m_start);
    m_inc = KwLocaleSeparators().numberFromStoredForm(m_inc);
    m_count = qBound(0, int(readInt(stream)), maxCount);
    stream >> m_auto;
    if (!readTableOptions(stream, m_opt))
        return false;
    readVector(stream, m_anchorlogical);
    stream >> m_savedanchorscreen;
    return end(stream);
}

KwTableOfValuesList::KwTableOfValuesList()
    : KwGraphOverlayList(QStringLiteral("KwTableOfValuesList"), 2, 2)
{
}

void KwTableOfValuesList::writeOverlay(QDataStream &stream, const KwGraphOverlay &overlay) const
{
    static_cast<const KwTableOfValues &>(overlay).writeStream(stream);
}

bool KwTableOfValuesList::readOverlay(QDataStream &stream, KwGraphOverlay &overlay) const
{
    return static_cast<KwTableOfValues &>(overlay).readStream(stream);
}

// A lower bound from the opening tag alone: QDataStream writes a QString as a 4-byte length and 2
// bytes per character, so the 15 characters make 34 bytes.
qint64 KwTableOfValuesList::smallestOverlayBlock() const
{
    return 4 + 2 * tableTag.size();
}

// The cast relies on the list holding nothing but tables, which is what createOverlay, copyOverlay
// and the older list's reader make.
KwTableOfValues *KwTableOfValuesList::table(int index) const
{
    return index >= 0 && index < size() ? static_cast<KwTableOfValues *>(at(index)) : nullptr;
}

KwGraphOverlay *KwTableOfValuesList::copyOverlay(const KwGraphOverlay &source) const
{
    auto *copy = new KwTableOfValues;
    copy->assign(static_cast<const KwTableOfValues &>(source));
    return copy;
}

void KwTableOfValuesList::assignOverlay(KwGraphOverlay &target, const KwGraphOverlay &source) const
{
    static_cast<KwTableOfValues &>(target).assign(static_cast<const KwTableOfValues &>(source));
}

// The anchor is set from the pointer's present position, not moved by steps, so rounding does not
// add up over a drag. A pointer at x 120.7 grabbed 20 from the anchor gives 100.
void KwTableOfValues::dragTo(KwMousePoint press, KwMousePoint current, double)
{
    m_savedanchorscreen = QPoint(int(current.pos.x() - press.grab.x()), int(current.pos.y() - press.grab.y()));
}

// Without a graph, or with m_f1 outside its functions, the headings and cells stay as they were
// and the table still ends up marked as computed.
void KwTableOfValues::recompute(KwGraphScene *graph, KwConstantSet *)
{
    m_computed = false;
    if (graph && m_f1 >= 0 && m_f1 < graph->functions().size()) {
        KwFunction5 &f = *graph->recordToEvaluate(m_f1);
        // The values' colour is not stored: a table that takes its function's colour takes
        // it again once read back, as when it was made.
        if (m_opt.setColorFromFunction() && !m_opt.valueColor().isValid())
            m_opt.setValueColor(f.options().pen().color());
        m_column1.clear();
        m_column2.clear();
        m_column3.clear();
        // The kind decides which variable is the input, but the columns keep a fixed order: x
        // before y, r before theta, and t first for a parametric curve. The third column stays
        // empty except for the parametric kind.
        const int kind = f.functionKind();
        switch (kind) {
        case KwFunctionKind::YOfX:
        case KwFunctionKind::XOfY:
            m_heading1 = m_opt.xVal();
            m_heading2 = m_opt.yVal();
            m_heading3.clear();
            break;
        case KwFunctionKind::RadiusOfAngle:
        case KwFunctionKind::AngleOfRadius:
            m_heading1 = m_opt.rVal();
            m_heading2 = m_opt.thVal();
            m_heading3.clear();
            break;
        case KwFunctionKind::Parametric:
            m_heading1 = m_opt.tVal();
            m_heading2 = m_opt.xVal();
            m_heading3 = m_opt.yVal();
            break;
        // An unlisted kind keeps its former headings and gets no cells, since the row loop appends
        // nothing for it either.
        default:
            break;
        }
        // The function's range overwrites the table's own, so a table later taken off automatic
        // goes on from the last automatic range.
        if (m_auto) {
            m_start = f.tableStartText();
            m_inc = f.tableStepText();
            m_count = f.tableRowCount();
        }
        // Bounded again here because setCount and the function's row count do not pass through the
        // readers' checks.
        m_count = qBound(0, m_count, maxCount);
        // The input is carried from row to row as text and shown as it stands; only the evaluation
        // uses its number. From -5 with step 1, 11 rows run to 5.
        QString text = m_start;
        for (int i = 0; i < m_count; ++i) {
            const double v = textToNumberPlain(text);
            const KwVector p = f.tableRowValues(v);
            // The output of a one-variable function arrives in p.y whatever it is called, so for x
            // as a function of y it goes into the x column. Only the parametric kind reads p.x.
            const QString output = tableCellText(p.y, m_opt.decimalPlaces());
            switch (kind) {
            case KwFunctionKind::YOfX: // input x, output y
            case KwFunctionKind::AngleOfRadius: // input r, output theta
                m_column1.append(text);
                m_column2.append(output);
                break;
            case KwFunctionKind::XOfY: // output x, input y
            case KwFunctionKind::RadiusOfAngle: // output r, input theta
                m_column1.append(output);
                m_column2.append(text);
                break;
            case KwFunctionKind::Parametric:
                m_column1.append(text);
                m_column2.append(tableCellText(p.x, m_opt.decimalPlaces()));
                m_column3.append(output);
                break;
            default:
                break;
            }
            text = tableNextInput(text, m_inc);
        }
    }
    m_computed = true;
}

// Styles 0 to 3 are vertical and 4 to 7 horizontal with the same grid levels, so adding 4 modulo 8
// swaps them both ways: 1 becomes 5, and 6 becomes 2. Any other style is left alone.
void KwTableOfValues::flipOrientation()
{
    if (m_opt.style() >= 0 && m_opt.style() <= 7)
        m_opt.setStyle((m_opt.style() + 4) % 8);
}

void KwTableOfValues::applyFunctionColor(const QColor &colour)
{
    if (!m_opt.setColorFromFunction())
        return;
    {
        // The pen is changed as a copy and set back, so its width and line style survive the new
        // colour.
        auto value = m_opt.pen();
        value.setColor(colour);
        m_opt.setPen(value);
    }
    {
        auto value = m_opt.backgroundBrush();
        value.setColor(tintColor(colour, 0.9));
        m_opt.setBackgroundBrush(value);
    }
}

// Fills the texts directly, without a function; a later recompute with a valid function replaces
// them.
void KwTableOfValues::fillSample()
{
    m_column1.clear();
    m_column2.clear();
    m_column3.clear();
    m_heading1 = m_opt.xVal();
    m_heading2 = m_opt.yVal();
    m_heading3.clear();
    m_column1 << QStringLiteral("1") << QStringLiteral("2");
    m_column2 << QStringLiteral("5") << QStringLiteral("8");
}

void KwTableOfValuesList::flipOrientation(int index)
{
    if (KwTableOfValues *t = table(index))
        t->flipOrientation();
}

void KwTableOfValuesList::copyToClipboard(int index) const
{
    if (const KwTableOfValues *t = table(index))
        t->copyToClipboard();
}

// Each edge gets the largest room asked for there, not the sum, so tables at the same edge share
// one strip. Layouts match tables by index, and tables beyond the end of layouts are passed over.
bool KwTableOfValuesList::reserveEdges(QRect &plotArea, const std::vector<KwTableLayout> &layouts) const
{
    // -1: no table asks for room at that edge.
    int left = -1, right = -1, top = -1, bottom = -1;
    for (int i = 0; i < size() && size_t(i) < layouts.size(); ++i) {
        const KwTableOfValues *t = table(i);
        const KwTableLayout &box = layouts[size_t(i)];
        const QRect &r = box.rect();
        if (r.isEmpty()) // not laid out yet
            continue;
        // The box was measured at the layout's scale while the room is wanted unscaled: a box 120
        // wide at scale 2 asks for 60, which moves the edge by 70.
        const double s = box.scale() > 0 ? box.scale() : 1.0;
        if (t->isVertical()) {
            const int room = int(r.width() / s);
            // The two edges are tested independently, so a box that reaches close to both asks for
            // room at both.
            if (r.right() > plotArea.right() - 20)
                right = std::max(right, room);
            if (r.left() < plotArea.left() + 20)
                left = std::max(left, room);
        } else {
            const int room = int(r.height() / s);
            if (r.bottom() > plotArea.bottom() - 20)
                bottom = std::max(bottom, room);
            if (r.top() < plotArea.top() + 20)
                top = std::max(top, room);
        }
    }
    // The plot keeps at least half its width and height: tables taller or wider than that
    // (a wide table in bands, several at one edge) would turn the plot inside out.
    auto share = [](int &first, int &second, int extent) {
        // The 10 pixel margins count as part of what is asked. In a plot 400 wide with 190 wanted
        // on each side, 400 is asked and 200 allowed, so each side is cut to 90 and its edge moves
        // by 100.
        const int asked = std::max(first, 0) + std::max(second, 0) + (first >= 0 ? 10 : 0) + (second >= 0 ? 10 : 0);
        if (asked <= extent / 2 || asked <= 0)
            return;
        const double keep = double(extent / 2) / asked;
        // A share under 10 pixels, margin included, comes out negative, which reads as no request,
        // and that edge then stays where it is.
        if (first >= 0)
            first = int((first + 10) * keep) - 10;
        if (second >= 0)
            second = int((second + 10) * keep) - 10;
    };
    // Both shares are settled before an edge moves, because moving one changes the width or height
    // they are measured against.
    share(left, right, plotArea.width());
    share(top, bottom, plotArea.height());
    bool moved = false;
    if (left >= 0) {
        plotArea.setLeft(plotArea.left() + left + 10);
        moved = true;
    }
    if (right >= 0) {
        plotArea.setRight(plotArea.right() - right - 10);
        moved = true;
    }
    if (top >= 0) {
        plotArea.setTop(plotArea.top() + top + 10);
        moved = true;
    }
    if (bottom >= 0) {
        plotArea.setBottom(plotArea.bottom() - bottom - 10);
        moved = true;
    }
    return moved;
}

// Everything is read into locals first, so a stream that breaks off leaves the table unchanged.
bool KwTableOfValues::readLegacyStream(QDataStream &stream)
{
    QString text;
    qint16 version = 0;
    if (!readLegacyString(stream, text) || text != tableTag || !readRawInt16(stream, version) || version < 1)
        return false;
    qint32 f1 = -1, count = 0, ignored = 0;
    QString start, inc, end;
    bool automatic = false;
    KwOptionTableOfValues o = m_opt;
    double ax = 0, ay = 0;
    QPoint screen;
    readRawInt32(stream, f1);
    readLegacyString(stream, start);
    readLegacyString(stream, inc);
    readRawInt32(stream, count);
    readRawBool8(stream, automatic);
    readLegacyTableOptions(stream, o);
    readRawDouble(stream, ax);
    readRawDouble(stream, ay);
    readLegacyPoint(stream, screen);
    // Read only to bring the stream to the closing tag; the number is not used.
    if (version >= 2)
        readRawInt32(stream, ignored);
    readLegacyString(stream, end);
    // QDataStream keeps its first error until it is reset, so one check after the last read is
    // enough.
    if (stream.status() != QDataStream::Ok)
        return false;
    m_f1 = f1;
    m_start = start;
    m_inc = inc;
    m_count = qBound(0, int(count), maxCount);
    m_auto = automatic;
    const QString name = m_opt.className();
    m_opt = o;
    m_opt.setClassName(name);
    m_anchorlogical = KwVector(ax, ay);
    // Integer division undoes the stored factor and turns y over: (2200, -1100) becomes (100, 50).
    m_savedanchorscreen = QPoint(screen.x() / 22, screen.y() / -22);
    m_computed = false;
    // The fields are already taken over at this point, so a wrong closing tag gives false for a
    // table that has been changed.
    return end == closingTag(tableTag);
}

// The minimum of 18 bytes is made up of the tag's 15 letters, its count byte and the 2-byte
// version.
bool KwTableOfValuesList::readLegacyStream(QDataStream &stream)
{
    // The smallest item holds its counted tag and version.
    return readLegacyItems(stream, 18, [](QDataStream &in) -> KwGraphOverlay * {
        auto *item = new KwTableOfValues;
        item->readLegacyStream(in);
        return item;
    });
}
