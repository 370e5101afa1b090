# Reads the clipboard forms of a table of values as other programs do: the framed HTML
# (CF_HTML description, offsets in UTF-8 bytes) and the bare HTML with html5lib, the
# tab-separated text with pandas. Prints each form's rows as "a|b;c|d;...".
import io
import sys

import html5lib
import pandas

ns = {"h": "http://www.w3.org/1999/xhtml"}


def rows_of(document):
    tree = html5lib.parse(document, namespaceHTMLElements=True)
    table = tree.find(".//h:table", ns)
    out = []
    for tr in table.findall(".//h:tr", ns):
        out.append("|".join("".join(td.itertext()) for td in tr.findall("h:td", ns)))
    return ";".join(out)


framed = open(sys.argv[1], "rb").read()
header = {}
for line in framed.split(b"\r\n")[:5]:
    key, _, value = line.partition(b":")
    header[key.decode()] = value.decode()
assert header["Version"] == "0.9", header
start_html, end_html = int(header["StartHTML"]), int(header["EndHTML"])
start_fragment, end_fragment = int(header["StartFragment"]), int(header["EndFragment"])
assert end_html == len(framed), (end_html, len(framed))
assert framed[start_html:].startswith(b"<html>")
assert framed[start_fragment:].startswith(b"<!--StartFragment -->")
assert framed[end_fragment:].startswith(b"<!--EndFragment-->")
fragment = framed[start_fragment:end_fragment].decode("utf-8")

bare = open(sys.argv[2], "rb").read().decode("utf-8")
assert bare == framed[start_html:].decode("utf-8")
print("html", rows_of(bare))
print("fragment", rows_of(fragment))

text = open(sys.argv[3], "rb").read().decode("utf-8")
frame = pandas.read_csv(io.StringIO(text), sep="\t", dtype=str, keep_default_na=False)
rows = ["|".join(frame.columns)] + ["|".join(r) for r in frame.itertuples(index=False)]
print("csv", ";".join(rows))
