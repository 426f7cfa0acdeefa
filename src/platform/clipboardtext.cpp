/*
 * Reads, empties and replaces the desktop's ordinary copy-and-paste clipboard through Qt; the
 * separate mouse selection of X11 is not touched.
 */
#include "platform/clipboardtext.h"

#include <QClipboard>
#include <QGuiApplication>

QString QtClipboardText::text()
{
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}

void QtClipboardText::clear()
{
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
}

void QtClipboardText::setText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}
