#pragma once
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// Finding web links in the text of a file, for the two imports of the choose-folder
// window. Every routine here is linear in the length of its input.

// Splits text at every occurrence of delimiter (case-sensitive). Two delimiters in a
// row give an empty element between them; a delimiter at the very end adds no empty
// element; an empty text gives one empty element. An empty delimiter splits nothing:
// the result is the whole text.
QStringList dela_text(const QString& text, const QString& delimiter = QStringLiteral(" "));

// The line-by-line recogniser: at most one link from one line of text. Positions count
// from 1. The earliest "http://", "https://" or "ftp://" (any case) at or after from
// starts the link; it runs to the end of the first page extension after it (".htm",
// ".html", ".asp", ".php", ".aspx", ".shtml", any case, the longest one that matches
// there), or, when no extension follows, to the last "/" of the text. Empty when the
// text holds no protocol at or after from. The result keeps the case of the text.
// Works on texts of any length; a from below 1 counts as 1.
QString hitta_länk(QStringView text, qsizetype from);
QString hitta_länk(const QString& text, qsizetype from);

// The whole-file span scan: each span runs from "http://" (lower case only) to the end
// of the first ".html" anywhere after it in the text, or, when no ".html" is left in
// the rest of the text, to the end of the first ".htm". Spans are long: they run across
// spaces, tags and line breaks, and the check step cuts them back. The text is the
// file's bytes in the code page (text/cp1252.h): one byte per character, and no byte
// but an ASCII one stands for an ASCII character, so the scan finds in the bytes what
// it would find in the decoded text. The spans are views into text: nothing is copied
// or decoded before the check step has cut them back.
QList<QByteArrayView> scanSpans(QByteArrayView text);

// The check step: each candidate is cut before its first space, double quote or ">",
// and before its first line break, since a link never continues on the next line.
void länkimport_kontroll(QList<QByteArrayView>& candidates);

// The candidates as texts, decoded from the code page.
QStringList decodeSpans(const QList<QByteArrayView>& candidates);
