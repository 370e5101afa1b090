# Decodes a statistics data stream ("KwS3") as written for a data set, from the layout
# tables alone: Qt's QString is a big-endian uint32 byte count (0xffffffff for a null
# text) and UTF-16BE text, qint32 and quint32 are big-endian, quint8 one byte.
#   python3 statstream_decode.py FILE   -> JSON of the options header and the columns
# The column part is encoded again and must equal the file's bytes exactly.
import json
import struct
import sys

data = open(sys.argv[1], 'rb').read()
pos = 0


def take(fmt):
    global pos
    value = struct.unpack_from(fmt, data, pos)
    pos += struct.calcsize(fmt)
    return value[0]


def qstring():
    global pos
    n = take('>I')
    if n == 0xFFFFFFFF:
        return None
    if n % 2:
        raise ValueError('odd QString length %d at %d' % (n, pos))
    text = data[pos:pos + n].decode('utf-16-be')
    pos += n
    return text


def enc_qstring(text):
    if text is None:
        return struct.pack('>I', 0xFFFFFFFF)
    raw = text.encode('utf-16-be')
    return struct.pack('>I', len(raw)) + raw


header = {
    'tag': qstring(),
    'class': qstring(),
    'version': take('>i'),
    'title': qstring(),
    'titleEqn': take('B'),
}
# The rest of the options block (fonts, plane, data sets) ends with "/KwOptionStat3/".
closing = enc_qstring('/' + header['class'] + '/')
end = data.find(closing, pos)
if end < 0:
    raise ValueError('closing text of the options block not found')
pos = end + len(closing)
start = pos

columns = []
for index in range(27):
    column = {
        'title': qstring(),
        'formula': qstring(),
        'datatype': take('>i'),
        'colnum': take('>i'),
        'letter': qstring(),
    }
    count = take('>I')
    cells = []
    for _ in range(count):
        raw = qstring()
        state = take('B')
        row = take('>i')
        cells.append([raw, state, row])
    column['cells'] = cells
    columns.append(column)
if pos != len(data):
    raise ValueError('%d bytes after the last column' % (len(data) - pos))

out = bytearray()
for column in columns:
    out += enc_qstring(column['title']) + enc_qstring(column['formula'])
    out += struct.pack('>ii', column['datatype'], column['colnum'])
    out += enc_qstring(column['letter']) + struct.pack('>I', len(column['cells']))
    for raw, state, row in column['cells']:
        out += enc_qstring(raw) + struct.pack('>Bi', state, row)
if bytes(out) != data[start:]:
    raise ValueError('the columns encoded again differ from the stream')

# The row-number column is long; it is summarised.
rows = columns[26]
rows['cells'] = {'count': len(rows['cells']), 'first': rows['cells'][0], 'last': rows['cells'][-1]}
print(json.dumps({'header': header, 'columns': columns, 'columnBytes': len(data) - start}))
