#pragma once

#include "figures/family/kwfamilyfigure.h"
#include "figures/gad/gadcircle.h"
#include "figures/instruments/kweditdataclock.h"
#include "figures/lines/kwfigsquarebase.h"

// A time a clock shows.
struct KwClockTime
{
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};

// The analogue clock (type 63): a face inscribed in the square of its four corner points,
// minute, hour and cardinal marks, the numbers 1 to 12 and the hands showing the time of
// its style record. It is created and dragged as the circle drawn by its bounding square.
class KwFigClock : public KwFamilyFigure<KwFigClock, KwEditDataClock, KwFigSquareBase>
{
    Q_OBJECT

public:
    KwFigClock();

    using KwFigSquareBase::assign;
    virtual void assign(const KwFigClock &other);

    using Time = KwClockTime;
    // Hours, minutes and optional seconds with any separator, or digits only ("930" is
    // 9:30); unreadable parts are 0, seconds and minutes carry, hours wrap at 12.
    static Time parseTime(const QString &text);
    // Angles of the hands in degrees clockwise from 12: the hour hand 30h + 0.5m + s/120.
    static double hourAngle(const Time &t);
    static double minuteAngle(const Time &t);
    static double secondAngle(const Time &t);

    QString variableName(int index) const;
    QString variableValue(const QString &name) const override;
    // "Clock Properties"; returns 0.
    bool hasPropertiesDialog() const override { return true; }
    // The properties dialog its kinds' rows name (defined with the dialogs).
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &request);
    GADBase *newGeometryCopy() const override;
    // The square round the face: mode 0 on the screen, 1 on the page; empty otherwise.
    QRect extent(int mode) const override;
    // Only the rim of the face.
    bool Near(const KwVector &p, double tolerance) const override;
    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    void setCreationPoint(GADAttractedPoint *point) override;
    bool creationClick() override;
    void UpdateGeometryInfo() override;
    KwVector oppositePoint(int i) const override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;

    // The face on the page: centre and radius.
    const GADCircle &face() const { return m_Face; }

private:
    GADCircle m_Face;
};
