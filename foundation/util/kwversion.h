#pragma once

class QString;

// The program version, "7.002.3".
QString versionText();
