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
    void markInvalid() { m_valid = m_invalid = true; }

    bool isSolvedForX() const { return m_valid && m_solvedForX && !m_invalid; }
    bool isPolarForm() const { return m_valid && m_polar && !m_invalid; }

    const QString &leadingText() const { return m_leadingText; }
    void setLeadingText(const QString &value) { m_leadingText = value; }
    bool solvedForX() const { return m_solvedForX; }
    void setSolvedForX(bool value) { m_solvedForX = value; }
    bool polar() const { return m_polar; }
    void setPolar(bool value) { m_polar = value; }
    bool xOfT() const { return m_xOfT; }
    void setXOfT(bool value) { m_xOfT = value; }
    bool yOfT() const { return m_yOfT; }
    void setYOfT(bool value) { m_yOfT = value; }
    bool zOfT() const { return m_zOfT; }
    void setZOfT(bool value) { m_zOfT = value; }
    bool explicitForm() const { return m_explicitForm; }
    void setExplicitForm(bool value) { m_explicitForm = value; }
    bool bracketForm() const { return m_bracketForm; }
    void setBracketForm(bool value) { m_bracketForm = value; }
    bool isValid() const { return m_valid; }
    void setValid(bool value) { m_valid = value; }
    bool complexForm() const { return m_complexForm; }
    void setComplexForm(bool value) { m_complexForm = value; }
    bool slopeForm() const { return m_slopeForm; }
    void setSlopeForm(bool value) { m_slopeForm = value; }
    bool spaceForm() const { return m_spaceForm; }
    void setSpaceForm(bool value) { m_spaceForm = value; }
    bool spaceSolvedForX() const { return m_spaceSolvedForX; }
    void setSpaceSolvedForX(bool value) { m_spaceSolvedForX = value; }
    bool spaceSolvedForY() const { return m_spaceSolvedForY; }
    void setSpaceSolvedForY(bool value) { m_spaceSolvedForY = value; }
    bool isInvalid() const { return m_invalid; }
    void setInvalid(bool value) { m_invalid = value; }

private:
    QVector<KwFunctionComponent> m_list;

public:
    const QString &trailingText() const { return m_trailingText; }
    void setTrailingText(const QString &value) { m_trailingText = value; }

private:
    QString m_leadingText;
    bool m_solvedForX = false;
    bool m_polar = false;
    bool m_xOfT = false;
    bool m_yOfT = false;
    bool m_zOfT = false;
    bool m_explicitForm = false;
    bool m_bracketForm = false;
    bool m_valid = false;
    bool m_complexForm = false;
    bool m_slopeForm = false;
    bool m_spaceForm = false;
    bool m_spaceSolvedForX = false;
    bool m_spaceSolvedForY = false;
    bool m_invalid = false;
    QString m_trailingText;
};
