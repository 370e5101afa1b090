// Written by integrals_sweep.py (fractions and mpmath); do not edit by hand.
#pragma once

// A function, the bounds, how the region turns (0 not, 1 about the x axis, 2 about
// the y axis), whether it lies against the y axis, a second function it lies
// against (empty: the x axis), and the numbers to 24 digits: the integral and area
// of an unturned region, the volume of a solid.
struct IntegralRow
{
    const char *family;
    const char *entered;
    double low;
    double high;
    int rotate;
    bool yAxis;
    const char *second;
    const char *numbers;
};

const IntegralRow integralRows[] = {
    {"step", "y=-2sgn(x-1)-1x", -1.0, 4.25, 0, false, "", "-11.03125 19.03125"},
    {"step", "y=-sgn(x-1)", -1.0, 1.0, 0, false, "", "2.0 2.0"},
    {"step", "y=2gint(0.5x+0.5)", 0.0, 5.25, 0, false, "", "13.5 13.5"},
    {"step", "y=2sgn(x-1)", -2.0, 0.0, 0, false, "", "-4.0 4.0"},
    {"step", "y=3gint(x-0.25)", 0.5, 3.0, 0, false, "", "7.5 7.5"},
    {"step", "y=2sgn(x)-1x", -3.0, -1.0, 0, false, "", "0.0 1.0"},
    {"step", "y=gint(x+0.5)-1x", 0.0, 5.25, 0, false, "", "-0.03125 1.28125"},
    {"step", "y=-2gint(x-0.25)+0.5x", -1.5, 3.75, 0, false, "", "-1.046875 10.703125"},
    {"step", "y=2gint(0.5x)", 0.0, 5.25, 0, false, "", "9.0 9.0"},
    {"step", "y=-2gint(x-0.25)", -3.0, -0.5, 0, false, "", "12.5 12.5"},
    {"step", "y=2gint(x-0.25)", -1.5, 2.5, 0, false, "", "-2.0 8.0"},
    {"step", "y=3sgn(x)+0.5x", -1.5, 3.75, 0, false, "", "9.703125 19.828125"},
    {"step", "y=-2sgn(x+1)", 0.5, 5.75, 0, false, "", "-10.5 10.5"},
    {"step", "y=-2gint(2x+1)", -2.0, 2.0, 0, false, "", "-4.0 16.0"},
    {"step", "y=2gint(x-0.25)", -2.0, 1.5, 0, false, "", "-7.0 8.0"},
    {"step", "y=3gint(x+1)", -1.5, 2.5, 0, false, "", "12.0 15.0"},
    {"step", "y=3sgn(x-0.5)+0.5x", -1.0, 4.25, 0, false, "", "11.015625 20.390625"},
    {"step", "y=-sgn(x)", 0.5, 5.75, 0, false, "", "-5.25 5.25"},
    {"step", "y=-2sgn(x-1)", -1.5, 3.75, 0, false, "", "-0.5 10.5"},
    {"step", "y=-gint(x+0.5)", -2.0, 0.0, 0, false, "", "2.0 2.0"},
    {"step", "y=3gint(2x-0.25)+0.5x", -2.0, 0.5, 0, false, "", "-17.8125 17.9296875"},
    {"step", "y=-2sgn(x-0.5)", -3.0, 1.0, 0, false, "", "6.0 8.0"},
    {"step", "y=gint(0.5x)-1x", -1.0, 1.0, 0, false, "", "-1.0 1.0"},
    {"step", "y=-2sgn(x-1)", 0.5, 2.5, 0, false, "", "-2.0 4.0"},
    {"parabola about y", "y=2.25-0.25x^2", -2.0, 2.5, 2, false, "", "28.8388388122500551187"},
    {"line about y", "y=x+2", -1.0, 1.0, 2, false, "", "8.37758040957278196923372"},
    {"parabola about y", "y=16-x^2", -3.0, 2.0, 2, false, "", "325.154839646543600180884"},
    {"line about y", "y=0.5x+2", -3.0, 2.5, 2, false, "", "60.999257357201818713483"},
    {"two about x", "y=1-0.5x", -3.0, 1.0, 1, false, "y=-2.5", "78.5398163397448309615661"},
    {"line about y", "y=0.5x+2", -2.0, 2.5, 2, false, "", "55.6323699073192552644426"},
    {"line about y", "y=0.5x+2", -3.0, 0.5, 2, false, "", "28.5361332701072885827023"},
    {"y axis parabola about y", "y=2x^2", -2.0, 1.0, 2, true, "", "50.2654824574366918154023"},
    {"line about y", "y=x+4", -3.0, 2.5, 2, false, "", "121.998514714403637426966"},
    {"y axis parabola about y", "y=2x^2", -3.0, 2.5, 2, true, "", "254.469004940773252315474"},
    {"line about y", "y=-x+3", -2.0, 2.5, 2, false, "", "59.6902604182060715307902"},
    {"parabola about y", "y=9-x^2", -2.0, 1.0, 2, false, "", "87.964594300514210676954"},
    {"parabola about y", "y=9-x^2", -2.0, 0.5, 2, false, "", "87.964594300514210676954"},
    {"y axis parabola about y", "y=0.5x^2", -1.0, 0.5, 2, true, "", "0.785398163397448309615661"},
    {"y axis parabola about y", "y=2x^2", -1.0, 2.0, 2, true, "", "50.2654824574366918154023"},
    {"line about y", "y=0.5x+2", -2.0, 2.0, 2, false, "", "33.5103216382911278769349"},
    {"two about x", "y=1-0.5x", -1.0, 1.0, 1, false, "y=-1", "8.11578102177363253269516"},
    {"parabola about y", "y=4.5-0.5x^2", -2.0, 0.5, 2, false, "", "43.982297150257105338477"},
    {"parabola about y", "y=2-0.5x^2", -1.5, 0.5, 2, false, "", "10.1610887389544875056526"},
    {"line about y", "y=x+3", -1.5, 2.5, 2, false, "", "91.6297857297023027884938"},
    {"line about y", "y=-0.5x+2", -1.5, 2.0, 2, false, "", "23.8237442897225987250084"},
    {"y axis parabola about y", "y=2x^2", -2.0, 2.5, 2, true, "", "122.718463030851298377447"},
    {"two about x", "y=3+1x", -2.0, 2.5, 1, false, "y=-2.5", "187.317461970291421843335"},
    {"y axis parabola about y", "y=x^2", -1.0, 2.5, 2, true, "", "61.3592315154256491887235"},
};
