# Reads one annotation block as the drawing program writes it, field by field with
# PyQt5's QDataStream, and prints name=value lines for the test to compare.
import sys

from PyQt5.QtCore import QByteArray, QDataStream, QIODevice, QPointF
from PyQt5.QtGui import QBrush, QColor, QFont, QGuiApplication, QPen

app = QGuiApplication(sys.argv)
with open(sys.argv[1], "rb") as f:
    data = QByteArray(f.read())
s = QDataStream(data, QIODevice.ReadOnly)
s.setVersion(QDataStream.Qt_5_15)


def out(name, value):
    print("%s=%s" % (name, value))


def num(v):
    return ("%g" % v) if v != int(v) else "%.1f" % v


out("tag", s.readQString())
out("version", s.readUInt8())
out("type", s.readInt32())
out("ref", s.readInt32())
out("param", "%g" % s.readDouble())
p = QPointF()
s >> p
out("anchorscreen", "%s,%s" % (num(p.x()), num(p.y())))
out("anchorvector", "%s,%s" % (num(s.readDouble()), num(s.readDouble())))
font = QFont()
s >> font
out("font", "%s,%d" % (font.family(), font.pointSize()))
colour = QColor()
s >> colour
out("fontcolor", "%d,%d,%d,%d" % colour.getRgb())
out("anchorlogical", "%s,%s" % (num(s.readDouble()), num(s.readDouble())))
out("anchored", s.readBool())
out("source", s.readQString())
out("equationtype", s.readInt32())
count = s.readUInt32()
pairs = []
for i in range(count):
    code = s.readQString()
    pairs.append("%s=%s" % (code, s.readQString()))
out("pairs", ";".join(pairs))
out("anchorshow", s.readBool())
out("active", s.readBool())
out("margin", s.readInt32())
out("rectshow", s.readBool())
out("selected", s.readBool())
out("rectcentre", "%s,%s" % (num(s.readDouble()), num(s.readDouble())))
out("anchoroffset", "%s,%s" % (num(s.readDouble()), num(s.readDouble())))
out("zoom", "%g" % s.readDouble())
out("html", s.readQString())
out("numlines", s.readInt32())
out("paramstr", s.readQString())
tag = s.readQString()
out("options", "%s,%d" % (tag, s.readUInt8()))
for name in ("rectpen", "anchorpen"):
    pen = QPen()
    s >> pen
    points = s.readDouble()
    text = s.readQString()
    c = pen.color()
    out(name, "%d,%d,%d,%s,%s" % (c.red(), c.green(), c.blue(), num(points), text))
brush = QBrush()
s >> brush
out("brush", "%d,%d,%d,%d" % brush.color().getRgb())
out("anchortype", s.readInt32())
out("decimalpoint", s.readInt32())
out("optionsend", s.readQString())
out("displayed", s.readBool())
out("end", s.readQString())
out("status", s.status())
out("left", data.size() - s.device().pos())
