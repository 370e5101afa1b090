#pragma once

#include "figures/family/kwfamily.h"
#include "figures/family/kwfamilyundoedit.h"
#include "figures/framework/kwstyleedit.h"
#include "figures/framework/kwfigure.h"

#include "shell/undo/kwundoedit.h"

#include <type_traits>
#include <utility>

// The undo record of every class built on KwFamilyFigure (those name a StyleRecord):
// the whole figure, exchanged by KwFamilyUndoEdit.
template <typename T>
class KwUndoEdit<T, std::void_t<typename T::StyleRecord>> : public KwFamilyUndoEdit<T>
{
public:
    using KwFamilyUndoEdit<T>::KwFamilyUndoEdit;
};

// The base of a figure family: Figure is the family's class (the one deriving from
// this), Record its style record, Base the figure class it extends; the constructor
// passes its arguments to Base. It gives every family, once:
// - the style record: a Record made at construction is editData(), replacing (and
//   deleting) the record of a family Base, and is deleted with the figure; others read
//   it through style() and change it through editStyle();
// - copyStyleRecord and cloneStyleRecord through Record's assign, so that copyFrom,
//   undo and copies carry the whole record;
// - makeUndoCopy: a KwUndoEdit<Figure>, made with Figure's default constructor and
//   assign(const Figure &), which Figure declares with what undo must restore.
// A class derived from Figure whose undo restores nothing more keeps that record.
template <typename Figure, typename Record, typename Base = KwFigure>
class KwFamilyFigure : public Base
{
public:
    using StyleRecord = Record;

    template <typename... Args>
    explicit KwFamilyFigure(Args &&...args) : Base(std::forward<Args>(args)...)
    {
        delete this->editData();
        this->setEditData(new Record);
    }
    ~KwFamilyFigure() override
    {
        delete this->editData();
        this->setEditData(nullptr);
    }

    // The style record: read through style(), changed from outside the family through
    // editStyle() (KwStyleEdit).
    const Record &style() const { return *styleRecord(); }
    KwStyleEdit<Record> editStyle() { return KwStyleEdit<Record>(*styleRecord()); }

    KwUndoRec *makeUndoCopy() override
    {
        return new KwUndoEdit<Figure>(static_cast<Figure *>(this));
    }
    KwEditData *cloneStyleRecord() const override
    {
        return KwFamily::cloneRecord<Record>(styleRecord());
    }

protected:
    void copyStyleRecord(KwEditData *to, const KwEditData *from) override
    {
        KwFamily::copyRecord<Record>(to, from);
    }
    // The record for the family's own code: written only where the figure is not const.
    Record *styleRecord() { return static_cast<Record *>(this->mutableEditData()); }
    const Record *styleRecord() const { return static_cast<const Record *>(this->editData()); }
};
