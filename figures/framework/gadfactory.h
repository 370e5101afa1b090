#pragma once

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QVector>

class KwEditData;
class KwFigure;

// Makes a figure of one family for a type number; the maker sets what belongs to its
// family (the text mode of the text boxes, the one-click flag of the angle marks ...).
using GADFigureMaker = KwFigure *(*)(int type);

// The registry that creates, numbers and owns figures. A figure's unique ID is its
// index here, so lookup is an array index. An index is never given twice: a figure
// released with its document (or discarded) leaves its slot empty, so that an ID kept
// anywhere finds no figure rather than another one. Figures deleted from a page stay
// for undo until the page goes. The drawing program has one global registry; a preview
// may keep a local one.
class GADFactory
{
public:
    GADFactory();
    virtual ~GADFactory();
    GADFactory(const GADFactory &) = delete;
    GADFactory &operator=(const GADFactory &) = delete;

    // The program's registry, made on first use and cleared as the application object
    // goes (its post routines).
    static GADFactory &global();

    // A figure of the type (types 22, 24, 25, 26 become 23), registered here; none for
    // types 64, 70, outside 0 to 78, or of a family not yet registered. requestedId 0
    // takes the next index; another value is used unless in use, which gives -1.
    KwFigure *createFigure(int type, bool creationFlag, int requestedId);
    // The same with style's copy as its style record instead of the defaults from the
    // settings: for figures that make many members of one style.
    KwFigure *createFigure(int type, const KwEditData &style);
    // None, with "Figure Not Found from ID" in the debug log, outside the list.
    KwFigure *figureFromId(int id) const;
    bool isIdInUse(int id) const;
    int indexOf(const KwFigure *figure) const;
    // The first registered figure last copied from source.
    KwFigure *findCopyOf(const KwFigure *source) const;
    // Takes the figure (appending it when absent) and gives it its index as ID.
    int registerFigure(KwFigure *figure);
    // Told by a figure this registry holds when its copy source changes.
    void noteCopySource(KwFigure *figure);
    // Deletes a figure that nothing refers to (a creation abandoned, a read refused), with
    // the members of a group (a diagram makes its own before its record is read), as
    // releaseFigures does; its ID stays taken and finds no figure from now on.
    void discardFigure(KwFigure *figure) { releaseFigures({figure}); }
    // Deletes every figure of roots that this registry owns, with the members of the
    // groups among them (their removed ones too), and empties their slots; figures it
    // does not own are not touched, so a list of figures already gone is harmless. Copy
    // sources that named a released figure are forgotten.
    void releaseFigures(const QVector<KwFigure *> &roots);
    // Whether the figure is one this registry holds now; the figure is not read.
    bool owns(const KwFigure *figure) const { return m_Index.contains(figure); }
    // Deletes every figure, in list order.
    void clear();

    // Slots given out, the emptied ones included: the next ID.
    int size() const { return m_Figures.size(); }
    // Figures held now.
    int liveCount() const { return m_Index.size(); }

    // Family registration: each family's registration function names the class of the
    // type table it makes. Called from registerFigureFamilies only (and by tests).
    static void registerMaker(const QString &className, GADFigureMaker maker);
    // The class the type table names for a type; empty for 64, 70 and unknown types.
    static QString className(int type);
    // Whether a family for the type's class has been registered.
    static bool canCreate(int type);

private:
    KwFigure *makeFigure(int type, int requestedId, const KwEditData *style, bool creationFlag);
    QVector<KwFigure *> m_Figures;
    // Slot of every figure held: ownership is asked without reading the figure.
    QHash<const KwFigure *, int> m_Index;
    // The figures held that name a copy source: a release forgets the sources it frees
    // without a pass over every figure.
    QSet<KwFigure *> m_Copies;
};

// The canvas interaction mode while a figure of the type is being created.
int creationMode(int type);
// The type number of a tool code of the version-3 and version-4 drawing files; 1
// (a line) for unknown codes.
int convertLegacyToolCode(int code);
// Whether the code is one of the tool codes convertLegacyToolCode knows.
bool isLegacyToolCode(int code);

// Registers every figure family with the factory; each family's change adds its line.
void registerFigureFamilies();
