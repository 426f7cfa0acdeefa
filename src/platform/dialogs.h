#pragma once
#include <QString>

#include <memory>

class QInputDialog;
class QMessageBox;
class QWidget;

// Message boxes and input boxes. Every box the program shows goes through here,
// so that tests can script the answers.
class Dialogs {
public:
    enum class Icon { None, Information, Warning, Question, Critical };
    enum class Buttons { Ok, YesNo };
    enum class Answer { Ok, Yes, No };

    virtual ~Dialogs() = default;

    // Shows a modal message box and returns the button pressed. Closing the box
    // counts as the default button for Ok boxes and as No for Yes/No boxes.
    virtual Answer message(QWidget* parent, const QString& text, const QString& title,
                           Icon icon = Icon::Warning, Buttons buttons = Buttons::Ok,
                           Answer defaultButton = Answer::Ok) = 0;

    // Shows a modal input box. Cancel and an empty answer both return an empty text.
    virtual QString input(QWidget* parent, const QString& prompt, const QString& title,
                          const QString& defaultText = QString()) = 0;

    // The desktop's standard file dialogs, modal. filter as Qt writes it:
    // "Webbsidor (*.html *.htm);;Alla filer (*)". Cancel returns an empty text.
    virtual QString openFileName(QWidget* parent, const QString& title, const QString& filter) = 0;
    // Asks before replacing a file that exists.
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& suggestedName,
                                 const QString& filter) = 0;
};

class QtDialogs : public Dialogs {
public:
    Answer message(QWidget* parent, const QString& text, const QString& title, Icon icon, Buttons buttons,
                   Answer defaultButton) override;
    QString input(QWidget* parent, const QString& prompt, const QString& title,
                  const QString& defaultText) override;
    QString openFileName(QWidget* parent, const QString& title, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& suggestedName,
                         const QString& filter) override;

    // The boxes as message() and input() show them, made but not run. Each is wide
    // enough for its whole title, and a box whose window is not shown yet (the first
    // start's message) has no owner, so that it opens in the centre of the screen.
    static std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const QString& text,
                                                       const QString& title, Icon icon, Buttons buttons,
                                                       Answer defaultButton);
    static std::unique_ptr<QInputDialog> makeInputBox(QWidget* parent, const QString& prompt,
                                                      const QString& title, const QString& defaultText);
    // The width a title bar needs to show a title whole, with the window's icon and its
    // buttons beside it.
    static int titleBarWidth(const QString& title);
};
