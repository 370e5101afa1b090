#pragma once

#include <QtCore/QString>

// The label that follows label, for numbering marked points: A gives B, AZ gives BA, P9
// gives Q0; text around the letters and digits ((A), A') stays. With greek set a label
// that is a Greek letter code ("GA", "al" ...) gives the next letter's code.
QString nextLabel(QString label, bool greek);

// The steps of nextLabel.
QString splitLabelSuffix(QString &text);
QString splitLabelPrefix(QString &text);
void advanceLabelCore(QString &core, bool greek);
bool advanceLabelChar(QChar &character);
