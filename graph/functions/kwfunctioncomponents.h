#pragma once

#include <QtCore/QString>
#include <QtCore/QVector>

// One part of what the user typed for a function: an equation, an interval, a vector,
// a pair or triple, or a sign joining bracket groups.
class KwFunctionComponent
{
public:
    enum Kind : int {
        Piece = 0,        // a piece as split at the piece separator, before analysis
        JoiningSign = 1,  // "+", "-", "*" or "~" between bracket groups
        Interval = 3,
        Vector2D = 4,
        Pair = 5,
        BadGroup = 6,     // a bracket group of any other shape
        Equation = 7,     // text outside bracket groups
        FirstEquation = 9,
        SecondEquation = 10,
        ThirdEquation = 11,
        PolarJoin = 12,   // the letter "p" between bracket groups
        Vector3D = 13,
        Triple = 15,
    };

    KwFunctionComponent() = default;
    KwFunctionComponent(const QString &name, const QString &text, int kind)
        : name(name), text(text), kind(kind) {}
    KwFunctionComponent(const KwFunctionComponent &) = default;
    KwFunctionComponent &operator=(const KwFunctionComponent &) = default;
    virtual ~KwFunctionComponent() = default;

    virtual void assign(const KwFunctionComponent &other)
    {
        name = other.name;
        text = other.text;
        kind = other.kind;
    }
    void set(const QString &aName, const QString &aText, int aKind)
    {
        name = aName;
        text = aText;
        kind = aKind;
    }

    // name: the working text (for equations the calculator form); text: as written.
    QString name;
    QString text;
    int kind = Piece;
};

// The kinds of function `functionKind` gives, after the forms its text takes (17 is
// never given).
namespace KwFunctionKind {
enum : int {
    None = 0,          // nothing read
    YOfX = 1,          // y = f(x)
    XOfY = 2,          // x = f(y)
    RadiusOfAngle = 3, // r = f(theta)
    AngleOfRadius = 4, // theta = f(r)
    Parametric = 5,    // x and y of t
    Points = 6,        // a list of points (x, y)
    PolarPoints = 7,   // a list of points in polar form
    Relation = 8,      // an equation or inequation in x and y
    Complex = 9,       // complex numbers
    ComplexPolar = 10, // complex numbers in polar form
    SlopeField = 11,   // y' = f(x, y)
    SurfaceZ = 12,     // z = f(x, y)
    SurfaceX = 13,     // x = f(y, z)
    SurfaceY = 14,     // y = f(x, z)
    SurfacePolar = 15, // a surface over polar coordinates
    SpacePoints = 16,  // a list of points (x, y, z)
    SpaceCurve = 18,   // x, y and z of t
    Invalid = 19,      // a text of no known form
};
}

// The components of one function and the form marks from which its kind follows.
class KwFunctionComponents
{
public:
    KwFunctionComponents() = default;
    KwFunctionComponents(const KwFunctionComponents &other) { assign(other); }
    KwFunctionComponents &operator=(const KwFunctionComponents &other)
    {
        if (this != &other)
            assign(other);
        return *this;
    }
    virtual ~KwFunctionComponents() = default;

    // Everything but spaceSolvedForX and spaceSolvedForY.
    virtual void assign(const KwFunctionComponents &other);
    // Empties the list; the marks stay.
    virtual void clearComponents() { m_list.clear(); }

    static KwFunctionComponent fromSource(const KwFunctionComponents &source, int index);
    void append(const KwFunctionComponent &component) { m_list.append(component); }
    // Appends nothing for an empty name.
    void addPiece(const QString &name, const QString &text, int kind);
    // The occurrence-th (from 1) component of that kind; an empty one when there is none.
    KwFunctionComponent find(int kind, int occurrence = 1) const;
    QString nameAt(int index) const;
    int countKind(int kind) const;
    int count() const { return m_list.size(); }
    const KwFunctionComponent &at(int index) const { return m_list.at(index); }
    const QVector<KwFunctionComponent> &list() const { return m_list; }
    void setList(const QVector<KwFunctionComponent> &list) { m_list = list; }

    // The function kind, 0 to 19 (17 is never produced), from the marks.
    int functionKind() const;
    // Sets the marks of a function kind, clearing all fourteen first with clearFirst.
    void setKind(int kind, bool clearFirst);
    void clearMarks();
    void markInvalid() { valid = invalid = true; }

    bool isSolvedForX() const { return valid && solvedForX && !invalid; }
    bool isPolarForm() const { return valid && polar && !invalid; }

    QString leadingText;
    bool solvedForX = false;
    bool polar = false;
    bool xOfT = false;
    bool yOfT = false;
    bool zOfT = false;
    bool explicitForm = false;
    bool bracketForm = false;
    bool valid = false;
    bool complexForm = false;
    bool slopeForm = false;
    bool spaceForm = false;
    bool spaceSolvedForX = false;
    bool spaceSolvedForY = false;
    bool invalid = false;

private:
    QVector<KwFunctionComponent> m_list;

public:
    QString trailingText;
};
