#pragma once

#include "foundation/geometry/kwvector.h"
#include "graph/expression/kwexec.h"
#include "graph/expression/kwexpressionreader.h"
#include "graph/functions/kwoptionfunction4.h"

#include <QtCore/QString>
#include <QtCore/QVector>

class KwVariable;
class QDataStream;

// One function of a function graph: its display options and its compiled programs,
// with the marks the reader left on the text. Members the sampling, painting and
// point-of-interest code keeps here are added with that code.
class KwFunction5
{
public:
    KwFunction5();
    KwFunction5(const KwFunction5 &other);
    virtual KwFunction5 &operator=(const KwFunction5 &other);
    virtual ~KwFunction5();

    // The plane's angle system (0 degrees, 1 radians, 2 gradians): trigonometric items
    // take and give angles in its unit. Without one the unit is the radian.
    void setAngleSystem(int angleSystem);
    int angleSystem() const { return m_angleSystem; }
    bool hasAngleSystem() const { return m_hasAngleSystem; }

    // Reads the calculator text into an infix program and sets the usage marks.
    void readExpression(const QString &text, KwExecArray &program);
    // Item code of one token (0 when nothing matches); sets the usage marks.
    int itemCode(const QString &token);
    // Clears the usage marks, as preparation does before reading a function's texts.
    void clearMarks() { m_marks = KwExpressionMarks(); }

    // Runs the current program at (x, y) and returns (x, value); y is kwAbsentValue when
    // the caller has no second argument. Without a current program the value is 0.
    KwVector evaluate(double x, double y = kwAbsentValue) const
    {
        if (!m_currentProgram)
            return KwVector(x, 0.0);
        return KwVector(x, evaluateProgram(*m_currentProgram, x, y, m_angleFactor, options.constantSet));
    }

    // Makes entry i of programs current; null (and -1) for an index out of range.
    void selectProgram(int index);
    // Makes one of the record's own programs current (program, rightProgram, auxProgram
    // or an entry of programs); null clears.
    void setCurrentProgram(KwExecArray *program);
    KwExecArray *currentProgram() const { return m_currentProgram; }
    int currentProgramIndex() const { return m_currentProgramIndex; }
    bool severalPrograms() const { return m_severalPrograms; }

    // Whether the function uses the constant of that item code (7-11, 63), also
    // through its point step text; any other code asks for any constant.
    bool usesConstant(int code) const;
    bool usesConstants(int index) const { return m_marks.usesConstants[index]; }
    bool usesTrigonometry() const { return m_marks.usesTrigonometry; }
    bool usesSign() const { return m_marks.usesSign; }
    bool rewrittenByAlgebra() const { return m_rewrittenByAlgebra; }
    void setRewrittenByAlgebra(bool rewritten) { m_rewrittenByAlgebra = rewritten; }
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }

    // The function kind (0 to 19) that splitting the text decided.
    int functionKind() const { return m_functionKind; }
    void setFunctionKind(int kind) { m_functionKind = kind; }
    // The variable a function of this kind runs over, from the options' constant set:
    // kind 1 x, 2 y, 3 theta, 4 r, 5 t; null otherwise or without a set.
    KwVariable *independentVariable() const;

    // The stream form of a function is that of its options.
    bool readLegacyOptions(QDataStream &stream) { return options.readLegacy(stream); }
    // The oldest function form; its options need a seekable stream.
    bool readFunctionData3(QDataStream &stream);

    KwOptionFunction4 options;
    QVector<KwExecArray> programs;
    KwExecArray program;
    KwExecArray rightProgram;
    KwExecArray auxProgram;

private:
    void copyMembers(const KwFunction5 &other, bool withTrigonometryMarks);

    KwExecArray *m_currentProgram = nullptr;
    int m_currentProgramIndex = -1;
    bool m_severalPrograms = false;
    bool m_hidden = false;
    bool m_rewrittenByAlgebra = false;
    bool m_hasAngleSystem = false;
    int m_angleSystem = 1;
    double m_angleFactor = 1.0;
    int m_functionKind = 0;
    KwExpressionMarks m_marks;
};
