/*
 * Keeps a function record's current program and current segment in step, and copies, resets, maps
 * to the screen and reads the record around that pair. The current pointers lead into m_programs
 * and m_segments, so they must be chosen again whenever either list is replaced or grows. The two
 * lists refer to each other by index: selectProgram follows a program's segmentIndex,
 * selectSegment follows a segment's programIndex, and newSegment writes both. Row evaluation runs
 * whichever program is current, with the angle factor that setPlane or setAngleSystem left.
 */
#include "graph/functions/kwfunction5.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "graph/constants/kwconstantset.h"
#include "graph/constants/kwvariable.h"
#include "graph/functions/kwrelationgrid.h"
#include "graph/plane/kwaxis5.h"
#include "graph/plane/kwplane5.h"

#include <QtCore/QDataStream>

#include <algorithm>

KwFunction5::KwFunction5()
{
    setPlane(nullptr);
}

KwFunction5::KwFunction5(KwPlane5 *aPlane)
{
    setPlane(aPlane);
}

KwFunction5::KwFunction5(const KwFunction5 &other)
{
    copyMembers(other, true);
}

KwFunction5 &KwFunction5::operator=(const KwFunction5 &other)
{
    if (this != &other)
        copyMembers(other, false);
    return *this;
}

KwFunction5::~KwFunction5()
{
    delete m_relationGrid;
    m_relationGrid = nullptr;
}

// The relation grid is left out on purpose of ownership: each destructor deletes the grid its
// record holds, so a copied pointer would be deleted twice.
void KwFunction5::copyMembers(const KwFunction5 &other, bool copyConstruct)
{
    // The options' own copy leaves the slot number alone.
    options().copyFrom(other.options());
    m_components.assign(other.components());
    m_plane = other.plane();
    m_severalPrograms = other.m_severalPrograms;
    m_hidden = other.m_hidden;
    m_relation = other.relation();
    m_crossings = other.crossings();
    m_pointsOfInterest = other.pointsOfInterest();
    m_curveEnds = other.curveEnds();
    m_sampleStep = other.sampleStep();
    m_programs = other.programs();
    m_program = other.program();
    m_rightProgram = other.rightProgram();
    m_hasAngleSystem = other.m_hasAngleSystem;
    m_angleSystem = other.m_angleSystem;
    m_angleFactor = other.m_angleFactor;
    if (copyConstruct) {
        m_segments = other.segments();
        m_familyMembers = other.familyMembers();
        // The current pointers are worked out afresh from this record's own lists, since the other
        // record's point into its storage. Programs and segments must both be in place by now.
        selectProgram(0, true);
    }
    m_auxProgram = other.auxProgram();
    m_domainValid = other.isDomainValid();
    m_domainLow = other.domainLow();
    m_domainHigh = other.domainHigh();
    m_domainLowText = other.domainLowText();
    m_domainHighText = other.domainHighText();
    m_domainLowEnd = other.domainLowEnd();
    m_domainHighEnd = other.domainHighEnd();
    m_domainVariable = other.domainVariable();
    m_hasExcludedPoint = other.hasExcludedPoint();
    m_excludedPoint = other.excludedPoint();
    m_plotLow = other.plotLow();
    m_plotHigh = other.plotHigh();
    std::copy(other.m_marks.usesConstants, other.m_marks.usesConstants + 7, m_marks.usesConstants);
    if (copyConstruct) {
        m_marks.usesTrigonometry = other.m_marks.usesTrigonometry;
        m_marks.usesSign = other.m_marks.usesSign;
    }
    m_rewrittenByAlgebra = other.m_rewrittenByAlgebra;
    m_writtenRightSide = other.m_writtenRightSide;
    if (!copyConstruct) {
        m_segments = other.segments();
        m_familyMembers = other.familyMembers();
        // The old pointer went with the segments just replaced.
        m_currentSegment = nullptr;
        // selectProgram leaves the current segment as it is when program 0 records no valid
        // segment, so without the null above a dangling pointer would survive here.
        selectProgram(0, true);
    }
}

void KwFunction5::setPlane(KwPlane5 *aPlane)
{
    m_plane = aPlane;
    m_options.setSlotNumber(-1);
    m_pointsOfInterest.resize(0);
    m_curveEnds.clear();
    m_programs.resize(0);
    // The program list has just been emptied, so index and pointer must go with it. The segments
    // stay and can be made current again with selectSegment.
    m_currentProgramIndex = -1;
    m_currentProgram = nullptr;
    m_currentSegment = nullptr;
    m_sampleStep = 0.0001;
    m_relation = KwItem::Equals;
    m_severalPrograms = false;
    for (int i = 1; i < 7; ++i)
        m_marks.usesConstants[i] = false;
    m_marks.usesSign = false;
    m_rewrittenByAlgebra = false;
    refreshAngleSystem();
}

void KwFunction5::refreshAngleSystem()
{
    // Without a plane the unit stays as it was: the radian with factor 1 in a new record, or what
    // setAngleSystem gave.
    if (m_plane) {
        const int system = m_plane->angleSystem();
        m_hasAngleSystem = true;
        m_angleSystem = system;
        m_angleFactor = radiansPerAngleUnit(system);
    }
}

KwFunctionSegment &KwFunction5::newSegment()
{
    KwFunctionSegment segment;
    segment.programIndex = m_currentProgramIndex;
    m_segments.append(std::move(segment));
    // Taken after the append, which may move the whole list. For the same reason the returned
    // reference holds only until the list next changes.
    m_currentSegment = &m_segments.last();
    // A program records one segment only. When it gets a second one, the index moves to the newer,
    // and programOfSegment no longer finds this program for the older.
    if (m_currentProgram)
        m_currentProgram->segmentIndex = m_segments.size() - 1;
    return *m_currentSegment;
}

void KwFunction5::selectSegment(int index)
{
    m_currentSegment = (index >= 0 && index < m_segments.size()) ? &m_segments[index] : nullptr;
    m_currentProgramIndex = m_currentSegment ? m_currentSegment->programIndex : -1;
    m_currentProgram = (m_currentProgramIndex >= 0 && m_currentProgramIndex < m_programs.size())
            ? &m_programs[m_currentProgramIndex]
            : nullptr;
    m_severalPrograms = m_programs.size() > 1;
}

bool KwFunction5::supportsEditorSection(int section) const
{
    const int k = functionKind();
    switch (section) {
    case 1:
        return k == 1 || k == 12;
    case 2:
        return k == 2 || k == 12;
    case 3:
    case 13:
        return false;
    case 4:
        return k == 4;
    case 5:
        return k == 5 || k == 18;
    case 6:
        return k == 3 || k == 15;
    // Takes every section number not listed above. Kinds 3 and 15 differ here: both offer section
    // 6, but only kind 3 passes this test.
    default:
        return (k >= 1 && k <= 5) || k == 12 || k == 18;
    }
}

void KwFunction5::evaluateRowAt(const double *x, const double *y, double yFixed, double *values,
                                int count) const
{
    if (!m_currentProgram) {
        // Zeros match what evaluate gives without a program; a negative count fills nothing.
        std::fill(values, values + std::max(0, count), 0.0);
        return;
    }
    evaluateProgramRow(*m_currentProgram, x, y, yFixed, values, count, m_angleFactor, m_options.constantSet());
}

double KwFunction5::xToScreen(double x) const
{
    if (!m_plane || !m_plane->xAxis())
        return x;
    const double left = m_plane->screenLeft();
    const double right = m_plane->screenRight();
    const double xmin = m_plane->xGraphMinimum();
    const double xmax = m_plane->xAxis()->graphMaximum();
    // With a frame from 100 to 500 and x from -10 to 10, x = 5 gives 400 * 15 / 20 = 300, so 400
    // on screen. An axis of no width would divide by zero, so x itself serves as the offset.
    double offset = xmax != xmin ? (right - left) * (x - xmin) / (xmax - xmin) : x;
    // Up to 15 pixels past the right edge are let through: in that example 10.5 lands at 510,
    // while 11 has offset 420, above 415, and goes to 100.
    if (offset > right - left + 15 || offset < 0)
        offset = 0;
    return left + offset;
}

double KwFunction5::yToScreen(double y) const
{
    if (!m_plane || !m_plane->yAxis())
        return y;
    const double top = m_plane->screenTop();
    const double bottom = m_plane->screenBottom();
    const double ymin = m_plane->yAxis()->graphMinimum();
    const double ymax = m_plane->yAxis()->graphMaximum();
    double offset = ymax != ymin ? (y - ymin) * (bottom - top) / (ymax - ymin) : y;
    // The margin of 15 is at the top only, as offsets count upwards from the bottom. In a frame
    // from 0 to 300 with y from -10 to 10, y = 20 has offset 450, is cut to 315 and lands at -15;
    // y = -20 lands on the bottom edge.
    offset = qBound(0.0, offset, bottom - top + 15);
    return bottom - offset;
}

void KwFunction5::setAngleSystem(int angleSystem)
{
    m_hasAngleSystem = true;
    m_angleSystem = angleSystem;
    // Evaluation takes the factor, not the system number, so the two must change together.
    m_angleFactor = radiansPerAngleUnit(angleSystem);
}

void KwFunction5::readExpression(const QString &text, KwExecArray &target)
{
    KwExpressionReader reader(&m_marks);
    reader.read(text, target);
    m_unknownToken = reader.unknownToken();
}

int KwFunction5::itemCode(const QString &token)
{
    // The reader is a temporary one, so m_unknownToken keeps what the last readExpression found.
    return KwExpressionReader(&m_marks).itemCode(token);
}

void KwFunction5::selectProgram(int index, bool linkSegment)
{
    m_currentProgramIndex = index;
    m_currentProgram = (index >= 0 && index < m_programs.size()) ? &m_programs[index] : nullptr;
    // An index out of range must not remain, because newSegment copies it into the segments it
    // makes.
    if (!m_currentProgram)
        m_currentProgramIndex = -1;
    if (linkSegment) {
        if (!m_currentProgram) {
            m_currentSegment = nullptr;
        } else {
            const int s = m_currentProgram->segmentIndex;
            if (s >= 0 && s < m_segments.size())
                m_currentSegment = &m_segments[s];
        }
    }
    m_severalPrograms = m_programs.size() > 1;
}

int KwFunction5::programOfSegment(int segment) const
{
    for (int i = 0; i < m_programs.size(); ++i) {
        if (m_programs.at(i).segmentIndex == segment)
            return i;
    }
    return -1;
}

void KwFunction5::setCurrentProgram(KwExecArray *current)
{
    m_currentProgram = current;
    m_currentProgramIndex = -1;
    for (int i = 0; i < m_programs.size(); ++i) {
        // Entries are matched by address, so an equal copy does not count. For a program outside
        // the list, such as m_program, the index stays -1, and the current segment is not touched.
        if (&m_programs[i] == current)
            m_currentProgramIndex = i;
    }
}

bool KwFunction5::usesConstant(int code) const
{
    struct Row
    {
        int code;
        int mark;
        char letter;
    };
    static const Row rows[] = {
        {KwItem::ConstA, 1, 'a'}, {KwItem::ConstB, 2, 'b'}, {KwItem::ConstC, 3, 'c'},
        {KwItem::ConstD, 4, 'd'}, {KwItem::ConstM, 5, 'm'}, {KwItem::ConstK, 6, 'k'},
    };
    for (const Row &row : rows) {
        // The answer is final for these six codes, so mark 0 is not asked. A point step of "2a"
        // makes ConstA used even when mark 1 is clear.
        if (row.code == code)
            return m_marks.usesConstants[row.mark] || m_options.pointDelta().contains(QLatin1Char(row.letter));
    }
    if (m_marks.usesConstants[0])
        return true;
    for (const Row &row : rows) {
        if (m_options.pointDelta().contains(QLatin1Char(row.letter)))
            return true;
    }
    return false;
}

KwVariable *KwFunction5::independentVariable() const
{
    // Indexed by the function kind, so the order must follow kinds 1 to 5. The range test below
    // keeps other kinds, such as 12, from reading past the table.
    static const char *const names[] = {nullptr, "x", "y", "th", "r", "t"};
    const int kind = functionKind();
    if (!m_options.constantSet() || kind < KwFunctionKind::YOfX || kind > KwFunctionKind::Parametric)
        return nullptr;
    return m_options.constantSet()->variable(QLatin1String(names[kind]));
}

bool KwFunction5::readFunctionData3(QDataStream &stream)
{
    qint16 version = 0;
    if (!readRawInt16(stream, version) || version < 3)
        return false;
    QString entered;
    QString skipped;
    readLegacyString(stream, entered);
    readLegacyString(stream, skipped);
    if (stream.status() != QDataStream::Ok)
        return false;
    // Reading goes into a copy, so a record that ends early leaves m_options unchanged.
    KwOptionFunction4 read = m_options;
    const bool optionsRead = read.readLegacyOld(stream);
    bool showDerivative = false;
    bool showSecond = false;
    bool oldFlag = false;
    bool skippedFlag = false;
    qint32 skippedInt = 0;
    // The fields lie in the stream in this order; the skipped ones are read only to move past
    // them. The stream's status after the last decides success, not the result of readLegacyOld.
    readRawBool8(stream, showDerivative);
    readRawBool8(stream, showSecond);
    readRawBool8(stream, oldFlag);
    readRawInt32(stream, skippedInt);
    readRawBool8(stream, skippedFlag);
    if (stream.status() != QDataStream::Ok) {
        qWarning("KwFunction5::readFunctionData3: function record ends early");
        return false;
    }
    read.setEntered(entered);
    // Marks the texts for settleStoredTexts, which can turn them to this machine's decimal
    // convention. These setters run after readLegacyOld, so their values win over what it read.
    read.setTextsAsTyped(true);
    read.setShowDerivative(showDerivative);
    read.setShowSecondDerivative(showSecond);
    read.setOldFormFlag(oldFlag);
    m_options.copyFrom(read);
    (void)optionsRead;
    return true;
}
