#include "graph/functions/kwfunction5.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "graph/constants/kwconstantset.h"
#include "graph/constants/kwvariable.h"

#include <QtCore/QDataStream>

KwFunction5::KwFunction5() = default;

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

KwFunction5::~KwFunction5() = default;

void KwFunction5::copyMembers(const KwFunction5 &other, bool withTrigonometryMarks)
{
    // The options' own copy leaves the slot number alone.
    options.copyFrom(other.options);
    m_hidden = other.m_hidden;
    m_hasAngleSystem = other.m_hasAngleSystem;
    m_angleSystem = other.m_angleSystem;
    m_angleFactor = other.m_angleFactor;
    m_functionKind = other.m_functionKind;
    programs = other.programs;
    program = other.program;
    rightProgram = other.rightProgram;
    auxProgram = other.auxProgram;
    const bool trigonometry = m_marks.usesTrigonometry;
    const bool sign = m_marks.usesSign;
    m_marks = other.m_marks;
    if (!withTrigonometryMarks) {
        // An assigned record keeps its own angle and sign marks.
        m_marks.usesTrigonometry = trigonometry;
        m_marks.usesSign = sign;
    }
    m_rewrittenByAlgebra = other.m_rewrittenByAlgebra;
    selectProgram(0);
}

void KwFunction5::setAngleSystem(int angleSystem)
{
    m_hasAngleSystem = true;
    m_angleSystem = angleSystem;
    m_angleFactor = 1.0 / angleUnitFactor(angleSystem);
}

void KwFunction5::readExpression(const QString &text, KwExecArray &target)
{
    KwExpressionReader(&m_marks).read(text, target);
}

int KwFunction5::itemCode(const QString &token)
{
    return KwExpressionReader(&m_marks).itemCode(token);
}

void KwFunction5::selectProgram(int index)
{
    m_currentProgramIndex = index;
    m_currentProgram = (index >= 0 && index < programs.size()) ? &programs[index] : nullptr;
    if (!m_currentProgram)
        m_currentProgramIndex = -1;
    m_severalPrograms = programs.size() > 1;
}

void KwFunction5::setCurrentProgram(KwExecArray *current)
{
    m_currentProgram = current;
    m_currentProgramIndex = -1;
    for (int i = 0; i < programs.size(); ++i) {
        if (&programs[i] == current)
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
        if (row.code == code)
            return m_marks.usesConstants[row.mark] || options.PointDelta.contains(QLatin1Char(row.letter));
    }
    if (m_marks.usesConstants[0])
        return true;
    for (const Row &row : rows) {
        if (options.PointDelta.contains(QLatin1Char(row.letter)))
            return true;
    }
    return false;
}

KwVariable *KwFunction5::independentVariable() const
{
    static const char *const names[] = {nullptr, "x", "y", "th", "r", "t"};
    if (!options.constantSet || m_functionKind < 1 || m_functionKind > 5)
        return nullptr;
    return options.constantSet->variable(QLatin1String(names[m_functionKind]));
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
    KwOptionFunction4 read = options;
    const bool optionsRead = read.readLegacyOld(stream);
    bool showDerivative = false;
    bool showSecond = false;
    bool oldFlag = false;
    bool skippedFlag = false;
    qint32 skippedInt = 0;
    readRawBool8(stream, showDerivative);
    readRawBool8(stream, showSecond);
    readRawBool8(stream, oldFlag);
    readRawInt32(stream, skippedInt);
    readRawBool8(stream, skippedFlag);
    if (stream.status() != QDataStream::Ok) {
        qWarning("KwFunction5::readFunctionData3: function record ends early");
        return false;
    }
    read.Entered = entered;
    read.ShowDerivative = showDerivative;
    read.ShowSecondDerivative = showSecond;
    read.oldFormFlag = oldFlag;
    options.copyFrom(read);
    (void)optionsRead;
    return true;
}
