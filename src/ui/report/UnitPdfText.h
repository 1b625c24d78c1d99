// The text layer of the PDF files the program writes. Qt's PDF writer maps each embedded glyph back to
// the lowest code point that shows it, and the Chinese fonts draw many ideographs with the glyph of the
// Kangxi radical of the same shape (面 and ⾯, U+2FAF): the text read out of the file would hold radicals
// where the report has ideographs, and a search for "平面" would find nothing.
#pragma once

#include <QByteArray>
#include <QString>

// Rewrites every radical (U+2E80 to U+2FDF) that the file's ToUnicode maps give as a glyph's text to the
// ideograph it stands for (面 for ⾯, 角 for ⻆). In place and at the same length, so that no other byte of
// the file moves. Returns how many entries were rewritten.
int MapRadicalsToIdeographs(QByteArray& Pdf);

// The same for a file written by another writer (the printer's PDF output); a file that cannot be read
// or written is left as it is, and false returned.
bool MapRadicalsToIdeographsInFile(const QString& FileName);
