#pragma once
#include <QString>

// The desktop clipboard, as plain text only.
class ClipboardText {
public:
    virtual ~ClipboardText() = default;
    // The clipboard's plain text; empty when it holds no text.
    virtual QString text() = 0;
    virtual void clear() = 0;
    virtual void setText(const QString& text) = 0;
};

class QtClipboardText : public ClipboardText {
public:
    QString text() override;
    void clear() override;
    void setText(const QString& text) override;
};
