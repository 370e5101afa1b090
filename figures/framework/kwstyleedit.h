#pragma once

// A change of a figure's style record from outside its family (a dialog's OK, the page,
// a test): the record itself, reached through -> and *, for the statement that asked for
// it or the scope that holds it. It can be neither copied nor kept, so no one outside
// the figure holds its record beyond the change, and a record the figure replaces leaves
// no address behind. What the change makes necessary (the changed mark, the geometry)
// stays the caller's, as after a dialog's OK.
//
//     figure.editStyle()->setCentreMark(2);
//     {
//         auto style = figure.editStyle();
//         style->setSize(300);
//         style->setText(text);
//     }
//     figure.UpdateGeometryInfo();
template <typename Record>
class KwStyleEdit
{
public:
    explicit KwStyleEdit(Record &record) : m_record(record) {}
    KwStyleEdit(const KwStyleEdit &) = delete;
    KwStyleEdit &operator=(const KwStyleEdit &) = delete;

    Record *operator->() const { return &m_record; }
    Record &operator*() const { return m_record; }

private:
    Record &m_record;
};
