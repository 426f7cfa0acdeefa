#pragma once
#include <QString>

#include <memory>

class DataControlClipboard;

// The desktop clipboard, as plain text only.
class ClipboardText {
public:
    virtual ~ClipboardText() = default;
    // The clipboard's plain text; empty when it holds no text.
    virtual QString text() = 0;
    virtual void clear() = 0;
    virtual void setText(const QString& text) = 0;
    // Whether text() learns of a copy made while another program's window has the
    // focus. A Wayland desktop tells an ordinary program of a new clipboard only while
    // it has the focus, unless its compositor offers a clipboard manager's protocol.
    virtual bool seesCopiesElsewhere() const { return true; }
};

// Of two views of one clipboard, the text of the one that changed last. On X11 through
// XWayland neither view sees every copy: the clipboard manager's protocol misses what an
// X11 window copies while no X11 window has the focus, and the X server misses nothing
// of X11 but may learn of a Wayland copy late or never.
class LatestOfTwo {
public:
    QString take(const QString& first, const QString& second);

private:
    QString first_, second_, latest_;
};

class QtClipboardText : public ClipboardText {
public:
    // Where the session's compositor offers the clipboard manager's protocol, the text
    // is read through it; managed false keeps to Qt's own clipboard (a test's way of
    // standing on a desktop that does not offer it).
    explicit QtClipboardText(bool managed = true);
    ~QtClipboardText() override;
    QString text() override;
    void clear() override;
    void setText(const QString& text) override;
    bool seesCopiesElsewhere() const override;

private:
    std::unique_ptr<DataControlClipboard> manager_;
    LatestOfTwo onX11_;
};
