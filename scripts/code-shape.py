#!/usr/bin/env python3
"""How much of the code base's data is open, and which source files have grown too long.

    python3 scripts/code-shape.py             per-folder table, the KwFig* line, the long files
    python3 scripts/code-shape.py --public    also every public data member (file:line class::name)
    python3 scripts/code-shape.py --classes   also one line per class that has data members
    python3 scripts/code-shape.py --handles   also every mutable handle and friend declaration

No build is needed: the sources are read as text by a small C++ scanner (below).

What it counts
--------------
Data members of classes, structs and unions defined in the product folders (every top
folder except tests/, bench/, fuzz/ and scripts/; build folders, recognised by their
CMakeCache.txt, are passed over), in headers and .cpp files alike:

- every non-static data member, one per declarator (`int m_a, m_b;` is two; a bit-field
  and a pointer to a function are data members too);
- static data members that can change (`static QString s_last;`); static constants
  (`static const`, `static constexpr`) are not counted;
- not counted: functions of any kind (signals, slots, operators, constructors, friends,
  member templates), nested types (their own members are counted as their class's),
  enumerators, `using`/`typedef`, Qt's macros (Q_OBJECT, Q_PROPERTY(...), ...).

A member is public when it is declared in a public section (a struct's or union's members
are public until an access word says otherwise) and the class it belongs to can be
reached from outside: a class nested in a private or protected section makes its members
at most private or protected, also where it is defined outside its class (`struct
Outer::Row {...}` in a .cpp file). A class defined inside a function body is not counted.
The share counts the public members of the classes other files can reach, those defined
in headers; the public members of a class defined in a .cpp file (a table's row, a
helper of that file) are shown beside it as file-local, counted among the members.

Mutable handles, beside the public share: the member functions that let a caller change
what an object holds without going through its named edits. Counted are the public
member functions of the classes other files can reach (as for the share) that return

- a reference to something not const (`QVector<KwFunction5> &functions()`), declared with
  or without a body, except one that hands back the object itself (returns `*this`, or
  returns its own class or the type of its parameter: `assign`, `copy`, chained setters);
- a pointer to a member (`{ return &m_grid; }`); a pointer the object holds to another
  object (a child widget, an owned part) is a relation, not counted;

not counted: static functions (a singleton's `instance()`), operators, const references
and pointers to const. Friend declarations (`friend class X;`, a friend function declared
or defined in the body, a friend template) are counted in every class, whatever its
section and wherever it is defined: each lets code outside the class past its privacy.

"Source files over 1,500 lines" covers every .h/.cpp outside tests/ (bench/ and fuzz/
included).

Macros a file defines itself are expanded where it uses them (an X-macro list of fields
counts as its fields); a macro from elsewhere used in a class body is reported on stderr
with its place, so a member it would declare is never missed silently. The scanner gives
the same members, with the same access, as clang's AST of the headers and of the unity
sources (`--self-test` checks it on a sample of what it reads).
"""

import argparse
import os
import re
import sys
from collections import defaultdict

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
NOT_PRODUCT = {"tests", "bench", "fuzz", "scripts"}
LONG_FILE = 1500
SOURCE_EXT = (".h", ".hpp", ".cpp", ".cc", ".cxx")

# Qt's macros that stand alone in a class body (with or without an argument list).
STANDALONE_MACROS = {
    "Q_OBJECT", "Q_GADGET", "Q_NAMESPACE", "Q_PROPERTY", "Q_ENUM", "Q_ENUMS", "Q_ENUM_NS",
    "Q_FLAG", "Q_FLAGS", "Q_FLAG_NS", "Q_INTERFACES", "Q_CLASSINFO", "Q_DISABLE_COPY",
    "Q_DISABLE_MOVE", "Q_DISABLE_COPY_MOVE", "Q_DECLARE_PRIVATE", "Q_DECLARE_PUBLIC",
    "Q_DECLARE_PRIVATE_D", "Q_DECLARE_TR_FUNCTIONS", "Q_PLUGIN_METADATA", "Q_DECLARE_FLAGS",
    "Q_OBJECT_FAKE", "Q_SET_OBJECT_NAME",
}
# Macros that stand in front of a declaration (a function's, as they are used).
PREFIX_MACROS = {
    "Q_INVOKABLE", "Q_SCRIPTABLE", "Q_SLOT", "Q_SIGNAL", "Q_REQUIRED_RESULT", "Q_NORETURN",
    "Q_ALWAYS_INLINE", "Q_NEVER_INLINE", "Q_DECL_CONSTEXPR", "Q_DECL_RELAXED_CONSTEXPR",
    "Q_DECL_DEPRECATED", "Q_DECL_DEPRECATED_X", "Q_DECL_EXPORT", "Q_DECL_IMPORT",
    "Q_DECL_NOTHROW", "Q_DECL_NOEXCEPT", "Q_DECL_OVERRIDE", "Q_DECL_FINAL",
    "Q_DECL_UNUSED", "Q_DECL_UNUSED_MEMBER", "Q_DECL_COLD_FUNCTION", "Q_DECL_PURE_FUNCTION",
    "Q_DECL_CONST_FUNCTION", "Q_REVISION", "Q_MOC_RUN",
}
# Words whose parenthesised argument belongs to the type, not to a function's parameters.
TYPE_PARENS = {"decltype", "alignas", "__attribute__", "__declspec", "typeof", "sizeof",
               "alignof", "noexcept", "throw", "_Alignas", "__typeof__"}
ACCESS_RANK = {"public": 2, "protected": 1, "private": 0}
RANK_ACCESS = {2: "public", 1: "protected", 0: "private"}

TOKEN_RE = re.compile(r"""
    (?P<ws>\s+)
  | (?P<num>\.?[0-9](?:[eEpP][+-]|[0-9A-Za-z_.']|)*)
  | (?P<id>[A-Za-z_$][A-Za-z0-9_$]*)
  | (?P<punct>::|->\*|->|\.\*|\.\.\.|<<=|>>=|<=>|<<|<=|>=|==|!=|&&|\|\||\+\+|--|
              [-+*/%^&|]=|\#\#|[\[\](){}<>;:,.?~!=+\-*/%^&|#])
""", re.X)


class Token:
    __slots__ = ("kind", "text", "line")

    def __init__(self, kind, text, line):
        self.kind, self.text, self.line = kind, text, line

    def __repr__(self):
        return "%s@%d" % (self.text, self.line)


def strip_text(src, directives=None):
    """Comments, literals and preprocessor lines out; line numbers kept.

    Literals become a single placeholder token so that a '{' or ';' in a string does not
    count. Of an #if/#elif/#else chain the first branch is kept (an `#if 0` branch is
    dropped and the next kept), so a member spelled in two branches counts once.
    Each #define and #undef is appended to `directives` (when given) and leaves a marker
    word where it stood, so that macros are expanded in the order the file has them.
    """
    out = []
    i, n = 0, len(src)
    line_start = True
    skip_stack = []  # per open #if: [skipping now, a branch was kept]

    def skipping():
        return any(frame[0] for frame in skip_stack)

    while i < n:
        c = src[i]
        if line_start:
            j = i
            while j < n and src[j] in " \t":
                j += 1
            if j < n and src[j] == "#":
                # a directive, with its continuation lines
                k = j
                text = []
                while k < n:
                    if src[k] == "\\" and k + 1 < n and src[k + 1] == "\n":
                        text.append(" ")
                        k += 2
                        out.append("\n")
                        continue
                    if src[k] == "\n":
                        break
                    if src.startswith("/*", k):
                        end = src.find("*/", k + 2)
                        end = n if end < 0 else end + 2
                        out.append("\n" * src.count("\n", k, end))
                        k = end
                        continue
                    if src.startswith("//", k):
                        while k < n and src[k] != "\n":
                            k += 1
                        break
                    text.append(src[k])
                    k += 1
                directive = "".join(text).strip()[1:].strip()
                word = re.match(r"[a-z]*", directive).group(0)
                rest = directive[len(word):].strip()
                if word in ("if", "ifdef", "ifndef"):
                    off = word == "if" and re.fullmatch(r"0|false", rest) is not None
                    skip_stack.append([off, not off])
                elif word == "elif" and skip_stack:
                    frame = skip_stack[-1]
                    off = frame[1] or re.fullmatch(r"0|false", rest) is not None
                    frame[0] = off
                    frame[1] = frame[1] or not off
                elif word == "else" and skip_stack:
                    frame = skip_stack[-1]
                    frame[0] = frame[1]
                    frame[1] = True
                elif word == "endif" and skip_stack:
                    skip_stack.pop()
                elif word in ("define", "undef") and not skipping() and directives is not None:
                    out.append(" __kw_pp_%d__ " % len(directives))
                    directives.append((word, rest))
                i = k
                continue
            line_start = False
        if c == "\n":
            out.append("\n")
            line_start = True
            i += 1
            continue
        if skipping():
            i += 1
            continue
        if src.startswith("//", i):
            while i < n and src[i] != "\n":
                i += 1
            continue
        if src.startswith("/*", i):
            end = src.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append("\n" * src.count("\n", i, end))
            i = end
            continue
        m = re.match(r'(?:u8|u|U|L)?R"([^()\\\s]{0,16})\(', src[i:i + 24])
        if m and (i == 0 or not (src[i - 1].isalnum() or src[i - 1] == "_")):
            close = ")" + m.group(1) + '"'
            end = src.find(close, i + m.end())
            end = n if end < 0 else end + len(close)
            out.append(' "" ' + "\n" * src.count("\n", i, end))
            i = end
            continue
        if c == '"' or (c == "'" and not (i > 0 and (src[i - 1].isalnum() or src[i - 1] == "_"))):
            j = i + 1
            while j < n and src[j] != c and src[j] != "\n":
                j += 2 if src[j] == "\\" else 1
            out.append(' "" ' if c == '"' else " 0 ")
            i = j + 1
            continue
        out.append(c)
        i += 1
    return "".join(out)


def lex(text):
    tokens = []
    line = 1
    pos = 0
    n = len(text)
    while pos < n:
        m = TOKEN_RE.match(text, pos)
        if not m:
            pos += 1
            continue
        kind = m.lastgroup
        s = m.group(0)
        if kind == "ws":
            line += s.count("\n")
        else:
            tokens.append(Token(kind, s, line))
        pos = m.end()
    return tokens


PP_MARK = re.compile(r"__kw_pp_(\d+)__")


class Macro:
    def __init__(self, rest):
        m = re.match(r"([A-Za-z_]\w*)(\()?", rest)
        self.name = m.group(1)
        self.params = None
        body = rest[m.end():]
        if m.group(2):
            close = body.find(")")
            self.params = [p.strip() for p in body[:close].split(",") if p.strip()]
            body = body[close + 1:]
        self.body = lex(strip_text(body.replace("\n", " ")))


def split_args(tokens, i):
    """tokens[i] is '('; returns (list of argument token lists, index after ')')."""
    args, cur, depth = [], [], 0
    i += 1
    while i < len(tokens):
        s = tokens[i].text
        if s in ("(", "[", "{"):
            depth += 1
        elif s in (")", "]", "}"):
            if depth == 0:
                args.append(cur)
                return args, i + 1
            depth -= 1
        elif s == "," and depth == 0:
            args.append(cur)
            cur = []
            i += 1
            continue
        cur.append(tokens[i])
        i += 1
    args.append(cur)
    return args, i


def expand(tokens, macros, disabled=frozenset(), line=None):
    """The tokens with the file's own macros expanded (a simple preprocessor: arguments
    expanded before substitution, # and ## honoured, a macro not expanded inside itself).
    """
    out = []
    i = 0
    while i < len(tokens):
        tok = tokens[i]
        macro = macros.get(tok.text) if tok.kind == "id" else None
        if macro is None or tok.text in disabled:
            out.append(tok if line is None else Token(tok.kind, tok.text, line))
            i += 1
            continue
        at = tok.line if line is None else line
        if macro.params is None:
            body = [Token(t.kind, t.text, at) for t in macro.body]
            out.extend(expand(body, macros, disabled | {macro.name}, at))
            i += 1
            continue
        if i + 1 >= len(tokens) or tokens[i + 1].text != "(":
            out.append(tok)
            i += 1
            continue
        args, i = split_args(tokens, i + 1)
        named = dict(zip(macro.params, args))
        body = []
        b = macro.body
        k = 0
        while k < len(b):
            t = b[k]
            if t.text == "#" and k + 1 < len(b) and b[k + 1].text in named:
                body.append(Token("str", '""', at))
                k += 2
                continue
            pasted = (k + 1 < len(b) and b[k + 1].text == "##") or (k > 0 and b[k - 1].text == "##")
            if t.text in named:
                arg = named[t.text]
                body.extend(Token(a.kind, a.text, at) for a in
                            (arg if pasted else expand(arg, macros, disabled, at)))
            elif t.text != "##":
                body.append(Token(t.kind, t.text, at))
            else:
                body.append(Token("punct", "##", at))
            k += 1
        glued = []
        k = 0
        while k < len(body):
            if body[k].text == "##" and glued and k + 1 < len(body):
                left = glued.pop()
                text = left.text + body[k + 1].text
                glued.append(Token("id" if re.match(r"[A-Za-z_]", text) else left.kind, text, at))
                k += 2
                continue
            if body[k].text != "##":
                glued.append(body[k])
            k += 1
        out.extend(expand(glued, macros, disabled | {macro.name}, at))
    return out


def tokenize(src):
    directives = []
    tokens = lex(strip_text(src, directives))
    if not directives:
        return tokens
    # Apply the file's own #define/#undef in order and expand what they define.
    macros = {}
    out = []
    chunk = []
    for tok in tokens + [Token("id", "__kw_pp_end__", 0)]:
        m = PP_MARK.fullmatch(tok.text) if tok.kind == "id" else None
        if m is None and tok.text != "__kw_pp_end__":
            chunk.append(tok)
            continue
        out.extend(expand(chunk, macros))
        chunk = []
        if m is not None:
            word, rest = directives[int(m.group(1))]
            if word == "define" and re.match(r"[A-Za-z_]", rest):
                macro = Macro(rest)
                macros[macro.name] = macro
            elif word == "undef":
                macros.pop(rest.strip(), None)
    return out


class Field:
    __slots__ = ("path", "line", "klass", "name", "access", "static", "nested")

    def __init__(self, path, line, klass, name, access, static, nested=None):
        self.path, self.line, self.klass, self.name = path, line, klass, name
        self.access, self.static, self.nested = access, static, nested


# Words in front of a member function's return type that are not part of it.
RETURN_SPECIFIERS = {"virtual", "inline", "explicit", "constexpr", "typename", "[[", "]]"}


class Handle:
    """A member function handing out a mutable reference (or a pointer to a member)."""
    __slots__ = ("path", "line", "klass", "name", "access", "kind", "nested")

    def __init__(self, path, line, klass, name, access, kind, nested=None):
        self.path, self.line, self.klass, self.name = path, line, klass, name
        self.access, self.kind, self.nested = access, kind, nested


class Friend:
    __slots__ = ("path", "line", "klass", "name")

    def __init__(self, path, line, klass, name):
        self.path, self.line, self.klass, self.name = path, line, klass, name


class Scanner:
    """Walks the tokens of one file and collects its classes' data members."""

    def __init__(self, path, tokens, fields, classes, warnings, nested_access=None,
                 handles=None, friends=None):
        self.path = path
        self.handles = [] if handles is None else handles
        self.friends = [] if friends is None else friends
        self.t = tokens
        self.fields = fields
        self.classes = classes  # (path, qualified name) -> line
        self.warnings = warnings
        # "Outer::Inner" -> the rank of the section a nested class is declared in, for
        # classes defined outside their enclosing class (`struct Outer::Inner {...}`)
        self.nested_access = {} if nested_access is None else nested_access
        self.defining = None  # the qualified name of such a class while its body is read

    # ---- helpers -------------------------------------------------------------------
    def text(self, i):
        return self.t[i].text if i < len(self.t) else ""

    def match_close(self, i):
        """Index after the group opened at i ('(', '[' or '{')."""
        pairs = {"(": ")", "[": "]", "{": "}"}
        stack = [pairs[self.t[i].text]]
        i += 1
        while i < len(self.t) and stack:
            s = self.t[i].text
            if s in pairs:
                stack.append(pairs[s])
            elif s in (")", "]", "}"):
                # an unbalanced close ends the group it belongs to
                while stack and stack[-1] != s:
                    stack.pop()
                if stack:
                    stack.pop()
            i += 1
        return i

    def skip_angles(self, i):
        """Index after the template argument list opened at i ('<')."""
        depth = 0
        while i < len(self.t):
            s = self.t[i].text
            if s in ("(", "[", "{"):
                i = self.match_close(i)
                continue
            if s == "<":
                depth += 1
            elif s == ">":
                depth -= 1
            elif s == ">>":
                depth -= 2
            elif s == ";":
                return i
            i += 1
            if depth <= 0:
                return i
        return i

    def angle_closes(self, i, stop):
        """In an initializer, is the '<' at i a template argument list (its '>' comes
        before the end of the expression)?"""
        depth = 0
        while i < stop:
            s = self.t[i].text
            if s in ("(", "[", "{"):
                i = self.match_close(i)
                continue
            if s in (";", "}", ")", "]", "&&", "||", "?"):
                return False
            if s == "<":
                depth += 1
            elif s == ">":
                depth -= 1
            elif s == ">>":
                depth -= 2
            if depth <= 0:
                return True
            i += 1
        return False

    def class_head(self, i):
        """If a class definition starts at i (class/struct/union), return
        (name or None, index of '{'); else None."""
        j = i + 1
        name = None
        self.head_qualifier = None
        while j < len(self.t):
            s = self.t[j].text
            if s == "[" and self.text(j + 1) == "[":
                j = self.match_close(j)
                continue
            if s in ("alignas", "__attribute__", "__declspec"):
                j += 1
                if self.text(j) == "(":
                    j = self.match_close(j)
                continue
            if self.t[j].kind == "id" and s not in ("final", "sealed"):
                # `class EXPORT_MACRO Name`, `struct Outer::Inner`: the last word
                if self.text(j - 1) == "::" and name is not None:
                    self.head_qualifier = (self.head_qualifier + "::" if self.head_qualifier else "") + name
                else:
                    self.head_qualifier = None
                name = s
                j += 1
                continue
            if s == "::":
                j += 1
                continue
            if s == "<" and name is not None:  # a specialisation's arguments
                j = self.skip_angles(j)
                continue
            if s in ("final", "sealed"):
                j += 1
                continue
            break
        if j >= len(self.t):
            return None
        if self.text(j) == "{":
            return name, j
        if self.text(j) == ":" :
            # base list up to the body
            k = j + 1
            while k < len(self.t):
                s = self.t[k].text
                if s == "<":
                    k = self.skip_angles(k)
                    continue
                if s == "(":
                    k = self.match_close(k)
                    continue
                if s == "{":
                    return name, k
                if s in (";", "}", ")", "="):
                    return None
                k += 1
        return None

    def declarator_group(self, i):
        """Is the '(' at i the start of a pointer declarator, `(*name)`, `(&name)` or
        `(Class::*name)`, rather than a parameter list?"""
        j = i + 1
        if self.text(j) in ("*", "&", "&&", "^"):
            return True
        while self.t[j].kind == "id" and self.text(j + 1) == "::":
            j += 2
            if self.text(j) == "*":
                return True
        return False

    def skip_macro(self, i):
        """Index after a macro invocation at i (its argument list and a ';' after it)."""
        i += 1
        if self.text(i) == "(":
            i = self.match_close(i)
        return i

    def skip_template_header(self, i):
        """i at 'template'; index after its parameter list."""
        i += 1
        if self.text(i) == "<":
            i = self.skip_angles(i)
        return i

    # ---- namespace scope ------------------------------------------------------------
    def scan(self):
        self.scope(0, len(self.t), local=self.path.endswith((".cpp", ".cc", ".cxx")))

    def scope(self, i, end, local):
        while i < end:
            tok = self.t[i]
            s = tok.text
            if s == ";":
                i += 1
            elif s == "}":
                i += 1
            elif s == "namespace":
                j = i + 1
                while j < end and self.text(j) not in ("{", ";", "="):
                    j += 1
                if self.text(j) == "{":
                    close = self.match_close(j)
                    self.scope(j + 1, close - 1, local)
                    i = close
                else:
                    i = self.skip_to_semicolon(j, end)
            elif s == "extern" and self.t[i + 1].kind == "str" and self.text(i + 2) == "{":
                close = self.match_close(i + 2)
                self.scope(i + 3, close - 1, local)
                i = close
            elif s == "template":
                i = self.skip_template_header(i)
            elif s in ("class", "struct", "union"):
                head = self.class_head(i)
                if head:
                    name, brace = head
                    close = self.match_close(brace)
                    if self.head_qualifier and name:
                        name = self.head_qualifier + "::" + name
                        self.defining = name
                    self.class_body(brace + 1, close - 1, s, name or "(anonymous)", 2, tok.line)
                    self.defining = None
                    i = self.skip_to_semicolon(close, end)
                else:
                    i = self.declaration(i, end)
            elif s == "enum":
                i = self.skip_enum(i, end)
            elif tok.kind == "id" and re.fullmatch(r"Q_[A-Z0-9_]+|QT_[A-Z0-9_]+", s) and \
                    s not in PREFIX_MACROS:
                i = self.skip_macro(i)
            else:
                i = self.declaration(i, end)

    def skip_to_semicolon(self, i, end):
        while i < end:
            s = self.text(i)
            if s in ("(", "[", "{"):
                i = self.match_close(i)
                continue
            i += 1
            if s == ";":
                break
        return i

    def skip_enum(self, i, end):
        while i < end:
            s = self.text(i)
            if s == "{":
                i = self.match_close(i)
                continue
            if s in ("(", "["):
                i = self.match_close(i)
                continue
            i += 1
            if s == ";":
                break
        return i

    def declaration(self, i, end):
        """A declaration at namespace scope (or inside a function-like context): skipped,
        except for class definitions inside it (`typedef struct {...} X;`)."""
        saw_paren = False
        while i < end:
            s = self.text(i)
            if s == ";":
                return i + 1
            if s in ("class", "struct", "union") and self.text(i - 1) != "enum":
                head = self.class_head(i)
                if head:
                    name, brace = head
                    close = self.match_close(brace)
                    self.class_body(brace + 1, close - 1, s, name or "(anonymous)", 2,
                                    self.t[i].line)
                    i = close
                    continue
            if s == "(":
                saw_paren = True
                i = self.match_close(i)
                continue
            if s == "[":
                i = self.match_close(i)
                continue
            if s == "{":
                i = self.match_close(i)
                if saw_paren:  # a function's body ends the declaration
                    return i
                continue
            i += 1
        return i

    # ---- class scope ----------------------------------------------------------------
    def class_body(self, i, end, key, name, outer_rank, line):
        self.classes.setdefault((self.path, name), line)
        access = "private" if key == "class" else "public"
        while i < end:
            tok = self.t[i]
            s = tok.text
            if s == ";":
                i += 1
                continue
            if s in ACCESS_RANK and self.text(i + 1) in (":", "slots", "Q_SLOTS"):
                access = s
                i += 2 if self.text(i + 1) == ":" else 3
                continue
            if s in ("signals", "Q_SIGNALS") and self.text(i + 1) == ":":
                access = "public"
                i += 2
                continue
            if s in STANDALONE_MACROS:
                i = self.skip_macro(i)
                continue
            if s == "friend":
                # `friend class D;`, a friend function declared or defined in the body
                self.friends.append(Friend(self.path, tok.line, name,
                                           self.friend_name(i + 1, end)))
                i = self.member(i + 1, end, name, access, outer_rank, count=False)
                continue
            if s in ("using", "typedef", "static_assert"):
                i = self.declaration(i, end) if s == "typedef" else self.skip_to_semicolon(i, end)
                continue
            if s == "enum":
                i = self.skip_enum(i, end)
                continue
            if s == "template":
                # a member template: a function, a nested class template or a constant
                j = self.skip_template_header(i)
                if self.text(j) == "friend":
                    i = j
                    continue
                if self.text(j) in ("class", "struct", "union") and self.class_head(j):
                    i = j
                    continue
                k = self.member(j, end, name, access, outer_rank, count=False)
                self.note_handle(j, k, name, access, outer_rank)
                i = k
                continue
            if s in ("class", "struct", "union"):
                j = i + 1
                while self.t[j].kind == "id" or self.text(j) == "::":
                    j += 1
                if self.text(j) == ";":  # a nested class declared, defined elsewhere
                    if j == i + 2:
                        key = name + "::" + self.text(i + 1)
                        self.nested_access[key] = min(outer_rank, ACCESS_RANK[access])
                    i = j + 1
                    continue
                head = self.class_head(i)
                if head:
                    inner, brace = head
                    close = self.match_close(brace)
                    rank = min(outer_rank, ACCESS_RANK[access])
                    inner_name = name + "::" + (inner or "(anonymous)")
                    self.class_body(brace + 1, close - 1, s, inner_name, rank, tok.line)
                    # `struct {...} m_part;` declares members of this class
                    i = self.member(close, end, name, access, outer_rank, count=True,
                                    after_type=True)
                    continue
            if tok.kind == "id" and re.fullmatch(r"[A-Z][A-Z0-9_]{2,}", s) and \
                    s not in PREFIX_MACROS and self.text(i + 1) == "(":
                self.warnings.append("%s:%d: macro %s in the body of %s: what it declares is "
                                     "not counted" % (self.path, tok.line, s, name))
                i = self.skip_macro(i)
                continue
            k = self.member(i, end, name, access, outer_rank, count=True)
            self.note_handle(i, k, name, access, outer_rank)
            i = k

    def friend_name(self, i, end):
        """What a friend declaration at i (after `friend`) names: the class or the function."""
        last = None
        while i < end and self.text(i) not in (";", "(", "{"):
            if self.text(i) == "operator":
                return "operator" + self.text(i + 1)
            if self.text(i) == "<":
                i = self.skip_angles(i)
                continue
            if self.t[i].kind == "id":
                last = self.text(i)
            i += 1
        return last or "?"

    def note_handle(self, i, end, klass, access, outer_rank):
        """Records the member function declared in tokens i..end when it hands out a
        mutable handle on what the object holds (see HANDLE_DOC)."""
        depth = 0
        name_at = None
        k = i
        while k < end:
            s = self.text(k)
            if s == "[" and depth == 0:
                k = self.match_close(k)
                continue
            if s == "<":
                depth += 1
            elif s == ">":
                depth -= 1
            elif s == ">>":
                depth -= 2
            elif depth == 0 and s in ("operator", "friend", "static", "=", ";", "{", ":"):
                return
            elif depth == 0 and s == "(":
                if self.t[k - 1].kind == "id" and self.text(k - 1) not in TYPE_PARENS and \
                        self.text(k - 1) not in PREFIX_MACROS:
                    name_at = k - 1
                    break
                k = self.match_close(k)
                continue
            k += 1
        if name_at is None or name_at == i:
            return
        ret = [t.text for t in self.t[i:name_at]
               if t.text not in PREFIX_MACROS and t.text not in RETURN_SPECIFIERS]
        while len(ret) >= 2 and ret[-1] == "::":  # `Kw::name(` of a qualified name
            ret = ret[:-2]
        if not ret or ret[-1] not in ("&", "*"):
            return
        angle = 0
        for word in ret:
            angle += {"<": 1, ">": -1, ">>": -2}.get(word, 0)
            if word == "const" and angle == 0:
                return
        kind = "reference" if ret[-1] == "&" else "pointer"
        base = "".join(ret[:-1])
        close = self.match_close(name_at + 1)
        params = self.t[name_at + 2:close - 1]
        body = close
        while body < end and self.text(body) not in ("{", ";", "="):
            body += 1
        returned = []
        if self.text(body) == "{":
            returned = [t.text for t in self.t[body + 1:self.match_close(body) - 1]]
        # `*this` handed back: an assignment or copy that chains, not a handle
        if "this" in returned or base == klass.split("::")[-1]:
            return
        param_types = "".join(t.text for t in params if t.text != "const").split(",")
        if any(p.startswith(base + "&") for p in param_types):
            return
        # a pointer counts when the body hands out the address of something the object
        # holds: `return &m_x;`, `return ok ? &m_list[i] : nullptr;`
        if kind == "pointer" and not any(
                word == "&" and returned[k - 1] in ("return", "?", ":", "(", ",") and
                re.match(r"[A-Za-z_]", returned[k + 1]) and returned[k + 1] != "this"
                for k, word in enumerate(returned[:-1]) if k > 0):
            return
        rank = min(outer_rank, ACCESS_RANK[access])
        nested = self.defining if self.defining and klass.startswith(self.defining) else None
        self.handles.append(Handle(self.path, self.t[name_at].line, klass, self.text(name_at),
                                   RANK_ACCESS[rank], kind, nested))

    def member(self, i, end, klass, access, outer_rank, count, after_type=False):
        """One member declaration from i; returns the index after it. Data members found
        are recorded when `count`."""
        names = []          # (name, line) of each declarator
        is_function = False
        is_static = False
        is_const = False
        in_init = False     # after '=' or inside a bit-field width
        last_id = None
        declarator_paren = False  # `(*m_fn)(...)`: parentheses of a declarator
        ctor_init = False
        angle = 0
        seen_declarator = after_type  # a type has been read; the next id is a name
        prev = None
        while i < end:
            tok = self.t[i]
            s = tok.text
            if s == ";":
                i += 1
                break
            if s in PREFIX_MACROS:
                i = self.skip_macro(i) if self.text(i + 1) == "(" else i + 1
                continue
            if s == "[" and self.text(i + 1) == "[":
                i = self.match_close(i)
                continue
            if s in TYPE_PARENS:
                i += 1
                if self.text(i) == "(":
                    i = self.match_close(i)
                prev = ")"
                continue
            if s == "operator" and not in_init:
                # the operator's own tokens (`=`, `()`, `<<`, `new[]`) are its name
                is_function = True
                i += 1
                if self.text(i) == "(" and self.text(i + 1) == ")":
                    i += 2
                while i < end and self.text(i) not in ("(", ";"):
                    i += 1
                prev = "operator"
                continue
            if s == "static" and not in_init:
                is_static = True
            if s in ("const", "constexpr") and not in_init and angle == 0:
                is_const = True
            if not in_init:
                if s == "<" and not is_function or (s == "<" and angle):
                    angle += 1
                    i += 1
                    prev = s
                    continue
                if s == ">" and angle:
                    angle -= 1
                    i += 1
                    prev = s
                    continue
                if s == ">>" and angle:
                    angle = max(0, angle - 2)
                    i += 1
                    prev = s
                    continue
            if angle:
                if s in ("(", "[", "{"):
                    i = self.match_close(i)
                else:
                    i += 1
                prev = s
                continue
            if s == "(":
                close = self.match_close(i)
                if in_init or is_function:
                    i = close
                    prev = ")"
                    continue
                if self.declarator_group(i):
                    # a pointer to a function or member: the declarator is inside
                    declarator_paren = True
                    for k in range(close - 1, i, -1):
                        if self.t[k].kind == "id":
                            last_id = (self.t[k].text, self.t[k].line)
                            break
                    i = close
                    prev = ")"
                    continue
                if declarator_paren:
                    i = close  # the parameters of the pointed-to function
                    prev = ")"
                    continue
                is_function = True
                i = close
                prev = ")"
                continue
            if s == "{":
                if is_function and not in_init:
                    if ctor_init and prev is not None and (re.match(r"[A-Za-z_]", prev) or
                                                           prev == ">"):
                        i = self.match_close(i)  # `m_x{1}` of a constructor's list
                        prev = "}"
                        continue
                    i = self.match_close(i)  # the function's body
                    if self.text(i) == ";":
                        i += 1
                    break
                i = self.match_close(i)  # a brace initializer
                if last_id and not in_init:
                    names.append(last_id)
                    last_id = None
                in_init = True
                prev = "}"
                continue
            if s == "[":
                i = self.match_close(i)
                prev = "]"
                continue
            if s == ":" and is_function and not in_init:
                ctor_init = True
            elif s == ":" and not is_function and not in_init:
                # a bit-field's width follows
                if last_id:
                    names.append(last_id)
                    last_id = None
                in_init = True
            elif s == "=" and not is_function:
                if last_id and not in_init:
                    names.append(last_id)
                    last_id = None
                in_init = True
            elif s == "=" and is_function:
                in_init = True  # `= default`, `= delete`, `= 0`
            elif s == "<" and in_init and prev is not None and re.match(r"[A-Za-z_]", prev) and \
                    self.angle_closes(i, end):
                i = self.skip_angles(i)
                prev = ">"
                continue
            elif s == "," and not is_function:
                if last_id and not in_init:
                    names.append(last_id)
                last_id = None
                in_init = False
                declarator_paren = False
            elif tok.kind == "id" and not in_init and not declarator_paren:
                last_id = (s, tok.line)
            prev = s
            i += 1
        if last_id and not in_init and not is_function:
            names.append(last_id)
        if is_function or not count:
            return i
        if is_static and is_const:
            return i
        keywords = {"const", "constexpr", "static", "mutable", "volatile", "inline",
                    "unsigned", "signed", "int", "long", "short", "char", "bool", "float",
                    "double", "void", "auto", "typename", "struct", "class", "union",
                    "override", "final", "virtual", "explicit"}
        rank = min(outer_rank, ACCESS_RANK[access])
        for name, line in names:
            if name in keywords:
                continue
            nested = self.defining if self.defining and klass.startswith(self.defining) else None
            self.fields.append(Field(self.path, line, klass, name, RANK_ACCESS[rank], is_static,
                                     nested))
        return i


SELF_TEST_SOURCE = r"""
#pragma once
#include <functional>
#define KW_FIELDS(X) X(int, xa) X(QString, xb)
namespace ns {
template <typename T, int N = 3>
class A : public B<T, N>, private C
{
    Q_OBJECT
    Q_PROPERTY(int x READ x WRITE setX NOTIFY xChanged)
public:
    enum class Kind { One, Two = 3 };
    Q_ENUM(Kind)
    using Map = QMap<int, QString>;
    typedef int Int;
    struct Later;
    A() : pub1(1), pub3{2} { if (x) { y(); } }
    A(std::initializer_list<int *> items, QWidget *parent = nullptr);
    explicit A(int x) noexcept(true);
    ~A() override = default;
    A &operator=(const A &) = delete;
    A &operator=(A &&other) noexcept { pub1 = other.pub1; return *this; }
    bool operator<(const A &o) const { return m_p1 < o.m_p1; }
    int operator()(int i) const;
    operator bool() const;
    template <class U> U get() const { return U(); }
    static const int k = 3;
    static constexpr double pi = 3.14;
    static constexpr size_t big = size_t(256) << 10;
    static int s_count;
    int pub1, pub2 = 3, pub3{4};
    QMap<int, QString> pub4 = QMap<int, QString>();
    std::function<void(int, int)> pub5;
    void (*pub6)(int, double);
    int pub7[3] = {1, 2, 3};
    unsigned pub8 : 3;
    struct Inner { int in1; double in2; } pub9;
    int (A::*pub10)(int);
    bool pub11 = 1 < 2, pub12 = (3 > 2);
    decltype(pub1) pub13;
    QString pub14 = QStringLiteral("a;{b");
    [[nodiscard]] int attributed() const { return 0; }
    int &ref() { return m_p1; }
    const int &cref() const { return m_p1; }
    QVector<QPair<int, int>> &list();
    int *ptr() { return &m_p1; }
    int *maybe(int i) { return i > 0 ? &m_p1 : nullptr; }
    int *andNot(int i) const { return i & m_mask ? nullptr : m_buffer; }
    QWidget *widget() const { return m_w; }
    static A &instance();
    B &copy(const B &other);
    A &self() { return static_cast<A &>(*this); }
    friend bool operator!=(const A &a, const A &b) { return !(a == b); }
    int pub15;
    template <typename T> friend class E;
    friend class F<A>;
signals:
    void xChanged(int);
public slots:
    void setX(int x);
protected:
    int prot1;
private:
    struct Hidden { int h1; };
    friend class D;
    friend bool operator==(const A &, const A &);
    Q_DISABLE_COPY(A)
    int m_p1 = 0;
    QVector<QPair<int, int>> m_p2;
    mutable QCache<int, int> m_p3;
    Q_INVOKABLE int invoke();
    int &priv() { return m_p1; }
};
template <>
class A<int, 1>
{
    int spec1;
};
}
struct S { int a; private: int b; public: int c = sizeof(int); };
union U { int i; float f; };
typedef struct { int t1; } T;
struct X
{
#define KW_MEMBER(type, name) type name{};
    KW_FIELDS(KW_MEMBER)
#undef KW_MEMBER
};
enum E { e1, e2 };
enum class F : int;
class Fwd;
struct S2;
Q_DECLARE_METATYPE(S)
inline int f() { struct Local { int l; }; return 0; }
class O
{
    struct Row;
    int o1;
};
struct O::Row
{
    int r1;
};
"""
# What clang's AST gives for the source above (class, member, access).
SELF_TEST_EXPECTED = """
A s_count public; A pub1 public; A pub2 public; A pub3 public; A pub4 public;
A pub5 public; A pub6 public; A pub7 public; A pub8 public; A::Inner in1 public;
A::Inner in2 public; A pub9 public; A pub10 public; A pub11 public; A pub12 public;
A pub13 public; A pub14 public; A pub15 public; A prot1 protected; A::Hidden h1 private;
A m_p1 private; A m_p2 private; A m_p3 private; A spec1 private;
S a public; S b private; S c public; U i public; U f public; (anonymous) t1 public;
X xa public; X xb public; O o1 private; O::Row r1 private
"""
# The mutable handles (class, function, access, kind) and friends (class, name) in it.
SELF_TEST_HANDLES = """
A ref public reference; A list public reference; A ptr public pointer; A maybe public pointer;
A priv private reference
"""
SELF_TEST_FRIENDS = """
A operator!=; A E; A F; A D; A operator==
"""


def local(field):
    """A class defined in a .cpp file is reached only there (the header that declares a
    nested one decides its access, see settle_nested)."""
    return not field.path.endswith((".h", ".hpp"))


def settle_nested(fields, nested_access):
    """A class defined outside the class it is nested in is as reachable as the section
    that declares it."""
    for f in fields:
        if f.nested in nested_access:
            f.access = RANK_ACCESS[min(ACCESS_RANK[f.access], nested_access[f.nested])]


# Lines of a DESIGN.md and the claims writer_claims reads from them.
SELF_TEST_DESIGN = """
- Written only through named edits (checked by `a script
  --writers`): `KwModel`,
  `KwScene::items`.
- `KwTable::editRow` is called only from: `folder/`, `other/file.cpp`.
- `KwOther` is named in passing.
"""
SELF_TEST_CLAIMS = (["KwModel", "KwScene::items"], [("KwTable", "editRow", ["folder/", "other/file.cpp"])])


def self_test():
    if writer_claims(SELF_TEST_DESIGN) != SELF_TEST_CLAIMS:
        print("code-shape self-test failed (DESIGN.md claims): %r" % (writer_claims(SELF_TEST_DESIGN),))
        return 1
    fields, nested_access, handles, friends = [], {}, [], []
    Scanner("x/sample.h", tokenize(SELF_TEST_SOURCE), fields, {}, [], nested_access, handles,
            friends).scan()
    settle_nested(fields, nested_access)

    def listed(text):
        return sorted(e.strip() for e in text.replace("\n", " ").split(";"))

    failed = False
    for what, found, expected in (
            ("members", sorted("%s %s %s" % (f.klass, f.name, f.access) for f in fields),
             listed(SELF_TEST_EXPECTED)),
            ("handles", sorted("%s %s %s %s" % (h.klass, h.name, h.access, h.kind) for h in handles),
             listed(SELF_TEST_HANDLES)),
            ("friends", sorted("%s %s" % (f.klass, f.name) for f in friends),
             listed(SELF_TEST_FRIENDS))):
        if found == expected:
            print("code-shape self-test: %d %s as expected" % (len(found), what))
            continue
        failed = True
        print("code-shape self-test failed (%s)" % what)
        for line in sorted(set(expected) - set(found)):
            print("  missing: " + line)
        for line in sorted(set(found) - set(expected)):
            print("  unexpected: " + line)
    return 1 if failed else 0


WRITERS_LINE = "Written only through named edits"
CALLERS_LINE = "is called only from"


def writer_claims(text):
    """The claims of a DESIGN.md that a scan can check: the classes and accessors a
    "Written only through named edits" line names (each `Class` or `Class::accessor` in
    backticks after its colon), and for each "`Class::function` is called only from:" line
    the function with the paths (folders end in /) its calls may stand in."""
    closed, callers = [], []
    for line in re.split(r"\n(?=\s*(?:- |\n))", text):
        line = " ".join(line.split())
        if WRITERS_LINE in line:
            after = line.split(WRITERS_LINE, 1)[1].split(":", 1)[-1]
            closed.extend(re.findall(r"`([A-Za-z_]\w*(?:::[A-Za-z_]\w*)?)`", after))
        m = re.search(r"`([A-Za-z_]\w*)::([A-Za-z_]\w*)` " + CALLERS_LINE + r":?(.*)", line)
        if m:
            callers.append((m.group(1), m.group(2), re.findall(r"`([\w/.]+)`", m.group(3))))
    return closed, callers


def product_sources():
    """(path, text) of every product source file, read once."""
    if not hasattr(product_sources, "files"):
        product_sources.files = []
        for top, rel in source_files():
            if top not in NOT_PRODUCT:
                with open(os.path.join(ROOT, rel), encoding="utf-8", errors="replace") as f:
                    product_sources.files.append((rel, f.read()))
    return product_sources.files


def class_headers(name):
    """The product headers that define class name."""
    pattern = re.compile(r"^\s*(?:class|struct)\s+(?:\w+\s+)?%s\b[^;]*$" % re.escape(name), re.M)
    for rel, text in product_sources():
        if rel.endswith((".h", ".hpp")) and name in text and pattern.search(text):
            yield rel, text


def check_writers():
    """Every claim of the DESIGN.md files (writer_claims) holds; the failures are printed."""
    failures = []
    claims = 0
    for top in sorted(os.listdir(ROOT)):
        design = os.path.join(ROOT, top, "DESIGN.md")
        if top in NOT_PRODUCT or not os.path.isfile(design):
            continue
        with open(design, encoding="utf-8") as f:
            closed, callers = writer_claims(f.read())
        for name in closed:
            claims += 1
            klass, _, accessor = name.partition("::")
            headers = list(class_headers(klass))
            if not headers:
                failures.append("%s/DESIGN.md: no header defines %s" % (top, klass))
                continue
            handles, fields, nested, friends = [], [], {}, []
            for rel, text in headers:
                Scanner(rel, tokenize(text), fields, {}, [], nested, handles, friends).scan()
            settle_nested(handles, nested)
            for h in handles:
                if h.klass == klass and h.access == "public" and accessor in ("", h.name):
                    failures.append("%s/DESIGN.md: %s is written only through named edits, yet "
                                    "%s:%d hands out %s::%s (a %s)" % (top, name, h.path, h.line,
                                                                    klass, h.name, h.kind))
        for klass, function, places in callers:
            claims += 1
            call = re.compile(r"(?:\.|->)%s\s*\(" % re.escape(function))
            for rel, raw in product_sources():
                if function not in raw or any(rel == p or (p.endswith("/") and rel.startswith(p))
                                              for p in places):
                    continue
                text = strip_text(raw)
                for m in call.finditer(text):
                    failures.append("%s/DESIGN.md: %s::%s is called only from %s, yet %s:%d calls it"
                                    % (top, klass, function, ", ".join(places), rel,
                                       text.count("\n", 0, m.start()) + 1))
    for f in failures:
        print(f)
    print("code-shape writers: %d claims, %d failures" % (claims, len(failures)))
    return 1 if failures or not claims else 0


def source_files():
    for top in sorted(os.listdir(ROOT)):
        full = os.path.join(ROOT, top)
        if top.startswith(".") or not os.path.isdir(full):
            continue
        for dirpath, dirnames, filenames in os.walk(full):
            dirnames[:] = sorted(d for d in dirnames if not d.startswith(".") and
                                 not os.path.exists(os.path.join(dirpath, d, "CMakeCache.txt")))
            if os.path.exists(os.path.join(dirpath, "CMakeCache.txt")):
                dirnames[:] = []
                continue
            for f in sorted(filenames):
                if f.endswith(SOURCE_EXT):
                    yield top, os.path.relpath(os.path.join(dirpath, f), ROOT)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--public", action="store_true", help="list every public data member")
    parser.add_argument("--classes", action="store_true",
                        help="one line per class with data members: public/all")
    parser.add_argument("--handles", action="store_true",
                        help="list every mutable handle and friend declaration")
    parser.add_argument("--writers", action="store_true",
                        help="check the DESIGN.md lines on who writes what (see writer_claims)")
    parser.add_argument("--self-test", action="store_true",
                        help="check the scanner on a sample of the C++ it must read")
    parser.add_argument("files", nargs="*", help="scan only these files (paths from the root)")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    if args.writers:
        return check_writers()

    fields, classes, warnings, nested_access = [], {}, [], {}
    handles, friends = [], []
    long_files = []
    for top, rel in source_files():
        with open(os.path.join(ROOT, rel), encoding="utf-8", errors="replace") as f:
            src = f.read()
        if top != "tests":
            lines = src.count("\n") + (0 if src.endswith("\n") or not src else 1)
            if lines > LONG_FILE:
                long_files.append((lines, rel))
        if args.files and rel not in args.files:
            continue
        if not args.files and top in NOT_PRODUCT:
            continue
        Scanner(rel, tokenize(src), fields, classes, warnings, nested_access, handles,
                friends).scan()
    settle_nested(fields, nested_access)
    settle_nested(handles, nested_access)
    handles = [h for h in handles if h.access == "public" and not local(h)]

    def folder_of(item):
        return item.path.split(os.sep)[0]

    def row(label, group, folder=None):
        total = len(group)
        public = sum(1 for f in group if f.access == "public" and not local(f))
        share = 100.0 * public / total if total else 0.0
        in_file = sum(1 for f in group if f.access == "public" and local(f))
        line = "%-22s %8d %8d %7.1f %% %10d" % (label, total, public, share, in_file)
        if folder is not None:
            line += " %8d %8d" % (sum(1 for h in handles if folder in ("", folder_of(h))),
                                  sum(1 for f in friends if folder in ("", folder_of(f))))
        return line

    print("Data members of classes and structs (static constants excluded); public: of a class")
    print("other files can reach (a header's); file-local: public in a class of a .cpp file;")
    print("handles: public accessors of those classes that hand out a non-const reference or a")
    print("pointer to a member; friends: friend declarations of every class")
    print("%-22s %8s %8s %9s %10s %8s %8s" % ("folder", "members", "public", "share", "file-local",
                                            "handles", "friends"))
    by_folder = defaultdict(list)
    for f in fields:
        by_folder[folder_of(f)].append(f)
    for folder in sorted(set(by_folder) | {folder_of(h) for h in handles} |
                         {folder_of(f) for f in friends}):
        print(row(folder + "/", by_folder[folder], folder))
    print(row("whole tree", fields, ""))
    fig = [f for f in fields if re.match(r"KwFig[A-Z0-9]", f.klass)]
    print(row("KwFig* classes", fig))
    print("mutable handles: %d accessors, %d friend declarations" % (len(handles), len(friends)))

    if args.classes:
        print()
        per_class = defaultdict(list)
        for f in fields:
            per_class[(f.path, f.klass)].append(f)
        for (path, klass), group in sorted(per_class.items()):
            public = sum(1 for f in group if f.access == "public")
            print("%4d/%-4d %s %s%s" % (public, len(group), klass, path,
                                        " (file-local)" if local(group[0]) else ""))
    if args.public:
        print()
        for f in sorted(fields, key=lambda f: (f.path, f.line)):
            if f.access == "public":
                print("%s:%d: %s::%s%s%s" % (f.path, f.line, f.klass, f.name,
                                              " (static)" if f.static else "",
                                              " (file-local)" if local(f) else ""))

    if args.handles:
        print()
        for h in sorted(handles, key=lambda h: (h.path, h.line)):
            print("%s:%d: %s::%s (%s)" % (h.path, h.line, h.klass, h.name, h.kind))
        for f in sorted(friends, key=lambda f: (f.path, f.line)):
            print("%s:%d: %s friend %s" % (f.path, f.line, f.klass, f.name))

    print()
    print("Source files over %d lines outside tests/:" % LONG_FILE)
    for lines, rel in sorted(long_files, reverse=True):
        print("%6d %s" % (lines, rel))
    if not long_files:
        print("  none")
    sys.stdout.flush()
    for w in warnings:
        print("warning: " + w, file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
