#!/usr/bin/env python3
"""Every class and file a DESIGN.md names in backticks exists in the tree.

    python3 scripts/design-names.py           list what is named but missing; exit 1 if any
    python3 scripts/design-names.py FILE...   check only these DESIGN.md files
    python3 scripts/design-names.py --self-test   first check the checker on a sample

No build is needed. What it reads in each `DESIGN.md` of a top folder (and `DESIGN.md`
files below it): the texts in single backticks.

- A name that begins with `Kw` or `GAD` (a class, a function or a type: `KwDrawWidget`,
  `KwFigureKind::tool`, `GADFactory::canCreate()`) must appear as a whole word in a
  source file (.h, .cpp, .cmake, .qrc, .py, .sh, .txt, .conf, .qss) outside build
  folders, this script excepted. Of a
  qualified name `A::b` both `A` and `b` must appear; words after the name (arguments,
  an operator) are not read, nor a prefix standing for a family (`Kw...`).
- A path (a text without spaces that ends in a known file extension or in `/`) must name
  a file or folder: taken from the DESIGN.md's own folder, from the top of the tree, or
  from any folder between them; a bare file name may lie in any folder below the top
  folder; a `*` in it is a wildcard; a file the build writes counts when a CMake file
  names it. Paths outside the tree (beginning with `/`), build
  folders (`build...`), suffixes of a file named just before (`_keys.cpp`) and
  placeholders (`<folder>`) are not read.
"""

import glob
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE_EXT = (".h", ".hpp", ".cpp", ".cmake", ".qrc", ".py", ".sh", ".txt", ".conf", ".qss")
PATH_EXT = (".h", ".cpp", ".md", ".py", ".sh", ".txt", ".cmake", ".qrc", ".conf", ".qss",
            ".ini", ".svg", ".png", ".ico", ".ttf", ".otf", ".json", ".js", ".R", ".supp")
NAME = re.compile(r"^((?:Kw|GAD)\w*)((?:::~?\w+)*)")


def is_build_dir(path):
    return os.path.exists(os.path.join(path, "CMakeCache.txt"))


def source_words(cmake_only=False):
    words = set()
    for top, dirs, files in os.walk(ROOT):
        dirs[:] = [d for d in dirs if not d.startswith(".")
                   and not is_build_dir(os.path.join(top, d))]
        for f in files:
            if cmake_only and not (f.endswith(".cmake") or f == "CMakeLists.txt"):
                continue
            if os.path.join(top, f) == os.path.abspath(__file__):
                continue  # its self-test names classes that must not exist
            if f.endswith(SOURCE_EXT) or f == "CMakeLists.txt":
                try:
                    with open(os.path.join(top, f), encoding="utf-8", errors="replace") as fh:
                        words.update(re.findall(r"~?[\w.]+" if cmake_only else r"~?\w+", fh.read()))
                except OSError:
                    pass
    return words


def design_files():
    found = []
    for top, dirs, files in os.walk(ROOT):
        dirs[:] = sorted(d for d in dirs if not d.startswith(".")
                         and not is_build_dir(os.path.join(top, d)))
        if top == ROOT:
            continue
        if "DESIGN.md" in files:
            found.append(os.path.join(top, "DESIGN.md"))
    return found


def path_exists(text, design):
    bases = []
    folder = os.path.dirname(design)
    while True:
        bases.append(folder)
        if folder == ROOT or len(folder) < len(ROOT):
            break
        folder = os.path.dirname(folder)
    if "/" not in text.rstrip("/"):
        # A bare file name is that of a file in one of the folder's subfolders.
        top = bases[-2] if len(bases) > 1 else bases[0]
        pattern = os.path.join(top, "**", text.rstrip("/"))
        if glob.glob(pattern, recursive=True):
            return True
    for base in bases:
        candidate = os.path.join(base, text)
        if "*" in candidate:
            if glob.glob(candidate):
                return True
        elif os.path.exists(candidate):
            return True
    return False


def build_written(text, words):
    """A file or folder the build writes (a generated header, the galleries' copy) is
    named in a CMake file."""
    return os.path.basename(text.rstrip("/")) in words


def looks_like_path(text):
    if " " in text or text.startswith(("/", ".", "-", "_", "build")) or "<" in text or "=" in text:
        return False
    if text.endswith("/"):
        return True
    return text.endswith(PATH_EXT) and re.match(r"^[\w*./-]+$", text) is not None


def check(design, words, cmake_words):
    missing = []
    with open(design, encoding="utf-8") as fh:
        lines = fh.read().split("\n")
    # Backticked texts may wrap to the next line of a paragraph.
    text = "\n".join(lines)
    for m in re.finditer(r"`([^`\n]+(?:\n[^`\n]+)?)`", text):
        quoted = " ".join(m.group(1).split())
        line = text.count("\n", 0, m.start()) + 1
        name = NAME.match(quoted)
        if name and quoted == name.group(0) + "...":
            continue  # a prefix that stands for a family of names ("`Kw...` names")
        if name:
            parts = [name.group(1)] + [p for p in name.group(2).split("::") if p]
            lost = [p for p in parts if p not in words]
            if lost:
                missing.append((line, quoted, "no " + ", ".join(lost) + " in the sources"))
        elif (looks_like_path(quoted) and not path_exists(quoted, design)
              and not build_written(quoted, cmake_words)):
            missing.append((line, quoted, "no such file or folder"))
    return missing


# A sample page in draw/ with what the checker must find and what it must let pass:
# (text in backticks, whether it is missing).
SELF_TEST_ROWS = [
    ("KwDrawWidget", False),
    ("KwDrawWidget::attract", False),
    ("GADFactory::canCreate()", False),
    ("KwNoSuchClassAnywhere", True),
    ("KwDrawWidget::noSuchMemberAnywhere", True),
    ("canvas/kwdrawwidget.cpp", False),
    ("kwdrawsnapping_attract.cpp", False),
    ("figures/framework/kwfigure.h", False),
    ("canvas/", False),
    ("kwdraw*.cpp", False),
    ("canvas/kwnosuchfile.cpp", True),
    ("nosuchfolder/", True),
    ("Galleries/", False),
    ("_keys", False),
    ("/usr/bin/python3", False),
    ("GAD...", False),
]


def self_test(words, cmake_words):
    import tempfile
    folder = tempfile.mkdtemp(dir=os.path.join(ROOT, "draw"))
    try:
        page = os.path.join(folder, "DESIGN.md")
        with open(page, "w", encoding="utf-8") as fh:
            for text, _ in SELF_TEST_ROWS:
                fh.write("- `%s`\n" % text)
        found = {quoted for _, quoted, _ in check(page, words, cmake_words)}
    finally:
        for name in os.listdir(folder):
            os.remove(os.path.join(folder, name))
        os.rmdir(folder)
    wrong = [(text, missing) for text, missing in SELF_TEST_ROWS if (text in found) != missing]
    for text, missing in wrong:
        print("self-test: `%s` %s" % (text, "not reported missing" if missing else "reported missing"))
    return not wrong


def main(argv):
    testing = "--self-test" in argv
    argv = [a for a in argv if a != "--self-test"]
    files = [os.path.abspath(a) for a in argv] or design_files()
    words = source_words()
    cmake_words = source_words(cmake_only=True)
    if testing and not self_test(words, cmake_words):
        return 1
    bad = 0
    for design in files:
        for line, quoted, why in check(design, words, cmake_words):
            print("%s:%d: `%s`: %s" % (os.path.relpath(design, ROOT), line, quoted, why))
            bad += 1
    if bad:
        print("%d name(s) in DESIGN.md files not found in the tree" % bad)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
