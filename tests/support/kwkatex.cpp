/*
 * Sends a list of LaTeX texts to a single node process as one JSON request and turns its JSON
 * answer back into one KaTeXResult per text, in the same order. A text that KaTeX rejects is an
 * ordinary result with accepted false; only a failure of the process or of its answer makes the
 * whole call fail. The MathML clean-up at the end works on the returned strings alone.
 */
#include "kwkatex.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>

namespace {

const char nodePath[] = "/usr/bin/node";
const char katexPath[] = "/usr/share/javascript/katex/katex.js";

// Reads {output, texts} as JSON on standard input and prints one [accepted, text]
// pair per input text.
const char katexScript[] = R"(
const katex = require(process.argv[1]);
let input = '';
process.stdin.setEncoding('utf8');
process.stdin.on('data', d => input += d);
process.stdin.on('end', () => {
  const request = JSON.parse(input);
  const results = request.texts.map(tex => {
    try {
      return [true, katex.renderToString(tex, {throwOnError: true, strict: 'ignore', output: request.output, displayMode: !!request.display})];
    } catch (e) {
      return [false, String(e.message)];
    }
  });
  process.stdout.write(JSON.stringify(results));
});
)";

}

namespace KwTest {

bool hasKaTeX()
{
    return QFile::exists(QString::fromLatin1(nodePath)) && QFile::exists(QString::fromLatin1(katexPath));
}

QList<KaTeXResult> renderKaTeX(const QStringList &latex, const QString &output, QString *error,
                               bool displayMode)
{
    QJsonObject request;
    request.insert(QStringLiteral("output"), output);
    request.insert(QStringLiteral("display"), displayMode);
    request.insert(QStringLiteral("texts"), QJsonArray::fromStringList(latex));

    QProcess node;
    // With -e there is no script file among the arguments, so the KaTeX path is process.argv[1] in
    // the script.
    node.start(QString::fromLatin1(nodePath),
               {QStringLiteral("-e"), QString::fromLatin1(katexScript), QString::fromLatin1(katexPath)});
    QList<KaTeXResult> results;
    // Every failure leaves through here with an empty list. An empty latex list also gives an
    // empty result, but leaves error untouched.
    auto fail = [&](const QString &message) {
        if (error)
            *error = message;
        return QList<KaTeXResult>();
    };
    if (!node.waitForStarted())
        return fail(QStringLiteral("node did not start"));
    node.write(QJsonDocument(request).toJson(QJsonDocument::Compact));
    // The script starts rendering on the end of its input; with the channel left open node would
    // wait until the time limit below.
    node.closeWriteChannel();
    if (!node.waitForFinished(120000) || node.exitCode() != 0)
        return fail(QString::fromUtf8(node.readAllStandardError()));
    const QJsonArray answers = QJsonDocument::fromJson(node.readAllStandardOutput()).array();
    // Results are matched to texts by position alone. Output that is not a JSON array counts as 0
    // answers and is caught here too.
    if (answers.count() != latex.count())
        return fail(QStringLiteral("node answered %1 of %2 texts").arg(answers.count()).arg(latex.count()));
    for (const QJsonValue &a : answers) {
        KaTeXResult r;
        r.accepted = a.toArray().at(0).toBool();
        r.output = a.toArray().at(1).toString();
        results << r;
    }
    return results;
}

QString normalizedMathML(const QString &katexMathML)
{
    QString m = katexMathML;
    // The annotation goes first, with its content: once its tags were gone, the source text could
    // not be told from the formula.
    m.remove(QRegularExpression(QStringLiteral("<annotation[^>]*>.*?</annotation>"),
                                QRegularExpression::DotMatchesEverythingOption));
    m.remove(QRegularExpression(QStringLiteral("</?(span|math|semantics|mrow)\\b[^>]*>")));
    m.replace(QRegularExpression(QStringLiteral(">\\s+<")), QStringLiteral("><"));
    return m.simplified();
}

}
