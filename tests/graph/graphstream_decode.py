# Decodes a "KwGraphWidget" block (data-stream version 12, the drawing file's) from the
# layout tables alone: QString is a big-endian uint32 byte count (0xffffffff for a null
# text) and UTF-16BE text; qint8/quint8 and bool one byte; qint32 and quint16 big-endian;
# double an IEEE big-endian double. The function records and the graph options are
# skipped to the options' closing text "/KwOptionGraph4/", and the option block nested in
# an overlay to its own closing text; everything else is read field by field.
#   python3 graphstream_decode.py [--annotations] FILE   -> JSON of the block
# The block must be that of a graph without a constant set of its own (a figure's, or
# one with an annotation list of its own: --annotations, field 11) and must end exactly
# where the file does. QFont is read in its layout of data-stream version 12.
import json
import struct
import sys

annotated = '--annotations' in sys.argv[1:]
data = open([a for a in sys.argv[1:] if a != '--annotations'][0], 'rb').read()
pos = 0


def take(fmt):
    global pos
    value = struct.unpack_from('>' + fmt, data, pos)
    pos += struct.calcsize('>' + fmt)
    return value[0]


def qstring():
    global pos
    n = take('I')
    if n == 0xFFFFFFFF:
        return None
    if n % 2:
        raise ValueError('odd QString length %d at %d' % (n, pos))
    text = data[pos:pos + n].decode('utf-16-be')
    pos += n
    return text


def enc_qstring(text):
    raw = text.encode('utf-16-be')
    return struct.pack('>I', len(raw)) + raw


def skip_to_closing(tag):
    global pos
    closing = enc_qstring('/' + tag + '/')
    end = data.find(closing, pos)
    if end < 0:
        raise ValueError('closing text of %s not found after %d' % (tag, pos))
    pos = end + len(closing)


def vector():
    return [take('d'), take('d')]


def colour():
    model = take('b')
    alpha, red, green, blue, pad = [take('H') for _ in range(5)]
    return {'model': model, 'rgba': [red >> 8, green >> 8, blue >> 8, alpha >> 8]}


def brush():
    style = take('B')
    c = colour()
    if style == 24 or style in (15, 16, 17):
        raise ValueError('texture and gradient brushes are not expected here')
    transform = [take('d') for _ in range(9)]
    return {'style': style, 'colour': c, 'transform': transform}


def qpen():
    bits = take('H')
    cosmetic = take('?')
    width = take('d')
    b = brush()
    miter = take('d')
    dashes = [take('d') for _ in range(take('I'))]
    offset = take('d')
    return {'style': bits & 0x0F, 'width': width, 'brush': b, 'miter': miter,
            'dashes': dashes, 'offset': offset, 'cosmetic': cosmetic}


def kwpen():
    p = qpen()
    p['points'] = take('d')
    p['widthText'] = qstring()
    return p


def tangent():
    o = {'tag': qstring(), 'version': take('B')}
    for name in ('m_PointAt', 'm_PointTo', 'm_Start', 'm_Stop'):
        o[name] = vector()
    o['m_f1'] = take('i')
    o['m_Slope'] = take('d')
    o['m_Intercept'] = take('d')
    for name in ('m_DisplayDerivative', 'm_DisplayTangentLine', 'm_At', 'm_Delta'):
        o[name] = qstring()
    o['m_Pen'] = kwpen()
    o['m_Style'] = take('i')
    o['m_normalStart'] = vector()
    o['m_normalStop'] = vector()
    o['m_normalSlope'] = take('d')
    o['m_normalIntercept'] = take('d')
    o['m_DisplayNormalLine'] = qstring()
    o['m_normalPen'] = kwpen()
    for name in ('m_showTangent', 'm_showNormal', 'm_showAngleMark'):
        o[name] = take('?')
    o['end'] = qstring()
    return o


def integral():
    o = {'tag': qstring(), 'version': take('B')}
    o['m_Type'] = take('i')
    o['m_BetweenTwo'] = take('?')
    o['m_Low'] = qstring()
    o['m_High'] = qstring()
    o['m_f1'] = take('i')
    o['m_f2'] = take('i')
    o['m_DefiniteIntegral'] = take('d')
    o['m_Area'] = take('d')
    o['m_yaxis'] = take('?')
    o['m_AreaDifferent'] = take('?')
    o['m_Pen'] = kwpen()
    o['m_Brush'] = brush()
    o['m_ShowArea'] = take('?')
    o['m_Divisions'] = qstring()
    o['m_RenderType'] = take('i')
    o['m_DisplayLow'] = qstring()
    o['m_DisplayHigh'] = qstring()
    o['m_rotate'] = take('b')
    o['m_showEndCaps'] = take('?')
    o['end'] = qstring()
    return o


def marked():
    o = {'tag': qstring(), 'version': take('B')}
    o['m_x'] = qstring()
    o['m_y'] = qstring()
    o['m_f1'] = take('i')
    o['m_poiType'] = take('i')
    skip_to_closing('KwOptionMarkedPoint')
    o['end'] = qstring()
    return o


def table():
    o = {'tag': qstring(), 'version': take('B')}
    o['m_f1'] = take('i')
    o['m_start'] = qstring()
    o['m_inc'] = qstring()
    o['m_count'] = take('i')
    o['m_auto'] = take('?')
    skip_to_closing('KwOptionTableOfValues')
    o['m_anchorlogical'] = vector()
    o['m_savedanchorscreen'] = [take('i'), take('i')]
    o['end'] = qstring()
    return o


def ruler():
    o = {'tag': qstring(), 'version': take('B')}
    o['m_f1'] = take('i')
    o['m_f2'] = take('i')
    for name in ('m_x1', 'm_x2', 'm_y1', 'm_y2'):
        o[name] = qstring()
    for name in ('m_poiRef1', 'm_poiRef2', 'm_poiType1', 'm_poiType2'):
        o[name] = take('i')
    o['m_parameter1'] = take('d')
    o['m_parameter2'] = take('d')
    skip_to_closing('KwOptionGraphRuler')
    o['end'] = qstring()
    return o


def arc():
    o = {'tag': qstring(), 'version': take('B')}
    o['m_f1'] = take('i')
    o['m_At'] = qstring()
    o['m_PointAt'] = vector()
    o['m_PointTo'] = vector()
    o['m_Delta'] = qstring()
    o['m_poiType'] = take('i')
    o['m_parameter'] = take('d')
    skip_to_closing('KwOptionGraphArcLength')
    o['end'] = qstring()
    return o


def qfont():
    f = {'family': qstring(), 'pointSize': take('d'), 'pixelSize': take('i'),
         'styleHint': take('B'), 'styleStrategy': take('B'), 'charset': take('B'),
         'weight': take('B'), 'bits': take('B'), 'stretch': take('H'),
         'extendedBits': take('B'), 'letterSpacing': take('i'), 'wordSpacing': take('i')}
    return f


def annotation():
    o = {'tag': qstring(), 'version': take('B')}
    o['_type'] = take('i')
    o['_ref'] = take('i')
    o['_param'] = take('d')
    o['_anchorscreen'] = vector()
    o['_anchorvector'] = vector()
    o['_defaultFont'] = qfont()
    o['_defaultFontColor'] = colour()
    o['_anchorlogical'] = vector()
    o['_anchored'] = take('?')
    o['_source'] = qstring()
    o['_equationtype'] = take('i')
    o['replacements'] = [[qstring(), qstring()] for _ in range(take('I'))]
    for name in ('_anchorshow', '_active'):
        o[name] = take('?')
    o['_margin'] = take('i')
    o['_rectshow'] = take('?')
    o['_selected'] = take('?')
    o['_rectcentre'] = vector()
    o['_anchoroffset'] = vector()
    o['_zoom'] = take('d')
    o['_textHTML'] = qstring()
    o['_numLines'] = take('i')
    o['_paramstr'] = qstring()
    options = {'tag': qstring(), 'version': take('B'), 'RectPen': kwpen(), 'AnchorPen': kwpen(),
               'RectBrush': brush(), 'AnchorType': take('i'), 'decimalPoint': take('i'),
               'end': qstring()}
    o['_options'] = options
    o['_displayed'] = take('?')
    o['end'] = qstring()
    return o


def overlay_list(read):
    lst = {'tag': qstring(), 'version': take('b'), 'items': []}
    for _ in range(take('i')):
        lst['items'].append(read())
    lst['end'] = qstring()
    return lst


def rect():
    left, top, right, bottom = [take('i') for _ in range(4)]
    return [left, top, right - left + 1, bottom - top + 1]


block = {'tag': qstring(), 'version': take('B'), 'showAllDerivatives': take('?'),
         'functions': take('i')}
skip_to_closing('KwOptionGraph4')
block['derivatives'] = overlay_list(tangent)
block['integrals'] = overlay_list(integral)
block['markedPoints'] = overlay_list(marked)
block['tables'] = overlay_list(table)
if annotated:
    block['annotations'] = overlay_list(annotation)
block['appRect'] = rect()
block['graphicRect'] = rect()
block['rulers'] = overlay_list(ruler)
block['arcLengths'] = overlay_list(arc)
block['id'] = qstring()
block['end'] = qstring()
if pos != len(data):
    raise ValueError('%d bytes left after the block' % (len(data) - pos))
print(json.dumps(block))
