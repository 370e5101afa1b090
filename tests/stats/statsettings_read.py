# Reads the INI file the statistics options wrote with Python's own INI reader and prints
# its groups (percent-encoded names decoded) and their plain values as JSON. Values that
# QSettings stores as "@Variant(...)" (fonts, colours, pens, brushes) are reported as the
# Qt type name they announce.
#   python3 statsettings_read.py FILE
import configparser
import json
import re
import sys
import urllib.parse

parser = configparser.RawConfigParser(strict=True)
parser.optionxform = str
parser.read(sys.argv[1], encoding='utf-8')
out = {}
for section in parser.sections():
    values = {}
    for key, value in parser.items(section):
        if value.startswith('@Variant('):
            values[key] = 'variant'
        elif value.startswith('@'):
            values[key] = re.match(r'@(\w+)', value).group(1)
        else:
            values[key] = value.strip('"')
    out[urllib.parse.unquote(section)] = {'raw': section, 'values': values}
print(json.dumps(out))
