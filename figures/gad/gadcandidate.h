#pragma once

#include "figures/gad/gadbase.h"
#include "figures/gad/gaddependency.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class KwFigure;

// A guide (a perpendicular, a tangent, an "Equal length" circle ...) or a copy of a
// figure's shape that attracted points can lie on. It owns its shape; candidates are
// moved, never copied, so the list ends up holding the shape.
class GADCandidate
{
public:
    GADCandidate() = default;
    GADCandidate(GADCandidate &&) noexcept = default;
    GADCandidate &operator=(GADCandidate &&) noexcept = default;
    GADCandidate(const GADCandidate &) = delete;
    GADCandidate &operator=(const GADCandidate &) = delete;

    GADBase *shape() const { return m_shape.get(); }
    void setShape(std::unique_ptr<GADBase> shape) { m_shape = std::move(shape); }
    // Copied to the shape numbers of the points found on the shape.
    int shapeNumber() const { return m_shapeNumber; }
    void setShapeNumber(int value) { m_shapeNumber = value; }
    // Cleared while the shape is the edited figure's own.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool value) { m_enabled = value; }
    double weight() const { return m_weight; }
    void setWeight(double value) { m_weight = value; }
    const QString &name() const { return m_name; }
    void setName(const QString &value) { m_name = value; }
    KwFigure *figure1() const { return m_figure1; }
    void setFigure1(KwFigure *value) { m_figure1 = value; }
    KwFigure *figure2() const { return m_figure2; }
    void setFigure2(KwFigure *value) { m_figure2 = value; }
    int id1() const { return m_id1; }
    void setId1(int value) { m_id1 = value; }
    int id2() const { return m_id2; }
    void setId2(int value) { m_id2 = value; }
    int kind() const { return m_kind; }
    void setKind(int value) { m_kind = value; }
    const GADDependency &dependency() const { return m_dependency; }
    void setDependency(const GADDependency &value) { m_dependency = value; }

private:
    std::unique_ptr<GADBase> m_shape;
    int m_shapeNumber = 0;
    bool m_enabled = true;
    double m_weight = 0.0;
    QString m_name;
    KwFigure *m_figure1 = nullptr;
    KwFigure *m_figure2 = nullptr;
    int m_id1 = -1;
    int m_id2 = -1;
    int m_kind = 0;
    GADDependency m_dependency;
};

// The candidates of a page or of one search; appending counts.
class GADCandidateList
{
public:
    void append(GADCandidate &&candidate) { m_items.push_back(std::move(candidate)); }
    int count() const { return int(m_items.size()); }
    void clear() { m_items.clear(); }
    GADCandidate &at(int i) { return m_items.at(std::size_t(i)); }
    const GADCandidate &at(int i) const { return m_items.at(std::size_t(i)); }

    std::vector<GADCandidate>::iterator begin() { return m_items.begin(); }
    std::vector<GADCandidate>::iterator end() { return m_items.end(); }
    std::vector<GADCandidate>::const_iterator begin() const { return m_items.begin(); }
    std::vector<GADCandidate>::const_iterator end() const { return m_items.end(); }

private:
    std::vector<GADCandidate> m_items;
};
