/*
 * Builds the ready-made solids as text descriptions, grouped by gallery, from literal tables of
 * vertices and index lists. One helper turns each row of literals into a description, and the
 * gallery function gathers the results under a file name and a title. Faces, circles, cones and
 * frustums refer to vertices or circles by position counted from zero, so reordering a point list
 * changes the solids that use it. The tables are built anew on each call, so callers share nothing
 * and may change what they receive.
 */
#pragma once

// The solids of the program's own 3-D galleries, as written to resources/galleries3d by
// TestObject3DGalleries::writeFactoryGalleries.
#include "figures/objects3d/kw3dobjectdescription.h"

#include <QtCore/QVector>

// The two names are plain pointers that the struct does not own; here they point at string
// literals, which live as long as the program.
struct FactoryGallery
{
    const char *file;
    const char *title;
    QVector<Kw3DObjectDescription> objects;
};

// The circle lists default to empty, so a flat-faced solid gives only points and polygons. A round
// one passes an empty polygon text to reach the later arguments, as the cone does.
inline Kw3DObjectDescription factorySolid(const char *guid, const char *name, const char *points,
                                          const char *polygons, const char *circles = "",
                                          const char *drawCircles = "", const char *cones = "",
                                          const char *frustums = "")
{
    Kw3DObjectDescription d;
    d.setGuid(QString::fromLatin1(guid));
    d.setDisplayName(QString::fromLatin1(name));
    d.setAxisFactor(2.4);
    d.setPoints(QString::fromLatin1(points));
    d.setDrawPolygons(QString::fromLatin1(polygons));
    d.setCircles(QString::fromLatin1(circles));
    d.setDrawCircles(QString::fromLatin1(drawCircles));
    // A cone group names a circle and then a vertex: (0,5,#2) joins circle 0 to vertex 5 in shade
    // 2.
    d.setCircleToPoint(QString::fromLatin1(cones));
    d.setCircleToCircle(QString::fromLatin1(frustums));
    return d;
}

inline QVector<FactoryGallery> factoryGalleries()
{
    // Cube and cuboid can share these faces because both list the four lower corners first and
    // then the upper four in the same order. Opposite faces carry the same shade number.
    const char *box = "(0,3,2,1,#4)(4,5,6,7,#4)(0,1,5,4,#2)(2,3,7,6,#2)(3,0,4,7,#0)(1,2,6,5,#0)";
    return {
        {"Prisms and Pyramids.3Dgal", "Prisms and Pyramids",
         {factorySolid("cube", "Cube",
                       "(-1,-1,-1)(1,-1,-1)(1,1,-1)(-1,1,-1)(-1,-1,1)(1,-1,1)(1,1,1)(-1,1,1)", box),
          factorySolid("cuboid", "Cuboid",
                       "(-1.5,-0.75,-0.5)(1.5,-0.75,-0.5)(1.5,0.75,-0.5)(-1.5,0.75,-0.5)"
                       "(-1.5,-0.75,0.5)(1.5,-0.75,0.5)(1.5,0.75,0.5)(-1.5,0.75,0.5)",
                       box),
          factorySolid("triangularprism", "Triangular Prism",
                       "(-1,-0.866,-1)(1,-0.866,-1)(0,0.866,-1)(-1,-0.866,1)(1,-0.866,1)(0,0.866,1)",
                       "(0,2,1,#4)(3,4,5,#4)(0,1,4,3,#2)(1,2,5,4,#0)(2,0,3,5,#1)"),
          factorySolid("hexagonalprism", "Hexagonal Prism",
                       "(1,0,-1)(0.5,0.866,-1)(-0.5,0.866,-1)(-1,0,-1)(-0.5,-0.866,-1)(0.5,-0.866,-1)"
                       "(1,0,1)(0.5,0.866,1)(-0.5,0.866,1)(-1,0,1)(-0.5,-0.866,1)(0.5,-0.866,1)",
                       "(5,4,3,2,1,0,#4)(6,7,8,9,10,11,#4)(0,1,7,6,#0)(1,2,8,7,#1)(2,3,9,8,#2)"
                       "(3,4,10,9,#3)(4,5,11,10,#2)(5,0,6,11,#1)"),
          factorySolid("squarepyramid", "Square Pyramid",
                       "(-1,-1,-1)(1,-1,-1)(1,1,-1)(-1,1,-1)(0,0,1)",
                       "(0,3,2,1,#4)(0,1,4,#0)(1,2,4,#1)(2,3,4,#2)(3,0,4,#3)"),
          factorySolid("tetrahedron", "Tetrahedron",
                       "(1,1,1)(1,-1,-1)(-1,1,-1)(-1,-1,1)",
                       "(0,1,2,#0)(0,3,1,#1)(0,2,3,#2)(1,3,2,#3)"),
          factorySolid("octahedron", "Octahedron",
                       "(1,0,0)(-1,0,0)(0,1,0)(0,-1,0)(0,0,1)(0,0,-1)",
                       "(0,2,4,#0)(2,1,4,#1)(1,3,4,#2)(3,0,4,#3)(2,0,5,#1)(1,2,5,#2)(3,1,5,#3)(0,3,5,#4)")}},
        {"Round Solids.3Dgal", "Round Solids",
         {factorySolid("cylinder", "Cylinder",
                       "(0,0,-1)(1,0,-1)(0,1,-1)(-1,0,-1)(0,-1,-1)(0,0,1)(1,0,1)(0,1,1)(-1,0,1)(0,-1,1)",
                       "", "(0,1,2)(5,6,7)", "(0,#4)(1,#4)", "", "(0,1,#2)"),
          factorySolid("cone", "Cone", "(0,0,-1)(1,0,-1)(0,1,-1)(-1,0,-1)(0,-1,-1)(0,0,1)", "",
                       "(0,1,2)", "(0,#4)", "(0,5,#2)"),
          factorySolid("frustum", "Frustum",
                       "(0,0,-1)(1,0,-1)(0,1,-1)(-1,0,-1)(0,-1,-1)(0,0,1)(0.5,0,1)(0,0.5,1)(-0.5,0,1)"
                       "(0,-0.5,1)",
                       "", "(0,1,2)(5,6,7)", "(0,#4)(1,#4)", "", "(0,1,#2)"),
          factorySolid("sphere", "Sphere", "latlonggridpoints", "latlonggridpolygons")}},
    };
}
