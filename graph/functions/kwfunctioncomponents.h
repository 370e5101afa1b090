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
