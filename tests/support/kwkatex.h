#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// KaTeX as the real reader of the LaTeX writer's output: Debian's libjs-katex run
// under node, one process for a whole list of texts.
namespace KwTest {

struct KaTeXResult
{
    bool accepted = false;
    QString output; // the rendering when accepted, KaTeX's message otherwise
};

// False when node or KaTeX is not installed (the caller skips).
bool hasKaTeX();
// Renders every text with throwOnError; output is "html" or "mathml". An empty list
// means node itself failed (message in *error). displayMode renders as display maths,
// where environments such as equation are allowed.
QList<KaTeXResult> renderKaTeX(const QStringList &latex, const QString &output = QStringLiteral("html"),
                               QString *error = nullptr, bool displayMode = false);
// KaTeX's MathML reduced to what carries the meaning: the annotation holding the
// source text, the math and semantics wrappers, every mrow tag and the blanks
// between tags are removed.
QString normalizedMathML(const QString &katexMathML);

}
