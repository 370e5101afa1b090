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

    std::unique_ptr<GADBase> shape;
    // Copied to the shape numbers of the points found on the shape.
    int shapeNumber = 0;
    // Cleared while the shape is the edited figure's own.
    bool enabled = true;
    double weight = 0.0;
    QString name;
    KwFigure *figure1 = nullptr;
    KwFigure *figure2 = nullptr;
    int id1 = -1;
    int id2 = -1;
    int kind = 0;
    GADDependency dependency;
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
